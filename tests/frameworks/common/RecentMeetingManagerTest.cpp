#include "frameworks/common/RecentMeetingManager.h"
#include "frameworks/common/InterAppCommunicationManager.h"
#include "frameworks/common/PersistedRecentMeetingManager.h"
#include "frameworks/common/PersistenceManager.h"

#include "frameworks/basecore/KeychainManager.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserDefaultsSessionPersistence.h"
#include "frameworks/basecore/UserSession.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/LogSinks.h"
#include "platform/foundation/TestClock.h"
#include "tests/support/keyring/SecretServiceSession.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>

using namespace common;
using testsupport::SecretServiceSession;

namespace {

std::string testPrefix()
{
    return "com.corvananet.test." + std::to_string(getpid()) + "." +
           testing::UnitTest::GetInstance()->current_test_info()->name() + ".";
}

// A keychain in memory; `unavailable` makes every call fail as when no Secret Service answers.
class MemoryKeychain final : public basecore::KeychainManager {
public:
    foundation::Result<std::optional<std::string>, foundation::ErrorValue>
    readPassword(const basecore::KeychainItem& item) const override
    {
        if (unavailable)
            return unreachable();
        auto found = items.find(item.service + "/" + item.account);
        return found == items.end() ? std::optional<std::string>() : found->second;
    }
    std::optional<foundation::ErrorValue> savePassword(const basecore::KeychainItem& item,
                                                       const std::string& secret) const override
    {
        if (unavailable)
            return unreachable();
        items[item.service + "/" + item.account] = secret;
        return std::nullopt;
    }
    std::optional<foundation::ErrorValue> deletePassword(const basecore::KeychainItem& item) const override
    {
        if (unavailable)
            return unreachable();
        items.erase(item.service + "/" + item.account);
        return std::nullopt;
    }
    static foundation::ErrorValue unreachable()
    {
        return foundation::ErrorValue("g-dbus-error-quark", 2,
                                      "The name org.freedesktop.secrets was not provided");
    }

    bool unavailable = false;
    mutable std::map<std::string, std::string> items;
};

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

    // A run of the program: its manager over the folder's list and the test's keychain. The manager
    // it replaces goes first, finishing its keychain writes.
    std::shared_ptr<RecentMeetingManager>
    makeManager(foundation::DistributedNotificationCenter& center,
                std::shared_ptr<basecore::UserSessionProtocol> session = nullptr)
    {
        persisted = std::make_shared<PersistedRecentMeetingManager>(
            std::make_shared<PersistenceManager>(folder), keychain);
        return RecentMeetingManager::create(
            persisted, std::move(session),
            std::make_shared<InterAppCommunicationManager>(center, testPrefix()));
    }

    std::vector<std::string> idsOf(const RecentMeetingManager& manager)
    {
        std::vector<std::string> ids;
        for (const auto& meeting : manager.recentMeetings()->value())
            ids.push_back(meeting.meetingID);
        return ids;
    }

