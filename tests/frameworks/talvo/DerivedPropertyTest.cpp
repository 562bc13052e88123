#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/ManuallyRecalculatedDerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace talvo;

TEST(DerivedPropertyTest, RecalculatesFromParentsInOrderAndNotifiesOnlyOnDifferentResult)
{
    talvo::Lifetime lifetime;
    auto number = std::make_shared<StoredProperty<int>>(2);
    auto text = std::make_shared<StoredProperty<std::string>>("x");
    auto derived = derive(number, text, [](const int& count, const std::string& piece) {
        std::string result;
        for (int index = 0; index < count; ++index)
            result += piece;
        return result;
    });
    static_assert(std::is_same_v<decltype(derived), std::shared_ptr<DerivedProperty<std::string>>>);
    EXPECT_EQ(derived->value(), "xx");

    int notifications = 0;
    derived->onChange(lifetime, [&] { ++notifications; });
    text->setValue("ab");
    EXPECT_EQ(derived->value(), "abab");
    number->setValue(0);
    EXPECT_EQ(derived->value(), "");
    text->setValue("zz"); // still "" : recalculated, not a change
    EXPECT_EQ(notifications, 2);
}

TEST(DerivedPropertyTest, SevenParentsAndTheListFormsForAnyCount)
{
    std::vector<std::shared_ptr<StoredProperty<int>>> stored;
    for (int index = 0; index < 19; ++index)
        stored.push_back(std::make_shared<StoredProperty<int>>(index));

    auto seven =
        derive(stored[0], stored[1], stored[2], stored[3], stored[4], stored[5], stored[6],
               [](int a, int b, int c, int d, int e, int f, int g) { return a + b + c + d + e + f + g; });
    EXPECT_EQ(seven->value(), 21);
    stored[6]->setValue(100);
    EXPECT_EQ(seven->value(), 115);

    Dependencies dependencies(stored.begin(), stored.end());
    auto untypedList = DerivedProperty<int>::create(dependencies, [&] {
        int sum = 0;
        for (const auto& property : stored)
            sum += property->value();
        return sum;
    });
    std::vector<std::shared_ptr<const Property<int>>> parents(stored.begin(), stored.end());
    auto typedList = deriveFromList(
        parents, [](const std::vector<int>& values) { return values.back() - values.front(); });
    EXPECT_EQ(untypedList->value(), 171 - 6 + 100);
    EXPECT_EQ(typedList->value(), 18);
    stored[18]->setValue(20);
    stored[0]->setValue(1);
    EXPECT_EQ(untypedList->value(), 171 - 6 + 100 + 2 + 1);
    EXPECT_EQ(typedList->value(), 19);
}

TEST(DerivedPropertyTest, TypedFormTakesNineteenParentsOfMixedTypes)
{
    talvo::Lifetime lifetime;
    std::vector<std::shared_ptr<StoredProperty<bool>>> flags;
    for (int index = 0; index < 17; ++index)
        flags.push_back(std::make_shared<StoredProperty<bool>>(false));
    auto mode = std::make_shared<StoredProperty<std::string>>("audio");
    auto delay = std::make_shared<StoredProperty<std::optional<int>>>(std::nullopt);

    // The first raised flag wins, as a priority chain does; the two typed parents sit in between.
    auto choice = derive(delay, flags[0], flags[1], flags[2], flags[3], flags[4], flags[5], flags[6],
                         flags[7], mode, flags[8], flags[9], flags[10], flags[11], flags[12], flags[13],
                         flags[14], flags[15], flags[16], [](const std::optional<int>& wait, auto... rest) {
                             if (wait)
                                 return -1;
                             std::vector<int> raised;
                             int position = 0;
                             auto visit = [&](const auto& value) {
                                 if constexpr (std::is_same_v<std::decay_t<decltype(value)>, bool>) {
                                     if (value)
                                         raised.push_back(position);
                                     ++position;
                                 } else if (value == "none") {
                                     raised.push_back(100);
                                 }
                             };
                             (visit(rest), ...);
                             return raised.empty() ? 99 : raised.front();
                         });
    static_assert(std::is_same_v<decltype(choice), std::shared_ptr<DerivedProperty<int>>>);
    EXPECT_EQ(choice->value(), 99);

    int notifications = 0;
    choice->onChange(lifetime, [&] { ++notifications; });
    flags[16]->setValue(true);
    EXPECT_EQ(choice->value(), 16);
    flags[3]->setValue(true);
    EXPECT_EQ(choice->value(), 3);
    flags[16]->setValue(false); // 3 still wins: no change
    EXPECT_EQ(choice->value(), 3);
    delay->setValue(5);
    EXPECT_EQ(choice->value(), -1);
    delay->setValue(std::nullopt);
    EXPECT_EQ(choice->value(), 3);
    flags[3]->setValue(false);
    mode->setValue("none");
    EXPECT_EQ(choice->value(), 100);
    EXPECT_EQ(notifications, 6);
}

