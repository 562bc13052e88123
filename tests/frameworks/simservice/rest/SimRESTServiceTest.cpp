/*
 * Sends requests through the shared URL session to a simulated REST service answering in process,
 * and compares statuses, error codes and bodies with what a client should see. Tests with a world
 * of their own make a SimService from it and wrap that in a SimRESTService, which has to be
 * installed before the first request. The send helper turns the test clock's loop until the
 * completion has run, so a test reads as a list of calls. Expiry, sign-out and invalidation are
 * triggered directly on the service objects between requests. Two tests use the shared instance
 * with the shipped world instead.
 */
#include "frameworks/simservice/rest/SimRESTService.h"
#include "frameworks/simservice/PasswordHash.h"
#include "frameworks/simservice/SimService.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/URLSession.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

using namespace simservice;

namespace {

// What one request came back with. A status of 0 means no HTTP response arrived, so a transport
// failure shows in error and cannot be mistaken for a status the service chose.
struct RawAnswer {
    int status = 0;
    std::string body;
    std::string location;
    std::optional<foundation::URLError> error;
};

// Makes an asynchronous request look synchronous: it starts the data task, then runs the clock's
// loop until the completion has set done. The completion writes to locals by reference, so it has
// to run before this function returns. Leaving out body or token sends the request without a body
// or without an Authorization header.
RawAnswer send(foundation::TestClock& clock, const std::string& method, const std::string& url,
               std::optional<std::string> body = std::nullopt,
               std::optional<std::string> token = std::nullopt)
{
    // The parsed URL is dereferenced unchecked, so callers must pass one that parses.
    foundation::URLRequest request(*foundation::URL::fromString(url));
    request.setHTTPMethod(method);
    if (body)
        request.setHTTPBody(foundation::dataFromString(*body));
    if (token)
        request.setValue("Bearer " + *token, "Authorization");
    RawAnswer answer;
    bool done = false;
    foundation::URLSession::shared()
        ->dataTask(request,
                   [&](std::optional<foundation::Data> data,
                       std::shared_ptr<const foundation::URLResponse> response,
                       std::optional<foundation::URLError> error) {
                       // Set whatever the outcome, as a request that ends in an error has to stop
                       // the wait below too.
                       done = true;
                       answer.error = error;
                       if (data)
                           answer.body = foundation::stringFromData(*data);
                       if (response && response->httpResponse()) {
                           answer.status = response->httpResponse()->statusCode();
                           answer.location = response->httpResponse()->value("Location").value_or("");
                       }
                   })
        ->resume();
    // A password sign-in is answered once its check off the main thread is done.
    clock.runUntil([&done] { return done; });
    EXPECT_TRUE(done);
    return answer;
}

// Reads error.code from a JSON error body. A body that is not JSON or lacks either member gives a
// placeholder instead of an exception, so a failed comparison prints it and the remaining cases
// still run.
std::string errorCode(const RawAnswer& answer)
{
    auto json = foundation::parseJson(answer.body);
    if (!json || !json->contains("error") || !(*json)["error"].contains("code"))
        return "<no error body>";
    return (*json)["error"]["code"].get<std::string>();
}

// Two clusters share one account, so the same user name can be tried against either API host. The
// id 5 is what the tests later hand to invalidateSessions, and the display name is what the
// profile request is checked against.
World worldWithOneAccount()
{
    World world;
    world.clusters.push_back(
        {ClusterKind::production, "P", "https://sim.example", "https://api.sim.example"});
    world.clusters.push_back(
        {ClusterKind::stage, "S", "https://stage.sim.example", "https://api.stage.sim.example"});
    Account account;
    account.id = 5;
    account.userName = "eve@sim.example";
    account.displayName = "Eve";
    // A fixed salt makes the stored hash the same on every run. The 1000 rounds keep each sign-in
    // short; the test about checking off the main thread replaces this hash with one of 600,000
    // rounds.
    account.passwordHash = PasswordHash::makeWithSalt("eve-pass", "0011223344556677", 1000);
    world.accounts.push_back(account);
    return world;
}

} // namespace

