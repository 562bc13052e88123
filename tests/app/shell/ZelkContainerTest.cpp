#include "ShellFixture.h"

#include "app/session/MeetingLinkParser.h"
#include "app/shell/ApplicationState.h"
#include "app/shell/FirstTimeMeetingLaunchManagerProtocol.h"
#include "app/shell/EmailPreferenceManager.h"
#include "app/shell/ImageDownloader.h"
#include "app/shell/LoadingSpinnerUIManager.h"
#include "app/shell/PasteboardContentsManager.h"
#include "app/shell/PasteboardProtocol.h"
#include "app/shell/PreferencesDisplayManager.h"
#include "app/shell/UserDefaultsManager.h"
#include "app/shell/UserPrivilegeService.h"
#include "frameworks/api/GDPRService.h"
#include "frameworks/basecore/AppOwnerFeatureManager.h"
#include "frameworks/basecore/KeychainUserSessionPersistence.h"
#include "frameworks/basecore/UserSessionPersistence.h"
#include "frameworks/calendars/GoogleAPIClient.h"
#include "frameworks/calendars/O365APIClient.h"
#include "frameworks/clientcore/CallConnectionManager.h"
#include "frameworks/clientcore/ClientCore.h"
#include "app/session/ClusterSelection.h"
#include "app/session/LaunchHandOvers.h"
#include "app/session/NonstandardBase32Decoder.h"
#include "app/session/URLLaunchManager.h"
#include "app/session/SignInPromptManager.h"
#include "app/session/SignInUIManager.h"
#include "frameworks/clientcore/GDPRManager.h"
#include "frameworks/common/BraskMeetingManager.h"
#include "frameworks/common/CalendarAuthManager.h"
#include "frameworks/common/CustomBrandingMonitor.h"
#include "frameworks/common/UpcomingMeetingManager.h"
#include "frameworks/common/CalendarMeetingManagers.h"
#include "frameworks/common/HelperApplicationService.h"
#include "frameworks/common/PersistedUpcomingMeetingManager.h"
#include "frameworks/common/ZelkCalendarAuthManagers.h"
#include "frameworks/common/InterAppCommunicationManager.h"
#include "frameworks/common/PersistedRecentMeetingManager.h"
#include "frameworks/common/PersistenceManager.h"
#include "frameworks/common/PlatformWrappers.h"
#include "frameworks/common/RecentMeetingManager.h"
#include "frameworks/common/SignInStateMonitor.h"
#include "platform/foundation/LogFile.h"

#include <functional>
#include <typeindex>

using basecore::ObjectScope;
using namespace shelltest;

