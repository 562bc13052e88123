#pragma once

#include "frameworks/api/ServiceSupport.h"
#include "frameworks/api/Tokens.h"

#include <memory>
#include <string>

namespace foundation {
class URLSession;
}

namespace basecore {
class ClusterProviderProtocol;
class UserSessionProviderProtocol;
} // namespace basecore

namespace api {

// Tokens of the application itself, from its client key and secret.
class AppAuthenticationServiceProtocol {
public:
    virtual ~AppAuthenticationServiceProtocol() = default;
    // Asks the cluster of `clusterProvider` (the service's own provider when null) for an app token.
    virtual void
    getAppTokenWithClientKey(const std::string& clientKey, const std::string& clientSecret,
                             std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                             SuccessHandler<AppToken> onSucceed, FailureHandler onFail) = 0;
};

class AppAuthenticationService final : public AppAuthenticationServiceProtocol {
public:
    AppAuthenticationService(std::shared_ptr<foundation::URLSession> urlSession,
                             std::shared_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
                             std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider);

    void getAppTokenWithClientKey(const std::string& clientKey, const std::string& clientSecret,
                                  std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                                  SuccessHandler<AppToken> onSucceed, FailureHandler onFail) override;

private:
    std::shared_ptr<RESTClient> _client;
    std::weak_ptr<const basecore::ClusterProviderProtocol> _clusterProvider;
};

} // namespace api
