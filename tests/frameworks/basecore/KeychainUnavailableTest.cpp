#include "frameworks/basecore/KeychainUserSessionPersistence.h"
#include "frameworks/basecore/UserDefaultsSessionPersistence.h"
#include "frameworks/basecore/UserSession.h"
#include "frameworks/basecore/ZelkUserToken.h"
#include "platform/foundation/LogSinks.h"
#include "tests/frameworks/basecore/SessionTestSupport.h"

#include <gtest/gtest.h>

using namespace basecore;
using basecoretest::freshDefaults;

namespace {

// A keyring that can stop answering, as when the login session has no Secret Service.
class FlakyKeychain final : public KeychainManager {
public:
    foundation::Result<std::optional<std::string>, foundation::ErrorValue>
    readPassword(const KeychainItem&) const override
    {
        if (!reachable)
            return unreachable();
        return secret;
    }
    std::optional<foundation::ErrorValue> savePassword(const KeychainItem&,
                                                       const std::string& value) const override
    {
        if (!reachable)
            return unreachable();
        secret = value;
        return std::nullopt;
    }
    std::optional<foundation::ErrorValue> deletePassword(const KeychainItem&) const override
    {
        if (!reachable)
            return unreachable();
        secret.reset();
        return std::nullopt;
    }
    static foundation::ErrorValue unreachable()
    {
        return foundation::ErrorValue("g-dbus-error-quark", 2,
                                      "The name org.freedesktop.secrets was not provided");
    }

    bool reachable = false;
    mutable std::optional<std::string> secret;
};

struct Fixture {
    Fixture()
        : defaults(freshDefaults("keychainUnavailable"))
        , fromDefaults(std::make_shared<UserDefaultsSessionPersistence>(defaults))
        , keychain(std::make_shared<FlakyKeychain>())
    {
        UserSession before(defaults, fromDefaults);
        before.setUserToken(std::make_shared<ZelkUserToken>(UserToken{"kept", std::nullopt}));
        before.setUserID(1);
        before.setCluster(Cluster::fromCluster(KnownClusterType::production));
    }
    std::shared_ptr<KeychainUserSessionPersistence> persistence()
    {
        return std::make_shared<KeychainUserSessionPersistence>(
            keychain, KeychainUserSessionPersistence::standardItem(), std::vector<std::string>{},
            fromDefaults);
    }
    std::shared_ptr<DefaultsStore> defaults;
    std::shared_ptr<UserDefaultsSessionPersistence> fromDefaults;
    std::shared_ptr<FlakyKeychain> keychain;
};

} // namespace

TEST(KeychainUnavailableTest, TheUnmovedTokenIsUsedUntilTheKeychainAnswersThenMoved)
{
    Fixture fixture;
    foundation::ScopedLogCapture log;
    auto persistence = fixture.persistence();
    UserSession session(fixture.defaults, persistence);
    EXPECT_TRUE(log->contains(foundation::LogLevel::warning, "No Secret Service answers"));
    EXPECT_TRUE(session.signedIn()->value()); // nothing lost
    EXPECT_TRUE(fixture.defaults->object(UserDefaultsSessionPersistence::kUserTokenKey));

    fixture.keychain->reachable = true;
    auto token = persistence->loadUserToken();
    ASSERT_TRUE(token);
    EXPECT_EQ(token->token(), "kept");
    EXPECT_TRUE(fixture.keychain->secret.has_value());
    EXPECT_FALSE(fixture.defaults->object(UserDefaultsSessionPersistence::kUserTokenKey));
    for (const auto& message : log->messages())
        EXPECT_EQ(message.find("kept"), std::string::npos);
}

TEST(KeychainUnavailableTest, SignOutWhileTheKeychainIsAwayLeavesNoTokenBehind)
{
    Fixture fixture;
    auto persistence = fixture.persistence();
    UserSession session(fixture.defaults, persistence);
    session.setUserToken(nullptr);
    EXPECT_FALSE(fixture.defaults->object(UserDefaultsSessionPersistence::kUserTokenKey));
    fixture.keychain->reachable = true;
    EXPECT_EQ(fixture.persistence()->loadUserToken(), nullptr);
    UserSession restarted(fixture.defaults, fixture.persistence());
    EXPECT_FALSE(restarted.signedIn()->value());
}

TEST(KeychainUnavailableTest, ThePersistenceIsTheKeychainWhateverTheKeychainSetting)
{
    for (bool enableKeychain : {false, true}) {
        auto defaults = freshDefaults("persistenceChoice");
        defaults->set(foundation::PropertyValue(enableKeychain), "EnableKeychain");
        auto keychain = std::dynamic_pointer_cast<KeychainUserSessionPersistence>(
            makeUserSessionPersistence(defaults, {"/opt/corvana/helper"}));
        ASSERT_TRUE(keychain) << enableKeychain;
        EXPECT_EQ(keychain->keychainItem(), KeychainUserSessionPersistence::standardItem());
        EXPECT_EQ(keychain->otherAllowedAppPaths(), std::vector<std::string>{"/opt/corvana/helper"});
    }
}

TEST(KeychainUnavailableTest, ASaveWhileTheKeychainIsAwayGoesToTheFileAndTheNextSaveThatReachesItRemovesIt)
{
    Fixture fixture;
    auto persistence = fixture.persistence();
    foundation::ScopedLogCapture log;
    ASSERT_TRUE(
        persistence->saveUserToken(std::make_shared<ZelkUserToken>(UserToken{"while-away", std::nullopt})));
    EXPECT_TRUE(log->contains(foundation::LogLevel::warning, "keeping it in the settings file"));
    EXPECT_EQ(persistence->loadUserToken()->token(), "while-away");

    fixture.keychain->reachable = true;
    ASSERT_TRUE(persistence->saveUserToken(
        std::make_shared<ZelkUserToken>(UserToken{"token-after-return", std::nullopt})));
    EXPECT_FALSE(fixture.defaults->object(UserDefaultsSessionPersistence::kUserTokenKey));
    EXPECT_EQ(persistence->loadUserToken()->token(), "token-after-return");
    for (const auto& message : log->messages()) {
        EXPECT_EQ(message.find("while-away"), std::string::npos);
        EXPECT_EQ(message.find("token-after-return"), std::string::npos);
    }
}
