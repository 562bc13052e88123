#include "frameworks/api/SSOService.h"

#include "frameworks/api/HTTPHelpers.h"
#include "frameworks/basecore/ClusterProviderProtocol.h"
#include "frameworks/basecore/ZelkSessionProvider.h"

namespace api {

namespace {

foundation::JsonResult<std::optional<StringToInt>>
decodeStringToInt(const foundation::JsonObjectReader& object, std::string_view key)
{
    if (!object.contains(key))
        return std::optional<StringToInt>{};
    if (auto number = object.attempt<std::int64_t>(key))
        return std::optional<StringToInt>(StringToInt{*number});
    auto text = object.decode<std::string>(key);
    if (!text)
        return foundation::JsonError{foundation::JsonError::Kind::typeMismatch, std::string(key),
                                     "expected an integer or its text"};
    try {
        std::size_t used = 0;
        auto value = std::stoll(*text, &used);
        if (used == text->size())
            return std::optional<StringToInt>(StringToInt{value});
    } catch (const std::exception&) {
    }
    return foundation::JsonError{foundation::JsonError::Kind::typeMismatch, std::string(key),
                                 "expected an integer or its text"};
}

void authorize(RESTRequest& request, const AppToken& appToken)
{
    if (!appToken.token)
        return;
    request.authorization = RESTRequest::Authorization::givenToken;
    request.token = *appToken.token;
}

} // namespace

std::optional<LoginType> loginTypeFromRawValue(std::string_view raw)
{
    if (raw == "PASSWORD")
        return LoginType::PASSWORD;
    if (raw == "SAML")
        return LoginType::SAML;
    if (raw == "FB")
        return LoginType::FB;
    return std::nullopt;
}

std::string_view rawValue(LoginType type)
{
    switch (type) {
    case LoginType::PASSWORD:
        return "PASSWORD";
    case LoginType::SAML:
        return "SAML";
    case LoginType::FB:
        return "FB";
    }
    return "PASSWORD";
}

SSOService::SSOService(std::shared_ptr<foundation::URLSession> urlSession,
                       std::shared_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
                       std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider)
    : _client(RESTClient::create(std::move(urlSession), userSessionProvider, {}))
    , _clusterProvider(clusterProvider)
{
}

void SSOService::getSecurityProfile(const std::string& username, const AppToken& appToken,
                                    std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                                    SuccessHandler<SecurityProfile> onSucceed, FailureHandler onFail)
{
    RESTRequest request;
    request.path = "/v1/sso/security-profile";
    request.query = {{"username", username}};
    authorize(request, appToken);
    auto decode = [](const nlohmann::json& json) -> foundation::JsonResult<SecurityProfile> {
        auto object = foundation::JsonObjectReader::make(json);
        if (!object)
            return object.error();
        SecurityProfile profile;
        auto loginType = object->decodeIfPresent<std::string>("loginType");
        if (!loginType)
            return loginType.error();
        if (*loginType)
            profile.loginType = loginTypeFromRawValue(**loginType);
        auto idPURL = object->decodeIfPresent<std::string>("idPURL");
        if (!idPURL)
            return idPURL.error();
        profile.idPURL = *idPURL;
        auto enterpriseID = decodeStringToInt(*object, "enterpriseID");
        if (!enterpriseID)
            return enterpriseID.error();
        profile.enterpriseID = *enterpriseID;
        return profile;
    };
    _client->send(std::move(request), providerOr(std::move(clusterProvider), _clusterProvider),
                  decodingCompletion<SecurityProfile>("the security profile", decode, std::move(onSucceed),
                                                      std::move(onFail)));
}

void SSOService::getSSOInfo(const std::map<std::string, std::string>& params, const AppToken& appToken,
                            std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                            SuccessHandler<SAMLInfo> onSucceed, FailureHandler onFail)
{
    RESTRequest request;
    request.method = "POST";
    request.path = "/v1/sso/saml-request";
    request.body = nlohmann::json(params);
    authorize(request, appToken);
    auto decode = [](const nlohmann::json& json) -> foundation::JsonResult<SAMLInfo> {
        auto object = foundation::JsonObjectReader::make(json);
        if (!object)
            return object.error();
        auto samlRequest = object->decode<std::string>("samlRequest");
        if (!samlRequest)
            return samlRequest.error();
        auto relayState = object->decode<std::string>("relayState");
        if (!relayState)
            return relayState.error();
        return SAMLInfo{*samlRequest, *relayState};
    };
    _client->send(std::move(request), providerOr(std::move(clusterProvider), _clusterProvider),
                  decodingCompletion<SAMLInfo>("the single sign-on request", decode, std::move(onSucceed),
                                               std::move(onFail)));
}

std::optional<foundation::URL> SSOService::getIdPURL(const std::string& idPURL,
                                                     const SAMLInfo& samlInfo) const
{
    auto url = foundation::URL::fromString(idPURL);
    if (!url || !url->scheme() || (*url->scheme() != "https" && *url->scheme() != "http") || !url->host())
        return std::nullopt;
    return appendingQueryParams(*url,
                                {{"SAMLRequest", samlInfo.samlRequest}, {"RelayState", samlInfo.relayState}});
}

} // namespace api
