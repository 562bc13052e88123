/*
 * Checks how a sign-in attempt moves between the username, password and single sign-on steps, and
 * what it leaves in the session, the analytics and the log. The session, the planned service
 * answers, the counters and the clock belong to the fixture and outlive a single manager, so loops
 * that make several managers have to reset or sign out in between. An attempt begins with the
 * start helper, whose true result means that a failure was reported. It goes on with a password or
 * with the parameters a browser answer brings back, and answers on their way arrive as the clock
 * runs.
 */
#include "tests/app/session/SignInFixture.h"

#include "platform/foundation/LogSinks.h"

namespace {

using namespace sessiontest;
using Kind = app::SignInState::Kind;

using UserSessionManagerTest = SignInFixture;

// Searches from the back, so of several entries with the same name the last one in the list
// counts. A name that was not registered gives nullopt, which makes a comparison with an expected
// value fail instead of reading a missing entry.
std::optional<basecore::AnalyticsPropertyValueType> lastValue(const FakeAnalytics& analytics,
                                                              const std::string& name)
{
    for (auto it = analytics.superProperties.rbegin(); it != analytics.superProperties.rend(); ++it) {
        if (it->name() == name)
            return it->value();
    }
    return std::nullopt;
}

// Equality goes by the kind of step: two single sign-on steps with the pages /a and /b are equal,
// while steps of different kinds are not.
TEST(SignInState, StepsCompareWithoutTheirPages)
{
    auto a = app::SignInState::needSSO(*foundation::URL::fromString("https://idp.example/a"));
    auto b = app::SignInState::needSSO(*foundation::URL::fromString("https://idp.example/b"));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, app::SignInState::needUsername());
    EXPECT_NE(a, app::SignInState::needPassword());
    EXPECT_NE(app::SignInState::needUsername(), app::SignInState::needPassword());
}