TEST(DerivedPropertyTest, CustomEqualityAndIdentityOfObjects)
{
    talvo::Lifetime lifetime;
    auto parent = std::make_shared<StoredProperty<int>>(1);
    // Equal when both are on the same side of 10: a change within a side is not reported.
    auto side = DerivedProperty<int>::createWithEquality(
        [](const int& a, const int& b) { return (a < 10) == (b < 10); }, parent,
        [](int value) { return value; });
    int notifications = 0;
    side->onChange(lifetime, [&] { ++notifications; });
    parent->setValue(5);
    parent->setValue(12);
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(side->value(), 12);

    // An object-valued result compares by identity: a rebuilt object is a change every time.
    auto rebuilt = derive(parent, [](int value) { return std::make_shared<int>(value); });
    int objectNotifications = 0;
    rebuilt->onChange(lifetime, [&] { ++objectNotifications; });
    parent->setValue(13);
    parent->setValue(14);
    EXPECT_EQ(objectNotifications, 2);
}

TEST(DerivedPropertyTest, ChainsRecalculateInDependencyOrderAndKeepParentsAlive)
{
    talvo::Lifetime lifetime;
    auto base = std::make_shared<StoredProperty<int>>(1);
    auto doubled = derive(base, [](int value) { return value * 2; });
    std::vector<int> seen;
    auto sum = derive(base, doubled, [](int a, int b) { return a + b; });
    sum->onChange(lifetime, [&] { seen.push_back(sum->value()); });
    base->setValue(2);
    // `doubled` subscribed to `base` first, so `sum` never sees it stale.
    EXPECT_EQ(seen.back(), 6);
    EXPECT_EQ(seen.front(), 6);

    std::weak_ptr<StoredProperty<int>> weakBase = base;
    base.reset();
    doubled.reset();
    EXPECT_FALSE(weakBase.expired());
    sum.reset();
    EXPECT_TRUE(weakBase.expired());
}

TEST(ManuallyRecalculatedDerivedPropertyTest, CalculatesAtCreationAndOnRecalculateOnly)
{
    talvo::Lifetime lifetime;
    int source = 3;
    int calls = 0;
    ManuallyRecalculatedDerivedProperty<int> property([&] {
        ++calls;
        return source;
    });
    int notifications = 0;
    property.onChange(lifetime, [&] { ++notifications; });
    EXPECT_EQ(property.value(), 3);
    source = 4;
    EXPECT_EQ(property.value(), 3);
    EXPECT_TRUE(property.recalculate());
    EXPECT_FALSE(property.recalculate());
    EXPECT_EQ(property.value(), 4);
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(calls, 3);
}

TEST(DerivedPropertyDeathTest, NullParentIsAProgrammingErrorWithAMessage)
{
    std::shared_ptr<StoredProperty<int>> missing;
    EXPECT_DEATH(derive(missing, [](int value) { return value; }), "follow a null property");
    EXPECT_DEATH(DerivedProperty<int>::create(Dependencies{missing}, [] { return 0; }),
                 "follow a null property");
}
