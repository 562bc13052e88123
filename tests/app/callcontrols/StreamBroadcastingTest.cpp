// The live stream: its destination and events, who may start and stop it, the start page's address
// and stopping through the gateway; and the stop confirmation's state.

#include "app/callcontrols/Stream_Broadcasting/StreamBroadcastingManager.h"
#include "app/callcontrols/Stream_Broadcasting/StreamBroadcastingUIManager.h"
#include "frameworks/api/HTTPHelpers.h"
#include "frameworks/api/QACError.h"
#include "frameworks/api/ScheduledMeetingService.h"
#include "frameworks/api/SocialMediaGatewayService.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/support/common/RecordingWorkspace.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using app::BroadcastDestination;
using clientcore::SocialMediaStream;
using foundation::LogLevel;

using Session = apptest::FakeMeetingSession;

// A moderator's meeting on the production cluster, with a download host, a meeting token, an owner and
// a gateway; the token names a meeting of its own, which the gateway requests must not take.
std::shared_ptr<Session> streamingSession()
{
    // A fresh session on each call lets a case spoil its own copy, for instance by removing the
    // token, without touching the cases after it.
    auto session = std::make_shared<Session>();
    session->id = "400500600";
    session->moderator->setValue(true);
    session->clusterValue = basecore::Cluster::fromCluster(basecore::KnownClusterType::production);
    session->downloadHost = "download.corvana.example";
    // The second value is the token's own meeting ID. It differs from the session's id, so a
    // request that passed this token on unchanged would carry "stale" and fail the stop test,
    // which expects 400500600.
    session->token = api::MeetingToken{"meeting-secret-token", "stale"};
    auto meeting = std::make_shared<api::ScheduledMeeting>();
    // This owner's number comes back as the uid parameter of the start page, "1001" in the
    // expected query.
    meeting->owner = api::ScheduledMeetingOwner{1001};
    session->scheduled = meeting;
    session->gateway = foundation::URL::fromString("https://api.corvana.example/v1/gateway");
    return session;
}

// Keeps the requests; the test answers them.
class Gateway final : public api::SocialMediaGatewayServiceProtocol {
public:
    std::vector<api::MeetingToken> tokenRequests;
    // One slot for each handler, while the requests pile up in the vectors: a second request
    // replaces the handlers of the first, so a test answers the latest one.
    api::SuccessHandler<std::string> tokenSucceed;
    api::FailureHandler tokenFail;
    struct Stop {
        std::string meetingID, streamID, gatewayToken;
    };
    std::vector<Stop> stops;
    api::EmptySuccessHandler stopSucceed;
    api::FailureHandler stopFail;

    void getGatewayToken(const api::MeetingToken& meetingToken, api::SuccessHandler<std::string> onSucceed,
                         api::FailureHandler onFail) override
    {
        // Nothing is answered here, so the manager stays between its two steps until the test
        // calls tokenSucceed or tokenFail. That pause is what lets a test look at the token
        // request before a stop request exists.
        tokenRequests.push_back(meetingToken);
        tokenSucceed = std::move(onSucceed);
        tokenFail = std::move(onFail);
    }
    void stopStream(const std::string& meetingID, const std::string& streamID,
                    const std::string& gatewayToken, api::EmptySuccessHandler onSucceed,
                    api::FailureHandler onFail) override
    {
        // The three strings are stored in the order of Stop's fields. As they share one type,
        // swapping two of them would still compile and would show up just in the checks of the
        // stop test.
        stops.push_back({meetingID, streamID, gatewayToken});
        stopSucceed = std::move(onSucceed);
        stopFail = std::move(onFail);
    }
};

