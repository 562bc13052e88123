// Signing in as a user does it: clicks into the fields, typing, clicks on the buttons.

#include "tests/e2e/CorvanaTest.h"

#include <iostream>

namespace e2e {
namespace {

using namespace std::chrono_literals;

class SignIn : public CorvanaTest {};

TEST_F(SignIn, byPasswordWithClicksIntoTheFieldsAndOnTheButtons)
{
    auto email = corvana().waitFor("entry", "Username");
    ASSERT_TRUE(email) << corvana().dump();
    corvana().click(email);
    ASSERT_TRUE(waitUntil([&] { return email.hasState("focused"); })) << corvana().dump();
    input().type("alice@corvana.example");
    ASSERT_TRUE(waitUntil([&] { return email.text() == "alice@corvana.example"; })) << email.text();

    auto next = corvana().waitFor("push button", "NEXT");
    ASSERT_TRUE(next) << corvana().dump();
    corvana().click(next);

    auto password = corvana().waitFor("password text", "Password");
    ASSERT_TRUE(password) << corvana().dump();
    corvana().click(password);
    input().type("alice-demo-pass");
    auto signIn = corvana().waitFor("push button", "SIGN IN");
    ASSERT_TRUE(signIn) << corvana().dump();
    corvana().click(signIn);

    EXPECT_TRUE(corvana().waitFor("label", "Alice Andersen")) << "the signed-in dashboard greets her\n"
                                                              << corvana().dump();
    EXPECT_EQ(corvana().terminate(), 0) << "Corvana did not quit on SIGTERM after signing in";
}

// Bob signs in through his organisation's identity provider: Corvana opens its page in the browser,
// the browser signs him on there and hands the redirect back to Corvana through the URL scheme.
TEST_F(SignIn, bySingleSignOnThroughTheBrowser)
{
    auto email = corvana().waitFor("entry", "Username");
    ASSERT_TRUE(email) << corvana().dump();
    corvana().click(email);
    input().type("bob@corvana.example");
    corvana().click(corvana().waitFor("push button", "NEXT"));
    EXPECT_TRUE(waitUntil([&] { return opened().find("/v1/sso/idp") != std::string::npos; }))
        << "the identity provider's page was not opened; opened: " << opened();
    EXPECT_TRUE(corvana().waitFor("label", "Bob Brennan")) << corvana().dump();
}

TEST_F(SignIn, theHelpButtonOpensTheSupportPage)
{
    auto help = corvana().waitFor("push button", "Help");
    ASSERT_TRUE(help) << corvana().dump();
    corvana().click(help);
    EXPECT_TRUE(waitUntil([&] { return opened().find("https://") != std::string::npos; }))
        << "opened: " << opened();
}

TEST_F(SignIn, joinAsGuestLeavesTheSignInScreenForTheGuestDashboard)
{
    auto guest = corvana().waitFor("push button", "JOIN AS GUEST");
    ASSERT_TRUE(guest) << corvana().dump();
    corvana().click(guest);
    EXPECT_TRUE(corvana().waitFor("entry", "Meeting ID")) << "the guest's join form\n" << corvana().dump();
    EXPECT_TRUE(corvana().waitForGone("entry", "Username"));
}

// From the X server's press to a button's pressed look on the screen, on the sign-in screen: the
// title bar's close button darkens while pressed (a press dragged off it and released elsewhere does
// nothing). The figure is reported; the bound only catches a press that is not shown in good time (the
// sanitizer build on a loaded machine is slow).
TEST_F(SignIn, aPressOnAButtonShowsItsPressedLookAtOnce)
{
    ASSERT_TRUE(corvana().waitFor("entry", "Username"));
    auto close = corvana().waitFor("push button", "Close");
    ASSERT_TRUE(close) << corvana().dump();
    auto rect = close.extents();
    input().moveTo(rect.centerX(), rect.centerY());
    std::this_thread::sleep_for(300ms); // the hover look settles first
    const auto before = input().areaHash(rect.x, rect.y, rect.width, rect.height);
    const auto pressed = std::chrono::steady_clock::now();
    input().press();
    // Read the screen as often as it can be read: the figure should not be the polling interval.
    bool changed = false;
    while (!changed && std::chrono::steady_clock::now() - pressed < 5s)
        changed = input().areaHash(rect.x, rect.y, rect.width, rect.height) != before;
    const auto shown = std::chrono::steady_clock::now();
    input().moveTo(rect.x - 200, rect.y + 300);
    std::this_thread::sleep_for(50ms);
    input().release();
    ASSERT_TRUE(changed) << "the button never showed a pressed look";
    const auto milliseconds = std::chrono::duration<double, std::milli>(shown - pressed).count();
    RecordProperty("pressToPressedLookMs", std::to_string(milliseconds));
    std::cout << "press to pressed look: " << milliseconds << " ms\n";
    EXPECT_LT(milliseconds, 500);
    EXPECT_TRUE(corvana().waitFor("entry", "Username")) << "a press released off the button closes nothing";
}

// The press is held on a button while the session asks Corvana to end: it ends anyway.
TEST_F(SignIn, quittingWhileAButtonIsHeldDownEndsTheApp)
{
    auto email = corvana().waitFor("entry", "Username");
    ASSERT_TRUE(email);
    corvana().click(email);
    input().type("alice@corvana.example");
    auto next = corvana().waitFor("push button", "NEXT");
    ASSERT_TRUE(next);
    auto rect = next.extents();
    input().moveTo(rect.centerX(), rect.centerY());
    std::this_thread::sleep_for(50ms);
    input().press();
    std::this_thread::sleep_for(300ms); // the button tracks the press now
    EXPECT_EQ(corvana().terminate(10s), 0) << "Corvana did not quit while a press was held";
    input().release();
}

// With the cluster menus turned on, the sign-in screen offers the world's clusters in a dropdown.
class ClusterDropdown : public CorvanaTest {
protected:
    void prepareHome() override { writeSettings(R"({"clusterMenusVisible": true})"); }
};

TEST_F(ClusterDropdown, opensByAClickAndTakesTheRowClicked)
{
    ASSERT_TRUE(corvana().waitFor("entry", "Username"));
    auto dropdown = corvana().application().find("combo box", "");
    ASSERT_TRUE(dropdown) << corvana().dump();
    const std::string before = dropdown.name();
    corvana().click(dropdown);
    Accessible other;
    ASSERT_TRUE(waitUntil([&] {
        for (const auto& item : corvana().application().findAll("menu item"))
            if (item.name() != before && !item.name().empty())
                return bool(other = item);
        return false;
    })) << "the menu did not open with another cluster\n"
        << corvana().dump();
    const std::string chosen = other.name();
    corvana().click(other);
    EXPECT_TRUE(corvana().waitForGone("menu item", chosen)) << "the menu closes";
    EXPECT_TRUE(waitUntil([&] { return dropdown.name() == chosen; }))
        << "shows " << dropdown.name() << ", not " << chosen;
}

} // namespace
} // namespace e2e
