// The two dashboards as their users meet them: the guest's, with the way back to signing in, and
// Alice's, with her personal room, whose link she copies for another program to read.

#include "tests/e2e/CorvanaTest.h"

#include <fstream>
#include <sstream>

namespace e2e {
namespace {

using namespace std::chrono_literals;

class Dashboard : public CorvanaTest {
protected:
    void shoot(const char* name)
    {
        if (const char* folder = std::getenv("CORVANA_E2E_SHOTS"))
            input().saveScreen(std::string(folder) + "/" + name + ".ppm");
    }

    void signInAsAlice()
    {
        auto email = corvana().waitFor("entry", "Username");
        ASSERT_TRUE(email) << corvana().dump();
        corvana().click(email);
        input().type("alice@corvana.example");
        corvana().click(corvana().waitFor("push button", "NEXT"));
        auto password = corvana().waitFor("password text", "Password");
        ASSERT_TRUE(password) << corvana().dump();
        corvana().click(password);
        input().type("alice-demo-pass");
        corvana().click(corvana().waitFor("push button", "SIGN IN"));
        ASSERT_TRUE(corvana().waitFor("label", "Alice Andersen")) << corvana().dump();
    }

    // What another program on the desktop reads from the clipboard.
    std::string clipboard()
    {
        const auto out = _desktop->folder() / "xclip.out";
        std::filesystem::remove(out);
        const pid_t pid = _desktop->spawn({"xclip", "-o", "-selection", "clipboard"}, out);
        if (Desktop::waitForExit(pid, 10s) != 0)
            return "<xclip failed>";
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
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

// Until the user grants them, the dashboard says which accesses are missing, below the camera and
// microphone buttons; closing the tooltip puts it away for the run.
TEST_F(Dashboard, aGuestClosesTheAccessTooltip)
{
    auto guest = corvana().waitFor("push button", "JOIN AS GUEST");
    ASSERT_TRUE(guest) << corvana().dump();
    corvana().click(guest);
    auto message = corvana().waitFor("label", "Access Tooltip Message");
    ASSERT_TRUE(message) << corvana().dump();
    EXPECT_EQ(message.text(), "Camera and microphone not authorized");
    EXPECT_TRUE(corvana().waitFor("push button", "ALLOW ACCESS")) << corvana().dump();
    shoot("guest-access-tooltip");
    corvana().click(corvana().waitFor("push button", "Close Access Tooltip"));
    EXPECT_TRUE(corvana().waitForGone("label", "Access Tooltip Message")) << corvana().dump();
    EXPECT_TRUE(corvana().application().find("entry", "Meeting ID")) << "the dashboard stays";
}

} // namespace
} // namespace e2e
