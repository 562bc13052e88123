#include "frameworks/basecore/UserSession.h"
#include "frameworks/basecore/UserDefaultsSessionPersistence.h"
#include "platform/foundation/LogSinks.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/frameworks/basecore/SessionTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace basecore;
using basecoretest::freshDefaults;

namespace {

std::shared_ptr<UserSession> sessionOver(const std::shared_ptr<DefaultsStore>& defaults)
{
    return std::make_shared<UserSession>(defaults,
                                         std::make_shared<UserDefaultsSessionPersistence>(defaults));
}

void signIn(UserSessionProtocol& session)
{
    session.setUserToken(std::make_shared<ZelkUserToken>(UserToken{"access-1", "refresh-1"}));
    session.setUserID(42);
    session.setCluster(Cluster::fromCluster(KnownClusterType::stage));
    session.setEnterpriseID(7);
    session.setFullName("Ada Lovelace");
    session.setEmail(std::string("ada@example.org"));
    session.setPhone(std::string("+44 20 0000 0000"));
}

} // namespace

TEST(UserSessionTest, SignedInOnceTokenUserIDAndClusterAreSetAndOffWhenOneIsCleared)
{
    talvo::Lifetime lifetime;
    auto session = sessionOver(freshDefaults("signedIn"));
    std::vector<bool> changes;
    session->signedIn()->onChange(lifetime, [&] { changes.push_back(session->signedIn()->value()); });
    EXPECT_FALSE(session->signedIn()->value());
    session->setUserToken(std::make_shared<ZelkUserToken>(UserToken{"t", std::nullopt}));
    session->setUserID(1);
    EXPECT_FALSE(session->signedIn()->value());
    session->setCluster(Cluster::fromCluster(KnownClusterType::production));
    EXPECT_TRUE(session->signedIn()->value());
    session->setUserToken(std::make_shared<ZelkUserToken>(UserToken{"t", std::nullopt})); // equal: no change
    session->setUserToken(nullptr);
    EXPECT_FALSE(session->signedIn()->value());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    // A token object without token text is not a signed-in session.
    session->setUserToken(std::make_shared<ZelkUserToken>(UserToken{std::nullopt, "r"}));
    EXPECT_FALSE(session->signedIn()->value());
}

TEST(UserSessionTest, PersistsAndRestoresAcrossARestartOfTheStandIns)
{
    auto defaults = freshDefaults("restart");
    {
        auto session = sessionOver(defaults);
        signIn(*session);
        session->storeDisplayName("Countess Ada");
        ASSERT_TRUE(defaults->userDefaults()->synchronize());
    }
    // New objects over the same suite, as at the next launch.
    auto reopened = DefaultsStore::forSuite(defaults->userDefaults()->suiteName());
    auto session = sessionOver(reopened);
    EXPECT_TRUE(session->signedIn()->value());
    ASSERT_TRUE(session->userToken()->value());
    EXPECT_EQ(session->userToken()->value()->token(), "access-1");
    EXPECT_EQ(session->userToken()->value()->refreshToken(), "refresh-1");
    EXPECT_EQ(session->userID()->value(), 42);
    EXPECT_EQ(session->enterpriseID()->value(), 7);
    EXPECT_EQ(session->cluster()->value(), Cluster::fromCluster(KnownClusterType::stage));
    EXPECT_EQ(session->fullName()->value(), "Countess Ada");
    EXPECT_EQ(session->email()->value(), "ada@example.org");
    EXPECT_EQ(session->phone()->value(), "+44 20 0000 0000");

    // The defaults file holds the session and is the user's alone.
    auto file = foundation::UserDefaults::filePath(defaults->userDefaults()->suiteName());
    auto permissions = std::filesystem::status(file).permissions();
    EXPECT_EQ(permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);

    // Signing out as the session manager does clears the fields it names, and that is persisted too.
    session->setEnterpriseID(std::nullopt);
    session->setUserToken(nullptr);
    session->setUserID(std::nullopt);
    session->setCluster(std::nullopt);
    session->setPhone(std::nullopt);
    auto afterSignOut = sessionOver(DefaultsStore::forSuite(defaults->userDefaults()->suiteName()));
    EXPECT_FALSE(afterSignOut->signedIn()->value());
    EXPECT_EQ(afterSignOut->userToken()->value(), nullptr);
    EXPECT_EQ(afterSignOut->fullName()->value(), "Countess Ada");
    EXPECT_FALSE(defaults->object(UserDefaultsSessionPersistence::kUserTokenKey));
}

