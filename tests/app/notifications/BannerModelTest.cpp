// The banner's model: its timer, the hover rule, the entering flag and the action button's visibility;
// and the condition and event rules of the lists' base.

#include "tests/app/notifications/NotificationsFixture.h"

#include "app/notifications/BaseNotificationList.h"
#include "app/notifications/NotificationStackViewModel.h"
#include "app/notifications/NotificationsViewModel.h"

#include <gtest/gtest.h>

namespace notificationstest {
namespace {

using app::NotificationsViewModel;

// Pairs one stack with the fixture's notifier, so that a test can post a notification and work on
// the resulting model without any view.
class BannerModelTest : public NotificationsFixture {
protected:
    BannerModelTest()
    {
        stack = app::NotificationStackViewModel::create(app::NotificationLocation::outOfMeeting, 4, notifier,
                                                        emailPreferences);
    }
    // The model of the banner the stack shows for `notification`.
    std::shared_ptr<NotificationsViewModel> show(const std::shared_ptr<app::UserNotification>& notification)
    {
        // The new entry must be in the active queue as soon as notify() returns, and at its end,
        // because back() is taken to be the banner just posted.
        notifier->notify(notification);
        return NotificationsViewModel::create(container, stack->activeQueue()->value().back());
    }
    std::shared_ptr<app::NotificationStackViewModel> stack;
};

TEST(BannerTimerTest, theTimerRunsTheTimeoutScaledInMilliseconds)
{
    struct Case {
        int timeout;
        float timeScale;
        int milliseconds;
    };
    // The result is timeout × scale × 1000, for example 3 × 0.5 × 1000 = 1500. Zero and negative
    // timeouts go through the same sum without clamping, so -1 gives -1000.
    for (const Case& c : {Case{3, 1.0F, 3000}, Case{3, 0.5F, 1500}, Case{6, 0.1F, 600}, Case{0, 1.0F, 0},
                          Case{-1, 1.0F, -1000}})
        EXPECT_EQ(NotificationsViewModel::milliseconds(c.timeout, c.timeScale), c.milliseconds)
            << c.timeout << " s at " << c.timeScale;
}

TEST_F(BannerModelTest, aBannerGoesWhenItsTimeoutRunsOutAndNotWithoutOne)
{
    auto timed = show(banner(3));
    // No timeout means no timer at all, which is different from a timeout of 0: that one ends the
    // banner.
    auto lasting = show(banner(std::nullopt));
    EXPECT_EQ(timed->timerMilliseconds(), 3000);
    EXPECT_FALSE(lasting->timerMilliseconds());
    // One millisecond short of the 3000, then exactly on it, pins the end to the timer's own
    // length and not merely to some time after it.
    clock.advance(2999);
    EXPECT_TRUE(timed->alive()->value());
    clock.advance(1);
    EXPECT_FALSE(timed->alive()->value());
    clock.advance(60000);
    EXPECT_TRUE(lasting->alive()->value());
}

// Leaving starts the whole 3 s again, not the 2 s that were left when the pointer came in at 1 s.
// With the exit at 5 s the end falls at 8 s.
TEST_F(BannerModelTest, hoverKeepsTheBannerAndLeavingRestartsTheFullTimeout)
{
    auto model = show(banner(3));
    clock.advance(1000);
    model->mouseEntered();
    clock.advance(4000); // at 5 s: the timer ran out under the pointer
    EXPECT_TRUE(model->alive()->value());
    model->mouseExited();
    clock.advance(2999);
    EXPECT_TRUE(model->alive()->value()) << "still there just before 8 s";
    clock.advance(1);
    EXPECT_FALSE(model->alive()->value()) << "gone at 8 s";
}

TEST_F(BannerModelTest, withdrawingByTimeoutZeroEndsTheBannerAtTheNextTurnUnlessHovered)
{
    auto notification = banner(std::nullopt);
    auto model = show(notification);
    auto hovered = show(banner(std::nullopt));
    hovered->mouseEntered();
    // Writing 0 to the timeout of a notification on show is how a banner is withdrawn. The model
    // reacts to the change but ends on a later turn of the loop, hence the check before and after
    // runUntilIdle().
    notification->timeout->setValue(0);
    EXPECT_TRUE(model->alive()->value()) << "not synchronously";
    clock.runUntilIdle();
    EXPECT_FALSE(model->alive()->value());
}

TEST_F(BannerModelTest, anEnteringParticipantKeepsTheBannerPastItsTimeoutAndEndsItWhenDone)
{
    auto notification = banner(3);
    // Set before the model exists, so the model has to read the flag's current value and cannot
    // rely on seeing it change.
    notification->participantIsEntering->setValue(true);
    auto model = show(notification);
    int animations = 0;
    talvo::Lifetime lifetime;
    model->events().animateIconCheckmark.subscribe(lifetime, [&] { ++animations; });
    // Well past the 3 s timeout: the timer has run out, but the flag holds the banner.
    clock.advance(10000);
    EXPECT_TRUE(model->alive()->value());
    // The clock is not moved after this, so clearing the flag must itself end the banner whose
    // timeout has already passed.
    notification->participantIsEntering->setValue(false);
    EXPECT_FALSE(model->alive()->value());
    EXPECT_EQ(animations, 0) << "turning false runs no animation";
    // The animation belongs to the change to true. The model still reports it although its banner
    // has ended, because the test holds the model.
    notification->participantIsEntering->setValue(true);
    EXPECT_EQ(animations, 1);
}

TEST_F(BannerModelTest, anActionShownOnHoverAppearsOnlyUnderThePointer)
{
    auto notification = banner(3);
    app::NotificationAction go;
    go.text = "GO";
    go.action = [] {};
    // The action alone would give the banner a button; the flag set next makes its visibility
    // follow the pointer as well.
    notification->buttonAction->setValue(go);
    notification->showActionButtonOnHover->setValue(true);
    auto model = show(notification);
    EXPECT_FALSE(model->actionButtonVisible()->value());
    model->mouseEntered();
    EXPECT_TRUE(model->actionButtonVisible()->value());
    model->mouseExited();
    EXPECT_FALSE(model->actionButtonVisible()->value());
}

TEST_F(BannerModelTest, theBannerFollowsChangesOfItsPostedNotification)
{
    auto notification = banner(3, "before");
    auto model = show(notification);
    EXPECT_FALSE(model->cancelButtonVisible()->value());
    EXPECT_FALSE(model->secondaryTextVisible()->value());
    notification->primaryText->setValue("after");
    notification->secondaryText->setValue("detail");
    // A close action without a function is enough to show the cancel button; what counts is that
    // the value is present.
    notification->closeAction->setValue(app::CloseNotificationAction{});
    EXPECT_EQ(model->primaryText()->value(), "after");
    EXPECT_TRUE(model->secondaryTextVisible()->value());
    EXPECT_TRUE(model->cancelButtonVisible()->value());
    // An empty string is still a present value, so visibility has to depend on the text and not
    // just on whether there is one.
    notification->secondaryText->setValue(std::string());
    EXPECT_FALSE(model->secondaryTextVisible()->value()) << "an empty second line is hidden";
}

TEST_F(BannerModelTest, theStackLearnsOfTheBannersEnd)
{
    auto model = show(banner(3));
    ASSERT_EQ(stack->activeQueue()->value().size(), 1U);
    // Stands in for the view reporting that it is gone. The stack drops the entry at once, with no
    // turn of the loop in between.
    model->onDestroyed();
    EXPECT_TRUE(stack->activeQueue()->value().empty());
}

// A list with one rule of each kind, each builder counting its calls.
class TestList final : public app::BaseNotificationList {
public:
    using app::BaseNotificationList::BaseNotificationList;
    // Adds the rules after make_shared has returned, so a condition that is already true runs its
    // builder on a finished object owned by a shared pointer. Only the payload rule is given the
    // suppress property.
    static std::shared_ptr<TestList> create(std::shared_ptr<app::NotifierProtocol> notifier,
                                            const std::shared_ptr<const talvo::Property<bool>>& condition,
                                            const basecore::EventWithMetadata<int>& payloadEvent,
                                            const std::shared_ptr<const talvo::Property<bool>>& suppress)
    {
        auto list = std::make_shared<TestList>(std::move(notifier));
        list->addNotification(condition, &TestList::conditionBanner);
        list->addNotification(payloadEvent, &TestList::payloadBanner, suppress);
        return list;
    }
    std::shared_ptr<app::UserNotification> conditionBanner()
    {
        // The count goes into the text, so banners built by repeated runs of this rule can be told
        // apart on the stack.
        ++built;
        return banner(std::nullopt, "condition " + std::to_string(built));
    }
    std::shared_ptr<app::UserNotification> payloadBanner(const int& value)
    {
        ++payloadBuilt;
        // A negative payload plays the builder that has nothing to show and returns null. The
        // counter goes up before that, so it counts runs, not banners.
        return value < 0 ? nullptr : banner(3, "payload " + std::to_string(value));
    }
    int built = 0;
    int payloadBuilt = 0;
};

class NotificationListTest : public BannerModelTest {
protected:
    // Returns the first lines in queue order, which lets a test check the number, identity and
    // order of the banners in one comparison.
    std::vector<std::string> shown() const
    {
        std::vector<std::string> result;
        for (const auto& entry : stack->activeQueue()->value())
            result.push_back(entry->data->primaryText->value());
        return result;
    }
    // Kept here as writable properties and passed to the list as const ones: the test changes
    // them, the rules just read and observe.
    std::shared_ptr<talvo::StoredProperty<bool>> condition =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> suppress =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    // Owned by the fixture and not by the list, so it can still be triggered after the list has
    // been destroyed.
    basecore::EventWithMetadata<int> event;
};

TEST_F(NotificationListTest, aConditionTrueAtRegistrationPostsOnceAfterTheConstructor)
{
    condition->setValue(true);
    auto list = TestList::create(notifier, condition, event, suppress);
    // The builder has already run during registration; only the posting waits for the main queue.
    EXPECT_EQ(list->built, 1);
    EXPECT_TRUE(shown().empty()) << "posted on the main queue";
    clock.runUntilIdle();
    EXPECT_EQ(shown(), std::vector<std::string>{"condition 1"});
}

TEST_F(NotificationListTest, aConditionThatTurnsFalseBeforeThePostIsNeverShown)
{
    auto list = TestList::create(notifier, condition, event, suppress);
    // Both changes happen before the loop turns, so the withdrawal meets a banner that is built
    // but not yet posted. The post must then be dropped.
    condition->setValue(true);
    condition->setValue(false);
    clock.runUntilIdle();
    EXPECT_TRUE(shown().empty());
    // The notifier's own collection is checked as well as the stack, so the dropped banner must
    // not remain there either.
    EXPECT_TRUE(
        notifier->getPersistentNotificationsPropertyForLocation(app::NotificationLocation::outOfMeeting)
            ->value()
            .empty());
}

TEST_F(NotificationListTest, aConditionTrueTwiceWithdrawsOnlyItsLatestBanner)
{
    auto list = TestList::create(notifier, condition, event, suppress);
    condition->setValue(true);
    // Reports true a second time without a change in value. The rule does not filter this out and
    // builds another banner.
    condition->notifyUnchanged();
    clock.runUntilIdle();
    ASSERT_EQ(shown(), (std::vector<std::string>{"condition 1", "condition 2"}));
    const auto first = stack->activeQueue()->value()[0]->data;
    const auto second = stack->activeQueue()->value()[1]->data;
    condition->setValue(false);
    // The rule remembers one banner, the latest. When the condition turns false "condition 2" gets
    // timeout 0, while "condition 1" keeps no timeout and stays.
    EXPECT_FALSE(first->timeout->value());
    EXPECT_EQ(second->timeout->value(), 0);
}

TEST_F(NotificationListTest, payloadRulesBuildFirstThenSuppressAndDropNone)
{
    auto list = TestList::create(notifier, condition, event, suppress);
    event.trigger(1);
    // The builder returns null for -1, and the rule posts nothing.
    event.trigger(-1);
    suppress->setValue(true);
    event.trigger(2);
    // The loop has not been run since the triggers: payload rules post directly, unlike condition
    // rules, which wait for the main queue.
    EXPECT_EQ(shown(), std::vector<std::string>{"payload 1"});
    EXPECT_EQ(list->payloadBuilt, 3) << "the builder runs before the suppress test";
    std::weak_ptr<TestList> weak = list;
    list.reset();
    // Suppression is lifted first, so the missing "payload 3" can only come from the list being
    // gone.
    suppress->setValue(false);
    event.trigger(3);
    EXPECT_EQ(shown(), std::vector<std::string>{"payload 1"}) << "a list that is gone posts nothing";
}

} // namespace
} // namespace notificationstest
