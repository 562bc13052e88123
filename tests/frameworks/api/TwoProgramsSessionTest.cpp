#include "SimulatedServiceFixture.h"

#include "frameworks/api/UserService.h"
#include "frameworks/basecore/Cluster.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserDefaultsSessionPersistence.h"
#include "frameworks/basecore/UserSession.h"
#include "frameworks/basecore/ZelkSessionProvider.h"
#include "frameworks/basecore/ZelkUserToken.h"
#include "frameworks/talvo/Lifetime.h"

#include <unistd.h>

#include <string>
#include <vector>

using namespace apitest;

namespace {

// One program of the user (the application or its menu-bar helper): its own session over the stores
// both share, its own session provider, refresh handler and user service, against the one service.
struct Program {
    Program(const std::shared_ptr<basecore::DefaultsStore>& defaults,
            const std::shared_ptr<basecore::TemporaryClusterProvider>& cluster)
    {
        session = std::make_shared<basecore::UserSession>(
            defaults, std::make_shared<basecore::UserDefaultsSessionPersistence>(defaults));
        provider = std::make_shared<basecore::ZelkSessionProvider>(session, defaults);
        auto urlSession = foundation::URLSession::shared();
        auto userAuth = std::make_shared<api::UserAuthenticationService>(urlSession, provider, cluster);
        auto meetingAuth = std::make_shared<api::MeetingAuthenticationService>(urlSession, provider, cluster);
        auto appAuth = std::make_shared<api::AppAuthenticationService>(urlSession, provider, cluster);
        refreshHandler = std::make_shared<api::BraskTokenRefreshHandler>(provider, userAuth, meetingAuth,
                                                                         appAuth, cluster);
        users = std::make_shared<api::UserService>(urlSession, provider, cluster, refreshHandler);
        provider->events().userSessionInvalidated.subscribe(lifetime, [this] { invalidations++; });
    }

    std::optional<std::string> accessToken() const
    {
        const auto& token = session->userToken()->value();
        return token ? token->token() : std::nullopt;
    }

    // Asks the service for the signed-in user; `replies` holds the outcome once it arrives.
    void askForTheUser() { users->getCurrentUser(replies.success(), replies.failure()); }

    talvo::Lifetime lifetime;
    std::shared_ptr<basecore::UserSession> session;
    std::shared_ptr<basecore::ZelkSessionProvider> provider;
    std::shared_ptr<api::BraskTokenRefreshHandler> refreshHandler;
    std::shared_ptr<api::UserService> users;
    Reply<api::User> replies;
    int invalidations = 0;
};

class TwoProgramsSessionTest : public SimulatedServiceTest {
protected:
    void SetUp() override
    {
        SimulatedServiceTest::SetUp();
        _suite = "com.corvananet.test.twoprograms." + std::to_string(::getpid());
        defaults = basecore::DefaultsStore::forSuite(_suite);
        // Ann signs in in the application; the helper, started after, reads her session from the stores.
        signInAnn();
        application = std::make_unique<Program>(defaults, cluster);
        application->session->setUserToken(std::make_shared<basecore::ZelkUserToken>(*session->token));
        application->session->setUserID(11);
        application->session->setCluster(
            basecore::Cluster::fromCluster(basecore::KnownClusterType::production));
        helper = std::make_unique<Program>(defaults, cluster);
        ASSERT_TRUE(helper->session->signedIn()->value());
    }

    void TearDown() override
    {
        helper.reset();
        application.reset();
        defaults->removePersistentDomain(_suite);
    }

    // Runs the service's answers (which come from other threads) and the waits of the refresh handlers
    // (on the test clock) until both programs have their replies.
    bool settle(int expectedCalls)
    {
        auto done = [&] {
            return application->replies.calls == expectedCalls && helper->replies.calls == expectedCalls;
        };
        for (int turn = 0; turn < 40 && !done(); ++turn) {
            clock.runUntil(done, std::chrono::milliseconds(100));
            if (!done())
                clock.advance(std::chrono::milliseconds(250));
        }
        return done();
    }

    std::shared_ptr<basecore::DefaultsStore> defaults;
    std::unique_ptr<Program> application;
    std::unique_ptr<Program> helper;

private:
    std::string _suite;
};

} // namespace

