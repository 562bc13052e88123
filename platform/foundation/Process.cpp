#include "platform/foundation/Process.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/Thread.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>
#include <variant>

extern char** environ;

namespace foundation {

namespace {

// NUL-terminated copies of strings and the pointer vector that execve wants, built before a fork or a
// spawn so that nothing is allocated in the child.
class CStringVector {
public:
    explicit CStringVector(std::vector<std::string> strings)
        : _strings(std::move(strings))
    {
        for (auto& string : _strings)
            _pointers.push_back(string.data());
        _pointers.push_back(nullptr);
    }
    char* const* data() { return _pointers.data(); }

private:
    std::vector<std::string> _strings;
    std::vector<char*> _pointers;
};

struct StartedProgramsVariables {
    std::mutex mutex;
    // A name without a value is left out of the started programs' environment.
    std::map<std::string, std::optional<std::string>, std::less<>> values;
};

StartedProgramsVariables& startedProgramsVariables()
{
    static auto* variables = new StartedProgramsVariables; // read by launches until the end
    return *variables;
}

std::vector<std::string>
environmentEntries(const std::optional<std::map<std::string, std::string>>& environment)
{
    std::vector<std::string> entries;
    if (environment) {
        for (const auto& [name, value] : *environment)
            entries.push_back(name + "=" + value);
        return entries;
    }
    auto& added = startedProgramsVariables();
    std::lock_guard lock(added.mutex);
    for (char** entry = environ; entry && *entry; ++entry) {
        std::string_view text(*entry);
        if (!added.values.contains(text.substr(0, text.find('='))))
            entries.emplace_back(text);
    }
    for (const auto& [name, value] : added.values)
        if (value)
            entries.push_back(name + "=" + *value);
    return entries;
}

std::vector<std::string> argumentVector(const std::filesystem::path& executable,
                                        std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), executable.string());
    return arguments;
}

ProcessLaunchError launchError(int code, const std::filesystem::path& executable)
{
    ProcessLaunchError error{
        code, fmt::format("Cannot start \"{}\": {}", executable.string(), std::strerror(code))};
    LOG_ERROR("{}", error.message);
    return error;
}

struct SpawnRequest {
    std::filesystem::path executable;
    std::vector<std::string> arguments;
    std::optional<std::map<std::string, std::string>> environment;
    std::optional<std::filesystem::path> currentDirectory;
    Process::Stream standardOutput = Process::Stream::inherit;
    Process::Stream standardError = Process::Stream::inherit;
    bool detached = false;
};

struct Spawned {
    pid_t pid = 0;
    int outputFd = -1;
    int errorFd = -1;
};

// posix_spawn in place of fork and exec: nothing of ours runs in the child, and a failed exec comes
// back as the call's error.
std::variant<Spawned, ProcessLaunchError> spawn(const SpawnRequest& request)
{
    if (request.executable.empty())
        return launchError(ENOENT, request.executable);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    int pipes[2][2] = {{-1, -1}, {-1, -1}};
    auto cleanUp = [&] {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        for (auto& pipe : pipes) {
            for (int& fd : pipe) {
                if (fd >= 0)
                    close(fd);
                fd = -1;
            }
        }
    };

    if (request.detached)
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const Process::Stream streams[2] = {request.standardOutput, request.standardError};
    for (int index = 0; index < 2; ++index) {
        const int target = index == 0 ? STDOUT_FILENO : STDERR_FILENO;
        switch (request.detached ? Process::Stream::discard : streams[index]) {
        case Process::Stream::inherit:
            break;
        case Process::Stream::discard:
            posix_spawn_file_actions_addopen(&actions, target, "/dev/null", O_WRONLY, 0);
            break;
        case Process::Stream::capture:
            if (pipe2(pipes[index], O_CLOEXEC) != 0) {
                const int code = errno;
                cleanUp();
                return launchError(code, request.executable);
            }
            posix_spawn_file_actions_adddup2(&actions, pipes[index][1], target);
            break;
        }
    }
    // The child gets none of our files: no sockets, no bus connection, no open documents.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    if (request.currentDirectory)
        posix_spawn_file_actions_addchdir_np(&actions, request.currentDirectory->c_str());

    // Signals we ignore or block (SIGPIPE, say) are the child's default again.
    sigset_t defaults, mask;
    sigemptyset(&defaults);
    for (int signal : {SIGPIPE, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGCHLD, SIGUSR1, SIGUSR2, SIGALRM})
        sigaddset(&defaults, signal);
    sigemptyset(&mask);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &mask);
    short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
    if (request.detached)
        flags |= POSIX_SPAWN_SETSID;
    posix_spawnattr_setflags(&attributes, flags);

    CStringVector argv(argumentVector(request.executable, request.arguments));
    CStringVector envp(environmentEntries(request.environment));
    pid_t pid = 0;
    const int result =
        posix_spawn(&pid, request.executable.c_str(), &actions, &attributes, argv.data(), envp.data());
    if (result != 0) {
        cleanUp();
        return launchError(result, request.executable);
    }
    Spawned spawned{pid, pipes[0][0], pipes[1][0]};
    pipes[0][0] = pipes[1][0] = -1; // handed to the reaper
    cleanUp();
    return spawned;
}

