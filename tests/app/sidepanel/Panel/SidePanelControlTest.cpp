/*
 * Checks the side panel's tab bar at two levels: some tests build just the view model and read its
 * properties, others build the controller with makeBar and inspect the buttons in a window. Both
 * take their services from the joined meeting's container, so a tab switched through the model or
 * by a click appears in the side panel manager resolved from that container. The chat is a fake
 * put in place before the join, which lets a test set the unread count directly.
 */
#include "tests/app/sidepanel/Panel/SidePanelFixture.h"
#include "tests/app/support/ScopedLocale.h"

#include "app/join/JoinFlowUIState.h"
#include "app/sidepanel/Panel/SidePanelControlViewController.h"
#include "app/sidepanel/Panel/SidePanelControlViewModel.h"
#include "app/sidepanel/Roster/SidePanelControlButton.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/clientcore/RosterManager.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/events/Event.h"

#include <gtest/gtest.h>

namespace {

using app::SidePanelControlState;
using app::SidePanelTab;

class SidePanelControlTest : public sidepaneltest::SidePanelFixture {
protected:
    // Set in the constructor because the fixture reads it while the meeting's container is being
    // configured; assigned after the join, it would not be registered.
    SidePanelControlTest() { fakeChat = std::make_shared<sidepaneltest::FakeChatUIManager>(); }

    // Needs a joined meeting for the container. A second call replaces the window, as happens on
    // each pass of the locale test.
    std::shared_ptr<app::SidePanelControlViewController> makeBar()
    {
        auto bar = std::make_shared<app::SidePanelControlViewController>();
        bar->setContainer(container);
        window = kit::Window::make({{0, 0}, {400, 400}}, kit::WindowStyleMask::titled);
        window->setContentView(bar->view());
        window->makeKeyAndOrderFront();
        return bar;
    }

