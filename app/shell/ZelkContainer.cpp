#include "app/shell/ZelkContainer.h"
#include "app/calendar/CalendarRegistrations.h"

#include "app/callcontrols/CallControlsRegistrations.h"
#include "app/chat/ChatRegistrations.h"
#include "app/dashboard/DashboardRegistrations.h"
#include "app/dashboard/DisconnectReasonUIManager.h"
#include "app/devices/DevicePreviewRegistrations.h"
#include "app/devices/DevicesRegistrations.h"
#include "app/escalation/ModeratorEscalationRegistrations.h"
#include "app/inmeeting/InMeetingRegistrations.h"
#include "app/join/JoinFlowUIManagerProtocol.h"
#include "app/join/JoinRegistrations.h"
#include "app/maintenance/DiagnosticsRegistrations.h"
#include "app/maintenance/OstrelUpdateManager.h"
#include "app/maintenance/UpdateRegistrations.h"
#include "app/notifications/NotificationsRegistrations.h"
#include "app/notifications/OmnipresentNotificationList.h"
#include "app/phoneaudio/PhoneAudioRegistrations.h"
#include "app/preferences/PreferencesRegistrations.h"
#include "app/services/AudioSelectionPreferenceUIManagerProtocol.h"
#include "app/services/CrashReportFacadeProtocol.h"
#include "app/services/DashboardUIManagerProtocol.h"
#include "app/services/OutOfMeetingDialogUIManagerProtocol.h"
#include "app/services/OutOfMeetingMuteManagerProtocol.h"
#include "app/services/RDCControllerUIManagerProtocol.h"
#include "app/session/LaunchRegistrations.h"
#include "app/session/RestartMeetingLaunchManager.h"
#include "app/session/SessionRegistrations.h"
#include "app/session/SignInUIManager.h"
#include "app/session/URLLaunchManager.h"
#include "app/share/Flow/ShareFlowRegistrations.h"
#include "app/share/ShareRegistrations.h"
#include "app/shell/LocalConfigFileManager.h"
#include "app/shell/PasteboardContentsManager.h"
#include "app/shell/ShellRegistrations.h"
#include "app/sidepanel/Panel/SidePanelRegistrations.h"
#include "app/touchbar/TouchBarRegistrations.h"
#include "app/video/VideoRegistrations.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/KeychainUserSessionPersistence.h"
#include "frameworks/basecore/ServiceRegistration.h"
#include "frameworks/basecore/StandardLogConfiguration.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserSessionPersistenceProtocol.h"
#include "frameworks/clientcore/AVDevice.h"
#include "frameworks/clientcore/ApplicationComponents.h"
#include "frameworks/clientcore/CallConnectionManager.h"
#include "frameworks/clientcore/ClientCore.h"
#include "frameworks/clientcore/MediaStatusEventEmitter.h"
#include "frameworks/clientcore/RTPMediaStatusManager.h"
#include "frameworks/common/AnalyticsFactory.h"
#include "frameworks/common/BundleProtocol.h"
#include "frameworks/common/CommonRegistrations.h"
#include "frameworks/common/CustomBrandingMonitor.h"
#include "frameworks/common/HelperApplicationService.h"
#include "frameworks/common/SignInStateMonitor.h"
#include "frameworks/common/UpcomingMeetingManager.h"
#include "frameworks/talvo/Property.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/LogFile.h"
#include "platform/foundation/StandardPaths.h"
#include "platform/kit/app/Application.h"