namespace {

// One row of the app-scope wiring table as it stands: the service, its scope, whether it exists
// once the container is returned (eager, or a dependency of an eager one), and a resolution of it.
struct Row {
    std::type_index type;
    ObjectScope scope;
    bool existsAfterCreation;
    std::function<std::shared_ptr<void>(basecore::Container&)> resolve;
};

template <typename Service>
Row row(ObjectScope scope = ObjectScope::container, bool existsAfterCreation = false)
{
    return Row{typeid(Service), scope, existsAfterCreation,
               [](basecore::Container& c) -> std::shared_ptr<void> { return c.resolve<Service>(); }};
}

std::vector<Row> appScopeTable()
{
    return {
        row<clientcore::ClientCore>(ObjectScope::weak),                     // 1
        row<foundation::FileLogSink>(),                                     // 2
        row<app::UserDefaultsManagerProtocol>(),                            // 7
        row<app::UserSessionManagerProtocol>(ObjectScope::container, true), // 8
        row<app::ImageDownloaderProtocol>(),                                // 9
        row<common::UpcomingMeetingManagerProtocol>(ObjectScope::container, true), // 10, eager 4
        row<app::SignInPromptManagerProtocol>(ObjectScope::container, true), // 11
        row<app::SignInUIManagerProtocol>(ObjectScope::container, true),    // 12, eager 16
        row<app::ZelkMeetingJoinManagerProtocol>(ObjectScope::container, true), // 14
        row<app::ZelkRoomJoinManagerProtocol>(ObjectScope::container, true), // 15
        row<app::URLLaunchManagerProtocol>(ObjectScope::container, true),   // 16, eager 1
        row<app::Base32DecoderProtocol>(ObjectScope::container, true),      // 17
        row<app::ApplicationStateProtocol>(ObjectScope::container, true),   // 18
        row<common::WorkspaceProtocol>(ObjectScope::weak, true),            // 19
        row<common::BundleProtocol>(ObjectScope::weak),                     // 20
        row<common::PersistedUpcomingMeetingManagerProtocol>(ObjectScope::container, true), // 23
        row<common::PersistenceManagerProtocol>(ObjectScope::container, true), // 24
        row<app::PasteboardProtocol>(ObjectScope::container, true),         // 25
        row<common::InterAppCommunicationManagerProtocol>(ObjectScope::container, true), // 26
        row<common::HelperApplicationServiceProtocol>(ObjectScope::container, true), // 28
        row<app::FirstTimeMeetingLaunchManagerProtocol>(ObjectScope::container, true), // 30
        row<app::MeetingLinkParserProtocol>(ObjectScope::container, true),  // 31
        row<common::RecentMeetingManagerProtocol>(),                        // 33
        row<common::PersistedRecentMeetingManagerProtocol>(),               // 34
        row<app::LoadingSpinnerUIManagerProtocol>(),                        // 37
        row<calendars::GoogleAuthManagerProtocol>(ObjectScope::container, true), // 38
        row<calendars::GoogleCalendarManagerProtocol>(ObjectScope::container, true), // 39
        row<common::ZelkGoogleAuthManagerProtocol>(ObjectScope::container, true), // 40
        row<common::BraskMeetingManagerProtocol>(ObjectScope::container, true), // 41
        row<common::GoogleMeetingManagerProtocol>(ObjectScope::container, true), // 42
        row<app::AnalyticsUtilProtocol>(ObjectScope::graph, true),          // 50, held by the URL-launch manager
        row<app::ClusterSelectionUIManagerProtocol>(),                      // 52
        row<common::FileManagerProtocol>(ObjectScope::weak),                // 56
        row<common::CalendarAuthManagerProtocol>(ObjectScope::container, true), // 57
        row<app::PasteboardContentsManager>(ObjectScope::container, true),  // 58, eager 10
        row<common::SignInStateMonitorProtocol>(ObjectScope::container, true), // 66, eager 17
        row<api::GDPRServiceProtocol>(ObjectScope::container, true),        // 67
        row<clientcore::GDPRManagerProtocol>(ObjectScope::container, true), // 68
        row<common::OutlookClientV2Protocol>(ObjectScope::container, true), // 69
        row<common::OutlookMeetingManagerV2Protocol>(ObjectScope::container, true), // 70
        row<app::EmailPreferenceManagerProtocol>(),                         // 71
        row<app::PreferencesDisplayManagerProtocol>(),                      // 76
        row<basecore::AppOwnerFeatureManagerProtocol>(ObjectScope::container, true), // 81
        row<common::CustomBrandingMonitorProtocol>(ObjectScope::container, true), // 88, eager 21
        row<common::ZelkO365AuthManagerProtocol>(ObjectScope::container, true), // 89
        row<calendars::O365AuthManagerProtocol>(ObjectScope::container, true), // 90
        row<common::O365MeetingManagerProtocol>(ObjectScope::container, true), // 91
        row<calendars::O365CalendarManagerProtocol>(ObjectScope::container, true), // 92
        row<app::UserPrivilegeServiceProtocol>(),                           // 93
    };
}

using ZelkContainerTest = ShellFixture;

} // namespace

TEST_F(ZelkContainerTest, RegistrationsFollowTheWiringTableAndEagerServicesExistOnReturn)
{
    auto container = makeContainer();
    const auto entries = container->getEntries();
    const auto table = appScopeTable();
    ASSERT_EQ(entries.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(entries[i].typeName);
        EXPECT_EQ(entries[i].type, table[i].type) << "row " << i;
        EXPECT_EQ(entries[i].scope, table[i].scope);
        EXPECT_TRUE(entries[i].name.empty());
        EXPECT_EQ(!entries[i].instance.expired(), table[i].existsAfterCreation);
    }
    // Every factory's resolutions succeed, and container-scope services are made once.
    for (const auto& r : table) {
        auto first = r.resolve(*container);
        ASSERT_NE(first, nullptr) << basecore::Resolver::typeName(r.type);
        if (r.scope != ObjectScope::graph) {
            EXPECT_EQ(first, r.resolve(*container)) << basecore::Resolver::typeName(r.type);
        }
    }
}