// Either program renews the expired token; the other, still holding the retired one, takes the renewed
// token from the stores when the service refuses its own, and neither is signed out. Both ask at once
// too, in either order: one grant serves one renewal, and the other program uses that renewal.
TEST_F(TwoProgramsSessionTest, ARenewalByEitherProgramServesTheOtherAndNeitherIsSignedOut)
{
    struct Round {
        const char* what;
        bool applicationAsks, helperAsks;
        bool applicationFirst;
    };
    const std::vector<Round> rounds = {
        {"the application alone, then the helper", true, false, true},
        {"the helper alone, then the application", false, true, false},
        {"both at once, the application first", true, true, true},
        {"both at once, the helper first", true, true, false},
        {"both at once again", true, true, true},
    };
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.what);
        const auto retired = application->accessToken();
        ASSERT_EQ(retired, helper->accessToken());
        rest->expireAccessTokens();
        auto first = round.applicationFirst ? application.get() : helper.get();
        auto second = round.applicationFirst ? helper.get() : application.get();
        const bool firstAsksAtOnce = round.applicationFirst ? round.applicationAsks : round.helperAsks;
        const bool secondAsksAtOnce = round.applicationFirst ? round.helperAsks : round.applicationAsks;
        if (firstAsksAtOnce)
            first->askForTheUser();
        if (secondAsksAtOnce)
            second->askForTheUser();
        // A program that did not ask at once asks after the other has renewed.
        if (!firstAsksAtOnce || !secondAsksAtOnce) {
            auto asked = firstAsksAtOnce ? first : second;
            ASSERT_TRUE(clock.runUntil([&] { return asked->replies.calls == 1; }));
            (firstAsksAtOnce ? second : first)->askForTheUser();
        }
        ASSERT_TRUE(settle(1));

        for (auto* program : {application.get(), helper.get()}) {
            ASSERT_TRUE(program->replies.value) << program->replies.error->debugDescription();
            EXPECT_EQ(program->replies.value->id, 11);
            EXPECT_EQ(program->invalidations, 0) << "nobody is told the session is invalid";
            EXPECT_TRUE(program->session->signedIn()->value());
        }
        ASSERT_TRUE(application->accessToken());
        EXPECT_NE(application->accessToken(), retired);
        EXPECT_EQ(helper->accessToken(), application->accessToken()) << "one renewed token for both";
        EXPECT_EQ(helper->session->userToken()->value()->refreshToken(),
                  application->session->userToken()->value()->refreshToken());
        EXPECT_FALSE(service->accountForToken(*retired)) << "the retired token stays retired";
        EXPECT_TRUE(service->accountForToken(*application->accessToken()));
        application->replies = {};
        helper->replies = {};
    }
}

// When the application signs out (and the service ends the sessions), the helper reads the sign-out
// from the stores at its next refusal: it is signed out without reporting an invalid session, which
// would end the user's session anew. Without a sign-out, the ended sessions are invalid for both.
TEST_F(TwoProgramsSessionTest, TheHelperFollowsASignOutAndReportsOnlyASessionNobodyEnded)
{
    service->invalidateSessions(11);
    application->session->setUserToken(nullptr);
    application->session->setUserID(std::nullopt);
    helper->askForTheUser();
    ASSERT_TRUE(clock.runUntil([&] { return helper->replies.calls == 1; }));
    ASSERT_TRUE(helper->replies.error);
    EXPECT_TRUE(helper->replies.error->is(api::GenericError::unauthorized));
    EXPECT_FALSE(helper->session->signedIn()->value());
    EXPECT_EQ(helper->invalidations, 0);
    EXPECT_EQ(application->invalidations, 0);
}

TEST_F(TwoProgramsSessionTest, SessionsTheServiceEndedAreInvalidForBothPrograms)
{
    service->invalidateSessions(11);
    application->askForTheUser();
    helper->askForTheUser();
    ASSERT_TRUE(settle(1));
    for (auto* program : {application.get(), helper.get()}) {
        ASSERT_TRUE(program->replies.error);
        EXPECT_TRUE(program->replies.error->is(api::GenericError::unauthorized));
        EXPECT_EQ(program->invalidations, 1) << "once, after the wait for the other program";
    }
}
