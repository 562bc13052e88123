#include "tests/support/clientcore/CoreFixture.h"

#include "frameworks/api/AppAuthenticationService.h"
#include "frameworks/api/BraskTokenRefreshHandler.h"
#include "frameworks/api/ScheduledMeetingService.h"
#include "frameworks/api/UserAuthenticationService.h"
#include "frameworks/api/UserService.h"
#include "frameworks/basecore/AnalyticsRecorder.h"
#include "frameworks/basecore/AppOwnerManager.h"
#include "frameworks/basecore/Cluster.h"
#include "frameworks/basecore/OutOfMeetingClusterProviderProtocol.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserDefaultsSessionPersistence.h"
#include "frameworks/basecore/UserSession.h"
#include "frameworks/basecore/ZelkSessionProvider.h"
#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/clientcore/ChatManager.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/MeetingSession.h"
#include "frameworks/clientcore/ModeratorActionsManager.h"
#include "frameworks/clientcore/MuteControlManager.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/clientcore/StreamDetailsManager.h"
#include "frameworks/clientcore/VideoAbsenceManager.h"
#include "frameworks/simservice/SimMeetingSession.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/URLSession.h"

using namespace clientcore;
using clientcoretest::CoreFixture;

namespace {

// The join's visible steps, in the order they happened.
class JoinRecorder {
public:
    explicit JoinRecorder(const std::shared_ptr<MeetingJoinManager>& manager)
        : _manager(manager)
    {
        manager->meetingState()->onChange(_lifetime, [this] {
            steps.push_back("state " + std::to_string(int(_manager->meetingState()->value())));
        });
        manager->currentMeetingSession()->onChange(_lifetime, [this] {
            steps.push_back(_manager->currentMeetingSession()->value() ? "session" : "no session");
        });
        manager->events().beforeJoining.subscribe(_lifetime, [this](const JoinInformation& info) {
            steps.push_back("beforeJoining " + info.meetingID.value_or(""));
        });
        manager->events().joinFailed.subscribe(_lifetime, [this](MeetingJoinFailureReason reason) {
            steps.push_back("joinFailed " + std::string(kMeetingJoinFailureReasons.rawValue(reason)));
        });
    }
    std::vector<std::string> steps;

private:
    std::shared_ptr<MeetingJoinManager> _manager;
    talvo::Lifetime _lifetime;
};

} // namespace

class JoinManagerTest : public CoreFixture {};

TEST_F(JoinManagerTest, SuccessfulJoinKeepsTheOrderTheAppReliesOn)
{
    JoinRecorder recorder(joinManager);
    bool containerWasFilled = false;
    delegate->onConfigure = [&](const std::shared_ptr<basecore::Container>& container) {
        recorder.steps.push_back("configure");
        // The core's services are there before the app resolves anything, and the session is not yet
        // published.
        containerWasFilled = container->resolve<RosterManagerProtocol>() &&
                             container->resolve<MeetingSessionProtocol>() &&
                             !joinManager->currentMeetingSession()->value();
    };
    bool completed = false;
    joinManager->join(information("100200300"), [&] {
        recorder.steps.push_back("completion");
        EXPECT_EQ(joinManager->meetingState()->value(), MeetingState::joining);
        completed = true;
    });
    EXPECT_EQ(joinManager->currentJoinMode()->value(), JoinMode(JoinMode::Case::allCapabilities));
    clock.advance(1000);
    ASSERT_TRUE(completed);
    EXPECT_TRUE(containerWasFilled);
    const std::vector<std::string> expected{
        "state 1", "beforeJoining 100200300", "state 2", "configure", "session", "completion", "state 3"};
    EXPECT_EQ(recorder.steps, expected);
    auto session = joinManager->currentMeetingSession()->value();
    EXPECT_EQ(session->meetingID(), "100200300");
    EXPECT_FALSE(session->selfIsModerator());
    EXPECT_TRUE(session->meetingGUID() && session->participantGUID());
    EXPECT_EQ(session->container(), joinManager->currentMeetingContainer());
    EXPECT_EQ(joinManager->startSource()->value(), MeetingStartSource::meetingID());
    // The stand-up is on Alice's schedule as "Design review": the entry's ID and owner come from the
    // schedule, the title stays the meeting's own, as its participants see it.
    auto scheduled = session->scheduledMeeting();
    ASSERT_TRUE(scheduled);
    EXPECT_EQ(scheduled->id, "sched-1");
    EXPECT_EQ(scheduled->title, "Team stand-up");
    EXPECT_EQ(session->meetingTitle(), "Team stand-up");
    EXPECT_EQ(scheduled->owner->id, 1001);
    EXPECT_EQ(scheduled->participantWebJoinURL, "https://corvana.example/100200300");
    EXPECT_EQ(session->meetingJoinLink(), "https://corvana.example/100200300");
    EXPECT_TRUE(session->features().chat);
    EXPECT_TRUE(session->features().breakoutSession); // the enterprise's features
}

