#include "frameworks/talvo/MultilevelProperty.h"
#include "frameworks/talvo/StoredProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace talvo;

namespace {

struct Partner {
    std::shared_ptr<StoredProperty<std::string>> conversation;
};

std::shared_ptr<Partner> makePartner(std::string text)
{
    return std::make_shared<Partner>(Partner{std::make_shared<StoredProperty<std::string>>(std::move(text))});
}

} // namespace

TEST(MultilevelPropertyTest, FollowsTheSelectedChildAndLetsThePreviousOneGo)
{
    talvo::Lifetime lifetime;
    auto alice = makePartner("hi");
    auto bob = makePartner("yo");
    auto partner = std::make_shared<StoredProperty<std::shared_ptr<Partner>>>(alice);
    auto conversation = MultilevelProperty<std::string>::create(
        partner, [](const std::shared_ptr<Partner>& current) { return current->conversation; });
    std::vector<std::string> seen;
    conversation->onChange(lifetime, [&] { seen.push_back(conversation->value()); });
    EXPECT_EQ(conversation->value(), "hi");

    alice->conversation->setValue("hello");
    partner->setValue(bob);
    alice->conversation->setValue("ignored");
    bob->conversation->setValue("yes");
    EXPECT_EQ(seen, (std::vector<std::string>{"hello", "yo", "yes"}));
    EXPECT_EQ(alice->conversation->subscriberCount(), 0u);
}

TEST(MultilevelOptionalPropertyTest, AbsentWhileTheParentOrTheSelectedChildIsAbsent)
{
    auto partner = std::make_shared<StoredProperty<std::shared_ptr<Partner>>>(nullptr);
    int selections = 0;
    auto conversation = MultilevelOptionalProperty<std::string>::create(
        partner,
        [&](const std::shared_ptr<Partner>& current) -> std::shared_ptr<const Property<std::string>> {
            ++selections;
            if (current->conversation->value() == "none")
                return nullptr;
            return current->conversation;
        });
    EXPECT_EQ(conversation->value(), std::nullopt);
    EXPECT_EQ(selections, 0); // an absent parent is not handed to the selector

    partner->setValue(makePartner("hi"));
    EXPECT_EQ(conversation->value(), std::optional<std::string>("hi"));
    partner->setValue(makePartner("none"));
    EXPECT_EQ(conversation->value(), std::nullopt);
    partner->setValue(nullptr);
    EXPECT_EQ(conversation->value(), std::nullopt);
    EXPECT_EQ(selections, 2);

    // An optional parent value works the same way.
    auto maybeIndex = std::make_shared<StoredProperty<std::optional<int>>>(std::nullopt);
    auto child = std::make_shared<StoredProperty<int>>(40);
    auto followed = MultilevelOptionalProperty<int>::create(
        maybeIndex, [&](const std::optional<int>& index) { return *index == 0 ? child : nullptr; });
    EXPECT_EQ(followed->value(), std::nullopt);
    maybeIndex->setValue(0);
    child->setValue(41);
    EXPECT_EQ(followed->value(), std::optional<int>(41));
}
