// A stand-in for the privileged helper tool that the application installs with an administrator's
// consent. It answers the four messages of the helper's interface over a Unix socket, one JSON object a
// line each way:
//   {"message": "getVersion"}                          -> {"version": "<the version side file's text>"}
//   {"message": "installAudioDriver", "path": "<dir>"} -> {"error": null} or {"error": "<text>"}
//   {"message": "uninstallAudioDriver"}                -> {"error": null} or {"error": "<text>"}
//   {"message": "restartCoreAudio"}                    -> {"error": null}
// It serves only the user it was installed for (and root), checked on the socket, installs drivers only
// from the installed application folder, and records every driver install and audio restart asked of
// it in "requests.log" beside itself.
//
//   com.corvananet.PrivilegedHelper --install <folder> --application <folder> --drivers <folder>
//                                   [--user <uid>] [--activate]
//       copies this program and its version side file into <folder> (run as root through pkexec);
//       --activate also sets up and (re)starts its socket unit under systemd.
//   com.corvananet.PrivilegedHelper --listen <socket>
//       serves on <socket> (tests, and a manual start).
//   com.corvananet.PrivilegedHelper
//       serves on the socket systemd passes (socket activation).

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kLabel = "com.corvananet.PrivilegedHelper";
constexpr const char* kDriverName = "Corvana Audio.driver";

void say(const std::string& line)
{
    std::fprintf(stderr, "%s: %s\n", kLabel, line.c_str());
}

fs::path ownPath()
{
    std::error_code error;
    auto path = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : path;
}

std::optional<std::string> readSmallFile(const fs::path& path)
{
    std::ifstream in(path);
    if (!in)
        return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

bool writeFile(const fs::path& path, const std::string& text, fs::perms perms)
{
    const auto temporary = path.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        if (!(out << text << '\n'))
            return false;
    }
    std::error_code error;
    fs::permissions(temporary, perms, error);
    fs::rename(temporary, path, error);
    return !error;
}

// What the installation left beside the program.
struct Configuration {
    fs::path folder;
    uid_t allowedUser = 0;
    fs::path applicationFolder;
    fs::path driversFolder;
};

std::optional<Configuration> loadConfiguration()
{
    Configuration configuration;
    configuration.folder = ownPath().parent_path();
    const auto user = readSmallFile(configuration.folder / (std::string(kLabel) + ".user"));
    const auto application = readSmallFile(configuration.folder / (std::string(kLabel) + ".application"));
    const auto drivers = readSmallFile(configuration.folder / (std::string(kLabel) + ".drivers"));
    if (!user || !application || !drivers || application->empty() || drivers->empty())
        return std::nullopt;
    char* end = nullptr;
    const auto uid = std::strtoul(user->c_str(), &end, 10);
    if (user->empty() || *end != '\0')
        return std::nullopt;
    configuration.allowedUser = static_cast<uid_t>(uid);
    configuration.applicationFolder = *application;
    configuration.driversFolder = *drivers;
    return configuration;
}

void record(const Configuration& configuration, const std::string& line)
{
    std::ofstream out(configuration.folder / "requests.log", std::ios::app);
    out << std::time(nullptr) << ' ' << line << '\n';
}

// Plain folders and files only: nothing that could pull in something from elsewhere.
bool plainTree(const fs::path& root)
{
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(root, error)))
        return false;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        const auto status = it->symlink_status(error);
        if (error || !(fs::is_directory(status) || fs::is_regular_file(status)))
            return false;
    }
    return !error;
}

