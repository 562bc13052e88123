// Start-up cost: from starting the process to the first frame of its window on the screen, under a
// virtual X server of the benchmark's own, and the process's peak resident memory. Corvana against two
// anchors of its window's size: a plain GTK 3 sign-in window (the logo through GdkPixbuf, two labels,
// two entries, three buttons), a first screen like Corvana's made the toolkit's way, and one bare GTK 3
// window that paints one colour, the floor any GTK program pays. Corvana starts twice over each round,
// each run in a home of its own on a private session bus: from an untouched home, as a new user's first
// start (and the installer's) is, with the welcome card and its confetti due; and from a home whose
// settings say the welcome was seen, as every later start is. All report their first frame on the
// descriptor that CORVANA_FIRST_FRAME_FD names; Corvana is then asked to quit. A run whose output tells
// of a drawing failure does not count: its frames did not reach the screen. The programs take turns
// within each round, and the figures are given as ratios within the rounds, so that a machine shared with
// other work still gives comparable figures. The whole is run twice: without load of its own, and with
// spinning processes keeping cores busy.
//
// Settings: CORVANA_STARTUP_ROUNDS (9), CORVANA_STARTUP_LOAD (spinning processes of the busy run, 4),
// CORVANA_BENCH_COMPARE (a Corvana of another build, started in each round beside this build's).
// Run: cmake --preset bench && cmake --build --preset bench && build/bench/bench/startup/bench_startup

#include "tests/e2e/support/Desktop.h"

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
#include <utility>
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
    // What the process had spent when its first frame was reported: CPU time (all its threads that still
    // run), page faults and its peak resident memory so far.
    double cpuMilliseconds = 0;
    long pageFaults = 0;
    long peakAtFirstFrameKiB = 0;
};

// Reads the page faults of a running process from its /proc/<pid>/stat, its peak resident memory from
// its /proc/<pid>/status and its CPU time from its threads' schedstat.
void readSpent(pid_t pid, Launch& result)
{
    if (std::FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::strncmp(line, "VmHWM:", 6) == 0)
                result.peakAtFirstFrameKiB = std::atol(line + 6);
        std::fclose(status);
    }
    std::FILE* stat = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    if (!stat)
        return;
    char text[2048];
    const std::size_t length = std::fread(text, 1, sizeof text - 1, stat);
    std::fclose(stat);
    text[length] = '\0';
    // The fields after the command's name, which is in parentheses and may hold anything.
    const char* after = std::strrchr(text, ')');
    if (!after)
        return;
    std::vector<std::string> fields;
    for (const char* at = after + 1; *at;) {
        while (*at == ' ')
            ++at;
        const char* begin = at;
        while (*at && *at != ' ')
            ++at;
        if (at > begin)
            fields.emplace_back(begin, at);
    }
    // Field 3 of the whole line is fields[0]: minflt is line field 10, majflt 12, utime 14, stime 15.
    if (fields.size() < 13)
        return;
    result.pageFaults = std::atol(fields[7].c_str()) + std::atol(fields[9].c_str());
    // The CPU time to the nanosecond, thread by thread (the first field of each thread's schedstat);
    // the kernel's tick of /proc/<pid>/stat is too coarse for a start of a few tens of milliseconds.
    std::error_code ignored;
    for (const auto& thread : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ignored)) {
        if (std::FILE* schedstat = std::fopen((thread.path() / "schedstat").c_str(), "r")) {
            unsigned long long nanoseconds = 0;
            if (std::fscanf(schedstat, "%llu", &nanoseconds) == 1)
                result.cpuMilliseconds += double(nanoseconds) / 1e6;
            std::fclose(schedstat);
        }
    }
}

// What a home holds before a start: nothing (a new user's), or the settings file with the welcome seen.
enum class Home { untouched, welcomeSeen };

