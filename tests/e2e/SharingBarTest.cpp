// A guest shares the screen by real clicks: the green border frames the display and the sharing bar
// hangs from its top edge; "Stop sharing" on the bar ends the share, and both go.

#include "tests/e2e/CorvanaTest.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

class SharingBar : public CorvanaTest {
protected:
    void prepareHome() override { writeSettings(R"({"AudioSelection": "computer"})"); }
    // The bar and the border stay above the meeting window and never take the focus: window manager
    // matters, so a real one runs.
    DesktopOptions desktopOptions() const override { return {.windowManager = true}; }
};

TEST_F(SharingBar, sharingShowsTheBarAndTheBorderAndTheBarStopsTheShare)
{
    joinAsGuest("100200300");
    if (HasFatalFailure())
        return;
    auto share = wakeControls("Share Screen");
    ASSERT_TRUE(share);
    ASSERT_TRUE(waitUntil([&] { return share.hasState("enabled"); })) << corvana().dump();
    clickControl("Share Screen");
    auto start = corvana().waitFor("push button", "Click here to start sharing this screen", 20s);
    ASSERT_TRUE(start) << "the share picker\n" << corvana().dump();
    corvana().click(start);

    auto stop = corvana().waitFor("push button", "Stop sharing", 20s);
    ASSERT_TRUE(stop) << "the sharing bar\n" << corvana().dump();
    EXPECT_TRUE(corvana().waitFor("label", "You are sharing this screen", 5s)) << corvana().dump();
    EXPECT_TRUE(corvana().waitFor("", "Share border", 5s)) << corvana().dump();
    // Centred on the top edge of the display.
    auto bar = stop.extents();
    EXPECT_LE(bar.y, 2) << "at the top edge";
    EXPECT_FALSE(corvana().application().find("push button", "Stop desktop control"))
        << "nobody controls this desktop";
    shoot("sharing-bar");

    // The pointer over "Stop sharing" shows its hover colour, though the bar is never key.
    const int sampleX = bar.x + bar.width - 4, sampleY = bar.centerY();
    const auto normal = input().pixel(sampleX, sampleY);
    input().moveTo(bar.centerX(), bar.centerY());
    EXPECT_TRUE(waitUntil([&] { return input().pixel(sampleX, sampleY) != normal; }, 5s))
        << "no hover colour";
    shoot("sharing-bar-hover");

    corvana().click(stop);
    EXPECT_TRUE(corvana().waitForGone("push button", "Stop sharing", 20s)) << corvana().dump();
    EXPECT_TRUE(corvana().waitForGone("", "Share border", 20s)) << corvana().dump();
    EXPECT_TRUE(wakeControls("Share Screen")) << "the call controls offer sharing again";
}

} // namespace
} // namespace e2e
