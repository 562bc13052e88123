// What a user waits for around a session, timed on a private desktop of the end-to-end tests' kind (a
// virtual X server, its own buses, an unlocked keyring), in a returning user's home (the first-run
// dialogs and hints behind it, computer audio saved, a meeting joined before), over the embedded
// simulated service of the default world. One run, one program, three intervals:
//
// 1. Return in the password field (alice@corvana.example, after Next) to the first frame of the
//    signed-in dashboard on the screen. The sign-in screen closes when the sign-in button's success
//    animation has ended, so the goal is 0.5 s beyond that animation's own delays: the button's shrink
//    into the spinner, the spinner's first turn (it may not stop before), the turn under way when the
//    answer is taken, the badge's delay and its spring until it settles. Each is printed.
// 2. A qvxb://meet/id/<meeting> link (100200300 unless CORVANA_BENCH_MEETING names another) handed over
//    by a second launch, as a browser does, to the first frame of the meeting window. Goal: within
//    the join delay plus 0.5 s.
// 3. Sign Out in the main menu, clicked as a user clicks it, to the first frame of the sign-in screen.
//    Goal: within 0.5 s.
//
// An interval ends with the first frame of a titled window (reported on CORVANA_FRAMES_FD) after the
// log's "Switching from … to …" line that puts its screen up. Each interval prints the log's steps in
// between, with the wait before each and the longest marked, so that a slow interval names its step,
// and the program's CPU time beside its wall time.
//
// Run: cmake --preset bench && cmake --build --preset bench --target bench_signin &&
//      build/bench/bench/signin/bench_signin
// (CORVANA_BENCH_PROGRAM=<another build's corvana> times that one, build/release/app/shell/corvana say;
// CORVANA_BENCH_LOG=<file> keeps the program's log, CORVANA_BENCH_SHOTS=<folder> its screen and
// accessible views when a step fails.)

#include "tests/e2e/support/Desktop.h"
#include "tests/e2e/support/Program.h"

#include "app/join/JoinDelayManager.h"
#include "app/ui/controls/LoadingButton.h"
#include "app/ui/foundation/LoadingAnimation.h"
#include "bench/support/ProgramFigures.h"
#include "bench/support/ProgramSteps.h"
#include "platform/kit/layers/MotionAnimation.h"
#include "platform/kit/layers/MotionProperty.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using bench::WallClock;

constexpr double kMargin = 0.5; // what the program may add to the delays its screens give

const char* program()
{
    const char* other = std::getenv("CORVANA_BENCH_PROGRAM");
    return other && *other ? other : CORVANA_PROGRAM;
}

// How long the result badge's spring (bounciness 16, speed 12, scale 0.25 to 1) runs until it has
// settled, as the kit's spring computes it.
double badgeSpringSeconds()
{
    auto spring = kit::MotionSpringAnimation::make(kit::MotionProperty::layerScaleXY());
    spring->springBounciness = app::LoadingAnimation::kBadgeSpringBounciness;
    spring->springSpeed = app::LoadingAnimation::kBadgeSpringSpeed;
    const auto from = kit::motionValues(kit::Size{0.25, 0.25});
    const auto to = kit::motionValues(kit::Size{1, 1});
    for (double t = 0; t < 10; t += 0.001)
        if (spring->step(t, from, to).done)
            return t;
    return 10;
}

// A delay that a screen gives on the way, by what it is.
struct GivenDelay {
    std::string what;
    double seconds;
};

// The sign-in button's way from Return to the end of its success animation, on which the sign-in
// screen closes, when the service's answer comes before the spinner's first turn ends.
std::vector<GivenDelay> signInDelays()
{
    return {
        {"the sign-in button shrinks into the spinner", app::LoadingButton::kShrinkDuration},
        {"the spinner's first turn, before it may stop", app::LoadingAnimation::kPhaseDuration},
        {"the turn under way when the answer is taken ends", app::LoadingAnimation::kPhaseDuration},
        {"the success badge begins after", app::LoadingAnimation::kResultDelay},
        {"the badge springs in until it settles", badgeSpringSeconds()},
    };
}

std::vector<GivenDelay> linkDelays()
{
    return {{"the join delay", app::JoinDelayManager::guranteeDelayTime}};
}

struct Interval {
    std::string name;
    WallClock::time_point start, end;
    double cpuSeconds = 0;
    std::string startText, endText;
    std::vector<GivenDelay> delays;
};

std::vector<Interval> gIntervals;

class Session {
public:
    Session(e2e::Desktop& desktop, bench::FrameTimes& frames)
        : _desktop(desktop)
        , _frames(frames)
        , _corvana(desktop)
    {
    }

    std::string start()
    {
        if (!_corvana.start(program()) || !_corvana.application())
            return "Corvana did not start";
        _frames.closeWriter();
        if (!_corvana.waitFor("push button", "JOIN AS GUEST", 60s))
            return "no sign-in screen";
        return {};
    }