// Ends what a start left running in its home: Corvana starts its menu-bar helper after its first frame,
// and the helper, being a program of its own, outlives it. Found by the HOME its environment names,
// which is the run's own.
void endLeftovers(const fs::path& home)
{
    e2e::endProcesses(e2e::processesCarrying("HOME=" + home.string()), std::chrono::seconds(5));
}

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
    readSpent(pid, result);
    if (line.rfind("first-frame ", 0) != 0) {
        result.error = "no first frame reported by " + argv[0];
        kill(pid, SIGKILL);
    } else if (askToQuit) {
        kill(pid, SIGTERM);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    endLeftovers(home);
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

// The programs started each round, in turn: Corvana twice, the two anchors, and, to compare two builds,
// the Corvana that CORVANA_BENCH_COMPARE names (from an untouched home).
enum class Program { corvana, corvanaWelcomeSeen, signInWindow, bareWindow, comparedCorvana };

const char* comparedProgram()
{
    const char* other = std::getenv("CORVANA_BENCH_COMPARE");
    return other && *other ? other : nullptr;
}

std::vector<Program> programs()
{
    std::vector<Program> all = {Program::corvana, Program::corvanaWelcomeSeen, Program::signInWindow,
                                Program::bareWindow};
    if (comparedProgram())
        all.push_back(Program::comparedCorvana);
    return all;
}

const char* describe(Program program)
{
    switch (program) {
    case Program::corvana:
        return "Corvana, untouched home";
    case Program::corvanaWelcomeSeen:
        return "Corvana, welcome seen";
    case Program::signInWindow:
        return "GTK 3 sign-in window";
    case Program::bareWindow:
        return "bare window, no GL";
    case Program::comparedCorvana:
        return "compared Corvana, untouched";
    }
    return "";
}

std::string gCorvanaWindowSize = "960x540"; // until Corvana's first start tells

// Starts one program and waits for its first frame. Corvana paints with Cairo alone and tells GDK not
// to probe OpenGL; the two GTK programs beside it skip the probe as well, so the three pay the same.
Launch start(Program program)
{
    const auto x = gCorvanaWindowSize.find('x');
    const std::string width = gCorvanaWindowSize.substr(0, x), height = gCorvanaWindowSize.substr(x + 1);
    switch (program) {
    case Program::corvana:
        return launch({CORVANA_PROGRAM}, true, {}, Home::untouched);
    case Program::corvanaWelcomeSeen:
        return launch({CORVANA_PROGRAM}, true, {}, Home::welcomeSeen);
    case Program::comparedCorvana:
        return launch({comparedProgram()}, true, {}, Home::untouched);
    case Program::signInWindow:
        return launch({SIGN_IN_PROGRAM, width, height, LOGO_PICTURE}, false, {"GDK_GL=disable"});
    case Program::bareWindow:
        return launch({REFERENCE_PROGRAM, width, height}, false, {"GDK_GL=disable"});
    }
    return {};
}

int setting(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::max(0, std::atoi(text)) : fallback;
}

std::string loadAverage()
{
    std::FILE* file = std::fopen("/proc/loadavg", "r");
    char text[128] = "";
    if (file) {
        if (!std::fgets(text, sizeof text, file))
            text[0] = '\0';
        std::fclose(file);
    }
    std::string line = text;
    // The three averages, not the run queue and the last process number after them.
    std::size_t end = 0;
    for (int i = 0; i < 3 && end != std::string::npos; ++i)
        end = line.find(' ', end + 1);
    return line.substr(0, end);
}

// Processes that spin on a core each for as long as the object lives: a busy machine, made on purpose.
class Spinners {
public:
    explicit Spinners(int count)
    {
        for (int i = 0; i < count; ++i) {
            pid_t pid = fork();
            if (pid == 0) {
                for (;;)
                    __asm__ volatile("");
            }
            if (pid > 0)
                _pids.push_back(pid);
        }
    }
    ~Spinners()
    {
        for (pid_t pid : _pids) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    Spinners(const Spinners&) = delete;
    Spinners& operator=(const Spinners&) = delete;

private:
    std::vector<pid_t> _pids;
};

struct Spread {
    double least = 0, median = 0, most = 0;
};

Spread spread(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}

// Rounds of starts, each round every program once (in an order that turns by one from round to round),
// so that a change in the machine's load falls on all of them alike; each of Corvana's figures is set
// against the anchors' of its own round.
void sideBySide(benchmark::State& state, int spinning)
{
    if (!environment().ok) {
        state.SkipWithError("Xvfb or dbus-daemon did not start (scripts/install-deps.sh installs them)");
        return;
    }
    const int rounds = std::max(1, setting("CORVANA_STARTUP_ROUNDS", 9));
    Spinners spinners(spinning);
    const std::vector<Program> kPrograms = programs();
    const int kProgramCount = int(kPrograms.size());
    std::vector<std::vector<Launch>> runs(kPrograms.size());
    std::string loadBefore;
    for (auto _ : state) {
        // Not counted: tells Corvana's window size, and brings every program's files into the page cache.
        for (Program program : kPrograms) {
            Launch result = start(program);
            if (!result.error.empty()) {
                state.SkipWithError(result.error.c_str());
                return;
            }
            if (program == Program::corvana)
                gCorvanaWindowSize = result.size;
        }
        loadBefore = loadAverage();
        double seconds = 0;
        for (int round = 0; round < rounds; ++round)
            for (int i = 0; i < kProgramCount; ++i) {
                const int index = (round + i) % kProgramCount;
                Launch result = start(kPrograms[index]);
                if (!result.error.empty()) {
                    state.SkipWithError(result.error.c_str());
                    return;
                }
                if (kPrograms[index] == Program::corvana)
                    seconds += result.seconds;
                runs[index].push_back(std::move(result));
            }
        state.SetIterationTime(seconds / rounds);
    }

    std::printf("\nStart-up side by side, %d rounds, %s; window %s; load average %s at the start, %s at the "
                "end\n",
                rounds,
                spinning ? (std::to_string(spinning) + " spinning processes loading the machine").c_str()
                         : "no load of the benchmark's own",
                gCorvanaWindowSize.c_str(), loadBefore.c_str(), loadAverage().c_str());
    // Peak memory at the first frame (VmHWM then) and over the whole run (to the exit: for Corvana the
    // work after its first frame and its quit as well).
    std::printf("  %-26s %-28s %-18s %-12s %s\n", "", "first frame ms min/med/max", "peak MiB frame/run",
                "CPU ms (med)", "page faults (med)");
    for (int p = 0; p < kProgramCount; ++p) {
        std::vector<double> ms, peak, runPeak, cpu, faults;
        for (const Launch& run : runs[p]) {
            ms.push_back(run.seconds * 1000);
            peak.push_back(double(run.peakAtFirstFrameKiB) / 1024);
            runPeak.push_back(double(run.peakKiB) / 1024);
            cpu.push_back(run.cpuMilliseconds);
            faults.push_back(double(run.pageFaults));
        }
        const Spread time = spread(ms);
        std::printf("  %-26s %6.1f / %6.1f / %6.1f      %5.1f / %5.1f      %-12.0f %.0f\n",
                    describe(kPrograms[p]), time.least, time.median, time.most, spread(peak).median,
                    spread(runPeak).median, spread(cpu).median, spread(faults).median);
    }
    // Each Corvana against each anchor, and a compared build against this one.
    std::vector<std::pair<int, int>> pairs = {{0, 2}, {0, 3}, {1, 2}, {1, 3}};
    if (kProgramCount > 4)
        pairs.insert(pairs.end(), {{4, 2}, {4, 0}});
    for (auto [corvana, anchor] : pairs) {
        std::vector<double> ratios, beyond, cpuBeyond, peakRatios, peakDifferences;
        for (int round = 0; round < rounds; ++round) {
            const Launch &mine = runs[corvana][std::size_t(round)],
                         &theirs = runs[anchor][std::size_t(round)];
            ratios.push_back(mine.seconds / theirs.seconds);
            beyond.push_back((mine.seconds - theirs.seconds) * 1000);
            cpuBeyond.push_back(mine.cpuMilliseconds - theirs.cpuMilliseconds);
            peakRatios.push_back(double(mine.peakAtFirstFrameKiB) / double(theirs.peakAtFirstFrameKiB));
            peakDifferences.push_back(double(mine.peakAtFirstFrameKiB - theirs.peakAtFirstFrameKiB) / 1024);
        }
        const Spread time = spread(ratios), later = spread(beyond), cpu = spread(cpuBeyond),
                     peak = spread(peakRatios), more = spread(peakDifferences);
        std::printf("  %s against the %s: first frame %.2f / %.2f / %.2f x (%+.1f ms, CPU %+.1f ms, "
                    "medians); peak memory "
                    "at the first frame %.2f x, %+.1f MiB (medians)%s\n",
                    describe(kPrograms[corvana]), describe(kPrograms[anchor]), time.least, time.median,
                    time.most, later.median, cpu.median, peak.median, more.median,
                    anchor == 2 ? (spinning ? " (goals: 1.3 x, +8 MiB)" : " (goals: 1.1 x, +8 MiB)") : "");
        if (anchor == 2 && corvana < 2)
            state.counters[corvana == 0 ? "ratio_untouched" : "ratio_welcome_seen"] = time.median;
    }
    std::fflush(stdout);
}

void startupQuiet(benchmark::State& state)
{
    sideBySide(state, 0);
}

// A busy machine: CORVANA_STARTUP_LOAD spinning processes (4 unless set; 0 leaves this run out).
void startupBusy(benchmark::State& state)
{
    const int spinning = setting("CORVANA_STARTUP_LOAD", 4);
    if (spinning == 0) {
        state.SkipWithError("CORVANA_STARTUP_LOAD=0: no run on a busy machine");
        return;
    }
    sideBySide(state, spinning);
}

} // namespace

BENCHMARK(startupQuiet)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(startupBusy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
