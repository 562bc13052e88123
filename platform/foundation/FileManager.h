#pragma once

#include "platform/foundation/Data.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace foundation {

// The outcome of a file operation: success, or the system error together with the operation and the
// path it concerned. Failing is expected for files, so it is a value for the caller to look at.
class [[nodiscard]] FileResult final {
public:
    FileResult() = default;
    static FileResult failure(std::error_code code, std::string operation, std::filesystem::path path);

    bool succeeded() const { return !_code; }
    explicit operator bool() const { return succeeded(); }
    std::error_code errorCode() const { return _code; }
    const std::filesystem::path& path() const { return _path; }
    // "remove /some/file: No such file or directory"; empty on success.
    std::string description() const;

private:
    std::error_code _code;
    std::string _operation;
    std::filesystem::path _path;
};

enum class FileType { regular, directory, symbolicLink, other };

// What `attributesOfItem` reports of one item. The creation date is absent where the file system
// does not record it.
struct FileAttributes {
    FileType type = FileType::other;
    std::uint64_t size = 0;
    std::filesystem::perms posixPermissions = std::filesystem::perms::none;
    std::chrono::system_clock::time_point modificationDate;
    std::optional<std::chrono::system_clock::time_point> creationDate;
    unsigned ownerAccountID = 0;
};

enum class WriteMode {
    // Temporary file beside the target, flushed to disk, then renamed over it: readers see the old
    // contents or the new ones, never a part.
    atomic,
    // Truncate and write in place; a reader may see a partly written file.
    inPlace,
};

enum class IntermediateDirectories { create, mustExist };

// The folders the app's code asks for by their platform names, mapped to the desktop's.
enum class SearchPathDirectory {
    home,
    applicationSupport, // $XDG_DATA_HOME/corvana
    caches,             // Caches/<bundle id>: $XDG_CACHE_HOME/corvana
    logs,               // Logs/Corvana: $XDG_STATE_HOME/corvana/logs, or a private temporary folder
    temporary,          // $TMPDIR or /tmp
};

// Files and folders of the local file system. Stateless: every call reads the file system (and, for
// the standard folders, the environment) afresh, so any thread may call it.
class FileManager final {
public:
    static FileManager& defaultManager();

    // Standard folders. `url(.logs)` creates the logs folder (mode 0700) when it is missing and falls
    // back to a private folder under the temporary folder when that cannot be done; the others are
    // returned whether or not they exist.
    std::filesystem::path url(SearchPathDirectory directory) const;
    std::filesystem::path homeDirectoryForCurrentUser() const;
    std::filesystem::path temporaryDirectory() const;

    // "~" and "~/x" become the home folder, "~name/x" the home folder of user `name`; anything else,
    // and a tilde naming no known user, is returned unchanged.
    std::string expandingTildeInPath(std::string_view path) const;

    bool fileExists(const std::filesystem::path& path) const;
    bool fileExists(const std::filesystem::path& path, bool& isDirectory) const;
    bool isReadableFile(const std::filesystem::path& path) const;
    bool isWritableFile(const std::filesystem::path& path) const;
    bool isExecutableFile(const std::filesystem::path& path) const;

    // The whole contents of a regular file; absent when it is missing, unreadable or not a file.
    // The file is opened without blocking and checked on the opened descriptor, so a FIFO or a device
    // in its place is refused (EINVAL; a folder is EISDIR) instead of waited for. With
    // `maximumSize`, a file holding more is refused with EFBIG, however it grows while it is read.
    std::optional<Data> contents(const std::filesystem::path& path) const;
    FileResult readData(const std::filesystem::path& path, Data& data,
                        std::optional<std::size_t> maximumSize = std::nullopt) const;

    // Writes `data` to `path`, whose folder must exist. A new file gets `permissions` (0644 by
    // default, less the umask); an existing file keeps its own permissions unless `permissions` is
    // given.
    FileResult write(const Data& data, const std::filesystem::path& path, WriteMode mode = WriteMode::atomic,
                     std::optional<std::filesystem::perms> permissions = std::nullopt) const;
    // An atomic write that makes the file, replacing what is there.
    FileResult createFile(const std::filesystem::path& path, const Data& data,
                          std::optional<std::filesystem::perms> permissions = std::nullopt) const;

    // With `create`, missing parents are made and an existing folder is success; with `mustExist`,
    // the parent must exist and the folder must not. `permissions` apply to the folders made.
    FileResult createDirectory(const std::filesystem::path& path, IntermediateDirectories intermediates,
                               std::optional<std::filesystem::perms> permissions = std::nullopt) const;

    // Removes a file, a link (not its target) or a whole folder tree. A missing item is a failure.
    FileResult removeItem(const std::filesystem::path& path) const;
    // Moves or renames; the destination must not exist. Works across file systems.
    FileResult moveItem(const std::filesystem::path& from, const std::filesystem::path& to) const;
    // Copies a file or a whole folder tree, keeping symbolic links as links and permissions; the
    // destination must not exist.
    FileResult copyItem(const std::filesystem::path& from, const std::filesystem::path& to) const;

    // The names of a folder's items (no "." or ".."), sorted; absent when it is no readable folder.
    std::optional<std::vector<std::string>> contentsOfDirectory(const std::filesystem::path& path) const;

    // The attributes of the item itself (a link is reported as a link); absent when it is missing.
    std::optional<FileAttributes> attributesOfItem(const std::filesystem::path& path) const;
    FileResult setPosixPermissions(const std::filesystem::path& path,
                                   std::filesystem::perms permissions) const;
    FileResult setModificationDate(const std::filesystem::path& path,
                                   std::chrono::system_clock::time_point date) const;

private:
    FileManager() = default;
};

} // namespace foundation
