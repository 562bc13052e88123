/*
 * Drives the people tab's controller in a joined meeting and checks what its buttons, hint and
 * table show. A panel test joins first, because makePanel hands the fixture's container to the
 * controller, and then works on the view that makePanel has put in a window. Clicks go through
 * performClick, and waiting is done by advancing the fixture's clock, so timed looks and arriving
 * participants need no real time. The font check needs neither a meeting nor a panel, since it
 * calls a static function on a button of its own.
 */
#include "tests/app/sidepanel/Panel/SidePanelFixture.h"

#include "app/sidepanel/People/RosterPanelViewController.h"
#include "app/sidepanel/Roster/RosterPanelEntry.h"
#include "app/sidepanel/Roster/RosterPanelViewModel.h"
#include "app/ui/controls/CopyLinkButton.h"
#include "app/ui/controls/FilterButton.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/hints/FTUEButton.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/clientcore/RosterManager.h"
#include "platform/kit/Window.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/popovers/Popover.h"
#include "platform/kit/tables/TableCellView.h"
#include "platform/kit/views/ClipView.h"
#include "platform/kit/views/ScrollView.h"

#include <gtest/gtest.h>

namespace {

class RosterPanelViewControllerTest : public sidepaneltest::SidePanelFixture {
protected:
    // Call this after a join, as it passes on whatever container the fixture holds at that moment.
    // The container goes in before view() is asked for, so what the view builds can use the
    // meeting's services. The window and renderer are members because they have to outlive this
    // call.
    std::shared_ptr<app::RosterPanelViewController> makePanel()
    {
        auto panel = std::make_shared<app::RosterPanelViewController>();
        panel->setContainer(container);
        window = kit::Window::make({{0, 0}, {320, 640}}, kit::WindowStyleMask::titled);
        window->setContentView(panel->view());
        window->makeKeyAndOrderFront();
        renderer = std::make_unique<render::WindowRenderer>(window, 1);
        // The clock counts in milliseconds; this lets work due in the first 100 run before a test
        // looks at the panel.
        clock.advance(100);
        return panel;
    }
    // A button without a title reads as an empty string, so a comparison fails plainly instead of
    // reading an empty optional.
    std::string text(const app::SimpleButton& button) { return button.text->value().value_or(""); }

