// While sharing the screen the guest annotates it from the sharing bar: a clear sheet over the
// display takes the pen, a real drag draws a stroke, and the sheet's End ends the annotation while the
// share goes on; the sharing bar stays in reach above the sheet. The whiteboard, opened from the apps,
// is a window of its own that is shared as the meeting's content.

#include "tests/e2e/CorvanaTest.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

class DrawingWindows : public CorvanaTest {
protected:
    void prepareHome() override { writeSettings(R"({"AudioSelection": "computer"})"); }
    // The sheet lies above the meeting window, under the sharing bar's band: window manager matters.
    DesktopOptions desktopOptions() const override { return {.windowManager = true}; }
};

TEST_F(DrawingWindows, theGuestAnnotatesTheSharedScreenAndEndsIt)
{
    joinAsGuest("100200300");
    if (HasFatalFailure())
        return;
    shareTheScreen();
    if (HasFatalFailure())
        return;

    auto annotate = corvana().waitFor("push button", "Annotate", 20s);
    ASSERT_TRUE(annotate) << "the sharing bar\n" << corvana().dump();
    corvana().click(annotate);
    auto canvas = corvana().waitFor("", "Drawing canvas", 20s);
    ASSERT_TRUE(canvas) << "the annotation sheet\n" << corvana().dump();
    const auto sheet = canvas.extents();
    ASSERT_FALSE(sheet.empty());

    // A stroke across the middle of the display, by a real drag.
    const int y = sheet.y + sheet.height * 2 / 3;
    const int fromX = sheet.x + sheet.width / 3, toX = sheet.x + sheet.width * 2 / 3;
    const int sampleX = (fromX + toX) / 2;
    ASSERT_TRUE(waitUntil([&] { return bool(corvana().application().find("push button", "End")); }, 10s))
        << corvana().dump();
    const auto before = input().pixel(sampleX, y);
    input().drag(fromX, y, toX, y, 20);
    EXPECT_TRUE(waitUntil([&] { return input().pixel(sampleX, y) != before; }, 10s)) << "no stroke drawn";
    shoot("annotation-stroke");

    auto end = corvana().waitFor("push button", "End", 10s);
    ASSERT_TRUE(end) << corvana().dump();
    corvana().click(end);
    EXPECT_TRUE(corvana().waitForGone("", "Drawing canvas", 20s)) << corvana().dump();
    auto stop = corvana().waitFor("push button", "Stop sharing", 5s);
    ASSERT_TRUE(stop) << "the share goes on\n" << corvana().dump();

    // While annotating, the sharing bar stays in reach above the sheet: its Stop sharing ends both.
    corvana().click(corvana().waitFor("push button", "Annotate", 10s));
    ASSERT_TRUE(corvana().waitFor("", "Drawing canvas", 20s)) << corvana().dump();
    std::this_thread::sleep_for(500ms); // the sheet on screen
    corvana().click(corvana().waitFor("push button", "Stop sharing", 10s));
    EXPECT_TRUE(corvana().waitForGone("", "Drawing canvas", 20s)) << corvana().dump();
    EXPECT_TRUE(corvana().waitForGone("push button", "Stop sharing", 20s)) << corvana().dump();
}

TEST_F(DrawingWindows, theGuestOpensTheWhiteboardFromTheAppsAndSharesItsWindow)
{
    joinAsGuest("100200300");
    if (HasFatalFailure())
        return;
    clickControl("Apps");
    ASSERT_TRUE(corvana().waitFor("panel", "Apps Panel", 20s)) << corvana().dump();
    auto whiteboard = corvana().waitFor("push button", "startWhiteboardButton", 20s);
    ASSERT_TRUE(whiteboard) << corvana().dump();
    corvana().click(whiteboard);

    auto page = corvana().waitFor("frame", "Whiteboard", 20s);
    ASSERT_TRUE(page) << "the whiteboard window\n" << corvana().dump();
    auto canvas = corvana().waitFor("", "Drawing canvas", 20s);
    ASSERT_TRUE(canvas) << corvana().dump();
    const auto area = canvas.extents();
    const int y = area.y + area.height * 2 / 3;
    const int fromX = area.x + area.width / 3, toX = area.x + area.width * 2 / 3;
    const int sampleX = (fromX + toX) / 2;
    const auto before = input().pixel(sampleX, y);
    input().drag(fromX, y, toX, y, 20);
    EXPECT_TRUE(waitUntil([&] { return input().pixel(sampleX, y) != before; }, 10s)) << "no stroke drawn";
    shoot("whiteboard-stroke");
    // Its window is what the meeting captures, by the window system's id: the capture runs.
    EXPECT_EQ(corvana().log().find("Screen capture"), std::string::npos) << corvana().log();

    auto end = corvana().waitFor("push button", "End", 10s);
    ASSERT_TRUE(end) << corvana().dump();
    corvana().click(end);
    EXPECT_TRUE(corvana().waitForGone("frame", "Whiteboard", 20s)) << corvana().dump();
}

// Closing the whiteboard's own window ends the whiteboard, and with it the share of that window: no
// sharing bar, border or "You are sharing Whiteboard" comes up for a share left behind, and the call
// controls offer sharing again.
TEST_F(DrawingWindows, closingTheWhiteboardsWindowEndsItsShare)
{
    joinAsGuest("100200300");
    if (HasFatalFailure())
        return;
    clickControl("Apps");
    auto whiteboard = corvana().waitFor("push button", "startWhiteboardButton", 20s);
    ASSERT_TRUE(whiteboard) << corvana().dump();
    corvana().click(whiteboard);
    auto page = corvana().waitFor("frame", "Whiteboard", 20s);
    ASSERT_TRUE(page) << "the whiteboard window\n" << corvana().dump();
    ASSERT_TRUE(corvana().waitFor("", "Drawing canvas", 20s)) << corvana().dump();
    shoot("whiteboard-shared");

    // Its title bar's close button, at the right end (the kit draws the bar).
    std::this_thread::sleep_for(300ms); // the window in its place
    const auto frame = page.extents();
    input().click(frame.x + frame.width - 15, frame.y + 14);
    EXPECT_TRUE(corvana().waitForGone("frame", "Whiteboard", 20s)) << corvana().dump();
    // What a share left behind would bring up, once the whiteboard no longer hides it.
    EXPECT_FALSE(waitUntil(
        [&] {
            const auto app = corvana().application();
            return app.find("push button", "Stop sharing", false) || app.find("", "Share border", false);
        },
        3s))
        << "the whiteboard's window is still shared\n"
        << corvana().dump();
    auto share = wakeControls("Share Screen");
    ASSERT_TRUE(share) << corvana().dump();
    EXPECT_TRUE(waitUntil([&] { return share.hasState("enabled") && !share.hasState("checked"); }, 10s))
        << "the call controls offer sharing again\n"
        << corvana().dump();
    shoot("whiteboard-closed");
}

} // namespace
} // namespace e2e
