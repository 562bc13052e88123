// Titled windows on the tests' virtual X server: the kit draws their title bar, and presses on it are
// handed to the window system. Without a window manager GDK moves and resizes the window itself, as a
// window manager would. Skipped where Xvfb or dbus-daemon is absent.

#include "platform/display/Display.h"
#include "platform/display/X11Desktop.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Time.h"
#include "platform/kit/Window.h"
#include "platform/kit/WindowTitlebar.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/drawing/ImageRep.h"
#include "tests/support/display/DisplayTestEnvironment.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace {

using display::testing::turnUntil;

double brightness(const kit::Color& c)
{
    return c.redComponent() + c.greenComponent() + c.blueComponent();
}

constexpr unsigned kStyle = kit::WindowStyleMask::titled | kit::WindowStyleMask::closable |
                            kit::WindowStyleMask::miniaturizable | kit::WindowStyleMask::resizable;

class DisplayTitlebar : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!display::testing::startDisplayEnvironment())
            GTEST_SKIP() << "no virtual X server or session bus here (scripts/install-deps.sh installs them)";
        // Other tests of the process may have pointed DISPLAY elsewhere since.
        setenv("DISPLAY", gdk_display_get_name(gdk_display_get_default()), 1);
        desktop = display::X11Desktop::open();
        ASSERT_NE(desktop, nullptr);
        window = kit::Window::make({100, 200, 300, 160}, kStyle);
        window->setTitle("Bar test");
        window->setBackgroundColor(kit::Color(0, 0, 1, 1));
        window->makeKeyAndOrderFront();
        ASSERT_TRUE(turnUntil([&] {
            return colourAt(window->frame().midX(), window->frame().minY() + 40).blueComponent() > 0.95;
        })) << "the window was not painted";
    }

    void TearDown() override
    {
        if (window)
            window->orderOut();
        turnUntil([] { return false; }, std::chrono::milliseconds(20));
    }

    // The colour on the screen at a point of it (kit coordinates, y up).
    kit::Color colourAt(double x, double y) const
    {
        auto screen = desktop->screenPicture();
        return screen ? screen->colorAt(int(x), screen->pixelsHigh() - 1 - int(y)) : kit::Color(0, 0, 0, 0);
    }
    // A point of the window's title bar, `x` points from its left end.
    kit::Point onBar(double x) const { return {window->frame().minX() + x, window->frame().maxY() - 14}; }

    // Whether some client holds the pointer on the X server (GDK's own move or resize does until
    // the release), asked from a connection of our own.
    static bool serverGrabbed()
    {
        ::Display* x = XOpenDisplay(gdk_display_get_name(gdk_display_get_default()));
        if (!x)
            return false;
        int result = XGrabPointer(x, DefaultRootWindow(x), False, ButtonPressMask, GrabModeAsync,
                                  GrabModeAsync, 0, 0, CurrentTime);
        if (result == GrabSuccess)
            XUngrabPointer(x, CurrentTime);
        XCloseDisplay(x);
        return result == AlreadyGrabbed;
    }

    // Whether GDK has seen a press begin a grab: it has handled the press.
    bool pointerGrabbed() const
    {
        GdkDisplay* display = gdk_display_get_default();
        return gdk_display_device_is_grabbed(display,
                                             gdk_seat_get_pointer(gdk_display_get_default_seat(display)));
    }

    // Presses at `from`, drags to `to` and releases, letting the window system take the drag.
    void drag(kit::Point from, kit::Point to)
    {
        ASSERT_TRUE(desktop->moveMouse(from));
        ASSERT_TRUE(desktop->mouseButton(0, true));
        ASSERT_TRUE(turnUntil([&] { return pointerGrabbed(); })) << "no move or resize began";
        for (int step = 1; step <= 4; ++step) {
            ASSERT_TRUE(desktop->moveMouse(
                {from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4}));
            turnUntil([] { return false; }, std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(desktop->mouseButton(0, false));
        ASSERT_TRUE(turnUntil([&] { return !serverGrabbed(); })) << "the move or resize did not end";
    }

    std::unique_ptr<display::X11Desktop> desktop;
    std::shared_ptr<kit::Window> window;
};

TEST_F(DisplayTitlebar, theBarShowsTheTitleAndItsCloseButtonClosesTheWindow)
{
    kit::Rect frame = window->frame();
    // The bar's own colour left of the title; the title's letters darker than it.
    double bar = brightness(colourAt(frame.minX() + 40, frame.maxY() - 4));
    EXPECT_GT(bar, 2.5);
    auto titlebar = std::static_pointer_cast<kit::TitlebarView>(window->titlebarView());
    kit::Rect title = titlebar->titleRect();
    ASSERT_FALSE(title.isEmpty());
    auto screen = desktop->screenPicture();
    ASSERT_NE(screen, nullptr);
    double darkest = 3;
    for (double x = title.minX(); x < title.maxX(); ++x)
        for (double y = title.minY(); y < title.maxY(); ++y) {
            double top = frame.maxY() - kit::Window::kTitlebarHeight + y; // kit coordinates, y up
            darkest = std::min(darkest, brightness(screen->colorAt(int(frame.minX() + x),
                                                                   screen->pixelsHigh() - 1 - int(top))));
        }
    EXPECT_LT(darkest, bar - 0.8) << "no title drawn";

    auto close = window->standardWindowButton(kit::WindowButton::closeButton);
    kit::Rect button = close->frame();
    ASSERT_TRUE(desktop->moveMouse(
        {frame.minX() + button.midX(), frame.maxY() - kit::Window::kTitlebarHeight + button.midY()}));
    ASSERT_TRUE(desktop->mouseButton(0, true));
    ASSERT_TRUE(desktop->mouseButton(0, false));
    EXPECT_TRUE(turnUntil([&] { return !window->isVisible(); }))
        << "the close button did not close the window";
}

TEST_F(DisplayTitlebar, aPressOnTheBarMovesTheWindowAndADoubleClickZoomsIt)
{
    kit::Rect before = window->frame();
    drag(onBar(60), {onBar(60).x + 80, onBar(60).y - 50});
    EXPECT_TRUE(turnUntil([&] {
        return window->frame().origin == kit::Point{before.minX() + 80, before.minY() - 50};
    })) << window->frame().origin.x
        << "," << window->frame().origin.y;
    EXPECT_EQ(window->frame().size, before.size);

    g_object_set(gtk_settings_get_default(), "gtk-double-click-time", 5000, nullptr);
    kit::Point at = onBar(60);
    ASSERT_TRUE(desktop->moveMouse(at));
    for (int click = 0; click < 2; ++click) {
        ASSERT_TRUE(desktop->mouseButton(0, true));
        if (click == 0) {
            ASSERT_TRUE(turnUntil([&] { return pointerGrabbed(); })) << "the first press moves";
        }
        ASSERT_TRUE(desktop->mouseButton(0, false));
        ASSERT_TRUE(turnUntil([&] { return !serverGrabbed(); }));
    }
    EXPECT_TRUE(turnUntil([&] { return window->isZoomed(); })) << "not zoomed";
    g_object_set(gtk_settings_get_default(), "gtk-double-click-time", 400, nullptr);
}

TEST_F(DisplayTitlebar, aPressAtAnEdgeResizesTheWindow)
{
    kit::Rect before = window->frame();
    // The bottom right corner, one pixel inside.
    drag({before.maxX() - 2, before.minY() + 2}, {before.maxX() + 60, before.minY() - 40});
    EXPECT_TRUE(turnUntil([&] {
        return window->frame().size == kit::Size{before.width() + 62, before.height() + 42};
    })) << window->frame().size.width
        << "x" << window->frame().size.height;
    EXPECT_EQ(window->frame().maxY(), before.maxY()) << "the top edge stays";
    EXPECT_EQ(window->contentView()->frame().size.height,
              before.height() + 42 - kit::Window::kTitlebarHeight);
}

// The pointer's look on the X server: its size, hot spot and pixels, summed up.
std::string shownCursor(::Display* x)
{
    gdk_display_flush(gdk_display_get_default());
    XSync(x, False);
    XFixesCursorImage* image = XFixesGetCursorImage(x);
    if (!image)
        return "none";
    unsigned long sum = 0;
    for (int i = 0; i < image->width * image->height; ++i)
        sum = sum * 31 + image->pixels[i];
    std::string text = std::to_string(image->width) + "x" + std::to_string(image->height) + "@" +
                       std::to_string(image->xhot) + "," + std::to_string(image->yhot) + "#" +
                       std::to_string(sum);
    XFree(image);
    return text;
}

TEST_F(DisplayTitlebar, theEdgesOfAResizableWindowShowTheirResizeCursors)
{
    ::Display* x = XOpenDisplay(gdk_display_get_name(gdk_display_get_default()));
    ASSERT_NE(x, nullptr);
    kit::Rect frame = window->frame();
    std::string inside = shownCursor(x);
    // Moves the pointer and waits for the look to become, or to stop being, `reference`.
    auto lookAt = [&](kit::Point at, const std::string& reference, bool same) {
        EXPECT_TRUE(desktop->moveMouse(at));
        std::string now;
        turnUntil([&] { return ((now = shownCursor(x)) == reference) == same; }, std::chrono::seconds(3));
        return now;
    };
    ASSERT_TRUE(desktop->moveMouse({frame.midX(), frame.midY()}));
    turnUntil([] { return false; }, std::chrono::milliseconds(50));
    inside = shownCursor(x);
    std::string corner = lookAt({frame.maxX() - 2, frame.minY() + 2}, inside, false);
    EXPECT_NE(corner, inside) << "no resize cursor in the corner";
    std::string side = lookAt({frame.maxX() - 2, frame.midY()}, corner, false);
    EXPECT_NE(side, corner) << "the side shows the corner's cursor";
    EXPECT_NE(side, inside);
    EXPECT_EQ(lookAt({frame.midX(), frame.midY()}, inside, true), inside)
        << "not back to the window's own cursor";
    XCloseDisplay(x);
}

} // namespace