    std::filesystem::path listFile() const { return folder / "recent-meetings.json"; }
    std::string listText() const
    {
        std::ifstream stream(listFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }
    void writeList(const std::string& text)
    {
        std::filesystem::create_directories(folder);
        std::ofstream(listFile()) << text;
    }

    foundation::TestClock clock;
    std::filesystem::path folder;
    std::shared_ptr<MemoryKeychain> memory = std::make_shared<MemoryKeychain>();
    std::shared_ptr<basecore::KeychainManager> keychain = memory;
    std::shared_ptr<PersistedRecentMeetingManager> persisted;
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
    EXPECT_EQ(restarted->passcode(meetings[1]), "9999") << "the passcode given last";
    EXPECT_EQ(restarted->passcode(meetings[0]), std::nullopt);
    EXPECT_EQ(meetings[1].clusterWebURL, production.webURL().absoluteString());
    EXPECT_EQ(meetings[0].clusterWebURL, std::nullopt);
    EXPECT_GE(meetings[1].joinTime, meetings[0].joinTime);

    auto permissions = std::filesystem::status(listFile()).permissions();
    EXPECT_EQ(permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none)
        << "the list tells which meetings the user joined";

    restarted->resetMeetings();
    EXPECT_TRUE(makeManager(center)->recentMeetings()->value().empty());
}

TEST_F(RecentMeetingManagerTest, ADamagedFileIsKeptAsideAndBadEntriesAreDropped)
{
    foundation::DistributedNotificationCenter center;
    writeList("{\"meetings\": [ {\"meetingID\": \"1\", \"joinTime\": 5}, ");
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

namespace {

// Every message the log got that has `text` in it.
std::size_t linesWith(const foundation::ScopedLogCapture& log, const std::string& text)
{
    std::size_t count = 0;
    for (const auto& message : log->messages())
        count += message.find(text) != std::string::npos;
    return count;
}

std::shared_ptr<basecore::UserSession> signedInSession(const std::string& suite)
{
    auto defaults = basecore::DefaultsStore::forSuite(suite);
    defaults->removePersistentDomain(suite);
    auto session = std::make_shared<basecore::UserSession>(
        defaults, std::make_shared<basecore::UserDefaultsSessionPersistence>(defaults));
    session->setUserToken(std::make_shared<basecore::ZelkUserToken>(basecore::UserToken{"t", std::nullopt}));
    session->setUserID(11);
    session->setCluster(basecore::Cluster::fromCluster(basecore::KnownClusterType::production));
    return session;
}

} // namespace

TEST_F(RecentMeetingManagerTest, PasscodesLiveInTheKeyringWhileTheirMeetingsAreListedAndSignedIn)
{
    if (auto failure = SecretServiceSession::startShared())
        GTEST_SKIP() << "The Secret Service cannot run here: " << *failure;
    keychain = std::make_shared<basecore::KeychainManager>();
    const std::string service = "com.corvananet.zelk", account = "recentMeetingPasscode.300400500";
    foundation::DistributedNotificationCenter center;
    const std::string suite = "com.corvananet.test.recent." + std::to_string(getpid());
    auto session = signedInSession(suite);

    auto manager = makeManager(center, session);
    manager->addRecentMeeting("300 400 500", "4321", production, "Partner sync");
    manager->addRecentMeeting("100200300", "", production, "Stand-up");
    persisted->waitForKeychain();
    EXPECT_EQ(SecretServiceSession::lookUp(service, account), "4321");
    EXPECT_EQ(listText().find("4321"), std::string::npos) << listText();
    EXPECT_EQ(listText().find("passcode"), std::string::npos) << listText();

    // The next run joins it again with the kept passcode.
    manager = makeManager(center, session);
    auto meetings = manager->recentMeetings()->value();
    ASSERT_EQ(meetings.size(), 2u);
    EXPECT_EQ(manager->passcode(meetings[0]), "4321");
    EXPECT_EQ(manager->passcode(meetings[1]), std::nullopt);

    // Joined again without one: the meeting needs none now, so the old one goes.
    manager->addRecentMeeting("300400500", "", production, "Partner sync");
    EXPECT_EQ(manager->passcode(manager->recentMeetings()->value().back()), std::nullopt);
    EXPECT_EQ(SecretServiceSession::lookUp(service, account), std::nullopt);

    // Signing out takes the passcodes and leaves the meetings.
    manager->addRecentMeeting("300400500", "4321", production, "Partner sync");
    session->setUserToken(nullptr);
    persisted->waitForKeychain();
    EXPECT_EQ(SecretServiceSession::lookUp(service, account), std::nullopt);
    EXPECT_EQ(idsOf(*manager), (std::vector<std::string>{"100200300", "300400500"}));

    // Clearing the list takes them too.
    manager->addRecentMeeting("300400500", "4321", production, "Partner sync");
    manager->resetMeetings();
    persisted->waitForKeychain();
    EXPECT_EQ(SecretServiceSession::lookUp(service, account), std::nullopt);
    basecore::DefaultsStore::forSuite(suite)->removePersistentDomain(suite);
}

TEST_F(RecentMeetingManagerTest, APasscodeGoesWhenTheLastMeetingOfItsIDLeavesTheList)
{
    foundation::DistributedNotificationCenter center;
    auto manager = makeManager(center);
    const auto stage = basecore::Cluster::fromCluster(basecore::KnownClusterType::stage);
    manager->addRecentMeeting("111", "old", production, "On production");
    manager->addRecentMeeting("1-1-1", "new", stage, "On stage");
    auto first = manager->recentMeetings()->value().front();
    EXPECT_EQ(manager->passcode(first), "new") << "one passcode per meeting ID: the one given last";

    for (int i = 0; i < 49; ++i)
        manager->addRecentMeeting(std::to_string(1000 + i), "p" + std::to_string(i), production, "");
    ASSERT_EQ(manager->recentMeetings()->value().front().meetingID, "1-1-1")
        << "the production entry fell off the front";
    EXPECT_EQ(manager->passcode(first), "new") << "the stage entry still needs it";

    manager->addRecentMeeting("2000", "", production, "");
    manager->addRecentMeeting("2001", "", production, "");
    EXPECT_EQ(manager->passcode(first), std::nullopt);
    EXPECT_EQ(manager->passcode(manager->recentMeetings()->value().front()), "p1");
    persisted->waitForKeychain();
    EXPECT_EQ(memory->items.size(), 48u) << "no item outlives its meetings";
}

TEST_F(RecentMeetingManagerTest, WithoutAKeyringNoPasscodeIsKeptAndTheLogSaysWhyOnce)
{
    memory->unavailable = true;
    foundation::DistributedNotificationCenter center;
    foundation::ScopedLogCapture log;
    auto manager = makeManager(center);
    manager->addRecentMeeting("300400500", "4321", production, "Partner sync");
    manager->addRecentMeeting("100200300", "8765", production, "Stand-up");
    for (const auto& meeting : manager->recentMeetings()->value())
        EXPECT_EQ(manager->passcode(meeting), std::nullopt) << "the join asks for it";
    manager->resetMeetings();
    persisted->waitForKeychain();

    EXPECT_EQ(linesWith(log, "no passcode of a recent meeting is kept"), 1u);
    EXPECT_TRUE(log->contains(foundation::LogLevel::warning, "The name org.freedesktop.secrets was not"));
    EXPECT_EQ(linesWith(log, "4321") + linesWith(log, "8765"), 0u);
    EXPECT_EQ(listText().find("4321"), std::string::npos);
}

TEST_F(RecentMeetingManagerTest, AListSavedWithPasscodesLosesThemOnceAndKeepsTheRest)
{
    const std::string old =
        R"({"version": 1, "note": "kept", "meetings": [)"
        R"({"meetingID": "300 400 500", "passcode": "4321", "joinTime": 5, "title": "Partner sync", "x": [1]},)"
        R"({"meetingID": "100200300", "passcode": "", "joinTime": 6},)"
        R"({"meetingID": "700800900", "passcode": "8765", "joinTime": 7, "clusterWebURL": "https://a.example"},)"
        R"({"meetingID": "555", "passcode": "2468"}, "junk"]})";
    struct Case {
        bool keyringAnswers;
        std::map<std::string, std::string> items;
        std::string logged;
    };
    const std::vector<Case> cases{
        {true,
         {{"com.corvananet.zelk/recentMeetingPasscode.300400500", "4321"},
          {"com.corvananet.zelk/recentMeetingPasscode.700800900", "8765"}},
         "2 moved into the keychain, 0 dropped"},
        {false, {}, "0 moved into the keychain, 2 dropped"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.keyringAnswers ? "the keyring answers" : "no keyring");
        memory->items.clear();
        memory->unavailable = !test.keyringAnswers;
        writeList(old);
        foundation::DistributedNotificationCenter center;
        foundation::ScopedLogCapture log;
        auto manager = makeManager(center);
        EXPECT_EQ(idsOf(*manager), (std::vector<std::string>{"300 400 500", "100200300", "700800900"}));
        EXPECT_EQ(memory->items, test.items);
        EXPECT_TRUE(log->contains(foundation::LogLevel::info, test.logged));

        const auto text = listText();
        EXPECT_EQ(text.find("passcode"), std::string::npos) << text;
        for (const auto* secret : {"4321", "8765", "2468"})
            EXPECT_EQ(text.find(secret), std::string::npos) << text;
        auto expected = nlohmann::json::parse(old);
        for (auto& entry : expected["meetings"]) {
            if (entry.is_object())
                entry.erase("passcode");
        }
        EXPECT_EQ(nlohmann::json::parse(text), expected) << "nothing else of it changed";
        for (const auto& message : log->messages())
            EXPECT_EQ(message.find("4321"), std::string::npos) << message;

        // Read once: the next run finds nothing to move.
        foundation::ScopedLogCapture next;
        manager = makeManager(center);
        EXPECT_EQ(manager->recentMeetings()->value().size(), 3u);
        EXPECT_EQ(linesWith(next, "held passcodes"), 0u);
        EXPECT_EQ(manager->passcode(manager->recentMeetings()->value().back()),
                  test.keyringAnswers ? std::optional<std::string>("8765") : std::nullopt);
    }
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