TEST(UserSessionManagerFullName, JoinsThePresentParts)
{
    struct Case {
        std::optional<std::string> first, middle, last;
        std::string expected;
    };
    // An empty part counts as a missing one: "Ann", "" and "Lee" give "Ann Lee" with a single
    // space. With no part present the result is an empty string, not a lone separator.
    const Case cases[] = {
        {"Ann", std::nullopt, "Lee", "Ann Lee"},        {"Ann", "", "Lee", "Ann Lee"},
        {"Ann", "Marie", "Lee", "Ann Marie Lee"},       {std::nullopt, "Marie", "Lee", "Marie Lee"},
        {std::nullopt, std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        api::User user;
        user.firstName = c.first;
        user.middleName = c.middle;
        user.lastName = c.last;
        EXPECT_EQ(app::UserSessionManager::fullName(user), c.expected);
    }
}

TEST_F(UserSessionManagerTest, PasswordSignInFillsTheSessionAndItsProfile)
{
    auto manager = makeManager();
    EXPECT_EQ(stateOf(*manager), Kind::needUsername);
    EXPECT_FALSE(start(*manager, "ann@example.com")) << "a password profile is no failure";
    EXPECT_EQ(stateOf(*manager), Kind::needPassword);
    EXPECT_EQ(manager->cluster(), cluster);

    // A wrong password keeps the attempt at the password step but takes away the cluster that the
    // security profile had set. It does not touch the fraud counter.
    EXPECT_EQ(signIn(*manager, "ann@example.com", "wrong"), "failure");
    EXPECT_EQ(stateOf(*manager), Kind::needPassword);
    EXPECT_FALSE(manager->cluster());
    EXPECT_FALSE(session->signedIn()->value());
    EXPECT_EQ(fraudEvents, 0);

    // The capture opens after the refused attempt, so the search for the password further down
    // covers the successful sign-in alone.
    foundation::ScopedLogCapture log;
    // The retry starts from the password step that the refusal left in place, without another
    // start.
    EXPECT_EQ(signIn(*manager, "ann@example.com", "ann-pass"), "success");
    EXPECT_TRUE(session->signedIn()->value());
    EXPECT_EQ(session->userID()->value(), 11);
    EXPECT_EQ(session->cluster()->value(), cluster);
    EXPECT_EQ(stateOf(*manager), Kind::needPassword) << "a password sign-in leaves the step to the view";
    // The session listener fetched the profile and the enterprise, and recorded the consent.
    EXPECT_EQ(session->fullName()->value(), "Ann Marie Lee");
    EXPECT_EQ(session->email()->value(), "ann@example.com");
    EXPECT_EQ(session->phone()->value(), "+1 555 0101");
    EXPECT_EQ(session->enterpriseID()->value(), 7);
    EXPECT_EQ(gdpr->consents, 1);
    EXPECT_EQ(lastValue(*analytics, "signed_in"), basecore::AnalyticsPropertyValueType(true));
    // Analytics gets the user ID as the string "11", while the session holds the number 11. A
    // value of another type would not compare equal.
    EXPECT_EQ(lastValue(*analytics, "user_id"), basecore::AnalyticsPropertyValueType(std::string("11")));
    // The exact count also catches a sign-in that is reported twice.
    EXPECT_EQ(std::count(analytics->events.begin(), analytics->events.end(), "userSignedIn"), 1);
    for (const auto& message : log->messages())
        EXPECT_EQ(message.find("ann-pass"), std::string::npos) << message;
}

TEST_F(UserSessionManagerTest, AFraudLockedAccountRaisesTheFraudEvent)
{
    auto manager = makeManager();
    EXPECT_FALSE(start(*manager, "carol@example.com"));
    EXPECT_EQ(signIn(*manager, "carol@example.com", "carol-pass"), "failure");
    // The account's own password still ends in "failure". What sets the lock apart from a wrong
    // password is the event, so the counter goes to 1 here and has to stay at 1 after the wrong
    // password below.
    EXPECT_EQ(fraudEvents, 1);
    EXPECT_FALSE(session->signedIn()->value());
    EXPECT_FALSE(manager->cluster());
    // A plain wrong password is no fraud.
    EXPECT_EQ(signIn(*manager, "carol@example.com", "wrong"), "failure");
    EXPECT_EQ(fraudEvents, 1);
}

TEST_F(UserSessionManagerTest, RefusedFirstStepsEndInTheirStates)
{
    auto manager = makeManager();
    // A refused security profile moves on to the password, and still reports the failure.
    rest->planAnswer("GET /v1/sso/security-profile", 500,
                     R"({"error": {"code": "down", "message": "down"}})");
    // True here means the failure was reported, although the state moves forward. The two are
    // independent, and callers have to expect both at once.
    EXPECT_TRUE(start(*manager, "ann@example.com"));
    EXPECT_EQ(stateOf(*manager), Kind::needPassword);
    EXPECT_FALSE(manager->cluster());

    // A refused app token changes nothing.
    manager->cancelPasswordSignIn();
    // The cancel has ended the attempt that stood at the password step. The credentials have to be
    // changed and reset before the next start, because the app token is what that start asks for
    // first.
    configureCredentials(false);
    basecore::AppAuthInfo::resetCredentials();
    EXPECT_TRUE(start(*manager, "ann@example.com"));
    EXPECT_EQ(stateOf(*manager), Kind::needUsername);
}

// A security profile that arrives after its attempt was cancelled or signed out sets no cluster, moves
// no state and reports nothing, whether the service answered or refused.
TEST_F(UserSessionManagerTest, LateAnswersOfARetiredAttemptAreDropped)
{
    struct Case {
        const char* name;
        bool refused;
        // A pointer to a member function lets the same loop body retire the attempt by a cancel or
        // by a sign-out.
        void (app::UserSessionManager::*retire)();
    };
    const Case cases[] = {
        {"cancelled", false, &app::UserSessionManager::cancelPasswordSignIn},
        {"signed out", false, &app::UserSessionManager::signOut},
        {"cancelled, refused profile", true, &app::UserSessionManager::cancelPasswordSignIn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto manager = makeManager();
        // The planned refusal serves one request: the second start at the end of the same pass
        // gets the usual profile again.
        if (c.refused)
            rest->planAnswer("GET /v1/sso/security-profile", 500,
                             R"({"error": {"code": "down", "message": "down"}})");
        bool failed = false;
        rest->setAnswerDelay(1);
        // The request count runs on over the passes, so the test compares with a baseline. Two
        // more requests mean the app token and the security profile.
        const int before = rest->requestCount();
        manager->startSignIn(
            "ann@example.com", [&failed] { failed = true; }, cluster);
        // An advance of 1500 covers one answer delay but not two. The first answer arrives and
        // triggers the profile request, whose own answer is still due when the attempt is retired.
        clock.advance(1500); // the app token is in, the profile is asked for and on its way
        clock.runUntilIdle();
        ASSERT_EQ(rest->requestCount(), before + 2);
        // Without this check the pass could succeed for the wrong reason: a profile that had
        // already arrived would not be a late one.
        ASSERT_FALSE(manager->cluster()) << "the profile has not arrived yet";
        ((*manager).*c.retire)();
        // Lets the profile's answer fall due after the attempt has been retired. The checks below
        // would prove little if it were still on its way.
        clock.advance(1500);
        clock.runUntilIdle();
        rest->setAnswerDelay(0);
        EXPECT_EQ(stateOf(*manager), Kind::needUsername);
        EXPECT_FALSE(manager->cluster());
        EXPECT_FALSE(failed);

        // The next attempt is answered as usual.
        EXPECT_FALSE(start(*manager, "ann@example.com"));
        EXPECT_EQ(stateOf(*manager), Kind::needPassword);
        EXPECT_TRUE(manager->cluster());
    }
}

TEST_F(UserSessionManagerTest, SingleSignOnRedirectsToTheDaemonOrTheURLSchemeAndSignsIn)
{
    // The redirect depends on whether the helper's daemon can be reached: a local web address if
    // it can, the app's own URL scheme if not. The rest of the sign-in has to end the same way for
    // both.
    for (bool daemonReachable : {true, false}) {
        SCOPED_TRACE(daemonReachable ? "daemon" : "URL scheme");
        helper->daemonReachable = daemonReachable;
        auto manager = makeManager();
        EXPECT_FALSE(start(*manager, "bob@example.com"));
        ASSERT_EQ(stateOf(*manager), Kind::needSSO);

        std::string redirect;
        auto answer = completeInBrowser(*manager, &redirect);
        EXPECT_EQ(redirect, daemonReachable ? "http://127.0.0.1:18171/oauth/sso" : "qvxb://oauth/sso");
        // The manager takes an answer by its state value, so a browser answer without one could
        // not sign in below.
        ASSERT_TRUE(answer.count("state"));
        manager->handleSSOResponseParams(answer);
        clock.runUntilIdle();
        EXPECT_TRUE(session->signedIn()->value());
        EXPECT_EQ(session->userID()->value(), 12);
        // Stops the test before the next line reads through an empty token.
        ASSERT_TRUE(session->userToken()->value());
        EXPECT_TRUE(session->userToken()->value()->refreshToken());
        // As with a password, success does not move the step; the session tells that the user is
        // signed in.
        EXPECT_EQ(stateOf(*manager), Kind::needSSO);
        // The session is shared by both passes. Left signed in, it would let the second pass
        // succeed without a sign-in of its own.
        manager->signOut();
    }
}

TEST_F(UserSessionManagerTest, ASingleSignOnAnswerIsTakenOnlyWithTheStateOfTheAttempt)
{
    auto manager = makeManager();
    EXPECT_FALSE(start(*manager, "bob@example.com"));
    auto answer = completeInBrowser(*manager);
    // The two altered copies keep this token, so nothing but the state value can be the reason
    // they are ignored.
    ASSERT_TRUE(answer.count("access_token"));

    // Answers made for another attempt, or forged without one, are ignored and the attempt waits on.
    auto wrong = answer;
    wrong["state"] = "0123456789abcdef0123456789abcdef";
    auto none = answer;
    none.erase("state");
    for (const auto& forged : {wrong, none}) {
        manager->handleSSOResponseParams(forged);
        clock.runUntilIdle();
        EXPECT_FALSE(session->signedIn()->value());
        EXPECT_EQ(stateOf(*manager), Kind::needSSO);
    }
    // An ignored answer is not a failed one. Counting it would let a stray answer end an attempt
    // that is still waiting.
    EXPECT_EQ(ssoFailures, 0);

    // A cancelled attempt takes its answer no more.
    manager->cancelSSOSignIn();
    // This answer carries the right state value and would have signed in before the cancel.
    manager->handleSSOResponseParams(answer);
    clock.runUntilIdle();
    EXPECT_FALSE(session->signedIn()->value());

    // A new attempt has a new state value: the old answer does not fit it.
    EXPECT_FALSE(start(*manager, "bob@example.com"));
    ASSERT_EQ(stateOf(*manager), Kind::needSSO);
    manager->handleSSOResponseParams(answer);
    clock.runUntilIdle();
    EXPECT_FALSE(session->signedIn()->value());
    auto fresh = completeInBrowser(*manager);
    EXPECT_NE(fresh["state"], answer["state"]);
    // The old answer was ignored without using up the new attempt, so the matching answer still
    // signs in user 12.
    manager->handleSSOResponseParams(fresh);
    clock.runUntilIdle();
    EXPECT_EQ(session->userID()->value(), 12);
}

TEST_F(UserSessionManagerTest, AnAnswerThatCannotBeFinishedEndsTheAttemptVisibly)
{
    for (bool withToken : {true, false}) {
        SCOPED_TRACE(withToken ? "refused token" : "no token");
        auto manager = makeManager();
        // The counter belongs to the fixture, so without this reset the second pass would end at 2
        // instead of 1.
        ssoFailures = 0;
        EXPECT_FALSE(start(*manager, "bob@example.com"));
        auto answer = completeInBrowser(*manager);
        // Both variants keep the right state value. The answer is therefore taken as the attempt's
        // own, and a token that is refused or absent ends the attempt: one failure, back to the
        // username step, no cluster.
        if (withToken)
            answer["access_token"] = "not-a-token";
        else
            answer.erase("access_token");
        manager->handleSSOResponseParams(answer);
        clock.runUntilIdle();
        EXPECT_EQ(ssoFailures, 1);
        EXPECT_EQ(stateOf(*manager), Kind::needUsername);
        EXPECT_FALSE(session->signedIn()->value());
        EXPECT_FALSE(manager->cluster());
    }
}

TEST_F(UserSessionManagerTest, AnAnswerOutsideTheSingleSignOnStepIsIgnored)
{
    foundation::ScopedLogCapture log;
    // The level is shared by the whole process, so it is kept here and put back at the end. An
    // ASSERT in between would return early and skip that, which is why the checks here are
    // EXPECTs.
    const auto level = foundation::Log::level();
    // The expected message has debug level, so the threshold has to be low enough to let it
    // through.
    foundation::Log::setLevel(foundation::LogLevel::verbose);
    auto manager = makeManager();
    manager->handleSSOResponseParams({{"access_token", "secret-token"}, {"state", "x"}});
    EXPECT_TRUE(log->contains(foundation::LogLevel::debug, "incompatible sign in state needUsername"));
    EXPECT_EQ(stateOf(*manager), Kind::needUsername);
    EXPECT_EQ(ssoFailures, 0);
    for (const auto& message : log->messages())
        EXPECT_EQ(message.find("secret-token"), std::string::npos) << message;
    foundation::Log::setLevel(level);
}

TEST_F(UserSessionManagerTest, SignOutClearsEveryPersonalFieldAndPromptsAgain)
{
    auto manager = makeManager();
    EXPECT_FALSE(start(*manager, "ann@example.com"));
    ASSERT_EQ(signIn(*manager, "ann@example.com", "ann-pass"), "success");
    // Marks the prompt as shown, so that the need for a prompt checked below comes from the
    // sign-out.
    prompt->signInPrompted();
    ASSERT_EQ(session->fullName()->value(), "Ann Marie Lee");

    manager->signOut();
    clock.runUntilIdle();
    EXPECT_FALSE(session->signedIn()->value());
    EXPECT_FALSE(session->userToken()->value());
    EXPECT_FALSE(session->userID()->value());
    EXPECT_FALSE(session->cluster()->value());
    EXPECT_FALSE(session->enterpriseID()->value());
    EXPECT_FALSE(session->phone()->value());
    EXPECT_FALSE(session->email()->value());
    EXPECT_EQ(session->fullName()->value(), "");
    EXPECT_FALSE(manager->cluster());
    EXPECT_EQ(stateOf(*manager), Kind::needUsername);
    EXPECT_TRUE(prompt->needsSignInPrompt()->value());
    // Comparing the whole list fixes the order too, and rules out further updates.
    EXPECT_EQ(mute->updates, (std::vector<std::string>{"audio muted", "video on"}));
    EXPECT_EQ(lastValue(*analytics, "signed_in"), basecore::AnalyticsPropertyValueType(false));
    // The property is overwritten with "*" rather than left at "11".
    EXPECT_EQ(lastValue(*analytics, "user_id"), basecore::AnalyticsPropertyValueType(std::string("*")));
    EXPECT_EQ(std::count(analytics->events.begin(), analytics->events.end(), "userSignedOut"), 1);

    // The stored session comes back signed out.
    basecore::UserSession reloaded(defaults,
                                   std::make_shared<basecore::UserDefaultsSessionPersistence>(defaults));
    // This second session shares nothing with the first but the stored defaults, so it shows what
    // the sign-out wrote, not what memory holds.
    EXPECT_FALSE(reloaded.signedIn()->value());
    EXPECT_EQ(reloaded.fullName()->value(), "");
}

TEST_F(UserSessionManagerTest, ARestoredSessionGetsItsEnterpriseAndIdentityButNotItsName)
{
    {
        auto first = makeManager();
        EXPECT_FALSE(start(*first, "ann@example.com"));
        ASSERT_EQ(signIn(*first, "ann@example.com", "ann-pass"), "success");
    }
    // With the enterprise emptied, the 7 expected below can only come from a new fetch by the
    // second manager.
    session->setEnterpriseID(std::nullopt);
    // Differs from the profile's "Ann Marie Lee" on purpose: had the restore fetched the name as
    // well, it would replace this one.
    session->setFullName("Old Name");
    // Drops the "11" of the first sign-in, so the value found later was registered for the
    // restored session.
    analytics->superProperties.clear();
    auto manager = makeManager();
    clock.runUntilIdle();
    EXPECT_EQ(session->enterpriseID()->value(), 7);
    EXPECT_EQ(session->fullName()->value(), "Old Name");
    EXPECT_EQ(lastValue(*analytics, "user_id"), basecore::AnalyticsPropertyValueType(std::string("11")));
}

} // namespace
