#include "frameworks/basecore/CatchException.h"
#include "frameworks/basecore/Cluster.h"
#include "frameworks/basecore/DateHelpers.h"
#include "frameworks/basecore/QVXURLSessionDelegate.h"
#include "frameworks/basecore/TemporaryClusterProvider.h"
#include "frameworks/basecore/TextHelpers.h"
#include "frameworks/basecore/ZelkUserToken.h"
#include "platform/foundation/LogSinks.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

using namespace basecore;

TEST(TextHelpersTest, MeetingIDFormat)
{
    const struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {"123456789", "123 456 789"},
        {"1234567890", "123 456 7890"},
        {"1234", "1234"},
        {"12", "12"},
        {"123456", "123 456"},
        {" 123456789\n", "123 456 789"},
        {"", ""},
        {"my-room", "my-room"},
        {"123 456", "123 456"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(meetingIDFormat(test.input), test.expected) << test.input;
}

TEST(TextHelpersTest, RemoveWhitespacesAndNewlinesEverywhere)
{
    EXPECT_EQ(removeWhitespacesAndNewlines(" 123\t456\r\n789\u00a0\u2028x "), "123456789x");
    EXPECT_EQ(removeWhitespacesAndNewlines("h\xC3\xA9llo"), "h\xC3\xA9llo");
    EXPECT_EQ(removeWhitespacesAndNewlines("a\xFF b"), "a\xEF\xBF\xBD"
                                                       "b"); // ill-formed byte: U+FFFD
    EXPECT_EQ(textOr(std::nullopt, "none"), "none");
    EXPECT_EQ(textOr(std::string("x"), "none"), "x");
}

TEST(DateHelpersTest, BeforeAfterAndBetweenWithInclusiveEnds)
{
    auto start = foundation::Date::withTimeIntervalSince1970(1000);
    auto end = foundation::Date::withTimeIntervalSince1970(2000);
    EXPECT_TRUE(before(start, end));
    EXPECT_FALSE(before(end, end));
    EXPECT_TRUE(after(end, start));
    EXPECT_FALSE(after(start, start));
    EXPECT_TRUE(between(start, start, end));
    EXPECT_TRUE(between(end, start, end));
    EXPECT_TRUE(between(foundation::Date::withTimeIntervalSince1970(1500), end, start));
    EXPECT_FALSE(between(foundation::Date::withTimeIntervalSince1970(2000.5), start, end));
    EXPECT_FALSE(between(foundation::Date::withTimeIntervalSince1970(999), start, end));
}

TEST(DateHelpersTest, RoundedToMidnightStartsTheDay)
{
    auto date = foundation::Date::withTimeIntervalSince1970(1766330000); // a December afternoon
    auto midnight = roundedToMidnight(date);
    ASSERT_TRUE(midnight);
    EXPECT_LE(*midnight, date);
    EXPECT_LT(date.timeIntervalSince(*midnight), 86400);
    EXPECT_EQ(roundedToMidnight(*midnight), midnight);
}

TEST(ClusterTest, KnownClustersInOrderWithWebAndServiceURLs)
{
    auto types = allKnownClusterTypes();
    EXPECT_EQ(types[0], KnownClusterType::production);
    EXPECT_EQ(static_cast<int>(types[1]), 1);
    auto production = Cluster::fromCluster(KnownClusterType::production);
    auto stage = Cluster::fromCluster(KnownClusterType::stage);
    EXPECT_EQ(production.webURL().absoluteString(), "https://corvana.example");
    EXPECT_EQ(production.serviceURL().absoluteString(), "https://api.corvana.example");
    EXPECT_EQ(stage.webURL().absoluteString(), "https://stage.corvana.example");
    EXPECT_EQ(production.knownType(), KnownClusterType::production);
    EXPECT_NE(production, stage);

    auto byURL = Cluster::withWebURL(*foundation::URL::fromString("http://localhost:8080/path"));
    EXPECT_EQ(byURL.knownType(), std::nullopt);
    EXPECT_EQ(byURL.serviceURL().absoluteString(), "http://api.localhost:8080");
    EXPECT_NE(byURL, Cluster::withWebURL(production.webURL())); // same URL, one known: not the same cluster
    EXPECT_NE(Cluster::withWebURL(production.webURL()), production);

    TemporaryClusterProvider provider(stage.serviceURL());
    EXPECT_EQ(provider.serviceURL(), stage.serviceURL());
}

TEST(ClusterTest, StoredNamesRoundTripAndBadNamesGiveNothing)
{
    for (const auto& cluster : {Cluster::fromCluster(KnownClusterType::stage),
                                Cluster::withWebURL(*foundation::URL::fromString("https://other.example"))}) {
        auto back = Cluster::fromStoredName(cluster.storedName());
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, cluster);
    }
    EXPECT_EQ(Cluster::fromStoredName(""), std::nullopt);
    EXPECT_EQ(Cluster::fromStoredName("not a url"), std::nullopt);
    EXPECT_EQ(Cluster::fromStoredName("mailto:x@y.z"), std::nullopt);
}

