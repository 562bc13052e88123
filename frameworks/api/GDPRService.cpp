#include "frameworks/api/GDPRService.h"
#include "frameworks/talvo/TalvoReflection.h"

namespace api {

std::string_view rawValue(ClientLocation location)
{
    switch (location) {
    case ClientLocation::desktop:
        return "desktop";
    }
    return "desktop";
}

GDPRService::GDPRService(ClientLocation location, std::shared_ptr<foundation::URLSession> urlSession,
                         std::shared_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
                         std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                         std::shared_ptr<BraskTokenRefreshHandler> tokenRefreshHandler)
    : SignedInService(std::move(urlSession), std::move(userSessionProvider), std::move(clusterProvider),
                      std::move(tokenRefreshHandler))
    , _location(location)
{
    static const bool reflected = foundation::reflectClass(
        "GDPRService", foundation::StoredProperties<GDPRService>().add("location", &GDPRService::_location));
    (void)reflected;
}

void GDPRService::logConsent(EmptySuccessHandler onSucceed, FailureHandler onFail)
{
    RESTRequest request;
    request.method = "POST";
    request.path = "/v1/users/me/gdpr/consent";
    request.body = nlohmann::json{{"location", std::string(rawValue(_location))}};
    sendSignedIn(std::move(request), emptyCompletion(std::move(onSucceed), std::move(onFail)));
}

void GDPRService::hasUserReviewedEmailMarketingPreferences(SuccessHandler<bool> onSucceed,
                                                           FailureHandler onFail)
{
    RESTRequest request;
    request.path = "/v1/users/me/gdpr/email-preferences";
    request.query = {{"location", std::string(rawValue(_location))}};
    auto decode = [](const nlohmann::json& json) -> foundation::JsonResult<bool> {
        auto object = foundation::JsonObjectReader::make(json);
        if (!object)
            return object.error();
        return object->decode<bool>("reviewed");
    };
    sendSignedIn(std::move(request), decodingCompletion<bool>("the e-mail preferences", decode,
                                                              std::move(onSucceed), std::move(onFail)));
}

} // namespace api
