#pragma once

#include "app/services/DashboardUIManagerProtocol.h"

#include <memory>

namespace basecore {
class Container;
}
namespace talvo {
template <typename T> class Property;
}

namespace app {

class FTUEManagerProtocol;
class OutOfMeetingDialogUIManagerProtocol;
class StandaloneFTUEDialogViewModel;

// What both dashboards share of their state: the dashboard state and the out-of-meeting dialog chain's
// mute-hint and preference-reminder flags (false while the build has no dialog chain), and the content
// of the mute hint. Main thread only.
class DashboardViewModel final {
public:
    DashboardViewModel(std::shared_ptr<DashboardUIManagerProtocol> dashboardUIManager,
                       std::shared_ptr<OutOfMeetingDialogUIManagerProtocol> dialogUIManager,
                       std::shared_ptr<FTUEManagerProtocol> ftueManager);
    // The dashboard UI manager and the hint flags must be registered in `container`.
    static std::shared_ptr<DashboardViewModel> fromContainer(basecore::Container& container);

    std::shared_ptr<const talvo::Property<DashboardUIState>> state() const { return _state; }
    std::shared_ptr<const talvo::Property<bool>> shouldShowMuteFTUE() const { return _shouldShowMuteFTUE; }
    std::shared_ptr<const talvo::Property<bool>> shouldShowPreferenceReminder() const
    {
        return _shouldShowPreferenceReminder;
    }
    // The content of the hint about the pre-meeting mute controls ("dashboardMute").
    const std::shared_ptr<StandaloneFTUEDialogViewModel>& dashboardMuteFTUEViewModel() const
    {
        return _dashboardMuteFTUEViewModel;
    }

private:
    std::shared_ptr<DashboardUIManagerProtocol> _dashboardUIManager;
    std::shared_ptr<OutOfMeetingDialogUIManagerProtocol> _dialogUIManager;
    std::shared_ptr<const talvo::Property<DashboardUIState>> _state;
    std::shared_ptr<const talvo::Property<bool>> _shouldShowMuteFTUE;
    std::shared_ptr<const talvo::Property<bool>> _shouldShowPreferenceReminder;
    std::shared_ptr<StandaloneFTUEDialogViewModel> _dashboardMuteFTUEViewModel;
};

} // namespace app
