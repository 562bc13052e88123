/*
 * Turns one line of request text into one JSON reply and carries out the driver work it asks for.
 * answerLine parses the line and hands objects to answer, which picks a branch by the "message"
 * string. Install and uninstall are logged first, then do their file work through asUser, which
 * drops root in a forked child. The Configuration that loadConfiguration builds from side files is
 * passed along by const reference, so nothing here is remembered between requests. File failures
 * travel as error codes, exit statuses or empty optionals.
 */
#include "tools/privileged-helper/HelperRequests.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <system_error>

namespace privilegedhelper {

namespace fs = std::filesystem;

namespace {

// Both demanded of the source and used for the target, so a client chooses a path but never the
// installed name.
constexpr const char* kDriverName = "Corvana Audio.driver";
constexpr std::size_t kMaximumSideFileBytes = 4096;

// Runs in the calling process, outside asUser, so the log is written with the helper's own rights.
// If the log cannot be opened, the write does nothing and the request goes on.
void record(const Configuration& configuration, const std::string& line)
{
    std::ofstream out(configuration.folder / "requests.log", std::ios::app);
    out << std::time(nullptr) << ' ' << escapedForLog(line) << '\n';
}

// Plain folders and files only: nothing that could pull in something from elsewhere.
bool plainTree(const fs::path& root)
{
    std::error_code error;
    // symlink_status does not follow links, so a root that is itself a link is refused.
    if (!fs::is_directory(fs::symlink_status(root, error)))
        return false;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        const auto status = it->symlink_status(error);
        if (error || !(fs::is_directory(status) || fs::is_regular_file(status)))
            return false;
    }
    // An error also ends the loop, so without this check a tree read only in part would pass.
    return !error;
}

// Runs `work` as the installing user, so that nothing it looks at or copies is reached with root's
// rights. Answers the status `work` answered (0 for success), or 1 when it could not run.
int asUser(const Configuration& configuration, const std::function<int()>& work)
{
    // With no root to give up, or when the allowed user is root, the work runs in this process
    // without a fork.
    if (geteuid() != 0 || configuration.allowedUser == 0)
        return work();
    // Setting all three ids cannot be undone, so a child does it and the parent keeps its rights
    // for later requests.
    const pid_t child = fork();
    if (child < 0)
        return 1;
    if (child == 0) {
        const passwd* account = getpwuid(configuration.allowedUser);
        if (!account)
            _exit(1);
        const gid_t group = account->pw_gid;
        // Groups must go before the user id: once that is no longer root, the process may not
        // change its groups.
        if (setgroups(0, nullptr) != 0 || setresgid(group, group, group) != 0 ||
            setresuid(configuration.allowedUser, configuration.allowedUser, configuration.allowedUser) != 0)
            _exit(1);
        // Only the low eight bits reach the parent, so `work` must answer within 0 to 255.
        _exit(work());
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// Whether `path` names something below `folder`, by their text alone.
bool lexicallyBelow(const fs::path& path, const fs::path& folder)
{
    // No links are resolved here. Against "/a/b", the path "/a/b/../c" becomes "/a/c", relative
    // "../c", and is refused, while "/a/b/c" gives "c" and passes.
    const auto relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

// These values cross the process boundary as exit statuses. 1 is also what asUser answers when the
// child cannot run, so that case is reported as a failed copy.
enum DriverStatus { copied = 0, failedToCopy = 1, missing = 2, outside = 3, notPlain = 4 };

std::optional<std::string> installDriver(const Configuration& configuration, const std::string& given)
{
    // Judged by the text first, the same for every path outside, so that the answer tells nothing of
    // folders the caller cannot read; then everything is looked at with the caller's rights.
    const fs::path path = given;
    const auto outsideMessage = std::string("drivers are installed only from the installed application");
    std::error_code ignored;
    const auto configuredApplication = fs::weakly_canonical(configuration.applicationFolder, ignored);
    // Either spelling of the application folder is accepted, as configured or with its links
    // resolved. A trailing slash leaves an empty filename, so such a path is refused.
    if (!path.is_absolute() ||
        !(lexicallyBelow(path, configuration.applicationFolder) ||
          lexicallyBelow(path, configuredApplication)) ||
        path.lexically_normal().filename() != kDriverName)
        return outsideMessage;
    const int status = asUser(configuration, [&] {
        std::error_code error;
        // Resolving links and checking again catches a link inside the application that leads out
        // of it. From here on `real` is used, not `path`.
        const auto real = fs::canonical(path, error);
        if (error)
            return int(missing);
        const auto application = fs::canonical(configuration.applicationFolder, error);
        if (error || !lexicallyBelow(real, application) || real.filename() != kDriverName)
            return int(outside);
        if (!plainTree(real))
            return int(notPlain);
        fs::create_directories(configuration.driversFolder, error);
        const auto target = configuration.driversFolder / kDriverName;
        // Staged beside the target, so the final rename stays within one folder.
        const auto staging = configuration.driversFolder / (std::string(kDriverName) + ".installing");
        // Clears what an interrupted install may have left, which the copy would otherwise merge
        // with.
        fs::remove_all(staging, error);
        error.clear();
        fs::copy(real, staging, fs::copy_options::recursive, error);
        if (!error) {
            // The old bundle goes only after the copy succeeded, and must go because rename cannot
            // replace a folder that has content.
            fs::remove_all(target, error);
            error.clear();
            fs::rename(staging, target, error);
        }
        if (error) {
            fs::remove_all(staging, error);
            return int(failedToCopy);
        }
        return int(copied);
    });
    switch (status) {
    case copied:
        return std::nullopt;
    case missing:
        return std::string("no driver bundle at the path given");
    case outside:
        return outsideMessage;
    case notPlain:
        return std::string("the driver bundle is not plain folders and files");
    default:
        return std::string("the driver could not be copied");
    }
}

nlohmann::json answer(const Configuration& configuration, const nlohmann::json& request)
{
    const auto found = request.find("message");
    if (found == request.end() || !found->is_string())
        return {{"error", "no message given"}};
    const auto& message = found->get_ref<const std::string&>();
    if (message == "getVersion") {
        const auto version = readSmallFile(configuration.folder / (std::string(kLabel) + ".version"));
        return {{"version", version.value_or("")}};
    }
    if (message == "installAudioDriver") {
        const auto path = request.find("path");
        if (path == request.end() || !path->is_string())
            return {{"error", "no path given"}};
        // Logged before the checks, so refused installs leave a line too.
        record(configuration, "installAudioDriver " + path->get<std::string>());
        const auto error = installDriver(configuration, path->get<std::string>());
        return {{"error", error ? nlohmann::json(*error) : nlohmann::json(nullptr)}};
    }
    if (message == "uninstallAudioDriver") {
        record(configuration, "uninstallAudioDriver");
        const int status = asUser(configuration, [&] {
            std::error_code error;
            // Removing a driver that is not there is no error, so a repeated uninstall succeeds.
            fs::remove_all(configuration.driversFolder / kDriverName, error);
            return error ? 1 : 0;
        });
        return {{"error",
                 status == 0 ? nlohmann::json(nullptr) : nlohmann::json("the driver could not be removed")}};
    }
    if (message == "restartCoreAudio") {
        record(configuration, "restartCoreAudio");
        return {{"error", nullptr}};
    }
    return {{"error", "unknown message"}};
}

} // namespace

std::optional<std::string> readSmallFile(const fs::path& path)
{
    // O_NONBLOCK keeps the open from hanging on a FIFO without a writer. The type and size are
    // then checked on the open descriptor, so the file judged is the file read.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0)
        return std::nullopt;
    struct stat status {};
    std::optional<std::string> text;
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<std::size_t>(status.st_size) <= kMaximumSideFileBytes) {
        // The spare byte exposes a file that grew after fstat: 4097 bytes read means refusal, not
        // cut text.
        char buffer[kMaximumSideFileBytes + 1];
        ssize_t got;
        while ((got = ::read(descriptor, buffer, sizeof(buffer))) < 0 && errno == EINTR) {
        }
        if (got >= 0 && static_cast<std::size_t>(got) <= kMaximumSideFileBytes)
            text = std::string(buffer, static_cast<std::size_t>(got));
    }
    ::close(descriptor);
    while (text && !text->empty() && (text->back() == '\n' || text->back() == ' '))
        text->pop_back();
    return text;
}

std::optional<Configuration> loadConfiguration(const fs::path& folder)
{
    Configuration configuration;
    configuration.folder = folder;
    const auto user = readSmallFile(folder / (std::string(kLabel) + ".user"));
    const auto application = readSmallFile(folder / (std::string(kLabel) + ".application"));
    const auto drivers = readSmallFile(folder / (std::string(kLabel) + ".drivers"));
    if (!user || !application || !drivers || application->empty() || drivers->empty())
        return std::nullopt;
    char* end = nullptr;
    const auto uid = std::strtoul(user->c_str(), &end, 10);
    // "1000" is accepted and "1000x" refused, as parsing stops at the x. Empty text needs its own
    // test because `end` would already point at the terminator.
    if (user->empty() || *end != '\0')
        return std::nullopt;
    configuration.allowedUser = static_cast<uid_t>(uid);
    configuration.applicationFolder = *application;
    configuration.driversFolder = *drivers;
    return configuration;
}

std::string answerLine(const Configuration& configuration, std::string_view line)
{
    // With exceptions off, malformed text gives a discarded value, which is no object and so gets
    // the "not a request" answer.
    const auto request = nlohmann::json::parse(line, nullptr, false);
    const auto reply =
        request.is_object() ? answer(configuration, request) : nlohmann::json{{"error", "not a request"}};
    // Text that is no UTF-8 (a path given as such) is answered with replacement characters, never
    // with an exception.
    return reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string escapedForLog(std::string_view text)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string escaped;
    for (const char c : text) {
        // Unsigned, so bytes above 0x7f neither compare as negative nor give a negative index. A
        // newline, 0x0a, splits into digits 0 and a and becomes "\x0a".
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            escaped += "\\\\";
        } else if (byte < 0x20 || byte > 0x7e) {
            escaped += "\\x";
            escaped += kDigits[byte >> 4];
            escaped += kDigits[byte & 0xF];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

} // namespace privilegedhelper