// Runs a table of refused requests first, then a successful sign-in whose access token opens the
// profile, and last checks that uninstalling gives the host back.
TEST(SimRESTServiceTest, AnswersWithStatusesAndErrorBodies)
{
    foundation::TestClock clock;
    auto service = SimService::create(worldWithOneAccount());
    auto rest = SimRESTService::create(service);
    rest->install();

    struct Case {
        std::string method, url;
        std::optional<std::string> body;
        int status;
        std::string code;
    };
    // Each row pairs a status with an error code, as several refusals share a status. A sign-in
    // without a password is a malformed request (400, invalid_request), while one with a wrong
    // password is a refused one (401, invalid_credentials). A known route asked with the wrong
    // method counts as not found: GET on the user-token route gives 404. None of the rows sends an
    // access token, hence the 401 for the profile.
    const std::vector<Case> cases = {
        {"GET", "https://api.sim.example/v1/nothing", std::nullopt, 404, "not_found"},
        {"GET", "https://api.sim.example/", std::nullopt, 404, "not_found"},
        {"GET", "https://api.sim.example/v1/oauth/user-token", std::nullopt, 404, "not_found"},
        {"POST", "https://api.sim.example/v1/oauth/user-token", std::string("{not json"), 400,
         "invalid_request"},
        {"POST", "https://api.sim.example/v1/oauth/user-token",
         std::string(R"({"username":"eve@sim.example"})"), 400, "invalid_request"},
        {"POST", "https://api.stage.sim.example/v1/oauth/user-token",
         std::string(R"({"username":"eve@sim.example","password":"nope"})"), 401, "invalid_credentials"},
        {"GET", "https://api.sim.example/v1/users/me", std::nullopt, 401, "unauthorized"},
        {"GET", "https://api.sim.example/v1/enterprises/abc", std::nullopt, 404, "not_found"},
        {"POST", "https://api.sim.example/v1/oauth/app-token",
         std::string(R"({"clientKey":"x","clientSecret":"y"})"), 401, "invalid_client"},
        {"GET", "https://api.sim.example/v1/sso/idp?SAMLRequest=a&RelayState=b&username=eve", std::nullopt,
         400, "sso_refused"},
    };
    for (const auto& item : cases) {
        // Names the failing row in the output, as all rows share the same two expectations.
        SCOPED_TRACE(item.method + " " + item.url);
        auto answer = send(clock, item.method, item.url, item.body);
        EXPECT_EQ(answer.status, item.status);
        EXPECT_EQ(errorCode(answer), item.code) << answer.body;
    }

    auto signedIn = send(clock, "POST", "https://api.sim.example/v1/oauth/user-token",
                         std::string(R"({"username":"eve@sim.example","password":"eve-pass"})"));
    // Fatal, because everything after it needs the tokens in this body.
    ASSERT_EQ(signedIn.status, 200);
    auto tokens = *foundation::parseJson(signedIn.body);
    auto me = send(clock, "GET", "https://api.sim.example/v1/users/me", std::nullopt,
                   tokens["accessToken"].get<std::string>());
    EXPECT_EQ(me.status, 200);
    // The world gives the account a display name and no separate first name, so the single word
    // "Eve" has to come back as the first name.
    EXPECT_EQ((*foundation::parseJson(me.body))["firstName"], "Eve");
    // The token is good, so the 404 here is about the account having no personal room and not
    // about the sign-in.
    auto noRoom = send(clock, "GET", "https://api.sim.example/v1/users/me/personal-room", std::nullopt,
                       tokens["accessToken"].get<std::string>());
    EXPECT_EQ(noRoom.status, 404);

    rest->uninstall();
    EXPECT_FALSE(rest->isInstalled());
    // Asks the URL protocol registry directly instead of sending, since a request that no handler
    // claims would leave the process.
    foundation::URLRequest request(*foundation::URL::fromString("https://api.sim.example/v1/users/me"));
    EXPECT_FALSE(foundation::URLProtocol::canHandle(request))
        << "without the handler requests would go to the network";
}

