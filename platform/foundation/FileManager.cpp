#include "platform/foundation/FileManager.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/StaleTemporaries.h"
#include "platform/foundation/StandardPaths.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace fs = std::filesystem;

namespace foundation {

namespace {

constexpr fs::perms kDefaultFilePermissions = static_cast<fs::perms>(0644);
constexpr fs::perms kPrivateFolderPermissions = static_cast<fs::perms>(0700);

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

FileResult failed(std::error_code code, const char* operation, const fs::path& path)
{
    return FileResult::failure(code, operation, path);
}

FileResult failedWithErrno(const char* operation, const fs::path& path)
{
    return failed(lastError(), operation, path);
}

// Closes a descriptor on every way out of a function.
class FileDescriptor final {
public:
    explicit FileDescriptor(int fd)
        : _fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (_fd >= 0)
            ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return _fd; }
    bool valid() const { return _fd >= 0; }
    // Closes now, so that a failing close (delayed write errors) can be reported.
    bool close()
    {
        int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

bool writeAll(int fd, const Data& data)
{
    std::size_t written = 0;
    while (written < data.size()) {
        ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

void syncFolderOf(const fs::path& path)
{
    fs::path folder = path.parent_path();
    if (folder.empty())
        folder = ".";
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        ::fsync(fd.get()); // the rename is durable once the folder is; a failure here loses nothing
}

std::optional<mode_t> existingMode(const fs::path& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return info.st_mode & 07777;
}

// Whether `folder` is one of the desktop's base folders (configuration, data, state, cache) or a folder
// on the way to one.
bool leadsToBaseFolder(const fs::path& folder)
{
    const auto normalized = [](const fs::path& path) {
        auto normal = path.lexically_normal();
        return normal.has_filename() || !normal.has_parent_path() ? normal : normal.parent_path();
    };
    const auto normal = normalized(folder);
    for (const auto& base : {StandardPaths::configHome(), StandardPaths::dataHome(),
                             StandardPaths::stateHome(), StandardPaths::cacheHome()}) {
        const auto relative = normalized(base).lexically_relative(normal);
        if (!relative.empty() && *relative.begin() != "..")
            return true;
    }
    return false;
}

FileResult writeAtomically(const Data& data, const fs::path& path, std::optional<fs::perms> permissions)
{
    const mode_t mode = permissions
                            ? static_cast<mode_t>(*permissions)
                            : existingMode(path).value_or(static_cast<mode_t>(kDefaultFilePermissions));
    std::string temporary = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.valid())
        return failedWithErrno("write", path);
    auto discard = [&](std::error_code code) {
        ::unlink(temporary.c_str());
        return failed(code, "write", path);
    };
    if (!writeAll(fd.get(), data) || ::fchmod(fd.get(), mode) != 0 || ::fsync(fd.get()) != 0)
        return discard(lastError());
    if (!fd.close())
        return discard(lastError());
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return discard(lastError());
    syncFolderOf(path);
    return {};
}

FileResult writeInPlace(const Data& data, const fs::path& path, std::optional<fs::perms> permissions)
{
    const mode_t mode = static_cast<mode_t>(permissions.value_or(kDefaultFilePermissions));
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode));
    if (!fd.valid())
        return failedWithErrno("write", path);
    if (permissions && ::fchmod(fd.get(), mode) != 0)
        return failedWithErrno("write", path);
    if (!writeAll(fd.get(), data))
        return failedWithErrno("write", path);
    if (!fd.close())
        return failedWithErrno("write", path);
    return {};
}

bool itemExists(const fs::path& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::chrono::system_clock::time_point timeFrom(const statx_timestamp& stamp)
{
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(stamp.tv_sec) + std::chrono::nanoseconds(stamp.tv_nsec)));
}

// A folder of our own under the temporary folder: made 0700 if missing and used only when it is a real
// folder (no link) that belongs to us and that nobody else may enter, since others can write there.
std::optional<fs::path> privateTemporaryFolder(const fs::path& temporary)
{
    fs::path folder = temporary / ("corvana-" + std::to_string(::getuid()));
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return std::nullopt;
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() ||
        (info.st_mode & 077) != 0)
        return std::nullopt;
    return folder;
}

