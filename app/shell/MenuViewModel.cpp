/*
 * Turns the sign-in state, the meeting state and the update manager's progress into the enabled
 * flags and the title of menu items, and forwards the items' actions to the services. The
 * constructors lead to one that wires the derived properties; after that they follow their inputs.
 * The actions do not consult the enabled flags, so honouring them is up to the code that shows the
 * menu.
 */
#include "app/shell/MenuViewModel.h"

#include "app/services/ContainerProvider.h"
#include "app/session/UserSessionManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/URL.h"

namespace app {

namespace {

using clientcore::MeetingState;

// Shared by both support pages. `path` must start with a slash, since the site has none at its
// end. A failure is logged with the full address and not returned.
void openPage(common::WorkspaceProtocol& workspace, const char* path)
{
    auto url = foundation::URL::fromString(std::string(MenuViewModel::kSupportSite) + path);
    if (!url || !workspace.open(*url))
        LOG_ERROR("The page {}{} could not be opened", MenuViewModel::kSupportSite, path);
}

} // namespace

std::shared_ptr<MenuViewModel> MenuViewModel::create()
{
    auto container = appContainer();
    // The container serves as the resolver during construction only; the model keeps the services,
    // not the container.
    return std::make_shared<MenuViewModel>(*container);
}

MenuViewModel::MenuViewModel(basecore::Resolver& resolver)
    : MenuViewModel(resolver.resolveRequired<basecore::UserSessionProtocol>(),
                    resolver.resolveRequired<clientcore::MeetingJoinManagerProtocol>(),
                    resolver.resolveRequired<UserSessionManagerProtocol>(),
                    resolver.resolveRequired<UpdateManagerProtocol>(),
                    resolver.resolveRequired<common::WorkspaceProtocol>())
{
}

MenuViewModel::MenuViewModel(std::shared_ptr<basecore::UserSessionProtocol> userSession,
                             std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
                             std::shared_ptr<UserSessionManagerProtocol> userSessionManager,
                             std::shared_ptr<UpdateManagerProtocol> updateManager,
                             std::shared_ptr<common::WorkspaceProtocol> workspace)
    : _userSession(std::move(userSession))
    , _meetingJoinManager(std::move(meetingJoinManager))
    , _userSessionManager(std::move(userSessionManager))
    , _updateManager(std::move(updateManager))
    , _workspace(std::move(workspace))
{
    // The same state property gates both signing out and checking for updates, so any state other
    // than idle disables both.
    auto meetingState = _meetingJoinManager->meetingState();
    _signOutEnabled = talvo::DerivedProperty<bool>::create(
        _userSession->signedIn(), meetingState,
        [](bool signedIn, MeetingState state) { return signedIn && state == MeetingState::idle; });

    // Without an update manager the update state stands still: nothing in progress, nothing found.
    std::shared_ptr<const talvo::Property<bool>> inProgress =
        _updateManager ? _updateManager->updateInProgress()
                       : std::make_shared<talvo::StoredProperty<bool>>(false);
    // The fixed property stands in for the missing one, so the derived properties below have an
    // input to read in either case.
    std::shared_ptr<const talvo::Property<UpdateStatuses>> status =
        _updateManager ? _updateManager->updateStatus()
                       : std::make_shared<talvo::StoredProperty<UpdateStatuses>>(UpdateStatuses::noUpdate);
    const bool haveUpdateManager = _updateManager != nullptr;
    _checkForUpdatesEnabled = talvo::DerivedProperty<bool>::create(
        inProgress, status, meetingState,
        [haveUpdateManager](bool inProgress, UpdateStatuses status, MeetingState state) {
            if (!haveUpdateManager || state != MeetingState::idle)
                return false;
            // While idle, an update in progress disables the item during the search and the
            // download, then updateReady enables it again so that the user can install.
            return !inProgress || status == UpdateStatuses::updateReady;
        });
    // The inputs arrive as status, then progress, while checkForUpdatesTitle takes progress first.
    _checkForUpdatesText = talvo::DerivedProperty<std::string>::create(
        status, inProgress,
        [](UpdateStatuses status, bool inProgress) { return checkForUpdatesTitle(inProgress, status); });
    // Runs once, when the first model is created, because the static is initialised a single time.
    static const bool reflected = foundation::reflectClass(
        "MenuViewModel", foundation::StoredProperties<MenuViewModel>()
                             .add("signOutEnabled", &MenuViewModel::_signOutEnabled)
                             .add("checkForUpdatesEnabled", &MenuViewModel::_checkForUpdatesEnabled)
                             .add("checkForUpdatesText", &MenuViewModel::_checkForUpdatesText));
    (void)reflected;
}

// Progress is tested before the status, so updateReady with no update in progress still gives
// "Check for updates...".
std::string MenuViewModel::checkForUpdatesTitle(bool inProgress, UpdateStatuses status)
{
    if (!inProgress)
        return foundation::localized("Check for updates...", "Menu item: look for a new version");
    switch (status) {
    case UpdateStatuses::searchingForUpdate:
        return foundation::localized("Checking for updates...",
                                     "Menu item while a new version is looked for");
    case UpdateStatuses::updateReady:
        return foundation::localized("Restart to install update",
                                     "Menu item: install the downloaded version");
    // Takes every status but the two above, so an update in progress that still reports noUpdate
    // also reads as downloading.
    default:
        return foundation::localized("Downloading update...", "Menu item while a new version downloads");
    }
}

void MenuViewModel::signOut()
{
    _userSessionManager->signOut();
}

// One action serves both titles: whether to look for an update or install one is left to the
// manager. Without a manager the call does nothing.
void MenuViewModel::handleUpdates()
{
    if (_updateManager)
        _updateManager->checkForOrInstallUpdate();
}

void MenuViewModel::openSupportCenter()
{
    openPage(*_workspace, kSupportCenterPath);
}

void MenuViewModel::openContactPage()
{
    openPage(*_workspace, kContactPath);
}

} // namespace app
