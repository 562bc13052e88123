// A guest joins meetings of the world and takes part as a user does: watches who talks, holds the
// space bar to talk while muted, leaves by the Leave button (a moderator through its confirmation),
// and sees the call reconnect when the world drops the connection.

#include "tests/e2e/CorvanaTest.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

class Meeting : public CorvanaTest {
protected:
    // A returning user who chose computer audio for every meeting: the meeting starts without the
    // audio question.
    void prepareHome() override { writeSettings(R"({"AudioSelection": "computer"})"); }
};

// Disabled: in the running app, releasing space after holding it no longer mutes again, so
// push-to-talk leaves the microphone open. Enable it again with that mended.
TEST_F(Meeting, followsWhoTalksTalksWhileSpaceIsHeldAndLeaves)
{
    joinAsGuest("100200300");
    // The script's speakers take turns (Erin, Frank, Grace, Henry, …): the who's-talking label names
    // one, then another.
    auto talkingText = [&] {
        auto label = corvana().application().find("label", "Who's Talking");
        return label ? label.text() : std::string();
    };
    auto namesSomeone = [](const std::string& text) {
        const std::string suffix = " is talking";
        return text.size() > suffix.size() &&
               text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    ASSERT_TRUE(waitUntil([&] { return namesSomeone(talkingText()); }, 40s)) << corvana().dump();
    const std::string first = talkingText();
    shoot("meeting-first-speaker");
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto now = talkingText();
            return namesSomeone(now) && now != first;
        },
        40s))
        << "still " << first << "\n"
        << corvana().dump();
    shoot("meeting-next-speaker");

    // The dashboard asked the desktop for the microphone as it appeared, which the desktop granted:
    // the meeting starts unmuted, and a click mutes.
    auto mute = wakeControls("Mute Audio");
    ASSERT_TRUE(mute) << corvana().dump();
    ASSERT_TRUE(waitUntil([&] { return !mute.hasState("checked"); })) << "granted, unmuted\n"
                                                                      << corvana().dump();
    corvana().click(mute);
    ASSERT_TRUE(waitUntil([&] { return mute.hasState("checked"); })) << corvana().dump();
    input().holdKey("space", true);
    EXPECT_TRUE(waitUntil([&] { return !mute.hasState("checked"); }, 10s)) << "holding space unmutes\n"
                                                                           << corvana().dump();
    input().holdKey("space", false);
    EXPECT_TRUE(waitUntil([&] { return mute.hasState("checked"); }, 10s)) << "releasing space mutes again\n"
                                                                          << corvana().dump();

    auto leave = wakeControls("Leave");
    ASSERT_TRUE(leave) << corvana().dump();
    corvana().click(leave);
    EXPECT_TRUE(corvana().waitFor("entry", "Meeting ID")) << "back on the guest's dashboard\n"
                                                          << corvana().dump();
    EXPECT_TRUE(corvana().waitForGone("push button", "Leave"));
}

TEST_F(Meeting, aModeratorLeavesThroughTheConfirmation)
{
    joinAsGuest("100200300", "5555"); // the moderator passcode
    ASSERT_TRUE(corvana().waitFor("label", "Erin Ellis is talking", 20s)) << "the meeting runs\n"
                                                                          << corvana().dump();
    auto leave = wakeControls("Leave");
    ASSERT_TRUE(leave) << corvana().dump();
    corvana().click(leave);
    auto end = corvana().waitFor("push button", "End");
    ASSERT_TRUE(end) << "the confirmation asks first\n" << corvana().dump();
    EXPECT_TRUE(corvana().waitFor("push button", "Cancel"));
    shoot("leave-confirmation");
    corvana().click(end);
    EXPECT_TRUE(corvana().waitFor("entry", "Meeting ID")) << "back on the guest's dashboard\n"
                                                          << corvana().dump();
}

TEST_F(Meeting, theReconnectingOverlayComesAndGoes)
{
    joinAsGuest("900100200");
    // The world drops the call 20 s in and brings it back 15 s later.
    EXPECT_TRUE(corvana().waitFor("label", "Reconnecting…", 40s)) << corvana().dump();
    shoot("reconnecting");
    EXPECT_TRUE(corvana().waitForGone("label", "Reconnecting…", 20s)) << corvana().dump();
    EXPECT_TRUE(wakeControls("Leave"));
}

// A meeting link that starts the program: the meeting window shows the meeting (not the dashboard it
// started on), under the meeting's title and ID.
class MeetingFromLink : public Meeting {
protected:
    std::vector<std::string> launchArguments() const override { return {"qvxb://meet/id/100200300"}; }
};

TEST_F(MeetingFromLink, opensTheMeetingItJoinsUnderItsTitle)
{
    // A link's first join waits on the joining screen until the user says so.
    auto now = corvana().waitFor("push button", "JOIN MEETING NOW", 40s);
    ASSERT_TRUE(now) << corvana().dump();
    ASSERT_TRUE(waitUntil([&] { return now.hasState("enabled"); })) << corvana().dump();
    corvana().click(now);
    ASSERT_TRUE(corvana().waitFor("panel", "Meeting", 40s)) << "the meeting window\n" << corvana().dump();
    auto leave = corvana().waitFor("push button", "Leave", 30s);
    ASSERT_TRUE(leave) << corvana().dump();
    EXPECT_TRUE(corvana().waitFor("label", "Team stand-up")) << "the top bar\n" << corvana().dump();
    EXPECT_TRUE(corvana().waitFor("frame", "Team stand-up \u2014 ID: 100 200 300")) << "the window's title\n"
                                                                                    << corvana().dump();
    EXPECT_FALSE(corvana().application().find("push button", "JOIN AS GUEST"))
        << "the sign-in screen is gone\n"
        << corvana().dump();
    shoot("meeting-from-link");
    corvana().click(leave);
    EXPECT_TRUE(corvana().waitForGone("push button", "Leave"));
}

} // namespace
} // namespace e2e
