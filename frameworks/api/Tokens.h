#pragma once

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

// The signed-in user's access token and, when the service gave one, the token that renews it.
struct UserToken {
    UserToken() = default;
    UserToken(std::string token, std::optional<std::string> refreshToken)
        : token(std::move(token))
        , refreshToken(std::move(refreshToken))
    {
    }
    std::string token;
    std::optional<std::string> refreshToken;
    bool operator==(const UserToken&) const = default;
};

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
