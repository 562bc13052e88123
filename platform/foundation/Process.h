#pragma once

#include "platform/foundation/Time.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace foundation {

// Why a process could not be started: the system's error number and a sentence for the log.
struct ProcessLaunchError {
    int code = 0;
    std::string message;
};

// A child process: an executable started with an argument vector, never through a shell (a caller
// that wants one runs "/bin/sh" itself and passes the script as an argument).
//
// Configure, then `run()` once. The child starts with the executable path as its argv[0], then
// `arguments()`; with this process's environment unless `setEnvironment` replaced it; with the standard
// input of this process; and with no other file descriptor of this process. A process runs on after
// its `Process` object is gone; it is always reaped, so it never lingers as a zombie.
//
// Main thread or any one thread at a time for configuration and `run`; the status accessors are safe
// from any thread.
class Process final {
public:
    // Where a standard stream of the child goes.
    enum class Stream { inherit, discard, capture };
    enum class TerminationReason { exit, uncaughtSignal };

    // What a finished process left behind.
    struct Termination {
        TerminationReason reason = TerminationReason::exit;
        // The exit status, or the number of the signal that ended it.
        int status = 0;
        // What the child wrote to a captured stream (empty for a stream not captured).
        std::string standardOutput;
        std::string standardError;
    };

    Process();
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    void setExecutablePath(std::filesystem::path path);
    const std::filesystem::path& executablePath() const;
    void setArguments(std::vector<std::string> arguments);
    const std::vector<std::string>& arguments() const;
    // Replaces the whole environment of the child.
    void setEnvironment(std::map<std::string, std::string> environment);
    // Gives `name` the value `value` in the environment of every program started from now on with this
    // process's environment, over the value there; this process's own environment stays as it is, as
    // other threads may be reading it. Any thread.
    static void setVariableForStartedPrograms(const std::string& name, std::string value);
    // Leaves `name` out of the environment of every program started from now on with this process's
    // environment, though this process keeps it. Any thread.
    static void removeVariableForStartedPrograms(const std::string& name);
    void setCurrentDirectory(std::filesystem::path directory);
    void setStandardOutput(Stream stream);
    void setStandardError(Stream stream);
    // Called once, on the main queue, after the process has ended and its captured output is complete.
    void setTerminationHandler(std::function<void(const Termination&)> handler);

    // Starts the process. Fails, with a logged error, when the executable cannot be started (missing,
    // not executable, no resources) or when the process was already started.
    [[nodiscard]] std::optional<ProcessLaunchError> run();

    // Blocks until the process has ended; returns at once when it never started.
    void waitUntilExit();
    bool isRunning() const;
    // The child's process id; 0 before `run()`.
    int processIdentifier() const;
    // What the process left behind; absent while it runs or when it never started.
    std::optional<Termination> termination() const;
    int terminationStatus() const;
    TerminationReason terminationReason() const;
    // Asks a running process to end (SIGTERM).
    void terminate();

    // Starts `executable` with `arguments`, waits for it and returns what it left behind.
    [[nodiscard]] static std::optional<Termination> runAndWait(const std::filesystem::path& executable,
                                                               std::vector<std::string> arguments,
                                                               Stream standardOutput = Stream::capture,
                                                               Stream standardError = Stream::capture);

    // Starts a program detached from this one: in a session of its own, with standard input, output and
    // error on /dev/null and no file of this process, not waited for. It keeps running after this
    // process has ended. The environment is this process's unless one is given.
    [[nodiscard]] static std::optional<ProcessLaunchError>
    launchDetached(const std::filesystem::path& executable, std::vector<std::string> arguments,
                   std::optional<std::map<std::string, std::string>> environment = std::nullopt);

    // Starts `executable` with `arguments`, detached, once this process has ended (however it ends) and
    // `delay` seconds more. Nothing runs through a shell, so paths with spaces or quotes need no
    // quoting. The program is looked up by path only when it is due, so an updated program that
    // replaced the file in the meantime is the one that starts.
    [[nodiscard]] static std::optional<ProcessLaunchError>
    launchAfterExit(const std::filesystem::path& executable, std::vector<std::string> arguments,
                    TimeInterval delay = 0);

    // Restarts this program: the installed executable again, with this process's arguments and
    // environment, once this process has ended and `delay` seconds more. The caller quits next.
    [[nodiscard]] static std::optional<ProcessLaunchError> restartAfterExit(TimeInterval delay = 0);

    class Impl;

private:
    std::shared_ptr<Impl> _impl;
};

} // namespace foundation
