#include "app/shell/ZelkContainer.h"

#include "app/callcontrols/CallControlsRegistrations.h"
#include "app/dashboard/DashboardRegistrations.h"
#include "app/join/JoinFlowUIManagerProtocol.h"
#include "app/join/JoinRegistrations.h"
#include "app/services/CrashReportFacadeProtocol.h"
#include "app/services/DashboardUIManagerProtocol.h"
#include "app/services/OutOfMeetingDialogUIManagerProtocol.h"
#include "app/services/OutOfMeetingMuteManagerProtocol.h"
#include "app/services/UserDefaultsManager.h"
#include "app/session/AnalyticsUtil.h"
#include "app/session/ClusterSelection.h"
#include "app/session/FirstTimeMeetingLaunchManager.h"
#include "app/session/LaunchApplicationControlAdapter.h"
#include "app/session/MeetingLinkParser.h"
#include "app/session/NonstandardBase32Decoder.h"
#include "app/session/RestartMeetingLaunchManager.h"
#include "app/session/SignInPromptManager.h"
#include "app/session/SignInUIManager.h"
#include "app/session/URLLaunchManager.h"
#include "app/session/UserSessionManager.h"
#include "app/shell/ApplicationState.h"
#include "app/shell/EmailPreferenceManager.h"
#include "app/shell/ImageDownloader.h"
#include "app/shell/LoadingSpinnerUIManager.h"
#include "app/shell/PasteboardContentsManager.h"
#include "app/escalation/ModeratorEscalationRegistrations.h"
#include "app/inmeeting/InMeetingRegistrations.h"
#include "app/services/RemoteControlUIServices.h"
#include "app/video/VideoRegistrations.h"
#include "app/join/ZelkRoomJoinManager.h"
#include "app/services/PasteboardProtocol.h"
#include "app/shell/PreferencesDisplayManager.h"
#include "app/shell/UserPrivilegeService.h"
#include "frameworks/api/AppAuthenticationService.h"
#include "frameworks/api/BraskTokenRefreshHandler.h"
#include "frameworks/api/GDPRService.h"
#include "frameworks/api/SSOService.h"
#include "frameworks/api/ScheduledMeetingService.h"
#include "frameworks/api/UserAuthenticationService.h"
#include "frameworks/api/UserService.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AppOwnerFeatureManager.h"
#include "frameworks/basecore/AppOwnerManager.h"
#include "frameworks/basecore/ClusterProvider.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/KeychainManager.h"
#include "frameworks/basecore/KeychainUserSessionPersistence.h"
#include "frameworks/basecore/RoomManager.h"
#include "frameworks/basecore/StandardLogConfiguration.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserSessionPersistence.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/basecore/ZelkSessionProvider.h"
#include "frameworks/calendars/GoogleAPIClient.h"
#include "frameworks/calendars/O365APIClient.h"
#include "frameworks/clientcore/AVDevice.h"
#include "frameworks/clientcore/ApplicationComponents.h"
#include "frameworks/clientcore/CallConnectionManager.h"
#include "frameworks/clientcore/ClientCore.h"
#include "frameworks/clientcore/GDPRManager.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/common/AnalyticsFactory.h"
#include "frameworks/common/BraskMeetingManager.h"
#include "frameworks/common/BundleProtocol.h"
#include "frameworks/common/CalendarAuthManager.h"
#include "frameworks/common/CalendarMeetingManagers.h"
#include "frameworks/common/CustomBrandingMonitor.h"
#include "frameworks/common/FileManagerProtocol.h"
#include "frameworks/common/HelperApplicationService.h"
#include "frameworks/common/InterAppCommunicationManager.h"
#include "frameworks/common/PersistedRecentMeetingManager.h"
#include "frameworks/common/PersistedUpcomingMeetingManager.h"
#include "frameworks/common/PersistenceManager.h"
#include "frameworks/common/RecentMeetingManager.h"
#include "frameworks/common/SignInStateMonitor.h"
#include "frameworks/common/UpcomingMeetingManager.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "frameworks/common/ZelkGoogleAuthManager.h"
#include "frameworks/common/ZelkO365AuthManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/LogFile.h"
#include "platform/foundation/StandardPaths.h"
#include "platform/foundation/URLSession.h"
#include "platform/foundation/Workspace.h"
#include "platform/kit/app/Application.h"

