/*
 * Replaces an installed folder by renames, and holds two separate checks on what lies on disk.
 * swapInFolder exchanges the two names in one step or, failing that, moves the old folder to
 * `previous` before placing the new one. finishInterruptedSwap judges how far such a swap came
 * just by which names exist, so both must be given the same `installed` and `previous`. The layout
 * test and the bounded reader share no state with them.
 */
#include "platform/update/InstalledFolder.h"

#include "platform/update/ArchiveExtractor.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace update {

namespace fs = std::filesystem;

namespace {

bool isThere(const fs::path& path)
{
    // Looks at the name itself, so a link whose target is gone still counts as there.
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

} // namespace

std::optional<std::string> swapInFolder(const fs::path& incoming, const fs::path& installed,
                                        const fs::path& previous, bool allowExchange,
                                        const std::function<void(const char*)>& afterStep)
{
    const auto tell = [&](const char* step) {
        if (afterStep)
            afterStep(step);
    };
    if (!isThere(installed)) {
        std::error_code error;
        fs::rename(incoming, installed, error);
        if (error)
            return "the new folder could not be put in place: " + error.message();
        tell("placed");
        return std::nullopt;
    }
    // An exchange needs both names to exist, which is why a missing `installed` was dealt with
    // above.
    if (allowExchange &&
        renameat2(AT_FDCWD, incoming.c_str(), AT_FDCWD, installed.c_str(), RENAME_EXCHANGE) == 0) {
        tell("exchanged");
        // `incoming` now holds the old folder.
        removeTree(incoming);
        return std::nullopt;
    }
    // These three errors are taken to mean that the exchange is not supported here, and lead on to
    // the two renames. Another one, such as EACCES, ends the swap with both folders where they
    // were. Without `allowExchange` no call was made, so errno says nothing and is not looked at.
    if (allowExchange && errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return std::string("the new folder could not be put in place: ") + std::strerror(errno);
    std::error_code error;
    // A rename replaces a folder only when that is empty, so a filled `previous` from an earlier
    // swap would block the next step.
    removeTree(previous);
    fs::rename(installed, previous, error);
    if (error)
        return "the installed folder could not be moved aside: " + error.message();
    tell("movedAside");
    fs::rename(incoming, installed, error);
    if (error) {
        // The way back gets its own error variable, so the answer still tells why the placing
        // failed.
        std::error_code ignored;
        fs::rename(previous, installed, ignored);
        return "the new folder could not be put in place: " + error.message();
    }
    tell("placed");
    // Until the new folder is placed, `previous` is the only copy to go back to, so it goes last.
    // A kill before this leaves both names, which finishInterruptedSwap clears.
    removeTree(previous);
    return std::nullopt;
}

std::optional<std::string> finishInterruptedSwap(const fs::path& installed, const fs::path& previous)
{
    if (!isThere(previous))
        return std::nullopt;
    if (isThere(installed)) {
        removeTree(previous);
        return "removed the previous folder " + previous.string() + " that an interrupted installation left";
    }
    std::error_code error;
    fs::rename(previous, installed, error);
    if (error)
        return "could not put back " + previous.string() + ": " + error.message();
    return "put back " + installed.string() + " that an interrupted installation had moved aside";
}

bool isCorvanaLayout(const fs::path& folder)
{
    std::error_code error;
    const auto program = folder / "bin" / "corvana";
    // The link itself is examined, so a link in the program's place is refused. Only the owner's
    // execute bit counts: mode 0700 passes, 0644 does not.
    const auto status = fs::symlink_status(program, error);
    if (error || !fs::is_regular_file(status) ||
        (status.permissions() & fs::perms::owner_exec) == fs::perms::none)
        return false;
    return fs::is_directory(fs::symlink_status(folder / "share" / "corvana" / "resources", error)) && !error;
}

std::optional<std::string> readBoundedFile(const fs::path& path, std::size_t maximumBytes, std::string* error)
{
    const auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // Non-blocking, so that a pipe put in the file's place cannot hold the reader.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0)
        return fail(path.filename().string() + " cannot be read: " + std::strerror(errno));
    struct stat status {};
    // The branches set this instead of returning, so that they all meet at the one close.
    std::optional<std::string> result;
    // Asks the open descriptor, not the path, so the file checked is the file read even if the
    // name is replaced meanwhile.
    if (fstat(descriptor, &status) != 0) {
        result = fail(path.filename().string() + " cannot be read: " + std::strerror(errno));
    } else if (!S_ISREG(status.st_mode)) {
        result = fail(path.filename().string() + " is not a plain file");
    } else if (static_cast<std::uint64_t>(status.st_size) > maximumBytes) {
        result = fail(path.filename().string() + " is larger than the " + std::to_string(maximumBytes) +
                      " bytes it may have");
    } else {
        std::string text;
        char buffer[64 * 1024];
        bool failed = false;
        for (;;) {
            const auto got = ::read(descriptor, buffer, sizeof(buffer));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                failed = true;
                break;
            }
            if (got == 0)
                break;
            text.append(buffer, static_cast<std::size_t>(got));
            // The file may have grown since its size was taken, so the bytes are counted again.
            // The text overshoots the bound by one buffer at most.
            if (text.size() > maximumBytes)
                break;
        }
        if (failed)
            result = fail(path.filename().string() + " cannot be read: " + std::strerror(errno));
        else if (text.size() > maximumBytes)
            result = fail(path.filename().string() + " is larger than the " + std::to_string(maximumBytes) +
                          " bytes it may have");
        else
            result = std::move(text);
    }
    ::close(descriptor);
    return result;
}

} // namespace update
