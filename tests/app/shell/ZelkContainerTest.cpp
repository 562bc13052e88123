/*
 * Checks which services the application container and the meeting containers below it register,
 * and how long their objects live. A hand-kept table is compared with the container's entries by
 * type, scope and whether an object already exists, and then each row is resolved. The other tests
 * follow resolved objects: the client object and its session storage, the Outlook state shared
 * through the simulated service, and the container filled for each joined meeting. Container,
 * simulated service and clock come from the shared shell fixture.
 */
#include "ShellFixture.h"
#include "frameworks/common/CalendarMeetingManagers.h"

#include "app/dashboard/DisconnectReasonUIManager.h"
#include "app/dashboard/OutOfMeetingMuteControlUIManager.h"
#include "app/devices/AvFoundationFactory.h"
#include "app/devices/CameraPreviewManager.h"
#include "app/devices/DevicePreferenceManager.h"
#include "app/devices/DeviceSelectionUIManager.h"
#include "app/devices/LinkMicrophoneAndSpeakerDeviceManager.h"
#include "app/devices/MicrophonePreviewManager.h"
#include "app/devices/PermissionRefreshManager.h"
#include "app/devices/SpeakerPreviewManager.h"
#include "app/escalation/ModEscalationUIManagerProtocol.h"
#include "app/services/ContentShareUIManagerProtocol.h"
#include "app/services/MediaPermissionDialogServices.h"
#include "app/services/PrivilegedHelperXPCClientProtocol.h"
#include "app/share/Flow/AudioCapturerManager.h"
#include "app/share/Flow/ShareableDesktop.h"
#include "frameworks/clientcore/ScreenEnumerator.h"
#include "frameworks/clientcore/ShareableWindowListManager.h"

