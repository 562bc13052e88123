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
    const auto meeting = corvana().waitFor("panel", "Meeting");
    const auto window = meeting.extents();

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

    // Henry's share starts 22 s in; the pointer rests meanwhile, so the controls hide.
    input().moveTo(window.x + 40, window.y + window.height - 40);
    auto leave = corvana().application().find("push button", "Leave");
    ASSERT_TRUE(waitUntil([&] { return !leave || leave.extents().y < window.y; }, 20s)) << "the controls hid";
    // The share's banner stands three seconds unless hovered. It is looked for in the banner stacks only
    // (a look through the whole meeting, as the share starts, can outlast it), and the pointer goes onto it
    // as soon as it is found.
    std::vector<Accessible> stacks;
    for (const auto& child : meeting.children())
        if (child.identifier() == "Notifications")
            stacks.push_back(child);
    ASSERT_FALSE(stacks.empty()) << corvana().dump();
    Accessible sharing;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const auto& stack : stacks)
                if ((sharing = stack.find("label", "You have started receiving screen share")))
                    return true;
            return false;
        },
        40s))
        << corvana().dump();
    const auto at = sharing.extents();
    input().moveTo(at.centerX(), at.centerY());
    shoot("hidden-controls-and-banner");
    // The move brings the controls back; the click follows once they have come to rest in the meeting
    // window, while the banner (hovered, it stays) is still under the pointer.
    ASSERT_TRUE(waitUntil(
        [&] {
            leave = corvana().application().find("push button", "Leave");
            const auto first = leave ? leave.extents() : ScreenRect{};
            if (first.empty() || first.y < window.y)
                return false;
            std::this_thread::sleep_for(100ms);
            return leave.extents() == first;
        },
        20s))
        << "the controls came back\n"
        << corvana().dump();
    const auto under = sharing.extents();
    ASSERT_TRUE(sharing.hasState("showing") && under.x <= at.centerX() &&
                at.centerX() < under.x + under.width && under.y <= at.centerY() &&
                at.centerY() < under.y + under.height)
        << "the banner stayed under the pointer\n"
        << corvana().dump();
    input().click(at.centerX(), at.centerY());

    // Still in the meeting, the controls back above the banner, none of them where it is. The pointer
    // then leaves the banner, which goes when its time is up: Corvana handled the click before that move.
    input().moveTo(window.x + 40, window.y + window.height - 40);
    EXPECT_TRUE(waitUntil([&] { return !sharing.hasState("showing"); }, 20s)) << "the banner went";
    EXPECT_TRUE(corvana().application().find("panel", "Meeting")) << "the click left the meeting";
    leave = wakeControls("Leave");
    ASSERT_TRUE(leave) << corvana().dump();
    for (const char* name : {"Share Screen", "Mute Audio", "Mute Video", "Leave"})
        EXPECT_FALSE(overlap(corvana().application().find("push button", name).extents(), at))
            << name << " over the banner's place";
}

} // namespace
} // namespace e2e
