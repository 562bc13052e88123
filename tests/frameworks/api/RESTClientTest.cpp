/*
 * Checks the REST client against a scripted server and a fake session: what it sends, which
 * handler it calls and on which thread, and what becomes of the session's token. A test scripts
 * the answer for a route, starts a request, lets the test clock run and then reads an Outcome that
 * succeedInto and failInto have filled. The session object is shared by the services and the
 * refresh handler, so a token that a test sets or removes is what the next request works with. The
 * handlers write into locals of the test, so the clock has to run before those locals go out of
 * scope.
 */
#include "APITestSupport.h"

#include "frameworks/api/AppAuthenticationService.h"
#include "frameworks/api/BraskTokenRefreshHandler.h"
#include "frameworks/api/MeetingAuthenticationService.h"
#include "frameworks/api/UserAuthenticationService.h"
#include "frameworks/api/UserService.h"

#include "platform/foundation/TestClock.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/URLSession.h"

#include <gtest/gtest.h>

using namespace apitest;

namespace {

// The calls are counted rather than flagged, so that a request answered twice, or through both
// handlers, shows up. allOnMain starts true and is combined with each call, so one call off the
// main thread leaves it false for good; with no call it stays true, and it says something only
// together with the counts.
struct Outcome {
    int successes = 0;
    int failures = 0;
    bool allOnMain = true;
    std::optional<api::QACError> error;
};

// The returned handler keeps references to outcome and value. Both must outlive the request, not
// just the call that starts it.
template <typename T> api::SuccessHandler<T> succeedInto(Outcome& outcome, std::optional<T>& value)
{
    return [&outcome, &value](T result) {
        outcome.successes++;
        outcome.allOnMain = outcome.allOnMain && foundation::isMainThread();
        value = std::move(result);
    };
}

// The error is stored as it came. A failure without an error raises the count and leaves the error
// empty, so the count alone does not make the error readable.
api::FailureHandler failInto(Outcome& outcome)
{
    return [&outcome](std::optional<api::QACError> error) {
        outcome.failures++;
        outcome.allOnMain = outcome.allOnMain && foundation::isMainThread();
        outcome.error = error;
    };
}

// Members are destroyed in reverse order, so the fixture lets go of its services and session
// before the server and the clock they run on.
class RESTClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tests start signed in. The refusal tests tell this pair from its successor by name: a
        // request carrying access-1 is refused and one carrying access-2 is answered.
        session->token = api::UserToken{"access-1", "refresh-1"};
        auto urlSession = foundation::URLSession::shared();
        userAuth = std::make_shared<api::UserAuthenticationService>(urlSession, session, cluster);
        auto meetingAuth = std::make_shared<api::MeetingAuthenticationService>(urlSession, session, cluster);
        auto appAuth = std::make_shared<api::AppAuthenticationService>(urlSession, session, cluster);
        refreshHandler =
            std::make_shared<api::BraskTokenRefreshHandler>(session, userAuth, meetingAuth, appAuth, cluster);
        // The user service gets the refresh handler, while the authentication services are built
        // without it because the handler itself is built on them.
        users = std::make_shared<api::UserService>(urlSession, session, cluster, refreshHandler);
    }

    foundation::TestClock clock;
    ScriptedServer server;
    std::shared_ptr<FakeSessionProvider> session = std::make_shared<FakeSessionProvider>();
    std::shared_ptr<basecore::TemporaryClusterProvider> cluster = testClusterProvider();
    std::shared_ptr<api::UserAuthenticationService> userAuth;
    std::shared_ptr<api::BraskTokenRefreshHandler> refreshHandler;
    std::shared_ptr<api::UserService> users;
};

} // namespace

