#include "frameworks/common/RecentMeetingManager.h"
#include "frameworks/common/InterAppCommunicationManager.h"
#include "frameworks/common/PersistedRecentMeetingManager.h"
#include "frameworks/common/PersistenceManager.h"

#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/TestClock.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

using namespace common;

namespace {

std::string testPrefix()
{
    return "com.corvananet.test." + std::to_string(getpid()) + "." +
           testing::UnitTest::GetInstance()->current_test_info()->name() + ".";
}

class RecentMeetingManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
                 ("corvana-recent-" + std::to_string(getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::shared_ptr<RecentMeetingManager> makeManager(foundation::DistributedNotificationCenter& center)
    {
        auto persistence = std::make_shared<PersistenceManager>(folder);
        return RecentMeetingManager::create(
            std::make_shared<PersistedRecentMeetingManager>(persistence), nullptr,
            std::make_shared<InterAppCommunicationManager>(center, testPrefix()));
    }

    std::vector<std::string> idsOf(const RecentMeetingManager& manager)
    {
        std::vector<std::string> ids;
        for (const auto& meeting : manager.recentMeetings()->value())
            ids.push_back(meeting.meetingID);
        return ids;
    }

    foundation::TestClock clock;
    std::filesystem::path folder;
    const basecore::Cluster production =
        basecore::Cluster::fromCluster(basecore::KnownClusterType::production);
};

} // namespace

TEST_F(RecentMeetingManagerTest, TheListSurvivesARestartMostRecentLast)
{
    foundation::DistributedNotificationCenter center;
    {
        auto manager = makeManager(center);
        manager->addRecentMeeting("100 200 300", "1234", production, "Stand-up");
        manager->addRecentMeeting("400500600", "", std::nullopt, "All hands");
        manager->addRecentMeeting("100-200-300", "9999", production, "Stand-up, again");
        EXPECT_EQ(idsOf(*manager), (std::vector<std::string>{"400500600", "100-200-300"}))
            << "the same meeting moves to the end";
    }
    auto restarted = makeManager(center);
    const auto& meetings = restarted->recentMeetings()->value();
    ASSERT_EQ(meetings.size(), 2u);
    EXPECT_EQ(meetings[1].title, "Stand-up, again");
    EXPECT_EQ(meetings[1].passcode, "9999");
    EXPECT_EQ(meetings[1].clusterWebURL, production.webURL().absoluteString());
    EXPECT_EQ(meetings[0].clusterWebURL, std::nullopt);
    EXPECT_GE(meetings[1].joinTime, meetings[0].joinTime);

    auto file = folder / "recent-meetings.json";
    auto permissions = std::filesystem::status(file).permissions();
    EXPECT_EQ(permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none)
        << "the list holds passcodes";

    restarted->resetMeetings();
    EXPECT_TRUE(makeManager(center)->recentMeetings()->value().empty());
}

TEST_F(RecentMeetingManagerTest, ADamagedFileIsKeptAsideAndBadEntriesAreDropped)
{
    foundation::DistributedNotificationCenter center;
    std::filesystem::create_directories(folder);
    {
        std::ofstream(folder / "recent-meetings.json")
            << "{\"meetings\": [ {\"meetingID\": \"1\", \"joinTime\": 5}, ";
    }
    auto manager = makeManager(center);
    EXPECT_TRUE(manager->recentMeetings()->value().empty());
    EXPECT_TRUE(std::filesystem::exists(folder / "recent-meetings.json.unreadable"))
        << "nothing the user had is lost";

    {
        std::ofstream(folder / "recent-meetings.json")
            << R"({"meetings": [{"meetingID": "1", "joinTime": 5}, {"meetingID": 2}, "junk",)"
            << R"( {"meetingID": "", "joinTime": 1}, {"meetingID": "3", "joinTime": 7, "title": 9}]})";
    }
    EXPECT_EQ(idsOf(*makeManager(center)), (std::vector<std::string>{"1", "3"}));
    {
        std::ofstream(folder / "recent-meetings.json") << R"({"meetings": "none"})";
    }
    EXPECT_TRUE(makeManager(center)->recentMeetings()->value().empty());
}

TEST_F(RecentMeetingManagerTest, TheOtherProgramRereadsTheListWhenTold)
{
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "needs a session bus: scripts/test.sh runs the tests inside dbus-run-session";
    foundation::DistributedNotificationCenter appCenter, helperCenter;
    ASSERT_TRUE(appCenter.isConnected() && helperCenter.isConnected());
    auto app = makeManager(appCenter);
    auto helper = makeManager(helperCenter);

    app->addRecentMeeting("100200300", "", production, "Stand-up");
    ASSERT_TRUE(clock.runUntil([&] { return helper->recentMeetings()->value().size() == 1; }));
    EXPECT_EQ(helper->recentMeetings()->value(), app->recentMeetings()->value());
}

TEST(InterAppCommunicationManagerTest, MessagesReachTheOtherProgramAndNotTheSender)
{
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "needs a session bus: scripts/test.sh runs the tests inside dbus-run-session";
    foundation::TestClock clock;
    foundation::DistributedNotificationCenter appCenter, helperCenter;
    InterAppCommunicationManager app(appCenter, testPrefix());
    InterAppCommunicationManager helper(helperCenter, testPrefix());

    std::vector<std::map<std::string, std::string>> atHelper, atApp;
    int otherKind = 0;
    auto helperObservation = helper.observe(InterAppMessage::signInStateChanged,
                                            [&](const auto& payload) { atHelper.push_back(payload); });
    auto appObservation = app.observe(InterAppMessage::signInStateChanged,
                                      [&](const auto& payload) { atApp.push_back(payload); });
    auto otherObservation =
        helper.observe(InterAppMessage::customBrandingChanged, [&](const auto&) { otherKind++; });

    app.post(InterAppMessage::signInStateChanged, {{"signedIn", "true"}});
    ASSERT_TRUE(clock.runUntil([&] { return !atHelper.empty(); }));
    helper.post(InterAppMessage::signInStateChanged, {{"signedIn", "false"}});
    ASSERT_TRUE(clock.runUntil([&] { return !atApp.empty(); }));
    clock.runUntilIdle();

    EXPECT_EQ(atHelper, (std::vector<std::map<std::string, std::string>>{{{"signedIn", "true"}}}));
    EXPECT_EQ(atApp, (std::vector<std::map<std::string, std::string>>{{{"signedIn", "false"}}}))
        << "a program does not hear itself";
    EXPECT_EQ(otherKind, 0);

    helperObservation.reset();
    app.post(InterAppMessage::signInStateChanged, {{"signedIn", "again"}});
    app.post(InterAppMessage::customBrandingChanged);
    ASSERT_TRUE(clock.runUntil([&] { return otherKind == 1; }));
    EXPECT_EQ(atHelper.size(), 1u) << "a dropped observation hears nothing more";
}
