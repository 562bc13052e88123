#include "platform/update/ArchiveExtractor.h"

#include <archive.h>
#include <archive_entry.h>

#include <sys/stat.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <system_error>
#include <vector>

namespace update {

namespace fs = std::filesystem;

namespace {

using ArchivePtr = std::unique_ptr<archive, decltype(&archive_read_free)>;
using WriterPtr = std::unique_ptr<archive, decltype(&archive_write_free)>;

// How many links one resolution may pass through before it counts as a loop.
constexpr int kMaximumLinkHops = 40;

// libarchive leaves its error text null for some failures (a stream cut short among them).
std::string errorText(archive* handle, const char* fallback)
{
    const char* text = archive_error_string(handle);
    return text && *text ? std::string(text) : std::string(fallback);
}

// The components of a relative path without "." ones; none when the path is empty, absolute or climbs.
std::optional<std::vector<std::string>> containedComponents(const fs::path& path)
{
    if (path.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory())
        return std::nullopt;
    std::vector<std::string> parts;
    for (const auto& part : path) {
        if (part == "..")
            return std::nullopt;
        if (part.empty() || part == ".")
            continue;
        parts.push_back(part.string());
    }
    if (parts.empty())
        return std::nullopt;
    return parts;
}

// Whether a path names the folder it is relative to: "." components alone.
bool isTheFolderItself(const fs::path& path)
{
    if (path.empty() || path.is_absolute() || path.has_root_name())
        return false;
    for (const auto& part : path)
        if (!part.empty() && part != ".")
            return false;
    return true;
}

std::string joined(const std::vector<std::string>& parts, std::size_t count)
{
    std::string text;
    for (std::size_t index = 0; index < count; ++index) {
        if (index)
            text += '/';
        text += parts[index];
    }
    return text;
}

// What the unpacking has put in the destination so far, by relative path.
class Tree {
public:
    enum class Kind { folder, file, link };

    const Kind* find(const std::string& path) const
    {
        auto found = _entries.find(path);
        return found == _entries.end() ? nullptr : &found->second;
    }

    // Why an entry at `parts` of `kind` may not be placed, or nothing.
    std::optional<std::string> refusal(const std::vector<std::string>& parts, Kind kind) const
    {
        for (std::size_t count = 1; count < parts.size(); ++count) {
            const auto* above = find(joined(parts, count));
            if (above && *above == Kind::link)
                return std::string("The update holds an entry below a link");
            if (above && *above == Kind::file)
                return std::string("The update holds an entry below a file");
        }
        const auto* existing = find(joined(parts, parts.size()));
        if (existing && !(*existing == Kind::folder && kind == Kind::folder))
            return std::string("The update holds the same path twice");
        return std::nullopt;
    }

    void add(const std::vector<std::string>& parts, Kind kind, const std::string& linkTarget = {})
    {
        // libarchive makes the folders on the way.
        for (std::size_t count = 1; count < parts.size(); ++count)
            _entries.emplace(joined(parts, count), Kind::folder);
        const auto path = joined(parts, parts.size());
        _entries[path] = kind;
        if (kind == Kind::link)
            _targets[path] = linkTarget;
    }

