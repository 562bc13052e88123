#include "frameworks/api/MeetingAuthenticationService.h"

#include "frameworks/basecore/ClusterProviderProtocol.h"
#include "frameworks/basecore/ZelkSessionProvider.h"

namespace api {

MeetingAuthenticationService::MeetingAuthenticationService(
    std::shared_ptr<foundation::URLSession> urlSession,
    std::shared_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
    std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider)
    : _client(RESTClient::create(std::move(urlSession), userSessionProvider, {}))
    , _clusterProvider(clusterProvider)
{
}

void MeetingAuthenticationService::getMeetingToken(const std::string& meetingID,
                                                   SuccessHandler<MeetingToken> onSucceed,
                                                   FailureHandler onFail)
{
    RESTRequest request;
    request.method = "POST";
    request.path = "/v1/meetings/" + pathSegment(meetingID) + "/token";
    request.authorization = RESTRequest::Authorization::userToken;
    auto decode = [meetingID](const nlohmann::json& json) -> foundation::JsonResult<MeetingToken> {
        auto object = foundation::JsonObjectReader::make(json);
        if (!object)
            return object.error();
        auto token = object->decodeIfPresent<std::string>("token");
        if (!token)
            return token.error();
        return MeetingToken{*token, meetingID};
    };
    _client->send(std::move(request), _clusterProvider.lock(),
                  decodingCompletion<MeetingToken>("the meeting token", decode, std::move(onSucceed),
                                                   std::move(onFail)));
}

} // namespace api