// Covers two ways a refresh token ends: by being used, and by its account's sessions being
// invalidated.
TEST(SimRESTServiceTest, RefreshTokensServeOnceAndDieWithTheSession)
{
    foundation::TestClock clock;
    auto service = SimService::create(worldWithOneAccount());
    auto rest = SimRESTService::create(service);
    rest->install();
    auto signedIn =
        *foundation::parseJson(send(clock, "POST", "https://api.sim.example/v1/oauth/user-token",
                                    std::string(R"({"username":"eve@sim.example","password":"eve-pass"})"))
                                   .body);
    // The same body is sent twice, so the only difference between the 200 and the 401 is that the
    // token has been used once.
    auto refreshBody = nlohmann::json{{"refreshToken", signedIn["refreshToken"]}}.dump();
    auto first = send(clock, "POST", "https://api.sim.example/v1/oauth/refresh", refreshBody);
    EXPECT_EQ(first.status, 200);
    auto again = send(clock, "POST", "https://api.sim.example/v1/oauth/refresh", refreshBody);
    EXPECT_EQ(again.status, 401) << "a refresh token is good for one refresh";

    auto renewed = *foundation::parseJson(first.body);
    // The renewed refresh token has not been used yet, so the 401 that follows can only come from
    // this invalidation and not from the one-use rule.
    service->invalidateSessions(5);
    auto afterInvalidation = send(clock, "POST", "https://api.sim.example/v1/oauth/refresh",
                                  nlohmann::json{{"refreshToken", renewed["refreshToken"]}}.dump());
    EXPECT_EQ(afterInvalidation.status, 401);
    EXPECT_EQ(errorCode(afterInvalidation), "invalid_token");
}

// The service keeps what it issued across a restart of the program, as a real one does: what it
// honoured before still answers, and what it had revoked or marked expired stays so.
TEST(SimRESTServiceTest, IssuedTokensOutliveARestartOfTheService)
{
    foundation::TestClock clock;
    const auto file = testsupport::temporaryHome() / "sim-rest-restart" / "tokens.json";
    // Tokens left by an earlier run that stopped halfway would otherwise be read back as if this
    // run had issued them.
    std::filesystem::remove_all(file.parent_path());
    auto world = worldWithOneAccount();
    // Copying the first account brings its password hash along, so both accounts sign in with the
    // same password. A second account is needed because invalidateSessions works on a whole
    // account: used on the first one, it would also end the session that must survive.
    Account dan = world.accounts[0];
    dan.id = 6;
    dan.userName = "dan@sim.example";
    world.accounts.push_back(dan);

    struct Tokens {
        std::string access, refresh;
    };
    // Keyed by what happens to the session before the restart; the table after the restart looks
    // its tokens up under the same labels.
    std::map<std::string, Tokens> issued;
    {
        auto service = SimService::create(world);
        // Has to come before the first sign-in, so that the tokens issued below are kept in the
        // file.
        service->issuedTokens().keepIn(file);
        auto rest = SimRESTService::create(service);
        rest->install();
        auto signIn = [&](const std::string& userName) {
            auto answer = send(clock, "POST", "https://api.sim.example/v1/oauth/user-token",
                               nlohmann::json{{"username", userName}, {"password", "eve-pass"}}.dump());
            EXPECT_EQ(answer.status, 200) << answer.body;
            auto json = *foundation::parseJson(answer.body);
            return Tokens{json["accessToken"].get<std::string>(), json["refreshToken"].get<std::string>()};
        };
        issued["expired"] = signIn("eve@sim.example");
        // The order matters: this marks the access tokens issued so far, which is just the first
        // one. The sign-in on the next line comes after it and so gets a token that still works.
        rest->expireAccessTokens();
        issued["kept"] = signIn("eve@sim.example");
        issued["signed out"] = signIn("eve@sim.example");
        service->signOut(issued["signed out"].access);
        issued["invalidated"] = signIn("dan@sim.example");
        service->invalidateSessions(6);
    }

    // A second service made from the same world and pointed at the same file stands for the
    // restarted program. The file is the one thing that carries the earlier tokens over to it.
    auto service = SimService::create(world);
    service->issuedTokens().keepIn(file);
    auto rest = SimRESTService::create(service);
    rest->install();
    struct Case {
        const char* which;
        int meStatus;
        int refreshStatus;
    };
    // An expired access token is refused but its refresh token still works (401, then 200),
    // whereas signing out or invalidating ends both (401, 401).
    for (const Case& item : {Case{"kept", 200, 200}, Case{"expired", 401, 200}, Case{"signed out", 401, 401},
                             Case{"invalidated", 401, 401}}) {
        SCOPED_TRACE(item.which);
        const auto& tokens = issued.at(item.which);
        auto me = send(clock, "GET", "https://api.sim.example/v1/users/me", std::nullopt, tokens.access);
        EXPECT_EQ(me.status, item.meStatus);
        if (item.meStatus == 401) {
            EXPECT_EQ(errorCode(me), "invalid_token");
        }
        auto refreshed = send(clock, "POST", "https://api.sim.example/v1/oauth/refresh",
                              nlohmann::json{{"refreshToken", tokens.refresh}}.dump());
        EXPECT_EQ(refreshed.status, item.refreshStatus) << refreshed.body;
        // A refused refresh brings no new tokens, so there is nothing more to try for this case.
        if (item.refreshStatus != 200)
            continue;
        auto renewed = *foundation::parseJson(refreshed.body);
        EXPECT_EQ(send(clock, "GET", "https://api.sim.example/v1/users/me", std::nullopt,
                       renewed["accessToken"].get<std::string>())
                      .status,
                  200);
    }
    std::filesystem::remove_all(file.parent_path());
}

