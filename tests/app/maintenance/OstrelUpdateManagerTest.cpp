/*
 * Checks how OstrelUpdateManager turns a flag in the defaults and a JSON state file into a
 * restored session and a rejoined meeting. The helper migrate() sets the flag and creates the
 * manager over recording fakes; the manager deals with the flag and the file during that call. The
 * token check then waits in the authentication fake until a test calls answer(), so both sides of
 * the wait can be examined. The join and analytics fakes write to one shared list, which shows
 * their order relative to each other. A table of files covers the partly usable and refused
 * inputs.
 */
#include "app/maintenance/OstrelUpdateManager.h"

#include "app/join/ZelkJoinInformation.h"
#include "app/join/ZelkMeetingJoinManagerProtocol.h"
#include "app/services/AnalyticsUtil.h"
#include "frameworks/api/UserAuthenticationService.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AnalyticsProperty.h"
#include "frameworks/basecore/ClusterProviderProtocol.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/common/CommonUserDefaultsKeys.h"
#include "frameworks/common/FileManagerProtocol.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <fstream>

namespace {

using foundation::LogLevel;
namespace fs = std::filesystem;

constexpr std::string_view kFlag = common::CommonUserDefaultsKeys::LaunchedAfterUpdateFromOstrel;

// Records what the migration sets, in order.
class RecordingSession final : public basecore::UserSessionProtocol {
public:
    // Stays false throughout, even after a token is set. Tests judge a restored session by `calls`
    // and by the stored token and user ID.
    std::shared_ptr<const talvo::Property<bool>> signedIn() const override { return _signedIn; }
    std::shared_ptr<const talvo::Property<std::shared_ptr<const basecore::ZelkUserToken>>>
    userToken() const override
    {
        return _token;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::int64_t>>> userID() const override
    {
        return _userID;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::int64_t>>> enterpriseID() const override
    {
        return _userID;
    }
    std::shared_ptr<const talvo::Property<std::optional<basecore::Cluster>>> cluster() const override
    {
        return _cluster;
    }
    std::shared_ptr<const talvo::Property<std::string>> fullName() const override { return _name; }
    // Email and phone share one property, which stays nullopt because their setters store nothing.
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> email() const override
    {
        return _text;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> phone() const override
    {
        return _text;
    }
    void setUserToken(std::shared_ptr<const basecore::ZelkUserToken> token) override
    {
        // The setters for token, user ID and cluster both record and store, so a test can check
        // the order of the calls and the values that arrived.
        calls.push_back("token");
        _token->setValue(std::move(token));
    }
    void setUserID(std::optional<std::int64_t> id) override
    {
        calls.push_back("userID");
        _userID->setValue(id);
    }
    // This setter and the empty ones below are not recorded. An empty `calls` therefore speaks
    // only for the token, user ID, cluster and reload.
    void setEnterpriseID(std::optional<std::int64_t>) override {}
    void setCluster(std::optional<basecore::Cluster> cluster) override
    {
        calls.push_back("cluster");
        _cluster->setValue(std::move(cluster));
    }
    void setFullName(std::string) override {}
    void setEmail(std::optional<std::string>) override {}
    void setPhone(std::optional<std::string>) override {}
    void storeDisplayName(std::string) override {}
    void reloadFromStores() override { calls.push_back("reload"); }

    std::vector<std::string> calls;

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _signedIn =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<const basecore::ZelkUserToken>>> _token =
        std::make_shared<talvo::StoredProperty<std::shared_ptr<const basecore::ZelkUserToken>>>(nullptr);
    std::shared_ptr<talvo::StoredProperty<std::optional<std::int64_t>>> _userID =
        std::make_shared<talvo::StoredProperty<std::optional<std::int64_t>>>(std::nullopt);
    std::shared_ptr<talvo::StoredProperty<std::optional<basecore::Cluster>>> _cluster =
        std::make_shared<talvo::StoredProperty<std::optional<basecore::Cluster>>>(std::nullopt);
    std::shared_ptr<talvo::StoredProperty<std::string>> _name =
        std::make_shared<talvo::StoredProperty<std::string>>(std::string());
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> _text =
        std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt);
};

// Knows which user each token is; its answers wait until the test gives them.
class HeldAuthenticationService final : public api::UserAuthenticationServiceProtocol {
public:
    // Fails at once, unlike getUserIDForAccessToken, whose answers are held back.
    void authenticateWithUsername(const std::string&, const std::string&,
                                  std::shared_ptr<const basecore::ClusterProviderProtocol>,
                                  api::SuccessHandler<api::UserAuthResponse>,
                                  api::FailureHandler onFail) override
    {
        onFail(std::nullopt);
    }
    // Decides the answer now but delivers it only in answer(). The handlers and the ID are copied
    // into the closure because the parameters are gone by then. "alice-token" leads to
    // onSucceed(4242) and "bob-token" to onSucceed(77), while an unknown token such as "forged"
    // leads to onFail.
    void getUserIDForAccessToken(const std::string& accessToken,
                                 std::shared_ptr<const basecore::ClusterProviderProtocol> provider,
                                 api::SuccessHandler<std::int64_t> onSucceed,
                                 api::FailureHandler onFail) override
    {
        // Notes the address the token would be sent to, so a test can check both the host and how
        // many times it was asked.
        asked.push_back(provider->serviceURL().absoluteString());
        const auto found = users.find(accessToken);
        if (found == users.end())
            _held.push_back([onFail] { onFail(std::nullopt); });
        else
            _held.push_back([onSucceed, id = found->second] { onSucceed(id); });
    }
    void refreshUserToken(const std::string&, std::shared_ptr<const basecore::ClusterProviderProtocol>,
                          api::SuccessHandler<api::UserToken>, api::FailureHandler onFail) override
    {
        onFail(std::nullopt);
    }
    // Takes the list out before running it, so a reply that leads to another question can add to
    // `_held` without disturbing the loop; that question waits for the next call. With nothing
    // held, this does nothing.
    void answer()
    {
        auto held = std::move(_held);
        for (auto& reply : held)
            reply();
    }

    // Two users, so that a token can be valid and still belong to someone other than the user
    // named in the state file.
    std::map<std::string, std::int64_t> users{{"alice-token", 4242}, {"bob-token", 77}};
    std::vector<std::string> asked;

private:
    std::vector<std::function<void()>> _held;
};

// Keeps two records: the shared list shows when a join came relative to the analytics calls, and
// `joins` keeps what was asked for. No meeting is entered and the completion is not called.
class RecordingJoinManager final : public app::ZelkMeetingJoinManagerProtocol {
public:
    explicit RecordingJoinManager(std::vector<std::string>& order)
        : _order(order)
    {
    }
    void joinMeeting(app::ZelkJoinInformation information, std::function<void()>) override
    {
        _order.push_back("join");
        joins.push_back(std::move(information));
    }
    void skipJoinDelay() override {}
    void
    escalateToModerator(const std::string&, std::function<void()>,
                        std::function<void(std::optional<clientcore::MeetingJoinFailureReason>)>) override
    {
    }
    void escalateToModeratorWithUserToken(
        std::function<void()>,
        std::function<void(std::optional<clientcore::MeetingJoinFailureReason>)>) override
    {
    }
    std::vector<app::ZelkJoinInformation> joins;

private:
    // Refers to the test fixture's list, which must outlive this object.
    std::vector<std::string>& _order;
};

// Writes the meeting and the source into the shared list, for example "timeZero 100200300
// ostrel_upgrade".
class RecordingAnalyticsUtil final : public app::AnalyticsUtilProtocol {
public:
    explicit RecordingAnalyticsUtil(std::vector<std::string>& order)
        : _order(order)
    {
    }
    void trackMeetingTimeZero(const std::string& meetingId, const std::string& source) override
    {
        _order.push_back("timeZero " + meetingId + " " + source);
    }
    void trackJoinOptionClicked() override {}

private:
    std::vector<std::string>& _order;
};

// Records only super properties registered as a list; the other calls leave no trace.
class OrderAnalytics final : public basecore::Analytics {
public:
    explicit OrderAnalytics(std::vector<std::string>& order)
        : _order(order)
    {
    }
    void identify(const std::string&) override {}
    void registerSuperProperties(const std::vector<basecore::AnalyticsProperty>& properties) override
    {
        // Each property becomes an entry of its own, such as "register connection_id=conn-1". The
        // value must hold a string, as std::get throws for any other type.
        for (const auto& property : properties)
            _order.push_back("register " + property.name() + "=" + std::get<std::string>(property.value()));
    }
    void registerSuperProperty(const basecore::AnalyticsProperty&) override {}
    void registerSuperPropertiesOnce(const std::vector<basecore::AnalyticsProperty>&) override {}
    bool hasSuperProperty(const basecore::AnalyticsProperty&) const override { return false; }
    void setUserProperties(const std::vector<basecore::AnalyticsProperty>&) override {}
    void track(const basecore::AnalyticsEvent&) override {}
    void track(const basecore::AnalyticsEvent&, const std::vector<basecore::AnalyticsProperty>&) override {}
    void track(const std::vector<basecore::AnalyticsProperty>&) override {}
    void startTimedEvent(const basecore::AnalyticsEvent&) override {}

private:
    std::vector<std::string>& _order;
};

// Holds what a migration touches: the defaults, the state file and the fakes. GoogleTest makes a
// new one for each test, so no flag, file or recorded call carries over.
class OstrelUpdateManagerTest : public ::testing::Test {
protected:
    OstrelUpdateManagerTest()
    {
        static std::atomic<int> counter{0};
        _defaults =
            basecore::DefaultsStore::forSuite("com.corvananet.Zelk.ostreltest" + std::to_string(++counter));
        // Suite names repeat from one run to the next. A flag left in the store would start the
        // migration in the tests that rely on its absence.
        _defaults->removePersistentDomain(_defaults->userDefaults()->suiteName());
        // Reads the counter without raising it again, so the suite and the folder carry the same
        // number; the tests of one process run one after another.
        _file = testsupport::temporaryHome() / ("ostrel-" + std::to_string(counter)) / "state.json";
        fs::create_directories(_file.parent_path());
    }

    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // manager looks for it. Existing content is replaced.
    void writeFile(const std::string& text) { std::ofstream(_file) << text; }

    // Stands for one start of the app. With `flag` false the key is left as it is, not set to
    // false, so a test can also play the start that follows a migration. Tests that go on to call
    // answer() keep the returned manager until afterwards, because the answer has to reach it.
    std::shared_ptr<app::OstrelUpdateManager> migrate(bool flag = true)
    {
        if (flag)
            _defaults->set(foundation::PropertyValue(true), kFlag);
        app::OstrelUpdateManager::Services services;
        services.userDefaults = _defaults;
        services.fileManager = std::make_shared<common::DefaultFileManager>();
        services.userSession = _session;
        services.zelkMeetingJoinManager = _joins;
        services.analyticsUtil = std::make_shared<RecordingAnalyticsUtil>(_order);
        services.analytics = std::make_shared<OrderAnalytics>(_order);
        services.userAuthenticationService = _auth;
        return app::OstrelUpdateManager::create(std::move(services), _file);
    }

    std::shared_ptr<basecore::DefaultsStore> _defaults;
    fs::path _file;
    // Declared before `_joins`, whose initializer binds a reference to it; members are built in
    // this order and destroyed in reverse.
    std::vector<std::string> _order;
    std::shared_ptr<RecordingSession> _session = std::make_shared<RecordingSession>();
    std::shared_ptr<RecordingJoinManager> _joins = std::make_shared<RecordingJoinManager>(_order);
    std::shared_ptr<HeldAuthenticationService> _auth = std::make_shared<HeldAuthenticationService>();
};

// A fragment without braces, so that tests can join it with the meeting part and further keys into
// one object. The user ID is a quoted string: the nonStringValue case shows that a bare number
// makes the whole file unusable.
constexpr const char* kSession =
    R"("userId": "4242", "userToken": "alice-token", "refreshToken": "alice-refresh",
    "userCluster": "https://corvana.example")";
// Enough for a join on its own, as the meetingOnly case shows; the passcode and the join mode are
// optional extras.
constexpr const char* kMeeting = R"("meetingId": "100200300", "meetingApi": "https://corvana.example")";

// The file is complete and valid, so only the absent flag can hold the migration back.
TEST_F(OstrelUpdateManagerTest, withoutTheFlagTheFileIsNeitherReadNorDeleted)
{
    writeFile(std::string("{") + kSession + ", " + kMeeting + "}");
    testsupport::LogCapture log;
    auto manager = migrate(false);
    // Releases any token check that was asked for by mistake, so that its effect would show in the
    // session's calls below.
    _auth->answer();
    EXPECT_TRUE(fs::exists(_file));
    EXPECT_TRUE(_session->calls.empty());
    EXPECT_TRUE(_joins->joins.empty());
    EXPECT_FALSE(log.contains("Launched after update from Ostrel"));
}

// The full path with every optional value present. The flag and the file are gone as soon as the
// manager exists, while the session and the join appear only after answer().
TEST_F(OstrelUpdateManagerTest, aSessionAndAMeetingComeBackAndTheFlagAndFileGo)
{
    writeFile(
        std::string("{") + kSession + ", " + kMeeting +
        R"(, "meetingPasscode": "4321", "mixpanelConnectionId": "conn-1", "join_mode": "join_computer_phone"})");
    testsupport::LogCapture log;
    auto manager = migrate();
    EXPECT_FALSE(_defaults->boolForKey(kFlag));
    EXPECT_FALSE(fs::exists(_file)) << "the file holds tokens: it goes at once";
    // The rejoin waits for the service to confirm the token.
    EXPECT_TRUE(manager->waitingForSessionCheck());
    EXPECT_TRUE(_joins->joins.empty());
    EXPECT_TRUE(_session->calls.empty());
    _auth->answer();

    EXPECT_EQ(_auth->asked, std::vector<std::string>{"https://api.corvana.example"});
    // Fixes the order in which the session is filled: user ID, then token, then cluster.
    EXPECT_EQ(_session->calls, (std::vector<std::string>{"userID", "token", "cluster"}));
    EXPECT_EQ(_session->userID()->value(), 4242);
    ASSERT_TRUE(_session->userToken()->value());
    EXPECT_EQ(_session->userToken()->value()->refreshToken(), "alice-refresh");
    EXPECT_TRUE(log.contains(LogLevel::info, "Updated user session from Ostrel update json"));
    // The connection ID is registered before the time-zero event is tracked, and both come before
    // the join.
    EXPECT_EQ(_order, (std::vector<std::string>{"register connection_id=conn-1",
                                                "timeZero 100200300 ostrel_upgrade", "join"}));
    ASSERT_EQ(_joins->joins.size(), 1u);
    const auto& join = _joins->joins.front();
    EXPECT_EQ(join.meetingID, "100200300");
    EXPECT_EQ(join.passcode, "4321");
    // "join_computer_phone" leads to the same mode as a file with no join_mode, as the meetingOnly
    // case shows.
    EXPECT_EQ(join.joinMode, app::ZelkJoinMode::useAudioPreference);
    ASSERT_TRUE(join.source);
    EXPECT_EQ(join.source->rawValue(), "ostrel_upgrade");
    EXPECT_EQ(join.cluster.webURL().absoluteString(), "https://corvana.example");
    EXPECT_FALSE(join.meetingTitle);
    EXPECT_FALSE(join.name);
    // Goes through each captured info line, because the migration handles the token and must not
    // write it to the log.
    for (const auto& message : log.messages(LogLevel::info))
        EXPECT_EQ(message.find("alice-token"), std::string::npos) << message;
}

// Each file, what the session and the join become, and the line that says why.
struct Fixture {
    // Doubles as the last part of the test's name, so it has to be unique and made of letters,
    // digits or underscores.
    const char* name;
    std::string text;
    bool sessionRestored;
    bool joined;
    // Compared only when `joined` is true; the other cases leave it at its default.
    app::ZelkJoinMode joinMode;
    // May be just a part of the line, as with "belongs to another user".
    std::string logLine;
    LogLevel level;
};

// Joins the fixture's store, file and fakes with the table, so that one test body serves each
// case.
class OstrelFixtures : public OstrelUpdateManagerTest, public ::testing::WithParamInterface<Fixture> {};

TEST_P(OstrelFixtures, migrateAsTheFileAllows)
{
    const auto& fixture = GetParam();
    writeFile(fixture.text);
    testsupport::LogCapture log;
    auto manager = migrate();
    // Also called for files that lead to no token check, where nothing is held. Either way the
    // manager must not be left waiting afterwards.
    _auth->answer();
    EXPECT_FALSE(manager->waitingForSessionCheck());
    EXPECT_FALSE(_defaults->boolForKey(kFlag));
    EXPECT_FALSE(fs::exists(_file)) << "the file is deleted whenever the flag was set";
    EXPECT_EQ(!_session->calls.empty(), fixture.sessionRestored);
    EXPECT_EQ(_joins->joins.size(), fixture.joined ? 1u : 0u);
    // A failed EXPECT on the size does not end the test, so the list is checked again before
    // front() is used.
    if (fixture.joined && !_joins->joins.empty()) {
        EXPECT_EQ(_joins->joins.front().joinMode, fixture.joinMode);
        // None of the texts in the table carries a meetingPasscode, so the join must have no
        // passcode rather than an empty one.
        EXPECT_EQ(_joins->joins.front().passcode, std::nullopt);
    }
    EXPECT_TRUE(log.contains(fixture.level, fixture.logLine)) << fixture.logLine;
}

INSTANTIATE_TEST_SUITE_P(
    Files, OstrelFixtures,
    ::testing::Values(
        Fixture{"sessionOnly",
                std::string("{") + kSession + "}",
                true,
                false,
                {},
                "Meeting info not found in Ostrel update json",
                LogLevel::info},
        Fixture{"meetingOnly", std::string("{") + kMeeting + "}", false, true,
                app::ZelkJoinMode::useAudioPreference, "User session info not found in Ostrel update json",
                LogLevel::info},
        Fixture{"badUserId",
                std::string(R"({"userId": "12ab", "userToken": "alice-token", "refreshToken": "r",
                    "userCluster": "https://corvana.example", )") +
                    kMeeting + "}",
                false, true, app::ZelkJoinMode::useAudioPreference, "Invalid userId: 12ab",
                LogLevel::warning},
        Fixture{"nonStringValue",
                std::string(R"({"userId": 4242, "meetingId": "100200300",
                    "meetingApi": "https://corvana.example"})"),
                false,
                false,
                {},
                "Could not load Ostrel update json",
                LogLevel::info},
        Fixture{"notJSON", "{userId", false, false, {}, "Could not load Ostrel update json", LogLevel::info},
        Fixture{"foreignUserCluster",
                std::string(R"({"userId": "4242", "userToken": "alice-token", "refreshToken": "r",
                    "userCluster": "https://corvana.example.attacker.test", )") +
                    kMeeting + "}",
                false, true, app::ZelkJoinMode::useAudioPreference,
                "Invalid userCluster: https://corvana.example.attacker.test", LogLevel::warning},
        Fixture{"plainHttpUserCluster",
                std::string(R"({"userId": "4242", "userToken": "alice-token", "refreshToken": "r",
                    "userCluster": "http://corvana.example"})"),
                false,
                false,
                {},
                "Invalid userCluster: http://corvana.example",
                LogLevel::warning},
        Fixture{"foreignMeetingApi",
                std::string("{") + kSession +
                    R"(, "meetingId": "100200300", "meetingApi": "https://evil.test"})",
                true,
                false,
                {},
                "Invalid meetingApi: https://evil.test",
                LogLevel::warning},
        Fixture{"refusedToken",
                std::string(R"({"userId": "4242", "userToken": "forged", "refreshToken": "r",
                    "userCluster": "https://corvana.example", )") +
                    kMeeting + "}",
                false, true, app::ZelkJoinMode::useAudioPreference,
                "The service refused the Ostrel session's token", LogLevel::warning},
        Fixture{"anotherUsersToken",
                std::string(R"({"userId": "4242", "userToken": "bob-token", "refreshToken": "r",
                    "userCluster": "https://corvana.example"})"),
                false,
                false,
                {},
                "belongs to another user",
                LogLevel::warning},
        Fixture{"joinPresentation", std::string("{") + kMeeting + R"(, "join_mode": "join_presentation"})",
                false, true, app::ZelkJoinMode::screenShareOnly, "User session info not found",
                LogLevel::info}),
    [](const ::testing::TestParamInfo<Fixture>& info) { return std::string(info.param.name); });

