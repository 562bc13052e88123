#pragma once

// What the display layer's in-process tests run against, started once per test process and kept to
// its end (GDK ends a process whose X server goes away): a virtual X server and a private session bus,
// with the display opened on them.

#include "platform/display/Display.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Time.h"

#include <glib.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace display::testing {

inline std::vector<pid_t>& children()
{
    static auto* pids = new std::vector<pid_t>; // still there for the exit handler
    return *pids;
}

// Starts a program for the life of the process and reads the first line it writes on the descriptor
// it is given ("@FD@" in its arguments), or on its standard output when no argument names it.
inline std::string startChild(std::vector<std::string> argv)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    pid_t pid = fork();
    if (pid == 0) {
        bool named = false;
        for (auto& arg : argv)
            if (arg == "@FD@") {
                arg = std::to_string(fds[1]);
                named = true;
            }
        if (!named)
            dup2(fds[1], STDOUT_FILENO);
        std::vector<char*> args;
        for (auto& arg : argv)
            args.push_back(arg.data());
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    children().push_back(pid);
    close(fds[1]);
    std::string line;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        line += c;
    close(fds[0]);
    return line;
}

inline bool haveProgram(const char* name)
{
    gchar* path = g_find_program_in_path(name);
    g_free(path);
    return path != nullptr;
}

// False when Xvfb or dbus-daemon cannot run here. The bus's address is in DBUS_SESSION_BUS_ADDRESS.
inline bool startDisplayEnvironment()
{
    static bool started = [] {
        if (!haveProgram("Xvfb") || !haveProgram("dbus-daemon"))
            return false;
        std::atexit([] {
            for (pid_t pid : children()) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
        });
        std::string number =
            startChild({"Xvfb", "-displayfd", "@FD@", "-screen", "0", "800x600x24", "-nolisten", "tcp"});
        std::string address = startChild({"dbus-daemon", "--session", "--nofork", "--print-address=1"});
        if (number.empty() || address.empty())
            return false;
        setenv("DISPLAY", (":" + number).c_str(), 1);
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        setenv("NO_AT_BRIDGE", "1", 1); // no accessibility bus
        display::Display::prepareProcess();
        return display::Display::open();
    }();
    return started;
}

// Turns the main run loop, as the running app does, until `done` or the time is up; false if the time
// ran out first.
inline bool turnUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(30))
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        foundation::RunLoop::main().runMode(foundation::RunLoopMode::defaultMode,
                                            foundation::monotonicNow() + std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace display::testing
