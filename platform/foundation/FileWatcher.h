#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace foundation {

// Watches a file or a folder for changes, through the desktop's file monitor (inotify underneath).
//
// A folder watch reports changes of its direct children and of the folder itself; a file watch
// reports changes of that file. Changes arrive on the main thread, from the main queue, in the order
// they happened; writes in quick succession may arrive as one `changed`. Cancelling, or releasing the
// last reference, ends the watch: nothing arrives afterwards, not even a change already queued.
class FileWatcher final : public std::enable_shared_from_this<FileWatcher> {
public:
    enum class Event : unsigned {
        created = 1u << 0,           // a file appeared (made here, or moved in from elsewhere)
        changed = 1u << 1,           // contents were written
        deleted = 1u << 2,           // a file went away (removed, or moved out)
        renamed = 1u << 3,           // renamed within the watched folder: `path` to `newPath`
        attributesChanged = 1u << 4, // permissions, owner, times
        unmounted = 1u << 5,         // the file system holding it went away
    };

    // A set of events, combined with `|`.
    class Events {
    public:
        constexpr Events(Event event)
            : _bits(static_cast<unsigned>(event))
        {
        }
        static constexpr Events all() { return Events(0x3fu); }
        constexpr bool contains(Event event) const { return _bits & static_cast<unsigned>(event); }
        friend constexpr Events operator|(Events a, Events b) { return Events(a._bits | b._bits); }

    private:
        constexpr explicit Events(unsigned bits)
            : _bits(bits)
        {
        }
        unsigned _bits;
    };

    struct Change {
        Event event = Event::changed;
        std::filesystem::path path;
        // For `renamed`: the new name.
        std::optional<std::filesystem::path> newPath;
        bool operator==(const Change&) const = default;
    };

    using Handler = std::function<void(const Change&)>;

    // Starts watching `path` for `eventsToWatch`. Fails, returning null with a logged error, when the
    // path does not exist or cannot be watched.
    static std::shared_ptr<FileWatcher> create(const std::filesystem::path& path, Events eventsToWatch,
                                               Handler handler);

    ~FileWatcher();
    FileWatcher(const FileWatcher&) = delete;
    FileWatcher& operator=(const FileWatcher&) = delete;

    const std::filesystem::path& path() const { return _path; }
    // Ends the watch. Idempotent. Main thread.
    void cancel();

    struct Monitor;

private:
    FileWatcher(std::filesystem::path path, Events events, Handler handler);
    void deliver(const Change& change);

    std::filesystem::path _path;
    Events _events;
    Handler _handler;
    std::unique_ptr<Monitor> _monitor;
};

constexpr FileWatcher::Events operator|(FileWatcher::Event a, FileWatcher::Event b)
{
    return FileWatcher::Events(a) | FileWatcher::Events(b);
}

} // namespace foundation
