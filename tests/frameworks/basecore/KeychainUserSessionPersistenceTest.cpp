#include "frameworks/basecore/KeychainUserSessionPersistence.h"
#include "frameworks/basecore/UserDefaultsSessionPersistence.h"
#include "frameworks/basecore/UserSession.h"
#include "frameworks/basecore/ZelkUserToken.h"
#include "platform/foundation/LogSinks.h"
#include "tests/frameworks/basecore/SessionTestSupport.h"
#include "tests/support/keyring/SecretServiceSession.h"

#include <gtest/gtest.h>

using namespace basecore;
using basecoretest::freshDefaults;
using testsupport::SecretServiceSession;

namespace {

// Each test runs against a real Secret Service: gnome-keyring's daemon on a private session bus.
class KeychainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (auto failure = SecretServiceSession::startShared())
            GTEST_SKIP() << "The Secret Service cannot run here: " << *failure;
        ZelkUserToken::installArchiveClassName();
        // Every test starts without the item.
        ASSERT_FALSE(keychain->deletePassword(item));
    }

    std::shared_ptr<KeychainUserSessionPersistence>
    keychainPersistence(std::shared_ptr<UserSessionPersistenceProtocol> migrateFrom = nullptr)
    {
        return std::make_shared<KeychainUserSessionPersistence>(
            keychain, item, std::vector<std::string>{"/opt/corvana/helper"}, std::move(migrateFrom));
    }

    std::shared_ptr<KeychainManager> keychain = std::make_shared<KeychainManager>();
    KeychainItem item = KeychainUserSessionPersistence::standardItem();
};

std::shared_ptr<ZelkUserToken> tokenOf(const std::string& text)
{
    return std::make_shared<ZelkUserToken>(UserToken{text, "refresh-" + text});
}

} // namespace

TEST_F(KeychainTest, TheSharedItemIsTheOneBothProgramsUse)
{
    EXPECT_EQ(item.service, "com.corvananet.zelk");
    EXPECT_EQ(item.account, "userToken");
    EXPECT_EQ(item.label, "Corvana");
}

TEST_F(KeychainTest, SessionTokenGoesToTheKeychainItemAndComesBackAfterARestart)
{
    auto defaults = freshDefaults("keychain");
    {
        UserSession session(defaults, keychainPersistence());
        session.setUserToken(tokenOf("access-kc"));
        session.setUserID(9);
        session.setCluster(Cluster::fromCluster(KnownClusterType::production));
        EXPECT_TRUE(session.signedIn()->value());
    }
    // Read back with the desktop's own tool: the item holds the token's archive under the shared name.
    auto secret = SecretServiceSession::lookUp("com.corvananet.zelk", "userToken");
    ASSERT_TRUE(secret);
    EXPECT_NE(secret->find("ZelkCommon.ZelkBraskToken"), std::string::npos);
    EXPECT_NE(secret->find("access-kc"), std::string::npos);
    // Never in the clear in the defaults.
    EXPECT_FALSE(defaults->object(UserDefaultsSessionPersistence::kUserTokenKey));

    UserSession restarted(DefaultsStore::forSuite(defaults->userDefaults()->suiteName()),
                          keychainPersistence());
    EXPECT_TRUE(restarted.signedIn()->value());
    ASSERT_TRUE(restarted.userToken()->value());
    EXPECT_EQ(restarted.userToken()->value()->token(), "access-kc");

    restarted.setUserToken(nullptr); // sign-out removes the item
    EXPECT_FALSE(SecretServiceSession::lookUp("com.corvananet.zelk", "userToken"));
    EXPECT_EQ(keychainPersistence()->loadUserToken(), nullptr);
}

