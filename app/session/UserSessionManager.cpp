/*
 * Signs the user in by password or single sign-on, fills the shared user session and empties it at
 * sign-out. `startSignIn` fetches an app token and the user's security profile, then asks for a
 * password or, through the redirect and identity-provider steps, for single sign-on. `signIn` or
 * `handleSSOResponseParams` completes the attempt through `processSignIn`, which writes the
 * session; the session's signed-in change then fetches the profile and updates analytics. Answers
 * arrive asynchronously, so the steps begun by `startSignIn` carry the value of `_attempt` they
 * started with and are dropped once it has moved on.
 */
#include "app/session/UserSessionManager.h"

#include "app/services/AppAnalyticsEvent.h"
#include "app/services/OutOfMeetingMuteManagerProtocol.h"
#include "app/session/SignInPromptManager.h"
#include "frameworks/api/AppAuthenticationService.h"
#include "frameworks/api/QACError.h"
#include "frameworks/api/SSOService.h"
#include "frameworks/api/UserAuthenticationService.h"
#include "frameworks/api/UserService.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/ClusterProviderProtocol.h"
#include "frameworks/basecore/TemporaryClusterProvider.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/basecore/ZelkUserToken.h"
#include "frameworks/clientcore/GDPRManager.h"
#include "frameworks/common/AppAuthInfoSetup.h"
#include "frameworks/common/HelperApplicationService.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

#include <array>
#include <random>
#include <sys/random.h>