namespace app {

namespace {

using basecore::addService;
using basecore::Container;
using basecore::ObjectScope;
using basecore::Resolver;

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

// The meeting core's client object and the log file.
void registerCoreServices(Container& container)
{
    std::weak_ptr<clientcore::ClientCore> weakCore = clientCoreSlot();
    addService<clientcore::ClientCore>(container, ObjectScope::weak,
                                       [weakCore](Resolver&) { return weakCore.lock(); });
    addService<foundation::FileLogSink>(container, ObjectScope::container, [](Resolver&) {
        if (auto logger = basecore::StandardLogConfiguration::fileLogger())
            return logger;
        return foundation::FileLogSink::create(
            std::make_shared<foundation::LogFileManager>(foundation::StandardPaths::appLogs()));
    });
}

} // namespace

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
    components.devicePreferenceDelegate = makeDevicePreferenceManager(defaults);
    components.analytics = common::AnalyticsFactory::createInstance(
        common::SupportedAnalyticsFramework::recorder, defaults,
        std::make_shared<common::BundleWrapper>(foundation::Bundle::main()));
    // A quit during a meeting is answered `terminateLater`; the core completes it through the
    // application once the meeting has wound down. Without this the quit would stay pending forever.
    components.replyToTermination = [](bool terminate) {
        kit::Application::shared().replyToApplicationShouldTerminate(terminate);
    };
    // GStreamer reads its plugin registry as it starts; the first screen shows no device, so its frame
    // goes first.
    components.afterFirstFrame = [](std::function<void()> work) {
        kit::Application::shared().performAfterFirstFrame(std::move(work));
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
    registerShellServices(container);
    registerUpdateServices(container);
    registerDiagnosticsServices(container);
    registerMigrationServices(container);
    registerSessionServices(container);
    registerLaunchServices(container);
    registerCallControlsServices(container);
    registerPreferencesServices(container);
    registerJoinServices(container);
    registerPhoneAudioServices(container);
    registerDashboardServices(container);
    registerDevicesServices(container);
    registerDevicePreviewServices(container);
    registerVideoAppServices(container);
    registerNotificationsServices(container);
    registerShareFlowServices(container);
    common::registerMeetingListServices(container);
    common::registerCalendarServices(container);
    registerCalendarUIServices(container);
    common::registerMonitorServices(container, false);
}

// The eager services that are registered, in the eager order: each brings into being what it
// depends on, so the first already makes the session, join and dialog managers.
void ZelkContainer::initEagerObjects(Container& container)
{
    container.resolveRequired<URLLaunchManagerProtocol>();
    container.resolveRequired<OmnipresentNotificationList>();
    container.resolveRequired<common::UpcomingMeetingManagerProtocol>();
    container.resolveRequired<CrashReportFacadeProtocol>();
    container.resolveRequired<DisconnectReasonUIManagerProtocol>();
    container.resolveRequired<RestartMeetingLaunchManagerProtocol>();
    container.resolveRequired<PasteboardContentsManager>();
    container.resolveRequired<LocalConfigFileManagerProtocol>();
    container.resolveRequired<DashboardUIManagerProtocol>();
    container.resolveRequired<OstrelUpdateManagerProtocol>();
    container.resolveRequired<SignInUIManagerProtocol>();
    container.resolveRequired<common::SignInStateMonitorProtocol>();
    initEagerVideoObjects(container);
    initEagerDevicePreviewObjects(container);
    container.resolveRequired<common::CustomBrandingMonitorProtocol>();
    container.resolveRequired<OutOfMeetingMuteManagerProtocol>();
    // From the start, so that no override of the audio preference passes unnoticed.
    container.resolveRequired<AudioSelectionPreferenceUIManagerProtocol>();
    container.resolveRequired<OutOfMeetingDialogUIManagerProtocol>();
    initEagerDevicesObjects(container);
    // Before any sign-in, so that the first one is seen as a change.
    initEagerPhoneAudioObjects(container);
}

// The meeting-scope services that exist, all of scope container.
void ZelkContainer::createMeetingContainer(const std::shared_ptr<Container>& container)
{
    registerMeetingScope(*container);
    initEagerMeetingObjects(*container);
}

void ZelkContainer::registerMeetingScope(Container& container)
{
    addService<clientcore::MediaStatusEventEmitterProtocol>(
        container, ObjectScope::container, [](Resolver& r) {
            return std::make_shared<clientcore::MediaStatusEventEmitter>(
                r.resolveRequired<clientcore::RTPMediaStatusManagerProtocol>(),
                r.resolveRequired<clientcore::CallConnectionManagerProtocol>());
        });
    registerJoinMeetingServices(container);
    registerModeratorEscalationServices(container);
    registerVideoMeetingServices(container, [](Resolver& r) -> std::shared_ptr<const talvo::Property<bool>> {
        return r.resolveRequired<RDCControllerUIManagerProtocol>()->controlling();
    });
    registerInMeetingServices(container);
    registerCallControlsMeetingServices(container);
    registerShareFlowMeetingServices(container);
    registerChatMeetingServices(container);
    registerPhoneAudioMeetingServices(container);
    registerSidePanelMeetingServices(container);
    registerDevicesMeetingServices(container);
    registerShareMeetingServices(container);
    registerNotificationsMeetingServices(container);
    registerTouchBarMeetingServices(container);
}

// The eager meeting-scope services that are registered, in the eager order: the meeting's banner lists,
// which bring the join flow's audio selection (and with it the meeting's join delay), the mute-on-entry
// delay, the received content's readiness and the side panel's managers into being; the join flow,
// should the lists not need it; and the share-state monitor.
void ZelkContainer::initEagerMeetingObjects(Container& container)
{
    initEagerNotificationsMeetingObjects(container);
    container.resolveRequired<JoinFlowUIManagerProtocol>();
    initEagerShareMeetingObjects(container);
}

} // namespace app
