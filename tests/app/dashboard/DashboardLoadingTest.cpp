/*
 * Runs the loading screen through the dashboard states and checks its labels, its buttons and its
 * join error alerts. Alerts never wait for a person: the fixture installs an answer provider that
 * records each alert's texts and returns the answer the test chose. Setting a state on the fake
 * dashboard manager updates the model, the views follow the model, and the test reads both. Error
 * tests also depend on whether the screen is in a window, since an alert raised without one waits.
 */
#include "DashboardFixture.h"

#include "app/dashboard/DashboardLoadingViewController.h"
#include "app/dashboard/DashboardLoadingViewModel.h"
#include "app/ui/controls/HypertextLabel.h"
#include "platform/kit/Window.h"
#include "platform/kit/alerts/Alert.h"
#include "platform/kit/controls/TextField.h"

namespace {

using app::DashboardUIState;
using clientcore::JoinMode;
using clientcore::MeetingJoinFailureReason;

class DashboardLoadingTest : public dashtest::DashboardFixture {
protected:
    DashboardLoadingTest()
    {
        // The provider is installed globally and captures this fixture, so the destructor has to
        // remove it before the fixture is gone.
        kit::Alert::setAnswerProviderForTesting(
            [this](kit::Alert& alert) -> std::optional<kit::ModalResponse> {
                alerts.emplace_back(alert.messageText(), alert.informativeText());
                return answer;
            });
    }
    ~DashboardLoadingTest() override { kit::Alert::setAnswerProviderForTesting(nullptr); }

    std::shared_ptr<app::DashboardLoadingViewController> makeScreen()
    {
        auto screen = std::make_shared<app::DashboardLoadingViewController>();
        screen->setContainer(container);
        // Asking for the view loads it, which makes the outlets and the model usable by the test.
        screen->view();
        return screen;
    }

    // The caller has to keep the returned window for as long as the screen should count as being
    // in one.
    std::shared_ptr<kit::Window> showInWindow(app::DashboardLoadingViewController& screen)
    {
        auto window = kit::Window::make({{0, 0}, {960, 540}}, kit::WindowStyleMask::titled);
        window->setContentView(screen.view());
        window->orderFront();
        // Runs the work queued by ordering the window in, such as an alert that was waiting for
        // it.
        clock.runUntilIdle();
        return window;
    }

    // The reason is written before the state, because the change to joinError is what makes the
    // screen look for a reason to show.
    void fail(MeetingJoinFailureReason reason)
    {
        dashboard->reason->setValue(reason);
        setState(DashboardUIState::joinError);
    }

    // Empty unless a test sets it, in which case the provider returns no response.
    std::optional<kit::ModalResponse> answer;
    std::vector<std::pair<std::string, std::string>> alerts;
};

// Each row gives what should be visible in one state. For example, joining shows the joining
// label, the consent text and the offer, but not the first join button.
TEST_F(DashboardLoadingTest, EachStateShowsItsPartsAndScreenShareOnlyHidesItsOwnOffer)
{
    struct Row {
        DashboardUIState state;
        bool joiningLabel, consent, offer, firstJoinButton;
    };
    const Row rows[] = {
        {DashboardUIState::dashboard, false, false, false, false},
        {DashboardUIState::transitioningToJoining, true, true, true, false},
        {DashboardUIState::showingUltimateJoinScreen, false, true, true, true},
        {DashboardUIState::joining, true, true, true, false},
        {DashboardUIState::joinError, false, false, false, false},
        {DashboardUIState::transitioningToDashboard, false, false, false, false},
    };
    auto screen = makeScreen();
    const auto& model = *screen->model();
    for (const auto& row : rows) {
        setState(row.state);
        SCOPED_TRACE(std::string(app::kDashboardUIStates.rawValue(row.state)));
        EXPECT_EQ(model.showJoiningLabel()->value(), row.joiningLabel);
        EXPECT_EQ(model.showGDPRLabel()->value(), row.consent);
        EXPECT_EQ(model.joinWithScreenShareOnlyContainerIsVisible()->value(), row.offer);
        EXPECT_EQ(model.ultimateJoinButtonIsVisible()->value(), row.firstJoinButton);
        EXPECT_EQ(model.joinWithScreenShareOnlyFTUEContainerIsVisible()->value(), row.firstJoinButton);
        // The views follow the model.
        EXPECT_EQ(screen->joiningLabel->isHidden(), !row.joiningLabel);
        EXPECT_EQ(screen->gdprLabel->isHidden(), !row.consent);
        EXPECT_EQ(screen->joinWithScreenShareOnlyButton->isHidden(), !row.offer);
    }
    // Six rows give six entries although the spinner also hears the starting state, so setting the
    // first row's state adds none.
    EXPECT_EQ(spinner->tracked.size(), std::size(rows))
        << "the spinner hears the first state and every change";
    EXPECT_EQ(spinner->tracked.back(), DashboardUIState::transitioningToDashboard);

    // The state shows all three parts, so the missing offer can only come from the join mode.
    setState(DashboardUIState::transitioningToJoining);
    core->joinMode->setValue(JoinMode(JoinMode::Case::screenShareOnly));
    EXPECT_FALSE(model.joinWithScreenShareOnlyContainerIsVisible()->value());
    EXPECT_TRUE(model.showJoiningLabel()->value());
    EXPECT_TRUE(model.showGDPRLabel()->value());
}

// One click has four effects: an analytics event, a join mode change, one skipped delay and the
// completion of the first join screen.
TEST_F(DashboardLoadingTest, TheScreenShareOnlyOfferSwitchesTheJoinSkipsTheDelayAndGoesOn)
{
    auto screen = makeScreen();
    setState(DashboardUIState::showingUltimateJoinScreen);
    screen->onClickJoinWithScreenShareOnly();
    EXPECT_EQ(analytics->events, std::vector<std::string>{"switchedToScreenShareOnlyFromJoiningScreen"});
    EXPECT_EQ(core->joinModeChanges,
              std::vector<clientcore::ClientJoinMode>{clientcore::ClientJoinMode::screenShareOnly});
    EXPECT_EQ(joinManager->skips, 1);
    EXPECT_EQ(dashboard->calls, std::vector<std::string>{"ultimateJoinScreenComplete"});
}

TEST_F(DashboardLoadingTest, ConsentLinksOpenTheirPagesAndOtherIndexesDoNothing)
{
    auto screen = makeScreen();
    screen->model()->handleGDPR(0);
    screen->model()->handleGDPR(1);
    // Index 2 has no link, so it must add neither an opened page nor an event.
    screen->model()->handleGDPR(2);
    EXPECT_EQ(workspace->openedStrings(),
              (std::vector<std::string>{"https://corvana.example/terms", "https://corvana.example/privacy"}));
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"gdprLinkSelected", "gdprLinkSelected"}));
}