namespace app {

namespace {

// The pasteboard watcher only asks whether a text is a meeting link; the link parser answers that.
class MeetingLinkDetector final : public MeetingLinkDetectorProtocol {
public:
    explicit MeetingLinkDetector(std::shared_ptr<MeetingLinkParserProtocol> parser)
        : _parser(std::move(parser))
    {
    }
    bool isMeetingLink(const std::string& text) const override
    {
        return _parser->parseMeetingLink(text).has_value();
    }

private:
    std::shared_ptr<MeetingLinkParserProtocol> _parser;
};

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

using basecore::Container;
using basecore::ObjectScope;
using basecore::Resolver;

template <typename Concept>
concept ContainerFactory = requires(const std::shared_ptr<Container>& container)
{
    {
        Concept::createContainer()
        } -> std::same_as<std::shared_ptr<Container>>;
    Concept::createMeetingContainer(container);
};
static_assert(ContainerFactory<ZelkContainer>);

template <typename Service, typename Factory>
void add(Container& container, ObjectScope scope, Factory factory)
{
    container.registerWithReflection<Service>(std::move(factory)).inObjectScope(scope);
}

// The client object lives for the rest of the process, as its container does. The container's row
// holds it weakly and this slot holds it, so that the two do not keep each other beyond reach; a new
// app container (only tests make more than one) takes the slot over.
std::shared_ptr<clientcore::ClientCore>& clientCoreSlot()
{
    static std::shared_ptr<clientcore::ClientCore> core;
    return core;
}

// The session lives in the keychain item whenever a Secret Service answers, whatever "EnableKeychain"
// says: the settings file would keep the token in the clear. The file is the fallback for a desktop
// without one, and a session found there moves into the item.
std::shared_ptr<basecore::UserSessionPersistenceProtocol>
makeUserSessionPersistence(const std::shared_ptr<basecore::DefaultsStore>& defaults)
{
    std::vector<std::string> otherAllowedAppPaths;
    if (auto path =
            common::HelperApplicationService::helperAppPath(common::HelperApplicationType::menuBarHelper))
        otherAllowedAppPaths.push_back(path->string());
    return basecore::makeUserSessionPersistence(defaults, std::move(otherAllowedAppPaths));
}

// The process-wide platform objects, each behind the interface it is registered as.
template <typename Interface, typename Make> std::shared_ptr<Interface> processWide(Make make)
{
    static std::shared_ptr<Interface> instance = make();
    return instance;
}

// A calendar sign-in is the token refresh handler of its calendar client.
template <typename SignIn>
std::shared_ptr<calendars::CalendarTokenRefreshHandlerProtocol>
tokenRefreshHandler(const std::shared_ptr<SignIn>& signIn)
{
    auto handler = std::dynamic_pointer_cast<calendars::CalendarTokenRefreshHandlerProtocol>(signIn);
    if (!handler)
        foundation::fatalError("The calendar sign-in does not refresh its client's tokens");
    return handler;
}

// The meeting core's client object and the log file.
void registerCoreServices(Container& container)
{
    std::weak_ptr<clientcore::ClientCore> weakCore = clientCoreSlot();
    add<clientcore::ClientCore>(container, ObjectScope::weak,
                                [weakCore](Resolver&) { return weakCore.lock(); });
    add<foundation::FileLogSink>(container, ObjectScope::container, [](Resolver&) {
        if (auto logger = basecore::StandardLogConfiguration::fileLogger())
            return logger;
        return foundation::FileLogSink::create(
            std::make_shared<foundation::LogFileManager>(foundation::StandardPaths::appLogs()));
    });
}

// The application's own state and the platform objects behind their interfaces.
void registerApplicationServices(Container& container)
{
    add<ApplicationStateProtocol>(container, ObjectScope::container,
                                  [](Resolver&) { return ApplicationState::create(); });
    add<common::WorkspaceProtocol>(container, ObjectScope::weak, [](Resolver&) {
        return processWide<common::WorkspaceProtocol>(
            [] { return std::make_shared<common::SharedWorkspace>(foundation::Workspace::shared()); });
    });
    add<common::BundleProtocol>(container, ObjectScope::weak, [](Resolver&) {
        return processWide<common::BundleProtocol>(
            [] { return std::make_shared<common::BundleWrapper>(foundation::Bundle::main()); });
    });
    add<common::FileManagerProtocol>(container, ObjectScope::weak, [](Resolver&) {
        return processWide<common::FileManagerProtocol>(
            [] { return std::make_shared<common::DefaultFileManager>(); });
    });
    add<common::PersistenceManagerProtocol>(container, ObjectScope::container, [](Resolver&) {
        return std::make_shared<common::PersistenceManager>();
    });
    add<PasteboardProtocol>(container, ObjectScope::container,
                            [](Resolver&) { return std::make_shared<SystemPasteboard>(); });
    add<common::InterAppCommunicationManagerProtocol>(container, ObjectScope::container, [](Resolver&) {
        return std::make_shared<common::InterAppCommunicationManager>(
            foundation::DistributedNotificationCenter::defaultCenter());
    });
    add<common::HelperApplicationServiceProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<common::HelperApplicationService>(
            r.resolveRequired<foundation::URLSession>());
    });
    add<ImageDownloaderProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<ImageDownloader>(r.resolveRequired<foundation::URLSession>());
    });
    add<PreferencesDisplayManagerProtocol>(container, ObjectScope::container, [](Resolver&) {
        return std::make_shared<PreferencesDisplayManager>();
    });
    add<UserPrivilegeServiceProtocol>(container, ObjectScope::container,
                                      [](Resolver&) { return std::make_shared<UserPrivilegeService>(); });
}