// Runs `work` as the installing user, so that the copy into that user's folder never follows a link
// with root's rights. Answers whether it succeeded.
bool asUser(const Configuration& configuration, const std::function<bool()>& work)
{
    if (geteuid() != 0 || configuration.allowedUser == 0)
        return work();
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        const passwd* account = getpwuid(configuration.allowedUser);
        if (!account)
            _exit(1);
        const gid_t group = account->pw_gid;
        if (setgroups(0, nullptr) != 0 || setresgid(group, group, group) != 0 ||
            setresuid(configuration.allowedUser, configuration.allowedUser, configuration.allowedUser) != 0)
            _exit(1);
        _exit(work() ? 0 : 1);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::optional<std::string> installDriver(const Configuration& configuration, const std::string& given)
{
    std::error_code error;
    const auto path = fs::canonical(given, error);
    if (error)
        return "no driver bundle at the path given";
    const auto application = fs::canonical(configuration.applicationFolder, error);
    if (error)
        return "the application folder is missing";
    const auto relative = path.lexically_relative(application);
    if (relative.empty() || relative.begin()->string() == ".." || path.filename() != kDriverName)
        return "drivers are installed only from the installed application";
    if (!plainTree(path))
        return "the driver bundle is not plain folders and files";
    const bool copied = asUser(configuration, [&] {
        std::error_code copyError;
        fs::create_directories(configuration.driversFolder, copyError);
        const auto target = configuration.driversFolder / kDriverName;
        const auto staging = configuration.driversFolder / (std::string(kDriverName) + ".installing");
        fs::remove_all(staging, copyError);
        copyError.clear();
        fs::copy(path, staging, fs::copy_options::recursive, copyError);
        if (!copyError) {
            fs::remove_all(target, copyError);
            copyError.clear();
            fs::rename(staging, target, copyError);
        }
        if (copyError)
            fs::remove_all(staging, copyError);
        return !copyError;
    });
    if (!copied)
        return "the driver could not be copied";
    return std::nullopt;
}

nlohmann::json answer(const Configuration& configuration, const nlohmann::json& request)
{
    const auto message = request.value("message", std::string());
    if (message == "getVersion") {
        const auto version = readSmallFile(configuration.folder / (std::string(kLabel) + ".version"));
        return {{"version", version.value_or("")}};
    }
    if (message == "installAudioDriver") {
        const auto path = request.find("path");
        if (path == request.end() || !path->is_string())
            return {{"error", "no path given"}};
        record(configuration, "installAudioDriver " + path->get<std::string>());
        const auto error = installDriver(configuration, path->get<std::string>());
        return {{"error", error ? nlohmann::json(*error) : nlohmann::json(nullptr)}};
    }
    if (message == "uninstallAudioDriver") {
        record(configuration, "uninstallAudioDriver");
        const bool removed = asUser(configuration, [&] {
            std::error_code error;
            fs::remove_all(configuration.driversFolder / kDriverName, error);
            return !error;
        });
        return {
            {"error", removed ? nlohmann::json(nullptr) : nlohmann::json("the driver could not be removed")}};
    }
    if (message == "restartCoreAudio") {
        record(configuration, "restartCoreAudio");
        return {{"error", nullptr}};
    }
    return {{"error", "unknown message"}};
}

bool peerAllowed(int connection, const Configuration& configuration)
{
    ucred peer{};
    socklen_t length = sizeof(peer);
    if (getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0)
        return false;
    return peer.uid == configuration.allowedUser || peer.uid == 0;
}

void serveConnection(int connection, const Configuration& configuration)
{
    if (!peerAllowed(connection, configuration)) {
        say("refused a connection of another user");
        return;
    }
    std::string buffer;
    char chunk[4096];
    for (;;) {
        const auto got = read(connection, chunk, sizeof(chunk));
        if (got <= 0)
            return;
        buffer.append(chunk, static_cast<std::size_t>(got));
        if (buffer.size() > 64 * 1024)
            return;
        std::size_t newline;
        while ((newline = buffer.find('\n')) != std::string::npos) {
            const auto line = buffer.substr(0, newline);
            buffer.erase(0, newline + 1);
            auto request = nlohmann::json::parse(line, nullptr, false);
            const auto reply = (request.is_object() ? answer(configuration, request)
                                                    : nlohmann::json{{"error", "not a request"}})
                                   .dump() +
                               "\n";
            std::size_t sent = 0;
            while (sent < reply.size()) {
                const auto wrote = write(connection, reply.data() + sent, reply.size() - sent);
                if (wrote <= 0)
                    return;
                sent += static_cast<std::size_t>(wrote);
            }
        }
    }
}

int serve(int listener, const Configuration& configuration)
{
    signal(SIGCHLD, SIG_IGN);
    for (;;) {
        const int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            if (errno == EINTR)
                continue;
            return 1;
        }
        // Each connection is served by a child of its own, so one client's held connection never
        // keeps another waiting.
        const pid_t child = fork();
        if (child == 0) {
            // A connection's server ends with the helper, as when it is replaced.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(listener);
            serveConnection(connection, configuration);
            _exit(0);
        }
        close(connection);
    }
}

