// The two dashboards as their users meet them: the guest's, with the way back to signing in, and
// Alice's, with her personal room, whose link she copies for another program to read.

#include "tests/e2e/CorvanaTest.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

class Dashboard : public CorvanaTest {
protected:
};

TEST_F(Dashboard, aGuestSeesTheJoinFormAndCanGoBackToSigningIn)
{
    auto guest = corvana().waitFor("push button", "JOIN AS GUEST");
    ASSERT_TRUE(guest) << corvana().dump();
    corvana().click(guest);
    ASSERT_TRUE(corvana().waitFor("entry", "Meeting ID")) << corvana().dump();
    auto signIn = corvana().waitFor("push button", "Have an account? Sign in");
    ASSERT_TRUE(signIn) << corvana().dump();
    shoot("guest-dashboard");
    corvana().click(signIn);
    EXPECT_TRUE(corvana().waitFor("entry", "Username")) << "the sign-in screen is back\n" << corvana().dump();
}

TEST_F(Dashboard, aliceSeesHerPersonalRoomAndCopiesItsLinkForAnotherProgram)
{
    signInAsAlice();
    ASSERT_TRUE(corvana().waitFor("label", "MY PERSONAL MEETING INFO")) << corvana().dump();
    EXPECT_TRUE(corvana().waitFor("label", "JOIN BY MEETING ID")) << "the join panel\n" << corvana().dump();
    auto copy = corvana().waitFor("push button", "Copy personal meeting URL");
    ASSERT_TRUE(copy) << corvana().dump();
    shoot("signed-in-dashboard");
    corvana().click(copy);
    EXPECT_TRUE(waitUntil([&] { return clipboard() == "https://corvana.example/alice"; })) << clipboard();

    // Then she starts her room, choosing how to join (no audio choice is saved yet): the meeting
    // window shows it.
    auto start = corvana().waitFor("push button", "START");
    ASSERT_TRUE(start) << corvana().dump();
    corvana().click(start);
    auto computerAudio = corvana().waitFor("menu item", "Join with Computer Audio");
    ASSERT_TRUE(computerAudio) << corvana().dump();
    corvana().click(computerAudio);
    ASSERT_TRUE(corvana().waitFor("panel", "Meeting", 40s)) << "her room\n" << corvana().dump();
    EXPECT_TRUE(corvana().waitFor("label", "Alice Andersen's room")) << corvana().dump();
    shoot("alice-room");
    corvana().click(corvana().waitFor("push button", "Leave"));
}

// With the camera's access refused (the default world's desktop grants both when asked).
class DashboardWithoutCamera : public Dashboard {
protected:
    void prepareHome() override
    {
        _desktop->setEnvironment("CORVANA_WORLD",
                                 std::string(CORVANA_E2E_DIR) +
                                     "/../../resources/simservice/camera-refused-world.json");
    }
};

// Until the user grants them, the dashboard says which accesses are missing, below the camera and
// microphone buttons; closing the tooltip puts it away for the run.
TEST_F(DashboardWithoutCamera, aGuestClosesTheAccessTooltip)
{
    auto guest = corvana().waitFor("push button", "JOIN AS GUEST");
    ASSERT_TRUE(guest) << corvana().dump();
    corvana().click(guest);
    auto message = corvana().waitFor("label", "Access Tooltip Message");
    ASSERT_TRUE(message) << corvana().dump();
    EXPECT_EQ(message.text(), "Camera not authorized");
    EXPECT_TRUE(corvana().waitFor("push button", "ALLOW ACCESS")) << corvana().dump();
    shoot("guest-access-tooltip");
    corvana().click(corvana().waitFor("push button", "Close Access Tooltip"));
    EXPECT_TRUE(corvana().waitForGone("label", "Access Tooltip Message")) << corvana().dump();
    EXPECT_TRUE(corvana().application().find("entry", "Meeting ID")) << "the dashboard stays";
}

} // namespace
} // namespace e2e