TEST_F(JoinManagerTest, EveryFailureReasonComesAsJoinFailedThenIdle)
{
    // Events cannot be unsubscribed from, so one recorder serves every case.
    JoinRecorder recorder(joinManager);
    for (int raw = 0; raw <= static_cast<int>(MeetingJoinFailureReason::unexpected); ++raw) {
        auto reason = static_cast<MeetingJoinFailureReason>(raw);
        recorder.steps.clear();
        service->failNextJoin(static_cast<simservice::JoinRefusal>(raw));
        EXPECT_FALSE(joinAndWait(information("100200300")));
        const std::vector<std::string> expected{
            "state 1", "beforeJoining 100200300", "state 2",
            "joinFailed " + std::string(kMeetingJoinFailureReasons.rawValue(reason)), "state 0"};
        EXPECT_EQ(recorder.steps, expected) << kMeetingJoinFailureReasons.rawValue(reason);
        EXPECT_FALSE(joinManager->currentMeetingSession()->value());
        EXPECT_FALSE(joinManager->currentJoinMode()->value());
        EXPECT_TRUE(delegate->containers.empty());
    }
}

TEST_F(JoinManagerTest, TheWorldsRefusalsReachTheApp)
{
    talvo::Lifetime lifetime;
    struct Case {
        const char* meetingID;
        std::optional<std::string> passcode;
        MeetingJoinFailureReason reason;
    };
    const Case cases[] = {
        {"200300400", {}, MeetingJoinFailureReason::meetingLocked},
        {"300400500", {}, MeetingJoinFailureReason::passcodeRequired},
        {"300400500", "0000", MeetingJoinFailureReason::invalidPasscode},
        {"123", {}, MeetingJoinFailureReason::meetingNotFound},
        {"600700800", {}, MeetingJoinFailureReason::tooManyParticipants},
        {"800900100", {}, MeetingJoinFailureReason::fraudLock},
    };
    for (const auto& c : cases) {
        std::optional<MeetingJoinFailureReason> failure;
        joinManager->events().joinFailed.subscribeOnce(
            lifetime, [&](MeetingJoinFailureReason reason) { failure = reason; });
        joinAndWait(information(c.meetingID, c.passcode));
        EXPECT_EQ(failure, c.reason) << c.meetingID;
    }
    service->setNetworkAvailable(false);
    std::optional<MeetingJoinFailureReason> failure;
    joinManager->events().joinFailed.subscribeOnce(
        lifetime, [&](MeetingJoinFailureReason reason) { failure = reason; });
    joinAndWait(information("100200300"));
    EXPECT_EQ(failure, MeetingJoinFailureReason::networkError);
}

TEST_F(JoinManagerTest, LeaveAbandonsAJoinInProgressAndItsLateAnswer)
{
    JoinRecorder recorder(joinManager);
    bool completed = false;
    joinManager->join(information("100200300"), [&] { completed = true; });
    joinManager->leave();
    clock.advance(5000);
    EXPECT_FALSE(completed);
    const std::vector<std::string> expected{"state 1", "beforeJoining 100200300", "state 2",
                                            "joinFailed cancelled", "state 0"};
    EXPECT_EQ(recorder.steps, expected);
    EXPECT_TRUE(delegate->containers.empty());
}

