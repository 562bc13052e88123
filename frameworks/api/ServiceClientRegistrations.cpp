#include "frameworks/api/ServiceClientRegistrations.h"

#include "frameworks/api/AppAuthenticationService.h"
#include "frameworks/api/AppOwnerService.h"
#include "frameworks/api/BraskTokenRefreshHandler.h"
#include "frameworks/api/MeetingAuthenticationService.h"
#include "frameworks/api/PersonalMeetingService.h"
#include "frameworks/api/SSOService.h"
#include "frameworks/api/ScheduledMeetingService.h"
#include "frameworks/api/SocialMediaGatewayService.h"
#include "frameworks/api/UserAuthenticationService.h"
#include "frameworks/api/UserService.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AppOwnerManager.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/FeatureOverrideManager.h"
#include "frameworks/basecore/OutOfMeetingClusterProvider.h"
#include "frameworks/basecore/RoomManager.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserSession.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/basecore/ZelkSessionProvider.h"
#include "platform/foundation/URLSession.h"

namespace api {

void registerUserSession(basecore::Container& container,
                         std::shared_ptr<basecore::UserDefaultsProtocol> defaults,
                         std::shared_ptr<basecore::UserSessionPersistenceProtocol> persistence,
                         bool withReflection)
{
    auto defaultsFactory = [defaults](basecore::Resolver&) { return defaults; };
    auto sessionFactory =
        [defaults, persistence](basecore::Resolver&) -> std::shared_ptr<basecore::UserSessionProtocol> {
        return std::make_shared<basecore::UserSession>(defaults, persistence);
    };
    if (withReflection) {
        container.registerWithReflection<basecore::UserDefaultsProtocol>(defaultsFactory)
            .inObjectScope(basecore::ObjectScope::container);
        container.registerWithReflection<basecore::UserSessionProtocol>(sessionFactory)
            .inObjectScope(basecore::ObjectScope::container);
    } else {
        container.registerService<basecore::UserDefaultsProtocol>(defaultsFactory)
            .inObjectScope(basecore::ObjectScope::container);
        container.registerService<basecore::UserSessionProtocol>(sessionFactory)
            .inObjectScope(basecore::ObjectScope::container);
    }
}

// The client base's session and cluster providers and the REST services over them. Each is made on its
// first resolution (they need the user session and the defaults registered above) and kept by the
// container.
void registerServiceClients(basecore::Container& container, bool withReflection)
{
    auto addFactory = [&](auto tag, auto factory) {
        using Service = typename decltype(tag)::type;
        if (withReflection)
            container.registerWithReflection<Service>(std::move(factory))
                .inObjectScope(basecore::ObjectScope::container);
        else
            container.registerService<Service>(std::move(factory))
                .inObjectScope(basecore::ObjectScope::container);
    };
    auto addForwarding = [&](auto interfaceTag, auto classTag) {
        using Interface = typename decltype(interfaceTag)::type;
        using Class = typename decltype(classTag)::type;
        if (withReflection)
            container.registerWithReflection<Interface>(
                [](basecore::Resolver& r) -> std::shared_ptr<Interface> {
                    return r.resolveRequired<Class>();
                });
        else
            container.registerForwarding<Interface, Class>();
    };
    using basecore::Resolver;

    addFactory(std::type_identity<foundation::URLSession>{},
               [](Resolver&) { return foundation::URLSession::shared(); });
    addFactory(std::type_identity<basecore::ZelkSessionProviderProtocol>{}, [](Resolver& r) {
        auto userSession = r.resolveRequired<basecore::UserSessionProtocol>();
        return std::make_shared<basecore::ZelkSessionProvider>(
            std::move(userSession), r.resolveRequired<basecore::UserDefaultsProtocol>());
    });
    addFactory(std::type_identity<basecore::OutOfMeetingClusterProviderProtocol>{}, [](Resolver& r) {
        auto defaults = r.resolveRequired<basecore::UserDefaultsProtocol>();
        return std::make_shared<basecore::OutOfMeetingClusterProvider>(
            std::move(defaults), r.resolveRequired<basecore::UserSessionProtocol>());
    });

    // The authentication services, by class for the token refresh handler and by interface for the app.
    auto unsignedService = [](auto tag) {
        using Class = typename decltype(tag)::type;
        return [](Resolver& r) {
            auto urlSession = r.resolveRequired<foundation::URLSession>();
            auto sessionProvider = r.resolveRequired<basecore::ZelkSessionProviderProtocol>();
            return std::make_shared<Class>(
                std::move(urlSession), std::move(sessionProvider),
                r.resolveRequired<basecore::OutOfMeetingClusterProviderProtocol>());
        };
    };
    addFactory(std::type_identity<UserAuthenticationService>{},
               unsignedService(std::type_identity<UserAuthenticationService>{}));
    addFactory(std::type_identity<MeetingAuthenticationService>{},
               unsignedService(std::type_identity<MeetingAuthenticationService>{}));
    addFactory(std::type_identity<AppAuthenticationService>{},
               unsignedService(std::type_identity<AppAuthenticationService>{}));
    addForwarding(std::type_identity<UserAuthenticationServiceProtocol>{},
                  std::type_identity<UserAuthenticationService>{});
    addForwarding(std::type_identity<AppAuthenticationServiceProtocol>{},
                  std::type_identity<AppAuthenticationService>{});
    addFactory(std::type_identity<SSOServiceProtocol>{}, unsignedService(std::type_identity<SSOService>{}));
    // The social-media gateway takes the meeting's own tokens, not the user's.
    addFactory(std::type_identity<SocialMediaGatewayServiceProtocol>{},
               unsignedService(std::type_identity<SocialMediaGatewayService>{}));
    addFactory(std::type_identity<BraskTokenRefreshHandler>{}, [](Resolver& r) {
        auto sessionProvider = r.resolveRequired<basecore::ZelkSessionProviderProtocol>();
        auto userAuthentication = r.resolveRequired<UserAuthenticationService>();
        auto meetingAuthentication = r.resolveRequired<MeetingAuthenticationService>();
        auto appAuthentication = r.resolveRequired<AppAuthenticationService>();
        return std::make_shared<BraskTokenRefreshHandler>(
            std::move(sessionProvider), std::move(userAuthentication), std::move(meetingAuthentication),
            std::move(appAuthentication), r.resolveRequired<basecore::OutOfMeetingClusterProviderProtocol>());
    });

    // The services that act for the signed-in user.
    auto signedInService = [](auto tag) {
        using Class = typename decltype(tag)::type;
        return [](Resolver& r) {
            auto urlSession = r.resolveRequired<foundation::URLSession>();
            auto sessionProvider = r.resolveRequired<basecore::ZelkSessionProviderProtocol>();
            auto clusterProvider = r.resolveRequired<basecore::OutOfMeetingClusterProviderProtocol>();
            return std::make_shared<Class>(std::move(urlSession), std::move(sessionProvider),
                                           std::move(clusterProvider),
                                           r.resolveRequired<BraskTokenRefreshHandler>());
        };
    };
    addFactory(std::type_identity<ScheduledMeetingServiceProtocol>{},
               signedInService(std::type_identity<ScheduledMeetingService>{}));
    addFactory(std::type_identity<UserServiceProtocol>{}, signedInService(std::type_identity<UserService>{}));
    addFactory(std::type_identity<basecore::PersonalMeetingServiceProtocol>{},
               signedInService(std::type_identity<PersonalMeetingService>{}));
    addFactory(std::type_identity<basecore::RoomManagerProtocol>{}, [](Resolver& r) {
        auto personalMeetingService = r.resolveRequired<basecore::PersonalMeetingServiceProtocol>();
        auto userSession = r.resolveRequired<basecore::UserSessionProtocol>();
        auto clusterProvider = r.resolveRequired<basecore::OutOfMeetingClusterProviderProtocol>();
        return basecore::RoomManager::create(std::move(personalMeetingService), std::move(userSession),
                                             std::move(clusterProvider),
                                             r.resolveRequired<basecore::UserDefaultsProtocol>());
    });

    addFactory(std::type_identity<basecore::FeatureOverrideManagerProtocol>{},
               [](Resolver&) { return std::make_shared<basecore::FeatureOverrideManager>(); });
    addFactory(std::type_identity<basecore::AppOwnerManagerProtocol>{}, [](Resolver& r) {
        auto userSession = r.resolveRequired<basecore::UserSessionProtocol>();
        auto urlSession = r.resolveRequired<foundation::URLSession>();
        auto ownerService = std::make_shared<AppOwnerService>(
            std::move(urlSession), r.resolveRequired<basecore::ZelkSessionProviderProtocol>());
        auto defaults = r.resolveRequired<basecore::UserDefaultsProtocol>();
        return basecore::AppOwnerManager::create(std::move(userSession), std::move(ownerService),
                                                 std::move(defaults),
                                                 r.resolveRequired<basecore::Analytics>());
    });
}

} // namespace api
