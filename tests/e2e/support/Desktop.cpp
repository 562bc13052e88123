#include "tests/e2e/support/Desktop.h"

#include <glib.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>

// Last: Xlib's macros would clash with names above.
#include <X11/Xlib.h>

namespace e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A fixed-offset zone in which it is about midday now. The worlds place meetings minutes or hours
// from now; run near midnight, "today's" meetings would otherwise fall on tomorrow and leave their
// lists, whatever the clock of the machine says.
std::string middayTimeZone()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    const int offset = 12 - utc.tm_hour; // hours east of UTC, -11 ... +12
    // The zone database's fixed zones count hours west of UTC, so the sign turns over ("Etc/GMT-9" is
    // nine hours east). Corvana and the C library both know these names.
    if (offset == 0)
        return "Etc/GMT";
    char zone[16];
    std::snprintf(zone, sizeof zone, "Etc/GMT%+d", -offset);
    return zone;
}

} // namespace

double patience()
{
    static const double factor = [] {
        const char* value = std::getenv("CORVANA_E2E_PATIENCE");
        const double given = value ? std::atof(value) : 0;
        return given > 0 ? given : 3.0;
    }();
    return factor;
}

bool havePrograms(std::initializer_list<const char*> names, std::string* missing)
{
    for (const char* name : names) {
        gchar* path = g_find_program_in_path(name);
        g_free(path);
        if (!path) {
            if (missing)
                *missing = name;
            return false;
        }
    }
    return true;
}

namespace {

// The keyring the desktop started may still be adding or removing files in its folder while the folder
// goes: a failed pass is tried again a few times before it is left behind.
void removeFolder(const fs::path& folder)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        std::error_code error;
        fs::remove_all(folder, error);
        if (!error && !fs::exists(folder, error))
            return;
        std::this_thread::sleep_for(100ms);
    }
}

// The process's state letter from /proc ('Z' for one that ended and was not reaped), or 0 when it is
// gone.
char stateOf(pid_t pid)
{
    std::string stat;
    std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/stat"), stat);
    const auto close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() ? 0 : stat[close + 2];
}

// Whether the process has ended (one not yet reaped has too: whoever waits for it reaps it).
bool ended(pid_t pid)
{
    const char state = stateOf(pid);
    return state == 0 || state == 'Z' || state == 'X';
}

std::string readWhole(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each running process's number, this one's left out.
std::vector<pid_t> runningProcesses()
{
    std::vector<pid_t> found;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return found;
    while (dirent* entry = ::readdir(proc)) {
        if (!std::isdigit(static_cast<unsigned char>(entry->d_name[0])))
            continue;
        const pid_t pid = static_cast<pid_t>(std::atol(entry->d_name));
        if (pid != getpid() && !ended(pid))
            found.push_back(pid);
    }
    ::closedir(proc);
    return found;
}

bool carries(pid_t pid, const std::string& variable)
{
    const auto environment = readWhole("/proc/" + std::to_string(pid) + "/environ");
    std::size_t from = 0;
    while (from < environment.size()) {
        const auto end = std::min(environment.find('\0', from), environment.size());
        if (environment.compare(from, end - from, variable) == 0)
            return true;
        from = end + 1;
    }
    return false;
}

} // namespace

std::vector<pid_t> processesCarrying(const std::string& variable)
{
    std::vector<pid_t> found;
    for (const pid_t pid : runningProcesses())
        if (carries(pid, variable))
            found.push_back(pid);
    return found;
}

bool endProcesses(const std::vector<pid_t>& processes, std::chrono::milliseconds limit)
{
    auto allEnded = [&] { return std::all_of(processes.begin(), processes.end(), ended); };
    for (const pid_t pid : processes)
        kill(pid, SIGTERM);
    if (waitUntil(allEnded, limit))
        return true;
    for (const pid_t pid : processes)
        if (!ended(pid))
            kill(pid, SIGKILL);
    waitUntil(allEnded, 5s);
    return false;
}

