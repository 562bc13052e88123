// The calendar connection kept across runs: the tokens in a Secret Service item of a real keyring (on
// the test's own session bus), the rest in the defaults.

#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserDefaultsSessionPersistence.h"
#include "frameworks/basecore/UserSession.h"
#include "frameworks/basecore/ZelkUserToken.h"
#include "frameworks/calendars/GoogleAuthManager.h"
#include "frameworks/calendars/O365AuthManager.h"
#include "frameworks/common/CalendarAuthManager.h"
#include "frameworks/common/CommonUserDefaultsKeys.h"
#include "frameworks/common/HelperApplicationService.h"
#include "frameworks/common/ZelkGoogleAuthManager.h"
#include "frameworks/common/ZelkO365AuthManager.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/LogSinks.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/URLComponents.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/common/MemoryKeychain.h"
#include "tests/support/common/RecordingWorkspace.h"
#include "tests/support/keyring/SecretServiceSession.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace common;
using testsupport::SecretServiceSession;

namespace {

// The vendor's side: each exchange and refresh hands out the next numbered tokens.
class NumberedTokens final : public calendars::GoogleAuthManagerProtocol,
                             public calendars::O365AuthManagerProtocol {
public:
    explicit NumberedTokens(calendars::CalendarProvider provider)
        : _provider(provider)
    {
    }
    calendars::CalendarProvider provider() const override { return _provider; }
    // Puts the state into the page's query, from which `stateOf` takes it back once the workspace
    // has recorded the opened page. A callback has to carry that same value to be accepted.
    foundation::URL authorizationURL(const std::string& redirectURI, const std::string& state) const override
    {
        auto components = *foundation::URLComponents::fromString("https://consent.corvana.example/authorize");
        components.setQueryItems(
            std::vector<foundation::URLQueryItem>{{"redirect_uri", redirectURI}, {"state", state}});
        return *components.url();
    }
    // Answers before it returns and looks at neither the code nor the redirect, so a code that
    // gets as far as the vendor raises `issued`, whatever its text. The checks that `issued` is
    // still 0 rest on this.
    void exchangeCode(const std::string&, const std::string&,
                      api::SuccessHandler<calendars::CalendarTokens> onSucceed, api::FailureHandler) override
    {
        onSucceed(next());
    }
    // With `refusesRefresh` set it fails without any error detail and leaves `issued` alone.
    // Otherwise it hands out the next pair, whichever refresh token it was given.
    void refreshTokens(const std::string&, api::SuccessHandler<calendars::CalendarTokens> onSucceed,
                       api::FailureHandler onFail) override
    {
        if (refusesRefresh)
            onFail(std::nullopt);
        else
            onSucceed(next());
    }
    // Counts up before it builds the pair, so the first call gives secret-access-1 with
    // secret-refresh-1 and the second gives the pair numbered 2. The tests search the defaults and
    // the log for the common start "secret-", so a token without it would escape that search.
    calendars::CalendarTokens next()
    {
        ++issued;
        return {"secret-access-" + std::to_string(issued), "secret-refresh-" + std::to_string(issued)};
    }
    // Goes on counting across the runs that share this vendor: a refresh after a restart gets
    // number 2, not number 1 again, which tells a renewed token from a restored one.
    int issued = 0;
    bool refusesRefresh = false;

private:
    calendars::CalendarProvider _provider;
};

// Has nothing configured or running and turns down each request. It answers the reachability
// question with false before returning, so no test here waits for a daemon.
class NoDaemon final : public HelperApplicationServiceProtocol {
public:
    bool isHelperConfigured(HelperApplicationType) const override { return false; }
    bool configureHelper(HelperApplicationType) override { return false; }
    bool deconfigureHelper(HelperApplicationType) override { return false; }
    bool reconfigureHelper(HelperApplicationType) override { return false; }
    bool startHelper(HelperApplicationType) override { return false; }
    bool stopHelper(HelperApplicationType) override { return false; }
    bool restartHelper(HelperApplicationType) override { return false; }
    bool isHelperRunning(HelperApplicationType) const override { return false; }
    void removeOldMenuBarHelper() override {}
    void removeOldDaemon() override {}
    void removeOldLaunchAgents() override {}
    void removeOldLoginItems() override {}
    void isDaemonReachable(std::function<void(bool)> completion) override { completion(false); }
};

// Gives the value of the first `state` item: a query of redirect_uri=x&state=abc gives "abc". A
// page without a query, without that item or with an item that has no value gives an empty string.
std::string stateOf(const foundation::URL& page)
{
    // `value_or` returns the list by value and the loop keeps that list alive, so it does not
    // matter that the temporary components are gone before the first item is read.
    for (const auto& item :
         foundation::URLComponents(page).queryItems().value_or(std::vector<foundation::URLQueryItem>{}))
        if (item.name == "state")
            return item.value.value_or("");
    return {};
}

// The process id keeps test processes that run side by side out of each other's defaults. Within
// one process the runs share the suite, which is how a restarted run finds what an earlier one
// stored.
const std::string kSuite = "com.corvananet.test.calendarconnection." + std::to_string(getpid());

// One run of the program: the signed-in session of `userID`, both calendar sign-ins and the calendar
// manager over `keychain` and the shared defaults.
struct ProgramRun {
    // Signs the user in before the calendar managers are built, so they start over a complete
    // session. The tests rely on that: they read the restored service right after construction,
    // without running the clock. Two runs over the same keychain and user stand for a restart.
    ProgramRun(std::shared_ptr<basecore::KeychainManager> keychain, std::int64_t userID,
               std::shared_ptr<NumberedTokens> googleVendor)
    {
        defaults = basecore::DefaultsStore::forSuite(kSuite);
        session = std::make_shared<basecore::UserSession>(
            defaults, std::make_shared<basecore::UserDefaultsSessionPersistence>(defaults));
        session->setUserToken(std::make_shared<basecore::ZelkUserToken>(basecore::UserToken{"user", "r"}));
        session->setCluster(basecore::Cluster::fromCluster(basecore::KnownClusterType::production));
        session->setUserID(userID);
        interApp = std::make_shared<InterAppCommunicationManager>(
            center, "com.corvananet.test." + std::to_string(getpid()) + ".calendar.");
        google =
            std::make_shared<ZelkGoogleAuthManager>(std::move(googleVendor), workspace, defaults, session,
                                                    interApp, std::make_shared<NoDaemon>(), keychain);
        // The Office sign-in has a vendor of its own, so nothing it does can shift the numbers of
        // the Google tokens.
        o365 = std::make_shared<ZelkO365AuthManager>(
            std::make_shared<NumberedTokens>(calendars::CalendarProvider::office365), workspace, defaults,
            session, interApp, nullptr, nullptr, std::make_shared<NoDaemon>(), keychain);
        auth = CalendarAuthManager::create(defaults, google, o365, session, interApp, nullptr);
    }

