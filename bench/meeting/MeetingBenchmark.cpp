// What Corvana costs idle and while a meeting runs: Corvana on a private desktop of the end-to-end
// tests' kind (a virtual X server, its own buses, a fresh home whose first run is behind it), driven
// through the accessibility bus and real input as a user drives it, and measured over 30 s. Idle on the
// sign-in screen, on the guest's dashboard and on alice's signed-in dashboard, where nothing on screen
// moves and the goal is at most 1 % of one core; then in the
// default world's 25-participant meeting (400500600, joined from the join form, computer audio as the
// saved choice) with the simulated participants' video running. Reported per run: CPU in per cent of
// one core, resident memory at the end and at its peak, and frames of the main window painted per
// second (counted through CORVANA_FRAMES_FD). The meeting runs on a copy of the default world in which
// nobody shares, so the stage shows people's video (the active speaker with the filmstrip row) the
// whole time; its anchor is one core. Last, the same meeting window with its video paused (the user's
// own video stopped, nobody else sending video, speaking or acting): idle again, 1 % of one core.
// Each case prints its figure beside its anchor and the ratio.
//
// Run: cmake --preset bench && cmake --build --preset bench --target bench_meeting &&
//      build/bench/bench/meeting/bench_meeting

#include "tests/e2e/support/Desktop.h"
#include "tests/e2e/support/Program.h"

#include "bench/support/ProgramFigures.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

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
constexpr const char* kLargeMeeting = "400500600";

// How the large meeting's video runs: everyone's video flowing, or paused: nobody else sending any
// video, speaking or acting, and the user's own video stopped with the "Mute Video" control once the
// meeting window is there (and the microphone muted, whose live level would move), so nothing on the
// stage moves.
enum class Video { flowing, paused };

// The default world without its shares; with the video paused, the large meeting quiet as above.
fs::path worldWithoutSharing(const fs::path& folder, Video video)
{
    std::ifstream in(CORVANA_DEFAULT_WORLD);
    auto world = nlohmann::json::parse(in, nullptr, false);
    if (world.is_discarded())
        return {};
    for (auto& meeting : world["meetings"]) {
        if (video == Video::paused && meeting.value("meetingID", "") == kLargeMeeting) {
            // The generated attendees, listed one by one so that each can come with its video muted.
            if (meeting.contains("generatedParticipants")) {
                const auto generated = meeting["generatedParticipants"];
                meeting.erase("generatedParticipants");
                const int count = generated.value("count", 0);
                const std::string prefix = generated.value("namePrefix", "Participant");
                for (int index = 1; index <= count; ++index)
                    meeting["participants"].push_back(
                        {{"name", prefix + " " + std::to_string(index)}, {"audioMuted", true}});
            }
            for (auto& participant : meeting["participants"]) {
                participant["videoMuted"] = true;
                participant["script"] = nlohmann::json::array();
            }
        }
        for (auto& participant : meeting["participants"]) {
            if (!participant.contains("script") || !participant["script"].is_array())
                continue;
            auto& script = participant["script"];
            nlohmann::json kept = nlohmann::json::array();
            for (const auto& step : script)
                if (step.value("action", "") != "startSharing" && step.value("action", "") != "stopSharing")
                    kept.push_back(step);
            script = kept;
        }
    }
    fs::path path = folder / "world.json";
    std::ofstream(path) << world.dump();
    return path;
}

struct Measure {
    std::string error;
    bench::ProgramCost cost;
};

void typeInto(e2e::Program& corvana, const std::string& field, const std::string& text)
{
    auto entry = corvana.waitFor("entry", field);
    corvana.click(entry);
    e2e::waitUntil([&] { return entry.hasState("focused"); });
    corvana.input().type(text);
    e2e::waitUntil([&] { return entry.text() == text; });
}

enum class Place { signIn, guestDashboard, signedInDashboard, meeting };

