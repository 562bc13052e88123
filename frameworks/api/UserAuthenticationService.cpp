#include "frameworks/api/UserAuthenticationService.h"

#include "frameworks/basecore/ClusterProviderProtocol.h"
#include "frameworks/basecore/ZelkSessionProvider.h"

namespace api {

namespace {

foundation::JsonResult<UserToken> decodeUserToken(const foundation::JsonObjectReader& object)
{
    auto token = object.decode<std::string>("accessToken");
    if (!token)
        return token.error();
    auto refresh = object.decodeIfPresent<std::string>("refreshToken");
    if (!refresh)
        return refresh.error();
    return UserToken{*token, *refresh};
}

} // namespace

UserAuthenticationService::UserAuthenticationService(
    std::shared_ptr<foundation::URLSession> urlSession,
    std::shared_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
    std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider)
    : _client(RESTClient::create(std::move(urlSession), userSessionProvider, {}))
    , _clusterProvider(clusterProvider)
{
}

std::optional<QACErrorType> UserAuthenticationService::errorKind(int /*status*/, const std::string& code)
{
    if (code == "invalid_credentials")
        return UserAuthServiceError::invalidCredentials;
    if (code == "fraud_detected")
        return UserAuthServiceError::fraudDetected;
    if (code == "sso_required")
        return UserAuthServiceError::singleSignOnRequired;
    if (code == "invalid_token")
        return UserAuthServiceError::invalidToken;
    return std::nullopt;
}

void UserAuthenticationService::authenticateWithUsername(
    const std::string& username, const std::string& password,
    std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
    SuccessHandler<UserAuthResponse> onSucceed, FailureHandler onFail)
{
    RESTRequest request;
    request.method = "POST";
    request.path = "/v1/oauth/user-token";
    request.body = nlohmann::json{{"username", username}, {"password", password}};
    auto decode = [](const nlohmann::json& json) -> foundation::JsonResult<UserAuthResponse> {
        auto object = foundation::JsonObjectReader::make(json);
        if (!object)
            return object.error();
        auto userID = object->decodeIfPresent<std::int64_t>("userID");
        if (!userID)
            return userID.error();
        auto token = decodeUserToken(*object);
        if (!token)
            return token.error();
        return UserAuthResponse{*userID, *token};
    };
    _client->send(std::move(request), providerOr(std::move(clusterProvider), _clusterProvider),
                  decodingCompletion<UserAuthResponse>("the password sign-in", decode, std::move(onSucceed),
                                                       std::move(onFail)),
                  &UserAuthenticationService::errorKind);
}

void UserAuthenticationService::getUserIDForAccessToken(
    const std::string& accessToken, std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
    SuccessHandler<std::int64_t> onSucceed, FailureHandler onFail)
{
    RESTRequest request;
    request.path = "/v1/oauth/token-info";
    request.authorization = RESTRequest::Authorization::givenToken;
    request.token = accessToken;
    auto decode = [](const nlohmann::json& json) -> foundation::JsonResult<std::int64_t> {
        auto object = foundation::JsonObjectReader::make(json);
        if (!object)
            return object.error();
        return object->decode<std::int64_t>("userID");
    };
    _client->send(
        std::move(request), providerOr(std::move(clusterProvider), _clusterProvider),
        decodingCompletion<std::int64_t>("the token's user", decode, std::move(onSucceed), std::move(onFail)),
        &UserAuthenticationService::errorKind);
}

void UserAuthenticationService::refreshUserToken(
    const std::string& refreshToken, std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
    SuccessHandler<UserToken> onSucceed, FailureHandler onFail)
{
    RESTRequest request;
    request.method = "POST";
    request.path = "/v1/oauth/refresh";
    request.body = nlohmann::json{{"refreshToken", refreshToken}};
    auto decode = [](const nlohmann::json& json) -> foundation::JsonResult<UserToken> {
        auto object = foundation::JsonObjectReader::make(json);
        if (!object)
            return object.error();
        return decodeUserToken(*object);
    };
    _client->send(
        std::move(request), providerOr(std::move(clusterProvider), _clusterProvider),
        decodingCompletion<UserToken>("the token refresh", decode, std::move(onSucceed), std::move(onFail)),
        &UserAuthenticationService::errorKind);
}

} // namespace api
