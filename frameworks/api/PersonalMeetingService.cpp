#include "frameworks/api/PersonalMeetingService.h"

namespace api {

PersonalMeetingService::PersonalMeetingService(
    std::shared_ptr<foundation::URLSession> urlSession,
    std::shared_ptr<UserSessionProviderProtocol> userSessionProvider,
    std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
    std::shared_ptr<BraskTokenRefreshHandler> tokenRefreshHandler)
    : SignedInService(std::move(urlSession), std::move(userSessionProvider), std::move(clusterProvider),
                      std::move(tokenRefreshHandler))
{
}

void PersonalMeetingService::getPersonalMeeting(SuccessHandler<PersonalMeeting> onSucceed,
                                                FailureHandler onFail)
{
    RESTRequest request;
    request.path = "/v1/users/me/personal-room";
    auto decode = [](const nlohmann::json& json) -> foundation::JsonResult<PersonalMeeting> {
        auto object = foundation::JsonObjectReader::make(json);
        if (!object)
            return object.error();
        auto meetingID = object->decode<std::string>("meetingID");
        if (!meetingID)
            return meetingID.error();
        auto passcode = object->decodeIfPresent<std::string>("passcode");
        if (!passcode)
            return passcode.error();
        auto url = object->decodeIfPresent<std::string>("url");
        if (!url)
            return url.error();
        return PersonalMeeting{*meetingID, *passcode, *url};
    };
    sendSignedIn(std::move(request),
                 decodingCompletion<PersonalMeeting>("the personal room", decode, std::move(onSucceed),
                                                     std::move(onFail)));
}

} // namespace api
