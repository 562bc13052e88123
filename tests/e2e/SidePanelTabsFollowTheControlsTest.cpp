// The side panel's tab bar goes away with the call controls when the pointer rests and comes back with
// them; once a tab is open it stays where it is while the controls are away.

#include "tests/e2e/CorvanaTest.h"

#include <thread>

namespace e2e {
namespace {

using namespace std::chrono_literals;

class SidePanelTabs : public CorvanaTest {
protected:
    void prepareHome() override { writeSettings(R"({"AudioSelection": "computer"})"); }
};

TEST_F(SidePanelTabs, goAwayWithTheControlsUnlessAPanelIsOpen)
{
    joinAsGuest("100200300", "5555");
    auto meeting = corvana().waitFor("panel", "Meeting", 30s);
    ASSERT_TRUE(meeting) << corvana().dump();
    auto people = corvana().waitFor("push button", "People", 30s);
    ASSERT_TRUE(people) << corvana().dump();
    const auto window = meeting.extents();
    // The tab's name is its badge, which changes as people come: it is asked afresh each time.
    const auto tabTop = [&] {
        auto tab = corvana().application().find("push button", "People");
        return tab ? tab.extents().y : -1;
    };
    // The pointer rests on the stage, away from every control.
    input().moveTo(window.x + window.width / 3, window.y + window.height * 3 / 4);
    const int place = tabTop();

    // Resting, the controls and the tab bar slide up and fade out of sight.
    EXPECT_TRUE(waitUntil([&] { return tabTop() < 0; }, 15s)) << tabTop();
    // A move over the meeting brings them back.
    int step = 0;
    EXPECT_TRUE(waitUntil(
        [&] {
            if (tabTop() == place)
                return true;
            input().moveTo(window.x + window.width / 3 + (step++ % 2) * 8, window.y + window.height * 3 / 4);
            return false;
        },
        15s))
        << tabTop();
    shoot("side-panel-tabs-back");
    std::this_thread::sleep_for(1s); // the fade in

    corvana().click(corvana().waitFor("push button", "People"));
    ASSERT_TRUE(corvana().waitFor("panel", "People Panel", 20s)) << corvana().dump();
    const int openPlace = tabTop();
    input().moveTo(window.x + window.width / 4, window.y + window.height * 3 / 4);
    // Well past the controls' idle time, the tab bar has not moved.
    std::this_thread::sleep_for(6s);
    EXPECT_EQ(tabTop(), openPlace);
    shoot("side-panel-tabs-open");
}

} // namespace
} // namespace e2e
