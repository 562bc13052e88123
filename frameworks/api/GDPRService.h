#pragma once

#include "frameworks/api/SignedInService.h"

#include <string_view>

namespace api {

// Where the client runs, as the data-protection records name it. There is one.
enum class ClientLocation { desktop };
std::string_view rawValue(ClientLocation location);

// Data protection: the signed-in user's consent and e-mail preferences.
class GDPRServiceProtocol {
public:
    virtual ~GDPRServiceProtocol() = default;
    // Records that the signed-in user uses this client under the service's data-protection terms.
    virtual void logConsent(EmptySuccessHandler onSucceed, FailureHandler onFail) = 0;
    // Whether the user has reviewed the e-mail marketing preferences.
    virtual void hasUserReviewedEmailMarketingPreferences(SuccessHandler<bool> onSucceed,
                                                          FailureHandler onFail) = 0;
};

class GDPRService final : public GDPRServiceProtocol, private SignedInService {
public:
    GDPRService(ClientLocation location, std::shared_ptr<foundation::URLSession> urlSession,
                std::shared_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
                std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                std::shared_ptr<BraskTokenRefreshHandler> tokenRefreshHandler);

    void logConsent(EmptySuccessHandler onSucceed, FailureHandler onFail) override;
    void hasUserReviewedEmailMarketingPreferences(SuccessHandler<bool> onSucceed,
                                                  FailureHandler onFail) override;

private:
    ClientLocation _location;
};

} // namespace api