// The fixture builds the collaborators but not the manager. A test first sets up the session and
// then calls make(), and one that replaces the session must call make() again, because the manager
// was given the earlier pointer.
class StreamBroadcasting : public ::testing::Test {
protected:
    std::shared_ptr<Session> session = streamingSession();
    std::shared_ptr<testsupport::RecordingWorkspace> workspace =
        std::make_shared<testsupport::RecordingWorkspace>();
    std::shared_ptr<clientcore::LiveMeetingStateManager> liveState =
        std::make_shared<clientcore::LiveMeetingStateManager>(false, nullptr);
    std::shared_ptr<Gateway> gateway = std::make_shared<Gateway>();
    std::shared_ptr<app::StreamBroadcastingManager> manager;
    // Filled by the subscriptions in make() and not cleared there, so a test that calls make()
    // several times would count the events of its earlier managers too.
    std::vector<app::StreamBroadcastingManagerEventMetadata> started, stopped;
    // Declared last and therefore destroyed first, while the vectors that the handlers write to
    // through this still exist.
    talvo::Lifetime lifetime;

    void make(std::optional<std::string> hostSetting = std::nullopt)
    {
        // Without an argument the host setting is empty and the start page's host comes from the
        // session's downloadHost.
        manager = app::StreamBroadcastingManager::create(session, workspace, liveState, gateway, hostSetting);
        manager->events().broadcastStarted.subscribe(lifetime,
                                                     [this](const auto& m) { started.push_back(m); });
        manager->events().broadcastStopped.subscribe(lifetime,
                                                     [this](const auto& m) { stopped.push_back(m); });
    }
    void stream(std::optional<std::string> consumer)
    {
        // No consumer means that the meeting reports no stream. Otherwise the stream is always
        // "stream-7", the ID that the stop request must carry, and just the consumer differs
        // between tests.
        liveState->setSocialMediaStream(consumer ? std::optional<SocialMediaStream>({"stream-7", *consumer})
                                                 : std::nullopt);
    }
};

TEST_F(StreamBroadcasting, theDestinationOfAStreamFollowsItsConsumerTheFeaturesAndTheLastStartFromHere)
{
    struct Case {
        bool facebook, workplace;
        const char* consumer;
        std::optional<BroadcastDestination> startedHere;
        std::optional<BroadcastDestination> expected;
    };
    // FBLive can mean either destination. With one feature on, that feature decides, even against
    // the last start from here (first two rows). With both on, the last start decides, and
    // facebookLive is taken when there was none. With neither on, the answer is facebookLive as
    // well. A consumer that is not known gives no destination and a warning.
    const Case cases[] = {
        {false, true, "FBLive", std::nullopt, BroadcastDestination::workplace},
        {true, false, "FBLive", BroadcastDestination::workplace, BroadcastDestination::facebookLive},
        {true, true, "FBLive", std::nullopt, BroadcastDestination::facebookLive},
        {true, true, "FBLive", BroadcastDestination::workplace, BroadcastDestination::workplace},
        {false, false, "FBLive", std::nullopt, BroadcastDestination::facebookLive},
        {true, true, "YouTube", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.consumer) + " fb " + std::to_string(c.facebook) + " wp " +
                     std::to_string(c.workplace));
        session->meetingFeatures.facebookStreaming = c.facebook;
        session->meetingFeatures.workplaceStreaming = c.workplace;
        // The live state outlives the case. Clearing it before make() gives the new manager a
        // meeting without a stream, so that it sees this case's stream arrive after the start
        // below.
        stream(std::nullopt);
        make();
        if (c.startedHere)
            manager->startBroadcasting(*c.startedHere);
        // Capturing begins after the start, so that the warning looked for can come just from the
        // stream's arrival.
        testsupport::LogCapture log;
        stream(c.consumer);
        EXPECT_EQ(manager->broadcastDestination()->value(), c.expected);
        if (!c.expected) {
            EXPECT_TRUE(log.contains(LogLevel::warning, std::string("Unknown broadcast stream destination ") +
                                                            c.consumer + " from Live Meeting"));
        }
    }
}

