// What a day of meetings leaves behind. Corvana on a private desktop of the end-to-end tests' kind,
// signed in as alice (default world, the first-run dialogs behind her, computer audio as the saved
// choice), joins and leaves 100200300 and 400500600 by their links (each handed over by a second
// launch, as a browser would), forty times each, signs out and in again, and then idles. Reported
// beside their anchors, the figures after the first meeting: resident memory after the cycles and its
// growth per ten cycles, open descriptors and threads, and the growth of resident memory over the idle
// end, per second.
//
// Goals: growth at most 1 MiB per ten cycles after the first; descriptors and threads back to their
// count after the first cycle; below 1 kB/s over the idle end. A cycle's figures are taken once the
// meeting window is gone and resident memory has settled; the first cycle's figures and the last's,
// like the end's threads and descriptors, once the pools' idle threads have had their idle time.
//
// CORVANA_SOAK_CYCLES (40) and CORVANA_SOAK_IDLE_SECONDS (600) shorten a run.
//
// Run: cmake --preset bench && cmake --build --preset bench --target bench_soak &&
//      build/bench/bench/soak/bench_soak

#include "tests/e2e/support/Desktop.h"
#include "tests/e2e/support/Program.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

int setting(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

// Resident memory (KiB), open descriptors and threads of a process.
struct Footprint {
    long residentKiB = -1;
    long descriptors = -1;
    long threads = -1;
};

Footprint footprint(pid_t pid)
{
    Footprint result;
    const fs::path proc = "/proc/" + std::to_string(pid);
    std::ifstream status(proc / "status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            result.residentKiB = std::atol(line.c_str() + 6);
        if (line.rfind("Threads:", 0) == 0)
            result.threads = std::atol(line.c_str() + 8);
    }
    std::error_code error;
    long count = 0;
    for (auto it = fs::directory_iterator(proc / "fd", error); !error && it != fs::directory_iterator();
         it.increment(error))
        ++count;
    if (!error)
        result.descriptors = count;
    return result;
}

// A figure taken once the program has finished tearing a meeting down: resident memory sampled a
// second apart until two samples agree within 128 KiB (at most 20 s), so that neither the last frames
// nor the teardown's own allocations are caught half freed.
Footprint settledFootprint(pid_t pid)
{
    constexpr long kAgreeKiB = 128;
    auto previous = footprint(pid);
    for (int second = 0; second < 20; ++second) {
        std::this_thread::sleep_for(1s);
        const auto now = footprint(pid);
        if (std::labs(now.residentKiB - previous.residentKiB) <= kAgreeKiB)
            return now;
        previous = now;
    }
    return previous;
}

// Threads that pools keep idle for a while before they end: a dispatch queue's workers (5 s), GLib's
// shared thread pool, which GIO's tasks and GStreamer's task pool draw on (15 s). Counted once they
// have had it, threads and descriptors are those the program holds, not those still winding down.
constexpr auto kPoolIdleTime = 16s;

class Soak {
public:
    explicit Soak(e2e::Desktop& desktop)
        : _desktop(desktop)
        , _corvana(desktop)
    {
    }

    std::string start()
    {
        // The first run is behind the user: the soak measures the meetings and the idle of a later state,
        // which the first-run dialogs would hold up (bench/startup measures a first start).
        fs::create_directories(_desktop.home() / ".config" / "corvana");
        std::ofstream(_desktop.home() / ".config" / "corvana" / "com.corvananet.Zelk.json")
            << R"({"ftueShown_upgradeWelcome": true, "ftueShown_dashboardMute": true,
                  "ftueShown_preferenceRemind": true, "AudioSelection": "computer"})";
        if (!_corvana.start(CORVANA_PROGRAM) || !_corvana.application())
            return "Corvana did not start";
        return signIn() ? "" : "alice could not sign in";
    }

    bool signIn()
    {
        auto username = _corvana.waitFor("entry", "Username", 60s);
        if (!username)
            return false;
        _corvana.click(username);
        e2e::waitUntil([&] { return username.hasState("focused"); });
        _corvana.input().type("alice@corvana.example");
        _corvana.click(_corvana.waitFor("push button", "NEXT"));
        auto secret = _corvana.waitFor("password text", "Password");
        if (!secret)
            return false;
        _corvana.click(secret);
        e2e::waitUntil([&] { return secret.hasState("focused"); });
        _corvana.input().type("alice-demo-pass");
        _corvana.click(_corvana.waitFor("push button", "SIGN IN"));
        return bool(_corvana.waitFor("label", "Alice Andersen", 60s));
    }

    // Signs out through the main menu of the window's title bar, as a user does.
    bool signOutAndIn()
    {
        auto button = _corvana.waitFor("push button", "Main Menu", 30s);
        if (!button)
            return false;
        _corvana.click(button);
        auto application = _corvana.waitFor("menu item", "Corvana", 10s);
        if (!application)
            return false;
        _corvana.input().moveTo(application.extents().centerX(), application.extents().centerY());
        auto item = _corvana.waitFor("menu item", "Sign Out", 10s);
        if (!item)
            return false;
        const auto row = application.extents();
        _corvana.input().moveTo(row.x + row.width - 4, row.centerY());
        _corvana.input().moveTo(item.extents().x + 10, row.centerY());
        _corvana.click(item);
        return _corvana.waitFor("entry", "Username", 60s) && signIn();
    }

    // A second launch with the link hands it to the running Corvana and ends.
    bool handOver(const std::string& url)
    {
        const pid_t launch = _desktop.spawn({CORVANA_PROGRAM, url}, _desktop.folder() / "launches.log");
        return e2e::Desktop::waitForExit(launch, 60s) == 0;
    }

    bool joinAndLeave(const std::string& meetingID)
    {
        if (!handOver("qvxb://meet/id/" + meetingID))
            return false;
        // A link's first join waits on the joining screen until the user says so.
        bool inMeeting = e2e::waitUntil(
            [&] {
                auto app = _corvana.application();
                if (auto now = app.find("push button", "JOIN MEETING NOW"); now && now.hasState("enabled"))
                    _corvana.click(now);
                return bool(app.find("panel", "Meeting"));
            },
            90s);
        if (!inMeeting || !_corvana.waitFor("push button", "Leave", 60s))
            return false;
        std::this_thread::sleep_for(2s); // the meeting runs: video, the roster, the self view
        return handOver("qvxb://end") && _corvana.waitForGone("panel", "Meeting", 60s);
    }

    pid_t pid() const { return _corvana.pid(); }