TEST_F(RESTClientTest, PasswordSignInSendsJsonAndDecodesTheTokens)
{
    server.answer("POST /v1/oauth/user-token", 200, R"({"userID":12,"accessToken":"a","refreshToken":"r"})");
    Outcome outcome;
    std::optional<api::UserAuthResponse> response;
    // The quote inside the password makes the body valid JSON only if the client escapes it.
    userAuth->authenticateWithUsername("ann@example.com", "p\"w", nullptr, succeedInto(outcome, response),
                                       failInto(outcome));
    EXPECT_EQ(outcome.successes + outcome.failures, 0) << "answers come later, never within the call";
    clock.runUntilIdle();

    ASSERT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_TRUE(outcome.allOnMain);
    EXPECT_EQ(response->userID, 12);
    EXPECT_EQ(response->userToken, (api::UserToken{"a", "r"}));
    ASSERT_EQ(server.sent().size(), 1u);
    auto body = foundation::parseJson(server.sent()[0].body);
    ASSERT_TRUE(body);
    // Comparing parsed values ignores key order and spacing but still fails on an extra, missing
    // or altered field.
    EXPECT_EQ(*body, (nlohmann::json{{"username", "ann@example.com"}, {"password", "p\"w"}}));
    // The session holds access-1 at this point, so the empty header shows that the sign-in leaves
    // the session's token out.
    EXPECT_EQ(server.sent()[0].authorization, "") << "a sign-in carries no token";
}

TEST_F(RESTClientTest, AnswersThatDoNotDecodeAreInvalidResponses)
{
    // A status of 200 is not enough for success. Text that is not JSON, an array in place of an
    // object, a field of the wrong type (an id of "12" instead of 12), a missing enterpriseID and
    // an empty body must end in the same kind of error.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"GET /v1/users/me", "not json at all"},
        {"GET /v1/users/me", "[1,2]"},
        {"GET /v1/users/me", R"({"firstName":5})"},
        {"GET /v1/users/me", R"({"id":"12"})"},
        {"GET /v1/users/me/enterprise", R"({"enterpriseID":"x"})"},
        {"GET /v1/users/me/enterprise", R"({})"},
        {"GET /v1/users/me/enterprise", ""},
    };
    for (const auto& [route, body] : cases) {
        SCOPED_TRACE(route + " " + body);
        server.answer(route, 200, body);
        Outcome outcome;
        std::optional<api::User> user;
        std::optional<std::int64_t> enterprise;
        // The two calls give different result types, so each has its own optional; the handlers
        // share one outcome.
        if (route == "GET /v1/users/me")
            users->getCurrentUser(succeedInto(outcome, user), failInto(outcome));
        else
            users->getEnterpriseID(succeedInto(outcome, enterprise), failInto(outcome));
        clock.runUntilIdle();
        EXPECT_EQ(outcome.successes, 0);
        ASSERT_EQ(outcome.failures, 1);
        ASSERT_TRUE(outcome.error);
        EXPECT_TRUE(outcome.error->is(api::GenericError::invalidResponse))
            << outcome.error->debugDescription();
    }
}

TEST_F(RESTClientTest, ErrorStatusesAndErrorBodiesBecomeTypedErrors)
{
    // The expected kind may come from either error enumeration. The code stays absent where the
    // body has no code in the form of a string.
    struct Case {
        int status;
        std::string body;
        api::QACErrorType expected;
        std::optional<std::string> code;
    };
    // A known code decides the kind before the status does: 401 with invalid_credentials gives
    // invalidCredentials, not unauthorized. An unknown code is kept but the status decides, so 400
    // with something_new gives badRequest. A code of 7 is not a string and counts as absent, and
    // 418 has no kind of its own, so it ends as httpError.
    const std::vector<Case> cases = {
        {401, R"({"error":{"code":"invalid_credentials","message":"no"}})",
         api::UserAuthServiceError::invalidCredentials, "invalid_credentials"},
        {403, R"({"error":{"code":"fraud_detected"}})", api::UserAuthServiceError::fraudDetected,
         "fraud_detected"},
        {409, R"({"error":{"code":"sso_required"}})", api::UserAuthServiceError::singleSignOnRequired,
         "sso_required"},
        {400, R"({"error":{"code":"something_new"}})", api::GenericError::badRequest, "something_new"},
        {404, "", api::GenericError::notFound, std::nullopt},
        {500, "<html>oops</html>", api::GenericError::serverError, std::nullopt},
        {503, R"({"error":"a string, not an object"})", api::GenericError::serverError, std::nullopt},
        {418, R"({"error":{"code":7}})", api::GenericError::httpError, std::nullopt},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.status);
        server.answer("POST /v1/oauth/user-token", item.status, item.body);
        Outcome outcome;
        std::optional<api::UserAuthResponse> response;
        userAuth->authenticateWithUsername("u", "p", nullptr, succeedInto(outcome, response),
                                           failInto(outcome));
        clock.runUntilIdle();
        ASSERT_EQ(outcome.failures, 1);
        EXPECT_EQ(outcome.successes, 0);
        EXPECT_EQ(outcome.error->errorType, item.expected) << outcome.error->debugDescription();
        // The status is kept beside the kind, which lets a caller tell 500 from 503 although both
        // are serverError.
        EXPECT_EQ(outcome.error->httpStatusCode, item.status);
        EXPECT_EQ(outcome.error->serviceCode, item.code);
    }
}

