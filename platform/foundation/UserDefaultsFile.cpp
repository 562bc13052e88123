#include "platform/foundation/UserDefaultsFile.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/StaleTemporaries.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

namespace foundation::detail {

namespace {

// Files larger than this are no defaults file of ours: moved aside instead of read.
constexpr std::uintmax_t kMaximumFileSize = 32 * 1024 * 1024;

FileStamp stampOf(const struct stat& info)
{
    return {true, info.st_dev, info.st_ino, info.st_size,
            static_cast<long long>(info.st_mtim.tv_sec) * 1'000'000'000LL + info.st_mtim.tv_nsec};
}

std::string timestampForFileName()
{
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &parts);
    return buffer;
}

void moveAside(const std::filesystem::path& path, const std::string& reason)
{
    auto base = path.string() + ".invalid-" + timestampForFileName();
    auto target = base;
    for (int attempt = 2; std::filesystem::exists(target); ++attempt)
        target = base + "-" + std::to_string(attempt);
    std::error_code error;
    std::filesystem::rename(path, target, error);
    if (error)
        LOG_ERROR("The defaults file {} {}; it could not be moved aside ({}), the suite starts empty",
                  path.string(), reason, error.message());
    else
        LOG_ERROR("The defaults file {} {}; it was moved to {} and the suite starts empty", path.string(),
                  reason, target);
}

bool writeAll(int descriptor, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t count = ::write(descriptor, text.data() + done, text.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        done += static_cast<std::size_t>(count);
    }
    return true;
}

} // namespace

FileStamp FileStamp::ofPath(const std::filesystem::path& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {};
    return stampOf(info);
}

// Reads the file. A missing file is empty contents; an invalid one is moved aside.
DiskContents readDefaultsFile(const std::filesystem::path& path, FileStamp& stamp)
{
    DiskContents contents;
    // Without blocking: a FIFO in the file's place would otherwise wait for a writer forever.
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) {
        if (errno != ENOENT)
            LOG_ERROR("Cannot read the defaults file {}: {}", path.string(), std::strerror(errno));
        stamp = FileStamp::ofPath(path);
        return contents;
    }
    struct stat info {};
    ::fstat(descriptor, &info);
    stamp = stampOf(info);
    if (!S_ISREG(info.st_mode) || static_cast<std::uintmax_t>(info.st_size) > kMaximumFileSize) {
        ::close(descriptor);
        moveAside(path, S_ISREG(info.st_mode) ? "is too large" : "is not a regular file");
        stamp = FileStamp::ofPath(path);
        return contents;
    }
    // Read with the bound, not the size the file had: it may grow while we read.
    std::string text;
    text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    bool tooLarge = false;
    while (true) {
        if (done == text.size()) {
            if (done > kMaximumFileSize) {
                tooLarge = true;
                break;
            }
            text.resize(std::min<std::size_t>(text.size() + 4096, kMaximumFileSize + 1));
        }
        ssize_t count = ::read(descriptor, text.data() + done, text.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        done += static_cast<std::size_t>(count);
    }
    text.resize(done);
    ::close(descriptor);
    if (tooLarge) {
        moveAside(path, "is too large");
        stamp = FileStamp::ofPath(path);
        return contents;
    }

    auto parsed = parseJson(text);
    if (!parsed || !parsed->is_object()) {
        moveAside(path, !parsed ? "is not valid JSON (" + parsed.error().message + ")"
                                : "does not hold a JSON object");
        stamp = FileStamp::ofPath(path);
        return contents;
    }
    for (auto& [key, element] : parsed->items()) {
        if (auto value = PropertyValue::fromTaggedJson(element)) {
            contents.values.emplace(key, std::move(*value));
        } else {
            LOG_WARNING(
                "The defaults file {} holds a value under \"{}\" that cannot be read; it is kept as it is",
                path.string(), key);
            contents.foreign.emplace(key, element);
        }
    }
    return contents;
}

int removeStaleTemporaries(const std::filesystem::path& path)
{
    return foundation::removeStaleTemporaries(path, TemporaryNaming::beside);
}

bool ensurePrivateFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    if (!std::filesystem::exists(folder.parent_path(), error)) {
        std::filesystem::create_directories(folder.parent_path(), error);
        ::chmod(folder.parent_path().c_str(), 0700);
    }
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        LOG_ERROR("Cannot create the settings folder {}: {}", folder.string(), std::strerror(errno));
        return false;
    }
    // The folder holds the user's session when the keychain is off: the user alone may enter it.
    ::chmod(folder.c_str(), 0700);
    return true;
}

// Writes the file atomically; gives the new file's stamp, or nothing after a logged error.
std::optional<FileStamp> writeFileAtomically(const std::filesystem::path& path, const std::string& text)
{
    std::string temporary = path.string() + ".XXXXXX";
    int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        LOG_ERROR("Cannot write the defaults file {}: {}", path.string(), std::strerror(errno));
        return std::nullopt;
    }
    bool written = ::fchmod(descriptor, 0600) == 0 && writeAll(descriptor, text) && ::fsync(descriptor) == 0;
    int savedErrno = errno;
    struct stat info {};
    ::fstat(descriptor, &info);
    ::close(descriptor);
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        if (written)
            savedErrno = errno;
        ::unlink(temporary.c_str());
        LOG_ERROR("Cannot write the defaults file {}: {}", path.string(), std::strerror(savedErrno));
        return std::nullopt;
    }
    // The rename is durable only once the folder is on disk too.
    int folder = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return stampOf(info);
}

DefaultsFileLock::DefaultsFileLock(const std::filesystem::path& path)
{
    auto lockPath = path.string() + ".lock";
    _descriptor = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (_descriptor >= 0)
        while (::flock(_descriptor, LOCK_EX) != 0 && errno == EINTR) {
        }
}

DefaultsFileLock::~DefaultsFileLock()
{
    if (_descriptor >= 0)
        ::close(_descriptor);
}

} // namespace foundation::detail