int listenOn(const fs::path& socketPath)
{
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (listener < 0 || socketPath.string().size() >= sizeof(address.sun_path))
        return -1;
    std::strcpy(address.sun_path, socketPath.c_str());
    unlink(socketPath.c_str());
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(listener, 8) != 0)
        return -1;
    chmod(socketPath.c_str(), 0666);
    return listener;
}

std::string unitText(const fs::path& folder)
{
    return "[Unit]\nDescription=Corvana privileged helper\n\n[Service]\nExecStart=" +
           (folder / kLabel).string() + "\n";
}

// Copies this program and its version side file into `folder`, each under a temporary name renamed in
// place, so a helper that is running keeps its file and a failed copy leaves the old one.
int install(const std::vector<std::string>& arguments)
{
    std::optional<fs::path> folder, application, drivers;
    std::optional<std::string> user;
    bool activate = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const auto& argument = arguments[index];
        const bool hasValue = index + 1 < arguments.size();
        if (argument == "--install" && hasValue)
            folder = arguments[++index];
        else if (argument == "--application" && hasValue)
            application = arguments[++index];
        else if (argument == "--drivers" && hasValue)
            drivers = arguments[++index];
        else if (argument == "--user" && hasValue)
            user = arguments[++index];
        else if (argument == "--activate")
            activate = true;
        else {
            say("unknown argument " + argument);
            return 2;
        }
    }
    if (!folder || !application || !drivers || !folder->is_absolute() || !application->is_absolute() ||
        !drivers->is_absolute()) {
        say("--install, --application and --drivers need absolute folders");
        return 2;
    }
    // pkexec names the user who asked, and that is whom the helper serves; run directly (tests), the
    // one given, else the running user.
    if (const char* asked = std::getenv("PKEXEC_UID"); asked && *asked)
        user = std::string(asked);
    else if (!user)
        user = std::to_string(getuid());
    const auto self = ownPath();
    const auto version = readSmallFile(self.string() + ".version");
    if (self.empty() || !version) {
        say("the version side file is missing");
        return 3;
    }
    std::error_code error;
    fs::create_directories(*folder, error);
    const auto target = *folder / kLabel;
    const auto staging = target.string() + ".new";
    fs::copy_file(self, staging, fs::copy_options::overwrite_existing, error);
    if (!error)
        fs::permissions(staging,
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec,
                        error);
    const auto readable =
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
    const bool written = !error && writeFile(target.string() + ".user", *user, readable) &&
                         writeFile(target.string() + ".application", application->string(), readable) &&
                         writeFile(target.string() + ".drivers", drivers->string(), readable) &&
                         writeFile(target.string() + ".version", *version, readable);
    if (written)
        fs::rename(staging, target, error);
    if (!written || error) {
        fs::remove(staging, error);
        say("the helper could not be copied into " + folder->string());
        return 4;
    }
    if (activate) {
        const fs::path units = "/etc/systemd/system";
        const std::string socketUnit = "[Unit]\nDescription=Corvana privileged helper socket\n\n[Socket]\n"
                                       "ListenStream=/run/" +
                                       std::string(kLabel) +
                                       ".sock\nSocketMode=0666\n\n[Install]\nWantedBy=sockets.target\n";
        if (!writeFile(units / (std::string(kLabel) + ".socket"), socketUnit, readable) ||
            !writeFile(units / (std::string(kLabel) + ".service"), unitText(*folder), readable))
            return 5;
        // The running helper, if any, ends; the socket starts the new one on the next connection.
        if (std::system("systemctl daemon-reload && systemctl stop com.corvananet.PrivilegedHelper.service; "
                        "systemctl enable --now com.corvananet.PrivilegedHelper.socket") != 0)
            return 6;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!arguments.empty() && arguments.front() == "--install")
        return install(arguments);
    const auto configuration = loadConfiguration();
    if (!configuration) {
        say("not installed: its configuration beside it is missing");
        return 1;
    }
    if (arguments.size() == 2 && arguments.front() == "--listen") {
        const int listener = listenOn(arguments[1]);
        if (listener < 0) {
            say("cannot listen on " + arguments[1]);
            return 1;
        }
        return serve(listener, *configuration);
    }
    // Socket activation: the socket is the first descriptor passed.
    const char* pid = std::getenv("LISTEN_PID");
    const char* fds = std::getenv("LISTEN_FDS");
    if (pid && fds && std::strtol(pid, nullptr, 10) == getpid() && std::strtol(fds, nullptr, 10) >= 1)
        return serve(3, *configuration);
    say("started with no socket");
    return 1;
}
