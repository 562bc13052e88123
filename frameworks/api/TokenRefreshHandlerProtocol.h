#pragma once

#include <functional>
#include <memory>
#include <string>

namespace basecore {
class ClusterProviderProtocol;
}

namespace api {

enum class TokenRefreshOutcome {
    // The session holds a new token; the request can be sent again.
    refreshed,
    // The service refused the refresh: the session has been invalidated.
    rejected,
    // The refresh got no answer of the service on the grant (the network, a server fault); the session
    // is left as it is.
    failed,
};

// Renews the signed-in user's token when the service refused it. The REST client calls it once per
// refused request and sends the request again after `refreshed`.
class TokenRefreshHandlerProtocol {
public:
    virtual ~TokenRefreshHandlerProtocol() = default;
    // `refusedToken` is the token the service refused: when the session already holds another one,
    // a refresh happened meanwhile and the answer is `refreshed` at once. Refreshes asked for while one
    // runs wait for it. `completion` runs once, on the main thread.
    virtual void refreshUserToken(const std::string& refusedToken,
                                  std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                                  std::function<void(TokenRefreshOutcome)> completion) = 0;
};

} // namespace api