#include "app/calendar/MeetingListUIManagerProtocol.h"
#include "app/calendar/RefreshingUpcomingMeetingManager.h"
#include "app/join/FirstTimeMeetingJoinManagerProtocol.h"
#include "app/join/JoinDelayManagerProtocol.h"
#include "app/join/JoinFlowUIManagerProtocol.h"
#include "app/join/UltimateJoinScreenUIManagerProtocol.h"
#include "app/maintenance/OstrelUpdateManager.h"
#include "app/maintenance/ReleaseChannel.h"
#include "app/maintenance/SoftwareUpdaterWrapper.h"
#include "app/notifications/DeviceNotificationActionsManager.h"
#include "app/notifications/DeviceNotificationsManager.h"
#include "app/notifications/NotificationDelayManager.h"
#include "app/notifications/NotificationList.h"
#include "app/notifications/Notifier.h"
#include "app/notifications/OmnipresentNotificationList.h"
#include "app/notifications/SmartMeetingNotificationList.h"
#include "app/phoneaudio/PSTNDefaultsManager.h"
#include "app/preferences/Branding/CustomBrandingFileManager.h"
#include "app/preferences/Branding/CustomBrandingImageProcessor.h"
#include "app/services/AppPanelUIManagerProtocol.h"
#include "app/services/AudioSelectionPreferenceManagerProtocol.h"
#include "app/services/AudioSelectionPreferenceUIManagerProtocol.h"
#include "app/services/CalendarAuthUIManagerProtocol.h"
#include "app/services/CrashReportFacadeProtocol.h"
#include "app/services/CustomBrandingManagerProtocol.h"
#include "app/services/DashboardUIManagerProtocol.h"
#include "app/services/FTUEManagerProtocol.h"
#include "app/services/FirstTimeMeetingLaunchManagerProtocol.h"
#include "app/services/HelperApplicationManagerProtocol.h"
#include "app/services/InMeetingUIServices.h"
#include "app/services/LeaveMeetingUIManagerProtocol.h"
#include "app/services/MuteControlUIManagerProtocol.h"
#include "app/services/OutOfMeetingDialogUIManagerProtocol.h"
#include "app/services/OutOfMeetingMuteManagerProtocol.h"
#include "app/services/PasteboardProtocol.h"
#include "app/services/RDCControlleeUIManagerProtocol.h"
#include "app/services/RDCControllerUIManagerProtocol.h"
#include "app/services/SidePanelUIManagerProtocol.h"
#include "app/services/StateDebuggerProtocol.h"
#include "app/services/StreamBroadcastingManagerProtocol.h"
#include "app/services/UpdateManagerProtocol.h"
#include "app/services/UserDefaultsManager.h"
#include "app/session/ClusterSelectionUIManager.h"
#include "app/session/MeetingLinkParser.h"
#include "app/session/NonstandardBase32Decoder.h"
#include "app/session/RestartMeetingLaunchManager.h"
#include "app/session/SignInPromptManager.h"
#include "app/session/SignInUIManager.h"
#include "app/session/URLLaunchManager.h"
#include "app/share/ContentReceiveReadyManager.h"
#include "app/share/ContentReceiveUIManager.h"
#include "app/share/ContentShareStateMonitor.h"
#include "app/shell/ApplicationState.h"
#include "app/shell/EmailPreferenceManager.h"
#include "app/shell/ImageDownloader.h"
#include "app/shell/LoadingSpinnerUIManager.h"
#include "app/shell/LocalConfigFileManager.h"
#include "app/shell/PasteboardContentsManager.h"
#include "app/shell/PreferencesDisplayManager.h"
#include "app/shell/UserPrivilegeService.h"
#include "app/sidepanel/Breakout_Sessions/BreakoutSessionModerationUIManager.h"
#include "app/video/CapturerOffSelfViewManager.h"
#include "app/video/InMeetingLayoutUIManagerProtocol.h"
#include "frameworks/api/GDPRService.h"
#include "frameworks/api/WebLoginCodeService.h"
#include "frameworks/basecore/AppOwnerFeatureManager.h"
#include "frameworks/basecore/KeychainUserSessionPersistence.h"
#include "frameworks/calendars/GoogleAuthManager.h"
#include "frameworks/calendars/GoogleCalendarManager.h"
#include "frameworks/calendars/O365AuthManager.h"
#include "frameworks/calendars/O365CalendarManager.h"
#include "frameworks/clientcore/ClientCore.h"
#include "frameworks/clientcore/GDPRManager.h"
#include "frameworks/clientcore/MediaStatusEventEmitter.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/common/BraskMeetingManager.h"
#include "frameworks/common/BundleProtocol.h"
#include "frameworks/common/CalendarAuthManager.h"
#include "frameworks/common/CustomBrandingMonitor.h"
#include "frameworks/common/FileManagerProtocol.h"
#include "frameworks/common/HelperApplicationService.h"
#include "frameworks/common/InterAppCommunicationManager.h"
#include "frameworks/common/OutlookMeetingManagerV2.h"
#include "frameworks/common/PersistedRecentMeetingManager.h"
#include "frameworks/common/PersistedUpcomingMeetingManager.h"
#include "frameworks/common/PersistenceManager.h"
#include "frameworks/common/RecentMeetingManager.h"
#include "frameworks/common/SignInStateMonitor.h"
#include "frameworks/common/UpcomingMeetingManager.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "frameworks/common/ZelkGoogleAuthManager.h"
#include "frameworks/common/ZelkO365AuthManager.h"
#include "platform/foundation/LogFile.h"

#include <algorithm>
#include <functional>
#include <typeindex>

using basecore::ObjectScope;
using namespace shelltest;