// "<prefix>XXXXXX" as mkostemp makes it.
bool isTemporaryOf(const std::string& name, const std::string& prefix)
{
    constexpr std::size_t kRandomLength = 6;
    if (name.size() != prefix.size() + kRandomLength || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

} // namespace

FileResult FileResult::failure(std::error_code code, std::string operation, fs::path path)
{
    FileResult result;
    result._code = code ? code : std::make_error_code(std::errc::io_error);
    result._operation = std::move(operation);
    result._path = std::move(path);
    return result;
}

std::string FileResult::description() const
{
    if (succeeded())
        return {};
    return _operation + " " + _path.string() + ": " + _code.message();
}

FileManager& FileManager::defaultManager()
{
    static FileManager manager;
    return manager;
}

fs::path FileManager::url(SearchPathDirectory directory) const
{
    switch (directory) {
    case SearchPathDirectory::home:
        return StandardPaths::home();
    case SearchPathDirectory::applicationSupport:
        return StandardPaths::appData();
    case SearchPathDirectory::caches:
        return StandardPaths::appCache();
    case SearchPathDirectory::temporary:
        return temporaryDirectory();
    case SearchPathDirectory::logs: {
        fs::path logs = StandardPaths::appLogs();
        auto made = createDirectory(logs, IntermediateDirectories::create, kPrivateFolderPermissions);
        if (made && isWritableFile(logs))
            return logs;
        if (auto folder = privateTemporaryFolder(temporaryDirectory())) {
            fs::path fallback = *folder / "logs";
            if (createDirectory(fallback, IntermediateDirectories::create, kPrivateFolderPermissions)) {
                LOG_WARNING("The logs folder {} cannot be used ({}); logging to {}", logs.string(),
                            made ? "not writable" : made.description(), fallback.string());
                return fallback;
            }
        }
        LOG_ERROR("Neither the logs folder {} nor a temporary folder can be used", logs.string());
        return logs;
    }
    }
    return {};
}

fs::path FileManager::homeDirectoryForCurrentUser() const
{
    return StandardPaths::home();
}

fs::path FileManager::temporaryDirectory() const
{
    const char* value = std::getenv("TMPDIR");
    if (value && *value && fs::path(value).is_absolute())
        return value;
    return "/tmp";
}

std::string FileManager::expandingTildeInPath(std::string_view path) const
{
    if (path.empty() || path.front() != '~')
        return std::string(path);
    const std::size_t slash = path.find('/');
    const std::string_view user =
        path.substr(1, slash == std::string_view::npos ? std::string_view::npos : slash - 1);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash);
    std::string home;
    if (user.empty()) {
        home = StandardPaths::home().string();
    } else {
        std::string name(user);
        passwd entry{};
        passwd* found = nullptr;
        std::vector<char> buffer(16384);
        if (::getpwnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
            !found->pw_dir)
            return std::string(path);
        home = found->pw_dir;
    }
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    return home + std::string(rest);
}

bool FileManager::fileExists(const fs::path& path) const
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool FileManager::fileExists(const fs::path& path, bool& isDirectory) const
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        isDirectory = false;
        return false;
    }
    isDirectory = S_ISDIR(info.st_mode);
    return true;
}

bool FileManager::isReadableFile(const fs::path& path) const
{
    return ::access(path.c_str(), R_OK) == 0;
}
bool FileManager::isWritableFile(const fs::path& path) const
{
    return ::access(path.c_str(), W_OK) == 0;
}
bool FileManager::isExecutableFile(const fs::path& path) const
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::optional<Data> FileManager::contents(const fs::path& path) const
{
    Data data;
    if (!readData(path, data))
        return std::nullopt;
    return data;
}

