// A guest shares the screen by real clicks: the green border frames the display and the sharing bar
// hangs from its top edge; "Stop sharing" on the bar ends the share, and both go, as they go when the
// guest leaves the meeting while sharing.

#include "tests/e2e/CorvanaTest.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

class SharingBar : public CorvanaTest {
protected:
    // Nobody else shares in the stand-up: on a busy machine the road can reach Share Screen after Henry's
    // share has started, which takes the control away.
    void prepareHome() override
    {
        writeSettings(R"({"AudioSelection": "computer"})");
        useWorldWhereNobodyShares("100200300");
    }
    // The bar and the border stay above the meeting window and never take the focus: window manager
    // matters, so a real one runs.
    DesktopOptions desktopOptions() const override { return {.windowManager = true}; }

    // Joins the stand-up and shares the screen through the call controls and the picker.
    void startSharing()
    {
        joinAsGuest("100200300");
        if (HasFatalFailure())
            return;
        shareTheScreen();
    }
};

TEST_F(SharingBar, sharingShowsTheBarAndTheBorderAndTheBarStopsTheShare)
{
    startSharing();
    if (HasFatalFailure())
        return;
    auto stop = corvana().waitFor("push button", "Stop sharing", 20s);
    ASSERT_TRUE(stop) << "the sharing bar\n" << corvana().dump();
    EXPECT_TRUE(corvana().waitFor("label", "You are sharing this screen", 5s)) << corvana().dump();
    EXPECT_TRUE(corvana().waitFor("", "Share border", 5s)) << corvana().dump();
    // On the top edge of the display.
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

TEST_F(SharingBar, theBarAndTheBorderCloseWithTheMeeting)
{
    startSharing();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(corvana().waitFor("push button", "Stop sharing", 20s)) << corvana().dump();
    ASSERT_TRUE(corvana().waitFor("", "Share border", 5s)) << corvana().dump();
    clickControl("Leave");
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(corvana().waitFor("entry", "Meeting ID")) << "back on the guest's dashboard\n"
                                                          << corvana().dump();
    EXPECT_TRUE(corvana().waitForGone("push button", "Stop sharing", 10s)) << corvana().dump();
    EXPECT_TRUE(corvana().waitForGone("", "Share border", 10s)) << corvana().dump();
}

} // namespace
} // namespace e2e