TEST_F(StreamBroadcasting, startAndStopFireOnceEachWithThePreviousDestinationAndTheModeratorFlag)
{
    // With this feature on, FBLive resolves to workplace, which is the destination expected in
    // both events.
    session->meetingFeatures.workplaceStreaming = true;
    make();
    stream("FBLive");
    stream("FBLive"); // the same stream again changes nothing
    // The flag changes between start and stop, so the two events must differ: true in the first,
    // false in the second. A manager that remembered the flag from the start would report true
    // twice.
    session->moderator->setValue(false);
    stream(std::nullopt);
    // Clearing a stream that is already gone must not fire a second stop.
    stream(std::nullopt);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0],
              (app::StreamBroadcastingManagerEventMetadata{BroadcastDestination::workplace, true}));
    ASSERT_EQ(stopped.size(), 1u);
    // By now the live state holds no stream, so the destination in this event has to be the one
    // the manager knew before the change.
    EXPECT_EQ(stopped[0],
              (app::StreamBroadcastingManagerEventMetadata{BroadcastDestination::workplace, false}));
}

TEST_F(StreamBroadcasting, mayBroadcastOnlyToAnEnabledDestinationAsAModeratorWithAGateway)
{
    struct Case {
        bool moderator, gateway, facebook;
        bool mayStop, mayFacebook, mayWorkplace;
    };
    // Stopping needs a moderator and a gateway, but neither an enabled destination nor a running
    // stream: in the last row facebookStreaming is off and mayStop is still true. Starting needs
    // the destination's feature as well. The workplace feature is never switched on here, hence
    // false throughout the last column.
    const Case cases[] = {
        {true, true, true, true, true, false},
        {false, true, true, false, false, false},
        {true, false, true, false, false, false},
        {true, true, false, true, false, false},
    };
    for (const auto& c : cases) {
        session->moderator->setValue(c.moderator);
        session->gateway =
            c.gateway ? foundation::URL::fromString("https://api.corvana.example") : std::nullopt;
        session->meetingFeatures.facebookStreaming = c.facebook;
        make();
        EXPECT_EQ(manager->isAllowedToStopBroadcast(), c.mayStop);
        EXPECT_EQ(manager->isAllowedToBroadcast(BroadcastDestination::facebookLive), c.mayFacebook);
        EXPECT_EQ(manager->isAllowedToBroadcast(BroadcastDestination::workplace), c.mayWorkplace);
    }
}

TEST_F(StreamBroadcasting, theStartPageIsTheServicesHTTPSDownloadPageWithTheMeetingsIdentity)
{
    struct Case {
        basecore::KnownClusterType cluster;
        BroadcastDestination destination;
        const char* env;
        const char* fbw;
    };
    // The cluster decides env and the destination decides fbw. Changing both from row to row
    // covers the two values of each in two cases.
    const Case cases[] = {
        {basecore::KnownClusterType::production, BroadcastDestination::facebookLive, "live", "false"},
        {basecore::KnownClusterType::stage, BroadcastDestination::workplace, "stage", "true"},
    };
    for (const auto& c : cases) {
        session->clusterValue = basecore::Cluster::fromCluster(c.cluster);
        // The workspace is shared by the cases, and the check below counts exactly one opened
        // page.
        workspace->opened.clear();
        make();
        testsupport::LogCapture log;
        manager->startBroadcasting(c.destination);
        ASSERT_EQ(workspace->opened.size(), 1u);
        const auto& page = workspace->opened[0];
        EXPECT_EQ(page.scheme(), "https");
        EXPECT_EQ(page.host(), "download.corvana.example");
        EXPECT_EQ(page.percentEncodedPath(), "/desktop/corvana-fblive/index.html");
        const auto query = api::queryDictionary(page);
        // Comparing the whole map makes an extra parameter fail as surely as a missing one. The
        // mid value is the session's id and not the "stale" ID inside the token.
        EXPECT_EQ(query, (std::map<std::string, std::string>{{"env", c.env},
                                                             {"mid", "400500600"},
                                                             {"mat", "meeting-secret-token"},
                                                             {"uid", "1001"},
                                                             {"fbw", c.fbw}}));
        EXPECT_FALSE(log.contains("meeting-secret-token")) << "the token is logged";
        EXPECT_FALSE(log.contains("download.corvana.example")) << "the page's address is logged";
        // Opening the page does not make a stream. The destination and the started event follow
        // the live state, which this test leaves without one.
        EXPECT_TRUE(manager->broadcastDestination()->value() == std::nullopt) << "no stream is reported yet";
        EXPECT_TRUE(started.empty());
    }
}