// Sign-in, the user session's managers and what they ask the service.
void registerSessionServices(Container& container)
{
    add<UserDefaultsManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<UserDefaultsManager>(r.resolveRequired<basecore::UserDefaultsProtocol>(),
                                                     std::make_shared<basecore::KeychainManager>());
    });
    add<UserSessionManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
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
        return UserSessionManager::create(std::move(services));
    });
    add<SignInPromptManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<SignInPromptManager>(r.resolveRequired<basecore::UserSessionProtocol>());
    });
    // The dialog chain only once a build has one.
    add<SignInUIManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        SignInUIManager::Services services;
        services.signInPromptManager = r.resolveRequired<SignInPromptManagerProtocol>();
        services.urlLaunchManager = r.resolveRequired<URLLaunchManagerProtocol>();
        services.dashboardUIManager = r.resolveRequired<DashboardUIManagerProtocol>();
        services.firstTimeMeetingLaunchManager = r.resolveRequired<FirstTimeMeetingLaunchManagerProtocol>();
        services.outOfMeetingDialogUIManager = r.resolve<OutOfMeetingDialogUIManagerProtocol>();
        services.userSessionManager = r.resolveRequired<UserSessionManagerProtocol>();
        return SignInUIManager::create(std::move(services));
    });
    add<ClusterSelectionUIManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<ClusterSelectionUIManager>(
            r.resolveRequired<basecore::UserDefaultsProtocol>());
    });
    add<api::GDPRServiceProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto urlSession = r.resolveRequired<foundation::URLSession>();
        auto sessionProvider = r.resolveRequired<basecore::ZelkSessionProviderProtocol>();
        auto clusterProvider = r.resolveRequired<basecore::OutOfMeetingClusterProviderProtocol>();
        return std::make_shared<api::GDPRService>(api::ClientLocation::desktop, std::move(urlSession),
                                                  std::move(sessionProvider), std::move(clusterProvider),
                                                  r.resolveRequired<api::BraskTokenRefreshHandler>());
    });
    add<clientcore::GDPRManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<clientcore::GDPRManager>(r.resolveRequired<api::GDPRServiceProtocol>());
    });
    add<EmailPreferenceManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto gdprService = r.resolveRequired<api::GDPRServiceProtocol>();
        auto defaults = r.resolveRequired<basecore::UserDefaultsProtocol>();
        auto userSession = r.resolveRequired<basecore::UserSessionProtocol>();
        auto appOwnerManager = r.resolveRequired<basecore::AppOwnerManagerProtocol>();
        return EmailPreferenceManager::create(
            std::move(gdprService), std::move(defaults), std::move(userSession), std::move(appOwnerManager),
            r.resolveRequired<basecore::OutOfMeetingClusterProviderProtocol>());
    });
    add<basecore::AppOwnerFeatureManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return basecore::AppOwnerFeatureManager::create(
            r.resolveRequired<basecore::AppOwnerManagerProtocol>());
    });
}

