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
        migrate(migrateFrom);
}

void KeychainUserSessionPersistence::migrate(const std::shared_ptr<UserSessionPersistenceProtocol>& from)
{
    auto token = from->loadUserToken();
    if (!token) {
        _unmigrated.reset();
        return;
    }
    auto existing = _keychain->readPassword(_item);
    if (!existing) {
        LOG_ERROR("Cannot reach the keychain to move the user token there ({}); it stays where it is for now",
                  existing.error().description());
        _unmigrated = from;
        return;
    }
    _unmigrated.reset();
    if (existing->has_value()) {
        LOG_INFO("The keychain already holds the user token; removing the older copy from the user defaults");
    } else {
        auto archive = token->archivedData();
        if (auto error = _keychain->savePassword(_item, std::string(archive.begin(), archive.end()))) {
            LOG_ERROR("Cannot store the user token in the keychain ({}); it stays where it is for now",
                      error->description());
            _unmigrated = from;
            return;
        }
        LOG_INFO("Moved the user token from the user defaults to the keychain");
    }
    from->saveUserToken(nullptr);
}

void KeychainUserSessionPersistence::dropUnmigratedCopy()
{
    if (!_unmigrated)
        return;
    _unmigrated->saveUserToken(nullptr);
    _unmigrated.reset();
}

std::shared_ptr<ZelkUserToken> KeychainUserSessionPersistence::loadUserToken()
{
    if (auto unmigrated = _unmigrated)
        migrate(unmigrated);
    auto secret = _keychain->readPassword(_item);
    if (!secret) {
        LOG_ERROR("Cannot read the user token from the keychain: {}", secret.error().description());
        if (_unmigrated) {
            LOG_WARNING("Using the user token not yet moved to the keychain");
            return _unmigrated->loadUserToken();
        }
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
    // The old copy belongs to the session being replaced or ended.
    dropUnmigratedCopy();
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

std::shared_ptr<UserSessionPersistenceProtocol>
makeUserSessionPersistence(std::shared_ptr<UserDefaultsProtocol> defaults, bool useKeychain,
                           std::vector<std::string> otherAllowedAppPaths, bool migrateFromDefaults)
{
    auto inDefaults = std::make_shared<UserDefaultsSessionPersistence>(std::move(defaults));
    if (!useKeychain)
        return inDefaults;
    return std::make_shared<KeychainUserSessionPersistence>(
        std::make_shared<KeychainManager>(), KeychainUserSessionPersistence::standardItem(),
        std::move(otherAllowedAppPaths), migrateFromDefaults ? inDefaults : nullptr);
}

} // namespace basecore
