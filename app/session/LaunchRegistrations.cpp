#include "app/session/LaunchRegistrations.h"

#include "app/services/ApplicationStateProtocol.h"
#include "app/session/AnalyticsUtil.h"
#include "app/session/CoreMeetingJoinHandOver.h"
#include "app/session/FirstTimeMeetingLaunchManager.h"
#include "app/session/LaunchApplicationControlAdapter.h"
#include "app/session/MeetingLinkParser.h"
#include "app/session/NonstandardBase32Decoder.h"
#include "app/session/PersonalRoomJoinHandOver.h"
#include "app/session/URLLaunchManager.h"
#include "app/session/UserSessionManager.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/OutOfMeetingClusterProviderProtocol.h"
#include "frameworks/basecore/RoomManager.h"
#include "frameworks/basecore/ServiceRegistration.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/common/ZelkGoogleAuthManager.h"
#include "frameworks/common/ZelkO365AuthManager.h"

namespace app {

using basecore::addService;
using basecore::Container;
using basecore::ObjectScope;
using basecore::Resolver;

void registerLaunchServices(Container& container)
{
    // Until the join flow's managers are part of the build, launches join through the core.
    addService<ZelkMeetingJoinManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<CoreMeetingJoinHandOver>(
            r.resolveRequired<clientcore::MeetingJoinManagerProtocol>());
    });
    addService<ZelkRoomJoinManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto joinManager = r.resolveRequired<ZelkMeetingJoinManagerProtocol>();
        auto roomManager = r.resolveRequired<basecore::RoomManagerProtocol>();
        return std::make_shared<PersonalRoomJoinHandOver>(std::move(joinManager), std::move(roomManager),
                                                          r.resolveRequired<basecore::UserSessionProtocol>());
    });
    // The calendar screens and the first-join record only once a build has them.
    addService<URLLaunchManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        URLLaunchManager::Services services;
        services.base32Decoder = r.resolveRequired<Base32DecoderProtocol>();
        services.zelkMeetingJoinManager = r.resolveRequired<ZelkMeetingJoinManagerProtocol>();
        services.meetingJoinManager = r.resolveRequired<clientcore::MeetingJoinManagerProtocol>();
        services.outOfMeetingClusterProvider =
            r.resolveRequired<basecore::OutOfMeetingClusterProviderProtocol>();
        services.userSession = r.resolveRequired<basecore::UserSessionProtocol>();
        services.userSessionManager = r.resolveRequired<UserSessionManagerProtocol>();
        services.zelkRoomJoinManager = r.resolveRequired<ZelkRoomJoinManagerProtocol>();
        services.googleAuthManager = r.resolveRequired<common::ZelkGoogleAuthManagerProtocol>();
        services.o365AuthManager = r.resolveRequired<common::ZelkO365AuthManagerProtocol>();
        services.applicationState =
            std::make_shared<LaunchApplicationControlAdapter>(r.resolveRequired<ApplicationStateProtocol>());
        services.analyticsUtil = r.resolveRequired<AnalyticsUtilProtocol>();
        services.analytics = r.resolveRequired<basecore::Analytics>();
        services.roomManager = r.resolveRequired<basecore::RoomManagerProtocol>();
        services.calendarAuthUIManager = r.resolve<CalendarAuthUIManagerProtocol>();
        services.firstTimeMeetingJoinManager = r.resolve<FirstTimeMeetingJoinManagerProtocol>();
        return URLLaunchManager::create(std::move(services));
    });
    addService<Base32DecoderProtocol>(container, ObjectScope::container,
                                      [](Resolver&) { return std::make_shared<NonstandardBase32Decoder>(); });
    addService<FirstTimeMeetingLaunchManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return FirstTimeMeetingLaunchManager::create(
            r.resolveRequired<clientcore::MeetingJoinManagerProtocol>());
    });
    addService<MeetingLinkParserProtocol>(container, ObjectScope::container,
                                          [](Resolver&) { return std::make_shared<MeetingLinkParser>(); });
    addService<AnalyticsUtilProtocol>(container, ObjectScope::graph, [](Resolver& r) {
        return std::make_shared<AnalyticsUtil>(r.resolveRequired<basecore::Analytics>(),
                                               r.resolveRequired<basecore::UserDefaultsProtocol>());
    });
}

} // namespace app
