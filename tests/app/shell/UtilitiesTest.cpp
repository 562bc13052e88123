/*
 * Tests a weak box, a timer that doesn't own its target, a selector that publishes the item of the
 * first true condition, and a set comparison. The timer tests advance a TestClock by hand, so no
 * real time has to pass. The prioritizer tests flip shared boolean properties and read the
 * published property straight after, so the update has to happen within setValue.
 */
#include "app/services/WeakTimer.h"
#include "app/shell/Prioritizer.h"
#include "app/shell/SetDiffer.h"
#include "app/shell/Weak.h"

#include "platform/foundation/TestClock.h"
#include "platform/foundation/Timer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <unordered_set>

namespace {

struct Counter {
    void tick() { ++ticks; }
    int ticks = 0;
};

using Condition = std::shared_ptr<talvo::StoredProperty<bool>>;
// Shared, so the test can flip the same property that the prioritizer watches.
Condition condition(bool value)
{
    return std::make_shared<talvo::StoredProperty<bool>>(value);
}

} // namespace

TEST(Weak, ReadsAsNullOnceItsObjectIsGone)
{
    auto object = std::make_shared<int>(3);
    app::Weak<int> box(object);
    EXPECT_EQ(box.value(), object);
    object.reset();
    EXPECT_EQ(box.value(), nullptr);
    EXPECT_EQ(app::Weak<int>(nullptr).value(), nullptr);
}

TEST(WeakTimer, CallsItsTargetWithoutKeepingItAndStopsOnceItIsGone)
{
    foundation::TestClock clock;
    auto target = std::make_shared<Counter>();
    std::weak_ptr<Counter> watch = target;
    // The interval is in seconds but the clock advances in milliseconds, so each advance of 60'000
    // covers exactly one firing.
    auto timer = app::WeakTimer::scheduledTimer(60, target, &Counter::tick, true);

    clock.advance(60'000);
    clock.advance(60'000);
    EXPECT_EQ(target->ticks, 2);
    EXPECT_TRUE(timer->isValid());

    target.reset();
    EXPECT_TRUE(watch.expired()) << "the timer holds its target weakly";
    // The timer finds out that its target is gone only when it next fires, so another full
    // interval has to pass before isValid() turns false.
    clock.advance(60'000);
    EXPECT_FALSE(timer->isValid()) << "the first firing after the target went invalidates the timer";
}

TEST(WeakTimer, ANonRepeatingTimerFiresOnceAndFiresOnlyInTheDefaultMode)
{
    foundation::TestClock clock;
    auto target = std::make_shared<Counter>();
    auto timer = app::WeakTimer::scheduledTimer(1, target, &Counter::tick, false);
    // The timer falls due after 1 s, but the loop is running in event-tracking mode, so the firing
    // stays pending until runUntilIdle delivers it, once.
    clock.advance(2'000, foundation::RunLoopMode::eventTracking);
    EXPECT_EQ(target->ticks, 0);
    clock.runUntilIdle();
    EXPECT_EQ(target->ticks, 1);
    clock.advance(5'000);
    EXPECT_EQ(target->ticks, 1);
    EXPECT_FALSE(timer->isValid());
}

TEST(Prioritizer, PublishesTheItemOfTheFirstTrueConditionOnEveryChange)
{
    talvo::Lifetime lifetime;
    auto first = condition(false);
    auto second = condition(true);
    auto third = condition(true);
    app::Prioritizer<std::string> prioritizer({{first, "first"}, {second, "second"}, {third, "third"}});
    auto current = prioritizer.currentHighestPriorityItem();
    int assignments = 0;
    // Registering the observer doesn't call it: the three setValue calls below bring the count to
    // exactly 3.
    current->onChange(lifetime, [&] { ++assignments; });

    EXPECT_EQ(current->value(), "second");
    first->setValue(true);
    EXPECT_EQ(current->value(), "first");
    first->setValue(false);
    second->setValue(false);
    EXPECT_EQ(current->value(), "third");
    EXPECT_EQ(assignments, 3);

    // A change that leaves the winner as it was is still an assignment.
    second->setValue(true);
    second->setValue(false);
    // With the last true condition gone, the property holds nullopt rather than the last winner.
    third->setValue(false);
    EXPECT_EQ(current->value(), std::nullopt);
    EXPECT_EQ(assignments, 6);
}

TEST(Prioritizer, WithoutATrueConditionOrWithoutConditionsPublishesNothing)
{
    auto off = condition(false);
    app::Prioritizer<int> none({{off, 1}});
    EXPECT_EQ(none.currentHighestPriorityItem()->value(), std::nullopt);
    app::Prioritizer<int> empty({});
    EXPECT_EQ(empty.currentHighestPriorityItem()->value(), std::nullopt);
}

TEST(Prioritizer, FallsSilentOnceDestroyed)
{
    auto on = condition(true);
    // Declared outside the block so that the property outlives its prioritizer. The later setValue
    // must not reach the destroyed object, and the last published value, 1, stays.
    std::shared_ptr<const talvo::Property<std::optional<int>>> current;
    {
        app::Prioritizer<int> prioritizer({{on, 1}});
        current = prioritizer.currentHighestPriorityItem();
    }
    on->setValue(false);
    EXPECT_EQ(current->value(), 1);
}

TEST(SetDiffer, SplitsTwoSets)
{
    const std::set<int> one{1, 2, 3};
    const std::set<int> two{2, 3, 4};
    const auto difference = app::SetDiffer::diff(one, two);
    EXPECT_EQ(difference.setOneOnly, (std::set<int>{1}));
    EXPECT_EQ(difference.setTwoOnly, (std::set<int>{4}));
    EXPECT_EQ(difference.commonSubset, (std::set<int>{2, 3}));

    const auto same = app::SetDiffer::diff(one, one);
    EXPECT_TRUE(same.setOneOnly.empty());
    EXPECT_TRUE(same.setTwoOnly.empty());
    EXPECT_EQ(same.commonSubset, one);

    // The results have the container type of the inputs, so unordered sets work as well as ordered
    // ones.
    const std::unordered_set<std::string> a{"a"}, b{"b"};
    const auto disjoint = app::SetDiffer::diff(a, b);
    EXPECT_EQ(disjoint.setOneOnly, a);
    EXPECT_EQ(disjoint.setTwoOnly, b);
    EXPECT_TRUE(disjoint.commonSubset.empty());
}
