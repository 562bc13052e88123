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
    Event event;
    event.trigger(); // no subscribers: nothing happens
    std::string log;
    event.subscribe([&] { log += "a"; });
    event.subscribe([&] { log += "b"; });
    event.subscribeOnce([&] { log += "o"; });
    event.trigger();
    event.trigger();
    EXPECT_EQ(log, "aboab");
}

TEST(EventTest, SubscriptionMadeDuringATriggerWaitsForTheNext)
{
    Event event;
    int late = 0;
    event.subscribeOnce([&] { event.subscribe([&] { ++late; }); });
    event.trigger();
    EXPECT_EQ(late, 0);
    event.trigger();
    EXPECT_EQ(late, 1);
}

TEST(EventTest, SubscriberHoldingAnExpiredOwnerDoesNothing)
{
    PreferencesDisplayManagerEvents events;
    const PreferencesDisplayManagerEvents& readOnly = events;
    auto owner = std::make_shared<int>(0);
    readOnly.showPreferences.subscribe([weakOwner = std::weak_ptr<int>(owner)] {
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
    EventWithHistory event;
    int early = 0;
    int late = 0;
    int lateOnce = 0;
    event.subscribe([&] { ++early; });
    event.trigger();
    event.subscribe([&] { ++late; });
    event.subscribeOnce([&] { ++lateOnce; });
    EXPECT_EQ(late, 1);
    event.trigger();
    EXPECT_EQ(early, 2);
    EXPECT_EQ(late, 2);
    EXPECT_EQ(lateOnce, 1);

    // Through the base class, as callers reach it.
    Event& base = event;
    int throughBase = 0;
    base.subscribe([&] { ++throughBase; });
    EXPECT_EQ(throughBase, 1);
}

TEST(EventWithMetadataTest, SubscribersReceiveEachTriggersPayload)
{
    PreferencesDisplayManagerEvents events;
    std::vector<std::string> seen;
    events.showAlert.subscribe([&](const auto& alert) { seen.push_back(alert.first + ":" + alert.second); });
    events.showAlert.subscribeOnce([&](const auto& alert) { seen.push_back("once " + alert.first); });
    events.showAlert.trigger({"Title", "Message"});
    events.showAlert.trigger({"T2", "M2"});
    EXPECT_EQ(seen, (std::vector<std::string>{"Title:Message", "once Title", "T2:M2"}));
}

TEST(EventWithHistoryAndMetadataTest, LateSubscriberGetsTheLatestPayloadAtOnce)
{
    EventWithHistoryAndMetadata<bool> mergeJoinButtons;
    std::vector<bool> seen;
    mergeJoinButtons.subscribe([&](bool value) { seen.push_back(value); });
    EXPECT_TRUE(seen.empty()); // nothing triggered yet
    EXPECT_FALSE(mergeJoinButtons.latest().has_value());
    mergeJoinButtons.trigger(true);
    mergeJoinButtons.trigger(false);

    std::vector<bool> late;
    mergeJoinButtons.subscribe([&](bool value) { late.push_back(value); });
    mergeJoinButtons.trigger(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(late, (std::vector<bool>{false, true}));

    // A subscriber that triggers again: later subscribers of the outer trigger still see its payload
    // after the nested one.
    EventWithHistoryAndMetadata<int> counter;
    std::vector<int> order;
    counter.subscribe([&](int value) {
        if (value == 1)
            counter.trigger(2);
    });
    counter.subscribe([&](int value) { order.push_back(value); });
    counter.trigger(1);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    EXPECT_EQ(counter.latest(), std::optional<int>(2));
}
