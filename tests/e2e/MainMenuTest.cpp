// The application's menu as a new user finds it on this desktop: a menu button in the main window's
// title bar, beside "?", opened by a click or by F10, its items on the accessibility bus; a signed-in
// user signs out from it. Its key equivalents are the desktop's: Ctrl, shown as "Ctrl+", pressed for real.

#include "tests/e2e/CorvanaTest.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

class MainMenu : public CorvanaTest {
protected:
    DesktopOptions desktopOptions() const override
    {
        return {.width = 1600, .height = 1000, .windowManager = true};
    }

    Accessible menuButton()
    {
        auto button = corvana().waitFor("push button", "Main Menu");
        EXPECT_TRUE(button) << corvana().dump();
        return button;
    }
};

TEST_F(MainMenu, theTitleBarsMenuButtonOpensTheMenuAndSignsOut)
{
    signInAsAlice();
    if (HasFatalFailure())
        return;
    auto button = menuButton();
    ASSERT_TRUE(button);
    // In the title bar, right of the help button and left of the window's own buttons.
    auto frame = corvana().application().find("frame", "");
    ASSERT_TRUE(frame) << corvana().dump();
    const auto bar = frame.extents();
    const auto at = button.extents();
    EXPECT_LT(at.y + at.height, bar.y + 30) << "in the title bar";
    EXPECT_GT(at.x, bar.x + bar.width - 140) << "by the window's buttons";
    if (auto help = corvana().application().find("push button", "Help")) {
        EXPECT_LT(help.extents().x, at.x) << "the help button stands left of it";
    }

    corvana().click(button);
    auto application = corvana().waitFor("menu item", "Corvana", 10s);
    ASSERT_TRUE(application) << "the main menu\n" << corvana().dump();
    EXPECT_TRUE(corvana().waitFor("menu item", "Help", 5s)) << corvana().dump();
    shoot("main-menu");
    // The application menu opens beside its row.
    input().moveTo(application.extents().centerX(), application.extents().centerY());
    auto signOut = corvana().waitFor("menu item", "Sign Out", 10s);
    ASSERT_TRUE(signOut) << corvana().dump();
    EXPECT_TRUE(signOut.hasState("enabled")) << "a signed-in user outside a meeting may sign out";
    EXPECT_TRUE(corvana().waitFor("menu item", "Quit Corvana", 5s)) << corvana().dump();
    shoot("main-menu-application");
    // Along the application row into the submenu, then down to the item, as a hand would.
    const auto row = application.extents();
    input().moveTo(row.x + row.width - 4, row.centerY());
    input().moveTo(signOut.extents().x + 10, row.centerY());
    corvana().click(signOut);
    EXPECT_TRUE(corvana().waitFor("entry", "Username", 30s)) << "signed out, on the sign-in screen\n"
                                                             << corvana().dump();
    EXPECT_TRUE(corvana().waitForGone("menu item", "Sign Out", 5s)) << "the menu closed";
}

TEST_F(MainMenu, f10OpensTheMenuAndTheKeyboardWalksIt)
{
    ASSERT_TRUE(corvana().waitFor("entry", "Username")) << corvana().dump();
    ASSERT_TRUE(menuButton());
    // The sign-in screen's field has the focus; F10 still goes to the menu.
    input().key("F10");
    ASSERT_TRUE(corvana().waitFor("menu item", "Corvana", 10s)) << "F10 opened no menu\n" << corvana().dump();
    input().key("Down");
    auto signOut = corvana().waitFor("menu item", "Sign Out", 10s);
    ASSERT_TRUE(signOut) << "the application menu\n" << corvana().dump();
    EXPECT_FALSE(signOut.hasState("enabled")) << "nobody is signed in";
    input().key("Escape");
    EXPECT_TRUE(corvana().waitForGone("menu item", "Corvana", 10s)) << "Esc closes the menu";

    // The Help menu's pages open in the browser.
    input().key("F10");
    ASSERT_TRUE(corvana().waitFor("menu item", "Help", 10s)) << corvana().dump();
    input().key("Down");
    input().key("Down");
    ASSERT_TRUE(corvana().waitFor("menu item", "Support Center", 10s)) << corvana().dump();
    input().key("Right");
    input().key("Down");
    input().key("Return");
    EXPECT_TRUE(
        waitUntil([&] { return opened().find("/knowledge/corvana-app-overview") != std::string::npos; }, 10s))
        << "opened: " << opened() << "\n"
        << corvana().dump();
}

TEST_F(MainMenu, checkForUpdatesSaysTheRunningVersionIsTheNewest)
{
    signInAsAlice();
    if (HasFatalFailure())
        return;
    auto button = menuButton();
    ASSERT_TRUE(button);
    corvana().click(button);
    auto application = corvana().waitFor("menu item", "Corvana", 10s);
    ASSERT_TRUE(application) << corvana().dump();
    input().moveTo(application.extents().centerX(), application.extents().centerY());
    auto check = corvana().waitFor("menu item", "Check for updates...", 10s);
    ASSERT_TRUE(check) << corvana().dump();
    EXPECT_TRUE(check.hasState("enabled")) << "no check runs yet";
    const auto row = application.extents();
    input().moveTo(row.x + row.width - 4, row.centerY());
    input().moveTo(check.extents().x + 10, row.centerY());
    corvana().click(check);
    EXPECT_TRUE(corvana().waitFor("label", "You're up-to-date!", 30s))
        << "the default world's feed lists this version\n"
        << corvana().dump();
    shoot("check-for-updates-up-to-date");
}

// Ctrl is the command key here: pressed on the dashboard, Ctrl+, opens Preferences and Ctrl+Q quits.
TEST_F(MainMenu, ctrlCommaOpensPreferencesAndCtrlQQuitsFromTheDashboard)
{
    ASSERT_TRUE(corvana().waitFor("entry", "Username")) << corvana().dump();
    ASSERT_TRUE(menuButton());
    input().key("F10");
    ASSERT_TRUE(corvana().waitFor("menu item", "Corvana", 10s)) << corvana().dump();
    input().key("Down");
    ASSERT_TRUE(corvana().waitFor("menu item", "Quit Corvana", 10s)) << corvana().dump();
    // The rows' key labels ("Ctrl+,", "Ctrl+Q") are drawn, not named on the accessibility bus: the
    // picture shows them.
    shoot("main-menu-keys");
    input().key("Escape");
    ASSERT_TRUE(corvana().waitForGone("menu item", "Corvana", 10s));

    // The sign-in field has the focus: the keys still reach the menu.
    input().key("comma", true);
    EXPECT_TRUE(corvana().waitFor("check box", "Show Menulet Checkbox", 30s)) << "Ctrl+, opened Preferences\n"
                                                                              << corvana().dump();
    input().key("q", true);
    EXPECT_EQ(Desktop::waitForExit(corvana().pid(), 60s), 0) << "Ctrl+Q quit Corvana\n" << corvana().log();
}

TEST_F(MainMenu, ctrlCommaAndCtrlQWorkInAMeeting)
{
    joinAsGuest("100200300");
    if (HasFatalFailure())
        return;
    input().key("comma", true);
    EXPECT_TRUE(corvana().waitFor("check box", "Show Menulet Checkbox", 30s))
        << "Ctrl+, opened Preferences from the meeting\n"
        << corvana().dump();
    input().key("q", true);
    EXPECT_EQ(Desktop::waitForExit(corvana().pid(), 60s), 0) << "Ctrl+Q left the meeting and quit\n"
                                                             << corvana().log();
}

} // namespace
} // namespace e2e