TEST_F(StreamBroadcasting, aStartThatCannotMakeASafeCompletePageOpensNothingAndWarns)
{
    struct Case {
        const char* what;
        // Applied to a fresh session before the manager is made, so each case lacks one thing and
        // has the rest in order.
        std::function<void(Session&)> change;
        std::optional<std::string> setting;
        const char* warning;
    };
    // In the four rows with a setting the session still has its valid download host. That no page
    // opens shows that a rejected setting is not quietly replaced by the session's host.
    const Case cases[] = {
        {"a cluster of no known type",
         [](Session& s) {
             s.clusterValue =
                 basecore::Cluster::withWebURL(*foundation::URL::fromString("https://other.example"));
         },
         std::nullopt, "Unknown SMG environment for Brask cluster https://other.example"},
        {"no download host", [](Session& s) { s.downloadHost.reset(); }, std::nullopt,
         "no software-download host"},
        {"an http host setting", [](Session&) {}, "http://download.corvana.example", "not an HTTPS address"},
        {"a foreign host setting", [](Session&) {}, "download.elsewhere.example", "not the service's"},
        {"a setting with a path", [](Session&) {}, "https://download.corvana.example/x", "more than a host"},
        {"a setting that is no host", [](Session&) {}, "evil.example/x?y=", "not a host name"},
        {"no meeting token", [](Session& s) { s.token->token.reset(); }, std::nullopt, "no meeting token"},
        {"no owner", [](Session& s) { s.scheduled = std::make_shared<api::ScheduledMeeting>(); },
         std::nullopt, "owner is not known"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // This must come before make(), which hands the current session to the manager. Reusing
        // the old one would carry over what an earlier case removed, and the wrong warning could
        // appear.
        session = streamingSession();
        c.change(*session);
        workspace->opened.clear();
        make(c.setting);
        testsupport::LogCapture log;
        manager->startBroadcasting(BroadcastDestination::facebookLive);
        // A warning alone is not enough: the page must not be opened in an incomplete form either,
        // for instance with an empty mat or uid.
        EXPECT_TRUE(workspace->opened.empty());
        EXPECT_TRUE(log.contains(LogLevel::warning, c.warning))
            << "warnings: " << log.messages(LogLevel::warning).size();
    }
}

TEST_F(StreamBroadcasting, aHostSettingOfTheServicesOwnDomainIsTaken)
{
    // A setting may be a full HTTPS address without a path or a bare host name, in upper or lower
    // case. Both forms end as download2.corvana.example and take precedence over the session's
    // download.corvana.example.
    for (const char* setting : {"https://download2.corvana.example", "DOWNLOAD2.corvana.example"}) {
        workspace->opened.clear();
        make(setting);
        manager->startBroadcasting(BroadcastDestination::facebookLive);
        ASSERT_EQ(workspace->opened.size(), 1u) << setting;
        EXPECT_EQ(workspace->opened[0].host(), "download2.corvana.example");
    }
}

TEST_F(StreamBroadcasting, stopAsksTheGatewayForItsTokenThenStopsTheRunningStream)
{
    session->meetingFeatures.facebookStreaming = true;
    make();
    // The stream has to be reported before the stop, since its ID is taken from the live state and
    // a stop without a stream sends nothing.
    stream("FBLive");
    testsupport::LogCapture log;
    manager->stopBroadcasting();
    ASSERT_EQ(gateway->tokenRequests.size(), 1u);
    EXPECT_EQ(gateway->tokenRequests[0].meetingID, "400500600") << "the token names this meeting";
    EXPECT_EQ(gateway->tokenRequests[0].token, "meeting-secret-token");
    // Answering the token request is what sets off the second step. The stop request then joins
    // three sources: the meeting ID from the session, the stream ID from the live state and the
    // gateway token from this answer.
    gateway->tokenSucceed("gateway-1");
    ASSERT_EQ(gateway->stops.size(), 1u);
    EXPECT_EQ(gateway->stops[0].meetingID, "400500600");
    EXPECT_EQ(gateway->stops[0].streamID, "stream-7");
    EXPECT_EQ(gateway->stops[0].gatewayToken, "gateway-1");
    gateway->stopSucceed();
    EXPECT_TRUE(log.contains(LogLevel::info, "Successfully stopped broadcast stream."));
    // Neither the gateway's token nor the meeting's may reach the log, on the successful path as
    // well.
    EXPECT_FALSE(log.contains("gateway-1"));
    EXPECT_FALSE(log.contains("meeting-secret-token"));
}

TEST_F(StreamBroadcasting, failuresOfTheGatewayAreLoggedAndTheStreamKeepsItsDestinationWhileItRuns)
{
    struct Case {
        bool tokenFails;
        std::optional<api::QACError> error;
        const char* logged;
    };
    // The first row fails at the token, the other two at the stop itself. An absent error is
    // logged as "unknown error". The last row gives just the beginning of the message, because
    // what follows it depends on the error.
    const Case cases[] = {
        {true, std::nullopt, "Failed to get SMG token while stopping broadcast stream: unknown error"},
        {false, std::nullopt, "Failed to stop broadcast stream: unknown error"},
        {false, api::QACError{api::GenericError::badRequest, std::nullopt, std::nullopt, "refused"},
         "Failed to stop broadcast stream: "},
    };
    for (const auto& c : cases) {
        session->meetingFeatures.facebookStreaming = true;
        // Ends the stream of the previous case before a new manager is made, so that each manager
        // sees its own stream start.
        stream(std::nullopt);
        make();
        stream("FBLive");
        testsupport::LogCapture log;
        // The gateway is shared by the cases, but this call replaces the stored token handlers, so
        // the answers below reach the current manager.
        manager->stopBroadcasting();
        if (c.tokenFails) {
            gateway->tokenFail(c.error);
        } else {
            gateway->tokenSucceed("gateway-2");
            gateway->stopFail(c.error);
        }
        EXPECT_TRUE(log.contains(LogLevel::error, c.logged)) << c.logged;
        // A failed stop leaves the destination alone. It goes when the live state reports that the
        // stream has ended, not when a stop is requested.
        EXPECT_EQ(manager->broadcastDestination()->value(), BroadcastDestination::facebookLive)
            << "the meeting still reports the stream, so its tile keeps END";
    }
}

TEST_F(StreamBroadcasting, stopIsRefusedOrSkippedWithoutRightsOrWithoutAStream)
{
    make();
    {
        // The inner scope ends this capture before the next one begins. Here the user is a
        // moderator, so the missing stream is the sole reason to skip, and it is logged as info
        // and not as a warning.
        testsupport::LogCapture log;
        manager->stopBroadcasting();
        EXPECT_TRUE(log.contains(LogLevel::info, "No stream is currently being broadcast"));
    }
    stream("FBLive");
    // Changed after make(), so the manager has to read the flag at the time of the stop and not
    // keep the value it was built with.
    session->moderator->setValue(false);
    testsupport::LogCapture log;
    manager->stopBroadcasting();
    EXPECT_TRUE(log.contains(LogLevel::warning, "Not allowed to stop broadcasting live stream, ignoring."));
    // Covers both attempts, as the gateway's list is not cleared between them.
    EXPECT_TRUE(gateway->tokenRequests.empty());
}

TEST(StreamBroadcastingUIManager, holdsTheConfirmationsVisibilityAndTheButtonWidth)
{
    // Needs no session, workspace or gateway: it holds two values, which start as hidden and 0.0
    // and change just through the setters.
    app::StreamBroadcastingUIManager manager;
    EXPECT_FALSE(manager.isStopBroadcastingStreamDialogVisible()->value());
    EXPECT_EQ(manager.liveStreamButtonWidthAndRightMargin()->value(), 0.0);
    manager.setStopBroadcastingStreamDialogVisibility(true);
    manager.setLiveStreamButtonWidthAndRightMargin(112);
    EXPECT_TRUE(manager.isStopBroadcastingStreamDialogVisible()->value());
    EXPECT_EQ(manager.liveStreamButtonWidthAndRightMargin()->value(), 112.0);
}

} // namespace