TEST_F(DashboardLoadingTest, AJoinErrorShowsItsTextsOnTheWindowAndItsEndAcknowledgesOnce)
{
    auto screen = makeScreen();
    auto window = showInWindow(*screen);
    // Set before the failure, because the provider is asked as soon as the alert is raised.
    answer = kit::ModalResponse(kit::kAlertFirstButtonReturn);
    fail(MeetingJoinFailureReason::meetingLocked);
    ASSERT_EQ(alerts.size(), 1U);
    EXPECT_EQ(alerts.front().first, "The meeting is locked");
    EXPECT_EQ(alerts.front().second, "You cannot join this meeting until the moderator unlocks the meeting.");
    // The acknowledgement is checked only after the queued work has run.
    clock.runUntilIdle();
    EXPECT_EQ(dashboard->calls, std::vector<std::string>{"errorAcknowledged"});
}

TEST_F(DashboardLoadingTest, AnErrorRaisedOutsideAWindowShowsOnceTheScreenIsInOne)
{
    auto screen = makeScreen();
    // With no window the error is kept as pending, and the provider is not called.
    fail(MeetingJoinFailureReason::tooManyParticipants);
    EXPECT_TRUE(alerts.empty()) << "no window, no sheet";
    EXPECT_TRUE(screen->joinErrorAlertPending());
    auto window = showInWindow(*screen);
    ASSERT_EQ(alerts.size(), 1U);
    EXPECT_EQ(alerts.front().first, "Too many participants");
}

TEST_F(DashboardLoadingTest, ReasonsWithoutTextAndErrorsOverBeforeAWindowShowNothing)
{
    auto screen = makeScreen();
    auto window = showInWindow(*screen);
    // This reason has no alert text, so nothing shows even though the screen is in a window.
    fail(MeetingJoinFailureReason::passcodeRequired);
    EXPECT_TRUE(alerts.empty());

    // Leaves joinError so that the next failure is a new change of state.
    setState(DashboardUIState::transitioningToJoining);
    // Both screens follow the same fake manager, so the failure below reaches the one outside a
    // window too.
    auto hidden = makeScreen();
    fail(MeetingJoinFailureReason::meetingNotFound);
    EXPECT_EQ(alerts.size(), 1U) << "the screen in the window shows it";
    // The error ends before the second screen gets a window, so its pending alert must be dropped
    // and the count stays at 1.
    setState(DashboardUIState::transitioningToDashboard);
    auto second = showInWindow(*hidden);
    EXPECT_EQ(alerts.size(), 1U) << "an error acknowledged elsewhere does not show later";
}

} // namespace
