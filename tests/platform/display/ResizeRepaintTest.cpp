// A titled window whose content keeps 16:9, resized for real on the tests' virtual X server: by
// another X client (as a window manager does), grown and shrunk, and zoomed to the screen and back.
// After each resize the window on the screen is exactly the kit's frame, painted whole, with nothing
// of an earlier size left; a repaint of a part of it reaches that part only. Skipped where Xvfb or
// dbus-daemon is absent.

#include "platform/display/Display.h"
#include "platform/display/X11Desktop.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/drawing/ImageRep.h"
#include "tests/platform/display/FillView.h"
#include "tests/support/display/DisplayTestEnvironment.h"

#include <gtest/gtest.h>

#include <gdk/gdk.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>

namespace {

using display::testing::Fill;
using display::testing::turnUntil;

constexpr unsigned kStyle = kit::WindowStyleMask::titled | kit::WindowStyleMask::closable |
                            kit::WindowStyleMask::miniaturizable | kit::WindowStyleMask::resizable;
constexpr int kStrip = 20; // the red band along the content's bottom edge

bool isRed(const kit::Color& c)
{
    return c.redComponent() > 0.9 && c.greenComponent() < 0.1 && c.blueComponent() < 0.1;
}
bool isGreen(const kit::Color& c)
{
    return c.greenComponent() > 0.9 && c.redComponent() < 0.1 && c.blueComponent() < 0.1;
}

class DisplayResize : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!display::testing::startDisplayEnvironment())
            GTEST_SKIP() << "no virtual X server or session bus here (scripts/install-deps.sh installs them)";
        setenv("DISPLAY", gdk_display_get_name(gdk_display_get_default()), 1);
        desktop = display::X11Desktop::open();
        ASSERT_NE(desktop, nullptr);
        x = XOpenDisplay(gdk_display_get_name(gdk_display_get_default()));
        ASSERT_NE(x, nullptr);
        // On the tests' 800 x 600 screen, with room to grow.
        window = kit::Window::make({40, 100, 400, 225}, kStyle);
        window->setTitle("Resize test");
        window->setContentAspectRatio({16, 9});
        window->setContentMinSize({320, 180});
        window->setBackgroundColor(kit::Color(0, 1, 0, 1));
        auto strip = std::make_shared<Fill>(kit::Rect{0, 0, 400, kStrip}, kit::Color(1, 0, 0, 1));
        strip->setAutoresizingMask(kit::viewWidthSizable | kit::viewMaxYMargin);
        window->contentView()->addSubview(strip);
        window->makeKeyAndOrderFront();
        ASSERT_TRUE(settled()) << described();
    }

    void TearDown() override
    {
        if (window)
            window->orderOut();
        turnUntil([] { return false; }, std::chrono::milliseconds(20));
        if (x)
            XCloseDisplay(x);
    }

    // The X window's place and size on the screen, as the server has it.
    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
    };
    Geometry onScreen() const
    {
        Geometry g;
        auto id = window->systemWindowID();
        if (!id)
            return g;
        ::Window root = 0, child = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        int ignoredX = 0, ignoredY = 0;
        XSync(x, False);
        if (!XGetGeometry(x, *id, &root, &ignoredX, &ignoredY, &width, &height, &border, &depth))
            return g;
        XTranslateCoordinates(x, *id, root, 0, 0, &g.x, &g.y, &child);
        g.width = int(width);
        g.height = int(height);
        return g;
    }

    // The screen's colour at a pixel, x and y from the top left.
    kit::Color pixel(int px, int py) const
    {
        auto screen = desktop->screenPicture();
        return screen ? screen->colorAt(px, py) : kit::Color(0, 0, 0, 0);
    }

    // The window on the screen has the kit's frame and shows it whole: the red band along its bottom
    // edge, the background just above it and the title bar at the top.
    bool showsWhole() const
    {
        const Geometry g = onScreen();
        const kit::Size size = window->frame().size;
        if (g.width != int(size.width) || g.height != int(size.height))
            return false;
        auto screen = desktop->screenPicture();
        if (!screen)
            return false;
        for (int px : {g.x + 2, g.x + g.width / 2, g.x + g.width - 3})
            if (!isRed(screen->colorAt(px, g.y + g.height - 2)) ||
                !isGreen(screen->colorAt(px, g.y + g.height - kStrip - 3)))
                return false;
        return !isGreen(screen->colorAt(g.x + g.width / 2, g.y + 3)); // the bar, not the content
    }
    bool settled() const
    {
        return turnUntil([&] { return showsWhole(); }, std::chrono::seconds(10));
    }
    std::string described() const
    {
        const Geometry g = onScreen();
        auto colour = [&](int px, int py) {
            const kit::Color c = pixel(px, py);
            return "(" + std::to_string(int(c.redComponent() * 255)) + "," +
                   std::to_string(int(c.greenComponent() * 255)) + "," +
                   std::to_string(int(c.blueComponent() * 255)) + ")";
        };
        return "on screen " + std::to_string(g.width) + "x" + std::to_string(g.height) + " at " +
               std::to_string(g.x) + "," + std::to_string(g.y) + ", kit frame " +
               std::to_string(int(window->frame().size.width)) + "x" +
               std::to_string(int(window->frame().size.height)) + "; bottom row " +
               colour(g.x + 2, g.y + g.height - 2) + colour(g.x + g.width / 2, g.y + g.height - 2) +
               colour(g.x + g.width - 3, g.y + g.height - 2) + ", above the band " +
               colour(g.x + 2, g.y + g.height - kStrip - 3) +
               colour(g.x + g.width - 3, g.y + g.height - kStrip - 3) +
               colour(g.x + g.width / 2, g.y + g.height - kStrip - 3) + ", bar " +
               colour(g.x + g.width / 2, g.y + 3);
    }

    // Resizes the window from another client, as a window manager would: the kit keeps its content's
    // ratio, and the window on the screen follows the kit once the resize is over.
    void resizeFromOutside(int width, int height)
    {
        XResizeWindow(x, *window->systemWindowID(), unsigned(width), unsigned(height));
        XSync(x, False);
    }

    // No pixel of the band's earlier place, now inside the content above the band, is still red.
    void expectNoStaleBandAt(int fromTop) const
    {
        const Geometry g = onScreen();
        if (fromTop >= g.height - kStrip - 2)
            return; // the band covers it now
        EXPECT_FALSE(isRed(pixel(g.x + g.width / 2, g.y + fromTop)))
            << "a stale band " << fromTop << " from the top; " << described();
    }

    std::unique_ptr<display::X11Desktop> desktop;
    ::Display* x = nullptr;
    std::shared_ptr<kit::Window> window;
};

