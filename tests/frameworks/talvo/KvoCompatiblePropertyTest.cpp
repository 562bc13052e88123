#include "frameworks/talvo/KvoCompatibleProperty.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

using namespace talvo;

TEST(KvoCompatiblePropertyTest, ReadsAndObservesUnderTheValueKey)
{
    auto stored = std::make_shared<StoredProperty<int>>(3);
    auto doubled = derive(stored, [](int value) { return value * 2; });
    auto wrapped = makeKvoCompatible(doubled);
    int changes = 0;
    Lifetime observation;
    EXPECT_TRUE(wrapped->addObserver(
        "value", [&] { ++changes; }, observation));
    EXPECT_EQ(std::any_cast<int>(wrapped->valueForKey("value")), 6);
    stored->setValue(4);
    EXPECT_EQ(std::any_cast<int>(wrapped->valueForKey("value")), 8);
    EXPECT_EQ(changes, 1);
    observation.end();
    stored->setValue(5);
    EXPECT_EQ(changes, 1);

    // Unknown keys are binding faults in interface files: logged, nothing happens.
    EXPECT_FALSE(wrapped->valueForKey("valu").has_value());
    EXPECT_FALSE(wrapped->addObserver(
        "other", [] {}, observation));
    EXPECT_TRUE(observation.empty());
}

TEST(TwoWayKvoCompatiblePropertyTest, WritesSetTheStoredPropertyAndWrongTypesAreRefused)
{
    talvo::Lifetime lifetime;
    auto stored = std::make_shared<StoredProperty<std::string>>("a");
    auto wrapped = makeTwoWayKvoCompatible(stored);
    int changes = 0;
    stored->onChange(lifetime, [&] { ++changes; });
    EXPECT_TRUE(wrapped->setValueForKey(std::string("b"), "value"));
    EXPECT_EQ(stored->value(), "b");
    EXPECT_FALSE(wrapped->setValueForKey(42, "value"));
    EXPECT_FALSE(wrapped->setValueForKey(std::string("c"), "title"));
    EXPECT_EQ(stored->value(), "b");
    EXPECT_EQ(changes, 1);
}

TEST(TalvoReflectionTest, DescribesFormattableValuesAndPlaceholdersOtherwise)
{
    StoredProperty<int> number(42);
    StoredProperty<std::string> text("hello");
    StoredProperty<std::shared_ptr<int>> object(nullptr);
    EXPECT_EQ(TalvoReflection::valueOf(number), "42");
    EXPECT_EQ(TalvoReflection::valueOf(text), "hello");
    EXPECT_EQ(TalvoReflection::valueOf(object), "<value>");
}
