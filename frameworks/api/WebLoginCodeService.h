#pragma once

#include "frameworks/api/SignedInService.h"

#include <string>

namespace api {

// The query parameter that carries a web sign-in code to the service's "/usertoken/login" page.
inline constexpr const char* kWebLoginCodeParameter = "login_code";

// One-time codes that sign the browser in to the service's web pages as the signed-in user, so that the
// session token never leaves the program: a code is good for one page load within a minute of its issue.
class WebLoginCodeServiceProtocol {
public:
    virtual ~WebLoginCodeServiceProtocol() = default;
    // A new code for the signed-in user; fails when nobody is signed in.
    virtual void requestWebLoginCode(SuccessHandler<std::string> onSucceed, FailureHandler onFail) = 0;
};

class WebLoginCodeService final : public WebLoginCodeServiceProtocol, private SignedInService {
public:
    WebLoginCodeService(std::shared_ptr<foundation::URLSession> urlSession,
                        std::shared_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
                        std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                        std::shared_ptr<BraskTokenRefreshHandler> tokenRefreshHandler);

    void requestWebLoginCode(SuccessHandler<std::string> onSucceed, FailureHandler onFail) override;
};

} // namespace api
