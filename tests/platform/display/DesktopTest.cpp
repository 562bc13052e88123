// The display layer inside this process, against the tests' virtual X server and session bus. Skipped
// where Xvfb or dbus-daemon is absent.

#include "platform/display/Display.h"
#include "tests/platform/display/DisplayTestEnvironment.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/kit/Screen.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

class DisplayDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!display::testing::startDisplayEnvironment())
            GTEST_SKIP() << "no virtual X server or session bus here (scripts/install-deps.sh installs them)";
    }
};

TEST_F(DisplayDesktop, screensComeFromTheMonitors)
{
    EXPECT_TRUE(display::Display::isOpen());
    auto screens = kit::Screen::screens();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0]->frame(), (kit::Rect{0, 0, 800, 600}));
    // No window manager reserves anything: the work area is the whole monitor.
    EXPECT_EQ(screens[0]->visibleFrame(), (kit::Rect{0, 0, 800, 600}));
    EXPECT_EQ(screens[0]->backingScaleFactor(), 1);
}

TEST_F(DisplayDesktop, generalPasteboardTextReachesTheClipboard)
{
    auto pasteboard = foundation::Pasteboard::general();
    pasteboard->clearContents();
    ASSERT_TRUE(pasteboard->setString("copied from the kit"));
    gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "copied from the kit");
    g_free(text);
    // The clipboard telling us of our own change does not count as a change from another program.
    auto count = pasteboard->changeCount();
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    EXPECT_EQ(pasteboard->changeCount(), count);
    EXPECT_EQ(pasteboard->string(), "copied from the kit");
}

} // namespace
