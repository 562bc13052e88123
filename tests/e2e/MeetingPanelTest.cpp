// Alice's meeting panel on the signed-in dashboard: her upcoming meetings, a join from a row's own join
// control, which slides in under the pointer, and the meeting she has just left, first under Recent.

#include "tests/e2e/CorvanaTest.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

class MeetingPanel : public CorvanaTest {
protected:
    // The shown join control of the row whose title is `title`, once the pointer over the row has
    // brought it in (the pointer moves a little between looks, as a hand would).
    Accessible hoverJoinControl(const Accessible& title)
    {
        Accessible join;
        int step = 0;
        waitUntil(
            [&] {
                const auto row = title.extents();
                input().moveTo(row.centerX() + (step % 2) * 4, row.centerY());
                ++step;
                for (const auto& button : corvana().application().findAll("push button"))
                    if (button.identifier() == "Meeeting List Cell Join Button") {
                        const auto place = button.extents();
                        if (place.y <= row.centerY() && row.centerY() <= place.y + place.height &&
                            place.x > row.x) {
                            join = button;
                            return true;
                        }
                    }
                return false;
            },
            20s);
        return join;
    }
};

TEST_F(MeetingPanel, aliceJoinsAnUpcomingMeetingFromItsRowLeavesAndFindsItFirstUnderRecent)
{
    signInAsAlice();
    ASSERT_TRUE(corvana().waitFor("push button", "Upcoming Tab")) << "the meeting panel\n"
                                                                  << corvana().dump();
    auto title = corvana().waitFor("label", "Design review", 60s);
    ASSERT_TRUE(title) << "her scheduled meeting in the Upcoming tab\n" << corvana().dump();
    shoot("meeting-panel-upcoming");

    auto join = hoverJoinControl(title);
    ASSERT_TRUE(join) << "the row's join control\n" << corvana().dump();
    shoot("meeting-panel-row-hovered");
    corvana().click(join);
    // With no audio choice saved yet, the join asks how to connect.
    if (auto computerAudio = corvana().waitFor("menu item", "Join with Computer Audio", 10s))
        corvana().click(computerAudio);
    ASSERT_TRUE(corvana().waitFor("panel", "Meeting", 40s)) << "the meeting window\n" << corvana().dump();
    auto leave = wakeControls("Leave");
    ASSERT_TRUE(leave) << corvana().dump();
    corvana().click(leave);
    // She moderates the meeting: the leave confirmation asks first.
    auto end = corvana().waitFor("push button", "End", 20s);
    ASSERT_TRUE(end) << "the leave confirmation\n" << corvana().dump();
    corvana().click(end);
    ASSERT_TRUE(corvana().waitForGone("panel", "Meeting", 40s)) << corvana().dump();

    auto recentTab = corvana().waitFor("push button", "Recent Tab", 40s);
    ASSERT_TRUE(recentTab) << "the dashboard again\n" << corvana().dump();
    corvana().click(recentTab);
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const auto& label : corvana().application().findAll("label"))
                if (label.name().rfind("Last joined at", 0) == 0)
                    return true;
            return false;
        },
        20s))
        << "a recent row\n"
        << corvana().dump();
    // The first recent row, the topmost "Last joined at" line, belongs to the meeting just left.
    std::optional<ScreenRect> first;
    for (const auto& label : corvana().application().findAll("label"))
        if (label.name().rfind("Last joined at", 0) == 0 && (!first || label.extents().y < first->y))
            first = label.extents();
    ASSERT_TRUE(first) << corvana().dump();
    std::optional<ScreenRect> titleAbove;
    for (const auto& label : corvana().application().findAll("label"))
        if (label.name() == "Design review") {
            const auto place = label.extents();
            if (place.y < first->y && first->y - place.y < 40)
                titleAbove = place;
        }
    EXPECT_TRUE(titleAbove) << "\"Design review\" heads the Recent tab\n" << corvana().dump();
    shoot("meeting-panel-recent");
}

} // namespace
} // namespace e2e