namespace {

// One row of the app-scope wiring table as it stands: the service, its scope, whether it exists
// once the container is returned (eager, or a dependency of an eager one), and a resolution of it.
struct Row {
    // The key by which a row is matched with a container entry, so each type should appear in the
    // table once.
    std::type_index type;
    ObjectScope scope;
    // Describes the state before the test resolves anything, because resolving a lazy service
    // creates it and would make the answer true for it as well.
    bool existsAfterCreation;
    // Returns shared_ptr<void> so that one loop can handle services of unrelated types. Two
    // results compare equal when they hold the same address, which is all the test needs to tell a
    // shared object from a new one.
    std::function<std::shared_ptr<void>(basecore::Container&)> resolve;
};

// The defaults describe a lazy service kept by the container, so row<X>() means container scope
// and no object yet. To mark a service as already existing, the scope has to be spelled out too,
// since it is the first argument.
template <typename Service>
Row row(ObjectScope scope = ObjectScope::container, bool existsAfterCreation = false)
{
    // The type index and the resolving lambda both come from the same template argument, so a row
    // can't look up one type and resolve another.
    return Row{typeid(Service), scope, existsAfterCreation,
               [](basecore::Container& c) -> std::shared_ptr<void> { return c.resolve<Service>(); }};
}

// Order doesn't matter here, because rows are looked up by type, but the number of rows does:
// registering or removing an app-scope service needs the matching change in this table. Making a
// lazy service eager, or giving an eager service a new dependency, can also turn a row's last
// value from false to true.
std::vector<Row> appScopeTable()
{
    // A weak row needs some other owner for its object to exist. ClientCore has none when the
    // container is returned, so its last value stays false, while the bundle and the file manager
    // are true because the update manager holds them. The one graph row is true for a like reason,
    // as the URL-launch manager holds that object.
    return {
        row<clientcore::ClientCore>(ObjectScope::weak),
        row<foundation::FileLogSink>(),
        row<app::UserDefaultsManagerProtocol>(),
        row<app::UserSessionManagerProtocol>(ObjectScope::container, true),
        row<app::ImageDownloaderProtocol>(ObjectScope::container, true), // held by the custom branding
        row<common::UpcomingMeetingManagerProtocol>(ObjectScope::container, true), // eager
        row<app::SignInPromptManagerProtocol>(ObjectScope::container, true),
        row<app::SignInUIManagerProtocol>(ObjectScope::container, true), // eager
        row<app::ZelkMeetingJoinManagerProtocol>(ObjectScope::container, true),
        row<app::ZelkRoomJoinManagerProtocol>(ObjectScope::container, true),
        row<app::URLLaunchManagerProtocol>(ObjectScope::container, true), // eager
        row<app::Base32DecoderProtocol>(ObjectScope::container, true),
        row<app::ApplicationStateProtocol>(ObjectScope::container, true),
        row<app::UpdateManagerProtocol>(ObjectScope::container, true),
        row<app::OstrelUpdateManagerProtocol>(ObjectScope::container, true), // eager
        row<app::ReleaseChannelProvider>(ObjectScope::container, true),
        row<app::HelperApplicationManagerProtocol>(),
        row<app::SoftwareUpdaterWrapperProtocol>(ObjectScope::container, true),
        row<common::WorkspaceProtocol>(ObjectScope::container, true),
        row<common::BundleProtocol>(ObjectScope::weak, true), // held by the update manager
        row<common::PersistedUpcomingMeetingManagerProtocol>(ObjectScope::container, true),
        row<common::PersistenceManagerProtocol>(ObjectScope::container, true),
        row<app::PasteboardProtocol>(ObjectScope::container, true),
        row<common::InterAppCommunicationManagerProtocol>(ObjectScope::container, true),
        row<common::HelperApplicationServiceProtocol>(ObjectScope::container, true),
        row<app::FirstTimeMeetingLaunchManagerProtocol>(ObjectScope::container, true),
        row<app::MeetingLinkParserProtocol>(ObjectScope::container, true),
        row<common::RecentMeetingManagerProtocol>(ObjectScope::container, true), // held by the join manager
        row<common::PersistedRecentMeetingManagerProtocol>(ObjectScope::container, true),
        row<app::LoadingSpinnerUIManagerProtocol>(),
        row<calendars::GoogleAuthManagerProtocol>(ObjectScope::container, true),
        row<calendars::GoogleCalendarManagerProtocol>(ObjectScope::container, true),
        row<common::ZelkGoogleAuthManagerProtocol>(ObjectScope::container, true),
        row<common::BraskMeetingManagerProtocol>(ObjectScope::container, true),
        row<common::GoogleMeetingManagerProtocol>(ObjectScope::container, true),
        row<app::AnalyticsUtilProtocol>(ObjectScope::graph, true), // held by the URL-launch manager
        row<app::ClusterSelectionUIManagerProtocol>(),
        row<common::FileManagerProtocol>(ObjectScope::weak, true), // held by the update manager
        row<common::CalendarAuthManagerProtocol>(ObjectScope::container, true),
        row<app::CalendarAuthUIManagerProtocol>(ObjectScope::container,
                                                true), // held by the URL-launch manager
        row<app::MeetingListUIManagerProtocol>(),
        row<app::RefreshingUpcomingMeetingManagerProtocol>(), // started by the application delegate
        row<app::PasteboardContentsManager>(ObjectScope::container, true),          // eager
        row<app::LocalConfigFileManagerProtocol>(ObjectScope::container, true),     // eager
        row<common::SignInStateMonitorProtocol>(ObjectScope::container, true),      // eager
        row<app::CapturerOffSelfViewManagerProtocol>(ObjectScope::container, true), // eager
        row<api::GDPRServiceProtocol>(ObjectScope::container, true),
        row<api::WebLoginCodeServiceProtocol>(ObjectScope::container, true), // held by the e-mail preferences
        row<clientcore::GDPRManagerProtocol>(ObjectScope::container, true),
        row<common::OutlookClientV2Protocol>(ObjectScope::container, true),
        row<common::OutlookMeetingManagerV2Protocol>(ObjectScope::container, true),
        row<app::EmailPreferenceManagerProtocol>(ObjectScope::container, true), // held by the banner list
        row<app::PreferencesDisplayManagerProtocol>(),
        row<basecore::AppOwnerFeatureManagerProtocol>(ObjectScope::container, true),
        row<common::CustomBrandingMonitorProtocol>(ObjectScope::container, true), // eager
        row<common::ZelkO365AuthManagerProtocol>(ObjectScope::container, true),
        row<calendars::O365AuthManagerProtocol>(ObjectScope::container, true),
        row<common::O365MeetingManagerProtocol>(ObjectScope::container, true),
        row<calendars::O365CalendarManagerProtocol>(ObjectScope::container, true),
        row<app::UserPrivilegeServiceProtocol>(),
        row<app::OutOfMeetingMuteManagerProtocol>(ObjectScope::container, true), // eager
        row<app::AudioSelectionPreferenceManagerProtocol>(ObjectScope::container, true),
        row<app::AudioSelectionPreferenceUIManagerProtocol>(ObjectScope::container, true), // eager
        row<app::FTUEManagerProtocol>(ObjectScope::container, true),
        row<app::OutOfMeetingDialogUIManagerProtocol>(ObjectScope::container, true), // eager
        row<app::CustomBrandingFileManagerProtocol>(ObjectScope::container, true),
        row<app::CustomBrandingImageProcessorProtocol>(ObjectScope::container, true),
        row<app::CustomBrandingManagerProtocol>(ObjectScope::container,
                                                true),                     // held by the application state
        row<app::CrashReportFacadeProtocol>(ObjectScope::container, true), // eager
        row<app::FirstTimeMeetingJoinManagerProtocol>(ObjectScope::container, true),
        row<app::UltimateJoinScreenUIManagerProtocol>(ObjectScope::container, true),
        row<app::DashboardUIManagerProtocol>(ObjectScope::container, true),          // eager
        row<app::RestartMeetingLaunchManagerProtocol>(ObjectScope::container, true), // eager
        row<app::DisconnectReasonUIManagerProtocol>(ObjectScope::container, true),   // eager
        row<app::MediaPermissionsDialogUIManagerProtocol>(),
        row<app::OutOfMeetingMuteControlUIManagerProtocol>(),
        row<app::OmnipresentNotificationList>(ObjectScope::container, true), // eager
        row<app::DeviceNotificationsManagerProtocol>(ObjectScope::container, true),
        row<app::NotifierProtocol>(ObjectScope::container, true),
        row<app::DeviceNotificationActionsManagerProtocol>(),
        row<app::PrivilegedHelperXPCClientProtocol>(),
        row<app::AudioDriverProtocol>(),
        row<app::AudioCapturerManagerProtocol>(),
        row<app::DevicePreferenceManagerProtocol>(ObjectScope::container, true), // held by the config loader
        row<app::LinkMicrophoneAndSpeakerDeviceManagerProtocol>(ObjectScope::container, true), // eager
        row<app::DeviceSelectionUIManagerProtocol>(),
        row<app::PermissionRefreshManagerProtocol>(ObjectScope::container, true), // eager
        row<app::NoAvailableDevicesUIManagerProtocol>(),
        row<app::NoAvailableDevicesDialogFlagProtocol>(),
        row<app::AvFoundationFactoryProtocol>(ObjectScope::container, true),
        row<app::CameraPreviewManagerProtocol>(),
        row<app::MicrophonePreviewManagerProtocol>(ObjectScope::container, true), // eager
        row<app::SpeakerPreviewManagerProtocol>(),
        row<app::PSTNDefaultsManagerProtocol>(ObjectScope::container, true), // eager
        row<app::StateDebuggerProtocol>(),
    };
}

using ZelkContainerTest = ShellFixture;

} // namespace