    std::shared_ptr<kit::Window> window;
};

TEST_F(SidePanelControlTest, EachButtonsLookFollowsTheCurrentTab)
{
    ASSERT_TRUE(join());
    app::SidePanelControlViewModel model(container);
    auto panel = resolve<app::SidePanelUIManagerProtocol>();
    using S = SidePanelControlState;
    struct Case {
        SidePanelTab tab;
        S people, chat, apps, settings;
    };
    // With a tab open, its button is selected and the other three are dark; with the panel closed,
    // all four are light. Closed comes first and last, so the return from dark to light is checked
    // as well as the starting look.
    for (const auto& c : {Case{SidePanelTab::closed, S::light, S::light, S::light, S::light},
                          Case{SidePanelTab::chat, S::dark, S::selected, S::dark, S::dark},
                          Case{SidePanelTab::people, S::selected, S::dark, S::dark, S::dark},
                          Case{SidePanelTab::apps, S::dark, S::dark, S::selected, S::dark},
                          Case{SidePanelTab::settings, S::dark, S::dark, S::dark, S::selected},
                          Case{SidePanelTab::closed, S::light, S::light, S::light, S::light}}) {
        model.switchToTab(c.tab);
        SCOPED_TRACE(std::string(app::kSidePanelTabs.rawValue(c.tab)));
        EXPECT_EQ(panel->currentTab()->value(), c.tab);
        EXPECT_EQ(model.peopleState()->value(), c.people);
        EXPECT_EQ(model.chatState()->value(), c.chat);
        EXPECT_EQ(model.appsState()->value(), c.apps);
        EXPECT_EQ(model.settingsState()->value(), c.settings);
    }
}

TEST_F(SidePanelControlTest, TabTitlesAreUpperCasedForTheUsersLanguage)
{
    ASSERT_TRUE(join());
    // Turkish upper-cases i to a dotted capital, so the settings title differs between the two
    // locales. The apps title has no i and must come out the same in both.
    const struct {
        const char* locale;
        const char* settings;
        const char* apps;
    } cases[] = {
        {"en_US.UTF-8", "SETTINGS", "APPS"},
        {"tr_TR.UTF-8", "SETTİNGS", "APPS"},
    };
    for (const auto& c : cases) {
        // The locale is in force before the bar is made and lasts for one pass, so each language
        // gets a bar of its own.
        apptest::ScopedLocale locale(c.locale);
        auto bar = makeBar();
        EXPECT_EQ(bar->settings()->label()->stringValue(), c.settings) << c.locale;
        EXPECT_EQ(bar->apps()->label()->stringValue(), c.apps) << c.locale;
    }
}

TEST_F(SidePanelControlTest, ButtonsShowTheIconOfTheirLook)
{
    ASSERT_TRUE(join());
    auto bar = makeBar();
    const auto& icons = bar->model()->chatIcons;
    // If the two icons were equal, the checks below could not tell one look from the other.
    ASSERT_NE(icons.dark, icons.light);
    EXPECT_EQ(bar->chat()->imageView()->image(), icons.light);
    bar->chat()->performClick();
    EXPECT_EQ(bar->chat()->imageView()->image(), icons.selected);
    // The people button was not clicked; it turns dark because another tab is now open.
    EXPECT_EQ(bar->people()->imageView()->image(), bar->model()->peopleIcons.dark);
    clock.advance(1000); // the labels' colours fade to their looks
    EXPECT_EQ(bar->chat()->label()->textColor(), app::Colors::highlightBlue());
    EXPECT_EQ(bar->people()->label()->textColor(), app::Colors::mutedGrey());
    // Clicking the open tab keeps it open.
    bar->chat()->performClick();
    EXPECT_EQ(resolve<app::SidePanelUIManagerProtocol>()->currentTab()->value(), SidePanelTab::chat);
}

TEST_F(SidePanelControlTest, UnreadBadgesHideBelowOneAndShowAnyCountInFull)
{
    ASSERT_TRUE(join());
    app::SidePanelControlViewModel model(container);
    struct Case {
        int count;
        std::optional<std::string> badge;
    };
    // Counts below one give no badge at all, rather than a "0", and 250 is not shortened. Each
    // count is checked twice, through the property that follows the fake chat and through the
    // static function.
    for (const auto& c : {Case{-1, std::nullopt}, Case{0, std::nullopt}, Case{1, "1"}, Case{250, "250"}}) {
        fakeChat->unread->setValue(c.count);
        EXPECT_EQ(model.chatBadgeValue()->value(), c.badge) << c.count;
        EXPECT_EQ(app::SidePanelControlViewModel::unreadBadge(c.count), c.badge) << c.count;
    }
}

TEST_F(SidePanelControlTest, ThePeopleBadgeCountsEveryoneAndFlashesOnAChange)
{
    ASSERT_TRUE(join());
    auto bar = makeBar();
    auto roster = resolve<clientcore::RosterManagerProtocol>();
    // A lambda, so that each use reads the roster anew; the value kept in before is the one from
    // ahead of the arrivals.
    const auto count = [&] { return std::to_string(roster->participants()->value().size()); };
    EXPECT_EQ(bar->model()->peopleBadgeValue()->value(), count());
    const auto resting = bar->people()->badge()->textColor();
    const auto before = count();
    clock.advance(6000); // Frank and Grace arrive
    ASSERT_NE(count(), before);
    EXPECT_EQ(bar->model()->peopleBadgeValue()->value(), count());
    // Searches for the number instead of comparing the whole string, so other text around it in
    // the badge is allowed.
    EXPECT_NE(bar->people()->badge()->stringValue().find(count()), std::string::npos);
    // White shows that the flash is still on, so the last arrival came shortly before the six
    // seconds were up. Since the flash is over 2100 ms later, a much longer step above could miss
    // it.
    EXPECT_EQ(bar->people()->badge()->textColor(), kit::Color::white());
    clock.advance(2100);
    EXPECT_EQ(bar->people()->badge()->textColor(), resting);
    // The settings tab never has a badge.
    EXPECT_TRUE(bar->settings()->badge()->isHidden());
}

TEST_F(SidePanelControlTest, AppsAreUnusableWhileTheJoinFlowAsksAboutAudio)
{
    ASSERT_TRUE(join());
    app::SidePanelControlViewModel model(container);
    using J = app::JoinFlowUIState;
    // The three states that disable the apps come first, so the first enabled state also checks
    // that the button comes back after being disabled.
    for (auto [state, enabled] : std::vector<std::pair<J, bool>>{{J::audioSelection, false},
                                                                 {J::phoneSelection, false},
                                                                 {J::pairingRoomSystem, false},
                                                                 {J::waitingForDelay, true},
                                                                 {J::confirming, true},
                                                                 {J::continueWithNoAudio, true},
                                                                 {J::done, true}}) {
        managers->joinFlowState->setValue(state);
        EXPECT_EQ(model.appsEnabled()->value(), enabled) << app::kJoinFlowUIStates.rawValue(state);
    }
}

TEST_F(SidePanelControlTest, ChatIsDisabledWithATooltipInAMeetingWithoutChat)
{
    // This meeting differs from the default one in having no chat.
    ASSERT_TRUE(join("330330330"));
    auto bar = makeBar();
    EXPECT_FALSE(bar->model()->chatEnabled()->value());
    EXPECT_EQ(bar->model()->chatToolTip()->value(), std::optional<std::string>("Chat Disabled"));
    // A disabled chat button is dimmed, not removed, and the people button beside it keeps its
    // full opacity.
    EXPECT_DOUBLE_EQ(bar->chat()->alphaValue(), 0.3);
    EXPECT_DOUBLE_EQ(bar->people()->alphaValue(), 1);
}

TEST_F(SidePanelControlTest, ChatIsUsableWhereTheMeetingHasIt)
{
    ASSERT_TRUE(join());
    app::SidePanelControlViewModel model(container);
    EXPECT_TRUE(model.chatEnabled()->value());
    // No tooltip is an empty optional, not an empty string.
    EXPECT_EQ(model.chatToolTip()->value(), std::nullopt);
}

TEST_F(SidePanelControlTest, HoverCountsOnlyAwayFromTheWindowsTopAndBottom)
{
    const kit::Rect content{{0, 0}, {400, 300}};
    struct Case {
        kit::CGFloat y;
        bool inside;
    };
    // In a content area 300 high, 14.9 is outside and 16 inside, while 284 is inside and 290
    // outside, so there is a dead margin at both ends. The x is the same in each case and plays no
    // part here.
    for (const auto& c : {Case{5, false}, Case{14.9, false}, Case{16, true}, Case{150, true}, Case{284, true},
                          Case{290, false}})
        EXPECT_EQ(app::SidePanelControlViewController::insideHoverBand(content, {200, c.y}), c.inside) << c.y;

    ASSERT_TRUE(join());
    auto bar = makeBar();
    const auto& hover = bar->model()->hover();
    // Calling back() on an empty list is undefined, so this has to stop the test first.
    ASSERT_FALSE(primaryControls->contributors.empty());
    // Compares the shared pointers, so the primary controls must hold the bar's own hover property
    // and not a copy of its value.
    EXPECT_EQ(primaryControls->contributors.back(), hover);
    // Entering at y 5 is within the margin and does not count; entering at y 100 does, and also
    // forces the primary controls to show. The exit at y 2 clears the hover although that point is
    // in the margin.
    bar->mouseEntered(kit::Event::enterExitEvent(kit::EventType::mouseEntered, {20, 5}, nullptr));
    EXPECT_FALSE(hover->value());
    bar->mouseEntered(kit::Event::enterExitEvent(kit::EventType::mouseEntered, {20, 100}, nullptr));
    EXPECT_TRUE(hover->value());
    EXPECT_TRUE(primaryControls->forcedShown());
    bar->mouseExited(kit::Event::enterExitEvent(kit::EventType::mouseExited, {20, 2}, nullptr));
    EXPECT_FALSE(hover->value());
}

} // namespace