// Launches by URL and link, and the joins they hand over.
void registerLaunchServices(Container& container)
{
    add<ZelkRoomJoinManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto joinManager = r.resolveRequired<ZelkMeetingJoinManagerProtocol>();
        auto roomManager = r.resolveRequired<basecore::RoomManagerProtocol>();
        return std::make_shared<ZelkRoomJoinManager>(std::move(joinManager),
                                                     r.resolveRequired<basecore::UserSessionProtocol>(),
                                                     std::move(roomManager));
    });
    // The calendar screens only once a build has them.
    add<URLLaunchManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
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
        services.firstTimeMeetingJoinManager = r.resolveRequired<FirstTimeMeetingJoinManagerProtocol>();
        return URLLaunchManager::create(std::move(services));
    });
    add<RestartMeetingLaunchManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto defaults = r.resolveRequired<basecore::UserDefaultsProtocol>();
        auto meetingJoinManager = r.resolveRequired<clientcore::MeetingJoinManagerProtocol>();
        auto zelkMeetingJoinManager = r.resolveRequired<ZelkMeetingJoinManagerProtocol>();
        return RestartMeetingLaunchManager::create(
            std::move(defaults), std::make_shared<basecore::KeychainManager>(), std::move(meetingJoinManager),
            std::move(zelkMeetingJoinManager),
            std::make_shared<ApplicationRestart>(r.resolveRequired<ApplicationStateProtocol>()));
    });
    add<Base32DecoderProtocol>(container, ObjectScope::container,
                               [](Resolver&) { return std::make_shared<NonstandardBase32Decoder>(); });
    add<FirstTimeMeetingLaunchManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return FirstTimeMeetingLaunchManager::create(
            r.resolveRequired<clientcore::MeetingJoinManagerProtocol>());
    });
    add<MeetingLinkParserProtocol>(container, ObjectScope::container,
                                   [](Resolver&) { return std::make_shared<MeetingLinkParser>(); });
    add<AnalyticsUtilProtocol>(container, ObjectScope::graph, [](Resolver& r) {
        return std::make_shared<AnalyticsUtil>(r.resolveRequired<basecore::Analytics>(),
                                               r.resolveRequired<basecore::UserDefaultsProtocol>());
    });
    add<LoadingSpinnerUIManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<LoadingSpinnerUIManager>(
            r.resolveRequired<clientcore::MeetingJoinManagerProtocol>());
    });
    add<PasteboardContentsManager>(container, ObjectScope::container, [](Resolver& r) {
        auto detector = std::make_shared<MeetingLinkDetector>(r.resolveRequired<MeetingLinkParserProtocol>());
        auto applicationActive = r.resolveRequired<ApplicationStateProtocol>()->applicationActive();
        auto pasteboard = r.resolveRequired<PasteboardProtocol>();
        return std::make_shared<PasteboardContentsManager>(std::move(detector), std::move(applicationActive),
                                                           std::move(pasteboard),
                                                           r.resolveRequired<basecore::Analytics>());
    });
}

