#include "app/dashboard/DashboardViewModel.h"

#include "app/services/OutOfMeetingDialogUIManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "platform/foundation/Fatal.h"

namespace app {

DashboardViewModel::DashboardViewModel(std::shared_ptr<DashboardUIManagerProtocol> dashboardUIManager,
                                       std::shared_ptr<OutOfMeetingDialogUIManagerProtocol> dialogUIManager)
    : _dashboardUIManager(std::move(dashboardUIManager))
    , _dialogUIManager(std::move(dialogUIManager))
{
    _state = talvo::PassThroughProperty<DashboardUIState>::create(_dashboardUIManager->state());
    auto muteHint = _dialogUIManager->showDashboardMuteFTUE();
    auto reminder = _dialogUIManager->showVideoAudioPreferenceReminder();
    if (!muteHint || !reminder)
        foundation::fatalError("The out-of-meeting dialog chain lacks the dashboard's flags");
    _shouldShowMuteFTUE = talvo::PassThroughProperty<bool>::create(muteHint);
    _shouldShowPreferenceReminder = talvo::PassThroughProperty<bool>::create(reminder);
}

std::shared_ptr<DashboardViewModel> DashboardViewModel::fromContainer(basecore::Container& container)
{
    return std::make_shared<DashboardViewModel>(container.resolveRequired<DashboardUIManagerProtocol>(),
                                                container.resolveRequired<OutOfMeetingDialogUIManagerProtocol>());
}

} // namespace app
