// Corvana's main window handled through its own title bar and edges: zoom and unzoom, a drag by the
// title bar, a resize from an edge (without a window manager GDK moves and resizes the window itself,
// as one would), minimise (a window manager iconifies it) and close.

#include "tests/e2e/CorvanaTest.h"

#include <cstdlib>

namespace e2e {
namespace {

using namespace std::chrono_literals;

// Where the kit's title bar puts its buttons: from the right end, close, zoom, minimise, 22 points
// wide with 4 between, in a bar 28 high.
constexpr int kBar = 28;
int closeX(const ScreenRect& frame)
{
    return frame.x + frame.width - 15;
}
int zoomX(const ScreenRect& frame)
{
    return frame.x + frame.width - 41;
}
int minimiseX(const ScreenRect& frame)
{
    return frame.x + frame.width - 67;
}

bool near(int a, int b, int slack = 3)
{
    return std::abs(a - b) <= slack;
}

class MainWindow : public CorvanaTest {
protected:
    void SetUp() override
    {
        CorvanaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(corvana().waitFor("entry", "Username")) << corvana().dump();
        _frame = corvana().application().find("frame", "");
        ASSERT_TRUE(_frame) << corvana().dump();
    }

    ScreenRect frame() const { return _frame.extents(); }
    bool frameBecomes(auto predicate)
    {
        return waitUntil([&] { return predicate(frame()); });
    }

    Accessible _frame;
};

TEST_F(MainWindow, zoomsAndUnzoomsMovesByItsTitleBarAndResizesFromAnEdge)
{
    const ScreenRect start = frame();
    ASSERT_FALSE(start.empty());

    input().click(zoomX(start), start.y + kBar / 2);
    EXPECT_TRUE(frameBecomes([&](ScreenRect now) { return now.width > start.width + 100; }))
        << "zoomed to " << frame().width << "x" << frame().height;
    const ScreenRect zoomed = frame();
    input().click(zoomX(zoomed), zoomed.y + kBar / 2);
    EXPECT_TRUE(frameBecomes([&](ScreenRect now) { return near(now.width, start.width); }))
        << "unzoomed to " << frame().width;

    const ScreenRect before = frame();
    // On the bare bar, clear of the title and the accessories.
    const int barX = before.x + before.width / 4 + 150;
    input().drag(barX, before.y + kBar / 2, barX + 120, before.y + kBar / 2 + 60, 12);
    EXPECT_TRUE(frameBecomes([&](ScreenRect now) {
        return near(now.x, before.x + 120, 6) && near(now.y, before.y + 60, 6);
    })) << "moved to "
        << frame().x << "," << frame().y << " from " << before.x << "," << before.y;

    const ScreenRect moved = frame();
    input().drag(moved.x + moved.width - 2, moved.y + moved.height / 2, moved.x + moved.width - 2 + 100,
                 moved.y + moved.height / 2, 12);
    EXPECT_TRUE(frameBecomes([&](ScreenRect now) { return near(now.width, moved.width + 100, 8); }))
        << "resized to " << frame().width << " from " << moved.width;
}

class MainWindowManaged : public MainWindow {
protected:
    DesktopOptions desktopOptions() const override { return {.windowManager = true}; }
};

TEST_F(MainWindowManaged, minimisesByItsTitleBarButton)
{
    const ScreenRect start = frame();
    input().click(minimiseX(start), start.y + kBar / 2);
    EXPECT_TRUE(waitUntil([&] { return _frame.hasState("iconified") || !_frame.hasState("showing"); }))
        << "the window did not minimise";
}

TEST_F(MainWindow, closesByItsTitleBarButton)
{
    const ScreenRect start = frame();
    input().click(closeX(start), start.y + kBar / 2);
    EXPECT_TRUE(waitUntil([&] { return !_frame.hasState("showing"); })) << "the window did not close";
}

} // namespace
} // namespace e2e