std::vector<RunningProgram> programsLeftRunning(const std::string& runMark, const fs::path& programs)
{
    std::error_code error;
    const auto root = fs::weakly_canonical(programs, error).lexically_normal().string() + "/";
    std::vector<RunningProgram> found;
    for (const pid_t pid : processesCarrying(runMark)) {
        const fs::path folder = "/proc/" + std::to_string(pid);
        auto program = fs::read_symlink(folder / "exe", error).string();
        if (error)
            continue;
        // A program rebuilt while it ran is named with this suffix.
        if (const std::string deleted = " (deleted)"; program.ends_with(deleted))
            program.resize(program.size() - deleted.size());
        if (!program.starts_with(root))
            continue;
        auto commandLine = readWhole(folder / "cmdline");
        std::replace(commandLine.begin(), commandLine.end(), '\0', ' ');
        found.push_back({pid, program, commandLine});
    }
    return found;
}

Desktop::Desktop(DesktopOptions options)
{
    _problem = start(options);
}

Desktop::~Desktop()
{
    endSession();
    if (_folder.empty())
        return;
    if (_keep || std::getenv("CORVANA_E2E_KEEP"))
        std::cerr << "The desktop's folder (logs, homes, pictures) is kept: " << _folder.string() << "\n";
    else
        removeFolder(_folder);
}

void Desktop::endSession()
{
    if (_sessionMark.empty())
        return;
    auto left = processesCarrying(_sessionMark);
    std::erase_if(left, [&](pid_t pid) {
        return std::find(_processes.begin(), _processes.end(), pid) != _processes.end();
    });
    endProcesses(left, 5s);
    for (auto it = _processes.rbegin(); it != _processes.rend(); ++it)
        stop(*it, 5s);
    endProcesses(processesCarrying(_sessionMark), 2s);
}

void Desktop::setEnvironment(const std::string& name, const std::string& value)
{
    std::erase_if(_environment, [&](const std::string& entry) { return entry.starts_with(name + "="); });
    _environment.push_back(name + "=" + value);
}

std::optional<std::string> Desktop::environment(const std::string& name) const
{
    for (const auto& entry : _environment)
        if (entry.starts_with(name + "="))
            return entry.substr(name.size() + 1);
    return std::nullopt;
}

