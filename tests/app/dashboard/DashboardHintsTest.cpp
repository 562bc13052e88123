/*
 * Checks when the dashboard's hints appear, what counts as having seen them, and that a seen hint
 * stays recorded. Three groups are covered: the personal meeting card's two hints, the mute hint
 * that the dialog chain asks for, and the screen-share-only hint on the join screen. The tests
 * change a property on a fake, advance the test clock past delays and fades, and compare the views
 * with the flags kept by the shared hints manager. The mute hint also needs a window, because its
 * popover shows only when the controls are on screen.
 */
#include "app/dashboard/DashboardLoadingViewController.h"
#include "app/dashboard/DashboardLoadingViewModel.h"
#include "app/dashboard/DashboardViewController.h"
#include "app/dashboard/DashboardViewModel.h"
#include "app/dashboard/PersonalMeetingViewController.h"
#include "app/dashboard/PersonalMeetingViewModel.h"
#include "app/services/OutOfMeetingDialogUIManagerProtocol.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/hints/FTUEButton.h"
#include "app/ui/hints/FTUEDialogViewController.h"
#include "app/ui/hints/FTUEDialogViewModel.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/popovers/Popover.h"
#include "tests/app/dashboard/PersonalMeetingCardFixture.h"
#include "tests/app/support/DialogChainFakes.h"

namespace {

using app::DashboardUIState;
using app::FTUELocation;
using apptest::stored;

// Closes a hint's popover as the user would and lets its fade end.
void closeAsTheUserWould(kit::Popover& popover, foundation::TestClock& clock)
{
    // The close starts a fade that runs on the test clock, so the popover's end is reached only
    // once the time is advanced.
    popover.performClose();
    clock.advance(500);
}

using DashboardHintsTest = dashtest::PersonalMeetingCardFixture;

// The two hints differ in what being seen does: the card's own button stays visible, while the
// join modes button hides.
TEST_F(DashboardHintsTest, TheCardsHintStaysOnceSeenAndTheJoinModesHintGoes)
{
    auto card = makeCard();
    ASSERT_TRUE(card->ftueButton->model());
    EXPECT_EQ(card->ftueButton->model()->location(), FTUELocation::personalMeeting);
    EXPECT_EQ(card->joinButtonFTUE->model()->location(), FTUELocation::personalMeetingSecondaryJoinModes);
    EXPECT_FALSE(card->ftueButton->isHidden());
    EXPECT_FALSE(card->joinButtonFTUE->isHidden());
    EXPECT_EQ(card->ftueButton->model()->dialogTitle()->value(), "Need to start a meeting instantly?");

    // Both hints are opened and closed the same way, so the different outcomes below come from the
    // hints and not from the steps.
    for (const auto& button : {card->ftueButton, card->joinButtonFTUE}) {
        button->showPopover();
        closeAsTheUserWould(*button->popover(), clock);
    }
    EXPECT_TRUE(hints->ftueShownProperty(FTUELocation::personalMeeting)->value());
    EXPECT_TRUE(hints->ftueShownProperty(FTUELocation::personalMeetingSecondaryJoinModes)->value());
    EXPECT_FALSE(card->ftueButton->isHidden()) << "persistent";
    EXPECT_TRUE(card->joinButtonFTUE->isHidden());

    // The second card is built from the same hints manager, so it starts with both flags already
    // set.
    auto again = makeCard();
    EXPECT_FALSE(again->ftueButton->isHidden());
    EXPECT_TRUE(again->joinButtonFTUE->isHidden()) << "a new card follows the flag";
}

// A dialog chain that blocks nothing and asks for the mute hint exactly when the test sets
// muteHint.
class Chain final : public apptest::QuietDialogChain {
public:
    std::shared_ptr<const talvo::Property<bool>> blockingFTUEInProgress() const override { return _off; }
    std::shared_ptr<const talvo::Property<bool>> blockingUsableUI() const override { return _off; }
    std::shared_ptr<const talvo::Property<bool>> showDashboardMuteFTUE() const override { return muteHint; }
    std::shared_ptr<const talvo::Property<bool>> showVideoAudioPreferenceReminder() const override
    {
        return _off;
    }
    std::shared_ptr<talvo::StoredProperty<bool>> muteHint = stored(false);

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _off = stored(false);
};

// Builds its views in code: a 960 by 540 root with a 160 by 48 box at (400, 200) in the place of
// the mute controls.
class MuteControlsDashboard final : public app::DashboardViewController {
public:
    void loadView() override { setView(std::make_shared<kit::View>(kit::Rect{{0, 0}, {960, 540}})); }
    void viewDidLoad() override
    {
        DashboardViewController::viewDidLoad();
        dashboardMuteControlsContainer = std::make_shared<kit::View>(kit::Rect{{400, 200}, {160, 48}});
        view()->addSubview(dashboardMuteControlsContainer);
        // The hint is positioned against this view, so the test's box has to be set here as well
        // as added to the hierarchy.
        childViewsRelativePositionView = dashboardMuteControlsContainer;
    }
};

class DashboardMuteHintTest : public dashtest::DashboardFixture {
protected:
    DashboardMuteHintTest()
    {
        // The application object is shared by the whole process, so it is reset before and after
        // each test to keep windows and events from leaking between them.
        kit::Application::shared().resetForTesting();
        // Takes the place of the quiet chain from the base fixture. It must be registered before
        // the view loads, so that the dashboard follows this chain.
        add<app::OutOfMeetingDialogUIManagerProtocol>(chain);
        dashboardView->setContainer(container);
        dashboardView->view();
    }
    // The window is closed only if the test made one, and before the application is reset.
    ~DashboardMuteHintTest() override
    {
        if (window)
            window->close();
        kit::Application::shared().resetForTesting();
    }
    // Kept apart from the constructor so that a test can ask for the hint while the view is still
    // in no window.
    void showWindow()
    {
        window = kit::Window::make({{0, 0}, {960, 540}}, kit::WindowStyleMask::titled);
        window->setContentView(dashboardView->view());
        window->makeKeyAndOrderFront();
    }
    bool seen() const { return hints->ftueShownProperty(FTUELocation::dashboardMute)->value(); }

