#pragma once

#include "frameworks/api/ServiceSupport.h"
#include "frameworks/api/Tokens.h"

#include <memory>
#include <string>

namespace foundation {
class URLSession;
}

namespace basecore {
class ClusterProviderProtocol;
class UserSessionProviderProtocol;
} // namespace basecore

namespace api {

// The gateway that streams a meeting to social media: its own token for a meeting, and stopping a
// stream.
class SocialMediaGatewayServiceProtocol {
public:
    virtual ~SocialMediaGatewayServiceProtocol() = default;
    virtual void getGatewayToken(const MeetingToken& meetingToken, SuccessHandler<std::string> onSucceed,
                                 FailureHandler onFail) = 0;
    virtual void stopStream(const std::string& meetingID, const std::string& streamID,
                            const std::string& gatewayToken, EmptySuccessHandler onSucceed,
                            FailureHandler onFail) = 0;
};

class SocialMediaGatewayService final : public SocialMediaGatewayServiceProtocol {
public:
    SocialMediaGatewayService(std::shared_ptr<foundation::URLSession> urlSession,
                              std::shared_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
                              std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider);

    void getGatewayToken(const MeetingToken& meetingToken, SuccessHandler<std::string> onSucceed,
                         FailureHandler onFail) override;
    void stopStream(const std::string& meetingID, const std::string& streamID,
                    const std::string& gatewayToken, EmptySuccessHandler onSucceed,
                    FailureHandler onFail) override;

private:
    std::shared_ptr<RESTClient> _client;
    std::weak_ptr<const basecore::ClusterProviderProtocol> _clusterProvider;
};

} // namespace api
