/*
 * Checks when the user is invited to review email marketing preferences, and how the preference
 * page's address is built. Fakes for the session, features, GDPR answer, cluster and login codes
 * are set first; then make() creates a manager, subscribes to its event and drains the main queue.
 * Results are read from the manager's property, the invitation counter and the stored defaults.
 * The defaults outlive a manager, so calling make() again on the same fixture acts as a restart of
 * the app.
 */
#include "app/shell/EmailPreferenceManager.h"
#include "app/services/UserDefaultsKeys.h"

#include "Fakes.h"
#include "frameworks/api/HTTPHelpers.h"
#include "frameworks/api/WebLoginCodeService.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/LogSinks.h"
#include "platform/foundation/TestClock.h"

#include <gtest/gtest.h>

using app::EmailPreferenceManager;
using namespace shelltest;
namespace Keys = app::UserDefaultsKeys;

namespace {

// Answers each request with the next planned code, or fails when none is planned.
class WebLoginCodes final : public api::WebLoginCodeServiceProtocol {
public:
    // Answers inside the call, without the main queue. The code is removed before the callback
    // runs, so a request made from within the callback would get the next code.
    void requestWebLoginCode(api::SuccessHandler<std::string> onSucceed, api::FailureHandler onFail) override
    {
        ++requests;
        if (codes.empty())
            return onFail(std::nullopt);
        auto code = codes.front();
        codes.erase(codes.begin());
        onSucceed(std::move(code));
    }
    std::vector<std::string> codes;
    int requests = 0;
};

// A whole number that a double holds exactly, so stored times can be compared for equality.
constexpr double kNow = 1'800'000'000; // seconds since 1970
constexpr const char* kFeature = "zelk_email_preference_center_pitch";

class EmailPreferenceManagerTest : public ::testing::Test {
protected:
    EmailPreferenceManagerTest()
    {
        clock.setWallClock(foundation::toDuration(kNow));
        owner->features = std::vector<std::string>{kFeature};
    }

    // The subscription comes before the queue is drained. The fakes only queue their answers, so
    // an invitation that depends on them cannot fire before the counter is listening.
    std::shared_ptr<EmailPreferenceManager> make()
    {
        auto manager = EmailPreferenceManager::create(gdpr, defaults, session, owner, clusters, codes);
        manager->events().requireEmailMarketingAcknowledgement.subscribe(lifetime, [this] { ++invitations; });
        clock.runUntilIdle();
        return manager;
    }
    // Counts back from kNow, not from the clock's present reading. With 86401 it stores
    // 1,799,913,599.
    void storeSignInTime(double secondsAgo)
    {
        defaults->set(foundation::PropertyValue(kNow - secondsAgo),
                      Keys::UserSession::UserLastLoginTimestamp);
    }
    // The tests take 0 to mean that no sign-in time is stored.
    double storedSignInTime() const
    {
        return defaults->doubleForKey(Keys::UserSession::UserLastLoginTimestamp);
    }

    foundation::TestClock clock;
    std::shared_ptr<basecore::DefaultsStore> defaults = freshDefaults();
    std::shared_ptr<FakeGDPRService> gdpr = std::make_shared<FakeGDPRService>();
    std::shared_ptr<WebLoginCodes> codes = std::make_shared<WebLoginCodes>();
    std::shared_ptr<FakeUserSession> session = std::make_shared<FakeUserSession>();
    std::shared_ptr<FakeAppOwnerManager> owner = std::make_shared<FakeAppOwnerManager>();
    std::shared_ptr<FakeClusterProvider> clusters = std::make_shared<FakeClusterProvider>(
        basecore::Cluster::withWebURL(*foundation::URL::fromString("https://corvana.example")));
    int invitations = 0;
    // Declared last and so destroyed first, before the counter and fakes that the subscription was
    // set up with.
    talvo::Lifetime lifetime;
};

} // namespace

