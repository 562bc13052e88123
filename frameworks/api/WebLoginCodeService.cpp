#include "frameworks/api/WebLoginCodeService.h"

namespace api {

WebLoginCodeService::WebLoginCodeService(
    std::shared_ptr<foundation::URLSession> urlSession,
    std::shared_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
    std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
    std::shared_ptr<BraskTokenRefreshHandler> tokenRefreshHandler)
    : SignedInService(std::move(urlSession), std::move(userSessionProvider), std::move(clusterProvider),
                      std::move(tokenRefreshHandler))
{
}

void WebLoginCodeService::requestWebLoginCode(SuccessHandler<std::string> onSucceed, FailureHandler onFail)
{
    RESTRequest request;
    request.method = "POST";
    request.path = "/v1/users/me/web-login-codes";
    auto decode = [](const nlohmann::json& json) -> foundation::JsonResult<std::string> {
        auto object = foundation::JsonObjectReader::make(json);
        if (!object)
            return object.error();
        return object->decode<std::string>("code");
    };
    sendSignedIn(std::move(request),
                 decodingCompletion<std::string>("a web sign-in code", decode, std::move(onSucceed),
                                                 std::move(onFail)));
}

} // namespace api