    // Up to Return in the password field, then the interval to the signed-in dashboard.
    std::string signIn()
    {
        auto username = _corvana.waitFor("entry", "Username", 30s);
        if (!username)
            return "no username field";
        _corvana.click(username);
        e2e::waitUntil([&] { return username.hasState("focused"); });
        _corvana.input().type("alice@corvana.example");
        e2e::waitUntil([&] { return username.text() == "alice@corvana.example"; });
        _corvana.click(_corvana.waitFor("push button", "NEXT"));
        auto secret = _corvana.waitFor("password text", "Password");
        if (!secret || !_corvana.waitFor("push button", "SIGN IN"))
            return "no password field";
        _corvana.click(secret);
        e2e::waitUntil([&] { return secret.hasState("focused"); });
        _corvana.input().type("alice-demo-pass");
        // The field has taken every key before Return is pressed.
        std::this_thread::sleep_for(1s);
        Interval interval;
        interval.name = "Return in the password field to the signed-in dashboard";
        interval.startText = "Return pressed in the password field";
        interval.endText = "the signed-in dashboard's first frame on the screen";
        interval.delays = signInDelays();
        begin(interval);
        _corvana.input().key("Return");
        if (!_corvana.waitFor("label", "Alice Andersen", 60s))
            return "no signed-in dashboard";
        if (auto problem = end(interval, "to <app::SignedInDashboardViewController"); !problem.empty())
            return problem;
        // Alice's first visit asks which calendar she uses: "Remind me later".
        if (auto later = _corvana.waitFor("push button", "Remind me later", 5s)) {
            _corvana.click(later);
            _corvana.waitForGone("label", "Which calendar do you use for your meetings?");
        }
        return {};
    }

    // A link to a meeting, handed over by a second launch as a browser would, to the meeting on the
    // screen; then the meeting is left by the end link.
    std::string joinByLink()
    {
        std::this_thread::sleep_for(3s); // the dashboard at rest
        Interval interval;
        interval.name = "a qvxb: link to the meeting window";
        const char* chosen = std::getenv("CORVANA_BENCH_MEETING");
        const std::string link = "qvxb://meet/id/" + std::string(chosen && *chosen ? chosen : "100200300");
        interval.startText = "a second launch with " + link + " started";
        interval.endText = "the meeting's first frame on the screen";
        interval.delays = linkDelays();
        begin(interval);
        if (!handOver(link))
            return "the link was not handed over";
        bool waitedOnTheUser = false;
        const bool inMeeting = e2e::waitUntil(
            [&] {
                auto app = _corvana.application();
                if (auto now = app.find("push button", "JOIN MEETING NOW"); now && now.hasState("enabled")) {
                    waitedOnTheUser = true;
                    _corvana.click(now);
                }
                return bool(app.find("panel", "Meeting"));
            },
            60s);
        if (!inMeeting)
            return "the meeting window did not come";
        if (waitedOnTheUser)
            std::printf("(the link waited on the joining screen for JOIN MEETING NOW)\n");
        if (auto problem = end(interval, "to <app::InMeetingRootViewController"); !problem.empty())
            return problem;
        std::this_thread::sleep_for(2s);
        if (!handOver("qvxb://end") || !_corvana.waitForGone("panel", "Meeting", 60s))
            return "the meeting did not end";
        return {};
    }

    // Sign Out in the main menu of the window's title bar, clicked as a user clicks it, to the sign-in
    // screen.
    std::string signOut()
    {
        std::this_thread::sleep_for(3s); // the dashboard at rest
        auto button = _corvana.waitFor("push button", "Main Menu", 30s);
        if (!button)
            return "no main menu";
        _corvana.click(button);
        auto application = _corvana.waitFor("menu item", "Corvana", 10s);
        if (!application)
            return "no Corvana menu";
        _corvana.input().moveTo(application.extents().centerX(), application.extents().centerY());
        auto item = _corvana.waitFor("menu item", "Sign Out", 10s);
        if (!item)
            return "no Sign Out item";
        const auto row = application.extents();
        _corvana.input().moveTo(row.x + row.width - 4, row.centerY());
        _corvana.input().moveTo(item.extents().x + 10, row.centerY());
        const auto target = item.extents();
        _corvana.input().moveTo(target.centerX(), target.centerY());
        std::this_thread::sleep_for(300ms);
        Interval interval;
        interval.name = "Sign Out in the main menu to the sign-in screen";
        interval.startText = "Sign Out clicked";
        interval.endText = "the sign-in screen's first frame on the screen";
        begin(interval);
        _corvana.input().click(target.centerX(), target.centerY());
        if (!_corvana.waitFor("entry", "Username", 60s))
            return "no sign-in screen after signing out";
        return end(interval, "to <app::SignInViewController");
    }

    std::string log() const { return _corvana.log(); }