TEST(UserSessionTest, MalformedStoredValuesAreLoggedReadAsAbsentAndLoseNothingElse)
{
    std::string otherClass = R"({"$archiver": "CorvanaKeyedArchive", "$version": 1,
        "$root": {"$class": "Zelk.AVDevice", "$fields": {}}})";
    const struct {
        std::string key;
        foundation::PropertyValue value;
    } cases[] = {
        {std::string(UserSession::kUserIDKey), foundation::PropertyValue("forty-two")},
        {std::string(UserSession::kClusterKey), foundation::PropertyValue("not a cluster")},
        {std::string(UserSession::kClusterKey), foundation::PropertyValue(12)},
        {std::string(UserSession::kFullNameKey), foundation::PropertyValue(true)},
        {UserDefaultsSessionPersistence::kUserTokenKey, foundation::PropertyValue("a token as text")},
        {UserDefaultsSessionPersistence::kUserTokenKey, foundation::PropertyValue(foundation::Data{1, 2, 3})},
        {UserDefaultsSessionPersistence::kUserTokenKey,
         foundation::PropertyValue(foundation::Data(otherClass.begin(), otherClass.end()))},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.key + " = " + test.value.description());
        auto defaults = freshDefaults("malformed");
        signIn(*sessionOver(defaults));
        defaults->set(test.value, test.key);

        foundation::ScopedLogCapture log;
        auto session = sessionOver(defaults);
        EXPECT_EQ(log->count(foundation::LogLevel::error), 1u);
        EXPECT_FALSE(session->signedIn()->value() && test.key != UserSession::kFullNameKey);
        // Every other field came back.
        if (test.key != UserSession::kUserIDKey) {
            EXPECT_EQ(session->userID()->value(), 42);
        }
        if (test.key != UserSession::kClusterKey) {
            EXPECT_EQ(session->cluster()->value(), Cluster::fromCluster(KnownClusterType::stage));
        }
        if (test.key != UserSession::kFullNameKey) {
            EXPECT_EQ(session->fullName()->value(), "Ada Lovelace");
        }
        if (test.key != UserDefaultsSessionPersistence::kUserTokenKey) {
            EXPECT_TRUE(session->userToken()->value());
        }
        EXPECT_EQ(session->email()->value(), "ada@example.org");
        // The odd value is still stored as it was, and nothing was logged about the token's text.
        EXPECT_EQ(defaults->object(test.key), test.value);
        for (const auto& message : log->messages())
            EXPECT_EQ(message.find("access-1"), std::string::npos);
    }
}

// The menu-bar helper's session follows the application's: a second session over the same stores reads
// the other's sign-in and sign-out again, and its signed-in flag changes once for each.
TEST(UserSessionTest, ReloadingFromTheStoresFollowsAnotherSessionOverThem)
{
    talvo::Lifetime lifetime;
    auto defaults = freshDefaults("reload");
    auto application = sessionOver(defaults);
    auto helper = sessionOver(defaults);
    std::vector<bool> changes;
    helper->signedIn()->onChange(lifetime, [&] { changes.push_back(helper->signedIn()->value()); });

    signIn(*application);
    EXPECT_FALSE(helper->signedIn()->value()) << "nothing is read until asked";
    helper->reloadFromStores();
    EXPECT_TRUE(helper->signedIn()->value());
    ASSERT_TRUE(helper->userToken()->value());
    EXPECT_EQ(helper->userToken()->value()->token(), std::optional<std::string>("access-1"));
    EXPECT_EQ(helper->userID()->value(), 42);
    EXPECT_EQ(helper->fullName()->value(), "Ada Lovelace");
    EXPECT_EQ(helper->email()->value(), std::optional<std::string>("ada@example.org"));

    helper->reloadFromStores(); // nothing changed: nothing is heard
    application->setUserToken(nullptr);
    application->setUserID(std::nullopt);
    helper->reloadFromStores();
    EXPECT_FALSE(helper->signedIn()->value());
    EXPECT_EQ(helper->userID()->value(), std::nullopt);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}
