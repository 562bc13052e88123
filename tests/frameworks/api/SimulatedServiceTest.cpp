/*
 * Runs the client's services against the simulated service and compares what the client decoded
 * with what the service holds. The requests cover sign-in by password and by single sign-on, token
 * renewal, faults, meetings, live streams and app owners. Single sign-on needs an app token first,
 * and requests for a user need the session's token, which signInAnn or the test itself puts there.
 * Requests are started first and answered while the clock runs, so results are read after a run.
 * Names, numbers and addresses in the expectations belong to the shared world.
 */
#include "SimulatedServiceFixture.h"

#include "frameworks/api/AppOwnerService.h"
#include "frameworks/api/EnterpriseService.h"
#include "frameworks/api/GDPRService.h"
#include "frameworks/api/HTTPHelpers.h"
#include "frameworks/api/PersonalMeetingService.h"
#include "frameworks/api/PhoneNumberService.h"
#include "frameworks/api/SSOService.h"
#include "frameworks/api/ScheduledMeetingService.h"
#include "frameworks/api/SocialMediaGatewayService.h"
#include "frameworks/api/UserService.h"
#include "frameworks/simservice/rest/IdentityProviderPage.h"
#include "platform/foundation/URLComponents.h"

using namespace apitest;

TEST_F(SimulatedServiceTest, PasswordSignInAndTheUserRecord)
{
    Reply<api::UserAuthResponse> signIn;
    userAuth->authenticateWithUsername("ann@example.com", "ann-pass", nullptr, signIn.success(),
                                       signIn.failure());
    clock.runUntil([&] { return signIn.calls > 0; }); // the password is checked off the main thread
    ASSERT_TRUE(signIn.value) << signIn.error->debugDescription();
    EXPECT_EQ(signIn.value->userID, 11);
    ASSERT_TRUE(signIn.value->userToken.token);
    EXPECT_TRUE(signIn.value->userToken.refreshToken);
    // Asks the service who owns the decoded token, which shows that the client passed it on
    // unchanged and that it belongs to the account named in the answer.
    EXPECT_EQ(service->accountForToken(*signIn.value->userToken.token)->id, 11);
    // The requests below take their token from the session, so it has to be stored before they
    // start.
    session->token = signIn.value->userToken;

    api::UserService users(foundation::URLSession::shared(), session, cluster, refreshHandler);
    Reply<api::User> user;
    users.getCurrentUser(user.success(), user.failure());
    Reply<std::int64_t> enterprise;
    users.getEnterpriseID(enterprise.success(), enterprise.failure());
    clock.runUntilIdle();
    ASSERT_TRUE(user.value);
    EXPECT_EQ(user.value->firstName, "Ann");
    EXPECT_EQ(user.value->lastName, "Marie Lee");
    EXPECT_EQ(user.value->email, "ann@example.com");
    // A user without a phone number decodes to an absent value and not to a failure.
    EXPECT_EQ(user.value->phone, std::nullopt);
    EXPECT_EQ(enterprise.value, 7);
}

TEST_F(SimulatedServiceTest, RefusedSignInsHaveTheirKinds)
{
    struct Case {
        std::string user, password;
        api::QACErrorType expected;
    };
    // An unknown user and a wrong password get the same kind, so the answer does not tell whether
    // an account exists. Carol is reported as fraudDetected only with her right password; with a
    // wrong one she looks like the others. Bob belongs to single sign-on and is sent there instead
    // of having his password judged.
    const std::vector<Case> cases = {
        {"ann@example.com", "wrong", api::UserAuthServiceError::invalidCredentials},
        {"nobody@example.com", "ann-pass", api::UserAuthServiceError::invalidCredentials},
        {"carol@example.com", "carol-pass", api::UserAuthServiceError::fraudDetected},
        {"carol@example.com", "wrong", api::UserAuthServiceError::invalidCredentials},
        {"bob@example.com", "anything", api::UserAuthServiceError::singleSignOnRequired},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.user + " / " + item.password);
        Reply<api::UserAuthResponse> signIn;
        userAuth->authenticateWithUsername(item.user, item.password, nullptr, signIn.success(),
                                           signIn.failure());
        clock.runUntil([&] { return signIn.calls > 0; });
        // The first run stops at the first answer. Running on until idle gives a second answer the
        // chance to arrive, which the count of 1 would then catch.
        clock.runUntilIdle();
        EXPECT_EQ(signIn.calls, 1);
        ASSERT_TRUE(signIn.error);
        EXPECT_EQ(signIn.error->errorType, item.expected) << signIn.error->debugDescription();
    }
}

