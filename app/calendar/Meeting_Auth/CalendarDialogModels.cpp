/*
 * Turns clicks on the calendar cards into calls on the shared calendar flow. Each constructor gets
 * its manager through one helper, which takes the one passed in or resolves it from the app
 * container, so the click methods use it without a check. Most clicks go to an onClick operation
 * that decides the next step; disabling the calendar and leaving the add-in card write the next
 * state directly. The add-in model also settles its store address while it is constructed.
 */
#include "app/calendar/Meeting_Auth/CalendarDialogModels.h"

#include "app/services/CalendarAuthUIManagerProtocol.h"
#include "app/services/ContainerProvider.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/URL.h"

namespace app {

using common::CalendarService;

namespace {

std::shared_ptr<CalendarAuthUIManagerProtocol>
orResolved(std::shared_ptr<CalendarAuthUIManagerProtocol> manager)
{
    // The conditional evaluates one branch, so a caller that passes a manager needs no registered
    // container entry.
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
// Shares its operation with the Google card's cancel, so the call itself doesn't tell the manager
// which service failed.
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
    // Writes the state without asking the manager to disconnect a service.
    _manager->setCalendarAuthState(CalendarAuthState::remindMeLater);
}

namespace {

foundation::URL schedulingAddInPage(std::optional<std::string> address)
{
    // A passed address wins over the setting. An empty string counts as passed, so it goes on to
    // the parsing below and the setting isn't read.
    if (!address)
        address = foundation::Bundle::main()->objectForInfoDictionaryKey(
            O365CalendarAddPitchInViewModel::kSchedulingAddInURLKey);
    if (!address)
        foundation::fatalError(std::string("The setting ") +
                               O365CalendarAddPitchInViewModel::kSchedulingAddInURLKey +
                               " (the scheduling add-in's store page) is missing");
    auto url = foundation::URL::fromString(*address);
    // Parsing alone is not enough: a bare path such as "addin/page" names no host and stops here
    // too.
    if (!url || !url->host())
        foundation::fatalError(std::string("The setting ") +
                               O365CalendarAddPitchInViewModel::kSchedulingAddInURLKey +
                               " is no web address: " + *address);
    return *url;
}

} // namespace

// The address is worked out in the initializer list, so a bad setting shows up when the card's
// model is made and not at the first click.
O365CalendarAddPitchInViewModel::O365CalendarAddPitchInViewModel(
    std::shared_ptr<CalendarAuthUIManagerProtocol> manager,
    std::shared_ptr<common::WorkspaceProtocol> workspace, std::optional<std::string> storeAddress)
    : _manager(orResolved(std::move(manager)))
    , _workspace(workspace ? std::move(workspace)
                           : appContainer()->resolveRequired<common::WorkspaceProtocol>())
    , _storeAddress(schedulingAddInPage(std::move(storeAddress)))
{
}
void O365CalendarAddPitchInViewModel::openSetUpSchedulingPage()
{
    // Nothing here waits for the page or looks at how opening it went; the flow moves to
    // doneSignedIn right after the request.
    _workspace->open(_storeAddress);
    _manager->setCalendarAuthState(CalendarAuthState::doneSignedIn);
}
void O365CalendarAddPitchInViewModel::dismissDialogOnCloseAction()
{
    // Ends in the same state as opening the page, so the flow can't tell the two choices apart.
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
