/*
 * Checks the signed-in dashboard: which calendar card shows, when a sign-out prompt is owed, when
 * the camera is needed and when the access tooltip is up. The first test calls a free rule
 * function with plain flags; the others build the model over fakes, set a source and read the
 * derived output. The fixture's members are the same objects the model gets, so a change after
 * make reaches it without a rebuild. Two tests drop the model to check that its camera need and
 * its listening end with it.
 */
#include "DashboardFixture.h"
#include "DashboardModelFakes.h"

#include "app/dashboard/DashboardDerivations.h"
#include "app/dashboard/SignedInDashboardViewModel.h"
#include "frameworks/clientcore/CaptureActivationManager.h"
#include "tests/app/support/CalendarFakes.h"

namespace {

using app::AVAccessAlertPlacement;
using app::CalendarDialog;
using app::CalendarDialogFlags;
using app::DashboardUIState;
using clientcore::JoinMode;
using clientcore::PermissionsGrantStatus;

TEST(DashboardRulesTest, CalendarDialogIsTheFirstRaisedFlagInPriorityOrder)
{
    using Flag = bool CalendarDialogFlags::*;
    // Highest priority first.
    const std::pair<Flag, CalendarDialog> order[] = {
        {&CalendarDialogFlags::outlookLaunchPrompt, CalendarDialog::outlookLaunch},
        {&CalendarDialogFlags::outlookPermissionCoaching, CalendarDialog::outlookPermissionCoaching},
        {&CalendarDialogFlags::reenableAdvice, CalendarDialog::calendarReEnableAdvice},
        {&CalendarDialogFlags::googleCalendarFailure, CalendarDialog::googleCalendarFailure},
        {&CalendarDialogFlags::o365CalendarFailure, CalendarDialog::o365CalendarFailure},
        {&CalendarDialogFlags::calendarSuccess, CalendarDialog::calendarConnected},
        {&CalendarDialogFlags::o365MigrationFromOutlook, CalendarDialog::o365MigrationFromOutlook},
        {&CalendarDialogFlags::o365AddPitchIn, CalendarDialog::o365ShowAddPitchIn},
        {&CalendarDialogFlags::networkError, CalendarDialog::networkError},
        {&CalendarDialogFlags::o365Disconnected, CalendarDialog::o365Disconnected},
    };
    // With no flag raised there is no card, told by nullopt and not by a value of the enum.
    EXPECT_EQ(app::dashboard::calendarDialog({}), std::nullopt);
    // Trying a flag alone ties it to its card, and trying it with the later ones fixes the order.
    // For i = 8, networkError alone gives the network error card, and it still does with
    // o365Disconnected raised as well. A new flag has to go into the table at its place in the
    // priority order.
    for (std::size_t i = 0; i < std::size(order); ++i) {
        SCOPED_TRACE(i);
        CalendarDialogFlags alone;
        alone.*order[i].first = true;
        EXPECT_EQ(app::dashboard::calendarDialog(alone), order[i].second);
        // With it and every flag after it raised, it still wins.
        CalendarDialogFlags withLater;
        // Starts at i so that the flag itself is raised too. In the last round there is no later
        // flag, and the check repeats the one above.
        for (std::size_t j = i; j < std::size(order); ++j)
            withLater.*order[j].first = true;
        EXPECT_EQ(app::dashboard::calendarDialog(withLater), order[i].second);
    }
}

class SignedInDashboardViewModelTest : public dashtest::DashboardFixture {
protected:
    // The braces fill the services by position, so this order has to match their declaration. The
    // model comes back shared, which lets a test watch it through a weak pointer and end it by
    // dropping the last owner.
    std::shared_ptr<app::SignedInDashboardViewModel> make()
    {
        return app::SignedInDashboardViewModel::create({sessions, provider, capture, mute, dashboard, chain,
                                                        core, coaching, permissions, controls, calendar});
    }

