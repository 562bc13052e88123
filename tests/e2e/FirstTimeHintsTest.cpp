// A first-time hint on the signed-in dashboard: the "?" beside the personal meeting's start button
// opens its hint, "GOT IT!" dismisses it, and it stays away, also after Corvana starts again; the
// personal meeting's own hint stays, as it always does.

#include "tests/e2e/CorvanaTest.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

// Drives the running program through its accessible names and roles, in two runs on one desktop.
// The first run opens and dismisses one hint while a second hint serves as the control; restart()
// then swaps in a new process on the same desktop, and the lookups are made afresh against it.
constexpr const char* kJoinModesHint = "Already connected to this meeting?";
constexpr const char* kPersonalMeetingHint = "Need to start a meeting instantly?";

class FirstTimeHints : public CorvanaTest {
protected:
    // Returns void because the ASSERT_ macros leave the function with a bare return.
    void restart()
    {
        ASSERT_EQ(corvana().terminate(), 0) << "Corvana did not quit on SIGTERM";
        // The new Program is built before the assignment destroys the old one, whose process has
        // already exited with status 0.
        _corvana = std::make_unique<Program>(*_desktop);
        ASSERT_TRUE(_corvana->start(CORVANA_PROGRAM));
        ASSERT_TRUE(_corvana->application()) << "Corvana did not come back\n" << _corvana->log();
    }
};

TEST_F(FirstTimeHints, aDismissedHintStaysAwayAfterARestart)
{
    signInAsAlice();
    auto hint = corvana().waitFor("push button", kJoinModesHint);
    ASSERT_TRUE(hint) << corvana().dump();
    // Seen before the click, so that finding it afterwards shows it stayed.
    ASSERT_TRUE(corvana().waitFor("push button", kPersonalMeetingHint)) << corvana().dump();

    corvana().click(hint);
    // The title has the same text as the "?" button, so the role "label" tells the open popover
    // from the button.
    ASSERT_TRUE(corvana().waitFor("label", kJoinModesHint)) << "the hint's title\n" << corvana().dump();
    ASSERT_TRUE(corvana().waitFor("label", "Join using Screen Share Only to share or view a presentation "
                                           "without audio or video."))
        << corvana().dump();
    shoot("first-time-hint-open");
    auto gotIt = corvana().waitFor("push button", "GOT IT!");
    ASSERT_TRUE(gotIt) << corvana().dump();
    corvana().click(gotIt);
    EXPECT_TRUE(corvana().waitForGone("push button", "GOT IT!")) << "the popover closes\n"
                                                                 << corvana().dump();
    EXPECT_TRUE(corvana().waitForGone("push button", kJoinModesHint)) << "the hint is seen\n"
                                                                      << corvana().dump();
    EXPECT_TRUE(corvana().waitFor("push button", kPersonalMeetingHint)) << "a persistent hint stays";

    restart();
    ASSERT_TRUE(corvana().waitFor("label", "Alice Andersen")) << corvana().dump();
    // This wait comes before the absence check: once the other hint shows, a missing button means
    // dismissed, not a dashboard still loading.
    ASSERT_TRUE(corvana().waitFor("push button", kPersonalMeetingHint)) << corvana().dump();
    EXPECT_FALSE(corvana().application().find("push button", kJoinModesHint))
        << "the seen hint does not come back\n"
        << corvana().dump();
}

} // namespace
} // namespace e2e
