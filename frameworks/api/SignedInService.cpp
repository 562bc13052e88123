#include "frameworks/api/SignedInService.h"

#include "frameworks/api/BraskTokenRefreshHandler.h"
#include "frameworks/basecore/ClusterProviderProtocol.h"
#include "frameworks/basecore/ZelkSessionProvider.h"

namespace api {

SignedInService::SignedInService(std::shared_ptr<foundation::URLSession> urlSession,
                                 std::shared_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
                                 std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                                 std::shared_ptr<BraskTokenRefreshHandler> tokenRefreshHandler)
    : _client(RESTClient::create(std::move(urlSession), userSessionProvider,
                                 std::weak_ptr<TokenRefreshHandlerProtocol>(tokenRefreshHandler)))
    , _clusterProvider(clusterProvider)
{
}

SignedInService::~SignedInService() = default;

void SignedInService::sendSignedIn(RESTRequest request, RESTClient::Completion completion,
                                   RESTErrorMapper errorMapper)
{
    request.authorization = RESTRequest::Authorization::userToken;
    _client->send(std::move(request), _clusterProvider.lock(), std::move(completion), std::move(errorMapper));
}

} // namespace api
