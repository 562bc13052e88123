// The dashboards' own camera as a user meets it: the self view shows the simulated camera beside the
// guest's join form, the video control stops and starts it, and with the camera's access refused
// nothing is captured and the control explains. A first join from a link, held at "Join meeting now",
// can be left back to the join form; Alice's join panel says why a passcode was refused.

#include "tests/e2e/CorvanaTest.h"

#include <string>
#include <thread>

namespace e2e {
namespace {

using namespace std::chrono_literals;

std::string worldFile(const std::string& name)
{
    return std::string(CORVANA_E2E_DIR) + "/../../resources/simservice/" + name;
}

// How often a line is in the log.
std::size_t occurrences(const std::string& log, const std::string& line)
{
    std::size_t count = 0;
    for (auto at = log.find(line); at != std::string::npos; at = log.find(line, at + line.size()))
        ++count;
    return count;
}

const std::string kOpened = "Devices: the camera Simulated Camera opened";
const std::string kClosed = "Devices: the camera Simulated Camera closed";

class DashboardCamera : public CorvanaTest {
protected:
    void goOnAsGuest()
    {
        auto guest = corvana().waitFor("push button", "JOIN AS GUEST");
        ASSERT_TRUE(guest) << corvana().dump();
        corvana().click(guest);
        ASSERT_TRUE(corvana().waitFor("entry", "Meeting ID")) << corvana().dump();
    }