TEST_F(SimulatedServiceTest, AppTokensNeedTheRegisteredSecret)
{
    Reply<api::AppToken> good, wrong;
    // Both requests use the same key and differ only in the secret, so the secret alone decides
    // the result.
    appAuth->getAppTokenWithClientKey(kClientKey, kClientSecret, nullptr, good.success(), good.failure());
    appAuth->getAppTokenWithClientKey(kClientKey, "guess", nullptr, wrong.success(), wrong.failure());
    clock.runUntilIdle();
    ASSERT_TRUE(good.value);
    EXPECT_TRUE(good.value->token);
    ASSERT_TRUE(wrong.error);
    EXPECT_TRUE(wrong.error->is(api::GenericError::unauthorized));
    // The service's own code is kept beside the general kind, so a refused app client can be told
    // from a refused user token.
    EXPECT_EQ(wrong.error->serviceCode, "invalid_client");
}

// The identity provider's page for a real browser: the profile names it on the loopback interface,
// it lists the enterprise's single-sign-on accounts as links, and the chosen link answers once with
// the redirect.
TEST_F(SimulatedServiceTest, TheLoopbackIdentityProviderPageSignsOnThroughLinks)
{
    // Started before the profile is requested, because the profile has to name the page's loopback
    // address.
    ASSERT_TRUE(rest->serveIdentityProviderPageOnLoopback());
    api::SSOService sso(foundation::URLSession::shared(), session, cluster);
    Reply<api::AppToken> appToken;
    appAuth->getAppTokenWithClientKey(kClientKey, kClientSecret, nullptr, appToken.success(),
                                      appToken.failure());
    clock.runUntilIdle();
    ASSERT_TRUE(appToken.value);
    Reply<api::SecurityProfile> profile;
    sso.getSecurityProfile("bob@example.com", *appToken.value, nullptr, profile.success(), profile.failure());
    clock.runUntilIdle();
    ASSERT_TRUE(profile.value && profile.value->idPURL);
    // rfind with position 0 finds a match only at the start, so this tests the prefix and leaves
    // the port open.
    EXPECT_EQ((*profile.value->idPURL).rfind("http://127.0.0.1:", 0), 0u) << (*profile.value->idPURL);

    Reply<api::SAMLInfo> info;
    // The state value is the caller's own and has to come back in the redirect; s1 is looked for
    // there further down.
    sso.getSSOInfo({{"enterprise", "7"},
                    {"mode", "redirect"},
                    {"redirectUri", "qvxb://oauth/sso"},
                    {"generateRefreshToken", "true"},
                    {"access_token", *appToken.value->token},
                    {"state", "s1"}},
                   *appToken.value, nullptr, info.success(), info.failure());
    clock.runUntilIdle();
    ASSERT_TRUE(info.value);
    auto idp = sso.getIdPURL(*profile.value->idPURL, *info.value);
    ASSERT_TRUE(idp);
    // A browser sends the path and query without the host, so the target is cut down to these. The
    // percent-encoded forms are used because decoded sign-on parameters could contain characters
    // that split the query differently.
    const auto components = foundation::URLComponents(*idp);
    const std::string target =
        components.percentEncodedPath() + "?" + components.percentEncodedQuery().value_or("");

    // Without a username the page lists accounts and does not use up the sign-on: the same target
    // with a username still works below.
    auto page = rest->identityProviderPageForBrowser(target);
    EXPECT_EQ(page.status, 200);
    // The link sits in HTML, so its ampersand must appear as &amp; in the page source.
    EXPECT_NE(page.body.find("&amp;username=bob@example.com\">"), std::string::npos) << page.body;
    EXPECT_EQ(page.body.find("ann@example.com"), std::string::npos) << "Ann signs in by password";

    // An unknown path is 404, while a user outside single sign-on and forged parameters are 400.
    // None of these uses up the page, since the proper choice after them still gets its redirect.
    struct Case {
        std::string target;
        int status;
    } cases[] = {
        {"/v1/elsewhere", 404},
        {target + "&username=ann%40example.com", 400},
        {"/v1/sso/idp?SAMLRequest=forged&RelayState=forged&username=bob%40example.com", 400},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rest->identityProviderPageForBrowser(c.target).status, c.status) << c.target;

    // The choice is the listed target with the username added, its @ written as %40 as in a URL.
    auto chosen = rest->identityProviderPageForBrowser(target + "&username=bob%40example.com");
    EXPECT_EQ(chosen.status, 302);
    EXPECT_EQ(chosen.location.rfind("qvxb://oauth/sso?access_token=", 0), 0u) << chosen.location;
    EXPECT_NE(chosen.location.find("state=s1"), std::string::npos);
    EXPECT_EQ(rest->identityProviderPageForBrowser(target + "&username=bob%40example.com").status, 400)
        << "a sign-on page answers once";
}

