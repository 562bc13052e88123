// A guest joins meetings of the world from the join form by clicks and typing, as a user does.

#include "tests/e2e/CorvanaTest.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

// Drives the join form through four outcomes, chosen by the meeting ID typed: 100200300 lands in a
// meeting, 909090909 ends with a drop by the moderator, 200300400 is locked and 300400500 asks for
// a passcode. Each test first calls goOnAsGuest, because the form must be up before typeInto can
// fill its fields, and then submits through clickJoin. Elements are looked up through corvana() by
// role and name, while raw keys and pointer moves go through input() to whatever has the focus or
// lies under the pointer.
class GuestJoin : public CorvanaTest {
protected:
    // A returning user who chose computer audio for every meeting: the meeting starts without the
    // audio question.
    void prepareHome() override { writeSettings(R"({"AudioSelection": "computer"})"); }

    // From the sign-in screen to the guest's join form.
    void goOnAsGuest()
    {
        // Waits for the Meeting ID field after the click, so that callers can type at once.
        auto guest = corvana().waitFor("push button", "JOIN AS GUEST");
        ASSERT_TRUE(guest) << corvana().dump();
        corvana().click(guest);
        ASSERT_TRUE(corvana().waitFor("entry", "Meeting ID")) << corvana().dump();
    }

    void clickJoin()
    {
        // The button can be found before it accepts a click, so its enabled state is polled too.
        // With a blank meeting ID this wait fails. The passcode test uses the same helper to
        // submit its passcode.
        auto join = corvana().waitFor("push button", "Join View Join Button");
        ASSERT_TRUE(join) << corvana().dump();
        ASSERT_TRUE(waitUntil([&] { return join.hasState("enabled"); })) << corvana().dump();
        corvana().click(join);
    }
};

TEST_F(GuestJoin, joinsFromTheFormSeesTheJoiningScreenLandsInTheMeetingAndLeaves)
{
    goOnAsGuest();
    auto join = corvana().waitFor("push button", "Join View Join Button");
    ASSERT_TRUE(join);
    // Three spaces go in first and the name second, so an empty name cannot be what keeps Join
    // disabled in the check below.
    typeInto("Meeting ID", "   ");
    typeInto("Participant Name", "Gail Guest");
    EXPECT_FALSE(join.hasState("enabled")) << "a meeting ID of spaces does not enable Join";
    auto meetingID = corvana().waitFor("entry", "Meeting ID");
    corvana().click(meetingID);
    // Typing the name moved the focus away, hence the click back. One BackSpace removes each of
    // the three spaces, leaving the field empty for the real ID.
    for (int i = 0; i < 3; ++i)
        input().key("BackSpace");
    input().type("100200300");
    shoot("join-form");
    clickJoin();
    EXPECT_TRUE(corvana().waitFor("label", "Joining meeting…", 10s)) << corvana().dump();
    EXPECT_TRUE(corvana().waitFor("label", "Joining Consent", 10s)) << "the consent text shows while joining";
    shoot("joining");

    auto leave = corvana().waitFor("push button", "Leave");
    ASSERT_TRUE(leave) << corvana().dump();
    EXPECT_TRUE(corvana().waitFor("label", "Team stand-up")) << "the meeting window's top bar";
    shoot("meeting");
    // The meeting window's own Leave, found again now that the joining screen is gone.
    leave = corvana().waitFor("push button", "Leave");
    // The call controls hide while the pointer rests; moving it over the meeting brings them back.
    const auto window = corvana().waitFor("panel", "Meeting").extents();
    // Two moves 8 pixels apart make sure the pointer really travels, even if it already rested at
    // the centre.
    input().moveTo(window.centerX(), window.centerY());
    input().moveTo(window.centerX() + 8, window.centerY() + 8);
    // Hidden controls lie above the window's top edge. With the window at y = 40, a Leave button
    // at y = -10 is still hidden and one at y = 48 can be clicked.
    ASSERT_TRUE(waitUntil([&] { return leave.extents().y >= window.y; })) << corvana().dump();
    corvana().click(leave);
    EXPECT_TRUE(corvana().waitFor("entry", "Meeting ID")) << "back on the guest's dashboard\n"
                                                          << corvana().dump();
    EXPECT_TRUE(corvana().waitForGone("push button", "Leave"));
}

TEST_F(GuestJoin, seesWhyTheMeetingEndedUntilItIsDismissed)
{
    goOnAsGuest();
    typeInto("Meeting ID", "909090909");
    typeInto("Participant Name", "Gail Guest");
    clickJoin();
    ASSERT_TRUE(corvana().waitFor("push button", "Leave")) << corvana().dump();
    // Joining succeeds first; the drop comes from the world afterwards, hence the longer wait.
    EXPECT_TRUE(corvana().waitFor("label", "The moderator has dropped you", 20s)) << corvana().dump();
    shoot("disconnect-reason");
    auto dismiss = corvana().waitFor("push button", "DISMISS");
    ASSERT_TRUE(dismiss) << corvana().dump();
    corvana().click(dismiss);
    EXPECT_TRUE(corvana().waitForGone("label", "The moderator has dropped you"));
}

TEST_F(GuestJoin, aLockedMeetingShowsItsSheet)
{
    goOnAsGuest();
    typeInto("Meeting ID", "200300400");
    typeInto("Participant Name", "Gail Guest");
    clickJoin();
    EXPECT_TRUE(corvana().waitFor("label", "The meeting is locked", 15s)) << corvana().dump();
    shoot("locked");
    auto okay = corvana().waitFor("push button", "OK");
    ASSERT_TRUE(okay) << corvana().dump();
    corvana().click(okay);
    EXPECT_TRUE(corvana().waitForGone("label", "The meeting is locked"));
    // Looks at the showing state, since finding the button does not by itself prove that the form
    // is visible.
    auto join = corvana().waitFor("push button", "Join View Join Button");
    EXPECT_TRUE(waitUntil([&] { return join.hasState("showing"); })) << "the form is back";
}

TEST_F(GuestJoin, aMeetingWithAPasscodeAsksForItAndTakesIt)
{
    goOnAsGuest();
    typeInto("Meeting ID", "300400500");
    typeInto("Participant Name", "Gail Guest");
    clickJoin();
    EXPECT_TRUE(corvana().waitFor("label", "This meeting needs a passcode.", 15s)) << corvana().dump();
    auto passcode = corvana().waitFor("entry", "Passcode");
    ASSERT_TRUE(passcode);
    // The passcode is typed without clicking the field, so the keys reach it only once it has the
    // focus.
    EXPECT_TRUE(waitUntil([&] { return passcode.hasState("focused"); }))
        << "the passcode field has the focus";
    shoot("passcode");
    input().type("4321");
    // Reads the text back before submitting, so that Join is not clicked on a half-typed passcode.
    ASSERT_TRUE(waitUntil([&] { return passcode.text() == "4321"; })) << passcode.text();
    clickJoin();
    EXPECT_TRUE(corvana().waitFor("push button", "Leave", 20s)) << corvana().dump();
}

} // namespace
} // namespace e2e
