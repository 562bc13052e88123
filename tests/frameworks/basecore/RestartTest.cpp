#include "frameworks/basecore/KeychainUserSessionPersistence.h"
#include "frameworks/basecore/UserDefaultsSessionPersistence.h"
#include "frameworks/basecore/UserSession.h"
#include "frameworks/basecore/ZelkUserToken.h"
#include "platform/foundation/LogSinks.h"
#include "platform/foundation/Process.h"
#include "tests/frameworks/basecore/SessionTestSupport.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/keyring/SecretServiceSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

using namespace basecore;
using basecoretest::freshDefaults;
using testsupport::SecretServiceSession;

namespace {

constexpr const char* kChildTest = "SessionChildProcess.DISABLED_StartsAndSignsIn";

// What one launch of the program in another process is to find and do.
struct Launch {
    std::string suite;
    bool secretServiceAnswers = true;
    bool expectSignedIn = false;
    // The access token to sign in with when not signed in; empty: no sign-in.
    std::string signInAs;
};

// Runs the child test below in a new process of this program, as one launch: it shares this process's
// settings folder and, when the Secret Service is to answer, its session bus with the keyring; otherwise
// its bus address leads nowhere.
void launchInAnotherProcess(const Launch& launch)
{
    setenv("CORVANA_TEST_CONFIG_HOME", std::getenv("XDG_CONFIG_HOME"), 1);
    setenv("CORVANA_TEST_SESSION_SUITE", launch.suite.c_str(), 1);
    setenv("CORVANA_TEST_EXPECT_SIGNED_IN", launch.expectSignedIn ? "1" : "0", 1);
    setenv("CORVANA_TEST_EXPECT_NO_SECRET_SERVICE", launch.secretServiceAnswers ? "0" : "1", 1);
    setenv("CORVANA_TEST_SIGN_IN_AS", launch.signInAs.c_str(), 1);
    const std::string bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!launch.secretServiceAnswers) {
        auto nowhere = "unix:path=" + (testsupport::temporaryHome() / "no-bus-here").string();
        setenv("DBUS_SESSION_BUS_ADDRESS", nowhere.c_str(), 1);
    }
    auto result = foundation::Process::runAndWait(
        std::filesystem::read_symlink("/proc/self/exe"),
        {std::string("--gtest_filter=") + kChildTest, "--gtest_also_run_disabled_tests"});
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 0) << result->standardOutput << result->standardError;
}

std::string contentsOf(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// The suite's settings file and the temporary files of its writes beside it (".<file>.XXXXXX"), by
// name, that hold a user token.
std::vector<std::string> settingsFilesWithAToken(const std::string& suite)
{
    std::vector<std::string> found;
    const auto file = foundation::UserDefaults::filePath(suite);
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        const auto name = entry.path().filename().string();
        if (entry.is_regular_file() && name.find(file.filename().string()) != std::string::npos &&
            contentsOf(entry.path())
                    .find(std::string("\"") + UserDefaultsSessionPersistence::kUserTokenKey + "\"") !=
                std::string::npos)
            found.push_back(name);
    }
    return found;
}

} // namespace

// One launch of the tests below: runs only when started by them.
TEST(SessionChildProcess, DISABLED_StartsAndSignsIn)
{
    const char* config = std::getenv("CORVANA_TEST_CONFIG_HOME");
    const char* suite = std::getenv("CORVANA_TEST_SESSION_SUITE");
    const char* signedIn = std::getenv("CORVANA_TEST_EXPECT_SIGNED_IN");
    const char* noSecretService = std::getenv("CORVANA_TEST_EXPECT_NO_SECRET_SERVICE");
    const char* signInAs = std::getenv("CORVANA_TEST_SIGN_IN_AS");
    ASSERT_TRUE(config && suite && signedIn && noSecretService && signInAs);
    setenv("XDG_CONFIG_HOME", config, 1);
    ZelkUserToken::installArchiveClassName();
    foundation::ScopedLogCapture log;
    auto defaults = DefaultsStore::forSuite(suite);
    UserSession session(defaults, makeUserSessionPersistence(defaults, {}));
    EXPECT_EQ(session.signedIn()->value(), std::string(signedIn) == "1");
    if (*signInAs) {
        session.setUserToken(std::make_shared<ZelkUserToken>(UserToken{signInAs, "refresh-first"}));
        session.setUserID(1001);
        session.setCluster(
            Cluster::withWebURL(*foundation::URL::fromString("https://meet.elsewhere.example")));
        session.setFullName("Alice Andersen");
        EXPECT_TRUE(session.signedIn()->value());
    }
    ASSERT_TRUE(defaults->userDefaults()->synchronize());
    EXPECT_EQ(log->contains(foundation::LogLevel::warning, "No Secret Service"),
              std::string(noSecretService) == "1");
    for (const auto& message : log->messages())
        EXPECT_EQ(message.find("token-"), std::string::npos) << message;
}

