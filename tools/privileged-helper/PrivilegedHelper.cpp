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

#include "tools/privileged-helper/HelperRequests.h"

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

using privilegedhelper::Configuration;
using privilegedhelper::kLabel;
using privilegedhelper::readSmallFile;

// Connections served at once; one more is answered "busy" and closed.
constexpr int kMaximumConnections = 8;
// A connection that sends nothing for this long is closed.
constexpr int kIdleMilliseconds = 30 * 1000;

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

bool peerAllowed(int connection, const Configuration& configuration)
{
    ucred peer{};
    socklen_t length = sizeof(peer);
    if (getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0)
        return false;
    return peer.uid == configuration.allowedUser || peer.uid == 0;
}

bool sendAll(int connection, const std::string& text)
{
    std::size_t sent = 0;
    while (sent < text.size()) {
        // A client that has already closed its end must not end the helper with SIGPIPE.
        const auto wrote = send(connection, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        sent += static_cast<std::size_t>(wrote);
    }
    return true;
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
        pollfd wanted{connection, POLLIN, 0};
        const int ready = poll(&wanted, 1, kIdleMilliseconds);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return; // idle too long, or the descriptor failed
        const auto got = read(connection, chunk, sizeof(chunk));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return;
        buffer.append(chunk, static_cast<std::size_t>(got));
        std::size_t newline;
        while ((newline = buffer.find('\n')) != std::string::npos) {
            const auto line = buffer.substr(0, newline);
            buffer.erase(0, newline + 1);
            if (!sendAll(connection, privilegedhelper::answerLine(configuration, line) + "\n"))
                return;
        }
        if (buffer.size() > 64 * 1024)
            return;
    }
}

// Reaps the connections' servers that ended; answers how many still run.
int reap(int running)
{
    int status = 0;
    while (running > 0 && waitpid(-1, &status, WNOHANG) > 0)
        --running;
    return running;
}

int serve(int listener, const Configuration& configuration)
{
    int running = 0;
    for (;;) {
        const int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return 1;
        }
        running = reap(running);
        if (running >= kMaximumConnections) {
            // Answered at once, so a client that holds many connections cannot make the helper hold
            // a process for each.
            sendAll(connection, "{\"error\":\"busy\"}\n");
            close(connection);
            continue;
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
        if (child > 0)
            ++running;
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
    const auto configuration = privilegedhelper::loadConfiguration(ownPath().parent_path());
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
