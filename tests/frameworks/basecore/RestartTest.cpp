#include "frameworks/basecore/KeychainUserSessionPersistence.h"
#include "frameworks/basecore/UserSession.h"
#include "frameworks/basecore/ZelkUserToken.h"
#include "platform/foundation/Process.h"
#include "tests/frameworks/basecore/SecretServiceSession.h"
#include "tests/frameworks/basecore/SessionTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

using namespace basecore;
using basecoretest::freshDefaults;

namespace {

constexpr const char* kChildTest = "SessionChildProcess.DISABLED_SignsInAndExits";

// Runs the child test below in a new process of this program, as a first launch that signs in; it
// shares this process's settings folder and session bus.
void signInInAnotherProcess(const std::string& suite, bool useKeychain)
{
    setenv("CORVANA_TEST_CONFIG_HOME", std::getenv("XDG_CONFIG_HOME"), 1);
    setenv("CORVANA_TEST_SESSION_SUITE", suite.c_str(), 1);
    setenv("CORVANA_TEST_SESSION_KEYCHAIN", useKeychain ? "1" : "0", 1);
    auto result = foundation::Process::runAndWait(
        std::filesystem::read_symlink("/proc/self/exe"),
        {std::string("--gtest_filter=") + kChildTest, "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 0) << result->standardOutput << result->standardError;
}

nlohmann::json defaultsFile(const std::string& suite)
{
    std::ifstream stream(foundation::UserDefaults::filePath(suite));
    return nlohmann::json::parse(stream, nullptr, false);
}

} // namespace

// The first launch of the tests below: runs only when started by them.
TEST(SessionChildProcess, DISABLED_SignsInAndExits)
{
    const char* config = std::getenv("CORVANA_TEST_CONFIG_HOME");
    const char* suite = std::getenv("CORVANA_TEST_SESSION_SUITE");
    const char* keychain = std::getenv("CORVANA_TEST_SESSION_KEYCHAIN");
    ASSERT_TRUE(config && suite && keychain);
    setenv("XDG_CONFIG_HOME", config, 1);
    ZelkUserToken::installArchiveClassName();
    auto defaults = DefaultsStore::forSuite(suite);
    UserSession session(defaults,
                        makeUserSessionPersistence(defaults, std::string(keychain) == "1", {}, true));
    session.setUserToken(std::make_shared<ZelkUserToken>(UserToken{"from-first-launch", "refresh-first"}));
    session.setUserID(1001);
    session.setCluster(Cluster::withWebURL(*foundation::URL::fromString("https://meet.elsewhere.example")));
    session.setFullName("Alice Andersen");
    ASSERT_TRUE(session.signedIn()->value());
    ASSERT_TRUE(defaults->userDefaults()->synchronize());
}

TEST(RestartTest, TheSessionAProgramLeftInTheDefaultsComesBackInTheNextLaunch)
{
    auto defaults = freshDefaults("restartProcess");
    auto suite = defaults->userDefaults()->suiteName();
    signInInAnotherProcess(suite, false);
    defaults->userDefaults()->synchronize(); // reads what the other process wrote

    ZelkUserToken::installArchiveClassName();
    UserSession session(defaults, makeUserSessionPersistence(defaults, false, {}, false));
    EXPECT_TRUE(session.signedIn()->value());
    EXPECT_EQ(session.userToken()->value()->token(), "from-first-launch");
    EXPECT_EQ(session.userID()->value(), 1001);
    EXPECT_EQ(session.cluster()->value()->webURL().absoluteString(), "https://meet.elsewhere.example");
    EXPECT_EQ(session.fullName()->value(), "Alice Andersen");
    EXPECT_TRUE(defaultsFile(suite).contains(UserDefaultsSessionPersistence::kUserTokenKey));
}

TEST(RestartTest, TheSessionAProgramLeftInTheKeychainComesBackInTheNextLaunch)
{
    if (auto failure = basecoretest::SecretServiceSession::startShared())
        GTEST_SKIP() << "The Secret Service cannot run here: " << *failure;
    ASSERT_FALSE(KeychainManager().deletePassword(KeychainUserSessionPersistence::standardItem()));
    auto defaults = freshDefaults("restartKeychain");
    auto suite = defaults->userDefaults()->suiteName();
    signInInAnotherProcess(suite, true);
    defaults->userDefaults()->synchronize();

    // The token is in the keychain item, never in the defaults file.
    auto file = defaultsFile(suite);
    EXPECT_FALSE(file.contains(UserDefaultsSessionPersistence::kUserTokenKey));
    EXPECT_EQ(file.dump().find("from-first-launch"), std::string::npos);
    EXPECT_EQ(file[std::string(UserSession::kUserIDKey)], 1001);

    // The menu-bar helper's way: the same item, nothing to migrate.
    UserSession helper(defaults, makeUserSessionPersistence(defaults, true, {}, false));
    EXPECT_TRUE(helper.signedIn()->value());
    EXPECT_EQ(helper.userToken()->value()->token(), "from-first-launch");
    EXPECT_EQ(helper.userToken()->value()->refreshToken(), "refresh-first");
}
