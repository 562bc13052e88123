#pragma once

#include "frameworks/basecore/AppOwner.h"
#include "platform/foundation/ErrorValue.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace basecore {

// The REST requests behind the app-owner manager, implemented by the REST client over the user,
// enterprise and authentication services. Exactly one handler of a request runs, later.
class AppOwnerServiceProtocol {
public:
    virtual ~AppOwnerServiceProtocol() = default;

    using Failure = std::function<void(const std::optional<foundation::ErrorValue>&)>;

    // The names of the features the service switches on for the owner.
    virtual void enabledFeatures(const AppOwner& owner,
                                 std::function<void(const std::vector<std::string>&)> onSuccess,
                                 Failure onFailure) = 0;
    virtual void attributes(const AppOwner& owner, const std::vector<AttributeName>& names,
                            std::function<void(const AttributeInfo&)> onSuccess, Failure onFailure) = 0;
};

} // namespace basecore