    std::shared_ptr<Chain> chain = std::make_shared<Chain>();
    std::shared_ptr<MuteControlsDashboard> dashboardView = std::make_shared<MuteControlsDashboard>();
    std::shared_ptr<kit::Window> window;
};

TEST_F(DashboardMuteHintTest, TheHintShowsHalfASecondAfterTheChainAsksAndAnyCloseCountsAsSeen)
{
    showWindow();
    chain->muteHint->setValue(true);
    // The popover exists as soon as the chain asks, but it is not shown until the delay has run.
    auto popover = dashboardView->ftuePopover();
    ASSERT_TRUE(popover);
    EXPECT_FALSE(popover->isShown());
    // Just past the half second, so the delay is over with 20 to spare.
    clock.advance(520);
    ASSERT_TRUE(popover->isShown());
    auto content = std::dynamic_pointer_cast<app::FTUEDialogViewController>(popover->contentViewController());
    ASSERT_TRUE(content);
    EXPECT_EQ(content->titleLabel()->stringValue(), "Get ready for your meetings!");

    // The button only marks the hint as seen. Closing is left to the chain, which stops asking
    // three lines on.
    content->gotItButton()->performClick();
    EXPECT_TRUE(seen()) << "Got it! marks the hint";
    EXPECT_TRUE(popover->isShown()) << "the dashboard closes it when the chain stops asking";
    chain->muteHint->setValue(false);
    clock.advance(500);
    EXPECT_FALSE(popover->isShown());
    EXPECT_FALSE(dashboardView->ftuePopover());
}

TEST_F(DashboardMuteHintTest, AClickOutsideMarksItTooAndAHintWantedOffScreenDoesNotShow)
{
    chain->muteHint->setValue(true);
    clock.advance(600);
    ASSERT_TRUE(dashboardView->ftuePopover());
    EXPECT_FALSE(dashboardView->ftuePopover()->isShown()) << "the mute controls were in no window";

    showWindow();
    // The earlier request went by off screen, so it is withdrawn and made again now that the view
    // has a window.
    chain->muteHint->setValue(false);
    chain->muteHint->setValue(true);
    clock.advance(600);
    auto popover = dashboardView->ftuePopover();
    ASSERT_TRUE(popover && popover->isShown());
    EXPECT_FALSE(seen());
    // A press and release at (20, 20), well away from the box that spans x 400 to 560 and y 200 to
    // 248.
    kit::Application::shared().sendEvent(
        kit::Event::mouseEvent(kit::EventType::leftMouseDown, {20, 20}, 0, window));
    kit::Application::shared().sendEvent(
        kit::Event::mouseEvent(kit::EventType::leftMouseUp, {20, 20}, 0, window));
    clock.advance(500);
    EXPECT_FALSE(popover->isShown());
    EXPECT_TRUE(seen());
}

class JoiningHintTest : public dashtest::DashboardFixture {};

// The button's model decides whether the hint was seen and the container follows the dashboard
// state, so the two are checked separately.
TEST_F(JoiningHintTest, TheScreenShareOnlyOffersHintShowsOnlyOnTheFirstJoinScreen)
{
    auto screen = std::make_shared<app::DashboardLoadingViewController>();
    screen->setContainer(container);
    screen->view();
    ASSERT_TRUE(screen->joinWithScreenShareOnlyFTUEButton->model());
    EXPECT_EQ(screen->joinWithScreenShareOnlyFTUEButton->model()->location(),
              FTUELocation::joinWithScreenShareOnly);
    for (auto state : {DashboardUIState::dashboard, DashboardUIState::joining,
                       DashboardUIState::showingUltimateJoinScreen}) {
        setState(state);
        EXPECT_EQ(screen->joinWithScreenShareOnlyFTUEContainer->isHidden(),
                  state != DashboardUIState::showingUltimateJoinScreen);
    }
    // The flag is set directly, without opening the popover, and the button hides while the state
    // still shows the first join screen.
    hints->setFTUEShown(true, FTUELocation::joinWithScreenShareOnly);
    EXPECT_TRUE(screen->joinWithScreenShareOnlyFTUEButton->isHidden());
}

} // namespace