    // Whether a symbolic link at `link` pointing at `target` resolves inside, through every
    // link unpacked so far. A ".." after a component that is not unpacked yet is refused too: a link
    // unpacked later in its place could otherwise carry the resolution out.
    bool staysInside(const std::vector<std::string>& link, const fs::path& target) const
    {
        // The link itself counts among the links, so that one leading through itself is a loop.
        const auto self = joined(link, link.size());
        std::vector<std::string> base(link.begin(), link.end() - 1);
        if (target.empty() || target.is_absolute() || target.has_root_name())
            return false;
        std::deque<std::string> pending;
        for (const auto& part : target)
            pending.push_back(part.string());
        bool unknown = false;
        int hops = 0;
        while (!pending.empty()) {
            const auto part = pending.front();
            pending.pop_front();
            if (part.empty() || part == ".")
                continue;
            if (part == "..") {
                if (unknown || base.empty())
                    return false;
                base.pop_back();
                continue;
            }
            base.push_back(part);
            if (unknown)
                continue;
            const auto path = joined(base, base.size());
            const bool isSelf = path == self;
            const auto* kind = isSelf ? nullptr : find(path);
            if (!isSelf && !kind) {
                unknown = true;
            } else if (isSelf || *kind == Kind::link) {
                if (++hops > kMaximumLinkHops)
                    return false;
                base.pop_back();
                const fs::path next = isSelf ? target : fs::path(_targets.at(path));
                if (next.is_absolute())
                    return false;
                std::vector<std::string> parts;
                for (const auto& nextPart : next)
                    parts.push_back(nextPart.string());
                pending.insert(pending.begin(), parts.begin(), parts.end());
            }
        }
        return true;
    }

private:
    std::map<std::string, Kind> _entries;
    std::map<std::string, std::string> _targets;
};

struct Budget {
    const ExtractionLimits& limits;
    std::uint64_t bytes = 0;
    std::size_t entries = 0;
};

const char* kTooLarge = "The update unpacks to more than it may";

std::optional<std::string> copyData(archive* reader, archive* writer, Budget& budget)
{
    const void* buffer = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    std::uint64_t extent = 0;
    while (true) {
        int status = archive_read_data_block(reader, &buffer, &size, &offset);
        if (status == ARCHIVE_EOF)
            break;
        if (status != ARCHIVE_OK)
            return errorText(reader, "its data is cut short or damaged");
        if (offset < 0)
            return std::string("its data is damaged");
        extent = std::max(extent, static_cast<std::uint64_t>(offset) + size);
        if (extent > budget.limits.maximumTotalBytes - budget.bytes)
            return std::string(kTooLarge);
        if (archive_write_data_block(writer, buffer, size, offset) != ARCHIVE_OK)
            return errorText(writer, "it could not be written");
    }
    budget.bytes += extent;
    return std::nullopt;
}

std::optional<std::string> unpackEntries(archive* reader, const fs::path& destination,
                                         const ExtractionLimits& limits)
{
    WriterPtr writer(archive_write_disk_new(), archive_write_free);
    if (!writer)
        return std::string("The update cannot be unpacked: out of memory");
    // The entries' own paths are checked below and then placed under `destination`, so the writer sees
    // absolute paths; it still refuses to write through a link, any "..", and over what exists.
    archive_write_disk_set_options(
        writer.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                          ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_NO_OVERWRITE);
    Tree tree;
    Budget budget{limits};
    archive_entry* entry = nullptr;
    while (true) {
        int status = archive_read_next_header(reader, &entry);
        if (status == ARCHIVE_EOF)
            break;
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN)
            return "The update cannot be read: " + errorText(reader, "it is cut short or damaged");
        if (++budget.entries > limits.maximumEntries)
            return std::string("The update holds more entries than it may");
        const char* name = archive_entry_pathname(entry);
        const std::string text = name ? name : "";
        if (text.size() > limits.maximumPathBytes)
            return std::string("The update holds a path longer than it may");
        const auto parts = containedComponents(text);
        if (!parts && archive_entry_filetype(entry) == AE_IFDIR && !archive_entry_hardlink(entry) &&
            isTheFolderItself(text))
            continue; // "./", which tar writes for the folder it packed
        if (!parts)
            return "The update holds a path outside its folder: " + text;
        const auto relative = joined(*parts, parts->size());

        Tree::Kind kind = Tree::Kind::file;
        if (const char* hardlink = archive_entry_hardlink(entry)) {
            // A second name of a plain file unpacked before; anything else could carry a link's
            // target text to another folder.
            const std::string targetText = hardlink;
            const auto target =
                targetText.size() <= limits.maximumPathBytes ? containedComponents(targetText) : std::nullopt;
            const auto* targetKind = target ? tree.find(joined(*target, target->size())) : nullptr;
            if (!targetKind || *targetKind != Tree::Kind::file)
                return "The update holds a hard link to something other than a file unpacked before it: " +
                       relative;
            archive_entry_set_hardlink(entry, (destination / joined(*target, target->size())).c_str());
        } else {
            switch (archive_entry_filetype(entry)) {
            case AE_IFREG:
                kind = Tree::Kind::file;
                break;
            case AE_IFDIR:
                kind = Tree::Kind::folder;
                break;
            case AE_IFLNK:
                kind = Tree::Kind::link;
                break;
            default:
                return "The update holds a device, socket or pipe: " + relative;
            }
        }
        if (auto refused = tree.refusal(*parts, kind))
            return *refused + ": " + relative;
        if (kind == Tree::Kind::link) {
            const char* target = archive_entry_symlink(entry);
            if (!target || std::string_view(target).size() > limits.maximumPathBytes ||
                !tree.staysInside(*parts, target))
                return "The update holds a link leading outside its folder: " + relative;
        }
        if (kind == Tree::Kind::file && archive_entry_size_is_set(entry) &&
            (archive_entry_size(entry) < 0 ||
             static_cast<std::uint64_t>(archive_entry_size(entry)) > limits.maximumTotalBytes - budget.bytes))
            return std::string(kTooLarge);
        // No set-id, sticky or group/other write bits; the user can always read, write and empty what
        // lands, so a refused payload can be removed.
        if (kind == Tree::Kind::folder)
            archive_entry_set_perm(entry, (archive_entry_perm(entry) & 0755) | 0700);
        else if (kind == Tree::Kind::file)
            archive_entry_set_perm(entry, (archive_entry_perm(entry) & 0755) | 0600);
        tree.add(*parts, kind, kind == Tree::Kind::link ? archive_entry_symlink(entry) : "");

        archive_entry_set_pathname(entry, (destination / relative).c_str());
        if (archive_write_header(writer.get(), entry) != ARCHIVE_OK)
            return "The update cannot be unpacked: " + errorText(writer.get(), "an entry could not be made");
        if (kind == Tree::Kind::file && !archive_entry_hardlink(entry))
            if (auto failure = copyData(reader, writer.get(), budget))
                return failure == kTooLarge ? *failure : "The update cannot be unpacked: " + *failure;
        if (archive_write_finish_entry(writer.get()) != ARCHIVE_OK)
            return "The update cannot be unpacked: " +
                   errorText(writer.get(), "an entry could not be finished");
    }
    if (archive_write_close(writer.get()) != ARCHIVE_OK)
        return "The update cannot be unpacked: " +
               errorText(writer.get(), "its folders could not be finished");
    return std::nullopt;
}

// Only tar, plain or compressed by gzip or xz: no format or filter that would start another program.
std::optional<std::string> unpack(const std::function<int(archive*)>& open, const fs::path& destination,
                                  const ExtractionLimits& limits)
{
    ArchivePtr reader(archive_read_new(), archive_read_free);
    if (!reader || archive_read_support_filter_gzip(reader.get()) != ARCHIVE_OK ||
        archive_read_support_filter_xz(reader.get()) != ARCHIVE_OK ||
        archive_read_support_format_tar(reader.get()) != ARCHIVE_OK)
        return std::string("The update cannot be read on this system");
    if (open(reader.get()) != ARCHIVE_OK)
        return "The update cannot be opened: " + errorText(reader.get(), "it is no archive");
    return unpackEntries(reader.get(), destination, limits);
}

std::optional<std::string> extractWith(const std::function<int(archive*)>& open, const fs::path& destination,
                                       const ExtractionLimits& limits)
{
    std::error_code error;
    if (fs::exists(fs::symlink_status(destination, error)) && !fs::is_empty(destination, error))
        return std::string("The update's folder is not empty");
    fs::create_directories(destination, error);
    // The writer refuses to write through any link on the way, so the folder is named without one.
    const auto real = error ? fs::path() : fs::canonical(destination, error);
    if (error)
        return "The update's folder cannot be made: " + error.message();
    auto failure = unpack(open, real, limits);
    if (failure)
        removeTree(destination);
    return failure;
}

} // namespace

