// What a meeting costs while it runs: Corvana under a virtual X server of the benchmark's own, in a
// fresh home on a private session bus, measured over 30 s. Once idle on its first screen, once in the
// default world's 25-participant meeting (400500600, joined by its meeting link, computer audio as the
// saved choice) with the simulated participants' video running. Reported per run: CPU in per cent of
// one core, resident memory at the end and at its peak, and frames of the main window painted per
// second (counted through CORVANA_FRAMES_FD). The meeting runs on a copy of the default world in which
// nobody shares, so the stage shows people's video (the active speaker with the filmstrip row) the
// whole time.
//
// Run: cmake --preset bench && cmake --build --preset bench --target bench_meeting &&
//      build/bench/bench/meeting/bench_meeting

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kSettle = std::chrono::seconds(12); // start, join, the joining screen
constexpr auto kMeasured = std::chrono::seconds(30);

struct Environment {
    bool ok = false;
    std::string display;
    std::string busAddress;
    fs::path dir;
    fs::path world;
    std::vector<pid_t> children;
};

// Starts a server and reads the one line it writes on the descriptor its arguments name as "@FD@".
std::string startServer(Environment& environment, std::vector<std::string> argv)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    pid_t pid = fork();
    if (pid == 0) {
        for (auto& arg : argv)
            if (auto at = arg.find("@FD@"); at != std::string::npos)
                arg.replace(at, 4, std::to_string(fds[1]));
        std::vector<char*> args;
        for (auto& arg : argv)
            args.push_back(arg.data());
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    environment.children.push_back(pid);
    close(fds[1]);
    std::string line;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        line += c;
    close(fds[0]);
    return line;
}

// The default world without its shares.
fs::path worldWithoutSharing(const fs::path& folder)
{
    std::ifstream in(CORVANA_DEFAULT_WORLD);
    auto world = nlohmann::json::parse(in, nullptr, false);
    if (world.is_discarded())
        return {};
    for (auto& meeting : world["meetings"])
        for (auto& participant : meeting["participants"]) {
            auto& script = participant["script"];
            if (!script.is_array())
                continue;
            nlohmann::json kept = nlohmann::json::array();
            for (const auto& step : script)
                if (step.value("action", "") != "startSharing" && step.value("action", "") != "stopSharing")
                    kept.push_back(step);
            script = kept;
        }
    fs::path path = folder / "world.json";
    std::ofstream(path) << world.dump();
    return path;
}

Environment& environment()
{
    static Environment* shared = [] {
        auto* e = new Environment;
        e->dir = fs::temp_directory_path() / ("corvana-meeting-bench-" + std::to_string(getpid()));
        fs::create_directories(e->dir);
        std::string number = startServer(
            *e, {"Xvfb", "-displayfd", "@FD@", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"});
        e->busAddress = startServer(*e, {"dbus-daemon", "--session", "--nofork", "--print-address=@FD@"});
        e->display = number.empty() ? "" : ":" + number;
        e->world = worldWithoutSharing(e->dir);
        e->ok = !e->display.empty() && !e->busAddress.empty() && !e->world.empty();
        std::atexit([] {
            for (pid_t pid : environment().children) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
            std::error_code ignored;
            fs::remove_all(environment().dir, ignored);
        });
        return e;
    }();
    return *shared;
}

// User and system time of the process so far, in clock ticks.
long cpuTicks(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    auto close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14)
            utime = std::stol(field);
        if (index == 15) {
            stime = std::stol(field);
            break;
        }
    }
    return utime + stime;
}

// A line of /proc/<pid>/status in KiB ("VmRSS", "VmHWM").
long statusKiB(pid_t pid, const std::string& key)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + ":", 0) == 0)
            return std::atol(line.c_str() + key.size() + 1);
    return -1;
}

struct Measure {
    std::string error;
    double cpuPercent = 0;
    double residentMiB = 0;
    double peakMiB = 0;
    double framesPerSecond = 0;
};