TEST_F(RESTClientTest, NoConnectionIsANetworkFailureAndNoSessionSendsNothing)
{
    // An answer with status -1 plays a request that got no HTTP answer. The resulting error
    // therefore carries no status, and its description prints nil in that place.
    server.routes["GET /v1/users/me"] = [](const SentRequest&) { return Answer{-1, ""}; };
    Outcome offline;
    std::optional<api::User> user;
    users->getCurrentUser(succeedInto(offline, user), failInto(offline));
    clock.runUntilIdle();
    ASSERT_EQ(offline.failures, 1);
    EXPECT_TRUE(offline.error->is(api::GenericError::networkFailure));
    // Pins the number behind the enumerator, so inserting or reordering enumerators before it
    // fails here.
    EXPECT_EQ(static_cast<int>(api::GenericError::networkFailure), 1);
    EXPECT_EQ(offline.error->httpStatusCode, std::nullopt);
    EXPECT_NE(offline.error->debugDescription().find("status nil"), std::string::npos);

    session->token.reset();
    // The offline request above may already be in the log, so the count is compared with its value
    // just before the signed-out request.
    const auto sentBefore = server.sent().size();
    Outcome signedOut;
    users->getCurrentUser(succeedInto(signedOut, user), failInto(signedOut));
    // Even a failure that needs no server is delivered later, not from within the call. Callers
    // can rely on their handler not running before the call returns.
    EXPECT_EQ(signedOut.failures, 0);
    clock.runUntilIdle();
    ASSERT_EQ(signedOut.failures, 1);
    EXPECT_TRUE(signedOut.error->is(api::GenericError::notSignedIn));
    EXPECT_EQ(server.sent().size(), sentBefore);
}

TEST_F(RESTClientTest, ARefusedTokenIsRefreshedOnceAndTheRequestsSentAgain)
{
    // The route answers by token, so success proves that the request was sent again with the
    // renewed token and not with the one it first carried.
    server.routes["GET /v1/users/me"] = [](const SentRequest& request) {
        if (request.authorization == "Bearer access-2")
            return Answer{200, R"({"id":12,"firstName":"Ann"})"};
        return Answer{401, R"({"error":{"code":"invalid_token"}})"};
    };
    int refreshes = 0;
    server.routes["POST /v1/oauth/refresh"] = [&refreshes](const SentRequest& request) {
        refreshes++;
        EXPECT_EQ(foundation::parseJson(request.body)->at("refreshToken"), "refresh-1");
        return Answer{200, R"({"accessToken":"access-2","refreshToken":"refresh-2"})"};
    };

    Outcome first, second;
    std::optional<api::User> firstUser, secondUser;
    // Both requests start before the clock runs, so both go out with access-1 and both are
    // refused. Started after the renewal, the second would carry access-2 and say nothing about
    // sharing.
    users->getCurrentUser(succeedInto(first, firstUser), failInto(first));
    users->getCurrentUser(succeedInto(second, secondUser), failInto(second));
    clock.runUntilIdle();

    EXPECT_EQ(refreshes, 1) << "two refused requests share one refresh";
    EXPECT_EQ(first.successes, 1);
    EXPECT_EQ(second.successes, 1);
    EXPECT_EQ(firstUser->firstName, "Ann");
    EXPECT_EQ(session->token, (api::UserToken{"access-2", "refresh-2"}));
    // The new pair is written to the session once, although two requests waited for it.
    EXPECT_EQ(session->updates, 1);
    EXPECT_EQ(session->invalidations, 0);
}

