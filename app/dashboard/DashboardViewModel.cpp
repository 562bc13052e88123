#include "app/dashboard/DashboardViewModel.h"

#include "app/services/OutOfMeetingDialogUIManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/Fatal.h"

namespace app {

DashboardViewModel::DashboardViewModel(std::shared_ptr<DashboardUIManagerProtocol> dashboardUIManager,
                                       std::shared_ptr<OutOfMeetingDialogUIManagerProtocol> dialogUIManager)
    : _dashboardUIManager(std::move(dashboardUIManager))
    , _dialogUIManager(std::move(dialogUIManager))
{
    _state = talvo::PassThroughProperty<DashboardUIState>::create(_dashboardUIManager->state());
    // Without the dialog chain (it is not in every build) neither the hint nor the reminder is wanted.
    auto never = std::make_shared<talvo::StoredProperty<bool>>(false);
    auto muteHint = _dialogUIManager ? _dialogUIManager->showDashboardMuteFTUE() : never;
    auto reminder = _dialogUIManager ? _dialogUIManager->showVideoAudioPreferenceReminder() : never;
    if (!muteHint || !reminder)
        foundation::fatalError("The out-of-meeting dialog chain lacks the dashboard's flags");
    _shouldShowMuteFTUE = talvo::PassThroughProperty<bool>::create(muteHint);
    _shouldShowPreferenceReminder = talvo::PassThroughProperty<bool>::create(reminder);
}

std::shared_ptr<DashboardViewModel> DashboardViewModel::fromContainer(basecore::Container& container)
{
    return std::make_shared<DashboardViewModel>(container.resolveRequired<DashboardUIManagerProtocol>(),
                                                container.resolve<OutOfMeetingDialogUIManagerProtocol>());
}

} // namespace app