// Shows that loadAppClients returns how many entries it accepted, and that one bad entry does not
// cost the others.
TEST(SimRESTServiceTest, AppClientsFileIsCheckedEntryByEntry)
{
    foundation::TestClock clock;
    auto rest = SimRESTService::create(SimService::create(worldWithOneAccount()));
    auto path = std::filesystem::temp_directory_path() / "corvana-app-clients-test.json";
    {
        std::ofstream file(path);
        // One of the three entries counts: the second holds plain text where a password hash
        // belongs, and the third has a number as its key and no hash at all.
        file << nlohmann::json::array({{{"clientKey", "good"},
                                        {"clientSecretHash", PasswordHash::makeWithSalt("s", "00", 1000)}},
                                       {{"clientKey", "bad-hash"}, {"clientSecretHash", "plain-secret"}},
                                       {{"clientKey", 7}}})
                    .dump();
    }
    EXPECT_EQ(rest->loadAppClients(path), 1);
    {
        // Opening the stream truncates the file, so the earlier entries are gone. The inner block
        // closes the stream, which gets the text onto disk before the file is loaded.
        std::ofstream file(path);
        file << "{ not json";
    }
    EXPECT_EQ(rest->loadAppClients(path), 0);
    // A missing file gives 0, like an unreadable one, and does not throw.
    EXPECT_EQ(rest->loadAppClients(path.string() + ".missing"), 0);
    std::filesystem::remove(path);

    auto shipped = SimRESTService::defaultAppClientsPath();
    ASSERT_TRUE(shipped);
    // Ties the test to the shipped file: adding or removing a client there means changing this
    // count.
    EXPECT_EQ(rest->loadAppClients(*shipped), 3);
}

// Checks the ready-made setup a program gets without building a world: sign-in works, a locked
// account is told apart, and unknown hosts are refused.
TEST(SimRESTServiceTest, TheSharedServiceAnswersWithTheShippedWorldAndClients)
{
    foundation::TestClock clock;
    auto rest = SimRESTService::installShared();
    ASSERT_TRUE(rest->isInstalled());
    // The shipped app client and the default world's demo account, as the sign-in screen uses them.
    auto signedIn = send(clock, "POST", "https://api.corvana.example/v1/oauth/user-token",
                         std::string(R"({"username":"alice@corvana.example","password":"alice-demo-pass"})"));
    EXPECT_EQ(signedIn.status, 200) << signedIn.body;
    auto locked = send(clock, "POST", "https://api.corvana.example/v1/oauth/user-token",
                       std::string(R"({"username":"carol@corvana.example","password":"carol-demo-pass"})"));
    EXPECT_EQ(errorCode(locked), "fraud_detected");

    // Nothing in the service's name reaches the real network: a host it does not serve (the production
    // host of a world without clusters, a cluster a user typed) fails in process, at once.
    for (const char* url :
         {"https://api.nowhere-at-all.example/v1/oauth/user-token", "https://corvana.example/logo.png"}) {
        SCOPED_TRACE(url);
        auto refused = send(clock, "POST", url, std::string("{}"));
        // The refusal is a transport error and not an HTTP status, just as a failed host lookup
        // would look to the caller. The check is fatal because the next line dereferences the
        // error.
        ASSERT_TRUE(refused.error);
        EXPECT_EQ(refused.error->code, foundation::URLError::Code::cannotFindHost);
    }
    rest->uninstall();
}