// Works in two passes whose order matters. The first only reads the entries and compares them with
// the table; the second resolves each row. In a single pass, resolving one row could create the
// lazy services it depends on, and a later row would find an object where the table says there is
// none.
TEST_F(ZelkContainerTest, EveryServiceOfTheTableIsRegisteredOnceAndEagerServicesExistOnReturn)
{
    auto container = makeContainer();
    // Taken once, before anything is resolved. The entries refer to their objects weakly, as the
    // expired() call below relies on, so this list keeps no service alive; the container has to
    // stay in scope for that.
    const auto entries = container->getEntries();
    const auto table = appScopeTable();
    // Together with the check below for exactly one match per row, equal sizes make table and
    // entries correspond one to one. A service registered but not listed would pass the loop and
    // is caught only here.
    ASSERT_EQ(entries.size(), table.size());
    for (const auto& row : table) {
        SCOPED_TRACE(basecore::Resolver::typeName(row.type));
        // Counts before searching, so a type registered twice is reported as 2 rather than hidden
        // behind its first match.
        const auto found = std::count_if(entries.begin(), entries.end(),
                                         [&](const auto& entry) { return entry.type == row.type; });
        ASSERT_EQ(found, 1);
        // Dereferencing the search result is valid only because the assertion above has left the
        // test unless exactly one entry matched.
        const auto& entry = *std::find_if(entries.begin(), entries.end(),
                                          [&](const auto& candidate) { return candidate.type == row.type; });
        EXPECT_EQ(entry.scope, row.scope);
        EXPECT_TRUE(entry.name.empty());
        // Fails in both directions: when a service that should exist is missing, and when a lazy
        // one was created too early, for example because an eager service has started to depend on
        // it.
        EXPECT_EQ(!entry.instance.expired(), row.existsAfterCreation);
    }
    // Every factory's resolutions succeed, and container-scope services are made once.
    for (const auto& r : table) {
        // The first result stays in a local while the second is resolved. For the weak rows this
        // matters: with no other owner the object could be gone before the second call, and the
        // comparison would then say nothing about sharing.
        auto first = r.resolve(*container);
        ASSERT_NE(first, nullptr) << basecore::Resolver::typeName(r.type);
        // Graph scope is left out because the two calls are separate resolutions, and the test
        // doesn't require those to give the same object. Weak rows are compared as well as
        // container rows.
        if (r.scope != ObjectScope::graph) {
            EXPECT_EQ(first, r.resolve(*container)) << basecore::Resolver::typeName(r.type);
        }
    }
}