TEST_F(SimulatedServiceTest, SingleSignOnFollowsTheRedirectContract)
{
    api::SSOService sso(foundation::URLSession::shared(), session, cluster);
    Reply<api::AppToken> appToken;
    appAuth->getAppTokenWithClientKey(kClientKey, kClientSecret, nullptr, appToken.success(),
                                      appToken.failure());
    clock.runUntilIdle();
    ASSERT_TRUE(appToken.value);

    Reply<api::SecurityProfile> bobProfile, annProfile;
    sso.getSecurityProfile("bob@example.com", *appToken.value, nullptr, bobProfile.success(),
                           bobProfile.failure());
    sso.getSecurityProfile("ann@example.com", *appToken.value, nullptr, annProfile.success(),
                           annProfile.failure());
    clock.runUntilIdle();
    ASSERT_TRUE(bobProfile.value);
    // The login type tells a client which way to sign in: Bob's profile sends him to the identity
    // provider, Ann's to the password.
    EXPECT_EQ(bobProfile.value->loginType, api::LoginType::SAML);
    ASSERT_TRUE(bobProfile.value->enterpriseID);
    EXPECT_EQ(bobProfile.value->enterpriseID->text(), "7");
    ASSERT_TRUE(bobProfile.value->idPURL);
    EXPECT_EQ(annProfile.value->loginType, api::LoginType::PASSWORD);

    // Both permitted forms of redirect are run: the application's own URL scheme and an HTTP
    // address on the loopback interface. Each round asks for new sign-on information, because a
    // page that has answered cannot be used again.
    for (const char* redirect : {"qvxb://oauth/sso", "http://127.0.0.1:18171/oauth/sso"}) {
        SCOPED_TRACE(redirect);
        std::map<std::string, std::string> params = {{"enterprise", "7"},
                                                     {"mode", "redirect"},
                                                     {"redirectUri", redirect},
                                                     {"generateRefreshToken", "true"},
                                                     {"access_token", *appToken.value->token}};
        Reply<api::SAMLInfo> info;
        sso.getSSOInfo(params, *appToken.value, nullptr, info.success(), info.failure());
        clock.runUntilIdle();
        ASSERT_TRUE(info.value) << info.error->debugDescription();
        auto idp = sso.getIdPURL(*bobProfile.value->idPURL, *info.value);
        ASSERT_TRUE(idp);
        // Ann is tried before Bob. After Bob's success a refusal could also mean that the page was
        // used up, and Bob's success right after shows that a refused user does not use it up.
        EXPECT_FALSE(rest->completeSingleSignOn(*idp, "ann@example.com"))
            << "Ann does not sign in through it";
        auto answer = rest->completeSingleSignOn(*idp, "bob@example.com");
        ASSERT_TRUE(answer);
        // The comparison includes the question mark, so the tokens must follow the requested
        // address directly as its query.
        EXPECT_EQ(answer->absoluteString().rfind(std::string(redirect) + "?", 0), 0u)
            << answer->absoluteString();
        EXPECT_FALSE(rest->completeSingleSignOn(*idp, "bob@example.com")) << "a sign-on page answers once";
        auto query = api::queryDictionary(*answer);
        ASSERT_TRUE(query.count("access_token") && query.count("refresh_token"));

        Reply<std::int64_t> userID;
        // The access token from the redirect is given back to the service, which must name the
        // user who was chosen on the page.
        userAuth->getUserIDForAccessToken(query["access_token"], nullptr, userID.success(), userID.failure());
        clock.runUntilIdle();
        EXPECT_EQ(userID.value, 12);
    }

    // Requests outside the contract are refused.
    const std::vector<std::pair<std::string, std::string>> broken = {
        {"mode", "popup"},
        {"redirectUri", "https://evil.example/sso"},
        {"generateRefreshToken", "false"},
        {"access_token", ""},
        {"enterprise", "99"},
        {"enterprise", "7x"},
    };
    for (const auto& [key, value] : broken) {
        SCOPED_TRACE(key + "=" + value);
        // Each case starts from a valid set, so a refusal is due to the one changed parameter.
        std::map<std::string, std::string> params = {{"enterprise", "7"},
                                                     {"mode", "redirect"},
                                                     {"redirectUri", "qvxb://oauth/sso"},
                                                     {"generateRefreshToken", "true"},
                                                     {"access_token", *appToken.value->token}};
        // Replaces the valid value: enterprise "7x" goes in place of "7" and must not be read as
        // the number 7 with something after it.
        params[key] = value;
        Reply<api::SAMLInfo> info;
        sso.getSSOInfo(params, *appToken.value, nullptr, info.success(), info.failure());
        clock.runUntilIdle();
        ASSERT_TRUE(info.error);
        // Either status will do, because a bad parameter and a bad token are refused for different
        // reasons.
        EXPECT_TRUE(info.error->httpStatusCode == 400 || info.error->httpStatusCode == 401);
    }
    // Text that is not a URL and a URL with the javascript scheme give no address at all, so the
    // caller has nothing to open.
    EXPECT_FALSE(sso.getIdPURL("not a url", api::SAMLInfo{"a", "b"}));
    EXPECT_FALSE(sso.getIdPURL("javascript:alert(1)", api::SAMLInfo{"a", "b"}));
}