// Where the session is kept, launch by launch: in the keychain item whenever the Secret Service
// answers, whatever "EnableKeychain" says, and a session found in the settings file moves there; in the
// settings file, with a warning, only while none answers, and into the item at the next launch that
// finds one. No file of the settings folder keeps a token that the keychain holds.
TEST(RestartTest, TheSessionLivesInTheKeychainWheneverTheSecretServiceAnswers)
{
    if (auto failure = SecretServiceSession::startShared())
        GTEST_SKIP() << "The Secret Service cannot run here: " << *failure;
    ZelkUserToken::installArchiveClassName();
    struct Case {
        bool secretServiceAnswers;
        bool enableKeychain;
        bool sessionInFile;
    };
    int index = 0;
    for (const Case c : {Case{true, false, false}, Case{true, true, false}, Case{true, false, true},
                         Case{true, true, true}, Case{false, false, false}, Case{false, true, false},
                         Case{false, false, true}, Case{false, true, true}}) {
        const std::string name = std::string(c.secretServiceAnswers ? "answering" : "not answering") +
                                 (c.enableKeychain ? ", EnableKeychain" : "") +
                                 (c.sessionInFile ? ", session in the file" : "");
        SCOPED_TRACE(name);
        ASSERT_FALSE(KeychainManager().deletePassword(KeychainUserSessionPersistence::standardItem()));
        auto defaults = freshDefaults("sessionPlace" + std::to_string(++index));
        const auto suite = defaults->userDefaults()->suiteName();
        defaults->set(foundation::PropertyValue(c.enableKeychain), "EnableKeychain");
        const std::string token = "token-" + std::to_string(index);
        if (c.sessionInFile) {
            // A session an earlier version stored in the settings file.
            UserSession earlier(defaults, std::make_shared<UserDefaultsSessionPersistence>(defaults));
            earlier.setUserToken(std::make_shared<ZelkUserToken>(UserToken{token, "refresh-earlier"}));
            earlier.setUserID(7);
            earlier.setCluster(Cluster::fromCluster(KnownClusterType::production));
        }
        ASSERT_TRUE(defaults->userDefaults()->synchronize());

        launchInAnotherProcess(
            {suite, c.secretServiceAnswers, c.sessionInFile, c.sessionInFile ? "" : token});
        defaults->userDefaults()->synchronize(); // reads what the other process wrote
        const auto inKeychain = SecretServiceSession::lookUp("com.corvananet.zelk", "userToken");
        if (c.secretServiceAnswers) {
            ASSERT_TRUE(inKeychain);
            EXPECT_NE(inKeychain->find(token), std::string::npos);
            EXPECT_FALSE(defaults->object(UserDefaultsSessionPersistence::kUserTokenKey));
            EXPECT_EQ(settingsFilesWithAToken(suite), std::vector<std::string>{});
            continue;
        }
        EXPECT_FALSE(inKeychain);
        EXPECT_TRUE(defaults->object(UserDefaultsSessionPersistence::kUserTokenKey));
        EXPECT_EQ(settingsFilesWithAToken(suite),
                  std::vector<std::string>{foundation::UserDefaults::filePath(suite).filename().string()});

        // The next launch finds a Secret Service: the session moves into the item, out of the file.
        launchInAnotherProcess({suite, true, true, ""});
        defaults->userDefaults()->synchronize();
        const auto moved = SecretServiceSession::lookUp("com.corvananet.zelk", "userToken");
        ASSERT_TRUE(moved);
        EXPECT_NE(moved->find(token), std::string::npos);
        EXPECT_FALSE(defaults->object(UserDefaultsSessionPersistence::kUserTokenKey));
        EXPECT_EQ(settingsFilesWithAToken(suite), std::vector<std::string>{});
    }
}