TEST_F(ZelkContainerTest, SharedObjectsAndTheClientObject)
{
    auto container = makeContainer();
    auto core = container->resolveRequired<clientcore::ClientCore>();
    // The client object must lead back to the very container it was resolved from, not to a copy
    // or a child, and must use the service that the fixture set up.
    EXPECT_EQ(core->container(), container);
    EXPECT_EQ(core->service(), service);
    // Without "EnableKeychain" too, the session lives in the shared keychain item.
    auto persistence = std::dynamic_pointer_cast<basecore::KeychainUserSessionPersistence>(
        core->applicationComponents().userSessionPersistence);
    ASSERT_NE(persistence, nullptr);
    EXPECT_EQ(persistence->keychainItem(), basecore::KeychainUserSessionPersistence::standardItem());

    // The workspace is the container's; the weak rows hand out the process's one bundle and file manager.
    auto workspace = container->resolveRequired<common::WorkspaceProtocol>().get();
    auto bundle = container->resolveRequired<common::BundleProtocol>().get();
    EXPECT_EQ(workspace, container->resolveRequired<common::WorkspaceProtocol>().get());
    EXPECT_EQ(bundle, container->resolveRequired<common::BundleProtocol>().get());

    // Container scope reaches through a child container; app-scope services never see the child's.
    auto child = container->makeChildContainer();
    // A new child container has no meeting services until this call registers them. It is made on
    // the child alone, which is what the null results from the parent below depend on.
    app::ZelkContainer::registerMeetingScope(*child);
    // The child has no registration of its own for this type, so the lookup goes up to the parent
    // and returns the parent's object instead of making a second one.
    EXPECT_EQ(child->resolve<app::ApplicationStateProtocol>(),
              container->resolve<app::ApplicationStateProtocol>());
    // Lookup goes from child to parent and not back, so the parent doesn't know these three
    // meeting types even while a filled child is alive. The test uses resolve() because it answers
    // with null for an unregistered type.
    EXPECT_EQ(container->resolve<clientcore::MediaStatusEventEmitterProtocol>(), nullptr);
    EXPECT_EQ(container->resolve<app::JoinFlowUIManagerProtocol>(), nullptr);
    EXPECT_EQ(container->resolve<app::JoinDelayManagerProtocol>(), nullptr);
}

