#include "frameworks/basecore/Event.h"
#include "frameworks/basecore/EventWithMetadata.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace basecore;

namespace {

// The usual shape: the owner's events as a plain class of fields, exposed read-only.
struct PreferencesDisplayManagerEvents {
    Event showPreferences;
    EventWithMetadata<std::pair<std::string, std::string>> showAlert;
};

} // namespace

TEST(EventTest, TriggerRunsEverySubscriberOncePerTriggerInOrder)
{
    talvo::Lifetime lifetime;
    Event event;
    event.trigger(); // no subscribers: nothing happens
    std::string log;
    event.subscribe(lifetime, [&] { log += "a"; });
    event.subscribe(lifetime, [&] { log += "b"; });
    event.subscribeOnce(lifetime, [&] { log += "o"; });
    event.trigger();
    event.trigger();
    EXPECT_EQ(log, "aboab");
}

TEST(EventTest, SubscriptionMadeDuringATriggerWaitsForTheNext)
{
    talvo::Lifetime lifetime;
    Event event;
    int late = 0;
    event.subscribeOnce(lifetime, [&] { event.subscribe(lifetime, [&] { ++late; }); });
    event.trigger();
    EXPECT_EQ(late, 0);
    event.trigger();
    EXPECT_EQ(late, 1);
}

TEST(EventTest, SubscriberHoldingAnExpiredOwnerDoesNothing)
{
    talvo::Lifetime lifetime;
    PreferencesDisplayManagerEvents events;
    const PreferencesDisplayManagerEvents& readOnly = events;
    auto owner = std::make_shared<int>(0);
    readOnly.showPreferences.subscribe(lifetime, [weakOwner = std::weak_ptr<int>(owner)] {
        if (auto strong = weakOwner.lock())
            ++*strong;
    });
    events.showPreferences.trigger();
    EXPECT_EQ(*owner, 1);
    owner.reset();
    events.showPreferences.trigger();
}

TEST(EventTest, HistoryLetsLateSubscribersHearThePastTrigger)
{
    talvo::Lifetime lifetime;
    EventWithHistory event;
    int early = 0;
    int late = 0;
    int lateOnce = 0;
    event.subscribe(lifetime, [&] { ++early; });
    event.trigger();
    event.subscribe(lifetime, [&] { ++late; });
    event.subscribeOnce(lifetime, [&] { ++lateOnce; });
    EXPECT_EQ(late, 1);
    event.trigger();
    EXPECT_EQ(early, 2);
    EXPECT_EQ(late, 2);
    EXPECT_EQ(lateOnce, 1);

    // Through the base class, as callers reach it.
    Event& base = event;
    int throughBase = 0;
    base.subscribe(lifetime, [&] { ++throughBase; });
    EXPECT_EQ(throughBase, 1);
}

TEST(EventWithMetadataTest, SubscribersReceiveEachTriggersPayload)
{
    talvo::Lifetime lifetime;
    PreferencesDisplayManagerEvents events;
    std::vector<std::string> seen;
    events.showAlert.subscribe(lifetime,
                               [&](const auto& alert) { seen.push_back(alert.first + ":" + alert.second); });
    events.showAlert.subscribeOnce(lifetime,
                                   [&](const auto& alert) { seen.push_back("once " + alert.first); });
    events.showAlert.trigger({"Title", "Message"});
    events.showAlert.trigger({"T2", "M2"});
    EXPECT_EQ(seen, (std::vector<std::string>{"Title:Message", "once Title", "T2:M2"}));
}

TEST(EventWithHistoryAndMetadataTest, LateSubscriberGetsTheLatestPayloadAtOnce)
{
    talvo::Lifetime lifetime;
    EventWithHistoryAndMetadata<bool> mergeJoinButtons;
    std::vector<bool> seen;
    mergeJoinButtons.subscribe(lifetime, [&](bool value) { seen.push_back(value); });
    EXPECT_TRUE(seen.empty()); // nothing triggered yet
    EXPECT_FALSE(mergeJoinButtons.latest().has_value());
    mergeJoinButtons.trigger(true);
    mergeJoinButtons.trigger(false);

    std::vector<bool> late;
    mergeJoinButtons.subscribe(lifetime, [&](bool value) { late.push_back(value); });
    mergeJoinButtons.trigger(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(late, (std::vector<bool>{false, true}));

    // A subscriber that triggers again: later subscribers of the outer trigger still see its payload
    // after the nested one.
    EventWithHistoryAndMetadata<int> counter;
    std::vector<int> order;
    counter.subscribe(lifetime, [&](int value) {
        if (value == 1)
            counter.trigger(2);
    });
    counter.subscribe(lifetime, [&](int value) { order.push_back(value); });
    counter.trigger(1);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    EXPECT_EQ(counter.latest(), std::optional<int>(2));
}

// A subscriber shorter-lived than the event: its subscriptions end with its lifetime, and their
// closures are freed, whichever of the event and the lifetime goes first.
TEST(EventTest, SubscriptionsEndWithTheirLifetime)
{
    Event event;
    EventWithMetadata<int> withValue;
    auto captured = std::make_shared<int>(0);
    {
        talvo::Lifetime lifetime;
        event.subscribe(lifetime, [captured] { ++*captured; });
        event.subscribeOnce(lifetime, [captured] { ++*captured; });
        withValue.subscribe(lifetime, [captured](int value) { *captured += value; });
        event.trigger();
        withValue.trigger(10);
        EXPECT_EQ(*captured, 12);
    }
    event.trigger();
    withValue.trigger(10);
    EXPECT_EQ(*captured, 12);
    EXPECT_EQ(captured.use_count(), 1);

    talvo::Lifetime outliving;
    {
        EventWithHistory shortLived;
        shortLived.subscribe(outliving, [captured] { ++*captured; });
    }
    EXPECT_EQ(captured.use_count(), 1) << "the event that went first freed its closure";
    outliving.end();
}