TEST_F(SimulatedServiceTest, AnExpiredTokenIsRefreshedAndAnInvalidatedSessionEnds)
{
    signInAnn();
    // The pair is copied because the renewal replaces the one in the session, and the old one is
    // needed for the comparisons.
    auto firstToken = session->token;
    api::UserService users(foundation::URLSession::shared(), session, cluster, refreshHandler);

    // Ends the access tokens but leaves the refresh grant working. The next request is refused,
    // renewed and sent again, and its caller sees just the success.
    rest->expireAccessTokens();
    Reply<api::User> afterExpiry;
    users.getCurrentUser(afterExpiry.success(), afterExpiry.failure());
    clock.runUntilIdle();
    ASSERT_TRUE(afterExpiry.value) << afterExpiry.error->debugDescription();
    EXPECT_EQ(session->updates, 1);
    EXPECT_NE(session->token, firstToken);
    EXPECT_FALSE(service->accountForToken(*firstToken->token)) << "the old token stops working";

    // Ending Ann's sessions takes the refresh grant away too. The renewal is now refused, and the
    // client invalidates its session instead of storing a new pair.
    service->invalidateSessions(11);
    Reply<api::User> afterInvalidation;
    users.getCurrentUser(afterInvalidation.success(), afterInvalidation.failure());
    clock.runUntilIdle();
    // The refused renewal waits a moment for a renewal by another program of the user.
    clock.advance(std::chrono::milliseconds(2500));
    ASSERT_TRUE(afterInvalidation.error);
    EXPECT_TRUE(afterInvalidation.error->is(api::GenericError::unauthorized));
    EXPECT_EQ(session->invalidations, 1);
}