// The Outlook client the calendar reads and the meeting core's permission settings work on one program,
// the simulated desktop's: a grant in the settings is what the client finds next.
TEST_F(ZelkContainerTest, TheOutlookClientAndThePermissionSettingsShareTheDesktopsOutlook)
{
    // A local copy, so the edits below take effect only when setWorld hands it back. That happens
    // before the container is made, so its services start out with Outlook running and automation
    // denied.
    auto world = service->world();
    world.desktopCalendar.outlookInstalled = true;
    world.desktopCalendar.outlookRunning = true;
    world.desktopCalendar.outlookAutomation = "denied";
    // Makes opening the privacy pane count as the user granting the permission. This lets the test
    // move from denied to granted without touching the world a second time.
    world.desktopCalendar.grantOnPermissionPane = true;
    service->setWorld(world);
    auto container = makeContainer();
    auto client = container->resolveRequired<common::OutlookClientV2Protocol>();
    auto permissions = container->resolveRequired<clientcore::PermissionManagerProtocol>();
    // Fetched once and read again at the end: the same property object has to change its value
    // when the permission is granted, as anything observing it would expect.
    const auto automation = permissions->status(clientcore::PermissionsDevice::automation);
    EXPECT_EQ(automation->value(), clientcore::PermissionsGrantStatus::denied);
    // Starts with the opposite of the expected answer, so the check for false shows that the
    // client really wrote to it. The later check for true works the same way, because the variable
    // is false by then. The return value only tells whether asking worked: nullopt means no error,
    // whatever the answer.
    bool allowed = true;
    EXPECT_EQ(client->checkAutomationPermission(false, allowed), std::nullopt) << "a refusal is an answer";
    EXPECT_FALSE(allowed);

    // Only the settings side acts here. The client is then asked before refreshPermissionStatus
    // runs, so its new answer can't be owed to that refresh and has to come from the state both
    // sides share.
    permissions->openPrivacyPane(clientcore::PermissionsDevice::automation);
    EXPECT_EQ(client->checkAutomationPermission(false, allowed), std::nullopt);
    EXPECT_TRUE(allowed);
    // The status property is read only after this refresh, which has the permission manager look
    // at the state again.
    permissions->refreshPermissionStatus();
    EXPECT_EQ(automation->value(), clientcore::PermissionsGrantStatus::granted);
}

