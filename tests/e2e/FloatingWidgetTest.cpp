// A guest shares the screen by real clicks: the floating widget comes up at the top right of the
// display with the meeting and its control bar; its fold button folds the video away and brings it
// back; stopping the share takes the widget away.

#include "tests/e2e/CorvanaTest.h"

#include <algorithm>
#include <cstdlib>

namespace e2e {
namespace {

using namespace std::chrono_literals;

class FloatingWidget : public CorvanaTest {
protected:
    // Nobody else shares or asks to control this desktop while the road shares: on a busy machine the
    // road outlasts the stand-up's script, whose control request would stand as a dialog over the window.
    void prepareHome() override
    {
        writeSettings(R"({"AudioSelection": "computer"})");
        useWorldWhereNobodyShares("100200300");
    }
    // The widget floats above the meeting window without taking the focus: a real window manager runs.
    DesktopOptions desktopOptions() const override { return {.windowManager = true}; }
};

TEST_F(FloatingWidget, sharingTheScreenShowsTheWidgetAndStoppingTakesItAway)
{
    joinAsGuest("100200300");
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(corvana().application().find("", "Meeting widget")) << "no widget before sharing";
    shareTheScreen();
    if (HasFatalFailure())
        return;

    auto widget = corvana().waitFor("", "Meeting widget", 20s);
    ASSERT_TRUE(widget) << "the widget\n" << corvana().dump();
    auto meeting = corvana().waitFor("panel", "Meeting", 5s);
    ASSERT_TRUE(meeting);
    const auto shown = widget.extents();
    // Its own panel, at its first place: 240 wide, the top right corner of the display.
    EXPECT_NEAR(shown.width, 240, 2);
    EXPECT_NEAR(shown.height, 167, 2);
    EXPECT_LE(shown.y, 2) << "at the top edge";
    for (const char* button :
         {"Show meeting window", "Expand self view", "Camera", "Microphone", "Hide video"})
        EXPECT_TRUE(corvana().application().find("push button", button)) << button << "\n"
                                                                         << corvana().dump();
    shoot("floating-widget");

    // Expanded, the self view fills a portrait video area; shrunk, the widget is as it was.
    auto expand = corvana().waitFor("push button", "Expand self view", 5s);
    ASSERT_TRUE(expand) << corvana().dump();
    corvana().click(expand);
    auto shrink = corvana().waitFor("push button", "Shrink self view", 10s);
    ASSERT_TRUE(shrink) << corvana().dump();
    EXPECT_TRUE(waitUntil([&] { return widget.extents().height >= 290; }, 10s)) << "an 8:9 video area";
    shoot("floating-widget-expanded");
    // Once the self view has grown.
    ASSERT_TRUE(waitUntil(
        [&] {
            corvana().click(shrink);
            return bool(corvana().waitFor("push button", "Expand self view", 1s));
        },
        10s))
        << corvana().dump();
    EXPECT_TRUE(waitUntil([&] { return std::abs(widget.extents().height - shown.height) <= 2; }, 10s))
        << "16:9 again";

    // Folding leaves the control bar only; unfolding brings the video area back.
    auto fold = corvana().waitFor("push button", "Hide video", 5s);
    ASSERT_TRUE(fold);
    corvana().click(fold);
    auto unfold = corvana().waitFor("push button", "Show video", 10s);
    ASSERT_TRUE(unfold) << corvana().dump();
    EXPECT_TRUE(waitUntil([&] { return widget.extents().height <= 34; }, 10s)) << "folded to its control bar";
    shoot("floating-widget-folded");
    corvana().click(unfold);
    EXPECT_TRUE(corvana().waitFor("push button", "Hide video", 10s)) << corvana().dump();
    EXPECT_TRUE(waitUntil([&] { return widget.extents().height >= 160; }, 10s)) << "the video area is back";

    auto stop = corvana().waitFor("push button", "Stop sharing", 20s);
    ASSERT_TRUE(stop) << "the sharing bar\n" << corvana().dump();
    corvana().click(stop);
    EXPECT_TRUE(corvana().waitForGone("", "Meeting widget", 20s)) << corvana().dump();
    EXPECT_TRUE(corvana().waitFor("panel", "Meeting", 5s)) << "still in the meeting";
}

// With the meeting window moved to the top right corner of the screen, the widget's first place is
// still that corner, moved down below the window's title bar: "?", the menu, minimise, maximise and
// close stay free.
TEST_F(FloatingWidget, itsFirstPlaceLeavesTheMeetingWindowsButtonsFree)
{
    joinAsGuest("100200300");
    if (HasFatalFailure())
        return;
    auto frame = corvana().application().find("frame", "");
    ASSERT_TRUE(frame) << corvana().dump();
    const auto before = frame.extents();
    const int screenWidth = DesktopOptions{}.width;
    // By the bare title bar, up and to the right as far as the screen goes.
    const int barX = before.x + before.width / 4 + 150, barY = before.y + 14;
    input().drag(barX, barY, barX + (screenWidth - before.x - before.width), barY - before.y, 12);
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto now = frame.extents();
            return now.y <= 2 && now.x + now.width >= screenWidth - 2;
        },
        20s))
        << "the window did not move to the corner: " << frame.extents().x << "," << frame.extents().y;
    const auto meeting = frame.extents();
    shareTheScreen();
    if (HasFatalFailure())
        return;
    auto widget = corvana().waitFor("", "Meeting widget", 20s);
    ASSERT_TRUE(widget) << corvana().dump();
    const auto shown = widget.extents();
    EXPECT_GE(shown.x + shown.width, screenWidth - 2) << "at the screen's right edge";
    EXPECT_GE(shown.y, meeting.y + 28 - 1) << "below the title bar";
    EXPECT_LE(shown.y, meeting.y + 28 + 2) << "right below it";
    shoot("floating-widget-below-the-title-bar");
}

