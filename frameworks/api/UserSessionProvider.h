#pragma once

#include "frameworks/api/Tokens.h"

#include <optional>

namespace api {

// The REST client's view of the signed-in user's session: the token its requests carry, the place a
// renewed token goes, and the word that the service no longer accepts the session. The client base's
// session provider conforms; it persists the token and tells the app.
class UserSessionProviderProtocol {
public:
    virtual ~UserSessionProviderProtocol() = default;
    // The signed-in user's token; absent when nobody is signed in.
    virtual std::optional<UserToken> userToken() const = 0;
    // A renewed token for the same user, after a refresh.
    virtual void updateUserToken(const UserToken& token) = 0;
    // The service refused the token and its refresh: the session is over.
    virtual void invalidateUserSession() = 0;
};

} // namespace api
