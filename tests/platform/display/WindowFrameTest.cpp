// A window's frame on the tests' virtual X server: where the kit puts a window is where it shows,
// whether the frame falls between pixels, the window system reports an older place as the kit moves it
// on, or a window manager drops the request. Skipped where Xvfb or dbus-daemon is absent.

#include "platform/display/Display.h"
#include "platform/foundation/RunLoop.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "tests/support/display/DisplayTestEnvironment.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#undef None

namespace {

using display::testing::turnUntil;
using namespace std::chrono_literals;

// A window's place and size as the X server has it: whole pixels from the screen's top left.
struct Pixels {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Pixels&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Pixels& p)
{
    return out << p.x << "," << p.y << " " << p.width << "x" << p.height;
}

// Stands in for a window manager while it lives: it is handed the requests of the windows to be mapped,
// moved and resized, drops the first `drop` moves and resizes as a window manager busy elsewhere may,
// and carries out the rest.
class DroppingWindowManager {
public:
    DroppingWindowManager(::Display* x, int drop)
        : _x(x)
        , _drop(drop)
    {
        XSelectInput(_x, DefaultRootWindow(_x), SubstructureRedirectMask);
        XSync(_x, False);
    }
    ~DroppingWindowManager()
    {
        XSelectInput(_x, DefaultRootWindow(_x), NoEventMask);
        XSync(_x, False);
    }
    DroppingWindowManager(const DroppingWindowManager&) = delete;
    DroppingWindowManager& operator=(const DroppingWindowManager&) = delete;

    // Handles the requests that arrived.
    void serve()
    {
        while (XPending(_x)) {
            XEvent event;
            XNextEvent(_x, &event);
            if (event.type == MapRequest) {
                XMapWindow(_x, event.xmaprequest.window);
            } else if (event.type == ConfigureRequest) {
                const XConfigureRequestEvent& request = event.xconfigurerequest;
                if (++_requests <= _drop)
                    continue;
                XWindowChanges changes{};
                changes.x = request.x;
                changes.y = request.y;
                changes.width = request.width;
                changes.height = request.height;
                XConfigureWindow(_x, request.window, request.value_mask & (CWX | CWY | CWWidth | CWHeight),
                                 &changes);
            }
        }
        XFlush(_x);
    }
    int requests() const { return _requests; }

private:
    ::Display* _x;
    int _drop;
    int _requests = 0;
};

class DisplayWindowFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!display::testing::startDisplayEnvironment())
            GTEST_SKIP() << "no virtual X server or session bus here (scripts/install-deps.sh installs them)";
        _x = XOpenDisplay(gdk_display_get_name(gdk_display_get_default()));
        ASSERT_NE(_x, nullptr);
        window = kit::Window::make({100, 300, 240, 160});
        // Named for the test alone: the windows of earlier tests of the process may still be there.
        window->setTitle(std::string("Frame test ") +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        window->setBackgroundColor(kit::Color(0, 0.5, 0, 1));
        // The reports are followed from before the window shows.
        ASSERT_TRUE(xid() && gtkWindow());
        _configureHook = g_signal_connect(gtkWindow(), "event", G_CALLBACK(onEvent), this);
        window->orderFront();
        ASSERT_TRUE(turnUntil([&] { return reportedAt(pixelsOf(window->frame())); }))
            << "shown at " << onScreen();
    }

    void TearDown() override
    {
        if (_configureHook)
            g_signal_handler_disconnect(gtkWindow(), _configureHook);
        if (window)
            window->orderOut();
        turnUntil([] { return false; }, 20ms);
        if (_x)
            XCloseDisplay(_x);
    }

    // The pixels a kit frame covers, rounded as the window system is asked for them.
    static Pixels pixelsOf(const kit::Rect& frame)
    {
        const double screenHeight = kit::Screen::screens().front()->frame().height();
        return {int(std::lround(frame.minX())), int(std::lround(screenHeight - frame.maxY())),
                int(std::lround(frame.width())), int(std::lround(frame.height()))};
    }

    GtkWidget* gtkWindow() const
    {
        GtkWidget* found = nullptr;
        GList* toplevels = gtk_window_list_toplevels();
        for (GList* item = toplevels; item; item = item->next)
            if (const char* title = gtk_window_get_title(GTK_WINDOW(item->data));
                title && title == window->title())
                found = GTK_WIDGET(item->data);
        g_list_free(toplevels);
        return found;
    }
    Window xid() const { return window->systemWindowID().value_or(0); }

    // Where the X server has the window now, asked on a connection of the test's own.
    Pixels onScreen() const
    {
        XWindowAttributes attributes{};
        int x = 0, y = 0;
        ::Window child = 0;
        if (!XGetWindowAttributes(_x, xid(), &attributes) ||
            !XTranslateCoordinates(_x, xid(), DefaultRootWindow(_x), 0, 0, &x, &y, &child))
            return {};
        return {x, y, attributes.width, attributes.height};
    }

    // Whether the window is at `pixels` on the X server and the display layer has been told so.
    bool reportedAt(const Pixels& pixels) const { return onScreen() == pixels && _lastReport == pixels; }

    // Moves the window behind the display layer's back, as the window manager or the user through it
    // would.
    void moveFromOutside(int x, int y)
    {
        XMoveWindow(_x, xid(), x, y);
        XSync(_x, False);
    }

    static gboolean onEvent(GtkWidget*, GdkEvent* event, gpointer self)
    {
        auto* test = static_cast<DisplayWindowFrame*>(self);
        if (event->type == GDK_CONFIGURE) {
            test->_lastReport = Pixels{event->configure.x, event->configure.y, event->configure.width,
                                       event->configure.height};
            // Before the display layer sees the report.
            if (test->_onReport && test->_onReport->first == *test->_lastReport)
                std::exchange(test->_onReport, std::nullopt)->second();
        }
        return FALSE;
    }

    std::shared_ptr<kit::Window> window;
    ::Display* _x = nullptr;
    gulong _configureHook = 0;
    std::optional<Pixels> _lastReport;
    // What to do as the report of a place comes in, once.
    std::optional<std::pair<Pixels, std::function<void()>>> _onReport;
};

