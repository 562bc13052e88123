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

// Tokens that admit the signed-in user to one meeting's services.
class MeetingAuthenticationServiceProtocol {
public:
    virtual ~MeetingAuthenticationServiceProtocol() = default;
    virtual void getMeetingToken(const std::string& meetingID, SuccessHandler<MeetingToken> onSucceed,
                                 FailureHandler onFail) = 0;
};

class MeetingAuthenticationService final : public MeetingAuthenticationServiceProtocol {
public:
    MeetingAuthenticationService(std::shared_ptr<foundation::URLSession> urlSession,
                                 std::shared_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
                                 std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider);

    void getMeetingToken(const std::string& meetingID, SuccessHandler<MeetingToken> onSucceed,
                         FailureHandler onFail) override;

private:
    std::shared_ptr<RESTClient> _client;
    std::weak_ptr<const basecore::ClusterProviderProtocol> _clusterProvider;
};

} // namespace api