    // Goes through the whole sign-in: choosing the service opens the consent page, the state of
    // that page comes back with a code, and the second run of the clock lets the connection
    // settle. A failed ASSERT ends just this function; the calling test goes on with the failure
    // recorded.
    void connectGoogle(foundation::TestClock& clock)
    {
        auth->setConnectedService(CalendarService::GoogleCalendar);
        clock.runUntilIdle();
        // Guards the `back()` below, which is undefined on an empty list.
        ASSERT_FALSE(workspace->opened.empty());
        google->handleGoogleCallback({{"code", "c"}, {"state", stateOf(workspace->opened.back())}});
        clock.runUntilIdle();
        ASSERT_EQ(auth->connectedService()->value(), CalendarService::GoogleCalendar);
    }

    // Members are destroyed in reverse order, so the center, declared first, outlives this run's
    // hold on the managers built over it.
    foundation::DistributedNotificationCenter center;
    std::shared_ptr<basecore::DefaultsStore> defaults;
    std::shared_ptr<testsupport::RecordingWorkspace> workspace =
        std::make_shared<testsupport::RecordingWorkspace>();
    std::shared_ptr<basecore::UserSession> session;
    std::shared_ptr<InterAppCommunicationManager> interApp;
    std::shared_ptr<ZelkGoogleAuthManager> google;
    std::shared_ptr<ZelkO365AuthManager> o365;
    std::shared_ptr<CalendarAuthManager> auth;
};

// A file that cannot be opened gives an empty text, not an error.
std::string fileText(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class CalendarConnectionPersistence : public ::testing::Test {
protected:
    // A skip returns from here at once: the clean-up below and the test body do not run, while
    // `TearDown` still does.
    void SetUp() override
    {
        if (auto failure = SecretServiceSession::startShared())
            GTEST_SKIP() << "The Secret Service cannot run here: " << *failure;
        basecore::ZelkUserToken::installArchiveClassName();
        basecore::DefaultsStore::forSuite(kSuite)->removePersistentDomain(kSuite);
        // The keyring is shared by the tests of this process, so an item left by an earlier one
        // would otherwise pass for this test's own.
        ASSERT_FALSE(
            keychain->deletePassword(CalendarSignIn::keychainItem(calendars::CalendarProvider::google)));
    }
    void TearDown() override { basecore::DefaultsStore::forSuite(kSuite)->removePersistentDomain(kSuite); }

    // Asks the keyring by literal names and not through `keychain`. If the names the item is
    // stored under change, the tests see a missing item instead of following the change.
    static std::optional<std::string> googleItem()
    {
        return SecretServiceSession::lookUp("com.corvananet.zelk", "googleCalendar");
    }

    foundation::TestClock clock;
    // Captures for the whole life of the fixture, so the search for tokens covers the messages of
    // both the first run and the restarted one.
    foundation::ScopedLogCapture log;
    std::shared_ptr<basecore::KeychainManager> keychain = std::make_shared<basecore::KeychainManager>();
    std::shared_ptr<NumberedTokens> vendor =
        std::make_shared<NumberedTokens>(calendars::CalendarProvider::google);
};

} // namespace

TEST_F(CalendarConnectionPersistence, AConnectionComesBackAfterARestartAndARefreshRewritesItsItem)
{
    {
        // The inner scope destroys this run before the next is built, so the second has just the
        // keyring and the defaults to take the connection from.
        ProgramRun first(keychain, 1001, vendor);
        first.connectGoogle(clock);
        auto item = googleItem();
        ASSERT_TRUE(item);
        // Searches the item for the token instead of comparing it whole, which leaves the item's
        // layout free to change.
        EXPECT_NE(item->find("secret-access-1"), std::string::npos);
    }
    ProgramRun restarted(keychain, 1001, vendor);
    EXPECT_EQ(restarted.auth->connectedService()->value(), CalendarService::GoogleCalendar);
    // Still number 1: the token was read back. A new exchange would have given number 2.
    EXPECT_EQ(restarted.google->accessToken(), "secret-access-1");

    std::optional<std::string> renewed;
    restarted.google->refreshCalendarToken([&](std::optional<std::string> token) { renewed = token; });
    clock.runUntilIdle();
    EXPECT_EQ(renewed, "secret-access-2");
    ASSERT_TRUE(googleItem());
    EXPECT_NE(googleItem()->find("secret-refresh-2"), std::string::npos);
    // The renewed pair has to replace the old one; an item that kept both would pass the check
    // above.
    EXPECT_EQ(googleItem()->find("secret-access-1"), std::string::npos);

    // Neither the defaults nor the log ever hold a token.
    const auto defaultsText = fileText(foundation::UserDefaults::filePath(kSuite));
    // Shows that the file was found and read. Without it, a missing file, read as empty text,
    // would let the search for tokens pass.
    EXPECT_NE(defaultsText.find("GoogleCalendar"), std::string::npos) << "the service is in the defaults";
    EXPECT_EQ(defaultsText.find("secret-"), std::string::npos);
    for (const auto& message : log->messages())
        EXPECT_EQ(message.find("secret-"), std::string::npos) << message;
}

TEST_F(CalendarConnectionPersistence, DisconnectingSigningOutAndALostConnectionDeleteTheItem)
{
    enum class End { disconnect, signOut, lostConnection };
    for (auto end : {End::disconnect, End::signOut, End::lostConnection}) {
        // True in the third round alone. The code exchange does not look at this flag, so
        // connecting still works in that round and it is the later refresh that fails.
        vendor->refusesRefresh = end == End::lostConnection;
        ProgramRun run(keychain, 1001, vendor);
        run.connectGoogle(clock);
        ASSERT_TRUE(googleItem());
        switch (end) {
        case End::disconnect:
            run.auth->setConnectedService(CalendarService::none);
            break;
        case End::signOut:
            run.session->setUserToken(nullptr);
            break;
        case End::lostConnection:
            // The refused refresh has to end the connection as a whole, not just leave the caller
            // without a token.
            run.google->refreshCalendarToken([](std::optional<std::string>) {});
            break;
        }
        clock.runUntilIdle();
        // The number in the message names the round: 0 is the disconnect, 1 the sign-out, 2 the
        // lost connection.
        EXPECT_EQ(run.auth->connectedService()->value(), CalendarService::none) << static_cast<int>(end);
        EXPECT_FALSE(googleItem()) << static_cast<int>(end);
        // This run signs user 1001 in again, so after the sign-out round too `none` means that the
        // connection is gone, not that nobody is signed in.
        ProgramRun restarted(keychain, 1001, vendor);
        EXPECT_EQ(restarted.auth->connectedService()->value(), CalendarService::none);
    }
}

TEST_F(CalendarConnectionPersistence, AnotherUserDoesNotGetTheConnection)
{
    {
        // Ends without disconnecting, so the item of user 1001 is still stored when user 2002
        // starts.
        ProgramRun first(keychain, 1001, vendor);
        first.connectGoogle(clock);
    }
    ProgramRun other(keychain, 2002, vendor);
    EXPECT_EQ(other.auth->connectedService()->value(), CalendarService::none);
    // The service alone would not show this: the sign-in could have loaded the other user's token
    // while the manager reports `none`.
    EXPECT_FALSE(other.google->accessToken());
}

TEST_F(CalendarConnectionPersistence, AnUnreadableKeychainLeavesItUnconnectedForTheRunAndDeletesNothing)
{
    // Stands in for the real keyring because the test can lock and empty it at will.
    auto memory = std::make_shared<testsupport::MemoryKeychain>();
    {
        ProgramRun first(memory, 1001, vendor);
        first.connectGoogle(clock);
    }
    ASSERT_EQ(memory->items.size(), 1u);
    memory->locked = true;
    {
        ProgramRun locked(memory, 1001, vendor);
        EXPECT_EQ(locked.auth->connectedService()->value(), CalendarService::none);
        // The warning is what tells a keychain that cannot be read from a user who never
        // connected; the service is `none` in both cases.
        EXPECT_TRUE(log->contains(foundation::LogLevel::warning, "cannot be read from the keychain"));
    }
    memory->locked = false;
    EXPECT_EQ(memory->items.size(), 1u) << "nothing was deleted";
    ProgramRun unlocked(memory, 1001, vendor);
    // Comes back without a new sign-in, so the locked run must have left the stored choice of
    // service alone as well as the item.
    EXPECT_EQ(unlocked.auth->connectedService()->value(), CalendarService::GoogleCalendar);

    // An absent item (the keyring was emptied) likewise.
    memory->items.clear();
    // The choice of service is still stored here while its tokens are gone; that half alone must
    // not count as a connection.
    ProgramRun emptied(memory, 1001, vendor);
    EXPECT_EQ(emptied.auth->connectedService()->value(), CalendarService::none);
}

TEST(CalendarSignIn, AnAnswerWithAnotherStateIsIgnoredAndARefusalFailsTheSignIn)
{
    // Needs no fixture: with the keychain in memory, this test also runs where the Secret Service
    // cannot.
    foundation::TestClock clock;
    auto memory = std::make_shared<testsupport::MemoryKeychain>();
    auto vendor = std::make_shared<NumberedTokens>(calendars::CalendarProvider::google);
    ProgramRun run(memory, 1001, vendor);
    run.auth->setConnectedService(CalendarService::GoogleCalendar);
    clock.runUntilIdle();
    ASSERT_EQ(run.workspace->opened.size(), 1u);
    const auto state = stateOf(run.workspace->opened.back());

    // A link from elsewhere, with a code but another state, plants nothing and fails nothing.
    run.google->handleGoogleCallback({{"code", "planted"}, {"state", "guess"}});
    // Carries no state at all, which has to count as a wrong one. Otherwise anyone could fail a
    // sign-in that is under way.
    run.google->handleGoogleCallback({{"error", "access_denied"}});
    clock.runUntilIdle();
    // The vendor raises `issued` on each exchange, so 0 means that the planted code was never sent
    // to it.
    EXPECT_EQ(vendor->issued, 0);
    EXPECT_FALSE(run.google->signInFailed()->value());
    EXPECT_EQ(run.auth->connectedService()->value(), CalendarService::none);

    // The vendor's refusal, for this sign-in: failed, nothing kept; a later code for it is ignored.
    run.google->handleGoogleCallback({{"error", "access_denied"}, {"state", state}});
    // Checked without running the clock: the refusal takes effect within the call.
    EXPECT_TRUE(run.google->signInFailed()->value());
    // This state was the right one until the refusal ended its sign-in; it must not work a second
    // time.
    run.google->handleGoogleCallback({{"code", "late"}, {"state", state}});
    clock.runUntilIdle();
    EXPECT_EQ(vendor->issued, 0);
    EXPECT_TRUE(memory->items.empty());
    EXPECT_EQ(run.auth->connectedService()->value(), CalendarService::none);
}