int openPidFd(pid_t pid)
{
#ifdef SYS_pidfd_open
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

enum class ReadResult { data, wouldBlock, end };

// Reads what is available on a captured (non-blocking) stream.
ReadResult readSome(int fd, std::string& into)
{
    char buffer[16384];
    for (;;) {
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count > 0) {
            into.append(buffer, static_cast<std::size_t>(count));
            return ReadResult::data;
        }
        if (count < 0 && errno == EINTR)
            continue;
        return count < 0 && errno == EAGAIN ? ReadResult::wouldBlock : ReadResult::end;
    }
}

} // namespace

class Process::Impl : public std::enable_shared_from_this<Process::Impl> {
public:
    SpawnRequest request;
    std::function<void(const Termination&)> terminationHandler;

    mutable std::mutex mutex;
    std::condition_variable ended;
    bool started = false;
    pid_t pid = 0;
    std::optional<Termination> termination;

    void startReaper(Spawned spawned)
    {
        std::thread([self = shared_from_this(), spawned] {
            setCurrentThreadName("process reaper");
            self->reap(spawned);
        }).detach();
    }

    // Waits for the child on a thread of its own while collecting its captured output, so neither a
    // full pipe nor an unwaited child can block anything. Output that a grandchild still writes after
    // the child has ended is not waited for.
    void reap(Spawned spawned)
    {
        Termination result;
        int fds[2] = {spawned.outputFd, spawned.errorFd};
        std::string* outputs[2] = {&result.standardOutput, &result.standardError};
        for (int fd : fds) {
            if (fd >= 0)
                fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        }
        const int pidFd = openPidFd(spawned.pid);
        for (;;) {
            pollfd polled[3];
            int count = 0;
            int streamOf[3] = {-1, -1, -1};
            for (int index = 0; index < 2; ++index) {
                if (fds[index] >= 0) {
                    streamOf[count] = index;
                    polled[count++] = {fds[index], POLLIN, 0};
                }
            }
            const int pidSlot = pidFd >= 0 ? count : -1;
            if (pidFd >= 0)
                polled[count++] = {pidFd, POLLIN, 0};
            if (count == 0)
                break; // nothing captured and no process descriptor: waitpid below does the waiting
            if (poll(polled, static_cast<nfds_t>(count), -1) < 0) {
                if (errno == EINTR)
                    continue;
                break;
            }
            for (int slot = 0; slot < count; ++slot) {
                if (slot == pidSlot || !(polled[slot].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const int index = streamOf[slot];
                if (readSome(fds[index], *outputs[index]) == ReadResult::end) {
                    close(fds[index]);
                    fds[index] = -1;
                }
            }
            if (pidSlot >= 0 && (polled[pidSlot].revents & POLLIN))
                break;
            if (pidFd < 0 && fds[0] < 0 && fds[1] < 0)
                break;
        }
        // The child has ended (or closed its streams): take what is still buffered.
        for (int index = 0; index < 2; ++index) {
            if (fds[index] < 0)
                continue;
            while (readSome(fds[index], *outputs[index]) == ReadResult::data) {
            }
            close(fds[index]);
        }
        if (pidFd >= 0)
            close(pidFd);

        int status = 0;
        while (waitpid(spawned.pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFSIGNALED(status)) {
            result.reason = TerminationReason::uncaughtSignal;
            result.status = WTERMSIG(status);
        } else {
            result.reason = TerminationReason::exit;
            result.status = WEXITSTATUS(status);
        }

        std::function<void(const Termination&)> handler;
        {
            std::lock_guard lock(mutex);
            termination = result;
            handler = std::move(terminationHandler);
        }
        ended.notify_all();
        if (handler)
            DispatchQueue::main().async([handler = std::move(handler), result] { handler(result); });
    }
};

Process::Process()
    : _impl(std::make_shared<Impl>())
{
}

// The reaper holds the state it needs; the child runs on and is reaped without this object.
Process::~Process() = default;

void Process::setExecutablePath(std::filesystem::path path)
{
    _impl->request.executable = std::move(path);
}
const std::filesystem::path& Process::executablePath() const
{
    return _impl->request.executable;
}
void Process::setArguments(std::vector<std::string> arguments)
{
    _impl->request.arguments = std::move(arguments);
}
const std::vector<std::string>& Process::arguments() const
{
    return _impl->request.arguments;
}
void Process::setVariableForStartedPrograms(const std::string& name, std::string value)
{
    auto& added = startedProgramsVariables();
    std::lock_guard lock(added.mutex);
    added.values[name] = std::move(value);
}
void Process::removeVariableForStartedPrograms(const std::string& name)
{
    auto& added = startedProgramsVariables();
    std::lock_guard lock(added.mutex);
    added.values[name] = std::nullopt;
}

void Process::setEnvironment(std::map<std::string, std::string> environment)
{
    _impl->request.environment = std::move(environment);
}
void Process::setCurrentDirectory(std::filesystem::path directory)
{
    _impl->request.currentDirectory = std::move(directory);
}
void Process::setStandardOutput(Stream stream)
{
    _impl->request.standardOutput = stream;
}
void Process::setStandardError(Stream stream)
{
    _impl->request.standardError = stream;
}
void Process::setTerminationHandler(std::function<void(const Termination&)> handler)
{
    std::lock_guard lock(_impl->mutex);
    _impl->terminationHandler = std::move(handler);
}

std::optional<ProcessLaunchError> Process::run()
{
    {
        std::lock_guard lock(_impl->mutex);
        if (_impl->started) {
            ProcessLaunchError error{EBUSY, fmt::format("\"{}\" was already started by this Process",
                                                        _impl->request.executable.string())};
            LOG_ERROR("{}", error.message);
            return error;
        }
        _impl->started = true;
    }
    auto spawned = spawn(_impl->request);
    if (auto* error = std::get_if<ProcessLaunchError>(&spawned)) {
        std::lock_guard lock(_impl->mutex);
        _impl->started = false;
        return *error;
    }
    const auto& child = std::get<Spawned>(spawned);
    {
        std::lock_guard lock(_impl->mutex);
        _impl->pid = child.pid;
    }
    _impl->startReaper(child);
    return std::nullopt;
}

void Process::waitUntilExit()
{
    std::unique_lock lock(_impl->mutex);
    if (_impl->pid == 0)
        return;
    _impl->ended.wait(lock, [&] { return _impl->termination.has_value(); });
}

bool Process::isRunning() const
{
    std::lock_guard lock(_impl->mutex);
    return _impl->pid != 0 && !_impl->termination;
}

int Process::processIdentifier() const
{
    std::lock_guard lock(_impl->mutex);
    return static_cast<int>(_impl->pid);
}

std::optional<Process::Termination> Process::termination() const
{
    std::lock_guard lock(_impl->mutex);
    return _impl->termination;
}

int Process::terminationStatus() const
{
    std::lock_guard lock(_impl->mutex);
    return _impl->termination ? _impl->termination->status : 0;
}

Process::TerminationReason Process::terminationReason() const
{
    std::lock_guard lock(_impl->mutex);
    return _impl->termination ? _impl->termination->reason : TerminationReason::exit;
}

void Process::terminate()
{
    std::lock_guard lock(_impl->mutex);
    // Not yet reaped, so the id cannot have been reused by another process.
    if (_impl->pid != 0 && !_impl->termination)
        kill(_impl->pid, SIGTERM);
}

std::optional<Process::Termination> Process::runAndWait(const std::filesystem::path& executable,
                                                        std::vector<std::string> arguments,
                                                        Stream standardOutput, Stream standardError)
{
    Process process;
    process.setExecutablePath(executable);
    process.setArguments(std::move(arguments));
    process.setStandardOutput(standardOutput);
    process.setStandardError(standardError);
    if (process.run())
        return std::nullopt;
    process.waitUntilExit();
    return process.termination();
}

std::optional<ProcessLaunchError>
Process::launchDetached(const std::filesystem::path& executable, std::vector<std::string> arguments,
                        std::optional<std::map<std::string, std::string>> environment)
{
    auto impl = std::make_shared<Impl>();
    impl->request.executable = executable;
    impl->request.arguments = std::move(arguments);
    impl->request.environment = std::move(environment);
    impl->request.detached = true;
    auto spawned = spawn(impl->request);
    if (auto* error = std::get_if<ProcessLaunchError>(&spawned))
        return *error;
    impl->pid = std::get<Spawned>(spawned).pid;
    // Reaped should it end while we run; after our exit the system adopts it.
    impl->startReaper(std::get<Spawned>(spawned));
    return std::nullopt;
}

std::optional<ProcessLaunchError> Process::launchAfterExit(const std::filesystem::path& executable,
                                                           std::vector<std::string> arguments,
                                                           TimeInterval delay)
{
    if (executable.empty())
        return launchError(ENOENT, executable);
    // The waiter learns of our end from a pipe whose writing end only this process holds: the kernel
    // closes it when we end, however we end, and no process id can be mistaken for ours.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return launchError(errno, executable);
    const std::string path = executable.string();
    CStringVector argv(argumentVector(executable, std::move(arguments)));
    CStringVector envp(environmentEntries(std::nullopt));
    timespec pause{};
    if (delay > 0) {
        pause.tv_sec = static_cast<time_t>(std::floor(delay));
        pause.tv_nsec = static_cast<long>((delay - std::floor(delay)) * 1e9);
    }

    const pid_t pid = fork();
    if (pid < 0) {
        const int code = errno;
        close(fds[0]);
        close(fds[1]);
        return launchError(code, executable);
    }
    if (pid == 0) {
        // The child of a threaded process: only async-signal-safe calls from here to exec.
        setsid();
        const int devNull = open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            dup2(devNull, STDIN_FILENO);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        dup2(fds[0], 3);
        close_range(4, ~0U, 0); // our writing end included: only the parent may hold it
        char byte;
        for (;;) {
            const ssize_t count = read(3, &byte, 1);
            if (count == 0 || (count < 0 && errno != EINTR))
                break;
        }
        close(3);
        while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
        }
        execve(path.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    close(fds[0]);
    // fds[1] stays open, close-on-exec, until this process ends.
    LOG_INFO("\"{}\" will start when this process has ended", path);
    return std::nullopt;
}

std::optional<ProcessLaunchError> Process::restartAfterExit(TimeInterval delay)
{
    const auto& info = ProcessInfo::processInfo();
    std::vector<std::string> arguments(info.arguments().begin() + (info.arguments().empty() ? 0 : 1),
                                       info.arguments().end());
    return launchAfterExit(info.executablePath(), std::move(arguments), delay);
}

} // namespace foundation