TEST_F(SimulatedServiceTest, FaultsOnDemand)
{
    signInAnn();
    api::UserService users(foundation::URLSession::shared(), session, cluster, refreshHandler);

    service->setNetworkAvailable(false);
    Reply<api::User> offline;
    users.getCurrentUser(offline.success(), offline.failure());
    clock.runUntilIdle();
    ASSERT_TRUE(offline.error);
    EXPECT_TRUE(offline.error->is(api::GenericError::networkFailure));
    // The network must be back before the next part, or the slow request would fail at once
    // instead of waiting.
    service->setNetworkAvailable(true);

    // The delay is in seconds and the clock advances in milliseconds. After 4900 nothing has
    // arrived, and the further 100 make up the 5000 at which the answer is due.
    rest->setAnswerDelay(5);
    Reply<api::User> slow;
    users.getCurrentUser(slow.success(), slow.failure());
    clock.advance(4900);
    EXPECT_EQ(slow.calls, 0);
    clock.advance(100);
    EXPECT_TRUE(slow.value);
    // Without the reset the planned answers below would be late as well, and a run until idle
    // might not bring them.
    rest->setAnswerDelay(0);

    // The first body breaks off in the middle of the object, the second has an id of the wrong
    // type; both come with 200 and are invalidResponse. With 502 the status decides and the HTML
    // body does not matter.
    for (const auto& [status, body] :
         std::vector<std::pair<int, std::string>>{{200, "{\"id\": 11, \"firstName\": "},
                                                  {200, "{\"id\": \"eleven\"}"},
                                                  {502, "<html>bad gateway</html>"}}) {
        SCOPED_TRACE(body);
        rest->planAnswer("GET /v1/users/me", status, body);
        Reply<api::User> planned;
        users.getCurrentUser(planned.success(), planned.failure());
        clock.runUntilIdle();
        ASSERT_TRUE(planned.error);
        EXPECT_TRUE(planned.error->is(status == 200 ? api::GenericError::invalidResponse
                                                    : api::GenericError::serverError));
    }
}