namespace app {

namespace {

// The session gets its cluster only in `processSignIn`, so the requests made before that need a
// provider for the cluster being signed in to.
std::shared_ptr<const basecore::ClusterProviderProtocol> providerFor(const basecore::Cluster& cluster)
{
    return std::make_shared<basecore::TemporaryClusterProvider>(cluster.serviceURL());
}

// 128 bits from the system's random source, as hex text.
std::string newSSOState()
{
    std::array<unsigned char, 16> bytes{};
    std::size_t filled = 0;
    // `getrandom` may deliver fewer bytes than asked for, so the loop continues where the last
    // call stopped. A result of zero or less ends it.
    while (filled < bytes.size()) {
        const auto got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got <= 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    // When the loop ended early, all 16 bytes are drawn again from `std::random_device`, including
    // those already filled.
    if (filled < bytes.size()) {
        std::random_device device;
        for (auto& byte : bytes)
            byte = static_cast<unsigned char>(device());
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    // Each byte becomes two digits, high half first: 0xAF gives 10 and 15, hence "af". The 16
    // bytes make 32 characters, none of which needs escaping in a URL.
    for (auto byte : bytes) {
        text.push_back(kHex[byte >> 4]);
        text.push_back(kHex[byte & 15]);
    }
    return text;
}

// Stops the program at construction, naming the absent service, so that the methods can
// dereference it untested. The mute manager is not among the required services; `signOut` tests
// it.
template <typename T> void require(const std::shared_ptr<T>& service, const char* name)
{
    if (!service)
        foundation::fatalError(std::string("The user-session manager was made without its ") + name);
}

} // namespace

std::shared_ptr<UserSessionManager> UserSessionManager::create(Services services)
{
    std::shared_ptr<UserSessionManager> manager(new UserSessionManager(std::move(services)));
    // Subscribing has to wait until a `shared_ptr` owns the manager: inside the constructor
    // `weak_from_this` would still be empty and the listener could never reach it.
    manager->subscribeToSession();
    return manager;
}

// `_signInState` is initialised from `_signInStateStorage` and shares its property, so the storage
// member must be declared before it. The first state asks for a username.
UserSessionManager::UserSessionManager(Services services)
    : _services(std::move(services))
    , _signInStateStorage(std::make_shared<talvo::StoredProperty<SignInState>>(SignInState::needUsername()))
    , _signInState(_signInStateStorage)
{
    require(_services.userAuthenticationService, "user-authentication service");
    require(_services.appAuthenticationService, "app-authentication service");
    require(_services.ssoService, "single-sign-on service");
    require(_services.userSession, "user session");
    require(_services.signInPromptManager, "sign-in prompt manager");
    require(_services.persistence, "persistence");
    require(_services.userService, "user service");
    require(_services.gdprManager, "data-protection manager");
    require(_services.analytics, "analytics");
    require(_services.helperApplicationService, "helper-application service");
    // A function-local static is initialised once, so the class is registered a single time
    // however many managers are made.
    static const bool reflected = foundation::reflectClass(
        "UserSessionManager", foundation::StoredProperties<UserSessionManager>()
                                  .add("signInStateStorage", &UserSessionManager::_signInStateStorage)
                                  .add("signInState", &UserSessionManager::_signInState)
                                  .add("cluster", &UserSessionManager::_cluster)
                                  .add("attempt", &UserSessionManager::_attempt));
    (void)reflected;
}

void UserSessionManager::subscribeToSession()
{
    // The listener holds the manager weakly, so the subscription does not keep it alive.
    std::weak_ptr<UserSessionManager> weakSelf = weak_from_this();
    _services.userSession->signedIn()->onChange(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->sessionSignedInChanged();
    });
    // A session restored from its persistence gets its enterprise ID and analytics identity at start.
    getEnterpriseIDForLoggedInUser();
    // Also needed when the program starts signed out: it then registers the signed-out values. The
    // name and the consent record are not handled at start, just on a signed-in change.
    updateAnalytics();
}

// Requests under way are not cancelled; raising the number makes their answers stale. If
// `_attempt` goes from 4 to 5, an answer that captured 4 is dropped. Forgetting the expected state
// makes a late single-sign-on answer fail its check. `_signInState` and `_cluster` are left to the
// caller.
void UserSessionManager::endAttempt()
{
    ++_attempt;
    _expectedSSOState.reset();
}

// Gives null both when the manager is gone and when the attempt is over. Failure callbacks that
// must tell the two apart test `weakSelf.expired()` first: a live manager with an ended attempt
// means silence, a vanished manager still lets `onFailure` run.
std::shared_ptr<UserSessionManager>
UserSessionManager::ifCurrent(const std::weak_ptr<UserSessionManager>& weakSelf, std::uint64_t attempt)
{
    auto self = weakSelf.lock();
    if (self && attempt != self->_attempt) {
        LOG_DEBUG("Dropping an answer to a sign-in attempt that has ended");
        return nullptr;
    }
    return self;
}

// ---- Sign-in ----

void UserSessionManager::startSignIn(const std::string& username, Callback onFailure,
                                     const basecore::Cluster& cluster)
{
    LOG_INFO("Starting sign in");
    // A new start supersedes the one before it, whose late answers are then dropped without
    // calling its `onFailure`. The number must be read after this call, or the new attempt's own
    // answers would count as stale.
    endAttempt();
    const auto attempt = _attempt;
    auto provider = providerFor(cluster);
    const auto credentials = cluster.appAuthInfo();
    std::weak_ptr<UserSessionManager> weakSelf = weak_from_this();
    _services.appAuthenticationService->getAppTokenWithClientKey(
        credentials.clientKey, credentials.clientSecret, provider,
        [weakSelf, username, onFailure, cluster, provider, attempt](api::AppToken appToken) {
            auto self = ifCurrent(weakSelf, attempt);
            if (!self)
                return;
            // The manager keeps a copy, but the following steps use the captured token, so each
            // works with the token of its own attempt.
            self->_appToken = std::make_shared<api::AppToken>(appToken);
            self->_services.ssoService->getSecurityProfile(
                username, appToken, provider,
                [weakSelf, onFailure, cluster, appToken, attempt](api::SecurityProfile profile) {
                    auto self = ifCurrent(weakSelf, attempt);
                    if (!self)
                        return;
                    // Kept because the single-sign-on answer arrives as bare URL parameters and
                    // names no cluster; `handleSSOResponseParams` takes it from here.
                    self->_cluster = cluster;
                    // Any login type but SAML leads to the password form, and the work of
                    // `startSignIn` ends there without a callback.
                    if (profile.loginType != api::LoginType::SAML) {
                        self->setState(SignInState::needPassword());
                        return;
                    }
                    LOG_INFO("User uses SAML");
                    self->getRedirectURIThenGetIdpURL(profile, cluster, appToken, onFailure, attempt);
                },
                [weakSelf, onFailure, attempt](std::optional<api::QACError>) {
                    // True just for a live manager whose attempt has ended. The caller has moved
                    // on by then, so neither the state nor `onFailure` may be touched.
                    if (!weakSelf.expired() && !ifCurrent(weakSelf, attempt))
                        return;
                    // Without a security profile the login type is unknown, so the user is offered
                    // the password form, and `onFailure` is called as well.
                    if (auto self = weakSelf.lock()) {
                        self->_cluster.reset();
                        self->setState(SignInState::needPassword());
                    }
                    if (onFailure)
                        onFailure();
                });
        },
        [weakSelf, onFailure, attempt](std::optional<api::QACError>) {
            // Without an app token nothing has been learned about the user: the sign-in state
            // stays as it was and just the callback reports the failure.
            if (!weakSelf.expired() && !ifCurrent(weakSelf, attempt))
                return;
            if (onFailure)
                onFailure();
        });
}

// Chooses where the identity provider sends the browser back to: the localhost address if the
// helper daemon answers, otherwise the application's own URL scheme. The second address goes with
// other client credentials, so that path first fetches a second app token. Both paths end in
// `getIdpURL` with a matching pair of token and redirect address.
void UserSessionManager::getRedirectURIThenGetIdpURL(const api::SecurityProfile& profile,
                                                     const basecore::Cluster& cluster,
                                                     const api::AppToken& appToken, Callback onFailure,
                                                     std::uint64_t attempt)
{
    std::weak_ptr<UserSessionManager> weakSelf = weak_from_this();
    _services.helperApplicationService->isDaemonReachable(
        [weakSelf, profile, cluster, appToken, onFailure, attempt](bool reachable) {
            if (!weakSelf.expired() && !ifCurrent(weakSelf, attempt))
                return;
            // The check above has returned for an ended attempt, so a null here means that the
            // manager itself is gone. The caller is still told.
            auto self = weakSelf.lock();
            if (!self) {
                if (onFailure)
                    onFailure();
                return;
            }
            if (reachable) {
                LOG_DEBUG("Daemon reachable, using localhost redirect");
                self->getIdpURL(profile, cluster, appToken, kSSORedirectURI, onFailure, attempt);
                return;
            }
            LOG_INFO("Daemon not reachable, falling back to protocol handler redirect. Will need to get an "
                     "additional app token.");
            const auto fallback = common::SSOFallbackAppAuthInfo::get(cluster);
            // The fallback token is handed straight to `getIdpURL`; `_appToken` keeps the one
            // fetched first.
            self->_services.appAuthenticationService->getAppTokenWithClientKey(
                fallback.clientKey, fallback.clientSecret, providerFor(cluster),
                [weakSelf, profile, cluster, onFailure, attempt](api::AppToken fallbackToken) {
                    if (auto self = ifCurrent(weakSelf, attempt))
                        self->getIdpURL(profile, cluster, fallbackToken, kSSOFallbackRedirectURI, onFailure,
                                        attempt);
                },
                [weakSelf, onFailure, attempt](std::optional<api::QACError>) {
                    if (!weakSelf.expired() && !ifCurrent(weakSelf, attempt))
                        return;
                    // `startSignIn` stored the cluster before this step, so a failure here has to
                    // take it back.
                    if (auto self = weakSelf.lock())
                        self->_cluster.reset();
                    if (onFailure)
                        onFailure();
                });
        });
}

void UserSessionManager::getIdpURL(const api::SecurityProfile& profile, const basecore::Cluster& cluster,
                                   const api::AppToken& appToken, const std::string& redirectURI,
                                   Callback onFailure, std::uint64_t attempt)
{
    // Both values are optional in the profile and are dereferenced below, so the sign-on cannot go
    // on without them.
    if (!profile.idPURL || !profile.enterpriseID) {
        LOG_WARNING("Security profile was missing critical information");
        _cluster.reset();
        if (onFailure)
            onFailure();
        return;
    }
    // Drawn anew for each request, sent along as `state` and compared with the value the browser's
    // answer brings back.
    auto state = newSSOState();
    const std::map<std::string, std::string> params = {
        {"enterprise", profile.enterpriseID->text()},
        {"mode", "redirect"},
        {"redirectUri", redirectURI},
        {"generateRefreshToken", "true"},
        {"access_token", appToken.token.value_or("")},
        {"state", state},
    };
    std::weak_ptr<UserSessionManager> weakSelf = weak_from_this();
    const auto idPURL = *profile.idPURL;
    _services.ssoService->getSSOInfo(
        params, appToken, providerFor(cluster),
        [weakSelf, idPURL, state, onFailure, attempt](api::SAMLInfo info) {
            auto self = ifCurrent(weakSelf, attempt);
            if (!self)
                return;
            auto url = self->_services.ssoService->getIdPURL(idPURL, info);
            if (!url) {
                LOG_WARNING("The security profile names no usable identity-provider page");
                self->_cluster.reset();
                if (onFailure)
                    onFailure();
                return;
            }
            // The page's query carries the sign-on request; only where it leads is logged.
            LOG_DEBUG("SSO result: identity-provider page at {}", url->host().value_or(""));
            // The expected value is stored before the state changes, so whoever reacts to
            // `needSSO` by opening the page finds it in place. `handleSSOResponseParams` needs
            // both before it accepts an answer.
            self->_expectedSSOState = state;
            self->setState(SignInState::needSSO(*url));
        },
        [weakSelf, onFailure, attempt](std::optional<api::QACError>) {
            LOG_DEBUG("Error getting Idp URL");
            if (!weakSelf.expired() && !ifCurrent(weakSelf, attempt))
                return;
            if (auto self = weakSelf.lock())
                self->_cluster.reset();
            // Runs for a failure of the current attempt and also when the manager is gone; an
            // ended attempt has returned above.
            if (onFailure)
                onFailure();
        });
}

void UserSessionManager::handleSSOResponseParams(const std::map<std::string, std::string>& params)
{
    const auto state = _signInState->value();
    // This refusal and the next leave the sign-in untouched: a link that arrives at the wrong
    // time, or belongs to another sign-on, does not end the attempt in progress.
    if (!state.is(SignInState::Kind::needSSO)) {
        LOG_DEBUG("Received SSO response with incompatible sign in state {}; ignoring SSO response",
                  state.name());
        return;
    }
    const auto answeredState = params.find("state");
    // An answer without a `state`, or one arriving when none is expected, is refused just like one
    // that differs.
    if (!_expectedSSOState || answeredState == params.end() || answeredState->second != *_expectedSSOState) {
        LOG_WARNING(
            "Received SSO response that does not belong to the sign in in progress; ignoring SSO response");
        return;
    }
    // The answer is this attempt's: it is taken once, and a replay of it is refused.
    _expectedSSOState.reset();
    const auto accessToken = params.find("access_token");
    // From here on the answer is known to belong to this attempt, so a missing or empty token ends
    // the sign-on instead of being ignored. The cluster is tested too because it is dereferenced
    // below.
    if (accessToken == params.end() || accessToken->second.empty() || !_cluster) {
        LOG_INFO("SSO response carried no access token");
        failSingleSignOn();
        return;
    }
    // The refresh token is optional; the sign-in goes on without it.
    std::optional<std::string> refreshToken;
    if (auto found = params.find("refresh_token"); found != params.end())
        refreshToken = found->second;
    const basecore::UserToken token{accessToken->second, refreshToken};
    // Read, not raised: the token check still belongs to the attempt in progress. If the user
    // cancels or signs out meanwhile, the number moves on and both callbacks below do nothing.
    const auto attempt = _attempt;
    std::weak_ptr<UserSessionManager> weakSelf = weak_from_this();
    // The answer carries a token but no user ID. Asking the service for the ID also shows whether
    // it accepts the token, before anything is written to the session.
    _services.userAuthenticationService->getUserIDForAccessToken(
        accessToken->second, providerFor(*_cluster),
        [weakSelf, token, attempt](std::int64_t userID) {
            auto self = weakSelf.lock();
            if (!self || attempt != self->_attempt)
                return;
            // The ID is a plain integer here, so `processSignIn` cannot find it missing and its
            // result needs no test.
            self->processSignIn(userID, token, self->_cluster);
        },
        [weakSelf, attempt](std::optional<api::QACError>) {
            auto self = weakSelf.lock();
            if (!self || attempt != self->_attempt)
                return;
            LOG_INFO("The service refused the token of the SSO response");
            self->failSingleSignOn();
        });
}

// The answer came in through a URL, so there is no caller's callback to report to and an event
// takes its place. It is triggered last: its listeners find the state back at `needUsername` and
// the cluster cleared.
void UserSessionManager::failSingleSignOn()
{
    endAttempt();
    _cluster.reset();
    setState(SignInState::needUsername());
    _events.singleSignOnFailed.trigger();
}

void UserSessionManager::signIn(const std::string& username, const std::string& password, Callback onSuccess,
                                Callback onFailure, const basecore::Cluster& cluster)
{
    std::weak_ptr<UserSessionManager> weakSelf = weak_from_this();
    _services.userAuthenticationService->authenticateWithUsername(
        username, password, providerFor(cluster),
        [weakSelf, onSuccess, onFailure, cluster](api::UserAuthResponse response) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            // Stored once the service has accepted the password; the two failure paths below clear
            // it again.
            self->_cluster = cluster;
            // An accepted password is not yet a sign-in: a response without a user ID is refused
            // by `processSignIn` and reported as a failure.
            if (self->processSignIn(response.userID, response.userToken, self->_cluster)) {
                if (onSuccess)
                    onSuccess();
                return;
            }
            self->_cluster.reset();
            if (onFailure)
                onFailure();
        },
        [weakSelf, onFailure](std::optional<api::QACError> error) {
            LOG_DEBUG("User auth failed");
            auto self = weakSelf.lock();
            // Fraud raises its own event in addition to the ordinary failure, and before it, so a
            // listener hears of the fraud before `onFailure` runs.
            if (self && error && error->is(api::UserAuthServiceError::fraudDetected)) {
                LOG_DEBUG("User auth failed because of fraud detection");
                self->_events.fraudDetectedSignInFailure.trigger();
            }
            if (self)
                self->_cluster.reset();
            if (onFailure)
                onFailure();
        });
}

// The shared end of the password and single-sign-on paths. The ID is checked before the first
// write, so a refused response leaves the session exactly as it was. The analytics event follows
// the writes, when token, ID and cluster are all in place.
bool UserSessionManager::processSignIn(std::optional<std::int64_t> userID, const basecore::UserToken& token,
                                       const std::optional<basecore::Cluster>& cluster)
{
    if (!userID) {
        LOG_WARNING("Sign in response was missing userID");
        return false;
    }
    LOG_INFO("User {} signed in", *userID);
    auto& session = *_services.userSession;
    session.setUserToken(std::make_shared<basecore::ZelkUserToken>(token));
    session.setUserID(userID);
    session.setCluster(cluster);
    _services.analytics->track(AppAnalyticsEvent::userSignedIn);
    return true;
}

// ---- Sign-out and cancelling ----

void UserSessionManager::signOut()
{
    LOG_INFO("Signing out");
    // The mute manager is optional. With one, audio and video return to their default mute
    // settings, so choices made while signed in do not carry over.
    if (auto& mute = _services.outOfMeetingMuteManager) {
        mute->updateAudioMuteState(mute->defaultAudioMuted()->value());
        mute->updateVideoMuteState(mute->defaultVideoMuted()->value());
    }
    // Ended before the session is emptied, so a single-sign-on token check still under way cannot
    // fill it again afterwards.
    endAttempt();
    setState(SignInState::needUsername());
    _services.signInPromptManager->clearSignInPrompted();
    auto& session = *_services.userSession;
    // The fields are cleared one by one, so a field newly added to the session by `processSignIn`
    // or the profile answers has to be cleared here too.
    session.setEnterpriseID(std::nullopt);
    session.setUserToken(nullptr);
    session.setUserID(std::nullopt);
    session.setCluster(std::nullopt);
    session.setPhone(std::nullopt);
    // The name and e-mail are the signed-out user's too: they do not outlive the session.
    session.setFullName(std::string());
    // An absent value clears the e-mail, whereas the name is cleared with an empty string, which
    // `firstName` reads as no name.
    session.setEmail(std::nullopt);
    _cluster.reset();
    _services.analytics->track(AppAnalyticsEvent::userSignedOut);
}

// Returns to the username step. Answers to `startSignIn` that are still on their way are dropped,
// so they cannot bring the password form back.
void UserSessionManager::cancelPasswordSignIn()
{
    LOG_INFO("Sign in cancelled");
    endAttempt();
    setState(SignInState::needUsername());
}

// A page still open in the browser may answer later. By then the state is no longer `needSSO` and
// the expected value is gone, so the answer is ignored.
void UserSessionManager::cancelSSOSignIn()
{
    LOG_INFO("Sign in cancelled");
    endAttempt();
    setState(SignInState::needUsername());
}

// ---- The session listener ----

void UserSessionManager::sessionSignedInChanged()
{
    // Runs for signing in and for signing out. The first two calls return by themselves when
    // nobody is signed in, `updateAnalytics` handles both cases, and the consent record needs the
    // test below.
    getFullnameForLoggedInUser();
    getEnterpriseIDForLoggedInUser();
    updateAnalytics();
    if (_services.userSession->signedIn()->value())
        logGDPRConsentForLoggedInUser();
}

// Joins the parts that are present and not empty with single spaces: first "Ann", no middle name
// and last "Lee" give "Ann Lee". With no usable part the result is empty, which the caller takes
// as no name.
std::string UserSessionManager::fullName(const api::User& user)
{
    std::string name;
    for (const auto* part : {&user.firstName, &user.middleName, &user.lastName}) {
        if (!*part || (*part)->empty())
            continue;
        if (!name.empty())
            name += " ";
        name += **part;
    }
    return name;
}

void UserSessionManager::getFullnameForLoggedInUser()
{
    if (!_services.userSession->signedIn()->value())
        return;
    std::weak_ptr<UserSessionManager> weakSelf = weak_from_this();
    _services.userService->getCurrentUser(
        [weakSelf](api::User user) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            // An empty name leaves the session's present one standing, but e-mail and phone are
            // overwritten even when the answer has none.
            auto& session = *self->_services.userSession;
            if (auto name = fullName(user); !name.empty())
                session.setFullName(std::move(name));
            session.setEmail(user.email);
            session.setPhone(user.phone);
        },
        [](std::optional<api::QACError>) { LOG_INFO("Failed to get user info"); });
}

