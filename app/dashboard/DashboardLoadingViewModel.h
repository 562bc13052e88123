#pragma once

#include "app/ui/hints/FTUEButtonViewModel.h"

#include "app/services/DashboardUIManagerProtocol.h"
#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/talvo/Lifetime.h"

#include <memory>
#include <optional>

namespace basecore {
class Analytics;
class Container;
} // namespace basecore
namespace clientcore {
class GDPRManagerProtocol;
class MeetingJoinManagerProtocol;
} // namespace clientcore
namespace common {
class WorkspaceProtocol;
}
namespace talvo {
template <typename T> class Property;
}

namespace app {

class LoadingSpinnerUIManagerProtocol;
class ZelkMeetingJoinManagerProtocol;

// True in the states in which a dashboard shows its joining screen: a join is under way on screen.
bool joiningOnScreen(DashboardUIState state);

// The model of a dashboard's joining and join-error layer: which of the joining label, the consent text,
// the screen-share-only offer and the first-join button show in each dashboard state, and what their
// clicks do. Main thread only.
class DashboardLoadingViewModel final {
public:
    struct Services {
        std::shared_ptr<DashboardUIManagerProtocol> dashboardUIManager;
        std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager;
        std::shared_ptr<ZelkMeetingJoinManagerProtocol> zelkMeetingJoinManager;
        std::shared_ptr<basecore::Analytics> analytics;
        std::shared_ptr<common::WorkspaceProtocol> workspace;
        std::shared_ptr<clientcore::GDPRManagerProtocol> gdprManager;
        // Told every dashboard state, the first one at once.
        std::shared_ptr<LoadingSpinnerUIManagerProtocol> loadingSpinnerUIManager;
        // Of the offer's first-time hint; without them the offer has no hint.
        FTUEButtonViewModel::Services hints;
    };
    // Every service must be registered in `container`.
    static Services servicesFrom(basecore::Container& container);
    explicit DashboardLoadingViewModel(Services services);

    std::shared_ptr<const talvo::Property<DashboardUIState>> state() const { return _state; }
    std::shared_ptr<const talvo::Property<std::optional<clientcore::MeetingJoinFailureReason>>>
    joinFailureReason() const
    {
        return _joinFailureReason;
    }
    std::shared_ptr<const talvo::Property<bool>> ultimateJoinButtonIsVisible() const
    {
        return _ultimateJoinButtonIsVisible;
    }
    std::shared_ptr<const talvo::Property<bool>> joinWithScreenShareOnlyContainerIsVisible() const
    {
        return _joinWithScreenShareOnlyContainerIsVisible;
    }
    std::shared_ptr<const talvo::Property<bool>> joinWithScreenShareOnlyFTUEContainerIsVisible() const
    {
        return _ultimateJoinButtonIsVisible;
    }
    std::shared_ptr<const talvo::Property<bool>> showJoiningLabel() const { return _showJoiningLabel; }
    std::shared_ptr<const talvo::Property<bool>> showGDPRLabel() const { return _showGDPRLabel; }

    // Switches the join in progress to screen share only and goes on into the meeting.
    // The first-time hint beside the screen-share-only offer; none without the hint services.
    const std::shared_ptr<FTUEButtonViewModel>& joinWithScreenShareOnlyFTUEModel() const
    {
        return _joinWithScreenShareOnlyFTUEModel;
    }
    void joinWithScreenShareOnly();
    void continueFromUltimateJoinScreen();
    void errorAcknowledged();
    // The consent text's links: 0 the terms of service, 1 the privacy policy; others do nothing.
    void handleGDPR(int hypertextClicked);

private:
    Services _services;
    std::shared_ptr<const talvo::Property<DashboardUIState>> _state;
    std::shared_ptr<const talvo::Property<std::optional<clientcore::MeetingJoinFailureReason>>>
        _joinFailureReason;
    std::shared_ptr<const talvo::Property<bool>> _ultimateJoinButtonIsVisible;
    std::shared_ptr<const talvo::Property<bool>> _joinWithScreenShareOnlyContainerIsVisible;
    std::shared_ptr<FTUEButtonViewModel> _joinWithScreenShareOnlyFTUEModel;
    std::shared_ptr<const talvo::Property<bool>> _showJoiningLabel;
    std::shared_ptr<const talvo::Property<bool>> _showGDPRLabel;
    talvo::Lifetime _lifetime;
};

} // namespace app
