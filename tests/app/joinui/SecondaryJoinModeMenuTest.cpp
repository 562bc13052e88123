/*
 * Builds the secondary join menu in memory and checks which rows it offers and in what order,
 * which join mode an option maps to, and what a press on a row does. rowTexts reads a built menu
 * back through the views of its items, while Recorder stands in as the delegate and notes what the
 * rows report. The row list follows joinModeOptions at the time of buildMenu(), so a change of
 * options is checked on a newly built menu.
 */
#include "app/joinui/SecondaryJoinModeMenu.h"
#include "app/joinui/SecondaryJoinModesListItem.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/menus/Menu.h"
#include "platform/kit/menus/MenuItem.h"

#include <gtest/gtest.h>

namespace {

using app::SecondaryJoinModes;

class Recorder final : public app::SecondaryJoinModesListItemDelegate {
public:
    // Stores the mapped join mode rather than the menu option, so the press test relies on
    // app::joinMode() as well as on the row.
    void selected(SecondaryJoinModes mode) override { chosen.push_back(app::joinMode(mode)); }
    std::vector<app::ZelkJoinMode> chosen;
};

// The rows' primary texts after the title row, which is always first.
std::vector<std::string> rowTexts(const kit::Menu& menu)
{
    std::vector<std::string> texts;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(std::dynamic_pointer_cast<app::SecondaryJoinModesListTitle>(menu.item(0)->view()));
    // Starts past the title at index 0, so a menu with the title alone gives an empty list.
    for (int index = 1; index < menu.numberOfItems(); ++index)
        texts.push_back(std::dynamic_pointer_cast<app::SecondaryJoinModesListItem>(menu.item(index)->view())
                            ->primaryText());
    return texts;
}

TEST(SecondaryJoinModeMenuTest, OffersTheUsualModesOrAllOfThemComputerAudioFirst)
{
    app::SecondaryJoinModeMenu menu;
    EXPECT_EQ(rowTexts(*menu.buildMenu()),
              (std::vector<std::string>{"Join with Screen Share Only", "Join with Phone Audio",
                                        "Join with Room System"}));
    menu.includeAllJoinModes();
    EXPECT_EQ(rowTexts(*menu.buildMenu()),
              (std::vector<std::string>{"Join with Computer Audio", "Join with Screen Share Only",
                                        "Join with Phone Audio", "Join with Room System"}));
    // Replaces the four options set above, so the count falls from 4 to 3.
    menu.joinModeOptions->setValue(app::usualSecondaryJoinModes());
    EXPECT_EQ(rowTexts(*menu.buildMenu()).size(), 3U) << "splitting the button again drops computer audio";
    menu.joinModeOptions->setValue({});
    EXPECT_EQ(menu.buildMenu()->numberOfItems(), 1) << "no options: the title row alone";
}

TEST(SecondaryJoinModeMenuTest, EachModeJoinsWithTheModeOfItsNameNeverTheAudioPreference)
{
    // Listed by hand: a mode added to the enum is not checked until it gets a row here.
    const std::pair<SecondaryJoinModes, app::ZelkJoinMode> cases[] = {
        {SecondaryJoinModes::computer, app::ZelkJoinMode::computer},
        {SecondaryJoinModes::screenShareOnly, app::ZelkJoinMode::screenShareOnly},
        {SecondaryJoinModes::phone, app::ZelkJoinMode::phone},
        {SecondaryJoinModes::roomSystem, app::ZelkJoinMode::roomSystem},
    };
    for (const auto& [mode, expected] : cases)
        EXPECT_EQ(app::joinMode(mode), expected);
}

TEST(SecondaryJoinModeMenuTest, APressedRowDropsItsHighlightAndTellsTheDelegateOfItsOpening)
{
    app::SecondaryJoinModeMenu menu;
    auto first = std::make_shared<Recorder>();
    menu.delegate = first;
    auto built = menu.buildMenu();
    // Index 2 counts the title: 0 is the title, 1 screen share only, 2 phone audio. With computer
    // audio included, phone would be at 3.
    auto phone = std::dynamic_pointer_cast<app::SecondaryJoinModesListItem>(built->item(2)->view());
    ASSERT_TRUE(phone);
    // Hovering first brings the highlight up and hides the divider, so the checks after the press
    // see both change back.
    phone->mouseEntered(kit::Event());
    EXPECT_FALSE(phone->background->isHidden());
    EXPECT_TRUE(phone->topDividerLine->isHidden());

    // The delegate is swapped between build and press without rebuilding; a row that looked it up
    // only when pressed would report to the later one.
    auto later = std::make_shared<Recorder>();
    menu.delegate = later;
    phone->mouseDown(kit::Event());
    EXPECT_TRUE(phone->background->isHidden());
    EXPECT_FALSE(phone->topDividerLine->isHidden());
    EXPECT_EQ(first->chosen, (std::vector<app::ZelkJoinMode>{app::ZelkJoinMode::phone}))
        << "a row tells the delegate the menu had when it was built";
    EXPECT_TRUE(later->chosen.empty());

    auto second = menu.buildMenu();
    EXPECT_NE(second, built) << "every opening builds its own menu";
    // menu() gives the menu built last, not the first one.
    EXPECT_EQ(menu.menu(), second);
}

} // namespace
