/*
 * Sets up the Office 365 calendar sign-in on top of CalendarSignIn and finds out whether the user
 * may use it. Eligibility starts as notDetermined and is settled by the user service's answer,
 * which arrives through callbacks and is published in a property.
 */
#include "frameworks/common/ZelkO365AuthManager.h"

#include "frameworks/api/UserService.h"
#include "frameworks/talvo/TalvoReflection.h"

namespace common {

ZelkO365AuthManager::ZelkO365AuthManager(
    std::shared_ptr<calendars::O365AuthManagerProtocol> o365AuthManager,
    std::shared_ptr<WorkspaceProtocol> workspace, std::shared_ptr<basecore::UserDefaultsProtocol> defaults,
    std::shared_ptr<basecore::UserSessionProtocol> userSession,
    std::shared_ptr<InterAppCommunicationManagerProtocol> interAppCommunicationManager,
    std::shared_ptr<api::UserServiceProtocol> userService, std::shared_ptr<foundation::URLSession> urlSession,
    std::shared_ptr<HelperApplicationServiceProtocol> helperApplicationService,
    std::shared_ptr<basecore::KeychainManager> keychain)
    : CalendarSignIn(std::move(o365AuthManager), std::move(workspace), std::move(helperApplicationService),
                     std::move(keychain), keychainItem(calendars::CalendarProvider::office365))
    , _defaults(std::move(defaults))
    , _userSession(std::move(userSession))
    , _interApp(std::move(interAppCommunicationManager))
    , _userService(std::move(userService))
    , _urlSession(std::move(urlSession))
    , _eligibility(
          std::make_shared<talvo::StoredProperty<O365EligibilityState>>(O365EligibilityState::notDetermined))
{
    // Eligibility is this class's own field; the other values belong to the base and are read
    // through accessors.
    static const bool reflected = foundation::reflectClass(
        "ZelkO365AuthManager",
        foundation::StoredProperties<ZelkO365AuthManager>()
            .add("eligibility", &ZelkO365AuthManager::_eligibility)
            .add("isConnected", [](const ZelkO365AuthManager& m) { return m.isConnected(); })
            .add("signInFailed", [](const ZelkO365AuthManager& m) { return m.signInFailed(); })
            .add("connectionLost", [](const ZelkO365AuthManager& m) { return m.connectionLost(); }));
    (void)reflected;
}

void ZelkO365AuthManager::determineEligibility()
{
    // Without a user service nothing can be asked, and the eligibility stays as it was.
    if (!_userService)
        return;
    // The weak pointer keeps a pending request from prolonging this object's life. It is typed as
    // the base, so the property is captured separately to be reachable without a cast. The object
    // must be owned by a shared_ptr, or the pointer is empty and the answers are ignored.
    std::weak_ptr<CalendarSignIn> weak = weak_from_this();
    auto eligibility = _eligibility;
    // Having an enterprise ID is enough; its value isn't used.
    _userService->getEnterpriseID(
        [weak, eligibility](std::int64_t) {
            if (!weak.expired())
                eligibility->setValue(O365EligibilityState::eligible);
        },
        [weak, eligibility](std::optional<api::QACError> error) {
            // Only the service's word that the user has no enterprise decides; other failures leave it open.
            if (!weak.expired() && error && error->is(api::GenericError::notFound))
                eligibility->setValue(O365EligibilityState::notEligible);
        });
}

} // namespace common