FileResult FileManager::readData(const fs::path& path, Data& data,
                                 std::optional<std::size_t> maximumSize) const
{
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.valid())
        return failedWithErrno("read", path);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return failedWithErrno("read", path);
    if (!S_ISREG(info.st_mode))
        return failed(std::make_error_code(S_ISDIR(info.st_mode) ? std::errc::is_a_directory
                                                                 : std::errc::invalid_argument),
                      "read", path);
    auto tooLarge = [&](std::size_t size) { return maximumSize && size > *maximumSize; };
    if (tooLarge(static_cast<std::size_t>(info.st_size)))
        return failed(std::make_error_code(std::errc::file_too_large), "read", path);
    Data result;
    result.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failedWithErrno("read", path);
        }
        if (n == 0)
            break;
        result.insert(result.end(), buffer, buffer + n);
        if (tooLarge(result.size()))
            return failed(std::make_error_code(std::errc::file_too_large), "read", path);
    }
    data = std::move(result);
    return {};
}

FileResult FileManager::write(const Data& data, const fs::path& path, WriteMode mode,
                              std::optional<fs::perms> permissions) const
{
    if (path.filename().empty())
        return failed(std::make_error_code(std::errc::is_a_directory), "write", path);
    return mode == WriteMode::atomic ? writeAtomically(data, path, permissions)
                                     : writeInPlace(data, path, permissions);
}

FileResult FileManager::createFile(const fs::path& path, const Data& data,
                                   std::optional<fs::perms> permissions) const
{
    return write(data, path, WriteMode::atomic, permissions);
}

FileResult FileManager::createDirectory(const fs::path& path, IntermediateDirectories intermediates,
                                        std::optional<fs::perms> permissions) const
{
    const mode_t mode = static_cast<mode_t>(permissions.value_or(static_cast<fs::perms>(0755)));
    auto makeOne = [&](const fs::path& folder) -> FileResult {
        // The desktop's base folders (and the folders that lead to them) are the user's alone when
        // this program is the first to make them, as the XDG base directory rules ask.
        const bool baseFolder = leadsToBaseFolder(folder);
        const mode_t folderMode = baseFolder ? static_cast<mode_t>(0700) : mode;
        if (::mkdir(folder.c_str(), folderMode) != 0)
            return failedWithErrno("create folder", folder);
        // mkdir leaves out what the umask takes away; asked-for permissions are set exactly.
        if ((permissions || baseFolder) && ::chmod(folder.c_str(), folderMode) != 0)
            return failedWithErrno("create folder", folder);
        return {};
    };
    if (intermediates == IntermediateDirectories::mustExist)
        return makeOne(path);

    // Walk up to the first folder that exists, then make the missing ones from the top down.
    std::vector<fs::path> missing;
    fs::path folder = path.lexically_normal();
    if (folder.has_filename() == false && folder.has_parent_path())
        folder = folder.parent_path();
    while (!folder.empty()) {
        struct stat info {};
        if (::stat(folder.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode))
                return failed(std::make_error_code(std::errc::not_a_directory), "create folder", folder);
            break;
        }
        if (errno != ENOENT)
            return failedWithErrno("create folder", folder);
        missing.push_back(folder);
        if (folder == folder.parent_path())
            break;
        folder = folder.parent_path();
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        auto made = makeOne(*it);
        if (!made && made.errorCode() != std::errc::file_exists) // made meanwhile by someone else
            return made;
    }
    return {};
}

FileResult FileManager::removeItem(const fs::path& path) const
{
    if (!itemExists(path))
        return failedWithErrno("remove", path);
    std::error_code error;
    fs::remove_all(path, error);
    if (error)
        return failed(error, "remove", path);
    return {};
}

