#include "frameworks/api/EnterpriseService.h"

namespace api {

EnterpriseService::EnterpriseService(
    std::shared_ptr<foundation::URLSession> urlSession,
    std::shared_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
    std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
    std::shared_ptr<BraskTokenRefreshHandler> tokenRefreshHandler)
    : SignedInService(std::move(urlSession), std::move(userSessionProvider), std::move(clusterProvider),
                      std::move(tokenRefreshHandler))
{
}

void EnterpriseService::getEnterprise(std::int64_t enterpriseID, SuccessHandler<EnterpriseInfo> onSucceed,
                                      FailureHandler onFail)
{
    RESTRequest request;
    request.path = "/v1/enterprises/" + std::to_string(enterpriseID);
    auto decode = [](const nlohmann::json& json) -> foundation::JsonResult<EnterpriseInfo> {
        auto object = foundation::JsonObjectReader::make(json);
        if (!object)
            return object.error();
        EnterpriseInfo info;
        auto id = object->decode<std::int64_t>("id");
        if (!id)
            return id.error();
        info.id = *id;
        auto name = object->decodeIfPresent<std::string>("name");
        if (!name)
            return name.error();
        info.name = *name;
        auto features = object->decodeIfPresent<std::vector<std::string>>("features");
        if (!features)
            return features.error();
        info.features = features->value_or(std::vector<std::string>{});
        auto branding = object->nestedObjectIfPresent("branding");
        if (!branding)
            return branding.error();
        if (*branding) {
            for (auto [key, field] : {std::pair{"displayName", &EnterpriseBranding::displayName},
                                      std::pair{"logoURL", &EnterpriseBranding::logoURL},
                                      std::pair{"primaryColor", &EnterpriseBranding::primaryColor}}) {
                auto value = (*branding)->decodeIfPresent<std::string>(key);
                if (!value)
                    return value.error();
                info.branding.*field = *value;
            }
        }
        return info;
    };
    sendSignedIn(std::move(request), decodingCompletion<EnterpriseInfo>(
                                         "the enterprise", decode, std::move(onSucceed), std::move(onFail)));
}

void EnterpriseService::getEnabledFeatures(std::int64_t enterpriseID,
                                           SuccessHandler<std::vector<std::string>> onSucceed,
                                           FailureHandler onFail)
{
    RESTRequest request;
    request.path = "/v1/enterprises/" + std::to_string(enterpriseID) + "/features";
    auto decode = [](const nlohmann::json& json) -> foundation::JsonResult<std::vector<std::string>> {
        auto object = foundation::JsonObjectReader::make(json);
        if (!object)
            return object.error();
        return object->decode<std::vector<std::string>>("enabled");
    };
    sendSignedIn(std::move(request),
                 decodingCompletion<std::vector<std::string>>("the enterprise's features", decode,
                                                              std::move(onSucceed), std::move(onFail)));
}

} // namespace api
