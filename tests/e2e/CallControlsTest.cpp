// A guest mutes and unmutes from the meeting's call-control bar and finds the choice kept on the
// dashboard; with "join muted" saved, a meeting link joins muted.

#include "tests/e2e/CorvanaTest.h"

#include <thread>

namespace e2e {
namespace {

using namespace std::chrono_literals;

class CallControls : public CorvanaTest {
protected:
    void prepareHome() override { writeSettings(settings); }

    void typeInto(const std::string& field, const std::string& text)
    {
        auto entry = corvana().waitFor("entry", field);
        ASSERT_TRUE(entry) << corvana().dump();
        corvana().click(entry);
        ASSERT_TRUE(waitUntil([&] { return entry.hasState("focused"); })) << field << "\n"
                                                                          << corvana().dump();
        input().type(text);
        ASSERT_TRUE(waitUntil([&] { return entry.text() == text; })) << field << ": " << entry.text();
    }

    // The controls hide while the pointer rests: moving it over the meeting brings them back. Returns
    // the named control of the bar once it shows.
    Accessible inMeeting(const std::string& name)
    {
        auto meeting = corvana().waitFor("panel", "Meeting", 30s);
        if (!meeting)
            return {};
        const auto window = meeting.extents();
        auto control = corvana().waitFor("push button", name, 30s);
        if (!control)
            return {};
        // As a user would, the pointer moves again while the bar is not there (a move made while it
        // slides away may come too early to bring it back).
        int step = 0;
        waitUntil(
            [&] {
                if (control.hasState("showing") && control.extents().y >= window.y)
                    return true;
                input().moveTo(window.centerX() + (step % 2) * 8, window.centerY() + (step % 2) * 8);
                ++step;
                return false;
            },
            30s);
        return control;
    }
    void clickInMeeting(const std::string& name)
    {
        auto control = inMeeting(name);
        ASSERT_TRUE(control) << name << "\n" << corvana().dump();
        corvana().click(control);
    }

    std::string settings = R"({"AudioSelection": "computer"})";
};

TEST_F(CallControls, theMicrophoneMutesAndTheDashboardKeepsTheChoice)
{
    auto guest = corvana().waitFor("push button", "JOIN AS GUEST");
    ASSERT_TRUE(guest) << corvana().dump();
    corvana().click(guest);
    typeInto("Meeting ID", "100200300");
    typeInto("Participant Name", "Gail Guest");
    auto join = corvana().waitFor("push button", "Join View Join Button");
    ASSERT_TRUE(waitUntil([&] { return join.hasState("enabled"); })) << corvana().dump();
    corvana().click(join);
    ASSERT_TRUE(corvana().waitFor("panel", "Meeting", 30s)) << corvana().dump();

    auto microphone = inMeeting("Mute Audio");
    ASSERT_TRUE(microphone) << corvana().dump();
    ASSERT_TRUE(inMeeting("Switch Audio")) << "the audio menu's arrow";
    ASSERT_TRUE(inMeeting("Mute Video"));
    ASSERT_TRUE(inMeeting("Share Screen"));
    // The desktop has not been asked for the microphone yet: the button shows muted, and its first
    // click asks for access, which the desktop grants; the next one mutes.
    EXPECT_TRUE(waitUntil([&] { return microphone.hasState("checked"); })) << corvana().dump();
    clickInMeeting("Mute Audio");
    ASSERT_TRUE(waitUntil([&] { return !microphone.hasState("checked"); })) << "granted, unmuted\n"
                                                                            << corvana().dump();
    clickInMeeting("Mute Audio");
    EXPECT_TRUE(waitUntil([&] { return microphone.hasState("checked"); })) << "muted\n" << corvana().dump();

    clickInMeeting("Leave");
    auto dashboardMicrophone = corvana().waitFor("push button", "Toggle Audio", 20s);
    ASSERT_TRUE(dashboardMicrophone) << "back on the guest's dashboard\n" << corvana().dump();
    EXPECT_TRUE(waitUntil([&] { return dashboardMicrophone.hasState("checked"); }))
        << "the meeting's mute is the dashboard's\n"
        << corvana().dump();
}

class LinkJoin : public CallControls {
protected:
    LinkJoin() { settings = R"({"AudioSelection": "computer", "SavedAudioMuteState": true})"; }
};

TEST_F(LinkJoin, aLinkJoinAppliesTheSavedJoinMutedChoice)
{
    ASSERT_TRUE(corvana().waitFor("push button", "JOIN AS GUEST")) << corvana().dump();
    Program second(*_desktop);
    ASSERT_TRUE(second.start(CORVANA_PROGRAM, {"qvxb://meet/id/100200300"}));
    // The link's joining screen waits for the go.
    auto joinNow = corvana().waitFor("push button", "JOIN MEETING NOW", 20s);
    ASSERT_TRUE(joinNow) << corvana().dump();
    corvana().click(joinNow);
    auto microphone = inMeeting("Mute Audio");
    ASSERT_TRUE(microphone) << corvana().dump();
    // The first click asks the desktop for the microphone; then a click unmutes, which it only does
    // when the meeting was joined muted.
    clickInMeeting("Mute Audio");
    ASSERT_TRUE(waitUntil([&] { return microphone.hasState("checked"); })) << corvana().dump();
    std::this_thread::sleep_for(1s);
    clickInMeeting("Mute Audio");
    EXPECT_TRUE(waitUntil([&] { return !microphone.hasState("checked"); })) << "joined muted, now unmuted\n"
                                                                            << corvana().dump();
}

} // namespace
} // namespace e2e