// Called at start for a restored session and again on a signed-in change. A failed request is just
// logged, and the session's enterprise ID stays as it was.
void UserSessionManager::getEnterpriseIDForLoggedInUser()
{
    if (!_services.userSession->signedIn()->value())
        return;
    std::weak_ptr<UserSessionManager> weakSelf = weak_from_this();
    _services.userService->getEnterpriseID(
        [weakSelf](std::int64_t enterpriseID) {
            LOG_INFO("Got the signed-in user's enterprise ID");
            if (auto self = weakSelf.lock())
                self->_services.userSession->setEnterpriseID(enterpriseID);
        },
        [](std::optional<api::QACError>) { LOG_INFO("Failed to get enterprise id"); });
}

void UserSessionManager::updateAnalytics()
{
    auto& analytics = *_services.analytics;
    if (_services.userSession->signedIn()->value()) {
        // With no ID there is nobody to identify, so the registered values stay as they are until
        // a later call.
        const auto userID = _services.userSession->userID()->value();
        if (!userID)
            return;
        const auto text = std::to_string(*userID);
        // The ID is sent as text, 42 as "42", and the same text serves as identity, super property
        // and user property.
        analytics.identify(text);
        analytics.registerSuperProperties(
            {basecore::AnalyticsProperty("signed_in", true), basecore::AnalyticsProperty("user_id", text)});
        analytics.setUserProperties({basecore::AnalyticsProperty("user_id", text)});
        return;
    }
    // Both properties are overwritten, not removed: "*" takes the place of the former user's ID,
    // so it is no longer registered after sign-out.
    analytics.registerSuperProperty(basecore::AnalyticsProperty("signed_in", false));
    analytics.registerSuperProperty(basecore::AnalyticsProperty("user_id", "*"));
}

void UserSessionManager::logGDPRConsentForLoggedInUser()
{
    // Both callbacks are empty: the outcome of the consent record has no influence on the sign-in.
    _services.gdprManager->logConsent([] {}, [] {});
}

} // namespace app
