#include "frameworks/basecore/UserDefaultsSessionPersistence.h"

#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/ZelkUserToken.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

namespace basecore {

UserDefaultsSessionPersistence::UserDefaultsSessionPersistence(std::shared_ptr<UserDefaultsProtocol> defaults)
    : _defaults(std::move(defaults))
{
    foundation::precondition(_defaults != nullptr, "UserDefaultsSessionPersistence needs defaults");
}

std::shared_ptr<ZelkUserToken> UserDefaultsSessionPersistence::loadUserToken()
{
    auto stored = _defaults->object(kUserTokenKey);
    if (!stored)
        return nullptr;
    const auto* data = stored->data();
    if (!data) {
        LOG_ERROR("The stored user token is not data; signed out until the next sign-in");
        return nullptr;
    }
    auto token = ZelkUserToken::fromArchivedData(*data);
    if (!token) {
        LOG_ERROR("The stored user token cannot be read ({}); signed out until the next sign-in",
                  token.error().message);
        return nullptr;
    }
    return std::move(*token);
}

bool UserDefaultsSessionPersistence::saveUserToken(const std::shared_ptr<const ZelkUserToken>& token)
{
    if (!token) {
        _defaults->removeObject(kUserTokenKey);
        return true;
    }
    _defaults->set(foundation::PropertyValue(token->archivedData()), kUserTokenKey);
    return true;
}

} // namespace basecore