TEST_F(JoinManagerTest, LeavingReleasesTheMeetingAndANewMeetingGetsNewServices)
{
    ASSERT_TRUE(joinAndWait(information("100200300")));
    auto firstRoster = meetingService<RosterManagerProtocol>();
    auto permissions = meetingService<PermissionManagerProtocol>();
    ASSERT_TRUE(firstRoster && permissions);
    EXPECT_FALSE(core->container()->resolve<JoinModeManagerProtocol>()); // meeting scope only
    // The meeting's join mode is followed while the meeting lasts, and by nobody once it has gone.
    auto firstJoinMode = meetingService<JoinModeManagerProtocol>()->joinMode();
    EXPECT_EQ(firstJoinMode->subscriberCount(), 1u);

    joinManager->leave();
    EXPECT_EQ(joinManager->meetingState()->value(), MeetingState::leaving);
    clock.runUntilIdle();
    EXPECT_EQ(joinManager->meetingState()->value(), MeetingState::idle);
    EXPECT_FALSE(joinManager->currentMeetingSession()->value());
    EXPECT_FALSE(joinManager->currentJoinMode()->value());
    ASSERT_EQ(delegate->containers.size(), 1u);
    EXPECT_TRUE(delegate->containers[0].expired());
    EXPECT_EQ(firstJoinMode->subscriberCount(), 0u);

    ASSERT_TRUE(joinAndWait(information("100200300")));
    EXPECT_NE(meetingService<RosterManagerProtocol>(), firstRoster);
    EXPECT_EQ(meetingService<PermissionManagerProtocol>(), permissions);
}

TEST_F(JoinManagerTest, OnlyAModeratorEndsTheMeetingForEveryone)
{
    ASSERT_TRUE(joinAndWait(information("100200300")));
    auto live = joinManager->meetingSession()->live();
    joinManager->leave(joinManager->currentMeetingSession()->value(), 0);
    clock.runUntilIdle();
    EXPECT_TRUE(live->hasEnded());
    EXPECT_EQ(joinManager->meetingState()->value(), MeetingState::idle);

    ASSERT_TRUE(joinAndWait(information("100200300", "5555")));
    auto session = joinManager->meetingSession();
    EXPECT_TRUE(session->selfIsModerator());
    EXPECT_TRUE(session->leave(300));
}

TEST_F(JoinManagerTest, HoldConditionsKeepTheJoinShortOfTheMeeting)
{
    auto first = std::make_shared<talvo::StoredProperty<bool>>(true);
    auto second = std::make_shared<talvo::StoredProperty<bool>>(false);
    joinManager->addJoinHoldCondition(first);
    joinManager->addJoinHoldCondition(second);
    ASSERT_TRUE(joinAndWait(information("100200300")));
    EXPECT_EQ(joinManager->meetingState()->value(), MeetingState::joining);
    EXPECT_EQ(first->subscriberCount(), 1u);
    EXPECT_EQ(second->subscriberCount(), 1u);
    second->setValue(true);
    first->setValue(false);
    clock.runUntilIdle();
    EXPECT_EQ(joinManager->meetingState()->value(), MeetingState::joining);
    joinManager->removeJoinHoldCondition(second);
    clock.runUntilIdle();
    EXPECT_EQ(joinManager->meetingState()->value(), MeetingState::inMeeting);
    // The watches end with the wait: no condition is followed once the meeting has begun.
    EXPECT_EQ(first->subscriberCount(), 0u);
    EXPECT_EQ(second->subscriberCount(), 0u);
}

// Leaving a session that a hold condition keeps short of the meeting is a join that did not happen:
// it ends as a cancelled join, and a meeting that was entered ends without one.
TEST_F(JoinManagerTest, LeavingAHeldSessionEndsItAsACancelledJoin)
{
    auto held = std::make_shared<talvo::StoredProperty<bool>>(true);
    joinManager->addJoinHoldCondition(held);
    ASSERT_TRUE(joinAndWait(information("100200300")));
    ASSERT_EQ(joinManager->meetingState()->value(), MeetingState::joining);
    JoinRecorder recorder(joinManager);
    joinManager->leave();
    clock.runUntilIdle();
    const std::vector<std::string> expected{"state 4", "no session", "joinFailed cancelled", "state 0"};
    EXPECT_EQ(recorder.steps, expected);
    EXPECT_EQ(held->subscriberCount(), 0u);

    held->setValue(false);
    ASSERT_TRUE(joinAndWait(information("100200300")));
    ASSERT_EQ(joinManager->meetingState()->value(), MeetingState::inMeeting);
    recorder.steps.clear();
    joinManager->leave();
    clock.runUntilIdle();
    EXPECT_EQ(recorder.steps, (std::vector<std::string>{"state 4", "no session", "state 0"}));
}