TEST_F(DisplayResize, growingShrinkingZoomingAndRestoringPaintTheWholeWindow)
{
    const int firstBand = onScreen().height - kStrip / 2;
    // Taller than the content's ratio allows: the kit keeps 16:9 and the window on the screen follows.
    resizeFromOutside(560, 420);
    ASSERT_TRUE(settled()) << "grown: " << described();
    EXPECT_EQ(window->frame().size.width, 560);
    EXPECT_EQ(window->frame().size.height, 315 + kit::Window::kTitlebarHeight);
    expectNoStaleBandAt(firstBand);

    const int grownBand = onScreen().height - kStrip / 2;
    resizeFromOutside(480, 330);
    ASSERT_TRUE(settled()) << "shrunk: " << described();
    EXPECT_EQ(window->frame().size.width, 480);
    expectNoStaleBandAt(grownBand);
    // Nothing of the larger size stays below or beside the window.
    const auto g = onScreen();
    EXPECT_FALSE(isRed(pixel(g.x + g.width / 2, g.y + g.height + 5))) << described();

    window->zoom();
    ASSERT_TRUE(turnUntil([&] { return window->isZoomed(); })) << "not zoomed";
    ASSERT_TRUE(settled()) << "zoomed: " << described();
    EXPECT_GT(window->frame().size.width, 480);

    window->zoom();
    ASSERT_TRUE(settled()) << "restored: " << described();
    EXPECT_EQ(window->frame().size.width, 480);
}

// The first frame of a window coming on screen shows it whole (the fixture waits for that); a later
// repaint reaches only what changed on the window: what another client drew elsewhere in it stays.
TEST_F(DisplayResize, aLaterRepaintReachesOnlyWhatChanged)
{
    auto marker = std::make_shared<Fill>(kit::Rect{40, 100, 20, 20}, kit::Color(0, 1, 0, 1));
    window->contentView()->addSubview(marker);
    turnUntil([] { return false; }, std::chrono::milliseconds(100)); // the marker's first, unseen frame
    const Geometry g = onScreen();
    const int markerX = g.x + 50, markerY = g.y + g.height - 110; // the marker's middle, rows down
    const int drawnX = g.x + g.width - 60, drawnY = g.y + g.height / 2;
    ASSERT_TRUE(isGreen(pixel(markerX, markerY))) << described();
    ASSERT_TRUE(isGreen(pixel(drawnX, drawnY))) << described();

    // Another client paints a blue square into the window's content, far from the marker.
    GC gc = XCreateGC(x, *window->systemWindowID(), 0, nullptr);
    XSetForeground(x, gc, 0x0000ff);
    XFillRectangle(x, *window->systemWindowID(), gc, drawnX - g.x - 10, drawnY - g.y - 10, 20, 20);
    XFreeGC(x, gc);
    XSync(x, False);
    auto isBlue = [](const kit::Color& c) {
        return c.blueComponent() > 0.9 && c.redComponent() < 0.1 && c.greenComponent() < 0.1;
    };
    ASSERT_TRUE(isBlue(pixel(drawnX, drawnY)));

    marker->setColour(kit::Color(1, 0, 0, 1));
    ASSERT_TRUE(turnUntil([&] { return isRed(pixel(markerX, markerY)); }, std::chrono::seconds(10)))
        << described();
    EXPECT_TRUE(isBlue(pixel(drawnX, drawnY))) << "the repaint of the marker covered the whole window";
}

} // namespace