// A state file beyond the few values it holds, or one that is no plain file, is not read (a large one
// would hold up the first window) and still goes, as it may hold tokens.
TEST_F(OstrelUpdateManagerTest, aLargeOrSpecialStateFileIsNotReadAndGoes)
{
    // Both rounds use the same path. The first migration clears the flag, and migrate() sets it
    // again for the second.
    for (const bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "a pipe" : "a large file");
        // Clears the path for mkfifo, which fails if anything is there. Removing a file that
        // doesn't exist is no error.
        fs::remove(_file);
        // Opening a pipe for reading waits for a writer, and there is none here, so a manager that
        // opened it would hang the test. The large file is valid JSON with a usable session and
        // meeting plus 204,800 characters of padding, so only its size can keep it from being
        // read.
        if (pipe)
            ASSERT_EQ(mkfifo(_file.c_str(), 0600), 0);
        else
            writeFile(std::string("{") + kSession + ", " + kMeeting + R"(, "padding": ")" +
                      std::string(200 * 1024, 'x') + "\"}");
        testsupport::LogCapture log;
        // The manager may go at once, since a file that isn't read leads to no token check.
        migrate();
        EXPECT_TRUE(log.contains(LogLevel::warning, "is not read"));
        EXPECT_TRUE(log.contains(LogLevel::info, "Could not load Ostrel update json"));
        EXPECT_TRUE(_joins->joins.empty());
        EXPECT_TRUE(_session->calls.empty());
        // Looks at the directory entry itself, without following it or opening the pipe.
        EXPECT_FALSE(fs::exists(fs::symlink_status(_file)));
    }
}

// Covers two starts in a row. The first has the flag but no file: it logs exactly two info lines
// and clears the flag, so the attempt is not repeated.
TEST_F(OstrelUpdateManagerTest, aMissingFileIsOneLineAndTheNextStartDoesNothing)
{
    testsupport::LogCapture log;
    migrate();
    EXPECT_EQ(log.messages(LogLevel::info), (std::vector<std::string>{"Launched after update from Ostrel",
                                                                      "Could not load Ostrel update json"}));
    EXPECT_FALSE(_defaults->boolForKey(kFlag));

    // A usable file appears after the flag is gone. The second start neither joins the meeting nor
    // deletes the file, which shows that the flag alone decides whether the file is touched.
    writeFile(std::string("{") + kMeeting + "}");
    migrate(false);
    EXPECT_TRUE(_joins->joins.empty());
    EXPECT_TRUE(fs::exists(_file));
}

} // namespace
