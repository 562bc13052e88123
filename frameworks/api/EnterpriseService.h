#pragma once

#include "frameworks/api/SignedInService.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace api {

struct EnterpriseBranding {
    std::optional<std::string> displayName;
    std::optional<std::string> logoURL;
    // "#RRGGBB".
    std::optional<std::string> primaryColor;
};

struct EnterpriseInfo {
    std::int64_t id = 0;
    std::optional<std::string> name;
    // The service features the enterprise has ("chat", "content_sharing", ...).
    std::vector<std::string> features;
    EnterpriseBranding branding;
};

// Enterprises: their record, and the app-owner feature switches that are on for them.
class EnterpriseServiceProtocol {
public:
    virtual ~EnterpriseServiceProtocol() = default;
    virtual void getEnterprise(std::int64_t enterpriseID, SuccessHandler<EnterpriseInfo> onSucceed,
                               FailureHandler onFail) = 0;
    // The names of the app-owner features that are on ("merge_join_buttons", ...).
    virtual void getEnabledFeatures(std::int64_t enterpriseID,
                                    SuccessHandler<std::vector<std::string>> onSucceed,
                                    FailureHandler onFail) = 0;
};

class EnterpriseService final : public EnterpriseServiceProtocol, private SignedInService {
public:
    EnterpriseService(std::shared_ptr<foundation::URLSession> urlSession,
                      std::shared_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
                      std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                      std::shared_ptr<BraskTokenRefreshHandler> tokenRefreshHandler);

    void getEnterprise(std::int64_t enterpriseID, SuccessHandler<EnterpriseInfo> onSucceed,
                       FailureHandler onFail) override;
    void getEnabledFeatures(std::int64_t enterpriseID, SuccessHandler<std::vector<std::string>> onSucceed,
                            FailureHandler onFail) override;
};

} // namespace api