// The meeting window zoomed from its title bar while the widget shows: the widget moves down below the
// zoomed window's title bar, stays above the window in the window manager's stack, and goes back to the
// corner when the window is restored. Positions are read from the accessibility bus and the stacking
// order from the window manager, each waited on.
TEST_F(FloatingWidget, itKeepsClearOfTheZoomedMeetingWindowsTitleBarAndStaysAboveIt)
{
    joinAsGuest("100200300");
    if (HasFatalFailure())
        return;
    auto frame = corvana().application().find("frame", "");
    ASSERT_TRUE(frame) << corvana().dump();
    const int screenWidth = DesktopOptions{}.width;
    const auto start = frame.extents();
    ASSERT_LT(start.width, screenWidth - 100) << "the meeting window starts smaller than the screen";
    ASSERT_TRUE(start.x + start.width < screenWidth - 240 || start.y > 167)
        << "the meeting window's title bar starts clear of the widget's corner";
    shareTheScreen();
    if (HasFatalFailure())
        return;
    auto widget = corvana().waitFor("", "Meeting widget", 20s);
    ASSERT_TRUE(widget) << corvana().dump();
    auto inTheCorner = [&] {
        const auto w = widget.extents();
        return w.y <= 2 && w.x + w.width >= screenWidth - 2;
    };
    ASSERT_TRUE(waitUntil(inTheCorner, 10s)) << "at " << widget.extents().x << "," << widget.extents().y;

    // The zoom button: the second from the right end of the title bar, which is 28 high.
    input().click(start.x + start.width - 41, start.y + 14);
    ASSERT_TRUE(waitUntil([&] { return frame.extents().width >= screenWidth - 2; }, 20s))
        << "zoomed to " << frame.extents().width;
    const auto zoomed = frame.extents();
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto w = widget.extents();
            return w.y >= zoomed.y + 28 - 1 && w.y <= zoomed.y + 28 + 2 && w.x + w.width >= screenWidth - 2;
        },
        10s))
        << "below the zoomed window's title bar: " << widget.extents().y << " under " << zoomed.y;
    // In the window manager's stack the widget and the sharing bar stand above the zoomed window (the
    // stand-up's, titled with its name).
    auto aboveTheMeeting = [&](const std::string& title) {
        const auto stack = input().stackedWindows();
        auto at = [&](auto matches) {
            return std::find_if(stack.begin(), stack.end(), matches) - stack.begin();
        };
        const auto windowAt = at([&](const auto& w) { return w.title == title; });
        const auto meetingAt = at([](const auto& w) { return w.title.rfind("Team stand-up", 0) == 0; });
        return windowAt < long(stack.size()) && meetingAt < long(stack.size()) && windowAt > meetingAt;
    };
    auto stackDump = [&] {
        std::string dump = "\nthe stack, from the bottom:";
        for (const auto& w : input().stackedWindows())
            dump += "\n  " + w.title;
        return dump;
    };
    for (const char* title : {"QVXPresenterWidget", "Corvana sharing bar"})
        EXPECT_TRUE(waitUntil([&] { return aboveTheMeeting(title); }, 10s))
            << title << " above the zoomed window" << stackDump();
    shoot("floating-widget-over-the-zoomed-window");
    // A click on the zoomed window's stage raises it; the widget still stands above.
    input().click(zoomed.x + zoomed.width / 3, zoomed.y + zoomed.height / 2);
    EXPECT_TRUE(waitUntil([&] { return aboveTheMeeting("QVXPresenterWidget"); }, 10s))
        << "the widget above the raised window" << stackDump();

    // Restored by the zoom button, the window leaves the corner free again.
    input().click(zoomed.x + zoomed.width - 41, zoomed.y + 14);
    ASSERT_TRUE(waitUntil([&] { return frame.extents().width < screenWidth - 100; }, 20s))
        << "restored to " << frame.extents().width;
    EXPECT_TRUE(waitUntil(inTheCorner, 10s)) << "back in the corner: " << widget.extents().y;
}

