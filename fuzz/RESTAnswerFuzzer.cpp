// A REST answer as a server (or whoever sits between) may send it: any status and any body, to each
// service the app asks, through the URL session and the REST client with their status, error-body and
// token-refresh handling, on the main run loop of a test clock.
//
// The first byte picks the status, the second the request; the rest is the body.

#include "fuzz/FuzzInput.h"

#include "frameworks/api/AppAuthenticationService.h"
#include "frameworks/api/BraskTokenRefreshHandler.h"
#include "frameworks/api/EnterpriseService.h"
#include "frameworks/api/MeetingAuthenticationService.h"
#include "frameworks/api/PhoneNumberService.h"
#include "frameworks/api/SSOService.h"
#include "frameworks/api/ScheduledMeetingService.h"
#include "frameworks/api/UserAuthenticationService.h"
#include "frameworks/api/UserService.h"
#include "frameworks/basecore/TemporaryClusterProvider.h"
#include "frameworks/basecore/ZelkSessionProvider.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/URLProtocol.h"
#include "platform/foundation/URLSession.h"

#include <array>
#include <chrono>

namespace {

class Session final : public basecore::UserSessionProviderProtocol {
public:
    std::optional<basecore::UserToken> userToken() const override { return token; }
    void updateUserToken(const basecore::UserToken& newToken) override { token = newToken; }
    void invalidateUserSession() override { token.reset(); }
    // The fuzzed session has no store besides itself.
    void reloadUserSession() override {}
    std::optional<basecore::UserToken> token;
};

constexpr std::array<int, 10> kStatuses{200, 201, 204, 301, 400, 401, 403, 404, 429, 500};

std::string gBody;
int gStatus = 200;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silenceTheLog();
    if (size < 2)
        return 0;
    static foundation::TestClock clock;
    static auto registration = foundation::URLProtocol::registerHandler(
        std::nullopt, "api.fuzz.example",
        [](const std::shared_ptr<foundation::URLProtocolResponder>& responder) {
            responder->respond(gStatus, {{"Content-Type", "application/json"}},
                               foundation::dataFromString(gBody));
        });
    (void)registration;
    gStatus = kStatuses[data[0] % kStatuses.size()];
    gBody.assign(reinterpret_cast<const char*>(data) + 2, size - 2);

    auto urlSession = foundation::URLSession::shared();
    auto session = std::make_shared<Session>();
    session->token = basecore::UserToken{"access", "refresh"};
    auto cluster = std::make_shared<basecore::TemporaryClusterProvider>(
        *foundation::URL::fromString("https://api.fuzz.example"));
    auto userAuth = std::make_shared<api::UserAuthenticationService>(urlSession, session, cluster);
    auto appAuth = std::make_shared<api::AppAuthenticationService>(urlSession, session, cluster);
    auto meetingAuth = std::make_shared<api::MeetingAuthenticationService>(urlSession, session, cluster);
    auto refresh =
        std::make_shared<api::BraskTokenRefreshHandler>(session, userAuth, meetingAuth, appAuth, cluster);

    api::UserService users(urlSession, session, cluster, refresh);
    api::ScheduledMeetingService meetings(urlSession, session, cluster, refresh);
    api::PhoneNumberService numbers(urlSession, session, cluster, refresh);
    api::EnterpriseService enterprises(urlSession, session, cluster, refresh);
    api::SSOService singleSignOn(urlSession, session, cluster);

    int answers = 0;
    auto fail = [&answers](std::optional<api::QACError>) { answers++; };
    auto succeed = [&answers](auto) { answers++; };
    switch (data[1] % 8) {
    case 0:
        userAuth->authenticateWithUsername("user", "password", nullptr, succeed, fail);
        break;
    case 1:
        userAuth->refreshUserToken("refresh", nullptr, succeed, fail);
        break;
    case 2:
        appAuth->getAppTokenWithClientKey("key", "secret", nullptr, succeed, fail);
        break;
    case 3:
        users.getCurrentUser(succeed, fail);
        break;
    case 4:
        meetings.getScheduledMeetings(succeed, fail);
        break;
    case 5:
        numbers.getAllNumbers(succeed, fail);
        break;
    case 6:
        enterprises.getEnterprise(7, succeed, fail);
        break;
    case 7:
        singleSignOn.getSecurityProfile("user", api::AppToken{"app"}, nullptr, succeed, fail);
        break;
    }
    clock.runUntilIdle();
    // A refused renewal reads the stores again a few times, a while apart, before it answers: virtual
    // time runs past the longest such wait.
    clock.advance(std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double>(api::BraskTokenRefreshHandler::kStoreReadInterval *
                                      (api::BraskTokenRefreshHandler::kStoreReadsAfterRefusal + 1))));
    clock.runUntilIdle();
    // Every request is answered exactly once, whatever came back.
    if (answers != 1)
        __builtin_trap();
    return 0;
}