FileResult FileManager::moveItem(const fs::path& from, const fs::path& to) const
{
    if (!itemExists(from))
        return failedWithErrno("move", from);
    if (itemExists(to))
        return failed(std::make_error_code(std::errc::file_exists), "move", to);
    if (::rename(from.c_str(), to.c_str()) == 0)
        return {};
    if (errno != EXDEV)
        return failedWithErrno("move", from);
    // Another file system: copy, and remove the original only once the copy is complete.
    if (auto copied = copyItem(from, to); !copied) {
        std::error_code ignored;
        fs::remove_all(to, ignored);
        return copied;
    }
    return removeItem(from);
}

FileResult FileManager::copyItem(const fs::path& from, const fs::path& to) const
{
    if (!itemExists(from))
        return failedWithErrno("copy", from);
    if (itemExists(to))
        return failed(std::make_error_code(std::errc::file_exists), "copy", to);
    std::error_code error;
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (error)
        return failed(error, "copy", from);
    return {};
}

std::optional<std::vector<std::string>> FileManager::contentsOfDirectory(const fs::path& path) const
{
    std::error_code error;
    fs::directory_iterator it(path, error);
    if (error)
        return std::nullopt;
    std::vector<std::string> names;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error)
            return std::nullopt;
        names.push_back(it->path().filename().string());
    }
    if (error)
        return std::nullopt;
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<FileAttributes> FileManager::attributesOfItem(const fs::path& path) const
{
    struct statx info {};
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return std::nullopt;
    FileAttributes attributes;
    if (S_ISREG(info.stx_mode))
        attributes.type = FileType::regular;
    else if (S_ISDIR(info.stx_mode))
        attributes.type = FileType::directory;
    else if (S_ISLNK(info.stx_mode))
        attributes.type = FileType::symbolicLink;
    attributes.size = info.stx_size;
    attributes.posixPermissions = static_cast<fs::perms>(info.stx_mode & 07777);
    attributes.modificationDate = timeFrom(info.stx_mtime);
    if (info.stx_mask & STATX_BTIME)
        attributes.creationDate = timeFrom(info.stx_btime);
    attributes.ownerAccountID = info.stx_uid;
    return attributes;
}

FileResult FileManager::setPosixPermissions(const fs::path& path, fs::perms permissions) const
{
    if (::chmod(path.c_str(), static_cast<mode_t>(permissions & fs::perms::mask)) != 0)
        return failedWithErrno("set permissions", path);
    return {};
}

FileResult FileManager::setModificationDate(const fs::path& path,
                                            std::chrono::system_clock::time_point date) const
{
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(date.time_since_epoch());
    timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(std::chrono::floor<std::chrono::seconds>(sinceEpoch).count());
    times[1].tv_nsec =
        static_cast<long>((sinceEpoch - std::chrono::floor<std::chrono::seconds>(sinceEpoch)).count());
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
        return failedWithErrno("set modification date", path);
    return {};
}

int removeStaleTemporaries(const std::filesystem::path& path, TemporaryNaming naming)
{
    const auto fileName = path.filename().string();
    const auto prefix = (naming == TemporaryNaming::hidden ? "." : "") + fileName + ".";
    std::vector<std::filesystem::path> stale;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(path.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        auto name = entry->path().filename().string();
        if (isTemporaryOf(name, prefix) &&
            entry->symlink_status(error).type() == std::filesystem::file_type::regular)
            stale.push_back(entry->path());
    }
    if (stale.empty())
        return 0;
    // A writer holds the lock from its temporary's creation to its rename: while we hold it, every
    // temporary left is one a writer that died left behind.
    int lockDescriptor =
        ::open((path.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
    if (lockDescriptor < 0)
        return 0;
    int removed = 0;
    if (::flock(lockDescriptor, LOCK_EX | LOCK_NB) == 0) {
        for (const auto& file : stale) {
            if (::unlink(file.c_str()) == 0) {
                ++removed;
                LOG_WARNING("Removed {}, the temporary file of a write of {} that did not finish",
                            file.filename().string(), fileName);
            }
        }
    }
    ::close(lockDescriptor);
    return removed;
}

} // namespace foundation