TEST_F(EmailPreferenceManagerTest, IsDueOnlyWhenEveryConditionHolds)
{
    // The defaults describe a user for whom the invitation is due, except that `due` itself is
    // false. Each row after the first changes one condition, so a failure points at that
    // condition.
    struct Case {
        const char* name;
        bool acknowledged = false;
        std::optional<bool> reviewed = false; // nothing: the request fails
        std::optional<std::vector<std::string>> features = std::vector<std::string>{"other", kFeature};
        // One second more than a day. The row with 86400 is not due, so the delay must be
        // exceeded, not just reached.
        std::optional<double> signedInSecondsAgo = 86401; // nothing: no sign-in time stored
        bool signedIn = true;
        bool due = false;
    };
    const std::vector<Case> cases{
        {.name = "every condition", .due = true},
        {.name = "exactly one day", .signedInSecondsAgo = 86400},
        {.name = "acknowledged here", .acknowledged = true},
        {.name = "reviewed at the service", .reviewed = true},
        {.name = "GDPR request failed", .reviewed = std::nullopt},
        {.name = "feature missing", .features = std::vector<std::string>{"zelk_email_preference_center"}},
        {.name = "feature request failed", .features = std::nullopt},
        {.name = "no sign-in time yet", .signedInSecondsAgo = std::nullopt},
        {.name = "signed out", .signedIn = false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A new store per case keeps an acknowledgement or sign-in time from leaking into the next
        // one. It must be replaced before make(), which hands the current store to the manager.
        defaults = freshDefaults();
        invitations = 0;
        defaults->set(foundation::PropertyValue(testCase.acknowledged),
                      Keys::LocalEmailMarketingAcknowledgement);
        if (testCase.signedInSecondsAgo)
            storeSignInTime(*testCase.signedInSecondsAgo);
        gdpr->reviewed = testCase.reviewed;
        owner->features = testCase.features;
        session->signedInFlag->setValue(testCase.signedIn);

        auto manager = make();
        EXPECT_EQ(manager->requireEmailMarketingAcknowledgement()->value(), testCase.due);
        EXPECT_EQ(invitations, testCase.due ? 1 : 0);
    }
}

TEST_F(EmailPreferenceManagerTest, SignedOutSendsNoRequestAndStoresNoSignInTime)
{
    // The delay has passed and the feature is on, so only being signed out can hold the requests
    // back. The stored time must also be cleared.
    storeSignInTime(100'000);
    auto manager = make();
    EXPECT_EQ(gdpr->requests, 0);
    EXPECT_EQ(owner->featureRequests, 0);
    EXPECT_EQ(storedSignInTime(), 0);
    EXPECT_FALSE(manager->requireEmailMarketingAcknowledgement()->value());
}

TEST_F(EmailPreferenceManagerTest, FailuresAreLoggedAndCountAsNoInvitation)
{
    // Capture has to begin before make(), because the failures are logged while it drains the
    // queue.
    foundation::ScopedLogCapture log;
    gdpr->reviewed = std::nullopt;
    owner->features = std::nullopt;
    session->signedInFlag->setValue(true);
    storeSignInTime(200'000);
    auto manager = make();
    EXPECT_TRUE(log->contains(foundation::LogLevel::warning,
                              "Failed to get GDPR email marketing consent: Optional("));
    EXPECT_TRUE(log->contains(foundation::LogLevel::warning, "Could not fetch app owner features"));
    EXPECT_FALSE(manager->requireEmailMarketingAcknowledgement()->value());
}

TEST_F(EmailPreferenceManagerTest, TheFirstSignInTimeIsStoredAndTheDelayCountsFromIt)
{
    session->signedInFlag->setValue(true);
    // The manager is dropped at once; only the time it wrote to the defaults carries over to the
    // next one.
    make();
    EXPECT_EQ(storedSignInTime(), kNow) << "a time first set at start is stored at once";

    // A day and a second later, at the next start, the invitation is due.
    clock.setWallClock(foundation::toDuration(kNow + 86401));
    // 86401 seconds have passed since the stored time, just over the 86400 limit. The first
    // manager sent no invitation, so the count becomes 1.
    auto later = make();
    EXPECT_TRUE(later->requireEmailMarketingAcknowledgement()->value());
    EXPECT_EQ(invitations, 1);

    // Signing out and in again starts a new delay.
    session->signedInFlag->setValue(false);
    // Signing out and signing in are drained separately, so the cleared time can be seen before a
    // new one is written.
    clock.runUntilIdle();
    EXPECT_EQ(storedSignInTime(), 0);
    session->signedInFlag->setValue(true);
    clock.runUntilIdle();
    // The new time equals the clock's present reading, so no delay has passed and the same
    // manager's property falls back to false.
    EXPECT_EQ(storedSignInTime(), kNow + 86401);
    EXPECT_FALSE(later->requireEmailMarketingAcknowledgement()->value());
}

TEST_F(EmailPreferenceManagerTest, FiresOnEveryAskWhileDueAndNeverAfterTheAcknowledgement)
{
    session->signedInFlag->setValue(true);
    storeSignInTime(90'000);
    auto manager = make();
    // Creation accounts for one invitation and the two asks below for one each, giving 3. The
    // event repeats although the property stays true.
    EXPECT_EQ(invitations, 1);
    manager->shouldRequireEmailMarketingAcknowledgement();
    manager->shouldRequireEmailMarketingAcknowledgement();
    EXPECT_EQ(invitations, 3);

    manager->authorizeEmailMarketingAcknowledgement();
    EXPECT_TRUE(defaults->boolForKey(Keys::LocalEmailMarketingAcknowledgement));
    EXPECT_FALSE(manager->requireEmailMarketingAcknowledgement()->value());
    manager->shouldRequireEmailMarketingAcknowledgement();
    EXPECT_EQ(invitations, 3);

    // The second manager shares the defaults, so the stored acknowledgement alone must keep it
    // from inviting.
    auto afterRestart = make();
    EXPECT_FALSE(afterRestart->requireEmailMarketingAcknowledgement()->value());
    EXPECT_EQ(invitations, 3);
}

TEST_F(EmailPreferenceManagerTest, AnswersArrivingAfterTheManagerIsGoneAreDropped)
{
    session->signedInFlag->setValue(true);
    storeSignInTime(90'000);
    {
        // Created directly, because make() would drain the queue while the manager is still alive.
        // The request has already gone out when the block ends, and its answer is still waiting.
        auto manager = EmailPreferenceManager::create(gdpr, defaults, session, owner, clusters, codes);
    }
    EXPECT_EQ(gdpr->requests, 1);
    clock.runUntilIdle(); // must not touch the destroyed manager
}

TEST_F(EmailPreferenceManagerTest, ThePreferencePageSignsTheBrowserInWithAOneTimeCodeOnlyOverHTTPS)
{
    auto manager = make();
    std::vector<foundation::URL> pages;
    auto keep = [&pages](foundation::URL url) { pages.push_back(std::move(url)); };
    // The value has its own question mark and equals sign, so it must be escaped in the outer
    // query to come back whole as one entry.
    const std::string next = "/settings/personal-settings?emailPreferences=true";

    // A session token is present so that the exact query comparison below would fail if it ever
    // appeared in the address.
    session->token->setValue(std::make_shared<basecore::ZelkUserToken>(std::string("tok&en"), std::nullopt));
    codes->codes = {"wlc-1"};
    manager->emailMarketingPreferencesURL(keep);
    // The single planned code went to the first call, so this request fails and the page is still
    // delivered, with only `next` in its query.
    manager->emailMarketingPreferencesURL(keep);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].host(), "corvana.example");
    EXPECT_EQ(pages[0].path(), "/usertoken/login");
    EXPECT_EQ(api::queryDictionary(pages[0]),
              (std::map<std::string, std::string>{{"login_code", "wlc-1"}, {"next", next}}))
        << "the code, never the session token";
    EXPECT_EQ(api::queryDictionary(pages[1]), (std::map<std::string, std::string>{{"next", next}}))
        << "a code is used once; without one the page asks the user to sign in";

    // The cluster changes after the manager was created, so the address has to come from the value
    // current at the time of the call.
    clusters->value->setValue(
        basecore::Cluster::withWebURL(*foundation::URL::fromString("http://plain.example")));
    codes->codes = {"wlc-2"};
    manager->emailMarketingPreferencesURL(keep);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[2].host(), "plain.example");
    EXPECT_EQ(api::queryDictionary(pages[2]), (std::map<std::string, std::string>{{"next", next}}));
    // Both requests came from the HTTPS calls; wlc-2 stays unused.
    EXPECT_EQ(codes->requests, 2) << "no code is asked for a page on plain HTTP";
}