// Starts Corvana on a desktop of its own and goes to `place`: stays on the sign-in screen, goes on as a
// guest, signs in as alice, or goes on as a guest and joins `meetingID` from the join form; then
// measures.
Measure run(Place place, const std::optional<std::string>& meetingID, Video video)
{
    Measure result;
    e2e::Desktop desktop;
    if (desktop.problem()) {
        result.error = "no desktop: " + *desktop.problem();
        return result;
    }
    const fs::path world = worldWithoutSharing(desktop.folder(), video);
    if (world.empty()) {
        result.error = "the default world could not be read";
        return result;
    }
    fs::create_directories(desktop.home() / ".config" / "corvana");
    std::ofstream(desktop.home() / ".config" / "corvana" / "com.corvananet.Zelk.json")
        << R"({"AudioSelection": "computer", "ftueShown_upgradeWelcome": true, "ftueShown_dashboardMute": true,
              "ftueShown_preferenceRemind": true})";
    bench::PaintCounter counter;
    if (!counter) {
        result.error = "no pipe";
        return result;
    }
    desktop.setEnvironment("CORVANA_FRAMES_FD", counter.writerDescriptor());
    desktop.setEnvironment("CORVANA_WORLD", world.string());
    e2e::Program corvana(desktop);
    const bool started = corvana.start(CORVANA_PROGRAM);
    counter.closeWriter();
    if (!started || !corvana.application()) {
        result.error = "Corvana did not start";
        return result;
    }
    auto guest = corvana.waitFor("push button", "JOIN AS GUEST");
    if (!guest) {
        result.error = "no sign-in screen";
        return result;
    }
    if (place == Place::signedInDashboard) {
        typeInto(corvana, "Username", "alice@corvana.example");
        corvana.click(corvana.waitFor("push button", "NEXT"));
        auto secret = corvana.waitFor("password text", "Password");
        corvana.click(secret);
        e2e::waitUntil([&] { return secret.hasState("focused"); });
        corvana.input().type("alice-demo-pass");
        corvana.click(corvana.waitFor("push button", "SIGN IN"));
        if (!corvana.waitFor("label", "Alice Andersen", std::chrono::seconds(40))) {
            result.error = "no signed-in dashboard";
            return result;
        }
    } else if (place != Place::signIn) {
        corvana.click(guest);
        if (!corvana.waitFor("entry", "Meeting ID")) {
            result.error = "no guest dashboard";
            return result;
        }
    }
    if (place == Place::meeting && meetingID) {
        typeInto(corvana, "Meeting ID", *meetingID);
        typeInto(corvana, "Participant Name", "Bea Bench");
        auto join = corvana.waitFor("push button", "Join View Join Button");
        e2e::waitUntil([&] { return join.hasState("enabled"); });
        corvana.click(join);
        if (!corvana.waitFor("push button", "Leave", std::chrono::seconds(40))) {
            result.error = "the meeting window did not come";
            return result;
        }
        if (video == Video::paused) {
            auto stopVideo = corvana.waitFor("push button", "Mute Video");
            if (!stopVideo) {
                result.error = "no video control";
                return result;
            }
            corvana.click(stopVideo);
            // The microphone's live level moves on the stage and on its control while it is open.
            auto muteAudio = corvana.waitFor("push button", "Mute Audio");
            if (!muteAudio) {
                result.error = "no audio control";
                return result;
            }
            corvana.click(muteAudio);
        }
    }
    counter.drain(Clock::now() + kSettle);
    const auto cost = bench::measure(corvana.pid(), counter, kMeasured);
    if (!cost) {
        result.error = "Corvana ended before the measurement was over";
        return result;
    }
    result.cost = *cost;
    // To see what ran: Corvana's log, when CORVANA_BENCH_LOG names a file for it.
    if (const char* log = std::getenv("CORVANA_BENCH_LOG"))
        std::ofstream(log, std::ios::app) << corvana.log();
    // And what it showed: a picture of the screen in the folder CORVANA_BENCH_SHOTS names.
    if (const char* shots = std::getenv("CORVANA_BENCH_SHOTS"))
        corvana.input().saveScreen((fs::path(shots) / (std::to_string(int(place)) + ".ppm")).string());
    return result;
}

void report(benchmark::State& state, const char* name, Place place, double anchorPercent,
            const std::optional<std::string>& meetingID = std::nullopt, Video video = Video::flowing)
{
    Measure result;
    for (auto _ : state) {
        result = run(place, meetingID, video);
        if (!result.error.empty()) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(kMeasured).count());
    }
    const auto& cost = result.cost;
    state.counters["cpu_percent"] = cost.cpuPercent;
    state.counters["rss_MiB"] = cost.residentMiB;
    state.counters["peak_MiB"] = cost.peakMiB;
    state.counters["frames_per_s"] = double(cost.counts.titledFrames) / cost.seconds; // the main window's
    // The figure beside its anchor, and how many times the anchor it is.
    state.counters["anchor_cpu_percent"] = anchorPercent;
    state.counters["cpu_ratio"] = cost.cpuPercent / anchorPercent;
    std::printf("%s: %.1f %% of one core against an anchor of %.0f %%: %.2f x\n", name, cost.cpuPercent,
                anchorPercent, cost.cpuPercent / anchorPercent);
}

// Idle, nothing on screen moving: at most 1 % of one core.
constexpr double kIdleAnchor = 1;
// The 25-participant meeting: within one core.
constexpr double kMeetingAnchor = 100;

void BM_IdleOnTheSignInScreen(benchmark::State& state)
{
    report(state, "IdleOnTheSignInScreen", Place::signIn, kIdleAnchor);
}

void BM_IdleOnTheGuestDashboard(benchmark::State& state)
{
    report(state, "IdleOnTheGuestDashboard", Place::guestDashboard, kIdleAnchor);
}

void BM_IdleOnTheSignedInDashboard(benchmark::State& state)
{
    report(state, "IdleOnTheSignedInDashboard", Place::signedInDashboard, kIdleAnchor);
}

void BM_InTheLargeMeeting(benchmark::State& state)
{
    report(state, "InTheLargeMeeting", Place::meeting, kMeetingAnchor, std::string(kLargeMeeting));
}

// The same meeting window with its video paused: idle, at most 1 % of one core.
void BM_IdleInTheLargeMeetingWithVideoPaused(benchmark::State& state)
{
    report(state, "IdleInTheLargeMeetingWithVideoPaused", Place::meeting, kIdleAnchor,
           std::string(kLargeMeeting), Video::paused);
}

} // namespace

BENCHMARK(BM_IdleOnTheSignInScreen)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleOnTheGuestDashboard)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleOnTheSignedInDashboard)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_InTheLargeMeeting)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleInTheLargeMeetingWithVideoPaused)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
