#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

using namespace talvo;

// Ending a lifetime stops its closures and frees them, so whatever they captured is released.
TEST(LifetimeTest, EndingStopsAndFreesEveryClosureMadeThroughIt)
{
    auto property = std::make_shared<StoredProperty<int>>(0);
    auto captured = std::make_shared<int>(0);
    std::optional<Lifetime> lifetime(std::in_place);
    property->onChange(*lifetime, [captured] { ++*captured; });
    lifetime->make<TalvoUpdater>().keepUpToDate({property}, [captured] { ++*captured; });
    EXPECT_EQ(*captured, 1); // the updater's first run
    property->setValue(1);
    EXPECT_EQ(*captured, 3);
    EXPECT_EQ(captured.use_count(), 3);

    lifetime.reset();
    property->setValue(2);
    EXPECT_EQ(*captured, 3);
    EXPECT_EQ(captured.use_count(), 1) << "the closures were freed with their lifetime";
    EXPECT_EQ(property->subscriberCount(), 0u);
}

TEST(LifetimeTest, APropertyThatGoesFirstIsForgotten)
{
    Lifetime lifetime;
    auto captured = std::make_shared<int>(0);
    auto property = std::make_shared<StoredProperty<int>>(0);
    property->onChange(lifetime, [captured] {});
    property.reset();
    EXPECT_EQ(captured.use_count(), 1);
    lifetime.end(); // nothing left to end; must not touch the freed property
    EXPECT_TRUE(lifetime.empty());
}

// A closure may end its own lifetime (a wait that is over); the running closure stays intact until it
// returns, and the lifetime can be used again.
TEST(LifetimeTest, AClosureMayEndItsOwnLifetime)
{
    StoredProperty<int> property(0);
    Lifetime waiting;
    std::string seen;
    property.onChange(waiting, [&, text = std::string("once")] {
        waiting.end();
        seen += text;
    });
    property.setValue(1);
    property.setValue(2);
    EXPECT_EQ(seen, "once");

    property.onChange(waiting, [&] { seen += "+"; });
    property.setValue(3);
    EXPECT_EQ(seen, "once+");
}

TEST(LifetimeTest, AssigningOverALifetimeEndsWhatItHeld)
{
    StoredProperty<int> property(0);
    int first = 0;
    int second = 0;
    Lifetime lifetime;
    property.onChange(lifetime, [&] { ++first; });
    Lifetime other;
    property.onChange(other, [&] { ++second; });
    lifetime = std::move(other);
    property.setValue(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1) << "the moved subscription lives on in its new lifetime";
}
