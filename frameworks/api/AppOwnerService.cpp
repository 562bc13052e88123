#include "frameworks/api/AppOwnerService.h"

#include "frameworks/basecore/ClusterProviderProtocol.h"
#include "frameworks/basecore/TemporaryClusterProvider.h"
#include "frameworks/basecore/ZelkSessionProvider.h"

#include "platform/foundation/DispatchQueue.h"

namespace api {

namespace {

FailureHandler asFailureHandler(AppOwnerService::Failure onFailure)
{
    return [onFailure = std::move(onFailure)](std::optional<QACError> error) {
        onFailure(error ? std::optional<foundation::ErrorValue>(error->errorValue()) : std::nullopt);
    };
}

std::shared_ptr<const basecore::ClusterProviderProtocol> providerFor(const basecore::AppOwner& owner)
{
    return std::make_shared<basecore::TemporaryClusterProvider>(owner.cluster.serviceURL());
}

} // namespace

AppOwnerService::AppOwnerService(std::shared_ptr<foundation::URLSession> urlSession,
                                 std::shared_ptr<basecore::UserSessionProviderProtocol> userSessionProvider)
    : _client(RESTClient::create(std::move(urlSession), userSessionProvider, {}))
{
}

void AppOwnerService::enabledFeatures(const basecore::AppOwner& owner,
                                      std::function<void(const std::vector<std::string>&)> onSuccess,
                                      Failure onFailure)
{
    if (!owner.enterpriseID) {
        foundation::DispatchQueue::main().async([onSuccess = std::move(onSuccess)] { onSuccess({}); });
        return;
    }
    RESTRequest request;
    request.path = "/v1/enterprises/" + std::to_string(*owner.enterpriseID) + "/features";
    auto decode = [](const nlohmann::json& json) -> foundation::JsonResult<std::vector<std::string>> {
        auto object = foundation::JsonObjectReader::make(json);
        if (!object)
            return object.error();
        return object->decode<std::vector<std::string>>("enabled");
    };
    _client->send(
        std::move(request), providerFor(owner),
        decodingCompletion<std::vector<std::string>>(
            "the owner's features", decode,
            [onSuccess = std::move(onSuccess)](std::vector<std::string> names) { onSuccess(names); },
            asFailureHandler(std::move(onFailure))));
}

foundation::JsonResult<basecore::AttributeInfo> AppOwnerService::decodeAttributes(const nlohmann::json& json)
{
    auto object = foundation::JsonObjectReader::make(json);
    if (!object)
        return object.error();
    basecore::AttributeInfo info;
    auto preference = object->decodeIfPresent<std::string>("audio_connection_preference");
    if (!preference)
        return preference.error();
    // An unknown preference is no preference, not a failure: the service may add kinds.
    if (*preference)
        info.audioConnectionPreference = basecore::kAudioConnectionPreferences.fromRawValue(**preference);
    for (auto [key, field] :
         {std::pair{"zelk_logo_url", &basecore::AttributeInfo::zelkLogoURL},
          std::pair{"in_meeting_logo_url", &basecore::AttributeInfo::inMeetingLogoURL},
          std::pair{"enterprise_logo_url", &basecore::AttributeInfo::enterpriseLogoURL}}) {
        auto value = object->decodeIfPresent<std::string>(key);
        if (!value)
            return value.error();
        info.*field = *value;
    }
    auto branding = object->nestedObjectIfPresent("custom_branding");
    if (!branding)
        return branding.error();
    if (*branding) {
        basecore::CustomBrandingAttribute attribute;
        for (auto [key, field] :
             {std::pair{"welcomeLogoUrl", &basecore::CustomBrandingAttribute::welcomeLogoUrl},
              std::pair{"signInLogoUrl", &basecore::CustomBrandingAttribute::signInLogoUrl},
              std::pair{"appIconUrl", &basecore::CustomBrandingAttribute::appIconUrl}}) {
            auto value = (*branding)->decodeIfPresent<std::string>(key);
            if (!value)
                return value.error();
            attribute.*field = *value;
        }
        info.customBrandingAttribute = attribute;
    }
    return info;
}

void AppOwnerService::attributes(const basecore::AppOwner& owner,
                                 const std::vector<basecore::AttributeName>& names,
                                 std::function<void(const basecore::AttributeInfo&)> onSuccess,
                                 Failure onFailure)
{
    if (!owner.enterpriseID) {
        foundation::DispatchQueue::main().async([onSuccess = std::move(onSuccess)] { onSuccess({}); });
        return;
    }
    std::string list;
    for (auto name : names) {
        if (!list.empty())
            list += ",";
        list += std::string(basecore::kAttributeNames.rawValue(name));
    }
    RESTRequest request;
    request.path = "/v1/enterprises/" + std::to_string(*owner.enterpriseID) + "/attributes";
    request.query = {{"names", list}};
    _client->send(std::move(request), providerFor(owner),
                  decodingCompletion<basecore::AttributeInfo>(
                      "the owner's attributes", &AppOwnerService::decodeAttributes,
                      [onSuccess = std::move(onSuccess)](basecore::AttributeInfo info) { onSuccess(info); },
                      asFailureHandler(std::move(onFailure))));
}

} // namespace api