Measure run(const std::vector<std::string>& arguments)
{
    Environment& env = environment();
    Measure result;
    static int count = 0;
    fs::path home = env.dir / ("home-" + std::to_string(++count));
    fs::create_directories(home / ".config" / "corvana");
    std::ofstream(home / ".config" / "corvana" / "com.corvananet.Zelk.json")
        << R"({"AudioSelection": "computer"})";
    std::vector<std::string> variables = {
        "HOME=" + home.string(),
        "XDG_CONFIG_HOME=" + (home / ".config").string(),
        "XDG_DATA_HOME=" + (home / ".local/share").string(),
        "XDG_STATE_HOME=" + (home / ".local/state").string(),
        "XDG_CACHE_HOME=" + (home / ".cache").string(),
        "DISPLAY=" + env.display,
        "DBUS_SESSION_BUS_ADDRESS=" + env.busAddress,
        "NO_AT_BRIDGE=1",
        "CORVANA_FRAMES_FD=3",
        "CORVANA_WORLD=" + env.world.string(),
    };
    for (const char* passed : {"PATH", "LANG"})
        if (const char* value = std::getenv(passed))
            variables.push_back(std::string(passed) + "=" + value);

    int fds[2];
    if (pipe(fds) != 0) {
        result.error = "no pipe";
        return result;
    }
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (fds[1] != 3) {
            dup2(fds[1], 3);
            close(fds[1]);
        }
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::vector<std::string> argv = {CORVANA_PROGRAM};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<char*> args, envp;
        for (const auto& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        for (const auto& variable : variables)
            envp.push_back(const_cast<char*>(variable.c_str()));
        envp.push_back(nullptr);
        execve(args[0], args.data(), envp.data());
        _exit(127);
    }
    close(fds[1]);
    fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    // Drains the frame counts; returns how many arrived.
    auto drain = [fd = fds[0]](Clock::time_point until) {
        long frames = 0;
        char buffer[4096];
        pollfd waiting{fd, POLLIN, 0};
        while (Clock::now() < until) {
            int left =
                int(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
            if (poll(&waiting, 1, std::max(left, 1)) > 0) {
                ssize_t got = read(fd, buffer, sizeof buffer);
                if (got > 0)
                    frames += got;
                else if (got == 0)
                    break;
            }
        }
        return frames;
    };
    drain(Clock::now() + kSettle);
    const long ticksBefore = cpuTicks(pid);
    const auto start = Clock::now();
    const long frames = drain(start + kMeasured);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const long ticksAfter = cpuTicks(pid);
    const long rss = statusKiB(pid, "VmRSS");
    const long peak = statusKiB(pid, "VmHWM");
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    close(fds[0]);
    if (ticksBefore < 0 || ticksAfter < 0 || rss < 0) {
        result.error = "Corvana ended before the measurement was over";
        return result;
    }
    result.cpuPercent = 100.0 * double(ticksAfter - ticksBefore) / double(sysconf(_SC_CLK_TCK)) / seconds;
    result.residentMiB = double(rss) / 1024;
    result.peakMiB = double(peak) / 1024;
    result.framesPerSecond = double(frames) / seconds;
    return result;
}

void report(benchmark::State& state, const std::vector<std::string>& arguments)
{
    if (!environment().ok) {
        state.SkipWithError(
            "Xvfb or dbus-daemon did not start (scripts/install-deps.sh installs them), or the "
            "default world could not be read");
        return;
    }
    Measure result;
    for (auto _ : state) {
        result = run(arguments);
        if (!result.error.empty()) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(kMeasured).count());
    }
    state.counters["cpu_percent"] = result.cpuPercent;
    state.counters["rss_MiB"] = result.residentMiB;
    state.counters["peak_MiB"] = result.peakMiB;
    state.counters["frames_per_s"] = result.framesPerSecond;
}

void BM_IdleOnTheFirstScreen(benchmark::State& state)
{
    report(state, {});
}

void BM_InTheLargeMeeting(benchmark::State& state)
{
    report(state, {"qvxb://meet/id/400500600"});
}

} // namespace

BENCHMARK(BM_IdleOnTheFirstScreen)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_InTheLargeMeeting)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