// Fills two child containers of one parent while both are alive and holds each to the same list,
// so a registration that depended on being the first, or that left something behind for the next,
// would show.
TEST_F(ZelkContainerTest, EveryMeetingContainerRegistersTheSame)
{
    auto container = makeContainer();
    // Reduces the entries to type and scope, in the order getEntries() returns them. Names and
    // existing objects are left out, so this test says nothing about which meeting services are
    // made early.
    auto types = [](const std::shared_ptr<basecore::Container>& c) {
        std::vector<std::pair<std::type_index, ObjectScope>> result;
        for (const auto& entry : c->getEntries())
            result.emplace_back(entry.type, entry.scope);
        return result;
    };
    auto plain = container->makeChildContainer();
    auto second = container->makeChildContainer();
    app::ZelkContainer::registerMeetingScope(*plain);
    app::ZelkContainer::registerMeetingScope(*second);
    // Compared as a vector, so order counts here, unlike in the app-scope table: a missing, extra,
    // moved or differently scoped entry fails the test. A new meeting service needs a line at the
    // position where getEntries() reports it. Container scope on each line gives every meeting
    // container its own object, kept for as long as that container lives.
    const std::vector<std::pair<std::type_index, ObjectScope>> expected = {
        {typeid(clientcore::MediaStatusEventEmitterProtocol), ObjectScope::container},
        {typeid(app::JoinDelayManagerProtocol), ObjectScope::container},
        {typeid(app::JoinFlowUIManagerProtocol), ObjectScope::container},
        {typeid(app::ModEscalationUIManagerProtocol), ObjectScope::container},
        {typeid(app::InMeetingLayoutUIManagerProtocol), ObjectScope::container},
        {typeid(app::LeaveMeetingUIManagerProtocol), ObjectScope::container},
        {typeid(app::PrimaryControlUIManagerProtocol), ObjectScope::container},
        {typeid(app::MuteControlUIManagerProtocol), ObjectScope::container},
        {typeid(app::StreamBroadcastingManagerProtocol), ObjectScope::container},
        {typeid(app::StreamBroadcastingUIManagerProtocol), ObjectScope::container},
        {typeid(clientcore::ShareableWindowListManagerProtocol), ObjectScope::container},
        {typeid(clientcore::ScreenEnumeratorProtocol), ObjectScope::container},
        {typeid(app::ShareCaptureRunner), ObjectScope::container},
        {typeid(app::ContentShareUIManagerProtocol), ObjectScope::container},
        {typeid(app::ChatUIManagerProtocol), ObjectScope::container},
        {typeid(app::PSTNDialOutUIManagerProtocol), ObjectScope::container},
        {typeid(app::AppPanelUIManagerProtocol), ObjectScope::container},
        {typeid(app::SmartMeetingUIManagerProtocol), ObjectScope::container},
        {typeid(app::HighlightUIManagerProtocol), ObjectScope::container},
        {typeid(app::BreakoutSessionModerationUIManagerProtocol), ObjectScope::container},
        {typeid(app::SidePanelUIManagerProtocol), ObjectScope::container},
        {typeid(app::InMeetingMediaPermissionDialogUIManagerProtocol), ObjectScope::container},
        {typeid(app::MediaPermissionDialogFlagsProtocol), ObjectScope::container},
        {typeid(app::AudioThreadDeadlockDialogUIManagerProtocol), ObjectScope::container},
        {typeid(app::ContentShareStateMonitorProtocol), ObjectScope::container},
        {typeid(app::ContentReceiveReadyManagerProtocol), ObjectScope::container},
        {typeid(app::ContentReceiveUIManagerProtocol), ObjectScope::container},
        {typeid(app::RDCControllerUIManagerProtocol), ObjectScope::container},
        {typeid(app::RDCControlleeUIManagerProtocol), ObjectScope::container},
        {typeid(app::NotificationList), ObjectScope::container},
        {typeid(app::SmartMeetingNotificationList), ObjectScope::container},
        {typeid(app::NotificationDelayManagerProtocol), ObjectScope::container},
        {typeid(app::WidgetSelfViewUIManagerProtocol), ObjectScope::container},
    };
    EXPECT_EQ(types(plain), expected);
    EXPECT_EQ(types(second), expected);
}

