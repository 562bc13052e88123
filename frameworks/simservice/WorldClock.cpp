/*
 * Settles between processes which moment a world counts its times from, by means of a lock file
 * and a small JSON record. take() opens the lock file and tries for the exclusive lock without
 * waiting. If it gets it, it writes the record and goes down to a shared lock; if not, it waits
 * for a shared lock and reads the record instead. The Lease it returns owns the lock's descriptor.
 * Failures are logged, and the caller's own `now` is used.
 */
#include "frameworks/simservice/WorldClock.h"

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace simservice {

namespace {

constexpr auto kFolderPermissions = static_cast<std::filesystem::perms>(0700);
constexpr auto kFilePermissions = static_cast<std::filesystem::perms>(0600);
constexpr std::size_t kMaximumFileSize = 64 * 1024;

std::int64_t millisecondsOf(foundation::WallTime time)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(time).count();
}

// Tries again when a signal interrupts the wait. On failure errno still holds the reason, which
// take() puts into its warning. With LOCK_NB, a lock held elsewhere also comes back as false.
bool lock(int descriptor, int operation)
{
    while (::flock(descriptor, operation) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

} // namespace

class WorldClock::Lease {
public:
    explicit Lease(int descriptor)
        : _descriptor(descriptor)
    {
    }
    ~Lease() { ::close(_descriptor); } // closing gives the lock up
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

private:
    int _descriptor;
};

std::filesystem::path WorldClock::defaultFilePath()
{
    return foundation::FileManager::defaultManager().url(
               foundation::SearchPathDirectory::applicationSupport) /
           "simservice" / "world-clock.json";
}

WorldClock::Taken WorldClock::take(const std::filesystem::path& world, foundation::WallTime now,
                                   const std::filesystem::path& file)
{
    auto& files = foundation::FileManager::defaultManager();
    if (auto made = files.createDirectory(file.parent_path(), foundation::IntermediateDirectories::create,
                                          kFolderPermissions);
        !made) {
        LOG_WARNING("Simulated service: the world's clock cannot be shared: {}", made.description());
        return {now, nullptr};
    }
    // The lock has a file of its own because flock() belongs to the open file, not to its path: a
    // lock on the record would stay with the old file if the atomic write puts a new one in its
    // place.
    const auto lockPath = file.string() + ".lock";
    const int descriptor = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        LOG_WARNING("Simulated service: the world's clock cannot be shared ({}): {}", lockPath,
                    std::strerror(errno));
        return {now, nullptr};
    }
    // The lease takes the descriptor at once, so each return below closes it unless the lease is
    // handed to the caller.
    auto lease = std::make_shared<Lease>(descriptor);
    // Worlds are compared by the text of their paths. Normalising makes "a/./w.json" equal to
    // "a/w.json", but follows no symbolic links.
    const auto worldName = world.lexically_normal().string();

    if (lock(descriptor, LOCK_EX | LOCK_NB)) {
        // Nobody runs the world: this program's start is the world's.
        const nlohmann::json record{{"world", worldName}, {"anchor", millisecondsOf(now)}};
        if (auto written = files.write(foundation::jsonData(record), file, foundation::WriteMode::atomic,
                                       kFilePermissions);
            !written)
            LOG_WARNING("Simulated service: the world's clock cannot be shared: {}", written.description());
        lock(descriptor, LOCK_SH);
        return {now, std::move(lease)};
    }
    // Another program runs the world; it wrote the clock before it let others share the lock.
    if (!lock(descriptor, LOCK_SH)) {
        LOG_WARNING("Simulated service: the world's clock cannot be shared: {}", std::strerror(errno));
        return {now, nullptr};
    }
    foundation::Data data;
    std::optional<foundation::WallTime> anchor;
    if (files.readData(file, data, kMaximumFileSize)) {
        auto record = foundation::parseJson(data);
        if (record && record.value().is_object()) {
            const auto& object = record.value();
            const auto name = object.find("world");
            const auto at = object.find("anchor");
            if (name != object.end() && name->is_string() && name->get<std::string>() == worldName &&
                at != object.end() && at->is_number_integer())
                anchor = std::chrono::milliseconds(at->get<std::int64_t>());
        }
    }
    // The lease is returned here too, so this program counts as a holder although it uses its own
    // time.
    if (!anchor) {
        LOG_WARNING("Simulated service: another program runs another world, or its clock is unreadable; "
                    "this world's times count from now");
        return {now, std::move(lease)};
    }
    return {*anchor, std::move(lease)};
}

} // namespace simservice