// A join manager that goes while a join waits for its hold conditions stops following them.
TEST_F(JoinManagerTest, AJoinManagerThatGoesStopsFollowingTheHoldConditions)
{
    auto condition = std::make_shared<talvo::StoredProperty<bool>>(true);
    joinManager->addJoinHoldCondition(condition);
    ASSERT_TRUE(joinAndWait(information("100200300")));
    ASSERT_EQ(condition->subscriberCount(), 1u);
    std::weak_ptr<MeetingJoinManager> weakManager = joinManager;
    joinManager.reset();
    core.reset();
    clock.runUntilIdle();
    ASSERT_TRUE(weakManager.expired());
    EXPECT_EQ(condition->subscriberCount(), 0u);
    condition->setValue(false); // nothing is left to run
}

TEST_F(JoinManagerTest, JoinModeChangesDuringTheJoinAndTheMeeting)
{
    talvo::Lifetime lifetime;
    joinManager->join(information("100200300"), [] {});
    joinManager->changeJoinMode(ClientJoinMode::screenShareOnly);
    EXPECT_EQ(joinManager->currentJoinMode()->value(), JoinMode(JoinMode::Case::screenShareOnly));
    clock.advance(1000);
    auto joinMode = meetingService<JoinModeManagerProtocol>();
    ASSERT_TRUE(joinMode);
    EXPECT_EQ(joinMode->joinMode()->value(), JoinMode(JoinMode::Case::screenShareOnly));
    int updates = 0;
    joinMode->events().capabilitiesUpdated.subscribe(lifetime, [&] { ++updates; });
    joinManager->changeJoinMode(ClientJoinMode::phone);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(joinManager->currentJoinMode()->value(), JoinMode(JoinMode::Case::connectingPhone));
    EXPECT_FALSE(JoinMode(JoinMode::Case::screenShareOnly).allowAudioSend());
    EXPECT_FALSE(JoinMode(JoinMode::Case::screenShareOnly).allowVideoSend());
    EXPECT_TRUE(JoinMode(JoinMode::Case::phone).usesPairedAudio());
    EXPECT_EQ(JoinMode::fromRawValue("roomSystem"), JoinMode(JoinMode::Case::roomSystem));
    EXPECT_FALSE(JoinMode::fromRawValue("bogus"));
}

TEST_F(JoinManagerTest, EscalationByPasscode)
{
    ASSERT_TRUE(joinAndWait(information("300400500", "4321")));
    auto session = joinManager->currentMeetingSession()->value();
    EXPECT_FALSE(session->selfIsModerator());
    EXPECT_TRUE(joinManager->moderatorPresent()->value()); // Kate moderates

    std::optional<MeetingJoinFailureReason> failure;
    bool failed = false, succeeded = false;
    joinManager->escalateToModerator(
        "1111", [&] { succeeded = true; }, [&](auto reason) { failed = true, failure = reason; });
    EXPECT_TRUE(joinManager->escalationInProgress()->value());
    clock.advance(1000);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(failure, MeetingJoinFailureReason::invalidPasscode);
    EXPECT_FALSE(joinManager->escalationInProgress()->value());

    failed = false;
    joinManager->escalateToModerator(
        "9876", [&] { succeeded = true; }, [&](auto) { failed = true; });
    clock.advance(1000);
    EXPECT_TRUE(succeeded);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(session->selfIsModerator());
    EXPECT_TRUE(session->isModerator()->value());
}