    // What the program showed when a step failed: its accessible views and a picture of the screen, in
    // the folder CORVANA_BENCH_SHOTS names.
    void keepScreen()
    {
        const char* shots = std::getenv("CORVANA_BENCH_SHOTS");
        if (!shots)
            return;
        std::ofstream(fs::path(shots) / "views.txt") << _corvana.dump();
        _corvana.input().saveScreen((fs::path(shots) / "screen.ppm").string());
    }

private:
    bool handOver(const std::string& url)
    {
        const pid_t launch = _desktop.spawn({program(), url}, _desktop.folder() / "launches.log");
        return e2e::Desktop::waitForExit(launch, 60s) == 0;
    }

    void begin(Interval& interval)
    {
        _cpuBefore = bench::cpuTicks(_corvana.pid());
        interval.start = WallClock::now();
    }

    // The interval ends with the first frame after the log's switch to the screen.
    std::string end(Interval& interval, const std::string& switchedTo)
    {
        const auto cpuAfter = bench::cpuTicks(_corvana.pid());
        const auto steps = bench::logSteps(_corvana.log());
        std::optional<bench::LogStep> found;
        for (const auto& step : steps)
            if (step.time + 1ms >= interval.start && step.text.find("Switching from") == 0 &&
                step.text.find(switchedTo) != std::string::npos) {
                found = step;
                break;
            }
        if (!found)
            return "the log has no switch " + switchedTo;
        const auto frame = _frames.firstAfter(found->time);
        if (!frame)
            return "no frame after the switch " + switchedTo;
        interval.end = *frame;
        // What ran after the frame until the accessibility bus found the screen is counted too: an
        // upper bound.
        interval.cpuSeconds = double(cpuAfter - _cpuBefore) / double(sysconf(_SC_CLK_TCK));
        gIntervals.push_back(interval);
        return {};
    }

    e2e::Desktop& _desktop;
    bench::FrameTimes& _frames;
    e2e::Program _corvana;
    long _cpuBefore = 0;
};

void printInterval(const Interval& interval, const std::vector<bench::LogStep>& steps)
{
    const double seconds = bench::secondsBetween(interval.start, interval.end);
    double delays = 0;
    for (const auto& delay : interval.delays)
        delays += delay.seconds;
    const double goal = delays + kMargin;
    std::printf("%s: %.3f s (CPU %.2f s) against the goal of %.3f s (its screens' delays %.3f s + %.1f s): "
                "%.2f x%s\n",
                interval.name.c_str(), seconds, interval.cpuSeconds, goal, delays, kMargin, seconds / goal,
                seconds <= goal ? "" : "  OVER THE GOAL");
    for (const auto& delay : interval.delays)
        std::printf("    %.3f s  %s\n", delay.seconds, delay.what.c_str());
    std::printf("  where the time goes (the log's steps):\n");
    bench::printSteps(steps, interval.start, interval.end, interval.startText, interval.endText);
}

void BM_SignInLinkAndSignOut(benchmark::State& state)
{
    for (auto _ : state) {
        gIntervals.clear();
        e2e::Desktop desktop;
        if (desktop.problem()) {
            state.SkipWithError(("no desktop: " + *desktop.problem()).c_str());
            return;
        }
        // A returning user's home: the first-run dialogs and hints behind it, computer audio saved, a
        // meeting joined before.
        fs::create_directories(desktop.home() / ".config" / "corvana");
        std::ofstream(desktop.home() / ".config" / "corvana" / "com.corvananet.Zelk.json")
            << R"({"ftueShown_upgradeWelcome": true, "ftueShown_dashboardMute": true,
                  "ftueShown_preferenceRemind": true, "ftueShown_personalMeeting": true,
                  "ftueShown_personalMeetingSecondaryJoinModes": true,
                  "ftueShown_joinWithScreenShareOnly": true, "ftueShown_launchOutlook": true,
                  "AudioSelection": "computer", "HasEverJoinedAMeeting": true})";
        // The program logs its times in the desktop's zone: the log is read in it too.
        if (auto zone = desktop.environment("TZ")) {
            setenv("TZ", zone->c_str(), 1);
            tzset();
        }
        bench::FrameTimes frames;
        if (!frames) {
            state.SkipWithError("no pipe");
            return;
        }
        desktop.setEnvironment("CORVANA_FRAMES_FD", frames.writerDescriptor());
        Session session(desktop, frames);
        std::string problem = session.start();
        if (problem.empty())
            problem = session.signIn();
        if (problem.empty())
            problem = session.joinByLink();
        if (problem.empty())
            problem = session.signOut();
        const auto log = session.log();
        if (const char* keep = std::getenv("CORVANA_BENCH_LOG"))
            std::ofstream(keep) << log;
        if (!problem.empty()) {
            session.keepScreen();
            state.SkipWithError(problem.c_str());
            return;
        }
        const auto steps = bench::logSteps(log);
        const char* counters[] = {"signin_s", "link_s", "signout_s"};
        for (std::size_t index = 0; index < gIntervals.size(); ++index) {
            printInterval(gIntervals[index], steps);
            state.counters[counters[index]] =
                bench::secondsBetween(gIntervals[index].start, gIntervals[index].end);
        }
        state.SetIterationTime(1);
    }
}

} // namespace

BENCHMARK(BM_SignInLinkAndSignOut)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
