#pragma once

// A private desktop for one end-to-end test: a virtual X server, a session bus of its own (the
// accessibility bus is started on it when first asked for), an unlocked keyring, a temporary home, and
// optionally a window manager. Programs started through it see only this environment. Everything it
// started ends with it.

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
    // Whether an X server answers on the display.
    static bool answers(const std::string& display);

    std::filesystem::path _folder, _home;
    std::vector<std::string> _environment;
    std::vector<pid_t> _processes; // in start order; ended in reverse
    std::string _display, _busAddress;
    std::optional<std::string> _problem;
    bool _missingPrograms = false;
};

// Polls `predicate` every 20 ms until it holds or `limit` passes (a loaded machine may be slow; a
// condition that holds returns at once).
template <typename Predicate>
bool waitUntil(Predicate predicate, std::chrono::milliseconds limit = std::chrono::seconds(30))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (predicate())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return predicate();
}

bool havePrograms(std::initializer_list<const char*> names, std::string* missing = nullptr);

} // namespace e2e
