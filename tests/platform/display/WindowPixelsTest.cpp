// Where a shown window's pixels are kept, on the tests' virtual X server: in the X server, not in this
// process, and yet read back where they must be, as for a translucent window that, without a compositor,
// is cut to what it paints solidly, and stays cut to it as that changes. Skipped where Xvfb or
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

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace {

using display::testing::Fill;
using display::testing::turnUntil;
using namespace std::chrono_literals;

// How much of the shared-memory segments (System V, as the X server's shared-memory extension uses)
// mapped into this process is resident, in bytes.
long long residentSharedSegments()
{
    long long kilobytes = 0;
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool shared = false;
    while (std::getline(smaps, line)) {
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
            line.find('-') != std::string::npos && line.find(' ') > line.find('-'))
            shared = line.find("/SYSV") != std::string::npos;
        else if (shared && line.rfind("Rss:", 0) == 0)
            kilobytes += std::stoll(line.substr(4));
    }
    return kilobytes * 1024;
}

class DisplayWindowPixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!display::testing::startDisplayEnvironment())
            GTEST_SKIP() << "no virtual X server or session bus here (scripts/install-deps.sh installs them)";
        desktop = display::X11Desktop::open();
        ASSERT_NE(desktop, nullptr);
        x = XOpenDisplay(gdk_display_get_name(gdk_display_get_default()));
        ASSERT_NE(x, nullptr);
    }
    void TearDown() override
    {
        if (window)
            window->orderOut();
        turnUntil([] { return false; }, std::chrono::milliseconds(20));
        if (x)
            XCloseDisplay(x);
    }

    // The screen's colour at a pixel, x and y from the top left.
    kit::Color pixel(int px, int py) const
    {
        auto screen = desktop->screenPicture();
        return screen ? screen->colorAt(px, py) : kit::Color(0, 0, 0, 0);
    }

    // The window's shape as the X server has it, in its own pixels: one rectangle per band.
    std::vector<kit::Rect> shape() const
    {
        std::vector<kit::Rect> rects;
        auto id = window->systemWindowID();
        if (!id)
            return rects;
        XSync(x, False);
        XserverRegion region = XFixesCreateRegionFromWindow(x, *id, WindowRegionBounding);
        int count = 0;
        XRectangle* boxes = XFixesFetchRegion(x, region, &count);
        for (int i = 0; i < count; ++i)
            rects.push_back(
                {double(boxes[i].x), double(boxes[i].y), double(boxes[i].width), double(boxes[i].height)});
        if (boxes)
            XFree(boxes);
        XFixesDestroyRegion(x, region);
        return rects;
    }

    std::unique_ptr<display::X11Desktop> desktop;
    ::Display* x = nullptr;
    std::shared_ptr<kit::Window> window;
};

bool near(const kit::Color& a, const kit::Color& b)
{
    return std::abs(a.redComponent() - b.redComponent()) < 0.05 &&
           std::abs(a.greenComponent() - b.greenComponent()) < 0.05 &&
           std::abs(a.blueComponent() - b.blueComponent()) < 0.05;
}

} // namespace

// Painted whole, as at its first frame, a window's pixels are painted where they are kept, in the X
// server; a repaint of a part is painted in the process and reaches the screen as well.
TEST_F(DisplayWindowPixels, aWindowPaintedWholeKeepsNoPictureOfItInTheProcess)
{
    constexpr int kWidth = 700, kHeight = 500;
    const long long before = residentSharedSegments();
    window = kit::Window::make({20, 40, kWidth, kHeight}, kit::WindowStyleMask::borderless);
    window->setBackgroundColor(kit::Color(0, 0, 1, 1));
    auto panel = std::make_shared<Fill>(kit::Rect{100, 100, 200, 150}, kit::Color(1, 0, 0, 1));
    window->contentView()->addSubview(panel);
    window->makeKeyAndOrderFront();
    // Rows from the top: the panel's middle lies 325 down the window.
    ASSERT_TRUE(turnUntil([&] { return near(pixel(20 + 200, 40 + 325), kit::Color(1, 0, 0, 1)); }, 10s));
    EXPECT_TRUE(near(pixel(20 + 600, 40 + 100), kit::Color(0, 0, 1, 1)));
    // Cairo keeps a pool for sending pictures to the X server, which grows by what it sends (an icon, a
    // glyph), never by the window's pixels.
    EXPECT_LT(residentSharedSegments() - before, 4LL * kWidth * kHeight / 2)
        << "the window's pixels are kept in shared memory";
    panel->setColour(kit::Color(0, 1, 0, 1));
    EXPECT_TRUE(turnUntil([&] { return near(pixel(20 + 200, 40 + 325), kit::Color(0, 1, 0, 1)); }, 10s))
        << "a repaint of a part reaches the screen";
    EXPECT_TRUE(near(pixel(20 + 600, 40 + 100), kit::Color(0, 0, 1, 1))) << "and only that part changes";
}

