#pragma once

#include "frameworks/api/ServiceSupport.h"
#include "frameworks/api/Tokens.h"

#include <cstdint>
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

// Signing users in, and what their tokens stand for. Refusals carry a `UserAuthServiceError`.
class UserAuthenticationServiceProtocol {
public:
    virtual ~UserAuthenticationServiceProtocol() = default;
    // Password sign-in.
    virtual void
    authenticateWithUsername(const std::string& username, const std::string& password,
                             std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                             SuccessHandler<UserAuthResponse> onSucceed, FailureHandler onFail) = 0;
    // The user ID an access token belongs to (the token from a single sign-on).
    virtual void
    getUserIDForAccessToken(const std::string& accessToken,
                            std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                            SuccessHandler<std::int64_t> onSucceed, FailureHandler onFail) = 0;
    // A new token pair for a refresh token; the old access token stops working.
    virtual void refreshUserToken(const std::string& refreshToken,
                                  std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                                  SuccessHandler<UserToken> onSucceed, FailureHandler onFail) = 0;
};

class UserAuthenticationService final : public UserAuthenticationServiceProtocol {
public:
    UserAuthenticationService(std::shared_ptr<foundation::URLSession> urlSession,
                              std::shared_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
                              std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider);

    void authenticateWithUsername(const std::string& username, const std::string& password,
                                  std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                                  SuccessHandler<UserAuthResponse> onSucceed, FailureHandler onFail) override;
    void getUserIDForAccessToken(const std::string& accessToken,
                                 std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                                 SuccessHandler<std::int64_t> onSucceed, FailureHandler onFail) override;
    void refreshUserToken(const std::string& refreshToken,
                          std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                          SuccessHandler<UserToken> onSucceed, FailureHandler onFail) override;

    // The service's error codes as kinds.
    static std::optional<QACErrorType> errorKind(int status, const std::string& code);

private:
    std::shared_ptr<RESTClient> _client;
    std::weak_ptr<const basecore::ClusterProviderProtocol> _clusterProvider;
};

} // namespace api
