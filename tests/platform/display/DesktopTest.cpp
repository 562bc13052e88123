// The display layer inside this process, against a virtual X server that lives as long as the process
// (GDK ends a process whose X server goes away). Skipped where Xvfb is absent.

#include "platform/display/Display.h"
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

pid_t gServer = -1;

// Starts Xvfb once and points DISPLAY at it; false when it cannot run here.
bool startServer()
{
    static bool started = [] {
        gchar* path = g_find_program_in_path("Xvfb");
        g_free(path);
        if (!path)
            return false;
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        gServer = fork();
        if (gServer == 0) {
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        std::atexit([] {
            if (gServer > 0) {
                kill(gServer, SIGTERM);
                waitpid(gServer, nullptr, 0);
            }
        });
        if (number.empty())
            return false;
        setenv("DISPLAY", (":" + number).c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        setenv("NO_AT_BRIDGE", "1", 1); // no accessibility bus: it needs a session bus the test has not
        return display::Display::open();
    }();
    return started;
}

class DisplayDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!startServer())
            GTEST_SKIP() << "no virtual X server here (scripts/install-deps.sh installs Xvfb)";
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