TEST_F(ZelkContainerTest, SharedObjectsAndTheClientObject)
{
    auto container = makeContainer();
    auto core = container->resolveRequired<clientcore::ClientCore>();
    EXPECT_EQ(core->container(), container);
    EXPECT_EQ(core->service(), service);
    // Without "EnableKeychain" too, the session lives in the shared keychain item.
    auto persistence = std::dynamic_pointer_cast<basecore::KeychainUserSessionPersistence>(
        core->applicationComponents().userSessionPersistence);
    ASSERT_NE(persistence, nullptr);
    EXPECT_EQ(persistence->keychainItem(), basecore::KeychainUserSessionPersistence::standardItem());

    // The weak rows hand out the process's one workspace, bundle and file manager.
    auto workspace = container->resolveRequired<common::WorkspaceProtocol>().get();
    auto bundle = container->resolveRequired<common::BundleProtocol>().get();
    EXPECT_EQ(workspace, container->resolveRequired<common::WorkspaceProtocol>().get());
    EXPECT_EQ(bundle, container->resolveRequired<common::BundleProtocol>().get());

    // Container scope reaches through a child container; app-scope services never see the child's.
    auto child = container->makeChildContainer();
    app::ZelkContainer::createMeetingContainer(child);
    EXPECT_EQ(child->resolve<app::ApplicationStateProtocol>(), container->resolve<app::ApplicationStateProtocol>());
    EXPECT_EQ(container->resolve<clientcore::MediaStatusEventEmitterProtocol>(), nullptr);
}

TEST_F(ZelkContainerTest, BothMeetingContainerFormsRegisterTheSame)
{
    auto container = makeContainer();
    auto types = [](const std::shared_ptr<basecore::Container>& c) {
        std::vector<std::pair<std::type_index, ObjectScope>> result;
        for (const auto& entry : c->getEntries())
            result.emplace_back(entry.type, entry.scope);
        return result;
    };
    auto plain = container->makeChildContainer();
    auto withReflection = container->makeChildContainer();
    auto withoutReflection = container->makeChildContainer();
    app::ZelkContainer::createMeetingContainer(plain);
    app::ZelkContainer::createMeetingContainer(withReflection, true);
    app::ZelkContainer::createMeetingContainer(withoutReflection, false);
    const std::vector<std::pair<std::type_index, ObjectScope>> expected = {
        {typeid(clientcore::MediaStatusEventEmitterProtocol), ObjectScope::container}, // 16
    };
    EXPECT_EQ(types(plain), expected);
    EXPECT_EQ(types(withReflection), expected);
    EXPECT_EQ(types(withoutReflection), expected);
}

TEST_F(ZelkContainerTest, EachJoinedMeetingGetsItsOwnFilledContainer)
{
    auto delegate = startUp({});
    auto container = delegate->container();
    auto joinManager = container->resolveRequired<clientcore::MeetingJoinManagerProtocol>();

    std::vector<std::shared_ptr<clientcore::MediaStatusEventEmitterProtocol>> emitters;
    for (const char* meetingID : {"100200300", "400500600"}) {
        SCOPED_TRACE(meetingID);
        ASSERT_TRUE(joinAndWait(*joinManager, meetingID));
        auto meetingContainer = joinManager->currentMeetingContainer();
        ASSERT_NE(meetingContainer, nullptr);
        EXPECT_EQ(meetingContainer->parent(), container);
        EXPECT_TRUE(meetingContainer->hasRegistration(typeid(clientcore::MediaStatusEventEmitterProtocol)));
        emitters.push_back(meetingContainer->resolveRequired<clientcore::MediaStatusEventEmitterProtocol>());
        EXPECT_EQ(emitters.back(), meetingContainer->resolve<clientcore::MediaStatusEventEmitterProtocol>());
        EXPECT_EQ(meetingContainer->resolve<app::ApplicationStateProtocol>(), delegate->applicationState());
        joinManager->leave();
        clock.runUntilIdle();
    }
    EXPECT_NE(emitters[0], emitters[1]);
}
