#include "frameworks/api/SocialMediaGatewayService.h"

#include "frameworks/basecore/ClusterProviderProtocol.h"
#include "frameworks/basecore/ZelkSessionProvider.h"

#include "platform/foundation/DispatchQueue.h"

namespace api {

SocialMediaGatewayService::SocialMediaGatewayService(
    std::shared_ptr<foundation::URLSession> urlSession,
    std::shared_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
    std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider)
    : _client(RESTClient::create(std::move(urlSession), userSessionProvider, {}))
    , _clusterProvider(clusterProvider)
{
}

void SocialMediaGatewayService::getGatewayToken(const MeetingToken& meetingToken,
                                                SuccessHandler<std::string> onSucceed, FailureHandler onFail)
{
    if (!meetingToken.token) {
        // Without a meeting token the gateway has nothing to check; say so, later, without asking it.
        foundation::DispatchQueue::main().async([onFail = std::move(onFail)] {
            onFail(QACError{GenericError::badRequest, std::nullopt, std::nullopt, "no meeting token"});
        });
        return;
    }
    RESTRequest request;
    request.method = "POST";
    request.path = "/v1/gateway/meetings/" + pathSegment(meetingToken.meetingID) + "/token";
    request.authorization = RESTRequest::Authorization::givenToken;
    request.token = *meetingToken.token;
    auto decode = [](const nlohmann::json& json) -> foundation::JsonResult<std::string> {
        auto object = foundation::JsonObjectReader::make(json);
        if (!object)
            return object.error();
        return object->decode<std::string>("gatewayToken");
    };
    _client->send(std::move(request), _clusterProvider.lock(),
                  decodingCompletion<std::string>("the gateway token", decode, std::move(onSucceed),
                                                  std::move(onFail)));
}

void SocialMediaGatewayService::stopStream(const std::string& meetingID, const std::string& streamID,
                                           const std::string& gatewayToken, EmptySuccessHandler onSucceed,
                                           FailureHandler onFail)
{
    RESTRequest request;
    request.method = "DELETE";
    request.path = "/v1/gateway/meetings/" + pathSegment(meetingID) + "/streams/" + pathSegment(streamID);
    request.authorization = RESTRequest::Authorization::givenToken;
    request.token = gatewayToken;
    _client->send(std::move(request), _clusterProvider.lock(),
                  emptyCompletion(std::move(onSucceed), std::move(onFail)));
}

} // namespace api