// Maximised while Mia's shared content shows alone: the widget comes up in the window's top right,
// where the layout control stands; it goes below the control, which stays reachable.
TEST_F(FloatingWidget, maximisedWithTheContentAloneItLeavesTheLayoutControlReachable)
{
    joinAsGuest("400500600");
    if (HasFatalFailure())
        return;
    auto frame = corvana().application().find("frame", "");
    ASSERT_TRUE(frame) << corvana().dump();
    const int screenWidth = DesktopOptions{}.width;
    const auto start = frame.extents();
    // The zoom button: the second from the right end of the title bar, which is 28 high.
    input().click(start.x + start.width - 41, start.y + 14);
    ASSERT_TRUE(waitUntil([&] { return frame.extents().width >= screenWidth - 2; }, 20s))
        << "zoomed to " << frame.extents().width;
    Accessible contentOnly;
    ASSERT_TRUE(keepControlsShownUntil(
        [&](const ScreenRect& window) {
            contentOnly = corvana().application().find("image", "Content Only");
            return contentOnly && contentOnly.extents().y >= window.y;
        },
        40s))
        << "the content slider\n"
        << corvana().dump();
    corvana().click(contentOnly);
    auto widget = corvana().waitFor("", "Meeting widget", 20s);
    ASSERT_TRUE(widget) << corvana().dump();
    Accessible layout;
    ScreenRect control, shown;
    const bool clear = keepControlsShownUntil(
        [&](const ScreenRect&) {
            layout = corvana().application().find("panel", "Layout");
            if (!layout)
                return false;
            control = layout.extents();
            shown = widget.extents();
            const bool apart = shown.y >= control.y + control.height ||
                               shown.x >= control.x + control.width || control.x >= shown.x + shown.width ||
                               control.y >= shown.y + shown.height;
            return !control.empty() && !shown.empty() && apart;
        },
        20s);
    EXPECT_TRUE(clear) << "the widget at " << shown.x << "," << shown.y << " " << shown.width << "x"
                       << shown.height << " over the layout control at " << control.x << "," << control.y
                       << " " << control.width << "x" << control.height << "\n"
                       << corvana().dump();
    shoot("floating-widget-maximised-content-only");
    // A click on the slider's other end reaches it: the widget goes with the content-only layout.
    Accessible both;
    ASSERT_TRUE(keepControlsShownUntil(
        [&](const ScreenRect&) { return bool(both = corvana().application().find("image", "People Only")); },
        20s))
        << corvana().dump();
    corvana().click(both);
    EXPECT_TRUE(corvana().waitForGone("", "Meeting widget", 20s)) << "the slider took the click\n"
                                                                  << corvana().dump();
}

} // namespace
} // namespace e2e
