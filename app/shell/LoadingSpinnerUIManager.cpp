#include "app/shell/LoadingSpinnerUIManager.h"

#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"

namespace app {

using clientcore::MeetingState;

LoadingSpinnerUIManager::LoadingSpinnerUIManager(
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager)
    : _meetingJoinManager(std::move(meetingJoinManager))
    , _InMeetingTransitionAnimationStateFullScreen(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _dashBoardState(std::make_shared<talvo::StoredProperty<DashboardUIState>>(DashboardUIState::dashboard))
    , _joinFlowUIState(
          std::make_shared<talvo::ConnectableProperty<JoinFlowUIState>>(JoinFlowUIState::waitingForDelay))
{
    if (!_meetingJoinManager || !_meetingJoinManager->meetingState())
        foundation::fatalError("The loading spinner needs the join manager's meeting state");
    _runLoadingSpinner = talvo::DerivedProperty<bool>::create(
        _dashBoardState, _InMeetingTransitionAnimationStateFullScreen, _meetingJoinManager->meetingState(),
        _joinFlowUIState,
        [](DashboardUIState dashboard, bool fullScreen, MeetingState meeting, JoinFlowUIState joinFlow) {
            if (joinFlow != JoinFlowUIState::waitingForDelay && joinFlow != JoinFlowUIState::done)
                return false;
            if (dashboard == DashboardUIState::transitioningToJoining ||
                dashboard == DashboardUIState::joining)
                return true;
            if (!fullScreen)
                return false;
            return meeting != MeetingState::idle;
        });
    static const bool reflected = foundation::reflectClass(
        "LoadingSpinnerUIManager",
        foundation::StoredProperties<LoadingSpinnerUIManager>()
            .add("InMeetingTransitionAnimationStateFullScreen",
                 &LoadingSpinnerUIManager::_InMeetingTransitionAnimationStateFullScreen)
            .add("dashBoardState", &LoadingSpinnerUIManager::_dashBoardState)
            .add("joinFlowUIState", &LoadingSpinnerUIManager::_joinFlowUIState)
            .add("runLoadingSpinner", &LoadingSpinnerUIManager::_runLoadingSpinner));
    (void)reflected;
}

void LoadingSpinnerUIManager::trackDashBoardState(DashboardUIState state)
{
    _dashBoardState->setValue(state);
}

void LoadingSpinnerUIManager::setIsInMeetingTransitionAnimationStateFullScreen(bool fullScreen)
{
    _InMeetingTransitionAnimationStateFullScreen->setValue(fullScreen);
}

} // namespace app
