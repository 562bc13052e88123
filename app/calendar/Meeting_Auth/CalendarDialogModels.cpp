#include "app/calendar/Meeting_Auth/CalendarDialogModels.h"

#include "app/calendar/Meeting_Auth/CalendarAuthUIManagerProtocol.h"
#include "app/services/ContainerProvider.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "platform/foundation/URL.h"

namespace app {

using common::CalendarService;

namespace {

std::shared_ptr<CalendarAuthUIManagerProtocol>
orResolved(std::shared_ptr<CalendarAuthUIManagerProtocol> manager)
{
    return manager ? std::move(manager) : appContainer()->resolveRequired<CalendarAuthUIManagerProtocol>();
}

} // namespace

GoogleCalendarFailureViewModel::GoogleCalendarFailureViewModel(
    std::shared_ptr<CalendarAuthUIManagerProtocol> manager)
    : _manager(orResolved(std::move(manager)))
{
}
void GoogleCalendarFailureViewModel::tryAgain()
{
    _manager->onClickTryAgainGoogleCalendar();
}
void GoogleCalendarFailureViewModel::cancel()
{
    _manager->onClickFailureDialogCancel();
}

O365CalendarFailureViewModel::O365CalendarFailureViewModel(
    std::shared_ptr<CalendarAuthUIManagerProtocol> manager)
    : _manager(orResolved(std::move(manager)))
{
}
void O365CalendarFailureViewModel::tryAgain()
{
    _manager->onClickTryAgainO365Calendar();
}
void O365CalendarFailureViewModel::cancel()
{
    _manager->onClickFailureDialogCancel();
}

OutlookLaunchPromptViewModel::OutlookLaunchPromptViewModel(
    std::shared_ptr<CalendarAuthUIManagerProtocol> manager)
    : _manager(orResolved(std::move(manager)))
{
}
void OutlookLaunchPromptViewModel::launchOutlook()
{
    _manager->onClickLaunchOutlook();
}
void OutlookLaunchPromptViewModel::cancel()
{
    _manager->onClickLaunchOutlookPromptCancel();
}

CalendarReenableAdviceViewModel::CalendarReenableAdviceViewModel(
    std::shared_ptr<CalendarAuthUIManagerProtocol> manager)
    : _manager(orResolved(std::move(manager)))
{
}
void CalendarReenableAdviceViewModel::gotIt()
{
    _manager->onClickReenableAdviceGotIt();
}
void CalendarReenableAdviceViewModel::cancel()
{
    _manager->onClickReenableAdviceGoBack();
}

O365ReconnectViewModel::O365ReconnectViewModel(std::shared_ptr<CalendarAuthUIManagerProtocol> manager)
    : _manager(orResolved(std::move(manager)))
{
}
void O365ReconnectViewModel::connect()
{
    _manager->onClickConnect(CalendarService::MicrosoftOffice365);
}
void O365ReconnectViewModel::disableCalendar()
{
    _manager->setCalendarAuthState(CalendarAuthState::remindMeLater);
}

O365CalendarAddPitchInViewModel::O365CalendarAddPitchInViewModel(
    std::shared_ptr<CalendarAuthUIManagerProtocol> manager,
    std::shared_ptr<common::WorkspaceProtocol> workspace)
    : _manager(orResolved(std::move(manager)))
    , _workspace(workspace ? std::move(workspace)
                           : appContainer()->resolveRequired<common::WorkspaceProtocol>())
{
}
void O365CalendarAddPitchInViewModel::openSetUpSchedulingPage()
{
    if (auto url = foundation::URL::fromString(kSchedulingAddInURL))
        _workspace->open(*url);
    _manager->setCalendarAuthState(CalendarAuthState::doneSignedIn);
}
void O365CalendarAddPitchInViewModel::dismissDialogOnCloseAction()
{
    _manager->setCalendarAuthState(CalendarAuthState::doneSignedIn);
}

OutlookPermissionDialogViewModel::OutlookPermissionDialogViewModel(
    std::shared_ptr<CalendarAuthUIManagerProtocol> manager)
    : _manager(orResolved(std::move(manager)))
{
}
void OutlookPermissionDialogViewModel::openSystemPreferences()
{
    _manager->onClickOutlookPermissionOpenPreferences();
}
void OutlookPermissionDialogViewModel::close()
{
    _manager->onClickOutlookPermissionCancel();
}

} // namespace app