// How long a refused renewal waits at most for the other program's renewal to reach the stores.
constexpr auto kRenewalWait =
    std::chrono::duration<double>(api::BraskTokenRefreshHandler::kStoreReadInterval *
                                  api::BraskTokenRefreshHandler::kStoreReadsAfterRefusal);

// Only the service's refusal of the grant (an answer of 4xx) ends the session; a refresh that got no
// such answer keeps it for the next try.
TEST_F(RESTClientTest, ARefusedRefreshInvalidatesTheSessionAndOtherFailuresDoNot)
{
    // This route refuses whatever token it gets, so the results below turn on the refresh answer
    // alone.
    server.answer("GET /v1/users/me", 401, R"({"error":{"code":"invalid_token"}})");
    struct Case {
        const char* what;
        Answer refreshAnswer;
        bool invalidates;
    };
    // With {500, ""} the session keeps access-1 and both callers get networkFailure. With {403,
    // ""} the token is gone, invalidations is 1 and both callers get unauthorized. A 200 that does
    // not decode belongs to the first group, since nothing in it refuses the grant.
    const std::vector<Case> cases = {
        {"no connection", {-1, ""}, false},
        {"service unavailable", {503, R"({"error":{"code":"unavailable"}})"}, false},
        {"server fault without a body", {500, ""}, false},
        {"success that does not decode", {200, "<html>"}, false},
        {"token refused", {401, R"({"error":{"code":"invalid_token"}})"}, true},
        {"grant malformed", {400, R"({"error":{"code":"invalid_request"}})"}, true},
        {"grant forbidden", {403, ""}, true},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        // An invalidating case leaves the session without a token, and the next request would then
        // fail as not signed in before it reached the server. The pair is therefore restored for
        // each case.
        session->token = api::UserToken{"access-1", "refresh-1"};
        session->invalidations = 0;
        // The answer is copied into the handler, so the route does not depend on the loop's item.
        server.routes["POST /v1/oauth/refresh"] = [answer = item.refreshAnswer](const SentRequest&) {
            return answer;
        };
        Outcome first, second;
        std::optional<api::User> user;
        users->getCurrentUser(succeedInto(first, user), failInto(first));
        users->getCurrentUser(succeedInto(second, user), failInto(second));
        // A refused renewal waits a moment for a renewal by the other program before it ends anything.
        clock.advance(std::chrono::duration_cast<std::chrono::milliseconds>(kRenewalWait));
        ASSERT_EQ(first.failures, 1);
        ASSERT_EQ(second.failures, 1);
        EXPECT_EQ(first.successes + second.successes, 0);
        EXPECT_EQ(session->invalidations, item.invalidates ? 1 : 0) << "once for the two refused requests";
        EXPECT_EQ(session->token.has_value(), !item.invalidates);
        // The caller learns how the refresh ended, not the 401 that started it. A refresh answered
        // with 503 is reported as networkFailure, which leaves the user signed in.
        const auto expected =
            item.invalidates ? api::GenericError::unauthorized : api::GenericError::networkFailure;
        EXPECT_TRUE(first.error->is(expected)) << first.error->debugDescription();
    }
}

