#pragma once

#include "app/session/UserSessionManagerProtocol.h"
#include "frameworks/basecore/Cluster.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace api {
class AppAuthenticationServiceProtocol;
class SSOServiceProtocol;
class UserAuthenticationServiceProtocol;
class UserServiceProtocol;
struct AppToken;
struct SecurityProfile;
struct User;
} // namespace api
namespace basecore {
class Analytics;
class UserSessionProtocol;
struct UserToken;
} // namespace basecore
namespace clientcore {
class GDPRManagerProtocol;
}
namespace common {
class HelperApplicationServiceProtocol;
class PersistenceManagerProtocol;
} // namespace common

namespace app {

class OutOfMeetingMuteManagerProtocol;
class SignInPromptManagerProtocol;

// Turns a user name and a password, or a user name and a single-sign-on answer, into a signed-in user
// session, empties the session at sign-out, and keeps the session's profile fields and the analytics
// identity in step with its signed-in state.
//
// Single sign-on: the identity provider's page redirects the browser to the helper daemon's local
// endpoint (when the daemon answers) or to the app's own URL scheme; both end in
// `handleSSOResponseParams` with the redirect's query. Each attempt sends a fresh random "state" value
// with its request, and only an answer carrying that value is accepted, once: an answer for another
// attempt, a replayed one, or one that a web page forged does not sign anyone in. When the accepted
// answer cannot be finished (no token, or the service refuses the token) the attempt ends at the user
// name and `singleSignOnFailed` fires, so the form does not wait for the browser forever.
//
// Nothing of a token, a password or an answer's query is logged. Main thread only; every closure
// handed to a service holds the manager weakly.
class UserSessionManager final : public UserSessionManagerProtocol,
                                 public std::enable_shared_from_this<UserSessionManager> {
public:
    static constexpr const char* kSSORedirectURI = "http://127.0.0.1:18171/oauth/sso";
    static constexpr const char* kSSOFallbackRedirectURI = "qvxb://oauth/sso";

    struct Services {
        std::shared_ptr<api::UserAuthenticationServiceProtocol> userAuthenticationService;
        std::shared_ptr<api::AppAuthenticationServiceProtocol> appAuthenticationService;
        std::shared_ptr<api::SSOServiceProtocol> ssoService;
        std::shared_ptr<basecore::UserSessionProtocol> userSession;
        std::shared_ptr<SignInPromptManagerProtocol> signInPromptManager;
        std::shared_ptr<common::PersistenceManagerProtocol> persistence;
        std::shared_ptr<api::UserServiceProtocol> userService;
        // Absent while the build has no out-of-meeting mute manager: sign-out then resets no mute states.
        std::shared_ptr<OutOfMeetingMuteManagerProtocol> outOfMeetingMuteManager;
        std::shared_ptr<clientcore::GDPRManagerProtocol> gdprManager;
        std::shared_ptr<basecore::Analytics> analytics;
        std::shared_ptr<common::HelperApplicationServiceProtocol> helperApplicationService;
    };

    // Every service but the mute manager must be given; a missing one stops the program. Subscribes to
    // the session and fetches the enterprise ID and updates analytics once, for a restored session.
    static std::shared_ptr<UserSessionManager> create(Services services);

    std::shared_ptr<const talvo::Property<SignInState>> signInState() const override { return _signInState; }
    const UserSessionManagerEvents& events() const override { return _events; }
    void startSignIn(const std::string& username, Callback onFailure,
                     const basecore::Cluster& cluster) override;
    void signIn(const std::string& username, const std::string& password, Callback onSuccess,
                Callback onFailure, const basecore::Cluster& cluster) override;
    void handleSSOResponseParams(const std::map<std::string, std::string>& params) override;
    void signOut() override;
    void cancelPasswordSignIn() override;
    void cancelSSOSignIn() override;

    // The cluster of the attempt running, or of the signed-in user.
    const std::optional<basecore::Cluster>& cluster() const { return _cluster; }

    // The full name from a user record: the present, non-empty parts joined by single spaces.
    static std::string fullName(const api::User& user);

private:
    explicit UserSessionManager(Services services);
    void subscribeToSession();

    void getRedirectURIThenGetIdpURL(const api::SecurityProfile& profile, const basecore::Cluster& cluster,
                                     const api::AppToken& appToken, Callback onFailure,
                                     std::uint64_t attempt);
    void getIdpURL(const api::SecurityProfile& profile, const basecore::Cluster& cluster,
                   const api::AppToken& appToken, const std::string& redirectURI, Callback onFailure,
                   std::uint64_t attempt);
    void failSingleSignOn();
    bool processSignIn(std::optional<std::int64_t> userID, const basecore::UserToken& token,
                       const std::optional<basecore::Cluster>& cluster);
    // Any attempt still running is no longer current: its late answers change nothing.
    void endAttempt();
    // The manager, while `attempt` is still the sign-in in progress; null once it has gone or the
    // attempt has been retired (cancelled, signed out, started again), whose answers are dropped.
    static std::shared_ptr<UserSessionManager> ifCurrent(const std::weak_ptr<UserSessionManager>& weakSelf,
                                                         std::uint64_t attempt);

    void sessionSignedInChanged();
    void getFullnameForLoggedInUser();
    void getEnterpriseIDForLoggedInUser();
    void updateAnalytics();
    void logGDPRConsentForLoggedInUser();
    void setState(SignInState state) { _signInStateStorage->setValue(std::move(state)); }

    Services _services;
    std::shared_ptr<talvo::StoredProperty<SignInState>> _signInStateStorage;
    std::shared_ptr<const talvo::Property<SignInState>> _signInState;
    UserSessionManagerEvents _events;
    std::optional<basecore::Cluster> _cluster;
    std::shared_ptr<api::AppToken> _appToken;
    // The state value of the single sign-on waiting for its answer; none once answered or ended.
    std::optional<std::string> _expectedSSOState;
    std::uint64_t _attempt = 0;
    talvo::Lifetime _lifetime;
};

} // namespace app
