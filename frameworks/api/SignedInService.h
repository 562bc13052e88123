#pragma once

#include "frameworks/api/ServiceSupport.h"

#include <memory>

namespace foundation {
class URLSession;
}

namespace basecore {
class ClusterProviderProtocol;
class UserSessionProviderProtocol;
} // namespace basecore

namespace api {

class BraskTokenRefreshHandler;

// The common part of the services that act for the signed-in user: their requests carry the user's
// token, go to the service's cluster provider, and a refused token is refreshed once.
class SignedInService {
protected:
    SignedInService(std::shared_ptr<foundation::URLSession> urlSession,
                    std::shared_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
                    std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                    std::shared_ptr<BraskTokenRefreshHandler> tokenRefreshHandler);
    ~SignedInService();

    // Sends `request` with the user's token.
    void sendSignedIn(RESTRequest request, RESTClient::Completion completion,
                      RESTErrorMapper errorMapper = {});

private:
    std::shared_ptr<RESTClient> _client;
    std::weak_ptr<const basecore::ClusterProviderProtocol> _clusterProvider;
};

} // namespace api