// Goes through the real start-up and join path instead of calling registerMeetingScope by hand, so
// it covers the filling of the container by the join itself. Two meetings are joined one after the
// other with the same join manager.
TEST_F(ZelkContainerTest, EachJoinedMeetingGetsItsOwnFilledContainer)
{
    auto delegate = startUp({});
    auto container = delegate->container();
    auto joinManager = container->resolveRequired<clientcore::MeetingJoinManagerProtocol>();

    // These lists keep the first meeting's objects alive until the end. Without them the objects
    // could be freed on leaving, a new one could land at the same address, and the comparisons
    // after the loop could fail although the objects differ.
    std::vector<std::shared_ptr<clientcore::MediaStatusEventEmitterProtocol>> emitters;
    std::vector<std::shared_ptr<app::JoinFlowUIManagerProtocol>> joinFlows;
    std::vector<std::shared_ptr<app::ModEscalationUIManagerProtocol>> escalations;
    for (const char* meetingID : {"100200300", "400500600"}) {
        SCOPED_TRACE(meetingID);
        // An assertion, because the rest of the loop body needs a joined meeting. A failed join
        // ends the whole test, so after the loop each list has exactly two elements.
        ASSERT_TRUE(joinAndWait(*joinManager, meetingID));
        auto meetingContainer = joinManager->currentMeetingContainer();
        ASSERT_NE(meetingContainer, nullptr);
        // The parent has to be the application's own container; that link is what lets meeting
        // services reach app-scope ones, as the application state check below does.
        EXPECT_EQ(meetingContainer->parent(), container);
        EXPECT_TRUE(meetingContainer->hasRegistration(typeid(clientcore::MediaStatusEventEmitterProtocol)));
        emitters.push_back(meetingContainer->resolveRequired<clientcore::MediaStatusEventEmitterProtocol>());
        // A second lookup in the same meeting gives the same object, while the check after the
        // loop expects a different one for the other meeting.
        EXPECT_EQ(emitters.back(), meetingContainer->resolve<clientcore::MediaStatusEventEmitterProtocol>());
        // The join flow was made while the container was filled, with the session's join delay.
        const auto entries = meetingContainer->getEntries();
        const auto joinFlowEntry = std::find_if(entries.begin(), entries.end(), [](const auto& entry) {
            return entry.type == std::type_index(typeid(app::JoinFlowUIManagerProtocol));
        });
        // Guards the dereference on the next line: without a matching entry the iterator is the
        // end of the list.
        ASSERT_NE(joinFlowEntry, entries.end());
        EXPECT_FALSE(joinFlowEntry->instance.expired());
        joinFlows.push_back(meetingContainer->resolveRequired<app::JoinFlowUIManagerProtocol>());
        EXPECT_NE(meetingContainer->resolve<app::JoinDelayManagerProtocol>(), nullptr);
        // Resolved through the meeting container but owned by the application, so it must be the
        // object the delegate uses and not one made for this meeting.
        EXPECT_EQ(meetingContainer->resolve<app::ApplicationStateProtocol>(), delegate->applicationState());
        escalations.push_back(meetingContainer->resolveRequired<app::ModEscalationUIManagerProtocol>());
        // Leaving may queue further work, so the clock runs until nothing is pending before the
        // next join starts. Otherwise the second meeting could begin while the first is still
        // being taken down.
        joinManager->leave();
        clock.runUntilIdle();
    }
    // Indexing is in range because a failed assertion in the loop would have ended the test.
    // Different objects here mean that nothing in these three services carries over from one
    // meeting to the next by sharing an instance.
    EXPECT_NE(emitters[0], emitters[1]);
    EXPECT_NE(joinFlows[0], joinFlows[1]);
    EXPECT_NE(escalations[0], escalations[1]) << "one escalation manager per meeting";
}