private:
    e2e::Desktop& _desktop;
    e2e::Program _corvana;
};

void BM_MeetingsThenIdle(benchmark::State& state)
{
    const int cycles = setting("CORVANA_SOAK_CYCLES", 40);
    const int idleSeconds = setting("CORVANA_SOAK_IDLE_SECONDS", 600);
    for (auto _ : state) {
        e2e::Desktop desktop;
        if (desktop.problem()) {
            state.SkipWithError(("no desktop: " + *desktop.problem()).c_str());
            return;
        }
        Soak soak(desktop);
        if (auto problem = soak.start(); !problem.empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
        Footprint first;
        for (int cycle = 0; cycle < cycles; ++cycle) {
            for (const char* meeting : {"100200300", "400500600"}) {
                if (!soak.joinAndLeave(meeting)) {
                    state.SkipWithError(
                        ("meeting " + std::string(meeting) + " did not join and leave").c_str());
                    return;
                }
            }
            // joinAndLeave has seen the meeting window go over the accessibility bus.
            auto now = settledFootprint(soak.pid());
            if (cycle == 0) {
                std::this_thread::sleep_for(kPoolIdleTime);
                now = settledFootprint(soak.pid());
                first = now;
            }
            std::fprintf(stderr, "cycle %d: %.1f MiB, %ld descriptors, %ld threads\n", cycle + 1,
                         double(now.residentKiB) / 1024, now.descriptors, now.threads);
        }
        // Taken as the first cycle's was, once the pools' idle threads have ended: their stacks and
        // arenas would otherwise count as growth.
        std::this_thread::sleep_for(kPoolIdleTime);
        const auto afterCycles = settledFootprint(soak.pid());
        const bool signedOutAndIn = soak.signOutAndIn();
        if (!signedOutAndIn)
            std::fprintf(stderr, "the sign-out through the main menu failed: it is left out\n");
        std::this_thread::sleep_for(5s);
        const auto idleStart = settledFootprint(soak.pid());
        std::this_thread::sleep_for(
            std::max<std::chrono::seconds>(std::chrono::seconds(idleSeconds), kPoolIdleTime));
        const auto idleEnd = footprint(soak.pid());

        const double perTenCycles =
            cycles > 1 ? double(afterCycles.residentKiB - first.residentKiB) / 1024 / double(cycles - 1) * 10
                       : 0;
        state.counters["rss_after_first_MiB"] = double(first.residentKiB) / 1024;
        state.counters["rss_after_cycles_MiB"] = double(afterCycles.residentKiB) / 1024;
        state.counters["rss_MiB_per_10_cycles"] = perTenCycles;
        state.counters["fds_after_first"] = double(first.descriptors);
        state.counters["fds_at_end"] = double(idleEnd.descriptors);
        state.counters["threads_after_first"] = double(first.threads);
        state.counters["threads_at_end"] = double(idleEnd.threads);
        state.counters["idle_kB_per_s"] =
            double(idleEnd.residentKiB - idleStart.residentKiB) * 1.024 / double(idleSeconds);
        std::fprintf(stderr,
                     "resident memory: %.1f MiB after the first cycle, %.1f MiB after %d (x%.2f), %+.2f MiB "
                     "per ten cycles (goal at most 1)\n"
                     "descriptors: %ld after the first cycle, %ld at the end (x%.2f)\n"
                     "threads: %ld after the first cycle, %ld at the end (x%.2f)\n"
                     "idle: %+.2f kB/s over %d s (goal below 1)%s\n",
                     double(first.residentKiB) / 1024, double(afterCycles.residentKiB) / 1024, cycles,
                     double(afterCycles.residentKiB) / double(first.residentKiB), perTenCycles,
                     first.descriptors, idleEnd.descriptors,
                     double(idleEnd.descriptors) / double(first.descriptors), first.threads, idleEnd.threads,
                     double(idleEnd.threads) / double(first.threads), state.counters["idle_kB_per_s"].value,
                     idleSeconds, signedOutAndIn ? ", after signing out and in" : "");
        state.SetIterationTime(1);
    }
}

} // namespace

BENCHMARK(BM_MeetingsThenIdle)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
