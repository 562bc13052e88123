#include "frameworks/talvo/TalvoUpdater.h"
#include "frameworks/talvo/StoredProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace talvo;

namespace {

// An owner in the usual shape: its updater is a field, its update closures refer to it through `this`.
class Owner {
public:
    Owner(std::shared_ptr<StoredProperty<int>> a, std::shared_ptr<StoredProperty<int>> b, int& updates)
    {
        _updater.keepUpToDate({a, b}, [this, a, b, &updates] {
            ++updates;
            _sum = a->value() + b->value();
        });
    }
    int sum() const { return _sum; }

private:
    int _sum = 0;
    TalvoUpdater _updater;
};

class Target {
public:
    void refresh() { ++refreshes; }
    void setTitle(const std::string& title) { titles.push_back(title); }
    int refreshes = 0;
    std::vector<std::string> titles;
};

} // namespace

TEST(TalvoUpdaterTest, KeepUpToDateRunsAtOnceAfterEveryChangeAndNeverAfterTheUpdaterIsGone)
{
    auto a = std::make_shared<StoredProperty<int>>(1);
    auto b = std::make_shared<StoredProperty<int>>(2);
    int updates = 0;
    auto owner = std::make_unique<Owner>(a, b, updates);
    EXPECT_EQ(owner->sum(), 3);
    EXPECT_EQ(updates, 1);
    a->setValue(10);
    b->setValue(20);
    b->setValue(20); // not a change
    EXPECT_EQ(owner->sum(), 30);
    EXPECT_EQ(updates, 3);

    owner.reset(); // under ASan an update into the ended owner would fail here
    a->setValue(11);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(a->subscriberCount() + b->subscriberCount(), 0u);
}

TEST(TalvoUpdaterTest, ReplacingTheUpdaterEndsItsReactions)
{
    auto property = std::make_shared<StoredProperty<int>>(0);
    int runs = 0;
    TalvoUpdater updater;
    updater.keepUpToDate({property}, [&] { ++runs; });
    updater = TalvoUpdater();
    property->setValue(1);
    EXPECT_EQ(runs, 1);
}

TEST(TalvoUpdaterTest, TargetAndMethodFormDoesNotKeepItsTarget)
{
    auto property = std::make_shared<StoredProperty<int>>(0);
    auto target = std::make_shared<Target>();
    std::weak_ptr<Target> weakTarget = target;
    TalvoUpdater updater;
    updater.keepUpToDate({property}, target, &Target::refresh);
    property->setValue(1);
    EXPECT_EQ(target->refreshes, 2);
    target.reset();
    EXPECT_TRUE(weakTarget.expired());
    property->setValue(2); // does nothing
}

TEST(TalvoUpdaterTest, OnTransitionPassesNoPreviousValueFirstThenEachTransition)
{
    auto property = std::make_shared<StoredProperty<int>>(1, withoutEquality);
    std::vector<std::pair<std::optional<int>, int>> transitions;
    TalvoUpdater updater;
    updater.onTransition(property, [&](const std::optional<int>& previous, const int& current) {
        transitions.emplace_back(previous, current);
        if (current == 3)
            property->setValue(4); // a set from the observer is a transition from 3
    });
    property->setValue(2);
    property->setValue(2); // equal: not a transition
    property->setValue(3);
    using Transition = std::pair<std::optional<int>, int>;
    EXPECT_EQ(transitions, (std::vector<Transition>{{std::nullopt, 1}, {1, 2}, {2, 3}, {3, 4}}));
}

TEST(TalvoUpdaterTest, BindSetsNowAndOnEveryChangeAndHoldsTheObjectWeakly)
{
    auto title = std::make_shared<StoredProperty<std::string>>("one");
    auto target = std::make_shared<Target>();
    TalvoUpdater updater;
    updater.bind(target, &Target::setTitle, title);
    updater.bind(
        target, [](Target& object, const std::string& text) { object.titles.push_back("[" + text + "]"); },
        title);
    title->setValue("two");
    EXPECT_EQ(target->titles, (std::vector<std::string>{"one", "[one]", "two", "[two]"}));
    std::weak_ptr<Target> weakTarget = target;
    target.reset();
    EXPECT_TRUE(weakTarget.expired());
    title->setValue("three");
}

TEST(TalvoUpdaterTest, PausedReactionsCatchUpOnceOnResume)
{
    auto a = std::make_shared<StoredProperty<int>>(0);
    auto b = std::make_shared<StoredProperty<int>>(0);
    std::string log;
    TalvoUpdater updater;
    updater.keepUpToDate({a}, [&] { log += "a"; });
    updater.keepUpToDate({b}, [&] { log += "b"; });
    log.clear();
    updater.pause();
    a->setValue(1);
    a->setValue(2);
    EXPECT_EQ(log, "");
    updater.resume();
    EXPECT_EQ(log, "a");
    b->setValue(1);
    EXPECT_EQ(log, "ab");
}

TEST(TalvoUpdaterTest, ReactionMayEndItsOwnUpdater)
{
    talvo::Lifetime lifetime;
    auto property = std::make_shared<StoredProperty<int>>(0);
    auto updater = std::make_unique<TalvoUpdater>();
    int runs = 0;
    int other = 0;
    updater->keepUpToDate({property}, [&] {
        ++runs;
        if (property->value() == 1)
            updater.reset();
    });
    property->onChange(lifetime, [&] { ++other; });
    property->setValue(1);
    property->setValue(2);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(other, 2);
}