TEST_F(KeychainTest, MigratesTheTokenFromTheDefaultsAndRemovesTheClearCopy)
{
    auto defaults = freshDefaults("migrate");
    auto fromDefaults = std::make_shared<UserDefaultsSessionPersistence>(defaults);
    {
        UserSession before(defaults, fromDefaults); // a session stored while the keychain was off
        before.setUserToken(tokenOf("old"));
        before.setUserID(5);
        before.setCluster(Cluster::fromCluster(KnownClusterType::stage));
    }
    ASSERT_TRUE(defaults->object(UserDefaultsSessionPersistence::kUserTokenKey));

    UserSession after(defaults, keychainPersistence(fromDefaults));
    EXPECT_TRUE(after.signedIn()->value());
    EXPECT_EQ(after.userToken()->value()->token(), "old");
    EXPECT_FALSE(defaults->object(UserDefaultsSessionPersistence::kUserTokenKey));
    auto secret = SecretServiceSession::lookUp("com.corvananet.zelk", "userToken");
    ASSERT_TRUE(secret);
    EXPECT_NE(secret->find("old"), std::string::npos);
}

TEST_F(KeychainTest, ATokenAlreadyInTheKeychainWinsOverTheDefaultsCopy)
{
    auto defaults = freshDefaults("migrateBoth");
    auto fromDefaults = std::make_shared<UserDefaultsSessionPersistence>(defaults);
    ASSERT_TRUE(keychainPersistence()->saveUserToken(tokenOf("newer")));
    ASSERT_TRUE(fromDefaults->saveUserToken(tokenOf("older")));

    auto persistence = keychainPersistence(fromDefaults);
    EXPECT_EQ(persistence->loadUserToken()->token(), "newer");
    EXPECT_FALSE(defaults->object(UserDefaultsSessionPersistence::kUserTokenKey));
}

TEST_F(KeychainTest, AnItemThatDoesNotDecodeIsLoggedAndReadsAsNoToken)
{
    ASSERT_TRUE(SecretServiceSession::store("com.corvananet.zelk", "userToken", "not an archive"));
    auto defaults = freshDefaults("keychainMalformed");
    defaults->set(foundation::PropertyValue(3), UserSession::kUserIDKey);

    foundation::ScopedLogCapture log;
    UserSession session(defaults, keychainPersistence());
    EXPECT_TRUE(log->contains(foundation::LogLevel::error, "keychain cannot be read"));
    EXPECT_EQ(session.userToken()->value(), nullptr);
    EXPECT_EQ(session.userID()->value(), 3);
    EXPECT_FALSE(session.signedIn()->value());
    // The item is left for a newer program or a new sign-in to replace.
    EXPECT_EQ(SecretServiceSession::lookUp("com.corvananet.zelk", "userToken"), "not an archive");
}

// An answer fetched ahead is the item as it is when it is read: a save or delete made in between wins
// over it, and it serves one read only, so a change made outside the program shows on the next read.
TEST_F(KeychainTest, AnswersFetchedAheadNeverHideAChange)
{
    enum class Between { nothing, save, remove };
    for (Between between : {Between::nothing, Between::save, Between::remove}) {
        ASSERT_FALSE(keychain->savePassword(item, "before"));
        KeychainManager::prefetchInBackground({item}).wait();
        if (between == Between::save) {
            ASSERT_FALSE(keychain->savePassword(item, "saved"));
        } else if (between == Between::remove) {
            ASSERT_FALSE(keychain->deletePassword(item));
        }
        auto first = keychain->readPassword(item);
        ASSERT_TRUE(first) << int(between);
        std::optional<std::string> expected = between == Between::save ? "saved"
                                              : between == Between::remove
                                                  ? std::nullopt
                                                  : std::optional<std::string>("before");
        EXPECT_EQ(first.value(), expected) << int(between);

        ASSERT_TRUE(SecretServiceSession::store(item.service, item.account, "outside"));
        auto second = keychain->readPassword(item);
        ASSERT_TRUE(second);
        EXPECT_EQ(second.value(), std::optional<std::string>("outside")) << int(between);
    }
}
