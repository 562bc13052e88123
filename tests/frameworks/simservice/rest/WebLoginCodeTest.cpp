// The web pages' one-time sign-in codes on the simulated service: issued to a signed-in account only,
// good once and for a minute, and what the sign-in page does with them.

#include "frameworks/simservice/PasswordHash.h"
#include "frameworks/simservice/SimService.h"
#include "frameworks/simservice/rest/IdentityProviderPage.h"
#include "frameworks/simservice/rest/SimRESTService.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/URLSession.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace simservice;

namespace {

// One production cluster and one account. The id 1001 is what redeeming a code returns, and the
// display name is what the sign-in page has to show.
World aliceWorld()
{
    World world;
    world.clusters.push_back({ClusterKind::production, "P", "https://sim.example", "https://api.sim.example",
                              "https://download.sim.example", "https://api.sim.example/v1/gateway"});
    Account alice;
    alice.id = 1001;
    alice.userName = "alice";
    alice.displayName = "Alice Example";
    alice.passwordHash = PasswordHash::makeWithSalt("secret", "00112233445566778899aabbccddeeff", 1000);
    world.accounts = {alice};
    return world;
}

struct Answer {
    int status = 0;
    std::string body;
};

// Sends a POST without a body and turns the clock's loop until the completion has run. Without a
// token there is no Authorization header at all, which is a different case from a token the
// service does not know.
Answer post(foundation::TestClock& clock, const std::string& url, const std::optional<std::string>& token)
{
    foundation::URLRequest request(*foundation::URL::fromString(url));
    request.setHTTPMethod("POST");
    if (token)
        request.setValue("Bearer " + *token, "Authorization");
    Answer answer;
    bool done = false;
    foundation::URLSession::shared()
        ->dataTask(request,
                   [&](std::optional<foundation::Data> data,
                       std::shared_ptr<const foundation::URLResponse> response,
                       std::optional<foundation::URLError>) {
                       done = true;
                       if (data)
                           answer.body = foundation::stringFromData(*data);
                       if (response && response->httpResponse())
                           answer.status = response->httpResponse()->statusCode();
                   })
        ->resume();
    clock.runUntil([&done] { return done; });
    return answer;
}

// Takes codes through their whole life: refused without a session, issued, redeemed once, expired,
// and then used through the sign-in page.
TEST(WebLoginCodeTest, ACodeIsIssuedToTheSignedInAccountAndSignsInOncePerMinute)
{
    foundation::TestClock clock;
    auto service = SimService::create(aliceWorld());
    auto rest = SimRESTService::create(service);
    rest->install();
    // Signs in on the service object directly, and the REST route accepts the resulting token. A
    // refused sign-in would throw here, as the variant would hold another type.
    const auto signedIn = std::get<SignedIn>(service->authenticate("alice", "secret"));
    const std::string route = "https://api.sim.example/v1/users/me/web-login-codes";

    EXPECT_EQ(post(clock, route, std::nullopt).status, 401) << "nobody signed in, no code";
    EXPECT_EQ(post(clock, route, std::string("not-a-token")).status, 401);

    // Gives a new code on each call, so a later check does not depend on a code that an earlier
    // one has used up.
    auto issue = [&] {
        const auto answer = post(clock, route, signedIn.token);
        EXPECT_EQ(answer.status, 200);
        return nlohmann::json::parse(answer.body).at("code").get<std::string>();
    };
    const auto code = issue();
    EXPECT_FALSE(code.empty());
    EXPECT_NE(issue(), code) << "every request gets a code of its own";

    // This is the first of the two codes issued above, so issuing another one does not cancel it.
    EXPECT_EQ(rest->redeemWebLoginCode(code), 1001);
    EXPECT_EQ(rest->redeemWebLoginCode(code), std::nullopt) << "a code is good once";
    EXPECT_EQ(rest->redeemWebLoginCode("wlc-made-up"), std::nullopt);

    const auto late = issue();
    // One second past the minute. The code has not been redeemed, so its age is the reason for the
    // refusal.
    clock.advance(std::chrono::seconds(61));
    EXPECT_EQ(rest->redeemWebLoginCode(late), std::nullopt) << "a minute after its issue it is refused";

    // The sign-in page: a good code shows the page signed in, once; "next" stays on the site.
    const auto fresh = issue();
    // The "next" value decodes to "/scheduling", a path on the site itself. Showing the page uses
    // up the code, which is why the same address gives 401 right after.
    const auto page = rest->webLoginPage("/usertoken/login?next=%2Fscheduling&login_code=" + fresh);
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("Alice Example"), std::string::npos);
    EXPECT_EQ(rest->webLoginPage("/usertoken/login?next=%2Fscheduling&login_code=" + fresh).status, 401);
    EXPECT_EQ(rest->webLoginPage("/usertoken/login?next=%2Fscheduling").status, 401);
    // The code is good in both of these calls, so the 400 is about "next" alone. A full URL is
    // refused, and so is one that starts with "//": a browser reads that as another host, though
    // it begins with a slash like a local path.
    EXPECT_EQ(
        rest->webLoginPage("/usertoken/login?next=https%3A%2F%2Fevil.example&login_code=" + issue()).status,
        400);
    EXPECT_EQ(rest->webLoginPage("/usertoken/login?next=%2F%2Fevil.example&login_code=" + issue()).status,
              400);
    EXPECT_EQ(
        rest->identityProviderPageForBrowser("/usertoken/login?next=%2Fscheduling&login_code=" + issue())
            .status,
        200)
        << "the loopback page serves it to a real browser";
}

} // namespace
