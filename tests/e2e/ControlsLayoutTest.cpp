// A guest in the stand-up: the side bar's banners stand clear of the layout control, and a banner
// under the place of the hidden call controls takes the click meant for it: the pointer's move
// brings the controls back, but the click does not land on Leave.

#include "tests/e2e/CorvanaTest.h"

#include <thread>

namespace e2e {
namespace {

using namespace std::chrono_literals;

bool overlap(const ScreenRect& a, const ScreenRect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class ControlsLayout : public CorvanaTest {
protected:
    void prepareHome() override { writeSettings(R"({"AudioSelection": "computer"})"); }
};

TEST_F(ControlsLayout, bannersKeepClearOfTheControlsAndTakeTheirOwnClicks)
{
    joinAsGuest("100200300");
    ASSERT_FALSE(HasFatalFailure());
    const auto window = corvana().waitFor("panel", "Meeting").extents();

    // A "Joined the call" banner of the side bar while the layout control shows.
    Accessible layout, joined;
    ASSERT_TRUE(waitUntil(
        [&] {
            wakeControls("Leave");
            layout = corvana().application().find("panel", "Layout");
            joined = corvana().application().find("label", "Joined the call");
            return layout && joined && layout.hasState("showing") && joined.hasState("showing");
        },
        30s))
        << corvana().dump();
    const auto banner = joined.parent().extents();
    const auto control = layout.extents();
    ASSERT_FALSE(banner.empty() || control.empty()) << corvana().dump();
    EXPECT_FALSE(overlap(banner, control)) << "banner " << banner.x << "," << banner.y << " " << banner.width
                                           << "x" << banner.height << ", layout control " << control.x << ","
                                           << control.y << " " << control.width << "x" << control.height;
    shoot("controls-and-banners");

    // Henry's share starts 22 s in; the pointer rests meanwhile, so the controls are hidden.
    input().moveTo(window.x + 40, window.y + window.height - 40);
    auto sharing = corvana().waitFor("label", "You have started receiving screen share", 40s);
    ASSERT_TRUE(sharing) << corvana().dump();
    auto leave = corvana().application().find("push button", "Leave");
    ASSERT_TRUE(waitUntil([&] { return !leave || leave.extents().y < window.y; }, 5s)) << "the controls hid";
    shoot("hidden-controls-and-banner");
    const auto at = sharing.extents();
    input().moveTo(at.centerX(), at.centerY());
    std::this_thread::sleep_for(600ms);
    input().click(at.centerX(), at.centerY());

    // Still in the meeting, the controls back above the banner, none of them where it is.
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(corvana().application().find("panel", "Meeting")) << "the click left the meeting";
    leave = wakeControls("Leave");
    ASSERT_TRUE(leave) << corvana().dump();
    for (const char* name : {"Share Screen", "Mute Audio", "Mute Video", "Leave"})
        EXPECT_FALSE(overlap(corvana().application().find("push button", name).extents(), at))
            << name << " over the banner's place";
}

} // namespace
} // namespace e2e
