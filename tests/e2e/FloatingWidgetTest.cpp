// A guest shares the screen by real clicks: the floating widget comes up at the top right of the
// display with the meeting and its control bar; its fold button folds the video away and brings it
// back; stopping the share takes the widget away.

#include "tests/e2e/CorvanaTest.h"

#include <cstdlib>

namespace e2e {
namespace {

using namespace std::chrono_literals;

class FloatingWidget : public CorvanaTest {
protected:
    void prepareHome() override { writeSettings(R"({"AudioSelection": "computer"})"); }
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

} // namespace
} // namespace e2e
