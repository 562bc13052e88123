// The state dump of the running app: over the program's own container (with the meeting core's services
// reflected, as the program makes it) and Alice signed in through the simulated service's REST side, the
// dump names what a diagnosis asks first (who is signed in, the meeting's state, the chosen devices),
// holds the services' and the screens' state rather than empty objects, and keeps Alice's token out.

#include "ShellFixture.h"

#include "app/maintenance/StateDebugger.h"
#include "app/session/UserSessionManager.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/simservice/rest/SimRESTService.h"
#include "platform/foundation/URLProtocol.h"
#include "platform/kit/controllers/WindowController.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

using namespace shelltest;

namespace {

class StateDumpTest : public ShellFixture {
protected:
    StateDumpTest()
    {
        rest = simservice::SimRESTService::create(service);
        rest->loadAppClients(*simservice::SimRESTService::defaultAppClientsPath());
        rest->install();
        noDaemon = foundation::URLProtocol::registerHandler(
            std::nullopt, "127.0.0.1",
            [](const std::shared_ptr<foundation::URLProtocolResponder>& responder) {
                responder->respond(503);
            });
        app::AppDelegate::Options options;
        options.arguments = std::vector<std::string>{};
        options.configureLogging = false;
        options.makeContainer = [this] {
            return app::ZelkContainer::createContainer(true, [this](clientcore::ApplicationComponents& c) {
                c.service = service;
                c.analytics = analytics;
            });
        };
        delegate = std::make_shared<app::AppDelegate>(std::move(options));
        kit::Application::shared().setDelegate(delegate);
        delegate->applicationDidFinishLaunching();
        container = delegate->container();
        session = container->resolveRequired<basecore::UserSessionProtocol>();
        sessions = container->resolveRequired<app::UserSessionManagerProtocol>();
        if (session->signedIn()->value())
            sessions->signOut();
        std::filesystem::remove_all(logs);
    }
    ~StateDumpTest() override
    {
        if (session->signedIn()->value())
            sessions->signOut();
        if (delegate->windowController)
            delegate->windowController->close();
        std::filesystem::remove_all(logs);
    }

    void signInAsAlice()
    {
        sessions->signIn(
            "alice@corvana.example", "alice-demo-pass", [] {}, [] { FAIL() << "Alice's sign-in failed"; },
            basecore::Cluster::fromCluster(basecore::KnownClusterType::production));
        ASSERT_TRUE(clock.runUntil([&] { return session->signedIn()->value(); }));
        clock.advance(1000);
        clock.runUntilIdle();
    }

    nlohmann::json dump()
    {
        app::StateDebugger debugger([c = container] { return c; }, logs);
        const auto path = debugger.dumpStateToFile(false);
        EXPECT_TRUE(path.has_value());
        if (!path)
            return nlohmann::json::object();
        std::ifstream file(*path);
        return nlohmann::json::parse(file);
    }

    static std::string valueOf(const nlohmann::json& json, const char* object, const char* property)
    {
        if (!json.contains(object) || !json[object].contains(property))
            return "<absent>";
        return json[object][property].get<std::string>();
    }

