#include "frameworks/basecore/ZelkUserToken.h"

#include <fmt/format.h>

namespace basecore {

namespace {
constexpr std::string_view kTokenKey = "token";
constexpr std::string_view kRefreshTokenKey = "refreshToken";
} // namespace

ZelkUserToken::ZelkUserToken(const UserToken& from)
    : ZelkUserToken(from.token, from.refreshToken)
{
}

ZelkUserToken::ZelkUserToken(std::optional<std::string> token, std::optional<std::string> refreshToken)
    : _token(std::move(token))
    , _refreshToken(std::move(refreshToken))
{
}

std::string ZelkUserToken::description() const
{
    return fmt::format("<ZelkUserToken token: {}, refresh token: {}>", _token ? "present" : "absent",
                       _refreshToken ? "present" : "absent");
}

void ZelkUserToken::encode(foundation::KeyedArchiver& coder) const
{
    if (_token)
        coder.encode(*_token, kTokenKey);
    if (_refreshToken)
        coder.encode(*_refreshToken, kRefreshTokenKey);
}

std::shared_ptr<ZelkUserToken> ZelkUserToken::decode(foundation::KeyedUnarchiver& coder)
{
    auto token = coder.decodeString(kTokenKey);
    auto refreshToken = coder.decodeString(kRefreshTokenKey);
    if (coder.hasFailed())
        return nullptr;
    return std::make_shared<ZelkUserToken>(std::move(token), std::move(refreshToken));
}

foundation::Data ZelkUserToken::archivedData() const
{
    return foundation::KeyedArchiver::archivedData(std::make_shared<const ZelkUserToken>(*this));
}

foundation::ArchiveResult<std::shared_ptr<ZelkUserToken>>
ZelkUserToken::fromArchivedData(const foundation::Data& data)
{
    return foundation::KeyedUnarchiver::unarchivedObject<ZelkUserToken>(data);
}

void ZelkUserToken::installArchiveClassName()
{
    foundation::KeyedArchiver::setClassName<ZelkUserToken>(std::string(kArchiveClassName));
    foundation::KeyedUnarchiver::setClass<ZelkUserToken>(std::string(kArchiveClassName));
}

bool sameToken(const std::shared_ptr<const ZelkUserToken>& left,
               const std::shared_ptr<const ZelkUserToken>& right)
{
    if (!left || !right)
        return !left && !right;
    return *left == *right;
}

} // namespace basecore
