/*
 * Tests the popover bar that offers a moderator the ways out of a meeting. It builds the bar from
 * a container with a fake join manager and session, presses each button in turn and compares the
 * leave requests recorded. It then checks that dismiss() closes the presenting popover item and
 * can still be called once the test has released that item.
 */
#include "app/touchbar/TouchBarLeavePopover.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/basecore/Container.h"
#include "platform/kit/controls/Button.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/app/support/TouchBarStrip.h"

#include <gtest/gtest.h>

namespace {

// Returns null when the item's view isn't a button, which the caller asserts against before using
// it.
std::shared_ptr<kit::Button> buttonOf(const std::shared_ptr<kit::TouchBarItem>& item)
{
    return std::dynamic_pointer_cast<kit::Button>(item->view());
}

} // namespace

TEST(TouchBarLeavePopover, ThreeButtonsEndInFiveMinutesNowOrJustLeave)
{
    auto join = std::make_shared<apptest::FakeMeetingJoinManager>();
    auto session = std::make_shared<apptest::FakeMeetingSession>();
    auto container = basecore::Container::create();
    // Captures the pointer by value, so the provider itself shares ownership of the fake.
    container->registerService<clientcore::MeetingJoinManagerProtocol>([join](auto&) { return join; });
    container->registerService<clientcore::MeetingSessionProtocol>([session](auto&) { return session; });
    auto presenting = std::make_shared<kit::PopoverTouchBarItem>("com.corvananet.Zelk.InMeeting.Leave");
    auto bar = app::TouchBarLeavePopover::create(presenting, container);

    const std::string group = "com.corvananet.Zelk.TouchBarItem.PrimaryControlGroup";
    EXPECT_EQ(bar->defaultItemIdentifiers(), std::vector<kit::TouchBarItemIdentifier>{group});
    EXPECT_EQ(bar->principalItemIdentifier(), group);
    auto items =
        std::dynamic_pointer_cast<kit::GroupTouchBarItem>(bar->item(group))->groupTouchBar()->items();
    ASSERT_EQ(items.size(), 3u);
    // What one button must show and request. A delay of 0 ends the meeting at once and 300 is five
    // minutes in seconds, while nullopt carries no delay at all; the optional keeps "now" and
    // "just leave" distinct.
    struct Expected {
        const char* identifier;
        const char* title;
        std::optional<int> delay;
        bool pink;
    };
    const Expected expected[] = {
        {"com.corvananet.Zelk.TouchBarItem.dropInFive", "End Meeting in 5 Minutes", 300, false},
        {"com.corvananet.Zelk.TouchBarItem.dropNow", "End Meeting Now", 0, false},
        {"com.corvananet.Zelk.TouchBarItem.leave", "Leave", std::nullopt, true},
    };
    for (std::size_t index = 0; index < items.size(); ++index) {
        const auto& e = expected[index];
        SCOPED_TRACE(e.title);
        EXPECT_EQ(items[index]->identifier(), e.identifier);
        auto button = buttonOf(items[index]);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->title(), e.title);
        // Checks that a colour is present before the next lines dereference it. Only "Leave" sets
        // one.
        EXPECT_EQ(button->bezelColor().has_value(), e.pink);
        if (e.pink) {
            EXPECT_EQ(*button->bezelColor(), app::Colors::highlightPink());
        }
        button->performClick();
        // Requests pile up over the loop, so the third button, at index 2, must bring the total to
        // 3. A press that sent none or two would fail here.
        ASSERT_EQ(join->leaveRequests.size(), index + 1);
        EXPECT_EQ(join->leaveRequests.back().session, session);
        EXPECT_EQ(join->leaveRequests.back().seconds, e.delay);
    }
    EXPECT_FALSE(presenting->isPopoverShown()) << "no choice closes the popover itself";
    EXPECT_EQ(touchbartest::renderStrip(*bar, "touchbar-leave-popover"), 3);

    presenting->showPopover();
    bar->dismiss();
    EXPECT_FALSE(presenting->isPopoverShown());
    presenting.reset();
    bar->dismiss(); // the presenting item is gone: nothing happens
}
