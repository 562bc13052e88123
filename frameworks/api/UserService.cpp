#include "frameworks/api/UserService.h"

namespace api {

UserService::UserService(std::shared_ptr<foundation::URLSession> urlSession,
                         std::shared_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
                         std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                         std::shared_ptr<BraskTokenRefreshHandler> tokenRefreshHandler)
    : SignedInService(std::move(urlSession), std::move(userSessionProvider), std::move(clusterProvider),
                      std::move(tokenRefreshHandler))
{
}

void UserService::getCurrentUser(SuccessHandler<User> onSucceed, FailureHandler onFail)
{
    RESTRequest request;
    request.path = "/v1/users/me";
    auto decode = [](const nlohmann::json& json) -> foundation::JsonResult<User> {
        auto object = foundation::JsonObjectReader::make(json);
        if (!object)
            return object.error();
        User user;
        auto id = object->decodeIfPresent<std::int64_t>("id");
        if (!id)
            return id.error();
        user.id = *id;
        for (auto [key, field] :
             {std::pair{"firstName", &User::firstName}, std::pair{"middleName", &User::middleName},
              std::pair{"lastName", &User::lastName}, std::pair{"email", &User::email},
              std::pair{"phone", &User::phone}}) {
            auto value = object->decodeIfPresent<std::string>(key);
            if (!value)
                return value.error();
            user.*field = *value;
        }
        return user;
    };
    sendSignedIn(std::move(request), decodingCompletion<User>("the user record", decode, std::move(onSucceed),
                                                              std::move(onFail)));
}

void UserService::getEnterpriseID(SuccessHandler<std::int64_t> onSucceed, FailureHandler onFail)
{
    RESTRequest request;
    request.path = "/v1/users/me/enterprise";
    auto decode = [](const nlohmann::json& json) -> foundation::JsonResult<std::int64_t> {
        auto object = foundation::JsonObjectReader::make(json);
        if (!object)
            return object.error();
        return object->decode<std::int64_t>("enterpriseID");
    };
    sendSignedIn(std::move(request),
                 decodingCompletion<std::int64_t>("the user's enterprise", decode, std::move(onSucceed),
                                                  std::move(onFail)));
}

} // namespace api
