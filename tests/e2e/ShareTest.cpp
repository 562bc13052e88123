// A guest starts sharing from the call controls: the share picker covers the display with its card in
// the middle, and Esc leaves the choice.

#include "tests/e2e/CorvanaTest.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

class Share : public CorvanaTest {
protected:
    void prepareHome() override { writeSettings(R"({"AudioSelection": "computer"})"); }

    // The picker's card is white in the middle of the display.
    bool pickerShows()
    {
        std::uint32_t middle = input().pixel(960, 540);
        return ((middle >> 16) & 0xff) > 0xf0 && ((middle >> 8) & 0xff) > 0xf0 && (middle & 0xff) > 0xf0;
    }
};

TEST_F(Share, theCallControlsOpenThePickerAndEscLeavesIt)
{
    joinAsGuest("100200300");
    if (HasFatalFailure())
        return;
    // Sharing opens once the moderator is in the meeting, and before another participant shares.
    auto share = wakeControls("Share Screen");
    ASSERT_TRUE(share);
    ASSERT_TRUE(waitUntil([&] { return share.hasState("enabled"); })) << corvana().dump();
    ASSERT_FALSE(pickerShows()) << "the meeting's stage is dark";
    clickControl("Share Screen");
    ASSERT_TRUE(waitUntil([&] { return pickerShows(); }, 20s)) << "the share picker\n" << corvana().dump();
    shoot("share-picker");
    // The pointer over the display gives its overlay the keyboard; Esc cancels the choice.
    input().moveTo(300, 300);
    input().moveTo(320, 320);
    input().key("Escape");
    EXPECT_TRUE(waitUntil([&] { return !pickerShows(); }, 20s)) << "the picker went away";
    EXPECT_TRUE(corvana().waitFor("push button", "Share Screen")) << "back in the meeting";
}

} // namespace
} // namespace e2e
