#pragma once

// Real `corvana` processes in a private home, on a private session bus and a virtual X server. Tests
// skip where dbus-daemon, Xvfb or xdg-open is absent.

#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace launchtest {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

inline bool haveProgram(const char* name)
{
    gchar* path = g_find_program_in_path(name);
    g_free(path);
    return path != nullptr;
}

template <typename Predicate> bool waitFor(Predicate predicate, std::chrono::milliseconds limit = 30s)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (predicate())
            return true;
        std::this_thread::sleep_for(50ms);
    }
    return predicate();
}

inline std::string contents(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LaunchEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* program : {"dbus-daemon", "Xvfb", "xdg-open", "xdg-mime"})
            if (!haveProgram(program))
                GTEST_SKIP() << program << " is not installed (scripts/install-deps.sh installs it)";
        _dir = fs::temp_directory_path() / ("corvana-launch-" + std::to_string(getpid()));
        testsupport::removeTestFolder(_dir);
        fs::create_directories(_dir / "home");
        std::string home = (_dir / "home").string();
        _environment = {"HOME=" + home,
                        "XDG_CONFIG_HOME=" + home + "/.config",
                        "XDG_DATA_HOME=" + home + "/.local/share",
                        "XDG_STATE_HOME=" + home + "/.local/state",
                        "XDG_CACHE_HOME=" + home + "/.cache",
                        "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (_dir / "bus").string(),
                        "NO_AT_BRIDGE=1"};
        for (const char* passed :
             {"PATH", "LANG", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "CORVANA_RESOURCES"})
            if (const char* value = std::getenv(passed))
                _environment.push_back(std::string(passed) + "=" + value);

        _bus =
            spawn({"dbus-daemon", "--session", "--nofork", "--address=unix:path=" + (_dir / "bus").string()},
                  _dir / "bus.log");
        ASSERT_TRUE(waitFor([&] { return fs::exists(_dir / "bus"); }, 10s)) << "dbus-daemon did not start";

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        _server = spawn(
            {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
            _dir / "xvfb.log");
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        _environment.push_back("DISPLAY=:" + number);
    }

    void TearDown() override
    {
        for (pid_t pid : {_app, _server, _bus})
            if (pid > 0)
                stop(pid);
        if (!_dir.empty())
            testsupport::removeTestFolder(_dir);
    }

public:
    fs::path home() const { return _dir / "home"; }
    std::string busAddress() const { return "unix:path=" + (_dir / "bus").string(); }
    // The settings file of the app's standard suite, in the test's home.
    fs::path defaultsFile() const { return home() / ".config" / "corvana" / "com.corvananet.Zelk.json"; }

    // Starts `corvana` and waits until it owns its name on the bus and shows its window; false (the
    // log says why) when it did not in time.
    bool startCorvana(const fs::path& log)
    {
        _app = spawn({CORVANA_PROGRAM}, log);
        return waitFor([&] {
                   return contents(log).find("Corvana owns app.corvana.Corvana") != std::string::npos;
               }) &&
               waitFor([&] { return contents(log).find("Display opened") != std::string::npos; });
    }

    // Asks the running `corvana` to end as the desktop does; true when it ended cleanly in time.
    bool quitCorvana(const fs::path& log)
    {
        kill(_app, SIGTERM);
        int status = 0;
        bool ended = waitFor([&] { return waitpid(_app, &status, WNOHANG) == _app; });
        if (ended)
            _app = -1;
        return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
               contents(log).find("Corvana has terminated") != std::string::npos;
    }

protected:
    // Asks a program and what it started to end; forces them when they do not (Corvana in a meeting
    // may wait for the user before it quits).
    static void stop(pid_t pid)
    {
        kill(-pid, SIGTERM);
        if (!waitFor([&] { return waitpid(pid, nullptr, WNOHANG) == pid; }, 10s)) {
            kill(-pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    // Starts a program (no shell) in the test's environment only, its output to `log`.
    pid_t spawn(const std::vector<std::string>& argv, const fs::path& log)
    {
        pid_t pid = fork();
        if (pid == 0) {
            setpgid(0, 0); // its own group, so ending it ends what it started
            FILE* out = std::fopen(log.c_str(), "w");
            if (out) {
                dup2(fileno(out), STDOUT_FILENO);
                dup2(fileno(out), STDERR_FILENO);
            }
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

    // Runs a program to its end; its exit status, or -1 when it did not end in time (then killed).
    int runToEnd(const std::vector<std::string>& argv, const fs::path& log,
                 std::chrono::milliseconds limit = 20s)
    {
        pid_t pid = spawn(argv, log);
        int status = 0;
        bool ended = waitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limit);
        if (!ended) {
            kill(-pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return -1;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    fs::path _dir;
    std::vector<std::string> _environment;
    pid_t _bus = -1;
    pid_t _server = -1;
    pid_t _app = -1;
};

} // namespace launchtest
