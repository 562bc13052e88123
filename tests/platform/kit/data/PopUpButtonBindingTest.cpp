#include "platform/kit/data/PopUpButtonBinding.h"
#include "platform/kit/controls/PopUpButton.h"
#include "platform/kit/data/ArrayController.h"
#include "platform/kit/menus/MenuItem.h"

#include "tests/platform/kit/data/DataTestSupport.h"

#include <gtest/gtest.h>

using namespace kit;
using datatest::person;
using Names = std::vector<std::string>;

namespace {

TEST(PopUpButtonBindingTest, ItemsAndSelectionFollowTheControllerAndChoicesReachIt)
{
    auto ann = person("Europe");
    auto bob = person("Europe"); // titles need not be unique
    auto cy = person("Other", true);
    auto controller = ArrayController::create();
    controller->setContent({ann, bob, cy});
    auto popUp = std::make_shared<PopUpButton>();
    int actions = 0;
    int selectionAtAction = -2;
    popUp->setAction([&](Control&) {
        ++actions;
        selectionAtAction = controller->selectionIndex();
    });
    auto binding = PopUpButtonBinding::bind(popUp, controller, "name.value");
    EXPECT_EQ(popUp->itemTitles(), (Names{"Europe", "Europe", "Other"}));
    EXPECT_EQ(popUp->indexOfSelectedItem(), 0);

    controller->setSelectionIndex(2);
    EXPECT_EQ(popUp->indexOfSelectedItem(), 2);
    EXPECT_EQ(actions, 0) << "a selection from the model sends no action";

    // Choosing from the menu: the item's own action runs, then the button chooses it.
    auto second = popUp->item(1);
    second->performAction();
    popUp->choose(*second);
    EXPECT_EQ(controller->selectionIndex(), 1);
    EXPECT_EQ(popUp->indexOfSelectedItem(), 1);
    EXPECT_EQ(selectionAtAction, 1) << "the controller holds the choice when the action runs";

    cy->name->set(std::string("Custom"));
    EXPECT_EQ(popUp->itemTitles(), (Names{"Europe", "Europe", "Custom"}));
    EXPECT_EQ(popUp->indexOfSelectedItem(), 1);

    controller->setFilterPredicate(Predicate::compiled("speaking.value = true"));
    EXPECT_EQ(popUp->itemTitles(), (Names{"Custom"}));
    EXPECT_EQ(popUp->indexOfSelectedItem(), 0);
    EXPECT_EQ(keyValueObject(popUp->item(0)->representedObject()), cy);
}

} // namespace
