#include "app/session/InvalidatedSessionSignOut.h"

#include "tests/app/session/SignInFixture.h"

#include <algorithm>
#include <functional>

namespace {

using namespace sessiontest;

using InvalidatedSessionSignOutTest = SignInFixture;

// Ann is signed in when the service stops honouring her token. Whether the session ends depends on
// what the refresh gets: only the service's refusal of the grant signs her out.
TEST_F(InvalidatedSessionSignOutTest, ARefusedRefreshSignsOutAndOtherFailuresKeepTheSession)
{
    struct Case {
        const char* what;
        std::function<void(simservice::SimService&, simservice::SimRESTService&)> fault;
        bool signsOut;
    };
    const std::vector<Case> cases = {
        // The service lost what it had issued (a restart without its kept sessions).
        {"tokens forgotten", [](auto& service, auto&) { service.setWorld(signInWorld()); }, true},
        {"sessions invalidated", [](auto& service, auto&) { service.invalidateSessions(11); }, true},
        {"token expired, refresh answered by a server fault",
         [](auto&, auto& rest) {
             rest.expireAccessTokens();
             rest.planAnswer("POST /v1/oauth/refresh", 503, R"({"error":{"code":"unavailable"}})");
         },
         false},
        {"network gone", [](auto& service, auto&) { service.setNetworkAvailable(false); }, false},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        service->setNetworkAvailable(true);
        auto manager = makeManager();
        auto signOut = app::InvalidatedSessionSignOut::create(provider, manager);
        ASSERT_EQ(signIn(*manager, "ann@example.com", "ann-pass"), "success");
        analytics->events.clear();

        item.fault(*service, *rest);
        // Two requests refused at once share one refresh and end in one sign-out.
        int answers = 0;
        for (int request = 0; request < 2; ++request)
            users->getCurrentUser([&](api::User) { ++answers; },
                                  [&](std::optional<api::QACError>) { ++answers; });
        clock.runUntilIdle();
        EXPECT_EQ(answers, 2);

        EXPECT_EQ(session->signedIn()->value(), !item.signsOut);
        EXPECT_EQ(prompt->needsSignInPrompt()->value(), item.signsOut) << "the sign-in screen comes back";
        EXPECT_EQ(std::count(analytics->events.begin(), analytics->events.end(), "userSignedOut"),
                  item.signsOut ? 1 : 0);
        if (session->signedIn()->value())
            manager->signOut();
        service->setWorld(signInWorld());
    }
}

} // namespace