// The upcoming and recent meeting lists and the meeting managers that feed them.
void registerMeetingListServices(Container& container)
{
    // These two reach the container itself, as their services are resolved from it; the same instances.
    std::weak_ptr<Container> weakContainer = container.shared_from_this();
    add<common::UpcomingMeetingManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto braskMeetingManager = r.resolveRequired<common::BraskMeetingManagerProtocol>();
        auto googleMeetingManager = r.resolveRequired<common::GoogleMeetingManagerProtocol>();
        auto o365MeetingManager = r.resolveRequired<common::O365MeetingManagerProtocol>();
        auto userSession = r.resolveRequired<basecore::UserSessionProtocol>();
        auto persistence = r.resolveRequired<common::PersistedUpcomingMeetingManagerProtocol>();
        auto interApp = r.resolveRequired<common::InterAppCommunicationManagerProtocol>();
        auto outlookMeetingManager = r.resolveRequired<common::OutlookMeetingManagerV2Protocol>();
        return common::UpcomingMeetingManager::create(
            std::move(braskMeetingManager), std::move(googleMeetingManager), std::move(o365MeetingManager),
            std::move(userSession), std::move(persistence), std::move(interApp),
            std::move(outlookMeetingManager), r.resolveRequired<common::CalendarAuthManagerProtocol>());
    });
    add<common::PersistedUpcomingMeetingManagerProtocol>(
        container, ObjectScope::container, [weakContainer](Resolver&) {
            return std::make_shared<common::PersistedUpcomingMeetingManager>(
                weakContainer.lock()->resolveRequired<common::PersistenceManagerProtocol>());
        });
    add<common::RecentMeetingManagerProtocol>(
        container, ObjectScope::container, [weakContainer](Resolver& r) {
            auto persistence = r.resolveRequired<common::PersistedRecentMeetingManagerProtocol>();
            auto self = weakContainer.lock();
            auto userSession = self->resolveRequired<basecore::UserSessionProtocol>();
            return common::RecentMeetingManager::create(
                std::move(persistence), std::move(userSession),
                r.resolveRequired<common::InterAppCommunicationManagerProtocol>());
        });
    add<common::PersistedRecentMeetingManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<common::PersistedRecentMeetingManager>(
            r.resolveRequired<common::PersistenceManagerProtocol>());
    });
    add<common::BraskMeetingManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto scheduledMeetingService = r.resolveRequired<api::ScheduledMeetingServiceProtocol>();
        return std::make_shared<common::BraskMeetingManager>(
            std::move(scheduledMeetingService), r.resolveRequired<basecore::UserDefaultsProtocol>());
    });
    add<common::GoogleMeetingManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto calendarManager = r.resolveRequired<calendars::GoogleCalendarManagerProtocol>();
        return std::make_shared<common::GoogleMeetingManager>(
            std::move(calendarManager), r.resolveRequired<common::ZelkGoogleAuthManagerProtocol>());
    });
    add<common::OutlookClientV2Protocol>(container, ObjectScope::container, [](Resolver&) {
        return std::make_shared<common::OutlookClientV2>();
    });
    add<common::OutlookMeetingManagerV2Protocol>(container, ObjectScope::container, [](Resolver& r) {
        auto outlookClient = r.resolveRequired<common::OutlookClientV2Protocol>();
        return std::make_shared<common::OutlookMeetingManagerV2>(
            std::move(outlookClient), r.resolveRequired<common::CalendarAuthManagerProtocol>());
    });
    add<common::O365MeetingManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto calendarManager = r.resolveRequired<calendars::O365CalendarManagerProtocol>();
        return std::make_shared<common::O365MeetingManager>(
            std::move(calendarManager), r.resolveRequired<common::ZelkO365AuthManagerProtocol>());
    });
}