    std::shared_ptr<kit::Window> window;
    std::unique_ptr<render::WindowRenderer> renderer;
};

TEST_F(RosterPanelViewControllerTest, AParticipantHasNoModeratorStripEvenAfterBecomingOne)
{
    ASSERT_TRUE(join());
    auto panel = makePanel();
    EXPECT_EQ(panel->moderatorMuteHeightConstraint()->constant(), 0);
    EXPECT_TRUE(panel->moderatorMuteContainer()->isHidden());
    bool escalated = false;
    // The success callback writes to a local, so the flag must live until the clock has been
    // advanced. The failure callback is empty: a refused escalation shows up as the flag still
    // being false at the assertion.
    joinManager->escalateToModerator(
        "5555", [&escalated] { escalated = true; },
        [](std::optional<clientcore::MeetingJoinFailureReason>) {});
    clock.advance(2000);
    ASSERT_TRUE(escalated);
    // Proves that the role did change, so the strip staying hidden is the panel's behaviour and
    // not the result of a failed escalation.
    ASSERT_TRUE(resolve<clientcore::MeetingSessionProtocol>()->selfIsModerator());
    EXPECT_TRUE(panel->moderatorMuteContainer()->isHidden());
}

TEST_F(RosterPanelViewControllerTest, MuteAllThenUnmuteAllHandsTheConfirmedLookOver)
{
    ASSERT_TRUE(joinAsModerator());
    auto panel = makePanel();
    ASSERT_FALSE(panel->moderatorMuteContainer()->isHidden());
    auto& muteAll = *panel->muteAllButton();
    auto& unmuteAll = *panel->unmuteAllButton();
    // Both titles are read before any click, because the later checks compare the restored buttons
    // with them.
    const auto muteTitle = text(muteAll);
    const auto unmuteTitle = text(unmuteAll);
    ASSERT_EQ(muteTitle, "Mute All");
    // The font size depends on the button's width, so the frames must be laid out before the sizes
    // mean anything.
    window->contentView()->layoutSubtreeIfNeeded();
    ASSERT_GT(muteAll.frame().width(), 100);
    EXPECT_EQ(muteAll.font().pointSize(), 11) << "sized at its laid-out width, where the title fits";
    EXPECT_EQ(unmuteAll.font().pointSize(), 11);
    muteAll.performClick();
    EXPECT_EQ(text(muteAll), "All Muted");
    EXPECT_EQ(muteAll.font().pointSize(), 11);
    EXPECT_EQ(muteAll.backgroundColor->value().normal, app::Colors::mutedGrey());
    EXPECT_EQ(muteAll.icon->value().normal, kit::Image::named("mute_all_clicked"));
    // One second is less than the roughly two seconds the other button's confirmed look is shown
    // to last below, so the reset of Mute All is expected from the second click and not from a
    // timeout.
    clock.advance(1000);
    unmuteAll.performClick();
    EXPECT_EQ(text(muteAll), muteTitle);
    EXPECT_EQ(muteAll.icon->value().normal, kit::Image::named("mute_all_normal"));
    EXPECT_EQ(text(unmuteAll), "All Unmuted");
    // The two steps bracket the end of the confirmed look: it is still there at 1900 ms and gone
    // at 2100 ms.
    clock.advance(1900);
    EXPECT_EQ(text(unmuteAll), "All Unmuted");
    clock.advance(200);
    EXPECT_EQ(text(unmuteAll), unmuteTitle);
    EXPECT_EQ(unmuteAll.backgroundColor->value().hover, app::Colors::lightMutedGrey());
}

TEST_F(RosterPanelViewControllerTest, TheMuteAllHintOpensBelowItsButtonAndGoesOnceSeen)
{
    ASSERT_TRUE(joinAsModerator());
    auto panel = makePanel();
    const auto& hint = panel->muteAllFTUEButton();
    ASSERT_TRUE(hint->model());
    EXPECT_FALSE(hint->isHidden());
    EXPECT_EQ(hint->popoverDisplayEdge, kit::RectEdge::minY);
    hint->showPopover();
    ASSERT_TRUE(hint->popover() && hint->popover()->isShown());
    // A null target converts the bounds to window coordinates, which then become screen
    // coordinates like those of the popover's frame. Screen y grows upwards, so "below" means that
    // the popover's top is no higher than the button's bottom edge.
    const auto below = window->convertRectToScreen(hint->convertRectTo(hint->bounds(), nullptr));
    EXPECT_LE(hint->popover()->window()->frame().maxY(), below.minY());
    hint->closePopover();
    // The seen mark and the hidden button are checked half a second after closing, which leaves
    // time for the close to finish.
    clock.advance(500);
    EXPECT_TRUE(hints->ftueShownProperty(app::FTUELocation::muteAll)->value());
    EXPECT_TRUE(hint->isHidden());
}

TEST_F(RosterPanelViewControllerTest, TheFontCheckOnlyEverShrinks)
{
    auto button = app::SimpleButton::create({{0, 0}, {120, 30}});
    button->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 11));
    auto image = kit::Image::named("mute_all_normal");
    ASSERT_TRUE(image);
    // The three calls share one button because each starts from the font the last one left. "Mute"
    // fits at 11, the long text brings the size down to 9, and "Mute" then stays at 9 although it
    // would fit at 11. A caller that wants the larger size back has to set the font again.
    app::RosterPanelViewController::fontCheck(*button, "Mute", image, 5);
    EXPECT_EQ(button->font().pointSize(), 11);
    app::RosterPanelViewController::fontCheck(*button, "A much longer confirmation text", image, 5);
    EXPECT_EQ(button->font().pointSize(), 9);
    app::RosterPanelViewController::fontCheck(*button, "Mute", image, 5);
    EXPECT_EQ(button->font().pointSize(), 9);
}

TEST_F(RosterPanelViewControllerTest, ExactlyOneFilterSegmentIsSelected)
{
    ASSERT_TRUE(join());
    auto panel = makePanel();
    EXPECT_TRUE(panel->everyoneButton()->selected->value());
    EXPECT_FALSE(panel->whosTalkingButton()->selected->value());
    // Both segments are read after each click, so two selected segments fail the test just as none
    // would.
    panel->whosTalkingButton()->performClick();
    EXPECT_FALSE(panel->everyoneButton()->selected->value());
    EXPECT_TRUE(panel->whosTalkingButton()->selected->value());
    panel->everyoneButton()->performClick();
    EXPECT_TRUE(panel->everyoneButton()->selected->value());
    EXPECT_FALSE(panel->whosTalkingButton()->selected->value());
}

