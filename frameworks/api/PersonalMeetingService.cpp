#include "frameworks/api/PersonalMeetingService.h"

namespace api {

PersonalMeetingService::PersonalMeetingService(
    std::shared_ptr<foundation::URLSession> urlSession,
    std::shared_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
    std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
    std::shared_ptr<BraskTokenRefreshHandler> tokenRefreshHandler)
    : SignedInService(std::move(urlSession), std::move(userSessionProvider), std::move(clusterProvider),
                      std::move(tokenRefreshHandler))
{
}

void PersonalMeetingService::getPersonalMeeting(
    std::function<void(const basecore::PersonalMeeting&)> onSuccess,
    std::function<void(const std::optional<foundation::ErrorValue>&)> onFailure)
{
    RESTRequest request;
    request.path = "/v1/users/me/personal-room";
    auto decode = [](const nlohmann::json& json) -> foundation::JsonResult<basecore::PersonalMeeting> {
        auto object = foundation::JsonObjectReader::make(json);
        if (!object)
            return object.error();
        auto meetingID = object->decode<std::string>("meetingID");
        if (!meetingID)
            return meetingID.error();
        auto url = object->decodeIfPresent<std::string>("url");
        if (!url)
            return url.error();
        return basecore::PersonalMeeting{*meetingID, *url};
    };
    sendSignedIn(std::move(request),
                 decodingCompletion<basecore::PersonalMeeting>(
                     "the personal room", decode,
                     [onSuccess = std::move(onSuccess)](basecore::PersonalMeeting room) { onSuccess(room); },
                     [onFailure = std::move(onFailure)](std::optional<QACError> error) {
                         onFailure(error ? std::optional<foundation::ErrorValue>(error->errorValue())
                                         : std::nullopt);
                     }));
}

} // namespace api
