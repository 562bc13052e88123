// Start-up cost: from starting the process to the first frame of its window on the screen, under a
// virtual X server of the benchmark's own, and the process's peak resident memory. Corvana against a
// reference program that opens one bare GTK 3 window of the same size, paints it once and ends. Corvana
// starts twice over, each run in a home of its own on a private session bus: from an untouched home, as
// a new user's first start (and the installer's) is, with the welcome card and its confetti due; and
// from a home whose settings say the welcome was seen, as every later start is. Both report their first
// frame on the descriptor that CORVANA_FIRST_FRAME_FD names; Corvana is then asked to quit. A run whose
// output tells of a drawing failure does not count: its frames did not reach the screen.
//
// Run: cmake --preset bench && cmake --build --preset bench && build/bench/bench/startup/bench_startup

#include <benchmark/benchmark.h>

#include <glib.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Environment {
    bool ok = false;
    std::string display;
    std::string busAddress;
    fs::path dir;
    std::vector<pid_t> children;
};

// Reads one line a started program writes on the descriptor its arguments name as "@FD@".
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

Environment& environment()
{
    static Environment* shared = [] {
        auto* e = new Environment;
        e->dir = fs::temp_directory_path() / ("corvana-startup-" + std::to_string(getpid()));
        fs::create_directories(e->dir);
        std::string number = startServer(
            *e, {"Xvfb", "-displayfd", "@FD@", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"});
        e->busAddress = startServer(*e, {"dbus-daemon", "--session", "--nofork", "--print-address=@FD@"});
        e->display = number.empty() ? "" : ":" + number;
        e->ok = !e->display.empty() && !e->busAddress.empty();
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

struct Launch {
    std::string error; // empty when it worked
    double seconds = 0;
    long peakKiB = 0;
    std::string size; // "<width>x<height>" of the window
};

// What a home holds before a start: nothing (a new user's), or the settings file with the welcome seen.
enum class Home { untouched, welcomeSeen };

Launch launch(const std::vector<std::string>& argv, bool askToQuit,
              const std::vector<std::string>& extraVariables, Home prepared = Home::untouched)
{
    Environment& env = environment();
    Launch result;
    static int run = 0;
    fs::path home = env.dir / ("home-" + std::to_string(++run));
    fs::create_directories(home);
    // Seeded only for the start that measures a later state: the welcome card is behind the user.
    if (prepared == Home::welcomeSeen) {
        fs::create_directories(home / ".config" / "corvana");
        std::FILE* settings =
            std::fopen((home / ".config" / "corvana" / "com.corvananet.Zelk.json").c_str(), "w");
        if (settings) {
            std::fputs(R"({"ftueShown_upgradeWelcome": true})", settings);
            std::fclose(settings);
        }
    }
    const fs::path output = home / "output.log";
    std::vector<std::string> variables = {
        "HOME=" + home.string(),
        "XDG_CONFIG_HOME=" + (home / ".config").string(),
        "XDG_DATA_HOME=" + (home / ".local/share").string(),
        "XDG_STATE_HOME=" + (home / ".local/state").string(),
        "XDG_CACHE_HOME=" + (home / ".cache").string(),
        "DISPLAY=" + env.display,
        "DBUS_SESSION_BUS_ADDRESS=" + env.busAddress,
        "NO_AT_BRIDGE=1",
        "CORVANA_FIRST_FRAME_FD=3",
    };
    variables.insert(variables.end(), extraVariables.begin(), extraVariables.end());
    for (const char* passed : {"PATH", "LANG"})
        if (const char* value = std::getenv(passed))
            variables.push_back(std::string(passed) + "=" + value);

    int fds[2];
    if (pipe(fds) != 0) {
        result.error = "no pipe";
        return result;
    }
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]); // first: it may be descriptor 3
        if (fds[1] != 3) {
            dup2(fds[1], 3);
            close(fds[1]);
        }
        int log = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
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
    std::string line;
    pollfd waiting{fds[0], POLLIN, 0};
    auto deadline = start + std::chrono::seconds(30);
    char c = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        int left = int(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count());
        if (poll(&waiting, 1, std::max(left, 0)) <= 0)
            break;
        if (read(fds[0], &c, 1) != 1 || c == '\n')
            break;
        line += c;
    }
    auto firstFrame = std::chrono::steady_clock::now();
    close(fds[0]);
    if (line.rfind("first-frame ", 0) != 0) {
        result.error = "no first frame reported by " + argv[0];
        kill(pid, SIGKILL);
    } else if (askToQuit) {
        kill(pid, SIGTERM);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (result.error.empty()) {
        std::FILE* said = std::fopen(output.c_str(), "r");
        char line[1024];
        while (said && std::fgets(line, sizeof line, said))
            if (std::strstr(line, "drawing failure")) {
                result.error = std::string("a drawing failure: ") + line;
                break;
            }
        if (said)
            std::fclose(said);
    }
    result.seconds = std::chrono::duration<double>(firstFrame - start).count();
    result.peakKiB = usage.ru_maxrss;
    result.size = line.size() > 12 ? line.substr(12) : "";
    return result;
}

std::string gCorvanaWindowSize = "960x540"; // until Corvana's run tells

// What a benchmark measured: the mean time to the first frame and the highest peak memory.
struct Figures {
    double milliseconds = 0;
    double peakMiB = 0;
};

Figures report(benchmark::State& state, const std::vector<std::string>& argv, bool askToQuit, bool isCorvana,
               const std::vector<std::string>& extraVariables = {}, Home home = Home::untouched)
{
    if (!environment().ok) {
        state.SkipWithError("Xvfb or dbus-daemon did not start (scripts/install-deps.sh installs them)");
        return {};
    }
    long peak = 0;
    double seconds = 0;
    int runs = 0;
    for (auto _ : state) {
        Launch result = launch(argv, askToQuit, extraVariables, home);
        if (!result.error.empty()) {
            state.SkipWithError(result.error.c_str());
            return {};
        }
        state.SetIterationTime(result.seconds);
        seconds += result.seconds;
        ++runs;
        peak = std::max(peak, result.peakKiB);
        if (isCorvana)
            gCorvanaWindowSize = result.size;
    }
    state.counters["peak_rss_MiB"] = double(peak) / 1024;
    state.SetLabel("window " + gCorvanaWindowSize);
    return {runs > 0 ? seconds / runs * 1000 : 0, double(peak) / 1024};
}

Figures gCorvana; // Corvana's first start, for the figures set beside the bare window's
Figures gCorvanaWelcomeSeen;

// A new user's first start: an untouched home.
void corvanaStartup(benchmark::State& state)
{
    gCorvana = report(state, {CORVANA_PROGRAM}, true, true);
}

// A later start: the settings file says the welcome was seen.
void corvanaStartupWelcomeSeen(benchmark::State& state)
{
    gCorvanaWelcomeSeen = report(state, {CORVANA_PROGRAM}, true, true, {}, Home::welcomeSeen);
}

std::vector<std::string> referenceArguments()
{
    auto x = gCorvanaWindowSize.find('x');
    return {REFERENCE_PROGRAM, gCorvanaWindowSize.substr(0, x), gCorvanaWindowSize.substr(x + 1)};
}

void referenceStartup(benchmark::State& state)
{
    report(state, referenceArguments(), false, false);
}

// Corvana paints with Cairo alone and tells GDK not to probe OpenGL; a bare window that skips the probe
// too shows the floor without it.
void referenceStartupWithoutGL(benchmark::State& state)
{
    const Figures bare = report(state, referenceArguments(), false, false, {"GDK_GL=disable"});
    if (gCorvana.milliseconds <= 0 || bare.milliseconds <= 0)
        return;
    std::printf("first frame, first start (untouched home): %.1f ms against the bare window without GL at "
                "%.1f ms: %.2f x (goal at most 1.2 x)\n",
                gCorvana.milliseconds, bare.milliseconds, gCorvana.milliseconds / bare.milliseconds);
    if (gCorvanaWelcomeSeen.milliseconds > 0)
        std::printf("first frame, later start (welcome seen): %.1f ms against the bare window without GL at "
                    "%.1f ms: %.2f x (goal at most 1.2 x)\n",
                    gCorvanaWelcomeSeen.milliseconds, bare.milliseconds,
                    gCorvanaWelcomeSeen.milliseconds / bare.milliseconds);
    std::printf(
        "peak memory: %.1f MiB against the bare window without GL at %.1f MiB: %+.1f MiB (goal at most "
        "+25 MiB)\n",
        gCorvana.peakMiB, bare.peakMiB, gCorvana.peakMiB - bare.peakMiB);
}

} // namespace

// Corvana first: the reference takes the size of Corvana's window.
BENCHMARK(corvanaStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(corvanaStartupWelcomeSeen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(referenceStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(referenceStartupWithoutGL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