TEST_F(JoinManagerTest, EscalationByTokenNeedsTheOwnersSignedInSession)
{
    ASSERT_TRUE(joinAndWait(information("500600700")) == false); // members only: sign-in needed

    std::optional<MeetingJoinFailureReason> failure;
    auto defaults = basecore::DefaultsStore::forSuite("com.corvananet.test.clientcore");
    auto userSession = std::make_shared<basecore::UserSession>(
        defaults, std::make_shared<basecore::UserDefaultsSessionPersistence>(defaults));
    core->container()->registerService<basecore::UserSessionProtocol>(
        [userSession](basecore::Resolver&) { return userSession; });

    // Signed in as Alice, who owns the stand-up: she joins it as a guest, then becomes moderator by token.
    ASSERT_TRUE(joinAndWait(information("100200300")));
    joinManager->escalateToModeratorWithUserToken([] { FAIL() << "no token yet"; },
                                                  [&](auto reason) { failure = reason; });
    clock.runUntilIdle();
    EXPECT_EQ(failure, MeetingJoinFailureReason::loginRequiredToStart);

    auto signedIn =
        std::get<simservice::SignedIn>(service->authenticate("dave@disabled.example", "dave-demo-pass"));
    userSession->setUserToken(std::make_shared<basecore::ZelkUserToken>(signedIn.token, std::nullopt));
    failure.reset();
    joinManager->escalateToModeratorWithUserToken([] { FAIL() << "not the owner"; },
                                                  [&](auto reason) { failure = reason; });
    clock.advance(1000);
    EXPECT_EQ(failure, MeetingJoinFailureReason::notAuthorizedToStart);

    auto alice =
        std::get<simservice::SignedIn>(service->authenticate("alice@corvana.example", "alice-demo-pass"));
    userSession->setUserToken(std::make_shared<basecore::ZelkUserToken>(alice.token, std::nullopt));
    bool succeeded = false;
    joinManager->escalateToModeratorWithUserToken([&] { succeeded = true; }, [](auto) { FAIL(); });
    clock.advance(1000);
    EXPECT_TRUE(succeeded);
    EXPECT_TRUE(joinManager->currentMeetingSession()->value()->selfIsModerator());
    defaults->removePersistentDomain("com.corvananet.test.clientcore");
}

TEST_F(JoinManagerTest, TerminationWaitsForTheMeetingToWindDown)
{
    EXPECT_EQ(core->terminateGracefully(), TerminationReply::terminateNow);
    ASSERT_TRUE(joinAndWait(information("100200300")));
    const std::size_t watchers = joinManager->meetingState()->subscriberCount();
    EXPECT_EQ(core->terminateGracefully(), TerminationReply::terminateLater);
    EXPECT_EQ(joinManager->meetingState()->subscriberCount(), watchers + 1);
    EXPECT_TRUE(terminationReplies.empty());
    clock.runUntilIdle();
    EXPECT_EQ(terminationReplies, std::vector<bool>{true});
    // The termination's watch on the meeting ends with the reply.
    EXPECT_EQ(joinManager->meetingState()->subscriberCount(), watchers);

    // A join still on its way is cancelled at once: termination goes ahead without a later reply.
    joinManager->join(information("400500600"), [] {});
    ASSERT_NE(joinManager->meetingState()->value(), MeetingState::idle);
    EXPECT_EQ(core->terminateGracefully(), TerminationReply::terminateNow);
    EXPECT_EQ(joinManager->meetingState()->value(), MeetingState::idle);
    clock.runUntilIdle();
    EXPECT_EQ(terminationReplies, std::vector<bool>{true});
}

// A meeting that never winds down (here: the manager torn down under the leave, so `idle` never
// comes) holds the quit only for the grace period, and the reply comes once.
TEST_F(JoinManagerTest, TerminationGoesAheadWhenTheMeetingDoesNotWindDown)
{
    ASSERT_TRUE(joinAndWait(information("100200300")));
    EXPECT_EQ(core->terminateGracefully(), TerminationReply::terminateLater);
    joinManager->tearDown();
    clock.runUntilIdle();
    ASSERT_NE(joinManager->meetingState()->value(), MeetingState::idle);
    const int graceMs = static_cast<int>(clientcore::ClientCore::kTerminationGracePeriod * 1000);
    clock.advance(graceMs - 1);
    EXPECT_TRUE(terminationReplies.empty());
    clock.advance(1);
    EXPECT_EQ(terminationReplies, std::vector<bool>{true});
    clock.advance(graceMs);
    EXPECT_EQ(terminationReplies, std::vector<bool>{true});
}

// The grace deadline of a quit that already completed does not cut a later quit short.
TEST_F(JoinManagerTest, AnEarlierQuitsDeadlineDoesNotAnswerALaterOne)
{
    ASSERT_TRUE(joinAndWait(information("100200300")));
    EXPECT_EQ(core->terminateGracefully(), TerminationReply::terminateLater);
    clock.runUntilIdle();
    EXPECT_EQ(terminationReplies, std::vector<bool>{true});
    ASSERT_TRUE(joinAndWait(information("100200300")));
    const int graceMs = static_cast<int>(clientcore::ClientCore::kTerminationGracePeriod * 1000);
    clock.advance(graceMs - 2000); // the first deadline is still ahead
    EXPECT_EQ(core->terminateGracefully(), TerminationReply::terminateLater);
    joinManager->tearDown(); // this one never winds down
    clock.advance(2000);
    EXPECT_EQ(terminationReplies, std::vector<bool>{true});
    clock.advance(graceMs);
    EXPECT_EQ(terminationReplies, (std::vector<bool>{true, true}));
}

