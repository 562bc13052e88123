/*
 * Fills the app container with the factories for sign-in, the user session and the services behind
 * them. Each factory looks up its dependencies only when it runs, so registering resolves nothing
 * and a service may ask for one that is registered further down. What the factories ask for must
 * therefore be resolvable by the time they run, not when this code is called. The dependencies run
 * one way: the sign-in UI manager asks for the user session manager, which asks for the prompt
 * manager and, through the GDPR manager, the GDPR service.
 */
#include "app/session/SessionRegistrations.h"

#include "app/services/DashboardUIManagerProtocol.h"
#include "app/services/OutOfMeetingDialogUIManagerProtocol.h"
#include "app/services/OutOfMeetingMuteManagerProtocol.h"
#include "app/services/UserDefaultsManager.h"
#include "app/session/ClusterSelectionUIManager.h"
#include "app/session/FirstTimeMeetingLaunchManager.h"
#include "app/session/SignInPromptManager.h"
#include "app/session/SignInUIManager.h"
#include "app/session/URLLaunchManager.h"
#include "app/session/UserSessionManager.h"
#include "frameworks/api/AppAuthenticationService.h"
#include "frameworks/api/BraskTokenRefreshHandler.h"
#include "frameworks/api/GDPRService.h"
#include "frameworks/api/SSOService.h"
#include "frameworks/api/UserAuthenticationService.h"
#include "frameworks/api/UserService.h"
#include "frameworks/api/WebLoginCodeService.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AppOwnerFeatureManager.h"
#include "frameworks/basecore/AppOwnerManager.h"
#include "frameworks/basecore/KeychainManager.h"
#include "frameworks/basecore/OutOfMeetingClusterProviderProtocol.h"
#include "frameworks/basecore/ServiceRegistration.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/basecore/ZelkSessionProvider.h"
#include "frameworks/clientcore/GDPRManager.h"
#include "frameworks/common/HelperApplicationService.h"
#include "frameworks/common/PersistenceManager.h"
#include "platform/foundation/URLSession.h"

namespace app {

using basecore::addService;
using basecore::Container;
using basecore::ObjectScope;
using basecore::Resolver;

void registerSessionServices(Container& container)
{
    // The keychain manager is constructed here instead of being resolved, so the defaults manager
    // gets an instance of its own. The defaults store does come from the container.
    addService<UserDefaultsManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<UserDefaultsManager>(r.resolveRequired<basecore::UserDefaultsProtocol>(),
                                                     std::make_shared<basecore::KeychainManager>());
    });
    // Asks for SignInPromptManagerProtocol and GDPRManagerProtocol, both registered below; that
    // works because the lookups wait until the factory runs. Don't add the sign-in UI manager to
    // these services: its factory resolves this manager, so the two would need each other to be
    // built.
    addService<UserSessionManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        UserSessionManager::Services services;
        services.userAuthenticationService = r.resolveRequired<api::UserAuthenticationServiceProtocol>();
        services.appAuthenticationService = r.resolveRequired<api::AppAuthenticationServiceProtocol>();
        services.ssoService = r.resolveRequired<api::SSOServiceProtocol>();
        services.userSession = r.resolveRequired<basecore::UserSessionProtocol>();
        services.signInPromptManager = r.resolveRequired<SignInPromptManagerProtocol>();
        services.persistence = r.resolveRequired<common::PersistenceManagerProtocol>();
        services.userService = r.resolveRequired<api::UserServiceProtocol>();
        services.outOfMeetingMuteManager = r.resolveRequired<OutOfMeetingMuteManagerProtocol>();
        services.gdprManager = r.resolveRequired<clientcore::GDPRManagerProtocol>();
        services.analytics = r.resolveRequired<basecore::Analytics>();
        services.helperApplicationService = r.resolveRequired<common::HelperApplicationServiceProtocol>();
        // The struct is filled field by field and then moved, so the pointers are handed over
        // without further reference counting and `services` must not be read after this line.
        return UserSessionManager::create(std::move(services));
    });
    addService<SignInPromptManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<SignInPromptManager>(r.resolveRequired<basecore::UserSessionProtocol>());
    });
    // The dialog chain only once a build has one.
    addService<SignInUIManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        // This manager sits at the top of the sign-in graph. Resolving it also resolves the prompt
        // manager and the user session manager, and with the latter the authentication, SSO and
        // GDPR services, so a required service lacking anywhere below shows up here.
        SignInUIManager::Services services;
        services.signInPromptManager = r.resolveRequired<SignInPromptManagerProtocol>();
        services.urlLaunchManager = r.resolveRequired<URLLaunchManagerProtocol>();
        services.dashboardUIManager = r.resolveRequired<DashboardUIManagerProtocol>();
        services.firstTimeMeetingLaunchManager = r.resolveRequired<FirstTimeMeetingLaunchManagerProtocol>();
        services.outOfMeetingDialogUIManager = r.resolveRequired<OutOfMeetingDialogUIManagerProtocol>();
        services.userSessionManager = r.resolveRequired<UserSessionManagerProtocol>();
        return SignInUIManager::create(std::move(services));
    });
    addService<ClusterSelectionUIManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<ClusterSelectionUIManager>(
            r.resolveRequired<basecore::UserDefaultsProtocol>());
    });
    // The GDPR service is told that its client is the desktop one; the other arguments are the URL
    // session, the session provider, the cluster provider and the token refresh handler.
    addService<api::GDPRServiceProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto urlSession = r.resolveRequired<foundation::URLSession>();
        auto sessionProvider = r.resolveRequired<basecore::ZelkSessionProviderProtocol>();
        auto clusterProvider = r.resolveRequired<basecore::OutOfMeetingClusterProviderProtocol>();
        // Resolving the refresh handler among the moved arguments is harmless: std::move only
        // casts, and the locals are emptied when the service is constructed, after all the
        // arguments have been evaluated.
        return std::make_shared<api::GDPRService>(api::ClientLocation::desktop, std::move(urlSession),
                                                  std::move(sessionProvider), std::move(clusterProvider),
                                                  r.resolveRequired<api::BraskTokenRefreshHandler>());
    });
    // The web pages' one-time sign-in codes, from the cluster the pages are opened on.
    addService<api::WebLoginCodeServiceProtocol>(container, ObjectScope::container, [](Resolver& r) {
        // C++ leaves the order in which these arguments are evaluated open, so none of the four
        // factories may count on another having run first.
        return std::make_shared<api::WebLoginCodeService>(
            r.resolveRequired<foundation::URLSession>(),
            r.resolveRequired<basecore::ZelkSessionProviderProtocol>(),
            r.resolveRequired<basecore::OutOfMeetingClusterProviderProtocol>(),
            r.resolveRequired<api::BraskTokenRefreshHandler>());
    });
    // The manager is only a layer over the GDPR service registered above, which is where the URL
    // session and the cluster come in.
    addService<clientcore::GDPRManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<clientcore::GDPRManager>(r.resolveRequired<api::GDPRServiceProtocol>());
    });
    // Built through create() from the app owner manager alone, which has to be resolvable when the
    // feature manager is first asked for.
    addService<basecore::AppOwnerFeatureManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return basecore::AppOwnerFeatureManager::create(
            r.resolveRequired<basecore::AppOwnerManagerProtocol>());
    });
}

} // namespace app
