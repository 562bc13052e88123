#include "frameworks/basecore/OutOfMeetingClusterProvider.h"
#include "frameworks/basecore/RoomManager.h"
#include "frameworks/basecore/UserDefaultsSessionPersistence.h"
#include "frameworks/basecore/UserSession.h"
#include "frameworks/basecore/ZelkSessionProvider.h"
#include "platform/foundation/LogSinks.h"
#include "tests/frameworks/basecore/ServiceFakes.h"
#include "tests/frameworks/basecore/SessionTestSupport.h"

#include <gtest/gtest.h>

using namespace basecore;
using basecoretest::FakePersonalMeetingService;
using basecoretest::freshDefaults;

namespace {

struct Stand {
    explicit Stand(const std::string& name)
        : defaults(freshDefaults(name))
    {
        reopen();
    }
    // New objects over the same defaults, as at the next launch.
    void reopen()
    {
        session = std::make_shared<UserSession>(defaults,
                                                std::make_shared<UserDefaultsSessionPersistence>(defaults));
        clusters = std::make_shared<OutOfMeetingClusterProvider>(defaults, session);
        service = std::make_shared<FakePersonalMeetingService>();
        rooms = RoomManager::create(service, session, clusters, defaults);
    }
    void signIn(std::int64_t userID, const Cluster& cluster)
    {
        session->setUserToken(std::make_shared<ZelkUserToken>(UserToken{"token", "refresh"}));
        session->setUserID(userID);
        session->setCluster(cluster);
    }
    void signOut()
    {
        session->setUserToken(nullptr);
        session->setUserID(std::nullopt);
        session->setCluster(std::nullopt);
    }

    std::shared_ptr<DefaultsStore> defaults;
    std::shared_ptr<UserSession> session;
    std::shared_ptr<OutOfMeetingClusterProvider> clusters;
    std::shared_ptr<FakePersonalMeetingService> service;
    std::shared_ptr<RoomManager> rooms;
};

const Cluster kStage = Cluster::fromCluster(KnownClusterType::stage);
const Cluster kProduction = Cluster::fromCluster(KnownClusterType::production);

} // namespace

TEST(OutOfMeetingClusterProviderTest, FollowsTheSessionAndRemembersTheLastUsersCluster)
{
    Stand stand("clusters");
    EXPECT_EQ(stand.clusters->cluster()->value(), kProduction);
    auto byURL = Cluster::withWebURL(*foundation::URL::fromString("https://meet.other.example"));
    stand.signIn(1, byURL);
    EXPECT_EQ(stand.clusters->cluster()->value(), byURL);
    EXPECT_EQ(stand.clusters->serviceURL().absoluteString(), "https://api.meet.other.example");
    stand.signOut();
    EXPECT_EQ(stand.clusters->cluster()->value(), byURL);
    stand.reopen();
    EXPECT_EQ(stand.clusters->cluster()->value(), byURL);

    stand.defaults->set(foundation::PropertyValue(false), OutOfMeetingClusterProvider::kLastClusterKey);
    foundation::ScopedLogCapture log;
    stand.reopen();
    EXPECT_EQ(stand.clusters->cluster()->value(), kProduction);
    EXPECT_EQ(log->count(foundation::LogLevel::error), 1u);
}

TEST(ZelkSessionProviderTest, TokensForRequestsRefreshAndInvalidation)
{
    talvo::Lifetime lifetime;
    Stand stand("sessionProvider");
    ZelkSessionProvider provider(stand.session, stand.defaults);
    int invalidations = 0;
    provider.events().userSessionInvalidated.subscribe(lifetime, [&] { ++invalidations; });

    EXPECT_EQ(provider.userToken(), std::nullopt);
    provider.updateUserToken({"late", "answer"}); // after sign-out: does not sign in again
    EXPECT_FALSE(stand.session->userToken()->value());
    provider.invalidateUserSession();
    EXPECT_EQ(invalidations, 0);
    EXPECT_FALSE(provider.userSessionIsInvalidated());

    stand.signIn(3, kStage);
    EXPECT_EQ(provider.userToken(), (UserToken{"token", "refresh"}));
    provider.updateUserToken({"fresh", std::nullopt}); // keeps the refresh token
    EXPECT_EQ(stand.session->userToken()->value()->token(), "fresh");
    EXPECT_EQ(stand.session->userToken()->value()->refreshToken(), "refresh");
    EXPECT_FALSE(provider.userSessionIsInvalidated());
    provider.invalidateUserSession();
    EXPECT_EQ(invalidations, 1);
    EXPECT_TRUE(stand.session->signedIn()->value()); // left for the sign-out the app asks for
    EXPECT_TRUE(provider.userSessionIsInvalidated()) << "remembered for screens made later";

    // Signing out ends it; the next session starts clean.
    stand.signOut();
    EXPECT_FALSE(provider.userSessionIsInvalidated());
    stand.signIn(3, kStage);
    EXPECT_FALSE(provider.userSessionIsInvalidated());
}