TEST_F(SimulatedServiceTest, MeetingsRoomsNumbersAndConsent)
{
    signInAnn();
    auto urlSession = foundation::URLSession::shared();
    api::ScheduledMeetingService meetings(urlSession, session, cluster, refreshHandler);
    api::PersonalMeetingService rooms(urlSession, session, cluster, refreshHandler);
    api::PhoneNumberService numbers(urlSession, session, cluster, refreshHandler);
    api::EnterpriseService enterprises(urlSession, session, cluster, refreshHandler);
    api::GDPRService gdpr(api::ClientLocation::desktop, urlSession, session, cluster, refreshHandler);

    Reply<std::vector<api::ScheduledMeeting>> scheduled;
    Reply<api::ScheduledMeeting> byID, unknown;
    std::optional<basecore::PersonalMeeting> room;
    Reply<std::vector<api::AllQVXNumbersInfo>> dialIn;
    Reply<api::EnterpriseInfo> enterprise, otherEnterprise;
    Reply<std::vector<std::string>> features;
    Reply<bool> reviewed;
    int consents = 0;
    // The requests do not depend on each other, so they are started together and answered in one
    // run. Each has its own place for the answer, so their order does not matter.
    meetings.getScheduledMeetings(scheduled.success(), scheduled.failure());
    // The number is given in groups with spaces, as a person would type it, and must find meeting
    // 111222333.
    meetings.getMeeting("111 222 333", byID.success(), byID.failure());
    meetings.getMeeting("999", unknown.success(), unknown.failure());
    // This service reports failures as foundation::ErrorValue, which Reply's failure handler does
    // not take, so the handlers are written out here.
    rooms.getPersonalMeeting([&](const basecore::PersonalMeeting& answer) { room = answer; },
                             [](const std::optional<foundation::ErrorValue>&) { FAIL(); });
    numbers.getAllNumbers(dialIn.success(), dialIn.failure());
    enterprises.getEnterprise(7, enterprise.success(), enterprise.failure());
    // Ann belongs to enterprise 7. Asking for 8 gives notFound rather than a refusal.
    enterprises.getEnterprise(8, otherEnterprise.success(), otherEnterprise.failure());
    enterprises.getEnabledFeatures(7, features.success(), features.failure());
    gdpr.logConsent([&] { consents++; }, [](std::optional<api::QACError>) { FAIL(); });
    gdpr.hasUserReviewedEmailMarketingPreferences(reviewed.success(), reviewed.failure());
    clock.runUntilIdle();

    ASSERT_TRUE(scheduled.value);
    ASSERT_EQ(scheduled.value->size(), 1u);
    EXPECT_EQ((*scheduled.value)[0].title, "Planning");
    EXPECT_EQ((*scheduled.value)[0].owner->id, 11);
    EXPECT_EQ((*scheduled.value)[0].start, std::chrono::seconds(1'800'000'000));
    ASSERT_TRUE(byID.value);
    EXPECT_EQ(byID.value->title, "Ann's room");
    EXPECT_EQ(byID.value->participantWebJoinURL, "https://corvana.example/join/111222333");
    EXPECT_EQ(byID.value->passcode, "1234") << "the owner learns the passcode";
    EXPECT_TRUE(unknown.error && unknown.error->is(api::GenericError::notFound));
    ASSERT_TRUE(room);
    EXPECT_EQ(room->meetingID, "111222333");
    EXPECT_EQ(room->personalMeetingURL, "https://corvana.example/my/ann");
    ASSERT_TRUE(dialIn.value);
    ASSERT_EQ(dialIn.value->size(), 2u);
    EXPECT_TRUE((*dialIn.value)[0].isDefault());
    EXPECT_EQ((*dialIn.value)[1].country, "DE");
    EXPECT_TRUE((*dialIn.value)[1].tollfree());
    EXPECT_EQ(enterprise.value->branding.primaryColor, "#112233");
    EXPECT_TRUE(otherEnterprise.error && otherEnterprise.error->is(api::GenericError::notFound));
    EXPECT_EQ(features.value, (std::vector<std::string>{"merge_join_buttons"}));
    EXPECT_EQ(consents, 1);
    // Checks the service's side too: the success handler alone would not show that the consent was
    // recorded for account 11.
    EXPECT_TRUE(rest->hasLoggedConsent(11));
    // An absent value is not equal to false, so this also fails if no answer came.
    EXPECT_EQ(reviewed.value, false);
}

TEST_F(SimulatedServiceTest, TheGatewayTakesAMeetingTokenOfItsMeeting)
{
    // This is a copy: the changes reach the service only through setWorld. It happens before the
    // sign-in, so Ann's token is issued in the changed world.
    auto world = service->world();
    for (auto& meeting : world.meetings)
        meeting.liveStream = true;
    service->setWorld(world);
    signInAnn();
    api::SocialMediaGatewayService gateway(foundation::URLSession::shared(), session, cluster);
    Reply<api::MeetingToken> meetingToken;
    meetingAuth->getMeetingToken("111222333", meetingToken.success(), meetingToken.failure());
    clock.runUntilIdle();
    ASSERT_TRUE(meetingToken.value && meetingToken.value->token);

    Reply<std::string> gatewayToken, wrongMeeting;
    gateway.getGatewayToken(*meetingToken.value, gatewayToken.success(), gatewayToken.failure());
    // The token is the same valid one and only the meeting differs. The refusal shows that the
    // gateway checks the token against the meeting it was issued for.
    gateway.getGatewayToken(api::MeetingToken{meetingToken.value->token, "999"}, wrongMeeting.success(),
                            wrongMeeting.failure());
    clock.runUntilIdle();
    ASSERT_TRUE(gatewayToken.value);
    EXPECT_TRUE(wrongMeeting.error && wrongMeeting.error->is(api::GenericError::unauthorized));

    // Started directly at the service, since the client is used here just to stop a stream.
    const auto streamID = service->startLiveStream("111222333", "FBLive");
    ASSERT_TRUE(streamID);
    int stopped = 0;
    std::optional<api::QACError> refused, unknown;
    // Two stops that must fail for different reasons: a forged token with the right stream, then a
    // valid token with a stream that does not exist. They run before the proper stop, while there
    // is still a stream that they could end by mistake.
    gateway.stopStream(
        "111222333", *streamID, "forged", [] { FAIL(); }, [&](auto error) { refused = error; });
    gateway.stopStream(
        "111222333", "stream 1", *gatewayToken.value, [] { FAIL(); }, [&](auto error) { unknown = error; });
    clock.runUntilIdle();
    EXPECT_TRUE(refused);
    EXPECT_TRUE(unknown && unknown->is(api::GenericError::notFound)) << "no such stream runs";
    EXPECT_TRUE(service->liveStream("111222333")) << "refused stops change nothing";
    // The same meeting and stream as in the forged attempt, now with the gateway's token, so the
    // token makes the difference.
    gateway.stopStream(
        "111222333", *streamID, *gatewayToken.value, [&] { stopped++; }, [](auto) { FAIL(); });
    clock.runUntilIdle();
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(service->liveStream("111222333")) << "the stream ended";
}

TEST_F(SimulatedServiceTest, TheAppOwnersSwitchesAndAttributesNeedNoSignIn)
{
    api::AppOwnerService owners(foundation::URLSession::shared(), session);
    // This local hides the fixture's cluster of the same name; the owners below carry it
    // themselves, and the service is built without a cluster.
    auto cluster = basecore::Cluster::withWebURL(*foundation::URL::fromString("https://corvana.example"));
    basecore::AppOwner owner{7, cluster, std::nullopt};
    // The optionals keep "no answer yet" apart from an empty list, which is a proper answer for
    // the owner without an enterprise.
    std::optional<std::vector<std::string>> features, noEnterprise;
    std::optional<basecore::AttributeInfo> attributes;
    std::optional<foundation::ErrorValue> unknownOwner;
    auto fail = [](const std::optional<foundation::ErrorValue>&) { FAIL(); };
    owners.enabledFeatures(
        owner, [&](const auto& names) { features = names; }, fail);
    // An owner without an enterprise has no switches and gets an empty list as a success, while
    // the unknown enterprise 99 below is a failure.
    owners.enabledFeatures(
        basecore::AppOwner{std::nullopt, cluster, 11}, [&](const auto& names) { noEnterprise = names; },
        fail);
    owners.attributes(
        owner, {basecore::AttributeName::enterpriseLogoURL, basecore::AttributeName::customBranding},
        [&](const auto& info) { attributes = info; }, fail);
    owners.enabledFeatures(
        basecore::AppOwner{99, cluster, std::nullopt}, [](const auto&) { FAIL(); },
        [&](const auto& error) { unknownOwner = error.value_or(foundation::ErrorValue("", 0, "")); });
    clock.runUntilIdle();
    EXPECT_EQ(features, (std::vector<std::string>{"merge_join_buttons"}));
    EXPECT_EQ(noEnterprise, std::vector<std::string>{});
    ASSERT_TRUE(attributes);
    EXPECT_EQ(attributes->enterpriseLogoURL, "https://corvana.example/logo.png");
    EXPECT_EQ(attributes->inMeetingLogoURL, std::nullopt) << "only the asked attributes come";
    ASSERT_TRUE(attributes->customBrandingAttribute);
    EXPECT_EQ(attributes->customBrandingAttribute->welcomeLogoUrl, "https://corvana.example/logo.png");
    ASSERT_TRUE(unknownOwner);
    EXPECT_EQ(unknownOwner->domain(), "QACErrorDomain");

    // Decoding is tested without a request. A preference with an unknown word is dropped and the
    // rest still decodes, but a value of the wrong JSON type, such as 5 for a logo address, makes
    // the whole result absent.
    auto decoded = api::AppOwnerService::decodeAttributes(
        nlohmann::json{{"audio_connection_preference", "telepathy"}, {"zelk_logo_url", "x"}});
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->audioConnectionPreference, std::nullopt)
        << "an unknown preference is none, not a failure";
    EXPECT_FALSE(api::AppOwnerService::decodeAttributes(nlohmann::json{{"zelk_logo_url", 5}}));
}
