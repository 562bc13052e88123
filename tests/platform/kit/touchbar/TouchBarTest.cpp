#include "platform/kit/touchbar/TouchBar.h"
#include "platform/kit/View.h"

#include <gtest/gtest.h>

using kit::TouchBar;
using kit::TouchBarItem;
using kit::TouchBarItemIdentifier;

namespace {

// A bar that is its own delegate, as the app's bars are.
class MeetingTouchBar final : public TouchBar {
public:
    std::vector<TouchBarItemIdentifier> made;

protected:
    std::shared_ptr<TouchBarItem> makeItem(const TouchBarItemIdentifier& identifier) override
    {
        made.push_back(identifier);
        if (identifier == "mute")
            return std::make_shared<kit::ButtonTouchBarItem>(identifier, "Mute", [this] { ++presses; });
        if (identifier == "video") {
            auto item = std::make_shared<kit::CustomTouchBarItem>(identifier);
            item->setView(std::make_shared<kit::View>());
            return item;
        }
        return nullptr;
    }

public:
    int presses = 0;
};

class Offering final : public kit::Responder {
public:
    std::shared_ptr<TouchBar> bar = std::make_shared<TouchBar>();
    std::shared_ptr<TouchBar> makeTouchBar() override { return bar; }
};
class Passing final : public kit::Responder {
public:
    Responder* next = nullptr;
    Responder* nextResponder() const override { return next; }
};

} // namespace

TEST(TouchBarTest, ItemsAreMadeLazilyOnceAndUnknownOnesAreSkipped)
{
    auto bar = std::make_shared<MeetingTouchBar>();
    bar->setDefaultItemIdentifiers({"mute", kit::touchBarItemIdentifiers::flexibleSpace, "unknown", "video"});
    bar->setPrincipalItemIdentifier("mute");
    EXPECT_TRUE(bar->made.empty());
    auto items = bar->items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->identifier(), "mute");
    EXPECT_NE(items[1]->view(), nullptr);
    bar->items();
    EXPECT_EQ(bar->made, (std::vector<TouchBarItemIdentifier>{"mute", "unknown", "video"}));

    // Swapping the identifiers reuses what was made.
    const int generation = bar->generation();
    bar->setDefaultItemIdentifiers({"video"});
    EXPECT_GT(bar->generation(), generation);
    EXPECT_EQ(bar->items()[0], items[1]);
    EXPECT_EQ(bar->made.size(), 3u);

    std::static_pointer_cast<kit::ButtonTouchBarItem>(items[0])->press();
    EXPECT_EQ(bar->presses, 1);
}

TEST(TouchBarTest, GroupsKeepTheirOrderAndPopoversOpenTheirBar)
{
    auto a = std::make_shared<kit::CustomTouchBarItem>("a");
    auto b = std::make_shared<kit::CustomTouchBarItem>("b");
    auto group = kit::GroupTouchBarItem::groupItem("group", {b, a});
    auto inGroup = group->groupTouchBar()->items();
    EXPECT_EQ(inGroup, (std::vector<std::shared_ptr<TouchBarItem>>{b, a}));

    kit::PopoverTouchBarItem popover("more");
    popover.setPopoverTouchBar(std::make_shared<TouchBar>());
    popover.showPopover();
    EXPECT_TRUE(popover.isPopoverShown());
    popover.dismissPopover();
    EXPECT_FALSE(popover.isPopoverShown());
}

TEST(TouchBarTest, TheChainOffersTheFirstBarUpFromTheFirstResponder)
{
    Offering offering;
    Passing first;
    EXPECT_EQ(TouchBar::forResponderChain(&first), nullptr);
    first.next = &offering;
    EXPECT_EQ(TouchBar::forResponderChain(&first), offering.bar);
}
