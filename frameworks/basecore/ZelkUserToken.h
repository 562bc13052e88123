#pragma once

#include "platform/foundation/Data.h"
#include "platform/foundation/KeyedArchiver.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace basecore {

// The signed-in user's credentials as the REST client hands them over: the access token and, when the
// service issued one, the refresh token. Both are secrets: never logged or shown.
struct UserToken {
    std::optional<std::string> token;
    std::optional<std::string> refreshToken;
    bool operator==(const UserToken&) const = default;
};

// The user token the session keeps and persists. Archived (keyed archiving) under the class name
// "ZelkCommon.ZelkBraskToken", the name both programs read and write; `installArchiveClassName()` makes
// that mapping process-wide in both directions and is called at start-up before anything is decoded.
//
// `description()` never shows the token texts, only whether they are present.
class ZelkUserToken final : public foundation::Coding {
public:
    static constexpr std::string_view kArchiveClassName = "ZelkCommon.ZelkBraskToken";

    explicit ZelkUserToken(const UserToken& from);
    ZelkUserToken(std::optional<std::string> token, std::optional<std::string> refreshToken);

    const std::optional<std::string>& token() const { return _token; }
    const std::optional<std::string>& refreshToken() const { return _refreshToken; }
    UserToken userToken() const { return {_token, _refreshToken}; }

    std::string description() const;

    std::string_view archiveClassName() const override { return kArchiveClassName; }
    void encode(foundation::KeyedArchiver& coder) const override;
    static std::shared_ptr<ZelkUserToken> decode(foundation::KeyedUnarchiver& coder);

    // The archive of a token, and a token from an archive (an error value for anything else).
    foundation::Data archivedData() const;
    static foundation::ArchiveResult<std::shared_ptr<ZelkUserToken>>
    fromArchivedData(const foundation::Data& data);

    static void installArchiveClassName();

    bool operator==(const ZelkUserToken& other) const
    {
        return _token == other._token && _refreshToken == other._refreshToken;
    }

private:
    std::optional<std::string> _token;
    std::optional<std::string> _refreshToken;
};

// Two optional tokens are equal when both are absent or both hold equal credentials.
bool sameToken(const std::shared_ptr<const ZelkUserToken>& left,
               const std::shared_ptr<const ZelkUserToken>& right);

} // namespace basecore
