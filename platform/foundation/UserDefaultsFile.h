#pragma once

// The file side of the user defaults: reading a suite's JSON file, writing it atomically, and the lock
// that serialises writers across processes. Internal to UserDefaults.cpp.

#include "platform/foundation/PropertyValue.h"

#include <nlohmann/json.hpp>

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace foundation::detail {

// Identifies one version of a file: every atomic write makes a new inode, and the modification time
// has nanoseconds, so a changed stamp means another writer replaced the file.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedNanoseconds = 0;

    static FileStamp ofPath(const std::filesystem::path& path);
    bool operator==(const FileStamp&) const = default;
};

// What the file held when last read.
struct DiskContents {
    std::map<std::string, PropertyValue, std::less<>> values;
    // Entries that are valid JSON but no value we hold; written back unchanged.
    std::map<std::string, nlohmann::json, std::less<>> foreign;
};

// Reads a defaults file and sets `stamp` to the version read. A missing file is empty contents; a file
// that is not a JSON object (or larger than 32 MiB, or no regular file: checked on the opened descriptor,
// which is opened without blocking) is moved aside with a logged error and read as empty.
DiskContents readDefaultsFile(const std::filesystem::path& path, FileStamp& stamp);

// Removes the temporary files that writes of `path` left when their process died before the rename
// ("<file>.XXXXXX"), unless a writer holds the file's lock right now; the next load tries again then.
// Returns how many it removed.
int removeStaleTemporaries(const std::filesystem::path& path);

// Creates the folder (and its parent) for the user alone (0700). False after a logged error.
bool ensurePrivateFolder(const std::filesystem::path& folder);

// Writes the text atomically (temporary file 0600, fsync, rename, fsync of the folder); gives the new
// file's stamp, or nothing after a logged error.
std::optional<FileStamp> writeFileAtomically(const std::filesystem::path& path, const std::string& text);

// An advisory lock on "<file>.lock", held for a read-merge-write.
class DefaultsFileLock final {
public:
    explicit DefaultsFileLock(const std::filesystem::path& path);
    ~DefaultsFileLock();
    DefaultsFileLock(const DefaultsFileLock&) = delete;
    DefaultsFileLock& operator=(const DefaultsFileLock&) = delete;

private:
    int _descriptor = -1;
};

} // namespace foundation::detail
