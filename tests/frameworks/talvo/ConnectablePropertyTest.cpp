#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/StoredProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace talvo;

TEST(ConnectablePropertyTest, FollowsItsSourceAndReconnectingReplacesIt)
{
    talvo::Lifetime lifetime;
    ConnectableProperty<int> property(-1);
    std::vector<int> seen;
    property.onChange(lifetime, [&] { seen.push_back(property.value()); });
    EXPECT_EQ(property.value(), -1);

    auto first = std::make_shared<StoredProperty<int>>(1);
    auto second = std::make_shared<StoredProperty<int>>(1);
    property.connect(first);
    first->setValue(2);
    property.connectTo(second); // the other spelling; notifies on connection even though...
    first->setValue(3);         // ...and the old source is no longer heard
    second->setValue(4);
    property.connect(7);
    second->setValue(5);
    property.connectToConstant(7);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1, 4, 7, 7}));
    EXPECT_EQ(property.source(), nullptr);
    EXPECT_EQ(first->subscriberCount() + second->subscriberCount(), 0u);
}

TEST(ConnectablePropertyTest, EqualityAppliesToChangesOfTheSource)
{
    talvo::Lifetime lifetime;
    auto source = std::make_shared<StoredProperty<int>>(1, withoutEquality);
    ConnectableProperty<int> withEquality(0);
    ConnectableProperty<int> plain(0, withoutEquality);
    int equalityNotifications = 0;
    int plainNotifications = 0;
    withEquality.onChange(lifetime, [&] { ++equalityNotifications; });
    plain.onChange(lifetime, [&] { ++plainNotifications; });
    withEquality.connect(source);
    plain.connect(source);
    source->setValue(1);
    EXPECT_EQ(equalityNotifications, 1);
    EXPECT_EQ(plainNotifications, 2);
}

TEST(PassThroughPropertyTest, MirrorsItsParentAndNotifiesWhenItDoes)
{
    talvo::Lifetime lifetime;
    auto parent = std::make_shared<StoredProperty<int>>(1, withoutEquality);
    auto view = passThrough(parent);
    static_assert(std::is_same_v<decltype(view), std::shared_ptr<PassThroughProperty<int>>>);
    int notifications = 0;
    view->onChange(lifetime, [&] { ++notifications; });
    parent->setValue(2);
    parent->setValue(2);
    EXPECT_EQ(view->value(), 2);
    EXPECT_EQ(notifications, 2);
    view.reset();
    EXPECT_EQ(parent->subscriberCount(), 0u);
}
