#include "platform/update/ArchiveExtractor.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <system_error>

namespace update {

namespace {

using ArchivePtr = std::unique_ptr<archive, decltype(&archive_read_free)>;
using WriterPtr = std::unique_ptr<archive, decltype(&archive_write_free)>;

// A relative path without "..", "." only components or a root.
bool isContained(const std::filesystem::path& path)
{
    if (path.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory())
        return false;
    for (const auto& part : path)
        if (part == "..")
            return false;
    return true;
}

// Whether a symbolic link at `entry` (relative to the destination) pointing at `target` stays inside.
bool linkStaysInside(const std::filesystem::path& entry, const std::filesystem::path& target)
{
    if (target.empty() || target.is_absolute())
        return false;
    // Walk from the link's folder; never above the destination's root at any step.
    int depth = 0;
    for (const auto& part : entry.parent_path())
        if (part != "." && !part.empty())
            ++depth;
    for (const auto& part : target) {
        if (part == "..") {
            if (--depth < 0)
                return false;
        } else if (part != "." && !part.empty()) {
            ++depth;
        }
    }
    return true;
}

std::optional<std::string> copyData(archive* reader, archive* writer)
{
    const void* buffer = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    while (true) {
        int status = archive_read_data_block(reader, &buffer, &size, &offset);
        if (status == ARCHIVE_EOF)
            return std::nullopt;
        if (status != ARCHIVE_OK)
            return std::string(archive_error_string(reader) ? archive_error_string(reader) : "read failed");
        if (archive_write_data_block(writer, buffer, size, offset) != ARCHIVE_OK)
            return std::string(archive_error_string(writer) ? archive_error_string(writer) : "write failed");
    }
}

std::optional<std::string> unpack(const std::filesystem::path& archivePath,
                                  const std::filesystem::path& destination)
{
    ArchivePtr reader(archive_read_new(), archive_read_free);
    archive_read_support_filter_all(reader.get());
    archive_read_support_format_all(reader.get());
    if (archive_read_open_filename(reader.get(), archivePath.c_str(), 64 * 1024) != ARCHIVE_OK)
        return std::string("The update cannot be opened: ") + archive_error_string(reader.get());
    WriterPtr writer(archive_write_disk_new(), archive_write_free);
    // The entries' own paths are checked below and then placed under `destination`, so the writer sees
    // absolute paths; it still refuses to write through a link and any "..".
    archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_PERM |
                                                     ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                                     ARCHIVE_EXTRACT_SECURE_NODOTDOT);
    archive_entry* entry = nullptr;
    while (true) {
        int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            return std::nullopt;
        if (status != ARCHIVE_OK)
            return std::string("The update cannot be read: ") + archive_error_string(reader.get());
        const char* name = archive_entry_pathname(entry);
        std::filesystem::path path = name ? name : "";
        if (!isContained(path))
            return "The update holds a path outside its folder: " + path.string();
        auto type = archive_entry_filetype(entry);
        if (type != AE_IFREG && type != AE_IFDIR && type != AE_IFLNK)
            return "The update holds a device, socket or pipe: " + path.string();
        if (type == AE_IFLNK) {
            const char* target = archive_entry_symlink(entry);
            if (!target || !linkStaysInside(path, target))
                return "The update holds a link leading outside its folder: " + path.string();
        }
        if (const char* hardlink = archive_entry_hardlink(entry)) {
            std::filesystem::path target = hardlink;
            if (!isContained(target))
                return "The update holds a link leading outside its folder: " + path.string();
            archive_entry_set_hardlink(entry, (destination / target).c_str());
        }
        archive_entry_set_pathname(entry, (destination / path).c_str());
        if (archive_write_header(writer.get(), entry) != ARCHIVE_OK)
            return std::string("The update cannot be unpacked: ") + archive_error_string(writer.get());
        if (type == AE_IFREG && archive_entry_size(entry) > 0)
            if (auto failure = copyData(reader.get(), writer.get()))
                return "The update cannot be unpacked: " + *failure;
        if (archive_write_finish_entry(writer.get()) != ARCHIVE_OK)
            return std::string("The update cannot be unpacked: ") + archive_error_string(writer.get());
    }
}

} // namespace

std::optional<std::string> extractArchive(const std::filesystem::path& archive,
                                          const std::filesystem::path& destination)
{
    std::error_code error;
    std::filesystem::create_directories(destination, error);
    if (error)
        return "The update's folder cannot be made: " + error.message();
    auto failure = unpack(archive, destination);
    if (failure)
        std::filesystem::remove_all(destination, error);
    return failure;
}

} // namespace update
