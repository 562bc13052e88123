#include "frameworks/api/AppAuthenticationService.h"

#include "frameworks/basecore/ClusterProviderProtocol.h"
#include "frameworks/basecore/ZelkSessionProvider.h"

namespace api {

AppAuthenticationService::AppAuthenticationService(
    std::shared_ptr<foundation::URLSession> urlSession,
    std::shared_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
    std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider)
    : _client(RESTClient::create(std::move(urlSession), userSessionProvider, {}))
    , _clusterProvider(clusterProvider)
{
}

void AppAuthenticationService::getAppTokenWithClientKey(
    const std::string& clientKey, const std::string& clientSecret,
    std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
    SuccessHandler<AppToken> onSucceed, FailureHandler onFail)
{
    RESTRequest request;
    request.method = "POST";
    request.path = "/v1/oauth/app-token";
    request.body = nlohmann::json{{"clientKey", clientKey}, {"clientSecret", clientSecret}};
    auto decode = [](const nlohmann::json& json) -> foundation::JsonResult<AppToken> {
        auto object = foundation::JsonObjectReader::make(json);
        if (!object)
            return object.error();
        auto token = object->decodeIfPresent<std::string>("token");
        if (!token)
            return token.error();
        return AppToken{*token};
    };
    _client->send(
        std::move(request), providerOr(std::move(clusterProvider), _clusterProvider),
        decodingCompletion<AppToken>("the app token", decode, std::move(onSucceed), std::move(onFail)));
}

} // namespace api
