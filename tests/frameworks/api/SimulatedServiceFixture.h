/*
 * Builds a new simulated service for each test and connects the client's authentication services
 * to it, so that requests meet the service's rules instead of scripted answers. SetUp creates the
 * service, puts the REST layer on top, registers the app client and installs the layer before the
 * client objects are made. A test then signs in, with signInAnn or a request of its own, and
 * collects answers in Reply objects while the clock runs. Service, REST layer and session stay
 * reachable, so a test can change or inspect either side.
 */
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
#include "tests/support/simservice/TestWorld.h"

#include <gtest/gtest.h>

// The REST client against the simulated service, through the URL session and the service's protocol
// handler, in the tests' shared world.
namespace apitest {

// Taken from the shared world, so the cluster below points at the address that world uses.
inline constexpr const char* kServiceURL = testsupport::kWorldServiceURL;
inline constexpr const char* kClientKey = "test-client";
inline constexpr const char* kClientSecret = "test-client-secret";
inline constexpr const char* kSalt = testsupport::kWorldSalt;

class SimulatedServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        service = simservice::SimService::create(testsupport::accountsWorld());
        rest = simservice::SimRESTService::create(service);
        // The service is given a salted hash of the secret, while the tests send the secret
        // itself. A failed registration ends SetUp, and the test body does not run.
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
        // The handler writes into this local, so the method must not return before the answer is
        // in. On a refusal the failure handler fails the test and the session keeps the token it
        // had.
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
    // Counts both handlers: above 0 means answered, exactly 1 means answered once.
    int calls = 0;
    // Both handlers hold a pointer to this object. It has to stay alive and in place until the
    // answer is in; a copy would not receive anything.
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
            // A failure that brings no error is stored as a default one, so error is set after
            // every failure and can be tested on its own.
            error = failed.value_or(api::QACError{});
        };
    }
};

} // namespace apitest