// The calendars' sign-ins and clients.
void registerCalendarServices(Container& container)
{
    add<calendars::GoogleAuthManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<calendars::GoogleAuthManager>(r.resolveRequired<foundation::URLSession>());
    });
    add<calendars::GoogleCalendarManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto urlSession = r.resolveRequired<foundation::URLSession>();
        return std::make_shared<calendars::GoogleCalendarManager>(
            std::move(urlSession),
            tokenRefreshHandler(r.resolveRequired<common::ZelkGoogleAuthManagerProtocol>()));
    });
    add<common::ZelkGoogleAuthManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto googleAuthManager = r.resolveRequired<calendars::GoogleAuthManagerProtocol>();
        auto workspace = r.resolveRequired<common::WorkspaceProtocol>();
        auto defaults = r.resolveRequired<basecore::UserDefaultsProtocol>();
        auto userSession = r.resolveRequired<basecore::UserSessionProtocol>();
        auto interApp = r.resolveRequired<common::InterAppCommunicationManagerProtocol>();
        return std::make_shared<common::ZelkGoogleAuthManager>(
            std::move(googleAuthManager), std::move(workspace), std::move(defaults), std::move(userSession),
            std::move(interApp), r.resolveRequired<common::HelperApplicationServiceProtocol>());
    });
    add<common::CalendarAuthManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto defaults = r.resolveRequired<basecore::UserDefaultsProtocol>();
        auto googleAuthManager = r.resolveRequired<common::ZelkGoogleAuthManagerProtocol>();
        auto o365AuthManager = r.resolveRequired<common::ZelkO365AuthManagerProtocol>();
        auto userSession = r.resolveRequired<basecore::UserSessionProtocol>();
        auto interApp = r.resolveRequired<common::InterAppCommunicationManagerProtocol>();
        return common::CalendarAuthManager::create(
            std::move(defaults), std::move(googleAuthManager), std::move(o365AuthManager),
            std::move(userSession), std::move(interApp),
            r.resolveRequired<basecore::AppOwnerFeatureManagerProtocol>());
    });
    add<common::ZelkO365AuthManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto o365AuthManager = r.resolveRequired<calendars::O365AuthManagerProtocol>();
        auto workspace = r.resolveRequired<common::WorkspaceProtocol>();
        auto defaults = r.resolveRequired<basecore::UserDefaultsProtocol>();
        auto userSession = r.resolveRequired<basecore::UserSessionProtocol>();
        auto interApp = r.resolveRequired<common::InterAppCommunicationManagerProtocol>();
        auto userService = r.resolveRequired<api::UserServiceProtocol>();
        auto urlSession = r.resolveRequired<foundation::URLSession>();
        return std::make_shared<common::ZelkO365AuthManager>(
            std::move(o365AuthManager), std::move(workspace), std::move(defaults), std::move(userSession),
            std::move(interApp), std::move(userService), std::move(urlSession),
            r.resolveRequired<common::HelperApplicationServiceProtocol>());
    });
    add<calendars::O365AuthManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<calendars::O365AuthManager>(r.resolveRequired<foundation::URLSession>());
    });
    add<calendars::O365CalendarManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto urlSession = r.resolveRequired<foundation::URLSession>();
        return std::make_shared<calendars::O365CalendarManager>(
            std::move(urlSession),
            tokenRefreshHandler(r.resolveRequired<common::ZelkO365AuthManagerProtocol>()));
    });
}

// The monitors that tell the other programs of the sign-in state and the branding.
void registerMonitorServices(Container& container)
{
    add<common::SignInStateMonitorProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return common::SignInStateMonitor::create(
            r.resolveRequired<basecore::UserSessionProtocol>(),
            r.resolveRequired<common::InterAppCommunicationManagerProtocol>());
    });
    add<common::CustomBrandingMonitorProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto appOwnerManager = r.resolveRequired<basecore::AppOwnerManagerProtocol>();
        return common::CustomBrandingMonitor::create(
            std::move(appOwnerManager), r.resolveRequired<common::InterAppCommunicationManagerProtocol>());
    });
}

} // namespace

std::shared_ptr<Container> ZelkContainer::createContainer()
{
    return createContainer(false);
}

std::shared_ptr<Container> ZelkContainer::createContainer(bool withReflection)
{
    return createContainer(withReflection, {});
}

