#include "frameworks/talvo/TentativeProperty.h"
#include "frameworks/talvo/StoredProperty.h"

#include "platform/foundation/TestClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace talvo;

TEST(TentativePropertyTest, RequestedValueStandsUntilTheAuthoritativeValueOrTheTimeLimit)
{
    talvo::Lifetime lifetime;
    foundation::TestClock clock;
    auto authoritative = std::make_shared<StoredProperty<bool>>(false);
    auto muted = std::make_shared<TentativeProperty<bool>>(authoritative, 3);
    std::vector<bool> seen;
    muted->onChange(lifetime, [&] { seen.push_back(muted->value()); });

    // The service confirms: its value replaces the request, and the time limit no longer matters.
    muted->setValue(true);
    EXPECT_TRUE(muted->hasTentativeValue());
    authoritative->setValue(true);
    EXPECT_FALSE(muted->hasTentativeValue());
    clock.advance(10);
    EXPECT_TRUE(muted->value());

    // The service says nothing: after 3 ms the parent's value wins again.
    muted->setValue(false);
    clock.advance(2);
    EXPECT_FALSE(muted->value());
    clock.advance(1);
    EXPECT_TRUE(muted->value());
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));

    // A new request restarts the limit.
    muted->setValue(false);
    clock.advance(2);
    muted->setValue(false);
    clock.advance(2);
    EXPECT_FALSE(muted->value());
    clock.advance(1);
    EXPECT_TRUE(muted->value());
}

TEST(TentativePropertyTest, EndingWhileARequestIsPendingCancelsItsTimer)
{
    foundation::TestClock clock;
    auto authoritative = std::make_shared<StoredProperty<int>>(1);
    auto property = std::make_shared<TentativeProperty<int>>(authoritative, 3);
    property->setValue(2);
    property.reset();
    clock.advance(5); // under ASan a timer firing into the ended property would fail here
    EXPECT_EQ(authoritative->subscriberCount(), 0u);
}
