#include "frameworks/talvo/StoredProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace talvo;

namespace {

struct NoEquality {
    int number;
};

} // namespace

TEST(StoredPropertyTest, EqualitySetsNotifyOnlyOnChange)
{
    talvo::Lifetime lifetime;
    struct Case {
        const char* name;
        std::shared_ptr<StoredProperty<int>> property;
        std::vector<int> sets;
        int expectedNotifications;
    };
    const std::vector<Case> cases = {
        {"with equality, same value", std::make_shared<StoredProperty<int>>(1), {1, 1}, 0},
        {"with equality, changes", std::make_shared<StoredProperty<int>>(1), {2, 2, 3, 1}, 3},
        {"without equality, same value",
         std::make_shared<StoredProperty<int>>(1, withoutEquality),
         {1, 1},
         2},
        {"custom equality by parity",
         std::make_shared<StoredProperty<int>>(
             1, Equality<int>([](const int& a, const int& b) { return a % 2 == b % 2; })),
         {3, 5, 4, 6},
         1},
    };
    for (const auto& testCase : cases) {
        int notifications = 0;
        testCase.property->onChange(lifetime, [&] { ++notifications; });
        for (int value : testCase.sets)
            testCase.property->setValue(value);
        EXPECT_EQ(notifications, testCase.expectedNotifications) << testCase.name;
    }
}

TEST(StoredPropertyTest, TypeWithoutEqualityNotifiesEverySetAndForcedEmissionNotifies)
{
    talvo::Lifetime lifetime;
    StoredProperty<NoEquality> property(NoEquality{1});
    int notifications = 0;
    property.onChange(lifetime, [&] { ++notifications; });
    EXPECT_TRUE(property.setValue(NoEquality{1}));
    EXPECT_EQ(notifications, 1);

    StoredProperty<int> counted(4);
    int forced = 0;
    counted.onChange(lifetime, [&] { ++forced; });
    counted.notifyUnchanged();
    EXPECT_EQ(forced, 1);
    EXPECT_EQ(counted.value(), 4);
}

TEST(StoredPropertyTest, OnChangeIsNotCalledAtSubscriptionAndSeesTheNewValue)
{
    talvo::Lifetime lifetime;
    StoredProperty<std::string> property("a");
    std::vector<std::string> seen;
    property.onChange(lifetime, [&] { seen.push_back(property.value()); });
    EXPECT_TRUE(seen.empty());
    property.setValue("b");
    EXPECT_EQ(seen, std::vector<std::string>{"b"});
}

TEST(StoredPropertyTest, SubscribersRunInSubscriptionOrderAndEndingALifetimeEndsItsOwn)
{
    talvo::Lifetime lifetime;
    talvo::Lifetime second;
    StoredProperty<int> property(0);
    std::string order;
    property.onChange(lifetime, [&] { order += "a"; });
    property.onChange(second, [&] { order += "b"; });
    property.onChange(lifetime, [&] { order += "c"; });
    property.setValue(1);
    EXPECT_EQ(order, "abc");

    second.end();
    second.end(); // twice: harmless
    order.clear();
    property.setValue(2);
    EXPECT_EQ(order, "ac");
    EXPECT_EQ(property.subscriberCount(), 2u);
}

// The order during notification: a subscriber added meanwhile waits for the next change; one removed
// meanwhile is not called again; a subscriber may remove itself.
TEST(StoredPropertyTest, SubscriptionChangesDuringNotification)
{
    talvo::Lifetime lifetime;
    talvo::Lifetime removedByFirst;
    talvo::Lifetime selfRemoving;
    StoredProperty<int> property(0);
    std::string order;
    property.onChange(lifetime, [&] {
        order += "1";
        removedByFirst.end();
        property.onChange(lifetime, [&] { order += "n"; });
    });
    property.onChange(selfRemoving, [&] {
        order += "s";
        selfRemoving.end();
    });
    property.onChange(removedByFirst, [&] { order += "x"; });
    property.setValue(1);
    EXPECT_EQ(order, "1s");
    order.clear();
    property.setValue(2);
    EXPECT_EQ(order, "1n"); // the first subscriber adds another "n" subscriber for the next change
}

// A set made by a subscriber notifies at once (depth first); the outer notification then carries on,
// so every subscriber runs last with the newest value.
TEST(StoredPropertyTest, SetsFromInsideSubscribersNotifyDepthFirst)
{
    talvo::Lifetime lifetime;
    StoredProperty<int> property(0);
    StoredProperty<int> other(0);
    std::vector<std::string> log;
    property.onChange(lifetime, [&] {
        log.push_back("a" + std::to_string(property.value()));
        if (property.value() == 1)
            property.setValue(2);
        other.setValue(property.value());
    });
    property.onChange(lifetime, [&] { log.push_back("b" + std::to_string(property.value())); });
    other.onChange(lifetime, [&] { log.push_back("o" + std::to_string(other.value())); });

    property.setValue(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "o2", "b2", "b2"}));
    EXPECT_EQ(other.value(), 2);
}

TEST(StoredPropertyTest, SubscriberMayEndThePropertyItObserves)
{
    talvo::Lifetime lifetime;
    auto property = std::make_shared<StoredProperty<int>>(0);
    int later = 0;
    property->onChange(lifetime, [&] { property.reset(); });
    property->onChange(lifetime, [&] { ++later; });
    property->setValue(1);
    EXPECT_EQ(property, nullptr);
    EXPECT_EQ(later, 0);
}

TEST(StoredPropertyDeathTest, SubscribersThatSetForeverStopWithAMessage)
{
    talvo::Lifetime lifetime;
    StoredProperty<int> property(0, withoutEquality);
    property.onChange(lifetime, [&] { property.setValue(0); });
    EXPECT_DEATH(property.setValue(0), "re-triggering");
}

#ifndef NDEBUG
TEST(StoredPropertyDeathTest, UseOffTheMainThreadStopsInDebugBuilds)
{
    StoredProperty<int> property(0);
    EXPECT_DEATH(std::thread([&] { property.setValue(1); }).join(), "off the main thread");
}
#endif
