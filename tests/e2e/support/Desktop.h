#pragma once

// A private desktop for one end-to-end test: a virtual X server, a session bus of its own (the
// accessibility bus is started on it when first asked for), an unlocked keyring, a temporary home, and
// optionally a window manager. Programs started through it see only this environment. Its session is
// every process that carries the desktop's mark in its environment (`sessionMark()`): what it started
// and whatever those started in turn, helpers in sessions of their own and orphans included. The whole
// session ends with it.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

struct DesktopOptions {
    int width = 1920;
    int height = 1080;
    bool windowManager = false; // a real one (openbox): iconifying and the like need it
};

class Desktop final {
public:
    // Starts the desktop; `problem()` says why when something would not start (the test then skips).
    explicit Desktop(DesktopOptions options = {});
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    const std::optional<std::string>& problem() const { return _problem; }
    // Whether the problem is only that a program the desktop needs is not installed (a test then skips;
    // anything else is a failure).
    bool missingPrograms() const { return _missingPrograms; }
    const std::filesystem::path& folder() const { return _folder; }
    const std::filesystem::path& home() const { return _home; }
    const std::string& display() const { return _display; }
    const std::string& busAddress() const { return _busAddress; }
    // The variable ("CORVANA_E2E_DESKTOP=<folder>") that every process of the session carries.
    const std::string& sessionMark() const { return _sessionMark; }
    // The folder is removed when the desktop ends unless it is kept: a failed test keeps what it wrote
    // there (CORVANA_E2E_KEEP=1 keeps every test's).
    void keep() { _keep = true; }

    // Adds or replaces a variable of the environment programs start in.
    void setEnvironment(const std::string& name, const std::string& value);
    // A variable of that environment, when it is set (the desktop's own time zone, say).
    std::optional<std::string> environment(const std::string& name) const;
    // Starts a program (no shell) in its own process group, its output appended to `log`.
    pid_t spawn(const std::vector<std::string>& argv, const std::filesystem::path& log);
    // Asks a program started here to end (SIGTERM to its group); true when it ended within `limit`,
    // false when it had to be killed.
    static bool stop(pid_t pid, std::chrono::milliseconds limit = std::chrono::seconds(10));
    // Waits for a program to end by itself; its exit status, or nothing when it had not within `limit`.
    static std::optional<int> waitForExit(pid_t pid, std::chrono::milliseconds limit);

private:
    std::optional<std::string> start(const DesktopOptions& options);
    // Ends every process of the session: first what the programs left (helpers, orphans), then the
    // desktop's own servers, newest first, then what those started meanwhile.
    void endSession();
    // Whether an X server answers on the display.
    static bool answers(const std::string& display);
    // Whether a window manager has taken the display's screen.
    static bool managed(const std::string& display);

    std::filesystem::path _folder, _home;
    std::vector<std::string> _environment;
    std::vector<pid_t> _processes; // in start order; ended in reverse
    std::string _display, _busAddress, _sessionMark;
    std::optional<std::string> _problem;
    bool _missingPrograms = false;
    bool _keep = false;
};

// How many times its limit a wait may take: CORVANA_E2E_PATIENCE, 3 unless set. The roads run side by
// side, on a machine that other work may keep busy too; a limit only bounds how long a failure takes.
double patience();

// Polls `predicate` every 20 ms until it holds or `limit` (times the patience) passes: a condition that
// holds returns at once.
template <typename Predicate>
bool waitUntil(Predicate predicate, std::chrono::milliseconds limit = std::chrono::seconds(30))
{
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(limit * patience());
    while (std::chrono::steady_clock::now() < deadline) {
        if (predicate())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return predicate();
}

bool havePrograms(std::initializer_list<const char*> names, std::string* missing = nullptr);

// The running processes (not ended, this one left out) whose environment holds `variable` exactly
// ("NAME=value").
std::vector<pid_t> processesCarrying(const std::string& variable);
// Asks the processes to end (SIGTERM), kills those still there after `limit`, and waits until every
// one has ended. True when all ended when asked.
bool endProcesses(const std::vector<pid_t>& processes, std::chrono::milliseconds limit);

// A program of the build still running after the test run that started it.
struct RunningProgram {
    pid_t pid = -1;
    std::filesystem::path program;
    std::string commandLine;
};
// The processes whose environment holds `runMark` ("NAME=value") and whose program lies in the build
// folder `programs`: what a finished test run started and left running.
std::vector<RunningProgram> programsLeftRunning(const std::string& runMark,
                                                const std::filesystem::path& programs);

} // namespace e2e
