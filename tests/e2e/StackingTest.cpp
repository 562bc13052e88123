// With a window manager (openbox) raising what the user clicks: the sheet "You are already in a meeting"
// stays on the meeting window, above it and at the top of its content, when the window is zoomed and
// restored from its title bar.

#include "tests/e2e/CorvanaTest.h"

#include <cstdlib>
#include <thread>

namespace e2e {
namespace {

using namespace std::chrono_literals;

// The kit's title bar: 28 high, its zoom button the second from the right end.
constexpr int kBar = 28;

class Stacking : public CorvanaTest {
protected:
    void prepareHome() override { writeSettings(R"({"AudioSelection": "computer"})"); }
    DesktopOptions desktopOptions() const override { return {.windowManager = true}; }

    Accessible meetingFrame()
    {
        auto frame = corvana().application().find("frame", "");
        EXPECT_TRUE(frame) << corvana().dump();
        return frame;
    }
    // Waits until the meeting window is (or is no longer) as wide as the screen.
    bool zoomedBecomes(const Accessible& frame, bool zoomed)
    {
        const int screenWidth = DesktopOptions{}.width;
        return waitUntil([&] { return (frame.extents().width >= screenWidth - 2) == zoomed; }, 20s);
    }
    // Waits until the area shows what it showed before (a repaint may follow the restack).
    bool areaShows(const ScreenRect& area, std::uint64_t hash)
    {
        return waitUntil([&] { return input().areaHash(area.x, area.y, area.width, area.height) == hash; },
                         10s);
    }
};

TEST_F(Stacking, aSheetStaysOnTheMeetingWindowZoomedAndRestored)
{
    joinAsGuest("100200300");
    if (HasFatalFailure())
        return;
    auto frame = meetingFrame();
    ASSERT_TRUE(frame);
    // A second launch with a meeting link hands it to this Corvana, which is in a meeting already.
    const pid_t second =
        _desktop->spawn({CORVANA_PROGRAM, "qvxb://meet/id/200300400"}, _desktop->folder() / "second.log");
    auto message = corvana().waitFor("label", "You are already in a meeting", 30s);
    ASSERT_TRUE(message) << corvana().dump();
    Desktop::waitForExit(second, 20s);
    auto sheetText = [&] {
        const auto m = message.extents();
        return ScreenRect{m.x, m.y, m.width, m.height};
    };
    // Centred at the top of the window's content.
    auto onTop = [&] {
        const auto window = frame.extents(), text = sheetText();
        return std::abs(text.centerX() - window.centerX()) <= 40 && text.y >= window.y + kBar &&
               text.y <= window.y + kBar + 120;
    };
    ASSERT_TRUE(waitUntil(onTop, 10s));
    std::this_thread::sleep_for(500ms);
    const auto shown = input().areaHash(sheetText().x, sheetText().y, sheetText().width, sheetText().height);

    // The window takes no clicks while the sheet shows, but a double click on its bare title bar zooms
    // it, and raises it.
    const auto start = frame.extents();
    input().doubleClick(start.x + start.width / 4 + 150, start.y + kBar / 2);
    ASSERT_TRUE(zoomedBecomes(frame, true)) << "zoomed to " << frame.extents().width;
    EXPECT_TRUE(waitUntil(onTop, 10s)) << "the sheet moved with the window";
    EXPECT_TRUE(areaShows(sheetText(), shown)) << "the sheet is over the zoomed window";
    shoot("stacking-sheet-on-the-zoomed-window");

    const auto zoomed = frame.extents();
    input().doubleClick(zoomed.x + zoomed.width / 4 + 150, zoomed.y + kBar / 2);
    ASSERT_TRUE(zoomedBecomes(frame, false)) << "restored to " << frame.extents().width;
    EXPECT_TRUE(waitUntil(onTop, 10s)) << "the sheet moved back with the window";
    EXPECT_TRUE(areaShows(sheetText(), shown)) << "the sheet is over the restored window";
}

} // namespace
} // namespace e2e
