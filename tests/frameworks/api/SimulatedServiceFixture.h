#pragma once

#include "APITestSupport.h"

#include "frameworks/api/AppAuthenticationService.h"
#include "frameworks/api/BraskTokenRefreshHandler.h"
#include "frameworks/api/MeetingAuthenticationService.h"
#include "frameworks/api/UserAuthenticationService.h"
#include "frameworks/simservice/PasswordHash.h"
#include "frameworks/simservice/SimService.h"
#include "frameworks/simservice/rest/SimRESTService.h"

#include "platform/foundation/TestClock.h"
#include "platform/foundation/URLSession.h"

#include <gtest/gtest.h>

// The REST client against the simulated service, through the URL session and the service's protocol
// handler: a small world of one cluster, one enterprise and four accounts.
namespace apitest {

inline constexpr const char* kServiceURL = "https://api.corvana.example";
inline constexpr const char* kClientKey = "test-client";
inline constexpr const char* kClientSecret = "test-client-secret";
inline constexpr const char* kSalt = "00112233445566778899aabbccddeeff";

inline simservice::World smallWorld()
{
    using namespace simservice;
    World world;
    world.clusters.push_back({ClusterKind::production, "Corvana", "https://corvana.example", kServiceURL});
    Enterprise enterprise;
    enterprise.id = 7;
    enterprise.name = "Example Corp";
    enterprise.features = {"chat"};
    enterprise.appOwnerFeatureFlags = {{"merge_join_buttons", true}, {"calendar_import", false}};
    enterprise.branding.primaryColor = "#112233";
    enterprise.branding.logoURL = "https://corvana.example/logo.png";
    world.enterprises.push_back(enterprise);

    Account ann;
    ann.id = 11;
    ann.userName = "ann@example.com";
    ann.displayName = "Ann Marie Lee";
    ann.passwordHash = PasswordHash::makeWithSalt("ann-pass", kSalt, 1000);
    ann.enterpriseID = 7;
    ann.email = "ann@example.com";
    ann.personalRoom = PersonalRoom{"111222333", std::string("1234"), "https://corvana.example/my/ann"};
    world.accounts.push_back(ann);

    Account bob;
    bob.id = 12;
    bob.userName = "bob@example.com";
    bob.displayName = "Bob";
    bob.singleSignOn = true;
    bob.enterpriseID = 7;
    world.accounts.push_back(bob);

    Account carol;
    carol.id = 13;
    carol.userName = "carol@example.com";
    carol.displayName = "Carol";
    carol.passwordHash = PasswordHash::makeWithSalt("carol-pass", kSalt, 1000);
    carol.fraudLocked = true;
    world.accounts.push_back(carol);

    Meeting meeting;
    meeting.meetingID = "111222333";
    meeting.title = "Ann's room";
    meeting.participantPasscode = "1234";
    meeting.ownerAccountID = 11;
    world.meetings.push_back(meeting);
    ScheduledMeeting scheduled;
    scheduled.id = "s1";
    scheduled.ownerAccountID = 11;
    scheduled.title = "Planning";
    scheduled.meetingID = "111222333";
    scheduled.participantWebJoinURL = "https://corvana.example/join/111222333";
    scheduled.start = std::chrono::seconds(1'800'000'000);
    scheduled.end = std::chrono::seconds(1'800'003'600);
    world.scheduledMeetings.push_back(scheduled);
    world.dialInNumbers.push_back({"United States", "US", "+1 555 0100", false});
    world.dialInNumbers.push_back({"Germany", "DE", "+49 30 0000", true});
    return world;
}

class SimulatedServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        service = simservice::SimService::create(smallWorld());
        rest = simservice::SimRESTService::create(service);
        ASSERT_TRUE(rest->registerAppClient(
            kClientKey, simservice::PasswordHash::makeWithSalt(kClientSecret, kSalt, 1000)));
        rest->install();
        auto urlSession = foundation::URLSession::shared();
        userAuth = std::make_shared<api::UserAuthenticationService>(urlSession, session, cluster);
        appAuth = std::make_shared<api::AppAuthenticationService>(urlSession, session, cluster);
        meetingAuth = std::make_shared<api::MeetingAuthenticationService>(urlSession, session, cluster);
        refreshHandler =
            std::make_shared<api::BraskTokenRefreshHandler>(session, userAuth, meetingAuth, appAuth, cluster);
    }

    // Signs Ann in with her password and puts her token in the session.
    void signInAnn()
    {
        std::optional<api::UserAuthResponse> response;
        userAuth->authenticateWithUsername(
            "ann@example.com", "ann-pass", nullptr, [&](api::UserAuthResponse r) { response = r; },
            [](std::optional<api::QACError> error) {
                FAIL() << (error ? error->debugDescription() : "no error");
            });
        // The service checks the password off the main thread.
        clock.runUntil([&] { return response.has_value(); });
        ASSERT_TRUE(response);
        session->token = response->userToken;
    }

    foundation::TestClock clock;
    std::shared_ptr<simservice::SimService> service;
    std::shared_ptr<simservice::SimRESTService> rest;
    std::shared_ptr<FakeSessionProvider> session = std::make_shared<FakeSessionProvider>();
    std::shared_ptr<basecore::TemporaryClusterProvider> cluster =
        std::make_shared<basecore::TemporaryClusterProvider>(*foundation::URL::fromString(kServiceURL));
    std::shared_ptr<api::UserAuthenticationService> userAuth;
    std::shared_ptr<api::AppAuthenticationService> appAuth;
    std::shared_ptr<api::MeetingAuthenticationService> meetingAuth;
    std::shared_ptr<api::BraskTokenRefreshHandler> refreshHandler;
};

// Runs one request and gives its value or its error.
template <typename T> struct Reply {
    std::optional<T> value;
    std::optional<api::QACError> error;
    int calls = 0;
    api::SuccessHandler<T> success()
    {
        return [this](T result) {
            calls++;
            value = std::move(result);
        };
    }
    api::FailureHandler failure()
    {
        return [this](std::optional<api::QACError> failed) {
            calls++;
            error = failed.value_or(api::QACError{});
        };
    }
};

} // namespace apitest
