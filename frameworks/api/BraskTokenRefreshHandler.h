#pragma once

#include "frameworks/api/TokenRefreshHandlerProtocol.h"

#include <functional>
#include <memory>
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

private:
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