std::optional<std::string> Desktop::start(const DesktopOptions& options)
{
    std::string missing;
    if (!havePrograms({"Xvfb", "dbus-daemon", "gnome-keyring-daemon"}, &missing) ||
        (options.windowManager && !havePrograms({"openbox"}, &missing))) {
        _missingPrograms = true;
        return missing + " is not installed (scripts/install-deps.sh installs it)";
    }

    // Under the test's own temporary folder (the test main points TMPDIR at it).
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/corvana-e2e-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return std::string("no temporary folder");
    _folder = pattern;
    _sessionMark = "CORVANA_E2E_DESKTOP=" + _folder.string();
    _home = _folder / "home";
    for (const char* sub : {".config", ".local/share", ".local/state", ".cache", "runtime"})
        fs::create_directories(_home / sub);
    fs::permissions(_home / "runtime", fs::perms::owner_all);
    const std::string home = _home.string();
    _environment = {"HOME=" + home,
                    "XDG_CONFIG_HOME=" + home + "/.config",
                    "XDG_DATA_HOME=" + home + "/.local/share",
                    "XDG_STATE_HOME=" + home + "/.local/state",
                    "XDG_CACHE_HOME=" + home + "/.cache",
                    "XDG_RUNTIME_DIR=" + home + "/runtime",
                    "LANG=C.UTF-8",
                    "TZ=" + middayTimeZone(),
                    _sessionMark};
    // CORVANA_TEST_RUN marks every process a test run started (scripts/test.sh checks at its end that
    // none of the build's programs is left running).
    for (const char* passed :
         {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "CORVANA_RESOURCES", "CORVANA_TEST_RUN"})
        if (const char* value = std::getenv(passed))
            _environment.push_back(std::string(passed) + "=" + value);

    // The session bus. Its standard configuration lets it start the accessibility bus on demand.
    const auto socket = _folder / "bus";
    _busAddress = "unix:path=" + socket.string();
    _processes.push_back(
        spawn({"dbus-daemon", "--session", "--nofork", "--address=" + _busAddress}, _folder / "bus.log"));
    if (!waitUntil([&] { return fs::exists(socket); }, 10s))
        return std::string("dbus-daemon did not start");
    setEnvironment("DBUS_SESSION_BUS_ADDRESS", _busAddress);

    // The server picks a free display number and writes it to the pipe once it listens. A server that
    // then does not answer (it lost a race for its number) is replaced.
    const std::string screen = std::to_string(options.width) + "x" + std::to_string(options.height) + "x24";
    for (int attempt = 0; attempt < 3 && _display.empty(); ++attempt) {
        int fds[2];
        if (pipe(fds) != 0)
            return std::string("no pipe");
        fcntl(fds[0], F_SETFD, FD_CLOEXEC); // the write end stays open in the server only
        const pid_t server = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                                    "-nolisten", "tcp", "+extension", "XTEST"},
                                   _folder / "xvfb.log");
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty() && answers(":" + number)) {
            _processes.push_back(server);
            _display = ":" + number;
        } else {
            stop(server, 2s);
        }
    }
    if (_display.empty())
        return std::string("Xvfb did not start");
    setEnvironment("DISPLAY", _display);

    // The keyring reads its login password from its standard input: an empty one, so it is created
    // and unlocked without asking.
    std::ofstream(_folder / "keyring-password") << "\n";
    _processes.push_back(spawn(
        {"/bin/sh", "-c", "exec gnome-keyring-daemon --foreground --unlock --components=secrets < \"$0\"",
         (_folder / "keyring-password").string()},
        _folder / "keyring.log"));

    if (options.windowManager) {
        // It manages the screen once it owns the window manager's selection: only windows that map
        // after that get its frames. One that could not connect (a busy server's queue of connections was
        // full) ends at once and is started again.
        bool manages = false;
        for (int attempt = 0; attempt < 3 && !manages; ++attempt) {
            const pid_t manager = spawn({"openbox", "--sm-disable"}, _folder / "wm.log");
            manages =
                waitUntil([&] { return managed(_display) || ended(manager); }, 30s) && managed(_display);
            if (manages)
                _processes.push_back(manager);
            else
                stop(manager, 2s);
        }
        if (!manages)
            return std::string("openbox did not take the screen");
    }
    return std::nullopt;
}

pid_t Desktop::spawn(const std::vector<std::string>& argv, const fs::path& log)
{
    pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        int null = open("/dev/null", O_RDONLY);
        if (null >= 0 && argv.front() != "/bin/sh")
            dup2(null, STDIN_FILENO);
        std::vector<char*> args, env;
        for (const auto& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        for (const auto& entry : _environment)
            env.push_back(const_cast<char*>(entry.c_str()));
        env.push_back(nullptr);
        execvpe(args[0], args.data(), env.data());
        _exit(127);
    }
    return pid;
}

std::optional<int> Desktop::waitForExit(pid_t pid, std::chrono::milliseconds limit)
{
    int status = 0;
    bool ended = waitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limit);
    if (!ended)
        return std::nullopt;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool Desktop::stop(pid_t pid, std::chrono::milliseconds limit)
{
    if (pid <= 0)
        return true;
    if (pid_t reaped = waitpid(pid, nullptr, WNOHANG); reaped == pid || reaped < 0)
        return true; // ended, or already waited for
    kill(-pid, SIGTERM);
    if (waitForExit(pid, limit))
        return true;
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return false;
}

bool Desktop::managed(const std::string& display)
{
    ::Display* connection = XOpenDisplay(display.c_str());
    if (!connection)
        return false;
    const bool owned = XGetSelectionOwner(connection, XInternAtom(connection, "WM_S0", False)) != None;
    XCloseDisplay(connection);
    return owned;
}

bool Desktop::answers(const std::string& display)
{
    ::Display* connection = XOpenDisplay(display.c_str());
    if (connection)
        XCloseDisplay(connection);
    return connection != nullptr;
}

} // namespace e2e