std::shared_ptr<Container> ZelkContainer::createContainer(
    bool withReflection, const std::function<void(clientcore::ApplicationComponents&)>& adjustComponents)
{
    // Device lists in the defaults were archived under this name; it must hold before anything is read.
    foundation::KeyedUnarchiver::setClass<clientcore::AVDevice>("Zelk.AVDevice");
    foundation::KeyedArchiver::setClassName<clientcore::AVDevice>("Zelk.AVDevice");

    auto defaults = basecore::DefaultsStore::standard();
    clientcore::ApplicationComponents components;
    components.userSessionPersistence = makeUserSessionPersistence(defaults);
    components.analytics = common::AnalyticsFactory::createInstance(
        common::SupportedAnalyticsFramework::recorder, defaults,
        std::make_shared<common::BundleWrapper>(foundation::Bundle::main()));
    // A quit during a meeting is answered `terminateLater`; the core completes it through the
    // application once the meeting has wound down. Without this the quit would stay pending forever.
    components.replyToTermination = [](bool terminate) {
        kit::Application::shared().replyToApplicationShouldTerminate(terminate);
    };
    if (adjustComponents)
        adjustComponents(components);

    auto core = clientcore::ClientCore::create(std::move(components), withReflection);
    clientCoreSlot() = core;
    auto container = core->container();
    registerAppScope(*container);
    initEagerObjects(*container);
    return container;
}

// Every app-scope service, subsystem by subsystem.
void ZelkContainer::registerAppScope(Container& container)
{
    registerCoreServices(container);
    registerApplicationServices(container);
    registerSessionServices(container);
    registerLaunchServices(container);
    registerCallControlsServices(container);
    registerJoinServices(container);
    registerDashboardServices(container);
    registerMeetingListServices(container);
    registerCalendarServices(container);
    registerMonitorServices(container);
}

// The eager services that are registered, in the eager order: each brings into being what it
// depends on, so the first already makes the session, join and dialog managers.
void ZelkContainer::initEagerObjects(Container& container)
{
    container.resolveRequired<URLLaunchManagerProtocol>();
    container.resolveRequired<common::UpcomingMeetingManagerProtocol>();
    container.resolveRequired<CrashReportFacadeProtocol>();
    container.resolveRequired<RestartMeetingLaunchManagerProtocol>();
    container.resolveRequired<PasteboardContentsManager>();
    container.resolveRequired<DashboardUIManagerProtocol>();
    container.resolveRequired<SignInUIManagerProtocol>();
    container.resolveRequired<common::SignInStateMonitorProtocol>();
    container.resolveRequired<common::CustomBrandingMonitorProtocol>();
    container.resolveRequired<OutOfMeetingMuteManagerProtocol>();
}

// The meeting-scope services that exist, all of scope container.
void ZelkContainer::createMeetingContainer(const std::shared_ptr<Container>& container)
{
    registerMeetingScope(*container);
    initEagerMeetingObjects(*container);
}

void ZelkContainer::registerMeetingScope(Container& container)
{
    add<clientcore::MediaStatusEventEmitterProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<clientcore::MediaStatusEventEmitter>(
            r.resolveRequired<clientcore::RTPMediaStatusManagerProtocol>(),
            r.resolveRequired<clientcore::CallConnectionManagerProtocol>());
    });
    registerJoinMeetingServices(container);
    registerModeratorEscalationServices(container);
    registerVideoMeetingServices(container, [](Resolver& r) -> std::shared_ptr<const talvo::Property<bool>> {
        auto controller = r.resolve<RDCControllerUIManagerProtocol>();
        return controller ? controller->controlling() : nullptr;
    });
    registerInMeetingServices(container);
}

// The eager meeting-scope services that are registered: the join flow's audio selection, which brings
// the meeting's join delay with it.
void ZelkContainer::initEagerMeetingObjects(Container& container)
{
    container.resolveRequired<JoinFlowUIManagerProtocol>();
}

} // namespace app