    std::shared_ptr<simservice::SimRESTService> rest;
    foundation::URLProtocol::Registration noDaemon;
    std::shared_ptr<app::AppDelegate> delegate;
    std::shared_ptr<basecore::Container> container;
    std::shared_ptr<basecore::UserSessionProtocol> session;
    std::shared_ptr<app::UserSessionManagerProtocol> sessions;
    std::filesystem::path logs =
        std::filesystem::path(::testing::TempDir()) / "state-dump-of-the-app" / "logs";
};

TEST_F(StateDumpTest, NamesWhoIsSignedInTheMeetingsStateAndTheChosenDevices)
{
    signInAsAlice();
    if (HasFatalFailure())
        return;
    auto json = dump();
    EXPECT_EQ(valueOf(json, "UserSession", "fullName"), "Alice Andersen");
    EXPECT_EQ(valueOf(json, "UserSession", "email"), "alice@corvana.example");
    EXPECT_EQ(valueOf(json, "UserSession", "signedIn"), "true");
    EXPECT_EQ(valueOf(json, "MeetingJoinManager", "meetingState"), "idle");
    for (const char* device : {"selectedCamera", "selectedMicrophone", "selectedSpeaker"})
        EXPECT_NE(valueOf(json, "AVDeviceManager", device).find("Simulated"), std::string::npos) << device;
    EXPECT_EQ(valueOf(json, "UserSession", "userToken"), "<redacted>");

    // The services say what they hold: those of the session, the meeting, the devices, the dashboard, the
    // calendar and the first-run hints each write their state, and the stateless ones (the service's REST
    // clients, the file and bundle wrappers) are the rest.
    for (const char* stateful : {"UserSession",
                                 "UserSessionManager",
                                 "SignInUIManager",
                                 "ApplicationState",
                                 "MeetingJoinManager",
                                 "ZelkMeetingJoinManager",
                                 "AVDeviceManager",
                                 "DevicePreferenceManager",
                                 "PermissionManager",
                                 "DashboardUIManager",
                                 "CalendarAuthUIManager",
                                 "CalendarAuthManager",
                                 "UpcomingMeetingManager",
                                 "RecentMeetingManager",
                                 "FTUEManager",
                                 "OutOfMeetingDialogUIManager",
                                 "RoomManager",
                                 "AppOwnerManager",
                                 "OutOfMeetingClusterProvider",
                                 "UpdateManager"}) {
        EXPECT_TRUE(json.contains(stateful) && !json[stateful].empty()) << stateful << "\n" << json.dump(2);
    }
    std::size_t filled = 0;
    for (const auto& [key, properties] : json.items())
        filled += properties.empty() ? 0 : 1;
    EXPECT_GE(filled, 45u) << json.dump(2);
    EXPECT_FALSE(json.contains("JoinFlowUIManager")) << "no meeting, no meeting container";

    // In a meeting the meeting's own services join the dump and the state says so.
    auto joins = container->resolveRequired<clientcore::MeetingJoinManagerProtocol>();
    ASSERT_TRUE(joinAndWait(*joins, "100200300"));
    json = dump();
    EXPECT_EQ(valueOf(json, "MeetingJoinManager", "meetingState"), "inMeeting");
    EXPECT_EQ(valueOf(json, "MeetingJoinManager", "meetingID"), "100200300");
    EXPECT_TRUE(json.contains("JoinFlowUIManager")) << json.dump(2);
    EXPECT_FALSE(json["JoinFlowUIManager"].empty());
    // The meeting's session, its roster, the mute state, and the capture and video managers say what
    // they hold; the meeting's passcodes stay out.
    EXPECT_EQ(valueOf(json, "MeetingSession", "meetingID"), "100200300");
    EXPECT_NE(valueOf(json, "MeetingSession", "isModerator"), "<absent>");
    EXPECT_NE(valueOf(json, "RosterManager", "participants").find("Tess Tester"), std::string::npos)
        << json["RosterManager"].dump();
    for (const char* property : {"localAudioMuted", "videoMuted"})
        EXPECT_NE(valueOf(json, "MuteManager", property), "<absent>") << property;
    for (const char* property : {"applicationActive", "captureActive"})
        EXPECT_NE(valueOf(json, "CaptureActivationManager", property), "<absent>") << property;
    EXPECT_NE(valueOf(json, "VideoViewManagerWrapper", "activeStreams"), "<absent>");
    for (const auto& [name, value] : json["MeetingSession"].items())
        EXPECT_EQ(name.find("asscode"), std::string::npos) << name;

    // No value anywhere is Alice's session token.
    const auto token = session->userToken()->value();
    ASSERT_TRUE(token && token->token());
    EXPECT_EQ(json.dump().find(*token->token()), std::string::npos);
    joins->leave();
    clock.advance(2000);
    clock.runUntilIdle();
}

} // namespace
