#include "app/session/LaunchRegistrations.h"

#include "app/join/ZelkRoomJoinManager.h"
#include "app/services/AnalyticsUtil.h"
#include "app/services/ApplicationStateProtocol.h"
#include "app/session/FirstTimeMeetingLaunchManager.h"
#include "app/session/LaunchApplicationControlAdapter.h"
#include "app/session/MeetingLinkParser.h"
#include "app/session/NonstandardBase32Decoder.h"
#include "app/session/RestartMeetingLaunchManager.h"
#include "app/session/URLLaunchManager.h"
#include "app/session/UserSessionManager.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/KeychainManager.h"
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

namespace {

// The restart into a meeting quits and starts the application again through its state.
class ApplicationRestart final : public ApplicationRestartProtocol {
public:
    explicit ApplicationRestart(std::shared_ptr<ApplicationStateProtocol> applicationState)
        : _applicationState(std::move(applicationState))
    {
    }
    void restartApplication() override { _applicationState->restartApplication(); }

private:
    std::shared_ptr<ApplicationStateProtocol> _applicationState;
};

} // namespace

void registerLaunchServices(Container& container)
{
    addService<ZelkRoomJoinManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto joinManager = r.resolveRequired<ZelkMeetingJoinManagerProtocol>();
        auto roomManager = r.resolveRequired<basecore::RoomManagerProtocol>();
        return std::make_shared<ZelkRoomJoinManager>(std::move(joinManager),
                                                     r.resolveRequired<basecore::UserSessionProtocol>(),
                                                     std::move(roomManager));
    });
    // The calendar screens only once a build has them.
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
        services.calendarAuthUIManager = r.resolveRequired<CalendarAuthUIManagerProtocol>();
        services.firstTimeMeetingJoinManager = r.resolveRequired<FirstTimeMeetingJoinManagerProtocol>();
        return URLLaunchManager::create(std::move(services));
    });
    addService<RestartMeetingLaunchManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto defaults = r.resolveRequired<basecore::UserDefaultsProtocol>();
        auto meetingJoinManager = r.resolveRequired<clientcore::MeetingJoinManagerProtocol>();
        auto zelkMeetingJoinManager = r.resolveRequired<ZelkMeetingJoinManagerProtocol>();
        return RestartMeetingLaunchManager::create(
            std::move(defaults), std::make_shared<basecore::KeychainManager>(), std::move(meetingJoinManager),
            std::move(zelkMeetingJoinManager),
            std::make_shared<ApplicationRestart>(r.resolveRequired<ApplicationStateProtocol>()));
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
