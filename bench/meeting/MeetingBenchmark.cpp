// What Corvana costs idle and while a meeting runs: Corvana on a private desktop of the end-to-end
// tests' kind (a virtual X server, its own buses, a fresh home whose first run is behind it), driven
// through the accessibility bus and real input as a user drives it, and measured over 30 s.
//
// Idle on the sign-in screen, on the guest's dashboard and on alice's signed-in dashboard, where nothing
// on screen moves and the goal is at most 1 % of one core. A dashboard rests as a returning user leaves
// it: its first-time hints seen (they pulse only until then) and its camera turned off with the video
// control, so that the self view shows "Your video is off" instead of a live picture.
//
// The same two dashboards with their camera on, as they first come: the self view's live preview is
// then what moves, and it is set beside the bare preview pipeline (the same simulated camera at the
// same size into a fakesink, measured in this process first, as bench_media measures it). Alice's
// dashboard with its hints still pulsing (camera off) is set beside her resting dashboard, so that the
// ratio is what the pulse adds.
//
// Then the default world's 25-participant meeting (400500600, joined from the join form, computer
// audio as the saved choice) with the simulated participants' video running; its anchor is one core.
// The meeting runs on a copy of the default world in which nobody shares, so the stage shows people's
// video (the active speaker with the filmstrip row) the whole time.
//
// Last, the same meeting window with its video paused (the user's own video stopped, nobody else
// sending video, speaking or acting): idle again, at most 1 % of one core.
//
// Reported per run: CPU in per cent of one core (and by thread), resident memory at the end and at its
// peak, frames of the main window painted and layout passes per second (counted through
// CORVANA_FRAMES_FD). Each case prints its figure beside its anchor and the ratio.
//
// Run: cmake --preset bench && cmake --build --preset bench --target bench_meeting &&
//      build/bench/bench/meeting/bench_meeting [--benchmark_filter=Dashboard]
// (CORVANA_BENCH_PROGRAM=<another build's corvana> measures that one instead.)

#include "tests/e2e/support/Desktop.h"
#include "tests/e2e/support/Program.h"

#include "bench/support/BarePreviewPipeline.h"
#include "bench/support/ProcessFigures.h"
#include "bench/support/ProgramFigures.h"
#include "platform/media/DeviceMonitor.h"
#include "platform/media/SimulatedDevices.h"

#include <benchmark/benchmark.h>
#include <gst/gst.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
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

const std::string kCameraOpened = "Devices: the camera Simulated Camera opened";
const std::string kCameraClosed = "Devices: the camera Simulated Camera closed";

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

// How a dashboard is left before it is measured.
struct DashboardState {
    // The camera stays on (the self view's live preview); else the video control turns it off.
    bool cameraOn = false;
    // The dashboard's first-time hints have been seen (they no longer pulse).
    bool hintsSeen = true;
};

// The first-run choices of the fresh home: the welcome, mute hint and preference reminder are behind
// it, and computer audio is the saved choice; with `hintsSeen` the dashboards' "?" hints too. Seeded
// because every figure here is of a later state (an idle screen, a dashboard, a meeting) that the
// first-run dialogs would cover; a first start from an untouched home is measured by bench/startup and
// gone through by the first-start roads (tests/e2e/FirstStartTest.cpp).
std::string firstRunSettings(bool hintsSeen)
{
    nlohmann::json settings = {{"AudioSelection", "computer"},
                               {"ftueShown_upgradeWelcome", true},
                               {"ftueShown_dashboardMute", true},
                               {"ftueShown_preferenceRemind", true}};
    if (hintsSeen)
        for (const char* hint : {"personalMeeting", "personalMeetingSecondaryJoinModes",
                                 "joinWithScreenShareOnly", "launchOutlook"})
            settings[std::string("ftueShown_") + hint] = true;
    return settings.dump();
}

