/*
 * Derives what the joining layer shows from the dashboard state and the current join mode, and
 * passes its clicks on to the services. The constructor sets up the state property first, because
 * the visibility properties are derived from it. The click methods never set the state themselves:
 * they call a service, and any change comes back through the dashboard UI manager's state property
 * and recomputes the flags. The loading spinner's manager follows the same state through a
 * separate subscription.
 */
#include "app/dashboard/DashboardLoadingViewModel.h"

#include "app/services/AppAnalyticsEvent.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Localization.h"

#include "app/join/LoadingSpinnerUIManagerProtocol.h"
#include "app/join/ZelkMeetingJoinManagerProtocol.h"
#include "app/services/JoiningConsent.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/GDPRManager.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/StoredProperty.h"

namespace app {

using State = DashboardUIState;
using talvo::derive;

// The consent text and the screen-share-only offer both rest on this test, so both are hidden in
// joinError, dashboard and transitioningToDashboard. A state not named here counts as not joining.
bool joiningOnScreen(State state)
{
    return state == State::transitioningToJoining || state == State::showingUltimateJoinScreen ||
           state == State::joining;
}

DashboardLoadingViewModel::Services DashboardLoadingViewModel::servicesFrom(basecore::Container& container)
{
    Services services;
    services.dashboardUIManager = container.resolveRequired<DashboardUIManagerProtocol>();
    services.meetingJoinManager = container.resolveRequired<clientcore::MeetingJoinManagerProtocol>();
    services.zelkMeetingJoinManager = container.resolveRequired<ZelkMeetingJoinManagerProtocol>();
    services.analytics = container.resolveRequired<basecore::Analytics>();
    services.workspace = container.resolveRequired<common::WorkspaceProtocol>();
    services.gdprManager = container.resolveRequired<clientcore::GDPRManagerProtocol>();
    services.loadingSpinnerUIManager = container.resolveRequired<LoadingSpinnerUIManagerProtocol>();
    // The hints are the one group the constructor tests for null; the other services are used
    // unchecked, either there or on a click.
    services.hints = FTUEButtonViewModel::servicesFrom(container);
    return services;
}

DashboardLoadingViewModel::DashboardLoadingViewModel(Services services)
    : _services(std::move(services))
{
    if (_services.hints.ftueManager && _services.hints.applicationState)
        _joinWithScreenShareOnlyFTUEModel = std::make_shared<FTUEButtonViewModel>(
            _services.hints, FTUELocation::joinWithScreenShareOnly, FTUEPersistence::hideOnceShown,
            foundation::localized("Join with Screen Share Only", "Join with Screen Share Only - title"),
            foundation::localized("Click here if you want to view & share screen with no audio or video",
                                  "Join with Screen Share Only FTUE - message"));
    _state = talvo::PassThroughProperty<State>::create(_services.dashboardUIManager->state());
    _joinFailureReason =
        talvo::PassThroughProperty<std::optional<clientcore::MeetingJoinFailureReason>>::create(
            _services.dashboardUIManager->joinFailureReason());
    _ultimateJoinButtonIsVisible =
        derive(_state, [](State state) { return state == State::showingUltimateJoinScreen; });
    // An empty mode counts as not screen share only. In joining with no mode this gives true; in
    // joining with screenShareOnly it gives false, as there is nothing left to switch to; in
    // dashboard it is false whatever the mode.
    _joinWithScreenShareOnlyContainerIsVisible =
        derive(_state, _services.meetingJoinManager->currentJoinMode(),
               [](State state, const std::optional<clientcore::JoinMode>& mode) {
                   return joiningOnScreen(state) &&
                          !(mode && mode->value() == clientcore::JoinMode::Case::screenShareOnly);
               });
    // Leaves out showingUltimateJoinScreen, the state in which the first-join button takes the
    // label's place.
    _showJoiningLabel = derive(_state, [](State state) {
        return state == State::transitioningToJoining || state == State::joining;
    });
    _showGDPRLabel = derive(_state, [](State state) { return joiningOnScreen(state); });
    // The spinner holds nothing of this model; the subscription ends with it.
    std::weak_ptr<LoadingSpinnerUIManagerProtocol> spinner = _services.loadingSpinnerUIManager;
    // Copied to a local so that the closure captures the property itself and not this model.
    auto state = _state;
    auto track = [spinner, state] {
        if (auto manager = spinner.lock())
            manager->trackDashBoardState(state->value());
    };
    track();
    _state->onChange(_lifetime, track);
    // Only the first model registers the class; for later ones the static is already initialised.
    static const bool reflected = foundation::reflectClass(
        "DashboardLoadingViewModel",
        foundation::StoredProperties<DashboardLoadingViewModel>()
            .add("state", &DashboardLoadingViewModel::_state)
            .add("joinFailureReason", &DashboardLoadingViewModel::_joinFailureReason)
            .add("ultimateJoinButtonIsVisible", &DashboardLoadingViewModel::_ultimateJoinButtonIsVisible)
            .add("joinWithScreenShareOnlyContainerIsVisible",
                 &DashboardLoadingViewModel::_joinWithScreenShareOnlyContainerIsVisible)
            .add("showJoiningLabel", &DashboardLoadingViewModel::_showJoiningLabel)
            .add("showGDPRLabel", &DashboardLoadingViewModel::_showGDPRLabel));
    (void)reflected;
}

// The mode changes before the join is let go on, so that the delay isn't skipped while the old
// mode still stands.
void DashboardLoadingViewModel::joinWithScreenShareOnly()
{
    _services.analytics->track(AppAnalyticsEvent::switchedToScreenShareOnlyFromJoiningScreen);
    _services.meetingJoinManager->changeJoinMode(clientcore::ClientJoinMode::screenShareOnly);
    continueFromUltimateJoinScreen();
}

// Both buttons end here. The offer also shows in transitioningToJoining and joining, so this can
// be called when the first-join screen isn't up.
void DashboardLoadingViewModel::continueFromUltimateJoinScreen()
{
    _services.zelkMeetingJoinManager->skipJoinDelay();
    _services.dashboardUIManager->ultimateJoinScreenComplete();
}

// The controller calls this when the error sheet has ended and its own flags are cleared.
void DashboardLoadingViewModel::errorAcknowledged()
{
    _services.dashboardUIManager->errorAcknowledged();
}

// Workspace, consent manager and analytics are dereferenced whichever link was clicked, so none of
// them may be null.
void DashboardLoadingViewModel::handleGDPR(int hypertextClicked)
{
    openJoiningConsentLink(hypertextClicked, *_services.workspace, *_services.gdprManager,
                           *_services.analytics);
}

} // namespace app
