#pragma once

#include "frameworks/api/TokenRefreshHandlerProtocol.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace basecore {
class ClusterProviderProtocol;
class UserSessionProviderProtocol;
} // namespace basecore

namespace api {

class AppAuthenticationService;
class MeetingAuthenticationService;
class UserAuthenticationService;

// Renews the signed-in user's token with its refresh token when a service refuses it. One refresh runs
// at a time; requests refused meanwhile wait for it and are then sent again with the new token. When
// the service refuses the refresh too (an answer of 4xx, or there is no refresh token), the session
// provider hears that the session is invalid, once per refusal; a refresh that gets no answer, a server
// fault (5xx) or an answer that does not decode leaves the session alone.
//
// The application and its menu-bar helper share the session's stores and its refresh grant, which
// serves once: before renewing, and again when the renewal is refused, the session is read again from
// the stores, and a token the other program renewed meanwhile is used instead of ending the session.
// After a refused renewal the stores are read a few times over `kStoreReadInterval`, since the other
// program's renewal reaches them a little after the service answered it; a session the other program
// ended is left to it (this one reads it as signed out and reports nothing).
//
// It takes the concrete authentication services, as the service container registers them.
class BraskTokenRefreshHandler final : public TokenRefreshHandlerProtocol,
                                       public std::enable_shared_from_this<BraskTokenRefreshHandler> {
public:
    BraskTokenRefreshHandler(std::shared_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
                             std::shared_ptr<UserAuthenticationService> userAuthenticationService,
                             std::shared_ptr<MeetingAuthenticationService> meetingAuthenticationService,
                             std::shared_ptr<AppAuthenticationService> appAuthenticationService,
                             std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider);

    void refreshUserToken(const std::string& refusedToken,
                          std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                          std::function<void(TokenRefreshOutcome)> completion) override;

    // How often, and how far apart, the stores are read after a refused renewal before the session is
    // declared invalid.
    static constexpr int kStoreReadsAfterRefusal = 5;
    static constexpr double kStoreReadInterval = 0.5;

private:
    void settleRefusedRefresh(std::string refusedToken, int readsLeft);
    void finish(TokenRefreshOutcome outcome);

    std::weak_ptr<basecore::UserSessionProviderProtocol> _userSessionProvider;
    std::shared_ptr<UserAuthenticationService> _userAuthenticationService;
    std::shared_ptr<MeetingAuthenticationService> _meetingAuthenticationService;
    std::shared_ptr<AppAuthenticationService> _appAuthenticationService;
    std::weak_ptr<const basecore::ClusterProviderProtocol> _clusterProvider;
    bool _refreshing = false;
    std::vector<std::function<void(TokenRefreshOutcome)>> _waiting;
};

} // namespace api