    // Whether the self view shows the simulated camera's colour bars: a yellow and a cyan among its
    // pixels.
    bool showsColourBars(const ScreenRect& area)
    {
        bool yellow = false;
        bool cyan = false;
        for (int y = area.y + 4; y < area.y + area.height - 4; y += 6)
            for (int x = area.x + 4; x < area.x + area.width - 4; x += 6) {
                const auto rgb = input().pixel(x, y);
                const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
                yellow = yellow || (r > 170 && g > 170 && b < 90);
                cyan = cyan || (r < 90 && g > 170 && b > 170);
            }
        return yellow && cyan;
    }
};

TEST_F(DashboardCamera, aGuestSeesTheSimulatedCameraAndStopsItWithTheVideoControl)
{
    goOnAsGuest();
    auto selfView = corvana().waitFor("panel", "Self View");
    ASSERT_TRUE(selfView) << corvana().dump();
    ASSERT_TRUE(waitUntil([&] { return corvana().log().find(kOpened) != std::string::npos; }, 30s))
        << corvana().log();
    EXPECT_TRUE(waitUntil([&] { return showsColourBars(selfView.extents()); }, 20s))
        << "the camera's picture in the self view";
    shoot("guest-self-view");

    auto video = corvana().waitFor("push button", "Toggle Video");
    ASSERT_TRUE(video) << corvana().dump();
    corvana().click(video);
    EXPECT_TRUE(corvana().waitFor("label", "Your video is off", 10s)) << corvana().dump();
    EXPECT_TRUE(waitUntil([&] { return corvana().log().find(kClosed) != std::string::npos; }, 10s))
        << "the camera closes\n"
        << corvana().log();
    shoot("guest-self-view-video-off");

    // On again: the camera opens again and the picture comes back.
    corvana().click(video);
    EXPECT_TRUE(waitUntil([&] { return occurrences(corvana().log(), kOpened) == 2; }, 10s))
        << corvana().log();
    EXPECT_TRUE(corvana().waitForGone("label", "Your video is off", 10s)) << corvana().dump();
    EXPECT_TRUE(waitUntil([&] { return showsColourBars(selfView.extents()); }, 20s));
}

// The world's desktop refuses the camera: the dashboard's self view stays dark, nothing is captured,
// and the video control explains how to allow it.
class DashboardCameraRefused : public DashboardCamera {
protected:
    void prepareHome() override
    {
        _desktop->setEnvironment("CORVANA_WORLD", worldFile("camera-refused-world.json"));
    }
};

TEST_F(DashboardCameraRefused, noFrameIsCapturedAndTheVideoControlExplains)
{
    goOnAsGuest();
    auto selfView = corvana().waitFor("panel", "Self View");
    ASSERT_TRUE(selfView) << corvana().dump();
    // The media engine and its devices are up (the microphone is granted and listed) well before this.
    ASSERT_TRUE(corvana().waitFor("label", "Access Tooltip Message")) << corvana().dump();
    EXPECT_EQ(corvana().waitFor("label", "Access Tooltip Message").text(), "Camera not authorized");
    std::this_thread::sleep_for(5s);
    EXPECT_EQ(corvana().log().find("Devices: the camera"), std::string::npos) << "no camera was opened\n"
                                                                              << corvana().log();
    EXPECT_FALSE(showsColourBars(selfView.extents()));

    corvana().click(corvana().waitFor("push button", "Toggle Video"));
    EXPECT_TRUE(corvana().waitFor("label", "How to allow Corvana to access your camera")) << corvana().dump();
    shoot("guest-camera-refused");
}

// A link's first join waits at "Join meeting now"; the joining screen's Leave ends it, and the guest's
// join form comes back, ready for another join.
class HeldFirstJoin : public DashboardCamera {
protected:
    void prepareHome() override { writeSettings(R"({"AudioSelection": "computer"})"); }
    std::vector<std::string> launchArguments() const override { return {"qvxb://meet/id/100200300"}; }
};

TEST_F(HeldFirstJoin, leavingAtJoinMeetingNowBringsBackTheJoinForm)
{
    auto now = corvana().waitFor("push button", "JOIN MEETING NOW", 40s);
    ASSERT_TRUE(now) << corvana().dump();
    shoot("held-first-join");
    auto leave = corvana().waitFor("push button", "Leave");
    ASSERT_TRUE(leave) << corvana().dump();
    corvana().click(leave);
    EXPECT_TRUE(corvana().waitForGone("push button", "JOIN MEETING NOW", 10s)) << corvana().dump();
    auto meetingID = corvana().waitFor("entry", "Meeting ID", 10s);
    ASSERT_TRUE(meetingID) << "the join form is back\n" << corvana().dump();
    EXPECT_FALSE(corvana().application().find("panel", "Meeting")) << "no meeting was entered";
    shoot("held-first-join-left");

    // The form joins again, to the meeting this time.
    typeInto("Meeting ID", "100200300");
    typeInto("Participant Name", "Gail Guest");
    auto join = corvana().waitFor("push button", "Join View Join Button");
    ASSERT_TRUE(join) << corvana().dump();
    ASSERT_TRUE(waitUntil([&] { return join.hasState("enabled"); })) << corvana().dump();
    corvana().click(join);
    EXPECT_TRUE(corvana().waitFor("panel", "Meeting", 40s)) << corvana().dump();
}

class AlicesJoinPanel : public DashboardCamera {
protected:
    void prepareHome() override { writeSettings(R"({"AudioSelection": "computer"})"); }
};

TEST_F(AlicesJoinPanel, aWrongPasscodeSaysWhy)
{
    signInAsAlice();
    ASSERT_TRUE(corvana().waitFor("label", "JOIN BY MEETING ID")) << corvana().dump();
    typeInto("Meeting ID", "300400500");
    typeInto("Passcode", "1111");
    auto join = corvana().waitFor("push button", "Dashboard Join Button");
    ASSERT_TRUE(join) << corvana().dump();
    ASSERT_TRUE(waitUntil([&] { return join.hasState("enabled"); })) << corvana().dump();
    corvana().click(join);
    // Her organisation merges the join buttons: the join asks how to join first.
    auto computerAudio = corvana().waitFor("menu item", "Join with Computer Audio");
    ASSERT_TRUE(computerAudio) << corvana().dump();
    corvana().click(computerAudio);
    EXPECT_TRUE(corvana().waitFor("label", "That passcode is not right. Please try again.", 20s))
        << corvana().dump();
    shoot("alice-wrong-passcode");
}

} // namespace
} // namespace e2e
