#pragma once

#include "frameworks/api/SignedInService.h"

#include <cstdint>
#include <optional>
#include <string>

namespace api {

// The signed-in user's record.
struct User {
    std::optional<std::int64_t> id;
    std::optional<std::string> firstName;
    std::optional<std::string> middleName;
    std::optional<std::string> lastName;
    std::optional<std::string> email;
    std::optional<std::string> phone;
};

class UserServiceProtocol {
public:
    virtual ~UserServiceProtocol() = default;
    virtual void getCurrentUser(SuccessHandler<User> onSucceed, FailureHandler onFail) = 0;
    // The signed-in user's enterprise; `GenericError::notFound` when the user has none.
    virtual void getEnterpriseID(SuccessHandler<std::int64_t> onSucceed, FailureHandler onFail) = 0;
};

class UserService final : public UserServiceProtocol, private SignedInService {
public:
    UserService(std::shared_ptr<foundation::URLSession> urlSession,
                std::shared_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
                std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                std::shared_ptr<BraskTokenRefreshHandler> tokenRefreshHandler);

    void getCurrentUser(SuccessHandler<User> onSucceed, FailureHandler onFail) override;
    void getEnterpriseID(SuccessHandler<std::int64_t> onSucceed, FailureHandler onFail) override;
};

} // namespace api