std::optional<std::string> extractArchive(const fs::path& archive, const fs::path& destination,
                                          const ExtractionLimits& limits)
{
    return extractWith(
        [&](struct archive* reader) {
            return archive_read_open_filename(reader, archive.c_str(), 64 * 1024);
        },
        destination, limits);
}

std::optional<std::string> extractArchiveFromMemory(const void* bytes, std::size_t size,
                                                    const fs::path& destination,
                                                    const ExtractionLimits& limits)
{
    return extractWith([&](struct archive* reader) { return archive_read_open_memory(reader, bytes, size); },
                       destination, limits);
}

bool removeTree(const fs::path& folder)
{
    std::error_code error;
    const auto status = fs::symlink_status(folder, error);
    if (!fs::exists(status))
        return true;
    if (fs::is_directory(status)) {
        // Folders first get their owner's rights back (a folder of mode 0500 cannot be emptied); the
        // walk never enters a link.
        ::chmod(folder.c_str(), 0700);
        for (fs::recursive_directory_iterator it(folder, fs::directory_options::none, error), end;
             !error && it != end; it.increment(error)) {
            if (it->is_directory(error) && !it->is_symlink(error))
                ::chmod(it->path().c_str(), 0700);
        }
    }
    error.clear();
    fs::remove_all(folder, error);
    return !error && !fs::exists(fs::symlink_status(folder, error));
}

} // namespace update
