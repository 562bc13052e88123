// A guest mutes and unmutes from the meeting's call-control bar and finds the choice kept on the
// dashboard; with "join muted" saved, a meeting link joins muted.

#include "tests/e2e/CorvanaTest.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

class CallControls : public CorvanaTest {
protected:
    void prepareHome() override { writeSettings(settings); }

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

    auto microphone = wakeControls("Mute Audio");
    ASSERT_TRUE(microphone) << corvana().dump();
    ASSERT_TRUE(wakeControls("Switch Audio")) << "the audio menu's arrow";
    ASSERT_TRUE(wakeControls("Mute Video"));
    ASSERT_TRUE(wakeControls("Share Screen"));
    // The dashboard asked the desktop for the microphone as it appeared, which the desktop granted:
    // the meeting starts unmuted, and a click mutes.
    ASSERT_TRUE(waitUntil([&] { return !microphone.hasState("checked"); })) << "granted, unmuted\n"
                                                                            << corvana().dump();
    clickControl("Mute Audio");
    // Read from the control as it shows again: the one seen before the click goes away with the
    // controls when they hide.
    EXPECT_TRUE(keepControlsShownUntil(
        [&](const ScreenRect&) {
            auto now = corvana().application().find("push button", "Mute Audio");
            return now && now.hasState("checked");
        },
        30s))
        << "muted\n"
        << corvana().dump();

    clickControl("Leave");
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
    auto microphone = wakeControls("Mute Audio");
    ASSERT_TRUE(microphone) << corvana().dump();
    // The dashboard had the microphone granted before the join; the meeting is joined muted, as saved,
    // and a click unmutes.
    ASSERT_TRUE(waitUntil([&] { return microphone.hasState("checked"); })) << "joined muted\n"
                                                                           << corvana().dump();
    clickControl("Mute Audio");
    EXPECT_TRUE(waitUntil([&] { return !microphone.hasState("checked"); })) << "joined muted, now unmuted\n"
                                                                            << corvana().dump();
}

} // namespace
} // namespace e2e