TEST_F(DisplayWindowFrame, aFrameBetweenPixelsShowsRoundedAndTheKitKeepsItWhole)
{
    // The floating widget's frame, 16:9 video over a 32-point bar, below a 28-point title bar.
    const kit::Rect between{100.4, 300.0168728908886, 240, 166.98312710911136};
    window->setFrame(between);
    const Pixels rounded = pixelsOf(between);
    ASSERT_TRUE(turnUntil([&] { return reportedAt(rounded); })) << "at " << onScreen() << ", not " << rounded;
    EXPECT_EQ(window->frame(), between) << kit::toString(window->frame());

    // Moved by the window system, the kit takes the new place and keeps its own size.
    moveFromOutside(300, 50);
    EXPECT_TRUE(turnUntil(
        [&] { return window->frame().minX() == 300 && std::abs(window->frame().maxY() - 550) < 1e-9; }, 10s))
        << kit::toString(window->frame());
    ;
    EXPECT_EQ(window->frame().size, between.size) << kit::toString(window->frame());
    EXPECT_EQ(onScreen(), (Pixels{300, 50, 240, 167}));
}

TEST_F(DisplayWindowFrame, aFrameTheKitGivesWhileTheWindowSystemReportsAnEarlierPlaceIsNotLost)
{
    // The report of a move from outside comes in just as the kit has put the window elsewhere, before it
    // has asked the window system for that.
    const kit::Rect wanted{500, 100, 240, 160};
    _onReport = {Pixels{20, 20, 240, 160}, [&] { window->setFrame(wanted); }};
    moveFromOutside(20, 20);
    EXPECT_TRUE(turnUntil([&] { return reportedAt(pixelsOf(wanted)); }, 10s))
        << "at " << onScreen() << ", not " << pixelsOf(wanted);
    EXPECT_EQ(window->frame(), wanted) << kit::toString(window->frame());
}

TEST_F(DisplayWindowFrame, aMoveAWindowManagerDropsIsAskedForAgain)
{
    DroppingWindowManager manager(_x, 1);
    const kit::Rect wanted{400, 200, 240, 160};
    window->setFrame(wanted);
    EXPECT_TRUE(turnUntil(
        [&] {
            manager.serve();
            return reportedAt(pixelsOf(wanted));
        },
        10s))
        << "at " << onScreen() << ", not " << pixelsOf(wanted) << " after " << manager.requests()
        << " request(s)";
    EXPECT_EQ(window->frame(), wanted) << kit::toString(window->frame());
    EXPECT_GE(manager.requests(), 2);
}

} // namespace