// The application and its menu-bar helper hold the same session and one refresh grant. A token the
// other program renewed serves here too, whether it was in the stores before the refusal reached this
// program or arrives while its own renewal is being refused; a session the other program ended is read
// as ended and reported by nobody here. Only when no other program renewed does the session end.
TEST_F(RESTClientTest, TheOtherProgramsRenewalOrSignOutServesInsteadOfARefreshOrAnInvalidation)
{
    server.routes["GET /v1/users/me"] = [](const SentRequest& request) {
        if (request.authorization == "Bearer access-2")
            return Answer{200, R"({"id":12,"firstName":"Ann"})"};
        return Answer{401, R"({"error":{"code":"invalid_token"}})"};
    };
    const api::UserToken renewed{"access-2", "refresh-2"};
    struct Case {
        const char* what;
        // What the stores hold when the refusal arrives, and what they hold from one read interval
        // after the refused renewal (absent: as before; an absent token: signed out).
        std::optional<std::optional<api::UserToken>> storedAtRefusal, storedLater;
        int refreshes;
        bool succeeds;
        int invalidations;
        std::optional<api::UserToken> tokenAfter;
    };
    // The nested optionals have two kinds of empty. std::nullopt leaves the outer one empty and
    // the stores as they were, while std::optional<api::UserToken>() fills the outer one with an
    // absent token, which means signed out. Swapping them turns one case into another.
    const std::vector<Case> cases = {
        {"renewed by the other program before", renewed, std::nullopt, 0, true, 0, renewed},
        {"ended by the other program before", std::optional<api::UserToken>(), std::nullopt, 0, false, 0,
         std::nullopt},
        {"renewed by the other program with the same grant", std::nullopt, renewed, 1, true, 0, renewed},
        {"ended by the other program during the renewal", std::nullopt, std::optional<api::UserToken>(), 1,
         false, 0, std::nullopt},
        {"renewed by nobody", std::nullopt, std::nullopt, 1, false, 1, std::nullopt},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        session->token = api::UserToken{"access-1", "refresh-1"};
        session->stored = item.storedAtRefusal;
        session->invalidations = 0;
        session->updates = 0;
        int refreshes = 0;
        // Each renewal sent from here is refused, so a success can come only from a token found in
        // the stores.
        server.routes["POST /v1/oauth/refresh"] = [&](const SentRequest&) {
            refreshes++;
            return Answer{400, R"({"error":{"code":"invalid_grant"}})"};
        };
        Outcome outcome;
        std::optional<api::User> user;
        users->getCurrentUser(succeedInto(outcome, user), failInto(outcome));
        // This run brings the refusal and, where one is expected, the refused renewal. The stores
        // change after it: changed earlier, the token would be found at the refusal and the case
        // would repeat the first two. The advance then covers the whole wait.
        clock.runUntilIdle();
        if (item.storedLater)
            session->stored = item.storedLater;
        clock.advance(std::chrono::duration_cast<std::chrono::milliseconds>(kRenewalWait));

        EXPECT_EQ(refreshes, item.refreshes) << "a grant the other program spent is not sent again";
        EXPECT_EQ(outcome.successes + outcome.failures, 1);
        EXPECT_EQ(outcome.successes, item.succeeds ? 1 : 0);
        if (user) {
            EXPECT_EQ(user->firstName, "Ann");
        }
        if (!item.succeeds && outcome.error) {
            EXPECT_TRUE(outcome.error->is(api::GenericError::unauthorized))
                << outcome.error->debugDescription();
        }
        EXPECT_EQ(session->invalidations, item.invalidations);
        // This holds even where the session ends with access-2, because that token was read from
        // the stores and not obtained by this program.
        EXPECT_EQ(session->updates, 0) << "nothing renewed here is stored";
        EXPECT_EQ(session->token, item.tokenAfter);
        EXPECT_TRUE(outcome.allOnMain);
    }
}

TEST_F(RESTClientTest, AnswersReachTheMainThreadFromASessionOfItsOwnQueue)
{
    server.answer("GET /v1/users/me", 200, R"({"id":3})");
    auto ownQueueSession =
        foundation::URLSession::create(foundation::URLSessionConfiguration::defaultConfiguration());
    api::UserService service(ownQueueSession, session, cluster, refreshHandler);
    Outcome outcome;
    std::optional<api::User> user;
    service.getCurrentUser(succeedInto(outcome, user), failInto(outcome));
    // The answer passes through the session's own queue, so the test waits for a handler call
    // instead of for an idle clock. Waiting on the sum of both counts also ends the wait when the
    // request fails.
    ASSERT_TRUE(clock.runUntil([&] { return outcome.successes + outcome.failures > 0; }));
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_TRUE(outcome.allOnMain);
    // The test created this session itself and ends it here, before the locals that the handlers
    // refer to go away.
    ownQueueSession->invalidateAndCancel();
}
