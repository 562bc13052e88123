#pragma once

#include "app/join/LoadingSpinnerUIManagerProtocol.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/Property.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>

namespace clientcore {
class MeetingJoinManagerProtocol;
}

namespace app {

// The spinner decides, in this order: while a join-flow dialog is under way (any state but
// `waitingForDelay` and `done`) it is off; while the dashboard is going into or is joining it turns;
// otherwise it turns exactly while the stage is in its full-screen phase and a meeting is under way
// (the meeting state is not idle).
class LoadingSpinnerUIManager final : public LoadingSpinnerUIManagerProtocol {
public:
    // The join manager must offer its meeting state; a null manager or state is a wiring fault.
    explicit LoadingSpinnerUIManager(
        std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager);

    std::shared_ptr<const talvo::Property<bool>> runLoadingSpinner() const override
    {
        return _runLoadingSpinner;
    }
    void trackDashBoardState(DashboardUIState state) override;
    void setIsInMeetingTransitionAnimationStateFullScreen(bool fullScreen) override;
    const std::shared_ptr<talvo::ConnectableProperty<JoinFlowUIState>>& joinFlowUIState() const override
    {
        return _joinFlowUIState;
    }

    std::shared_ptr<const talvo::Property<bool>> InMeetingTransitionAnimationStateFullScreen() const
    {
        return _InMeetingTransitionAnimationStateFullScreen;
    }
    std::shared_ptr<const talvo::Property<DashboardUIState>> dashBoardState() const
    {
        return _dashBoardState;
    }

private:
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> _meetingJoinManager;
    std::shared_ptr<talvo::StoredProperty<bool>> _InMeetingTransitionAnimationStateFullScreen;
    std::shared_ptr<talvo::StoredProperty<DashboardUIState>> _dashBoardState;
    std::shared_ptr<talvo::ConnectableProperty<JoinFlowUIState>> _joinFlowUIState;
    std::shared_ptr<const talvo::Property<bool>> _runLoadingSpinner;
};

} // namespace app