TEST(ClusterTest, WebURLSettingFromTheEnvironmentAndCredentialsFromConfiguration)
{
    setenv("CORVANA_STAGE_WEB_URL", "http://127.0.0.1:9000", 1);
    EXPECT_EQ(Cluster::fromCluster(KnownClusterType::stage).webURL().absoluteString(),
              "http://127.0.0.1:9000");
    setenv("CORVANA_STAGE_WEB_URL", "relative/path", 1); // not usable: the built-in one, logged
    EXPECT_EQ(Cluster::fromCluster(KnownClusterType::stage).webURL().absoluteString(),
              "https://stage.corvana.example");
    unsetenv("CORVANA_STAGE_WEB_URL");

    AppAuthInfo::resetCredentials();
    EXPECT_FALSE(Cluster::fromCluster(KnownClusterType::production).appAuthInfo().isConfigured());
    AppAuthInfo::setCredentials(KnownClusterType::production, {"key", "secret"});
    AppAuthInfo::setCredentials(std::nullopt, {"url-key", "url-secret"});
    EXPECT_EQ(Cluster::fromCluster(KnownClusterType::production).appAuthInfo(),
              (AppAuthInfo{"key", "secret"}));
    EXPECT_FALSE(Cluster::fromCluster(KnownClusterType::stage).appAuthInfo().isConfigured());
    EXPECT_EQ(Cluster::withWebURL(*foundation::URL::fromString("https://x.example")).appAuthInfo().clientKey,
              "url-key");
    AppAuthInfo::resetCredentials();
}

TEST(ZelkUserTokenTest, ArchivesUnderTheSharedClassNameAndNeverShowsTheToken)
{
    ZelkUserToken::installArchiveClassName();
    ZelkUserToken token(UserToken{"access-abc", std::nullopt});
    auto data = token.archivedData();
    std::string text(data.begin(), data.end());
    EXPECT_NE(text.find("\"ZelkCommon.ZelkBraskToken\""), std::string::npos);
    auto back = ZelkUserToken::fromArchivedData(data);
    ASSERT_TRUE(back);
    EXPECT_EQ(**back, token);
    EXPECT_EQ((*back)->refreshToken(), std::nullopt);
    EXPECT_EQ(token.description().find("access-abc"), std::string::npos);

    std::string garbage = "{\"not\": \"an archive\"}";
    EXPECT_FALSE(ZelkUserToken::fromArchivedData(foundation::Data(garbage.begin(), garbage.end())));
}

TEST(QVXURLSessionDelegateTest, CertificatesAreCheckedEvenForHostsListedAsInsecure)
{
    auto insecure = std::make_shared<InsecureAllowedService>();
    insecure->allowInsecure("dev.corvana.example");
    EXPECT_TRUE(insecure->isInsecureAllowed("dev.corvana.example"));
    EXPECT_FALSE(insecure->isInsecureAllowed("corvana.example"));
    QVXURLSessionDelegate delegate(insecure);
    foundation::ScopedLogCapture log;
    for (const char* host : {"dev.corvana.example", "dev.corvana.example", "corvana.example"}) {
        auto answer = delegate.didReceiveChallenge({host, 443, "NSURLAuthenticationMethodServerTrust"});
        EXPECT_EQ(answer, foundation::URLSessionAuthChallengeDisposition::performDefaultHandling);
    }
    EXPECT_EQ(log->count(foundation::LogLevel::warning), 1u);
}

TEST(CatchExceptionTest, ThrownExceptionsBecomeErrorValues)
{
    int ran = 0;
    EXPECT_EQ(catchException([&] { ++ran; }), std::nullopt);
    EXPECT_EQ(ran, 1);
    auto runtime = catchException([] { throw std::runtime_error("device refused"); });
    ASSERT_TRUE(runtime);
    EXPECT_EQ(runtime->localizedDescription(), "device refused");
    auto system =
        catchException([] { throw std::system_error(std::make_error_code(std::errc::no_such_device)); });
    ASSERT_TRUE(system);
    EXPECT_TRUE(system->isPOSIX(ENODEV));
    EXPECT_TRUE(catchException([] { throw 42; }));
}
