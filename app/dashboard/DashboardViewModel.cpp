/*
 * Builds the state a dashboard binds to by wrapping properties that other services own. The
 * constructor takes the dashboard state from the dashboard UI manager and two flags from the
 * dialog UI manager, falls back to a constant false when there is no dialog UI manager, and
 * registers the resulting fields for reflection. `fromContainer` looks up the three services and
 * hands them to that constructor.
 */
#include "app/dashboard/DashboardViewModel.h"

#include "app/services/FTUEManagerProtocol.h"
#include "app/services/OutOfMeetingDialogUIManagerProtocol.h"
#include "app/ui/hints/FTUEDialogViewModel.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"

namespace app {

DashboardViewModel::DashboardViewModel(std::shared_ptr<DashboardUIManagerProtocol> dashboardUIManager,
                                       std::shared_ptr<OutOfMeetingDialogUIManagerProtocol> dialogUIManager,
                                       std::shared_ptr<FTUEManagerProtocol> ftueManager)
    : _dashboardUIManager(std::move(dashboardUIManager))
    , _dialogUIManager(std::move(dialogUIManager))
    , _dashboardMuteFTUEViewModel(std::make_shared<StandaloneFTUEDialogViewModel>(
          std::move(ftueManager), FTUELocation::dashboardMute,
          foundation::localized("Get ready for your meetings!", "Dashboard mute FTUE - title"),
          foundation::localized("You can control your video and audio before you join a meeting to make sure "
                                "you are good to go",
                                "Dashboard mute FTUE - message")))
{
    // Reads through the member, because the constructor parameter was already moved from and is
    // null here.
    _state = talvo::PassThroughProperty<DashboardUIState>::create(_dashboardUIManager->state());
    // Without the dialog chain (it is not in every build) neither the hint nor the reminder is wanted.
    auto never = std::make_shared<talvo::StoredProperty<bool>>(false);
    auto muteHint = _dialogUIManager ? _dialogUIManager->showDashboardMuteFTUE() : never;
    auto reminder = _dialogUIManager ? _dialogUIManager->showVideoAudioPreferenceReminder() : never;
    // `never` is not null, so this stops only when a dialog UI manager is present but returns a
    // null flag. Checking here keeps a null source out of the two properties made below.
    if (!muteHint || !reminder)
        foundation::fatalError("The out-of-meeting dialog chain lacks the dashboard's flags");
    _shouldShowMuteFTUE = talvo::PassThroughProperty<bool>::create(muteHint);
    _shouldShowPreferenceReminder = talvo::PassThroughProperty<bool>::create(reminder);
    // A static local is initialized once per process, so the first instance built registers the
    // fields and later ones skip it.
    static const bool reflected = foundation::reflectClass(
        "DashboardViewModel",
        foundation::StoredProperties<DashboardViewModel>()
            .add("state", &DashboardViewModel::_state)
            .add("shouldShowMuteFTUE", &DashboardViewModel::_shouldShowMuteFTUE)
            .add("shouldShowPreferenceReminder", &DashboardViewModel::_shouldShowPreferenceReminder));
    (void)reflected;
}

std::shared_ptr<DashboardViewModel> DashboardViewModel::fromContainer(basecore::Container& container)
{
    return std::make_shared<DashboardViewModel>(
        container.resolveRequired<DashboardUIManagerProtocol>(),
        container.resolveRequired<OutOfMeetingDialogUIManagerProtocol>(),
        container.resolveRequired<FTUEManagerProtocol>());
}

} // namespace app
