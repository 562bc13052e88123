#pragma once

#include "frameworks/basecore/ZelkUserToken.h"

#include <cstdint>
#include <optional>
#include <string>

namespace api {

// A token of the application itself, for the requests made before anyone signs in (security
// profile, single sign-on). Absent text when the service answered without one.
struct AppToken {
    std::optional<std::string> token;
    bool operator==(const AppToken&) const = default;
};

// The signed-in user's access token and refresh token: the client base's type, which the session keeps.
using UserToken = basecore::UserToken;

// The answer to a password sign-in.
struct UserAuthResponse {
    std::optional<std::int64_t> userID;
    UserToken userToken;
};

// A token that admits to one meeting's services (the social-media gateway).
struct MeetingToken {
    std::optional<std::string> token;
    std::string meetingID;
};

} // namespace api
