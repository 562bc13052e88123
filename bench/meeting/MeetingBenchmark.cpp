// What a meeting costs while it runs: Corvana on a private desktop of the end-to-end tests' kind (a
// virtual X server, its own buses, a fresh home), driven through the accessibility bus and real input
// as a user drives it, and measured over 30 s. Once idle on the guest's dashboard, once in the
// default world's 25-participant meeting (400500600, joined from the join form, computer audio as the
// saved choice) with the simulated participants' video running. Reported per run: CPU in per cent of
// one core, resident memory at the end and at its peak, and frames of the main window painted per
// second (counted through CORVANA_FRAMES_FD). The meeting runs on a copy of the default world in which
// nobody shares, so the stage shows people's video (the active speaker with the filmstrip row) the
// whole time.
//
// Run: cmake --preset bench && cmake --build --preset bench --target bench_meeting &&
//      build/bench/bench/meeting/bench_meeting

#include "tests/e2e/support/Desktop.h"
#include "tests/e2e/support/Program.h"

#include "bench/support/ProgramFigures.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kSettle = std::chrono::seconds(8); // the joining screen, the self view's entry
constexpr auto kMeasured = std::chrono::seconds(30);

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

struct Measure {
    std::string error;
    double cpuPercent = 0;
    double residentMiB = 0;
    double peakMiB = 0;
    double framesPerSecond = 0;
};

void typeInto(e2e::Program& corvana, const std::string& field, const std::string& text)
{
    auto entry = corvana.waitFor("entry", field);
    corvana.click(entry);
    e2e::waitUntil([&] { return entry.hasState("focused"); });
    corvana.input().type(text);
    e2e::waitUntil([&] { return entry.text() == text; });
}

// Starts Corvana on a desktop of its own, goes on as a guest and, given a meeting ID, joins it from
// the join form; then measures.
Measure run(const std::optional<std::string>& meetingID)
{
    Measure result;
    e2e::Desktop desktop;
    if (desktop.problem()) {
        result.error = "no desktop: " + *desktop.problem();
        return result;
    }
    const fs::path world = worldWithoutSharing(desktop.folder());
    if (world.empty()) {
        result.error = "the default world could not be read";
        return result;
    }
    fs::create_directories(desktop.home() / ".config" / "corvana");
    std::ofstream(desktop.home() / ".config" / "corvana" / "com.corvananet.Zelk.json")
        << R"({"AudioSelection": "computer"})";
    // The program inherits the pipe's writing end (no close-on-exec) and counts its frames there.
    int fds[2];
    if (pipe(fds) != 0) {
        result.error = "no pipe";
        return result;
    }
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    desktop.setEnvironment("CORVANA_FRAMES_FD", std::to_string(fds[1]));
    desktop.setEnvironment("CORVANA_WORLD", world.string());
    e2e::Program corvana(desktop);
    const bool started = corvana.start(CORVANA_PROGRAM);
    close(fds[1]);
    if (!started || !corvana.application()) {
        result.error = "Corvana did not start";
        close(fds[0]);
        return result;
    }
    auto guest = corvana.waitFor("push button", "JOIN AS GUEST");
    if (!guest) {
        result.error = "no sign-in screen";
        close(fds[0]);
        return result;
    }
    corvana.click(guest);
    if (!corvana.waitFor("entry", "Meeting ID")) {
        result.error = "no guest dashboard";
        close(fds[0]);
        return result;
    }
    if (meetingID) {
        typeInto(corvana, "Meeting ID", *meetingID);
        typeInto(corvana, "Participant Name", "Bea Bench");
        auto join = corvana.waitFor("push button", "Join View Join Button");
        e2e::waitUntil([&] { return join.hasState("enabled"); });
        corvana.click(join);
        if (!corvana.waitFor("push button", "Leave", std::chrono::seconds(40))) {
            result.error = "the meeting window did not come";
            close(fds[0]);
            return result;
        }
    }
    bench::drainPaintCounts(fds[0], Clock::now() + kSettle);
    const pid_t pid = corvana.pid();
    const long ticksBefore = bench::cpuTicks(pid);
    const auto start = Clock::now();
    const long frames = bench::drainPaintCounts(fds[0], start + kMeasured).titledFrames;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const long ticksAfter = bench::cpuTicks(pid);
    const long rss = bench::statusKiB(pid, "VmRSS");
    const long peak = bench::statusKiB(pid, "VmHWM");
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

void report(benchmark::State& state, const std::optional<std::string>& meetingID)
{
    Measure result;
    for (auto _ : state) {
        result = run(meetingID);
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

void BM_IdleOnTheGuestDashboard(benchmark::State& state)
{
    report(state, std::nullopt);
}

void BM_InTheLargeMeeting(benchmark::State& state)
{
    report(state, std::string("400500600"));
}

} // namespace

BENCHMARK(BM_IdleOnTheGuestDashboard)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_InTheLargeMeeting)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