    std::shared_ptr<dashtest::CountingSessionManager> sessions =
        std::make_shared<dashtest::CountingSessionManager>();
    std::shared_ptr<dashtest::AnnouncingSessionProvider> provider =
        std::make_shared<dashtest::AnnouncingSessionProvider>();
    std::shared_ptr<clientcore::CaptureActivationManager> capture =
        std::make_shared<clientcore::CaptureActivationManager>();
    std::shared_ptr<dashtest::SetMute> mute = std::make_shared<dashtest::SetMute>();
    std::shared_ptr<dashtest::SetDialogChain> chain = std::make_shared<dashtest::SetDialogChain>();
    std::shared_ptr<dashtest::SetPermissions> permissions = std::make_shared<dashtest::SetPermissions>();
    std::shared_ptr<dashtest::SetCoaching> coaching = std::make_shared<dashtest::SetCoaching>();
    std::shared_ptr<dashtest::SetMuteControls> controls = std::make_shared<dashtest::SetMuteControls>();
    std::shared_ptr<apptest::FakeCalendarAuthUIManager> calendar =
        std::make_shared<apptest::FakeCalendarAuthUIManager>();
};

TEST_F(SignedInDashboardViewModelTest, TheCalendarCardFollowsTheCalendarFlow)
{
    using State = app::CalendarAuthState;
    auto model = make();
    // One model walks through the rows in order, so choosingService also checks that the
    // o365Disconnected card from the row before is taken away.
    const std::pair<State, std::optional<CalendarDialog>> cases[] = {
        {State::authSucceededAndNoExtensionsNeeded, CalendarDialog::calendarConnected},
        {State::networkError, CalendarDialog::networkError},
        {State::outlookLaunchNeeded, CalendarDialog::outlookLaunch},
        {State::o365AddPitchIn, CalendarDialog::o365ShowAddPitchIn},
        {State::o365Disconnected, CalendarDialog::o365Disconnected},
        // The selection, the extension prompt and the fetching panel are panels of their own.
        {State::choosingService, std::nullopt},
        {State::fetchingMeetings, std::nullopt},
        {State::doneSignedIn, std::nullopt},
    };
    for (const auto& [state, card] : cases) {
        calendar->state->setValue(state);
        EXPECT_EQ(model->currentCalendarDialog()->value(), card) << app::kCalendarAuthStates.rawValue(state);
    }
}

TEST_F(SignedInDashboardViewModelTest, AnInvalidatedSessionOwesOnePromptAndItsAcknowledgementSignsOut)
{
    auto model = make();
    EXPECT_FALSE(model->needForceLogoutPrompt()->value());
    // The session is refused twice before anyone answers. The need is a yes or no and not a count,
    // so one acknowledgement settles both refusals and signs out once.
    provider->invalidateUserSession();
    provider->invalidateUserSession();
    EXPECT_TRUE(model->needForceLogoutPrompt()->value());
    EXPECT_EQ(sessions->signOuts, 0) << "nobody is signed out before the prompt is closed";
    model->forceLogoutPromptAcknowledged();
    EXPECT_FALSE(model->needForceLogoutPrompt()->value());
    EXPECT_EQ(sessions->signOuts, 1);

    // The weak pointer tells whether anything still owns the model. A subscription that held it
    // strongly would keep it alive past the reset, and the next invalidation would reach it.
    std::weak_ptr<app::SignedInDashboardViewModel> gone = model;
    model.reset();
    EXPECT_TRUE(gone.expired());
    provider->invalidateUserSession(); // no one listens any more: nothing happens
    EXPECT_EQ(sessions->signOuts, 1);
}

// The app started straight into a meeting and the service refused the session before any dashboard
// existed: the first one made owes the prompt.
TEST_F(SignedInDashboardViewModelTest, ARefusalBeforeTheDashboardExistedIsOwedByTheFirstOneMade)
{
    // The refusal comes before there is a model to hear it, so the model has to take it over when
    // it is made; listening for the next announcement alone would miss it.
    provider->invalidateUserSession();
    auto model = make();
    EXPECT_TRUE(model->needForceLogoutPrompt()->value());
    model->forceLogoutPromptAcknowledged();
    EXPECT_EQ(sessions->signOuts, 1);
}

TEST_F(SignedInDashboardViewModelTest, CameraNeedFollowsVisibilityAndIsWithdrawnWithTheModel)
{
    auto model = make();
    EXPECT_FALSE(capture->captureActive()->value());
    // Visibility and the self view are separate conditions, and this order shows that the first
    // alone activates nothing.
    model->updateVisiblity(true);
    EXPECT_FALSE(capture->captureActive()->value()) << "its self view is not on screen";
    model->setSelfViewShown(true);
    EXPECT_TRUE(capture->captureActive()->value());
    // Shown a second time to check that neither a first nor a repeated appearance sends an access
    // request.
    model->updateVisiblity(false);
    model->updateVisiblity(true);
    EXPECT_TRUE(permissions->requests.empty()) << "the dialog chain picks the moment of the access requests";
    mute->video->setValue(true);
    EXPECT_FALSE(capture->captureActive()->value());
    mute->video->setValue(false);
    // The join mode counts together with a joining state. Back on the dashboard the mode is still
    // screenShareOnly, and yet the camera is needed again.
    core->joinMode->setValue(JoinMode(JoinMode::Case::screenShareOnly));
    setState(DashboardUIState::transitioningToJoining);
    EXPECT_FALSE(capture->captureActive()->value());
    setState(DashboardUIState::dashboard);
    EXPECT_TRUE(capture->captureActive()->value());
    // The dashboard is still visible with its self view shown and video on, so dropping the model
    // is what ends the need here. A need left behind would keep capture active with no dashboard
    // to show it.
    model.reset();
    EXPECT_FALSE(capture->captureActive()->value());
}

TEST_F(SignedInDashboardViewModelTest, TooltipAndSelfViewFollowTheirSources)
{
    auto model = make();
    EXPECT_FALSE(model->avAccessAlertContainerIsVisible()->value());
    // Both kinds of access are left undecided, which brings the tooltip up and selects the offsets
    // for both missing, {-2, 0}.
    permissions->mic->setValue(PermissionsGrantStatus::notDetermined);
    permissions->camera->setValue(PermissionsGrantStatus::notDetermined);
    EXPECT_TRUE(model->avAccessAlertContainerIsVisible()->value());
    EXPECT_EQ(model->avAccessAlertContainerPlacementOffsets()->value(), (AVAccessAlertPlacement{-2, 0}));
    // Access is still missing after this call, so it is the dismissal by itself that hides the
    // tooltip.
    controls->dismissAVAccessAlert();
    EXPECT_FALSE(model->avAccessAlertContainerIsVisible()->value());

    // The value goes true on this screen and false again on joining, so it follows the state both
    // ways instead of staying on once set.
    setState(DashboardUIState::showingUltimateJoinScreen);
    EXPECT_TRUE(model->dimmableSelfViewIsVisible()->value());
    setState(DashboardUIState::joining);
    EXPECT_FALSE(model->dimmableSelfViewIsVisible()->value());
}

} // namespace
