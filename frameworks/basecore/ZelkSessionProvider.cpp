#include "frameworks/basecore/ZelkSessionProvider.h"

#include "frameworks/basecore/UserSessionProtocol.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

namespace basecore {

ZelkSessionProvider::ZelkSessionProvider(std::shared_ptr<UserSessionProtocol> userSession,
                                         std::shared_ptr<UserDefaultsProtocol> defaults)
    : _userSession(std::move(userSession))
    , _defaults(std::move(defaults))
{
    foundation::precondition(_userSession != nullptr, "ZelkSessionProvider needs a session");
}

std::optional<UserToken> ZelkSessionProvider::userToken() const
{
    if (!_userSession->signedIn()->value())
        return std::nullopt;
    return _userSession->userToken()->value()->userToken();
}

void ZelkSessionProvider::updateUserToken(const UserToken& token)
{
    if (!_userSession->signedIn()->value()) {
        LOG_INFO("Ignoring a refreshed user token: nobody is signed in");
        return;
    }
    // A refresh answer without a new refresh token leaves the old one usable.
    UserToken updated = token;
    if (!updated.refreshToken)
        updated.refreshToken = _userSession->userToken()->value()->refreshToken();
    _userSession->setUserToken(std::make_shared<ZelkUserToken>(updated));
}

void ZelkSessionProvider::invalidateUserSession()
{
    if (!_userSession->signedIn()->value())
        return;
    LOG_WARNING("The service no longer accepts the user session");
    _invalidatedToken = _userSession->userToken()->value();
    _events.userSessionInvalidated.trigger();
}

void ZelkSessionProvider::reloadUserSession()
{
    _userSession->reloadFromStores();
}

bool ZelkSessionProvider::userSessionIsInvalidated() const
{
    if (!_userSession->signedIn()->value())
        return false;
    const auto refused = _invalidatedToken.lock();
    return refused && refused == _userSession->userToken()->value();
}

} // namespace basecore
