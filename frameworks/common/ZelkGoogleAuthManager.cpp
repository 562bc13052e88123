/*
 * Sets up the Google calendar sign-in: the constructor hands the Google client, the workspace, the
 * helper service and the keychain to CalendarSignIn, along with the keychain item for the Google
 * provider, and registers the class for reflection.
 */
#include "frameworks/common/ZelkGoogleAuthManager.h"

#include "frameworks/api/UserService.h"
#include "frameworks/talvo/TalvoReflection.h"

namespace common {

ZelkGoogleAuthManager::ZelkGoogleAuthManager(
    std::shared_ptr<calendars::GoogleAuthManagerProtocol> googleAuthManager,
    std::shared_ptr<WorkspaceProtocol> workspace, std::shared_ptr<basecore::UserDefaultsProtocol> defaults,
    std::shared_ptr<basecore::UserSessionProtocol> userSession,
    std::shared_ptr<InterAppCommunicationManagerProtocol> interAppCommunicationManager,
    std::shared_ptr<HelperApplicationServiceProtocol> helperApplicationService,
    std::shared_ptr<basecore::KeychainManager> keychain)
    : CalendarSignIn(std::move(googleAuthManager), std::move(workspace), std::move(helperApplicationService),
                     std::move(keychain), keychainItem(calendars::CalendarProvider::google))
    , _defaults(std::move(defaults))
    , _userSession(std::move(userSession))
    , _interApp(std::move(interAppCommunicationManager))
{
    // The values are read through accessors because they belong to the CalendarSignIn base, not to
    // fields of this class. The static makes the registration happen once per process.
    static const bool reflected = foundation::reflectClass(
        "ZelkGoogleAuthManager",
        foundation::StoredProperties<ZelkGoogleAuthManager>()
            .add("isConnected", [](const ZelkGoogleAuthManager& m) { return m.isConnected(); })
            .add("signInFailed", [](const ZelkGoogleAuthManager& m) { return m.signInFailed(); }));
    (void)reflected;
}

} // namespace common