TEST(ClientCoreTest, TheSessionPersistenceHandedInSignsTheJoinsIn)
{
    foundation::TestClock clock;
    auto world = simservice::WorldLoader::loadFromFile(*simservice::WorldLoader::defaultWorldPath(),
                                                       foundation::wallClockNow());
    auto service = simservice::SimService::create(std::move(*world.world));
    auto defaults = basecore::DefaultsStore::forSuite("com.corvananet.test.clientcore-session");
    ApplicationComponents components;
    components.service = service;
    components.userSessionPersistence = std::make_shared<basecore::UserDefaultsSessionPersistence>(defaults);
    auto core = ClientCore::create(std::move(components), false);
    auto userSession = core->container()->resolve<basecore::UserSessionProtocol>();
    ASSERT_TRUE(userSession);
    EXPECT_EQ(core->container()->resolve<basecore::UserSessionProtocol>(), userSession);
    EXPECT_TRUE(core->container()->getEntries().empty()); // registered without reflection
    auto alice =
        std::get<simservice::SignedIn>(service->authenticate("alice@corvana.example", "alice-demo-pass"));
    userSession->setUserToken(std::make_shared<basecore::ZelkUserToken>(alice.token, std::nullopt));

    JoinInformation info;
    info.meetingID = "500600700"; // members only
    info.name = "Alice";
    bool joined = false;
    core->meetingJoinManager()->join(info, [&] { joined = true; });
    clock.advance(1000);
    EXPECT_TRUE(joined);
    EXPECT_TRUE(
        core->meetingJoinManager()->currentMeetingSession()->value()->selfIsModerator()); // her own meeting
    userSession->setUserToken(nullptr);
}

// The REST services and the client base's providers the client object registers are made once, over
// the user session it registered, and the authentication services by interface are the ones by class.
TEST(ClientCoreTest, TheServiceClientsShareTheRegisteredSession)
{
    foundation::TestClock clock;
    auto defaults = basecore::DefaultsStore::forSuite("com.corvananet.test.clientcore-clients");
    auto analyticsFile = std::filesystem::temp_directory_path() /
                         ("corvana-clientcore-clients-" + std::to_string(getpid()) + ".jsonl");
    ApplicationComponents components;
    components.service = simservice::SimService::create(simservice::World{});
    components.userSessionPersistence = std::make_shared<basecore::UserDefaultsSessionPersistence>(defaults);
    components.analytics = std::make_shared<basecore::AnalyticsRecorder>(analyticsFile);
    auto core = ClientCore::create(std::move(components), false);
    auto& container = *core->container();

    auto sessionProvider = container.resolveRequired<basecore::ZelkSessionProviderProtocol>();
    EXPECT_EQ(container.resolve<basecore::ZelkSessionProviderProtocol>(), sessionProvider);
    auto userSession = container.resolveRequired<basecore::UserSessionProtocol>();
    auto clusterProvider = container.resolveRequired<basecore::OutOfMeetingClusterProviderProtocol>();
    EXPECT_EQ(container.resolve<basecore::OutOfMeetingClusterProviderProtocol>(), clusterProvider);
    auto cluster =
        basecore::Cluster::withWebURL(*foundation::URL::fromString("https://meet.elsewhere.example"));
    userSession->setCluster(cluster);
    userSession->setUserID(7);
    userSession->setUserToken(std::make_shared<basecore::ZelkUserToken>("token-1", std::nullopt));
    clock.runUntilIdle();
    ASSERT_TRUE(sessionProvider->userToken());
    EXPECT_EQ(sessionProvider->userToken()->token, "token-1");
    EXPECT_EQ(clusterProvider->serviceURL(), cluster.serviceURL());

    EXPECT_EQ(container.resolve<foundation::URLSession>(), foundation::URLSession::shared());
    auto userAuthentication = container.resolve<api::UserAuthenticationServiceProtocol>();
    EXPECT_EQ(userAuthentication, container.resolve<api::UserAuthenticationService>());
    EXPECT_NE(userAuthentication, nullptr);
    auto appAuthentication = container.resolve<api::AppAuthenticationServiceProtocol>();
    EXPECT_EQ(appAuthentication, container.resolve<api::AppAuthenticationService>());
    EXPECT_NE(appAuthentication, nullptr);
    auto refreshHandler = container.resolve<api::BraskTokenRefreshHandler>();
    EXPECT_NE(refreshHandler, nullptr);
    EXPECT_EQ(container.resolve<api::BraskTokenRefreshHandler>(), refreshHandler);
    EXPECT_NE(container.resolve<api::ScheduledMeetingServiceProtocol>(), nullptr);
    EXPECT_NE(container.resolve<api::UserServiceProtocol>(), nullptr);
    auto appOwnerManager = container.resolve<basecore::AppOwnerManagerProtocol>();
    ASSERT_NE(appOwnerManager, nullptr);
    EXPECT_EQ(container.resolve<basecore::AppOwnerManagerProtocol>(), appOwnerManager);

    userSession->setUserToken(nullptr);
    userSession->setUserID(std::nullopt);
    userSession->setCluster(std::nullopt);
    EXPECT_FALSE(sessionProvider->userToken());
    defaults->removePersistentDomain("com.corvananet.test.clientcore-clients");
    std::filesystem::remove(analyticsFile);
}