TEST(RoomManagerTest, LoadsTheRoomAtSignInAndForgetsItAtSignOut)
{
    talvo::Lifetime lifetime;
    Stand stand("rooms");
    int loaded = 0;
    stand.rooms->events().roomInformationLoaded.subscribe(lifetime, [&] { ++loaded; });
    EXPECT_TRUE(stand.service->requests.empty());

    stand.signIn(7, kStage);
    ASSERT_EQ(stand.service->requests.size(), 1u);
    EXPECT_EQ(stand.rooms->meetingID()->value(), std::nullopt);
    stand.service->requests[0].onSuccess({"123456789", std::nullopt});
    EXPECT_EQ(stand.rooms->meetingID()->value(), "123456789");
    EXPECT_EQ(stand.rooms->personalMeetingURL()->value(), "https://stage.corvana.example/123456789");
    EXPECT_EQ(loaded, 1);

    // A restart shows the remembered room at once and asks again.
    stand.reopen();
    EXPECT_EQ(stand.rooms->meetingID()->value(), "123456789");
    ASSERT_EQ(stand.service->requests.size(), 1u);
    stand.service->requests[0].onSuccess({"555000111", std::string("https://stage.corvana.example/ada")});
    EXPECT_EQ(stand.rooms->personalMeetingURL()->value(), "https://stage.corvana.example/ada");

    stand.signOut();
    EXPECT_EQ(stand.rooms->meetingID()->value(), std::nullopt);
    EXPECT_EQ(stand.rooms->personalMeetingURL()->value(), std::nullopt);
    EXPECT_FALSE(stand.defaults->object(RoomManager::kRoomKey));
}

TEST(RoomManagerTest, StaleAnswersFailuresAndAnotherUsersRoomAreNotShown)
{
    Stand stand("roomsStale");
    stand.signIn(7, kStage);
    stand.service->requests[0].onSuccess({"111111111", std::nullopt});
    stand.signOut();
    stand.signIn(8, kProduction);
    ASSERT_EQ(stand.service->requests.size(), 2u);
    EXPECT_EQ(stand.rooms->meetingID()->value(), std::nullopt); // not user 7's room
    stand.rooms->reloadRoomInformation();
    ASSERT_EQ(stand.service->requests.size(), 3u);
    stand.service->requests[1].onSuccess({"222222222", std::nullopt}); // answer to a replaced request
    EXPECT_EQ(stand.rooms->meetingID()->value(), std::nullopt);

    foundation::ScopedLogCapture log;
    stand.service->requests[2].onFailure(foundation::ErrorValue("test", 500, "server error"));
    EXPECT_TRUE(log->contains(foundation::LogLevel::warning, "Failed to load the personal room"));
    EXPECT_EQ(stand.rooms->meetingID()->value(), std::nullopt);

    // A remembered room that does not read is logged and left to the service.
    stand.defaults->set(foundation::PropertyValue("garbage"), RoomManager::kRoomKey);
    stand.reopen();
    EXPECT_TRUE(log->contains(foundation::LogLevel::error, "remembered personal room"));
    EXPECT_EQ(stand.rooms->meetingID()->value(), std::nullopt);

    // The manager gone, a late answer does nothing.
    auto request = stand.service->requests.back();
    stand.rooms.reset();
    request.onSuccess({"333333333", std::nullopt});
}
