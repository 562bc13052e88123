// The notifier's two posting paths and the stack model's queues.

#include "tests/app/notifications/NotificationsFixture.h"

#include "app/notifications/NotificationStackViewModel.h"

#include <gtest/gtest.h>

namespace notificationstest {
namespace {

using app::NotificationLocation;
using app::NotificationStackViewModel;

// Reduces a queue to its texts in queue order, so one comparison checks content and order
// together. Each entry needs a primary text, which banner() sets.
std::vector<std::string> texts(const app::MeetingStatusNotificationList& list)
{
    std::vector<std::string> result;
    for (const auto& entry : list)
        result.push_back(entry->data->primaryText->value());
    return result;
}

// Tests the stack model without any view. The tests here don't move the clock, so banners leave
// when a test calls onDestroy() and not because their three-unit timeout ends.
class StackModelTest : public NotificationsFixture {
protected:
    // The 4 is the number of banners shown at once; the expected queues below depend on it.
    std::shared_ptr<NotificationStackViewModel>
    makeStack(NotificationLocation location = NotificationLocation::outOfMeeting)
    {
        return NotificationStackViewModel::create(location, 4, notifier, emailPreferences);
    }
    // Posts to outOfMeeting, the place makeStack() listens to by default.
    void post(const std::string& text) { notifier->notify(banner(3, text)); }
};

TEST(ContextualLocationTest, onlyRawValuesOneToSevenMakeALocation)
{
    EXPECT_EQ(app::contextualLocationFromRawValue(1), app::ContextualLocation::audioControlButton);
    EXPECT_EQ(app::contextualLocationFromRawValue(7), app::ContextualLocation::settingsPanelControlButton);
    // 0 and 8 lie just outside the range at either end.
    for (int raw : {0, 8, -1})
        EXPECT_FALSE(app::contextualLocationFromRawValue(raw)) << raw;
}

// notify() keeps nothing for later, so a stack made afterwards starts empty. Banners that must
// wait for a stack go through notifyPersistent().
TEST_F(StackModelTest, aBannerPostedWhileNoStackListensIsLost)
{
    post("lost");
    auto stack = makeStack();
    EXPECT_TRUE(stack->activeQueue()->value().empty());
    post("kept");
    EXPECT_EQ(texts(stack->activeQueue()->value()), std::vector<std::string>{"kept"});
}

TEST_F(StackModelTest, fourShowTheFifthWaitsAndTakesTheFirstFreePlaceAfterTheOthers)
{
    auto stack = makeStack();
    for (const char* text : {"1", "2", "3", "4", "5"})
        post(text);
    EXPECT_EQ(texts(stack->activeQueue()->value()), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(texts(stack->standbyQueue()->value()), std::vector<std::string>{"5"});

    // Index 1 is "2". The others close up and "5" joins at the end, so it does not take the gap
    // between "1" and "3".
    stack->onDestroy(stack->activeQueue()->value()[1]);
    EXPECT_EQ(texts(stack->activeQueue()->value()), (std::vector<std::string>{"1", "3", "4", "5"}));
    EXPECT_TRUE(stack->standbyQueue()->value().empty());
}

TEST_F(StackModelTest, twoLeavingAtOnceBringUpTheTwoOldestWaitingInPostingOrder)
{
    auto stack = makeStack();
    for (const char* text : {"1", "2", "3", "4", "5", "6", "7"})
        post(text);
    // Both entries are picked before either leaves. After "1" has gone the queue is 2, 3, 4, 5,
    // and index 3 would then be "5" and no longer "4".
    auto first = stack->activeQueue()->value()[0];
    auto last = stack->activeQueue()->value()[3];
    stack->onDestroy(first);
    stack->onDestroy(last);
    EXPECT_EQ(texts(stack->activeQueue()->value()), (std::vector<std::string>{"2", "3", "5", "6"}));
    EXPECT_EQ(texts(stack->standbyQueue()->value()), std::vector<std::string>{"7"});
}

TEST_F(StackModelTest, oneNotificationPostedTwiceIntoAFullStackWaitsTwiceAndShowsTwice)
{
    auto stack = makeStack();
    for (const char* text : {"1", "2", "3", "4"})
        post(text);
    auto twice = banner(3, "twice");
    notifier->notify(twice);
    notifier->notify(twice);
    const auto waiting = stack->standbyQueue()->value();
    // Stops the test if the size is wrong, since the next check reads both entries by index.
    ASSERT_EQ(texts(waiting), (std::vector<std::string>{"twice", "twice"}));
    EXPECT_NE(waiting[0], waiting[1]) << "each post gets its own entry";
    // Index 0 twice removes "1" and then "2", as the queue moves up in between. Each departure
    // brings up one waiting entry.
    stack->onDestroy(stack->activeQueue()->value()[0]);
    stack->onDestroy(stack->activeQueue()->value()[0]);
    EXPECT_EQ(texts(stack->activeQueue()->value()), (std::vector<std::string>{"3", "4", "twice", "twice"}));
}

TEST_F(StackModelTest, persistentBannersAreCollectedInOrderWithoutThoseWhoseTimeIsUp)
{
    struct Case {
        std::optional<int> timeout;
        bool shown;
    };
    // Position is also the banner's text: "2" with timeout 0 and "3" with -2 are dropped, which
    // leaves 0, 1 and 4.
    const Case cases[] = {{std::nullopt, true}, {3, true}, {0, false}, {-2, false}, {1, true}};
    int notified = 0;
    talvo::Lifetime lifetime;
    // Observed before the stack is made, so the count checked below covers the posts and not the
    // emptying that comes with the stack.
    notifier->getPersistentNotificationsPropertyForLocation(NotificationLocation::outOfMeeting)
        ->onChange(lifetime, [&] { ++notified; });
    std::vector<std::string> expected; // {"0", "1", "4"}
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        notifier->notifyPersistent(banner(cases[i].timeout, std::to_string(i)));
        if (cases[i].shown)
            expected.push_back(std::to_string(i));
    }
    // The two banners whose time is up count as well; they are left out when the stack collects,
    // not by a missing change.
    EXPECT_EQ(notified, 5) << "one change per post";
    auto stack = makeStack();
    EXPECT_EQ(texts(stack->activeQueue()->value()), expected);
    EXPECT_TRUE(notifier->getPersistentNotificationsPropertyForLocation(NotificationLocation::outOfMeeting)
                    ->value()
                    .empty());

    // With a stack up, a persistent banner is shown at once and the waiting list is emptied again.
    // It is the fourth banner, so it still fits without going to standby.
    notifier->notifyPersistent(banner(3, "while shown"));
    expected.push_back("while shown");
    EXPECT_EQ(texts(stack->activeQueue()->value()), expected);
    EXPECT_TRUE(notifier->getPersistentNotificationsPropertyForLocation(NotificationLocation::outOfMeeting)
                    ->value()
                    .empty());
}

// The value goes from empty to empty, yet observers are called, so they can't take a change to
// mean that the content differs.
TEST_F(StackModelTest, clearingAnEmptyPersistentListStillTellsItsObservers)
{
    int notified = 0;
    talvo::Lifetime lifetime;
    notifier->getPersistentNotificationsPropertyForLocation(NotificationLocation::sidebar)
        ->onChange(lifetime, [&] { ++notified; });
    notifier->clearPersistentNotifications(NotificationLocation::sidebar);
    EXPECT_EQ(notified, 1);
}

TEST_F(StackModelTest, onlyTheOutOfMeetingStackAsksWhetherTheEmailInvitationIsDue)
{
    for (auto location : {NotificationLocation::meetingInfo, NotificationLocation::callControl,
                          NotificationLocation::sidebar}) {
        // The stack is dropped at once; the question would be asked while it is being made, so
        // there is no need to keep it.
        makeStack(location);
        EXPECT_EQ(emailPreferences->asked, 0);
    }
    makeStack(NotificationLocation::outOfMeeting);
    makeStack(NotificationLocation::outOfMeeting);
    EXPECT_EQ(emailPreferences->asked, 2) << "once per stack made";
}

TEST_F(StackModelTest, eachStackHearsOnlyItsOwnPlace)
{
    auto info = makeStack(NotificationLocation::meetingInfo);
    auto outside = makeStack(NotificationLocation::outOfMeeting);
    notifier->notify(banner(3, "info", NotificationLocation::meetingInfo));
    EXPECT_EQ(texts(info->activeQueue()->value()), std::vector<std::string>{"info"});
    EXPECT_TRUE(outside->activeQueue()->value().empty());
}

TEST_F(StackModelTest, anEntryOutlivingItsStackKeepsItsNotificationAndTellsNoOne)
{
    auto stack = makeStack();
    post("orphan");
    auto entry = stack->activeQueue()->value().front();
    // Releases the test's hold on the stack. That the entry's delegate has expired afterwards also
    // shows that the notifier's subscription does not keep a stack alive.
    stack.reset();
    EXPECT_TRUE(entry->delegate.expired());
    EXPECT_EQ(entry->data->primaryText->value(), "orphan");
}

} // namespace
} // namespace notificationstest