// Starts Corvana on a desktop of its own and goes to `place`: stays on the sign-in screen, goes on as a
// guest, signs in as alice, or goes on as a guest and joins `meetingID` from the join form; a dashboard
// is left as `dashboard` says, the meeting's video runs as `video` says. Then measures.
Measure run(Place place, const std::optional<std::string>& meetingID, DashboardState dashboard, Video video)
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
        << firstRunSettings(dashboard.hintsSeen || place == Place::meeting);
    bench::PaintCounter counter;
    if (!counter) {
        result.error = "no pipe";
        return result;
    }
    desktop.setEnvironment("CORVANA_FRAMES_FD", counter.writerDescriptor());
    desktop.setEnvironment("CORVANA_WORLD", world.string());
    e2e::Program corvana(desktop);
    // Another build of Corvana to measure (an earlier one, to compare within one machine's load) may
    // be named in CORVANA_BENCH_PROGRAM.
    const char* program = std::getenv("CORVANA_BENCH_PROGRAM");
    const bool started = corvana.start(program && *program ? program : CORVANA_PROGRAM);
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
        // A returning user has answered the calendar question that her first visit asks; "Remind me
        // later" is remembered.
        if (auto later = corvana.waitFor("push button", "Remind me later", std::chrono::seconds(15))) {
            corvana.click(later);
            if (!corvana.waitForGone("label", "Which calendar do you use for your meetings?")) {
                result.error = "the calendar question stayed";
                return result;
            }
        }
    } else if (place != Place::signIn) {
        corvana.click(guest);
        if (!corvana.waitFor("entry", "Meeting ID")) {
            result.error = "no guest dashboard";
            return result;
        }
    }
    if ((place == Place::guestDashboard || place == Place::signedInDashboard) && !dashboard.cameraOn) {
        // The camera opens with the dashboard; the video control turns it off again.
        if (!e2e::waitUntil([&] { return corvana.log().find(kCameraOpened) != std::string::npos; },
                            std::chrono::seconds(30))) {
            result.error = "the dashboard's camera did not open";
            return result;
        }
        auto videoControl = corvana.waitFor("push button", "Toggle Video");
        if (!videoControl) {
            result.error = "no video control on the dashboard";
            return result;
        }
        corvana.click(videoControl);
        if (!corvana.waitFor("label", "Your video is off") ||
            !e2e::waitUntil([&] { return corvana.log().find(kCameraClosed) != std::string::npos; })) {
            result.error = "the video control did not turn the camera off";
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

// What the cases measured, by name, for the cases whose anchor is another case of this run.
std::map<std::string, double> measuredPercent;

// Prints a figure beside its anchor with the ratio.
void printBesideAnchor(const std::string& name, double percent, const std::string& anchor,
                       double anchorPercent)
{
    std::printf("%s: %.1f %% of one core against %s at %.1f %%: %.2f x\n", name.c_str(), percent,
                anchor.c_str(), anchorPercent, anchorPercent > 0 ? percent / anchorPercent : 0.0);
}

void report(benchmark::State& state, const char* name, Place place, const std::string& anchor,
            double anchorPercent, DashboardState dashboard = {},
            const std::optional<std::string>& meetingID = std::nullopt, Video video = Video::flowing)
{
    Measure result;
    for (auto _ : state) {
        result = run(place, meetingID, dashboard, video);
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
    state.counters["layouts_per_s"] = double(cost.counts.layoutPasses) / cost.seconds;
    measuredPercent[name] = cost.cpuPercent;
    // The figure beside its anchor, and how many times the anchor it is.
    if (anchorPercent > 0) {
        state.counters["anchor_cpu_percent"] = anchorPercent;
        state.counters["cpu_ratio"] = cost.cpuPercent / anchorPercent;
    }
    printBesideAnchor(name, cost.cpuPercent, anchor, anchorPercent);
    // Where it went: every thread that took a tenth of a per cent or more.
    for (const auto& [thread, percent] : cost.threads)
        if (percent >= 0.1)
            std::printf("    %-20s %5.1f %%\n", thread.c_str(), percent);
    std::printf("    frames %.1f/s, layout passes %.1f/s\n", state.counters["frames_per_s"].value,
                state.counters["layouts_per_s"].value);
}

// What an earlier case of this run measured; -1 when it did not run.
double measured(const std::string& name)
{
    auto found = measuredPercent.find(name);
    return found == measuredPercent.end() ? -1 : found->second;
}

// Idle, nothing on screen moving: at most 1 % of one core.
constexpr double kIdleAnchor = 1;
const std::string kIdleGoal = "the idle goal";
// The 25-participant meeting: within one core.
constexpr double kMeetingAnchor = 100;

void BM_IdleOnTheSignInScreen(benchmark::State& state)
{
    report(state, "IdleOnTheSignInScreen", Place::signIn, kIdleGoal, kIdleAnchor);
}

void BM_IdleOnTheGuestDashboard(benchmark::State& state)
{
    report(state, "IdleOnTheGuestDashboard", Place::guestDashboard, kIdleGoal, kIdleAnchor);
}

void BM_IdleOnTheSignedInDashboard(benchmark::State& state)
{
    report(state, "IdleOnTheSignedInDashboard", Place::signedInDashboard, kIdleGoal, kIdleAnchor);
}

// The dashboard's camera: the default world's simulated camera (the SMPTE bars with its name written on
// them) captured at 1280 x 720 as the dashboard captures it, converted and scaled to BGRA into a
// fakesink, in this process; what a live preview cannot cost less than.
void BM_BarePreviewPipeline(benchmark::State& state)
{
    if (!media::DeviceMonitor::shared()->start({.realDevices = false})) {
        state.SkipWithError("no media engine");
        return;
    }
    media::SimulatedDeviceDescription camera;
    camera.kind = media::SimulatedDeviceDescription::Kind::camera;
    camera.uniqueID = "sim-camera-0";
    camera.name = "Simulated Camera";
    camera.pattern = "smpte";
    media::SimulatedDevices::add(camera);
    for (auto _ : state) {
        GstElement* pipeline = bench::playBarePreviewPipeline(camera.uniqueID);
        const auto begun = Clock::now();
        const double cpuBegun = bench::cpuSeconds();
        std::this_thread::sleep_for(kMeasured);
        const double percent = 100.0 * (bench::cpuSeconds() - cpuBegun) /
                               std::chrono::duration<double>(Clock::now() - begun).count();
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
        measuredPercent["BarePreviewPipeline"] = percent;
        state.counters["cpu_percent"] = percent;
        state.SetIterationTime(std::chrono::duration<double>(kMeasured).count());
        std::printf("BarePreviewPipeline: %.1f %% of one core\n", percent);
    }
    media::SimulatedDevices::removeAll();
}

void BM_GuestDashboardWithItsPreview(benchmark::State& state)
{
    report(state, "GuestDashboardWithItsPreview", Place::guestDashboard, "the bare preview pipeline",
           measured("BarePreviewPipeline"), {.cameraOn = true});
}

void BM_SignedInDashboardWithItsPreview(benchmark::State& state)
{
    report(state, "SignedInDashboardWithItsPreview", Place::signedInDashboard, "the bare preview pipeline",
           measured("BarePreviewPipeline"), {.cameraOn = true});
}

// Alice's first visits: the personal meeting card's two hints pulse until she opens them.
void BM_SignedInDashboardWithItsHintsPulsing(benchmark::State& state)
{
    report(state, "SignedInDashboardWithItsHintsPulsing", Place::signedInDashboard, "her resting dashboard",
           measured("IdleOnTheSignedInDashboard"), {.hintsSeen = false});
}

void BM_InTheLargeMeeting(benchmark::State& state)
{
    report(state, "InTheLargeMeeting", Place::meeting, "one core", kMeetingAnchor, {},
           std::string(kLargeMeeting));
}

// The same meeting window with its video paused: idle, at most 1 % of one core.
void BM_IdleInTheLargeMeetingWithVideoPaused(benchmark::State& state)
{
    report(state, "IdleInTheLargeMeetingWithVideoPaused", Place::meeting, kIdleGoal, kIdleAnchor, {},
           std::string(kLargeMeeting), Video::paused);
}

} // namespace

BENCHMARK(BM_IdleOnTheSignInScreen)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleOnTheGuestDashboard)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleOnTheSignedInDashboard)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
// The anchor of the two previews, measured before them.
BENCHMARK(BM_BarePreviewPipeline)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_GuestDashboardWithItsPreview)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_SignedInDashboardWithItsPreview)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_SignedInDashboardWithItsHintsPulsing)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_InTheLargeMeeting)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleInTheLargeMeetingWithVideoPaused)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