// Joining and leaving the same meeting over and over keeps nothing of the meetings that ended: no
// session, no container, no service a container made, no meeting of the simulated service, and no
// subscription on the core's long-lived objects, so memory levels off however many meetings a run
// holds.
TEST_F(JoinManagerTest, FiftyJoinsAndLeavesKeepNoMeetingObject)
{
    auto devices = core->container()->resolveRequired<AVDeviceManagerProtocol>();
    const std::vector<std::shared_ptr<const talvo::UntypedProperty>> longLived = {
        joinManager->meetingState(), joinManager->currentMeetingSession(), joinManager->currentJoinMode(),
        joinManager->moderatorPresent(), devices->noCameraAvailable()};
    std::vector<std::size_t> subscribersAfterFirstMeeting;
    std::vector<std::weak_ptr<void>> meetingObjects;
    for (int cycle = 0; cycle < 50; ++cycle) {
        ASSERT_TRUE(joinAndWait(information("100200300"))) << cycle;
        clock.advance(3000); // participants join, speak and chat on the world's script
        clock.runUntilIdle();
        auto session =
            std::dynamic_pointer_cast<MeetingSession>(joinManager->currentMeetingSession()->value());
        ASSERT_TRUE(session) << cycle;
        // Services the app asks for, the lazily made ones among them, and whatever else was made.
        auto container = session->container();
        std::vector<std::shared_ptr<void>> services = {container->resolve<MuteControlManagerProtocol>(),
                                                       container->resolve<VideoAbsenceManagerProtocol>(),
                                                       container->resolve<ModeratorActionsManagerProtocol>(),
                                                       container->resolve<StreamDetailsManagerProtocol>(),
                                                       container->resolve<RosterManagerProtocol>(),
                                                       container->resolve<MuteManagerProtocol>(),
                                                       container->resolve<ChatManagerProtocol>(),
                                                       container->resolve<JoinModeManagerProtocol>()};
        for (const auto& service : services) {
            ASSERT_TRUE(service) << cycle;
            meetingObjects.push_back(service);
        }
        for (const auto& entry : container->getEntries()) {
            if (!entry.instance.expired())
                meetingObjects.push_back(entry.instance);
        }
        meetingObjects.push_back(session);
        meetingObjects.push_back(container);
        meetingObjects.push_back(session->live());
        for (const auto& participant :
             container->resolveRequired<RosterManagerProtocol>()->participants()->value())
            meetingObjects.push_back(participant);
        services.clear();
        session.reset();
        container.reset();

        joinManager->leave();
        clock.runUntilIdle();
        ASSERT_EQ(joinManager->meetingState()->value(), MeetingState::idle) << cycle;
        if (cycle == 0) {
            for (const auto& property : longLived)
                subscribersAfterFirstMeeting.push_back(property->subscriberCount());
        }
    }
    const auto alive = std::count_if(meetingObjects.begin(), meetingObjects.end(),
                                     [](const std::weak_ptr<void>& object) { return !object.expired(); });
    EXPECT_EQ(alive, 0) << "of " << meetingObjects.size() << " meeting objects";
    for (std::size_t index = 0; index < longLived.size(); ++index)
        EXPECT_EQ(longLived[index]->subscriberCount(), subscribersAfterFirstMeeting[index]) << index;
}
