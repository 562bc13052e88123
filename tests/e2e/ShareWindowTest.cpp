// A guest shares one window of another program: the picker lists the program with its two windows,
// a click on one of them starts sharing it, and the call controls' button turns to stopping the share.

#include "tests/e2e/CorvanaTest.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

class ShareWindow : public CorvanaTest {
protected:
    // A program beside Corvana with two windows, "Kit sampler" and "Kit notes", started first, so
    // that Corvana's window comes above them.
    void prepareHome() override
    {
        writeSettings(R"({"AudioSelection": "computer"})");
        useWorldWhereNobodyShares("100200300");
        _other = std::make_unique<Program>(*_desktop);
        ASSERT_TRUE(_other->start(CORVANA_E2E_KIT, {"--notes"}));
        ASSERT_TRUE(_other->waitFor("frame", "Kit notes")) << _other->log();
    }

    // The other program goes before the desktop it runs on.
    void TearDown() override
    {
        if (HasFailure() && _other)
            std::cerr << "The other program's log:\n" << _other->log() << "\n";
        _other.reset();
        CorvanaTest::TearDown();
    }

    static bool white(std::uint32_t pixel)
    {
        return ((pixel >> 16) & 0xff) > 0xf0 && ((pixel >> 8) & 0xff) > 0xf0 && (pixel & 0xff) > 0xf0;
    }

    static int brightness(std::uint32_t pixel)
    {
        return (((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff)) / 3;
    }

    // Found while the call controls are in view, wherever they stand.
    Accessible shareButton() { return corvana().application().find("push button", "Share Screen", false); }

    std::unique_ptr<Program> _other;
};

TEST_F(ShareWindow, aClickOnAWindowInThePickerSharesThatWindow)
{
    ASSERT_TRUE(_other);
    joinAsGuest("100200300");
    if (HasFatalFailure())
        return;
    auto share = wakeControls("Share Screen");
    ASSERT_TRUE(share);
    ASSERT_TRUE(waitUntil([&] { return share.hasState("enabled"); })) << corvana().dump();
    ASSERT_FALSE(shareButton().hasState("checked")) << "nothing is shared yet";
    // A still place beside where the card will be: the meeting window's title bar, between its title
    // and its buttons (the stage's video moves).
    const int besideTheCard = brightness(input().pixel(1300, 140));
    clickControl("Share Screen");
    ASSERT_TRUE(waitUntil([&] { return white(input().pixel(960, 540)); }, 20s)) << "the share picker";

    // The program's row holds its two windows, drawn on the card.
    auto notes = corvana().waitFor("table cell", "Kit notes", 20s);
    ASSERT_TRUE(notes) << corvana().dump();
    ASSERT_TRUE(corvana().waitFor("table cell", "Kit sampler", 5s)) << corvana().dump();
    shoot("share-window-picker");
    const auto where = notes.extents();
    EXPECT_TRUE(
        waitUntil([&] { return !white(input().pixel(where.x + 72, where.y + where.height / 2)); }, 10s))
        << "the window's name is drawn on its line";
    // Without a compositor the dim around the card is cut away: the meeting stays in sight.
    // (The bar may turn to its inactive look, never darker.)
    EXPECT_GE(brightness(input().pixel(1300, 140)), besideTheCard - 8) << "the desktop shows beside the card";

    corvana().click(notes);
    EXPECT_TRUE(corvana().waitForGone("table cell", "Kit notes", 20s)) << "the picker went away";
    EXPECT_TRUE(waitUntil(
        [&] { return corvana().log().find("the user chose a window to share") != std::string::npos; }, 10s))
        << corvana().log();
    // The share state is on: the call controls' share button turns to stopping the share.
    EXPECT_TRUE(
        keepControlsShownUntil([&](const ScreenRect&) { return shareButton().hasState("checked"); }, 20s))
        << corvana().dump();
    EXPECT_TRUE(corvana().waitFor("label", "You are sharing Kit notes", 20s)) << corvana().dump();
    shoot("share-window-sharing");
}

} // namespace
} // namespace e2e
