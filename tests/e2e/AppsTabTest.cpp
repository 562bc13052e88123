// Alice runs her all-hands from the apps tab: the apps the meeting offers, the live stream Mia started
// (ending it asks first, then the gateway stops it; starting one opens the service's start page), and
// the smart meeting's highlights, whose new ones raise the apps badge while another tab shows; the
// stream started again from the apps tab shows LIVE in the top bar, which ends it as well.

#include "tests/e2e/CorvanaTest.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

class AppsTab : public CorvanaTest {
protected:
    void prepareHome() override { writeSettings(R"({"AudioSelection": "computer"})"); }

    bool reads(const Accessible& tile, const std::string& start) { return tile.name().rfind(start, 0) == 0; }
};

TEST_F(AppsTab, aliceEndsTheLiveStreamAndKeepsHighlightsOfHerSmartMeeting)
{
    signInAsAlice();
    typeInto("Meeting ID", "400500600");
    auto join = corvana().waitFor("push button", "JOIN");
    ASSERT_TRUE(join) << corvana().dump();
    ASSERT_TRUE(waitUntil([&] { return join.hasState("enabled"); })) << corvana().dump();
    corvana().click(join);
    // The dashboard asks how to join while no audio choice is saved for her.
    if (auto computerAudio = corvana().waitFor("menu item", "Join with Computer Audio", 10s))
        corvana().click(computerAudio);
    ASSERT_TRUE(corvana().waitFor("panel", "Meeting", 40s)) << corvana().dump();

    auto apps = corvana().waitFor("push button", "Apps", 30s);
    ASSERT_TRUE(apps) << corvana().dump();
    corvana().click(apps);
    ASSERT_TRUE(corvana().waitFor("panel", "Apps Panel", 20s)) << corvana().dump();
    for (const char* tile : {"startWhiteboardButton", "startAnnotationButton", "smartMeeting"})
        EXPECT_TRUE(corvana().waitFor("push button", tile)) << tile << "\n" << corvana().dump();
    auto facebook = corvana().waitFor("push button", "facebookLiveBroadcast");
    auto workplace = corvana().waitFor("push button", "workplaceBroadcast");
    ASSERT_TRUE(facebook && workplace) << corvana().dump();

    // Mia streams from the start: her stream's tile reads END, the other one is disabled.
    ASSERT_TRUE(waitUntil([&] { return reads(facebook, "End"); }, 30s)) << facebook.name();
    EXPECT_FALSE(workplace.hasState("enabled"));
    shoot("apps-during-stream");

    // The smart meeting: start it, add two highlights, edit a note, delete one after confirming.
    corvana().click(corvana().waitFor("push button", "smartMeeting"));
    auto startStop = corvana().waitFor("push button", "Start or Stop Smart Meeting", 20s);
    ASSERT_TRUE(startStop) << corvana().dump();
    corvana().click(startStop);
    auto add = corvana().waitFor("push button", "Add Highlight");
    ASSERT_TRUE(add);
    ASSERT_TRUE(waitUntil([&] { return add.hasState("enabled"); }, 20s)) << corvana().dump();
    corvana().click(add);
    corvana().click(add);
    const auto deletes = [&] {
        int count = 0;
        for (const auto& button : corvana().application().findAll("push button"))
            count += button.identifier() == "Delete Highlight";
        return count;
    };
    // Both highlights are listed before one is edited: the list is made anew when a highlight comes,
    // which closes a note editor opened before.
    ASSERT_TRUE(waitUntil([&] { return deletes() == 2; }, 20s)) << corvana().dump();
    auto edit = corvana().waitFor("push button", "Edit Note", 20s);
    ASSERT_TRUE(edit) << corvana().dump();
    corvana().click(edit);
    typeInto("Highlight Note Editor", "Budget approved");
    corvana().click(corvana().waitFor("push button", "Save Note"));
    EXPECT_TRUE(corvana().waitFor("label", "Budget approved", 20s)) << corvana().dump();
    shoot("highlights-with-a-note");

    ASSERT_EQ(deletes(), 2) << corvana().dump();
    corvana().click(corvana().application().find("push button", "Delete Highlight"));
    // The rows' own buttons read "DELETE" too: the confirmation's is the one that is not a row's.
    Accessible confirm;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const auto& button : corvana().application().findAll("push button"))
                if (button.name() == "DELETE" && button.identifier() != "Delete Highlight")
                    confirm = button;
            return bool(confirm);
        },
        20s))
        << corvana().dump();
    corvana().click(confirm);
    EXPECT_TRUE(waitUntil([&] { return deletes() == 1; }, 20s)) << corvana().dump();

    // While the people tab shows, Mia's highlight raises the apps badge.
    corvana().click(corvana().waitFor("push button", "People"));
    ASSERT_TRUE(corvana().waitFor("panel", "People Panel", 20s)) << corvana().dump();
    EXPECT_TRUE(waitUntil([&] { return apps.name() == "1"; }, 100s)) << apps.dump();
    shoot("apps-badge");

    // Back on the apps tab, the highlights show again (and count as read); back to the grid.
    corvana().click(apps);
    auto back = corvana().waitFor("push button", "Highlights Back", 20s);
    ASSERT_TRUE(back) << corvana().dump();
    EXPECT_TRUE(waitUntil([&] { return apps.name().empty(); }, 10s)) << apps.dump();
    corvana().click(back);
    // The grid again, with the tiles it had.
    facebook = corvana().waitFor("push button", "facebookLiveBroadcast", 20s);
    workplace = corvana().waitFor("push button", "workplaceBroadcast");
    ASSERT_TRUE(facebook && workplace) << corvana().dump();

    // END asks first; "Not Now" keeps the stream.
    corvana().click(facebook);
    auto notNow = corvana().waitFor("push button", "NOT NOW", 20s);
    ASSERT_TRUE(notNow) << corvana().dump();
    EXPECT_TRUE(corvana().waitFor("push button", "END LIVE STREAM"));
    shoot("stop-broadcast-dialog");
    corvana().click(notNow);
    ASSERT_TRUE(corvana().waitForGone("push button", "NOT NOW", 20s)) << corvana().dump();
    EXPECT_TRUE(reads(facebook, "End")) << facebook.name();

    // "End Live Stream" stops it through the gateway: both tiles offer a start again.
    corvana().click(facebook);
    auto end = corvana().waitFor("push button", "END LIVE STREAM", 20s);
    ASSERT_TRUE(end) << corvana().dump();
    corvana().click(end);
    EXPECT_TRUE(waitUntil([&] { return reads(facebook, "Start"); }, 30s)) << facebook.name() << "\n"
                                                                          << corvana().log();
    EXPECT_TRUE(waitUntil([&] { return workplace.hasState("enabled"); }, 10s));

    // START opens the service's start page, which starts the stream again.
    corvana().click(facebook);
    EXPECT_TRUE(waitUntil([&] {
        return opened().find("/desktop/corvana-fblive/index.html?") != std::string::npos;
    })) << opened();
    ASSERT_TRUE(waitUntil([&] { return reads(facebook, "End"); }, 30s)) << facebook.name() << "\n"
                                                                        << opened();

    // While it runs the top bar shows LIVE, whose click asks first too; ending it there takes the
    // button away and the tile offers a start again.
    clickControl("LIVE");
    if (HasFatalFailure())
        return;
    end = corvana().waitFor("push button", "END LIVE STREAM", 20s);
    ASSERT_TRUE(end) << corvana().dump();
    shoot("stop-broadcast-from-the-top-bar");
    corvana().click(end);
    EXPECT_TRUE(waitUntil(
        [&] {
            // With the bar in view, the button is gone from it.
            return wakeControls("Leave") && !corvana().application().find("push button", "LIVE");
        },
        30s))
        << corvana().dump();
    EXPECT_TRUE(waitUntil([&] { return reads(facebook, "Start"); }, 30s)) << facebook.name();
}

} // namespace
} // namespace e2e
