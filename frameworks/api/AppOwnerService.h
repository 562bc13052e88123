#pragma once

#include "frameworks/api/ServiceSupport.h"

#include "frameworks/basecore/AppOwnerServiceProtocol.h"

#include <memory>

namespace foundation {
class URLSession;
}

namespace basecore {
class UserSessionProviderProtocol;
}

namespace api {

// The app owner's settings for the client base's app-owner manager: the feature switches that are on
// and the attributes (audio preference, logos, branding), asked of the owner's cluster. An owner
// without an enterprise has no switches and no attributes.
class AppOwnerService final : public basecore::AppOwnerServiceProtocol {
public:
    AppOwnerService(std::shared_ptr<foundation::URLSession> urlSession,
                    std::shared_ptr<basecore::UserSessionProviderProtocol> userSessionProvider);

    void enabledFeatures(const basecore::AppOwner& owner,
                         std::function<void(const std::vector<std::string>&)> onSuccess,
                         Failure onFailure) override;
    void attributes(const basecore::AppOwner& owner, const std::vector<basecore::AttributeName>& names,
                    std::function<void(const basecore::AttributeInfo&)> onSuccess,
                    Failure onFailure) override;

    static foundation::JsonResult<basecore::AttributeInfo> decodeAttributes(const nlohmann::json& json);

private:
    std::shared_ptr<RESTClient> _client;
};

} // namespace api