// A repaint of a part is painted on an image of the window's size in this process; a window at rest
// lets it go, and the next repaint of a part makes it again.
TEST_F(DisplayWindowPixels, aWindowAtRestLetsGoOfTheImageItRepaintsPartsOn)
{
    constexpr int kWidth = 400, kHeight = 300;
    // The screen is 800 x 600: the window's top left lies at 20, 40 from the screen's top left.
    window = kit::Window::make({20, 600 - 40 - kHeight, kWidth, kHeight}, kit::WindowStyleMask::borderless);
    window->setBackgroundColor(kit::Color(0, 0, 1, 1));
    auto panel = std::make_shared<Fill>(kit::Rect{100, 100, 100, 50}, kit::Color(1, 0, 0, 1));
    window->contentView()->addSubview(panel);
    window->makeKeyAndOrderFront();
    ASSERT_TRUE(turnUntil([&] { return near(pixel(20 + 150, 40 + 175), kit::Color(1, 0, 0, 1)); }, 10s));
    EXPECT_EQ(display::Display::partImageBytes(), 0u) << "painted whole, nothing is held for parts";
    for (const kit::Color colour : {kit::Color(0, 1, 0, 1), kit::Color(1, 1, 0, 1)}) {
        panel->setColour(colour);
        EXPECT_TRUE(turnUntil([&] { return near(pixel(20 + 150, 40 + 175), colour); }, 10s))
            << "a repaint of a part reaches the screen";
        EXPECT_TRUE(near(pixel(20 + 300, 40 + 50), kit::Color(0, 0, 1, 1))) << "and only that part changes";
        EXPECT_GE(display::Display::partImageBytes(), std::size_t(4) * kWidth * kHeight);
        EXPECT_TRUE(turnUntil([] { return display::Display::partImageBytes() == 0; }, 15s))
            << "at rest, the window lets the image go";
    }
}

TEST_F(DisplayWindowPixels, aTranslucentWindowWithoutACompositorIsCutToWhatItPaintsSolidly)
{
    if (gdk_screen_is_composited(gdk_screen_get_default()))
        GTEST_SKIP() << "a compositor blends the window: it is not cut";
    window = kit::Window::make({20, 40, 300, 200}, kit::WindowStyleMask::borderless);
    window->setOpaque(false);
    window->setBackgroundColor(kit::Color::clear());
    window->setShapeAlphaWithoutCompositor(1.0);
    window->contentView()->addSubview(
        std::make_shared<Fill>(kit::Rect{0, 0, 300, 200}, kit::Color(0, 0, 0, 0.3)));
    auto panel = std::make_shared<Fill>(kit::Rect{10, 20, 50, 40}, kit::Color(1, 1, 1, 1));
    window->contentView()->addSubview(panel);
    window->makeKeyAndOrderFront();
    // Rows from the top: a panel at y 20 (up) and 40 high stands 140 down a window 200 high.
    using Rects = std::vector<kit::Rect>;
    ASSERT_TRUE(turnUntil(
        [&] {
            return shape() == Rects{{10, 140, 50, 40}};
        },
        10s))
        << "shaped to " << shape().size() << " rectangles";
    panel->setFrameOrigin({200, 150});
    EXPECT_TRUE(turnUntil(
        [&] {
            return shape() == Rects{{200, 10, 50, 40}};
        },
        10s))
        << "the shape follows the panel, and its old place is left out";
    panel->setFrameSize({80, 40});
    EXPECT_TRUE(turnUntil([&] { return shape() == Rects{{200, 10, 80, 40}}; }, 10s)) << "and its new size";
    panel->setColour(kit::Color(1, 1, 1, 0.5));
    EXPECT_TRUE(turnUntil([&] { return shape().empty(); }, 10s)) << "nothing is painted solidly";
}
