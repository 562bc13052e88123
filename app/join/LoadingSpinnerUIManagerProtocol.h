#pragma once

#include "app/join/JoinFlowUIState.h"
#include "app/services/DashboardUIManagerProtocol.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/Property.h"

#include <memory>

namespace app {

// Whether the main window's loading spinner turns. Fed by three neighbours: the dashboards report
// their joining state, the stage reports the full-screen phase of its entry animation, and each
// meeting's join flow connects its state. The shell implements it. Main thread only.
class LoadingSpinnerUIManagerProtocol {
public:
    virtual ~LoadingSpinnerUIManagerProtocol() = default;

    // True while the spinner must turn.
    virtual std::shared_ptr<const talvo::Property<bool>> runLoadingSpinner() const = 0;
    virtual void trackDashBoardState(DashboardUIState state) = 0;
    virtual void setIsInMeetingTransitionAnimationStateFullScreen(bool fullScreen) = 0;
    // Connected by each meeting's join-flow manager to its own state; a later meeting's manager
    // connects it anew. Unconnected it reads `waitingForDelay`.
    virtual const std::shared_ptr<talvo::ConnectableProperty<JoinFlowUIState>>& joinFlowUIState() const = 0;
};

} // namespace app
