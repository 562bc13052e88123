#include "frameworks/basecore/KeychainUserSessionPersistence.h"

#include "frameworks/basecore/ZelkUserToken.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

namespace basecore {

KeychainUserSessionPersistence::KeychainUserSessionPersistence(
    std::shared_ptr<KeychainManager> keychainManager, KeychainItem keychainItem,
    std::vector<std::string> otherAllowedAppPaths,
    std::shared_ptr<UserSessionPersistenceProtocol> migrateFrom)
    : _keychain(std::move(keychainManager))
    , _item(std::move(keychainItem))
    , _otherAllowedAppPaths(std::move(otherAllowedAppPaths))
{
    foundation::precondition(_keychain != nullptr, "KeychainUserSessionPersistence needs a keychain manager");
    if (migrateFrom)
        migrate(*migrateFrom);
}

void KeychainUserSessionPersistence::migrate(UserSessionPersistenceProtocol& from)
{
    auto token = from.loadUserToken();
    if (!token)
        return;
    auto existing = _keychain->readPassword(_item);
    if (!existing) {
        LOG_ERROR("Cannot reach the keychain to move the user token there ({}); it stays where it is for now",
                  existing.error().description());
        return;
    }
    if (existing->has_value()) {
        LOG_INFO("The keychain already holds the user token; removing the older copy from the user defaults");
    } else {
        if (!saveUserToken(token))
            return;
        LOG_INFO("Moved the user token from the user defaults to the keychain");
    }
    from.saveUserToken(nullptr);
}

std::shared_ptr<ZelkUserToken> KeychainUserSessionPersistence::loadUserToken()
{
    auto secret = _keychain->readPassword(_item);
    if (!secret) {
        LOG_ERROR("Cannot read the user token from the keychain: {}", secret.error().description());
        return nullptr;
    }
    if (!secret->has_value())
        return nullptr;
    const std::string& text = **secret;
    auto token = ZelkUserToken::fromArchivedData(foundation::Data(text.begin(), text.end()));
    if (!token) {
        LOG_ERROR("The user token in the keychain cannot be read ({}); signed out until the next sign-in",
                  token.error().message);
        return nullptr;
    }
    return std::move(*token);
}

bool KeychainUserSessionPersistence::saveUserToken(const std::shared_ptr<const ZelkUserToken>& token)
{
    if (!token) {
        if (auto error = _keychain->deletePassword(_item)) {
            LOG_ERROR("Cannot remove the user token from the keychain: {}", error->description());
            return false;
        }
        return true;
    }
    auto archive = token->archivedData();
    if (auto error = _keychain->savePassword(_item, std::string(archive.begin(), archive.end()))) {
        LOG_ERROR("Cannot store the user token in the keychain: {}", error->description());
        return false;
    }
    return true;
}

} // namespace basecore
