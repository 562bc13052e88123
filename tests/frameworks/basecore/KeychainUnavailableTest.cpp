#include "frameworks/basecore/KeychainUserSessionPersistence.h"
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
    EXPECT_TRUE(log->contains(foundation::LogLevel::error, "Cannot reach the keychain"));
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

TEST(KeychainUnavailableTest, ThePersistenceFollowsTheKeychainSetting)
{
    auto defaults = freshDefaults("persistenceChoice");
    EXPECT_TRUE(std::dynamic_pointer_cast<UserDefaultsSessionPersistence>(
        makeUserSessionPersistence(defaults, false, {}, true)));
    auto keychain = std::dynamic_pointer_cast<KeychainUserSessionPersistence>(
        makeUserSessionPersistence(defaults, true, {"/opt/corvana/helper"}, false));
    ASSERT_TRUE(keychain);
    EXPECT_EQ(keychain->keychainItem(), KeychainUserSessionPersistence::standardItem());
    EXPECT_EQ(keychain->otherAllowedAppPaths(), std::vector<std::string>{"/opt/corvana/helper"});
}