// Follows the branding from the enterprise's attributes, which give image URLs, to the image route
// that serves them.
TEST(SimRESTServiceTest, TheShippedWorldBrandsBrandwellAndServesItsImagesByNameOnly)
{
    foundation::TestClock clock;
    auto rest = SimRESTService::installShared();
    auto attributes =
        send(clock, "GET",
             "https://api.corvana.example/v1/enterprises/40/attributes?names=zelk_logo_url,custom_branding");
    ASSERT_EQ(attributes.status, 200) << attributes.body;
    const auto json = nlohmann::json::parse(attributes.body);
    EXPECT_EQ(json.value("zelk_logo_url", ""), "https://api.corvana.example/branding/brandwell-logo.png");
    EXPECT_EQ(json["custom_branding"].value("appIconUrl", ""),
              "https://api.corvana.example/branding/brandwell-icon.png");
    // An enterprise without the attribute gets none, though it has a logo.
    auto plain =
        send(clock, "GET", "https://api.corvana.example/v1/enterprises/1/attributes?names=custom_branding");
    // The attribute is left out altogether, not sent as null or as an empty object, so a client
    // may test for its presence.
    EXPECT_FALSE(nlohmann::json::parse(plain.body).contains("custom_branding")) << plain.body;

    auto icon = send(clock, "GET", "https://api.corvana.example/branding/brandwell-icon.png");
    EXPECT_EQ(icon.status, 200);
    // The first four bytes of the PNG signature show that image data came back, not an error page
    // with status 200.
    EXPECT_TRUE(icon.body.starts_with("\x89PNG"));
    // An unknown name, a path that climbs out of the folder and an empty name all end in 404, even
    // though the second one names a world file and not an image.
    for (const char* path : {"/branding/unknown.png", "/branding/../default-world.json", "/branding/"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(send(clock, "GET", std::string("https://api.corvana.example") + path).status, 404);
    }
    rest->uninstall();
}

// The stored hash's PBKDF2 rounds run off the main thread: the main loop keeps turning while a
// sign-in is checked, and the answer is the same as a check on the spot.
TEST(SimRESTServiceTest, APasswordIsCheckedOffTheMainThread)
{
    foundation::TestClock clock;
    auto world = worldWithOneAccount();
    // Enough rounds that the check is still running when the main loop has finished its other
    // work; with the usual 1000 the answer could arrive before the test looks.
    world.accounts[0].passwordHash = PasswordHash::makeWithSalt("eve-pass", "0011223344556677", 600'000);
    auto rest = SimRESTService::create(SimService::create(world));
    rest->install();

    struct Case {
        const char* password;
        int status;
    };
    for (const Case& item : {Case{"eve-pass", 200}, Case{"wrong", 401}}) {
        SCOPED_TRACE(item.password);
        // The request is built by hand because send would wait for the answer, and this test has
        // to look at the time before it.
        foundation::URLRequest request(
            *foundation::URL::fromString("https://api.sim.example/v1/oauth/user-token"));
        request.setHTTPMethod("POST");
        request.setHTTPBody(foundation::dataFromString(
            std::string(R"({"username":"eve@sim.example","password":")") + item.password + R"("})"));
        int status = 0;
        foundation::URLSession::shared()
            ->dataTask(
                request,
                [&](std::optional<foundation::Data>, std::shared_ptr<const foundation::URLResponse> response,
                    std::optional<foundation::URLError>) {
                    // Three states share this number: 0 is not answered yet, -1 is answered
                    // without an HTTP response, and a positive value is the status. The -1 ends
                    // the wait below at once, so such a failure does not have to run into the time
                    // limit.
                    status =
                        response && response->httpResponse() ? response->httpResponse()->statusCode() : -1;
                })
            ->resume();
        bool turned = false;
        // Queued behind the sign-in on the main queue. If the hash were computed there, the
        // sign-in would already be answered by the time this block ran, and the check for status 0
        // would fail.
        foundation::DispatchQueue::main().async([&] { turned = true; });
        clock.runUntilIdle();
        EXPECT_TRUE(turned);
        EXPECT_EQ(status, 0) << "answered while the main loop waited for the hash";
        // Bounded, so an answer that does not come fails the test instead of hanging it.
        ASSERT_TRUE(clock.runUntil([&] { return status != 0; }, std::chrono::seconds(60)));
        EXPECT_EQ(status, item.status);
    }
}