TEST_F(RosterPanelViewControllerTest, CopyingTheLinkWritesItAndShowsCopiedForTwoSeconds)
{
    ASSERT_TRUE(join());
    auto panel = makePanel();
    const auto link = panel->model()->meetingURL();
    // With an empty link the clipboard check below could pass on a blank copy.
    ASSERT_FALSE(link.empty());
    panel->copyLinkButton()->performClick();
    // Comparing the whole list also proves that one click writes exactly one string.
    EXPECT_EQ(pasteboard->strings, std::vector<std::string>{link});
    EXPECT_TRUE(panel->copyLinkButton()->copied->value());
    clock.advance(2100);
    EXPECT_FALSE(panel->copyLinkButton()->copied->value());
}

TEST_F(RosterPanelViewControllerTest, RowsComeFromTheModelWithTheirHeights)
{
    ASSERT_TRUE(join());
    auto panel = makePanel();
    // Six seconds let more participants arrive. The entries are read afterwards and the clock is
    // not moved again, so the table and the list stay in step.
    clock.advance(6000);
    const auto& entries = panel->model()->arrangedEntries()->value();
    ASSERT_GE(entries.size(), 3u);
    auto& table = *panel->tableView();
    EXPECT_EQ(table.numberOfRows(), static_cast<int>(entries.size()));
    for (int row = 0; row < table.numberOfRows(); ++row)
        EXPECT_EQ(panel->heightOfRow(table, row), entries[row]->height());
    // The self row is first and its cell shows that entry.
    auto* cell = dynamic_cast<kit::TableCellView*>(table.view(0, 0, true));
    ASSERT_TRUE(cell);
    // The pointer form of any_cast gives null on a different type instead of throwing, and the
    // type has to match exactly, shared pointer included.
    const auto* shown = std::any_cast<std::shared_ptr<app::RosterPanelEntry>>(&cell->objectValue());
    ASSERT_TRUE(shown);
    EXPECT_EQ(*shown, entries.front());
    sidepaneltest::SidePanelFixture::writePNG(window, "people-tab.png");
}

TEST_F(RosterPanelViewControllerTest, ARowMuteFindsItsEntryOnlyThroughItsDirectCell)
{
    ASSERT_TRUE(join());
    auto panel = makePanel();
    auto entry = panel->model()->arrangedEntries()->value().front();
    auto mute = resolve<clientcore::MuteManagerProtocol>();
    // The desktop has granted the microphone, so the own row's click mutes instead of asking for it.
    resolve<clientcore::PermissionManagerProtocol>()->requestAccess(clientcore::PermissionsDevice::microphone,
                                                                    {});
    clock.advance(200);
    ASSERT_EQ(resolve<clientcore::PermissionManagerProtocol>()->microphoneStatus()->value(),
              clientcore::PermissionsGrantStatus::granted);
    const bool before = mute->localAudioMuted()->value();
    // A sender nested deeper than the cell is ignored.
    auto cell = std::make_shared<kit::TableCellView>();
    cell->setObjectValue(entry);
    auto holder = std::make_shared<kit::View>();
    auto nested = std::make_shared<kit::View>();
    cell->addSubview(holder);
    holder->addSubview(nested);
    // The parent of this view is the holder, which is not a cell, so no entry is found. The
    // holder's own parent is the cell, so sending the holder below does toggle the mute.
    panel->audioMuteClicked(*nested);
    clock.advance(200);
    EXPECT_EQ(mute->localAudioMuted()->value(), before);
    panel->audioMuteClicked(*holder);
    clock.advance(200);
    EXPECT_NE(mute->localAudioMuted()->value(), before);
}

TEST_F(RosterPanelViewControllerTest, ScrollingTellsTheRows)
{
    ASSERT_TRUE(join());
    auto panel = makePanel();
    int scrolled = 0;
    // Declared after the counter, so it is destroyed first and the subscription ends before the
    // counter it writes to.
    talvo::Lifetime lifetime;
    panel->model()->events().scrolled.subscribe(lifetime, [&scrolled] { ++scrolled; });
    auto clip = panel->scrollView()->contentView();
    // The origin changes each time and the count is read without advancing the clock, so the event
    // must fire at once and once per change.
    clip->setBoundsOrigin({0, 10});
    EXPECT_EQ(scrolled, 1);
    clip->setBoundsOrigin({0, 20});
    EXPECT_EQ(scrolled, 2);
}

} // namespace
