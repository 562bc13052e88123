#include "frameworks/basecore/KeychainUserSessionPersistence.h"

#include "frameworks/basecore/UserDefaultsSessionPersistence.h"
#include "frameworks/basecore/ZelkUserToken.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

namespace basecore {

KeychainUserSessionPersistence::KeychainUserSessionPersistence(
    std::shared_ptr<KeychainManager> keychainManager, KeychainItem keychainItem,
    std::vector<std::string> otherAllowedAppPaths, std::shared_ptr<UserSessionPersistenceProtocol> fallback)
    : _keychain(std::move(keychainManager))
    , _item(std::move(keychainItem))
    , _otherAllowedAppPaths(std::move(otherAllowedAppPaths))
    , _fallback(std::move(fallback))
{
    foundation::precondition(_keychain != nullptr, "KeychainUserSessionPersistence needs a keychain manager");
    moveFromFallback();
}

void KeychainUserSessionPersistence::moveFromFallback()
{
    if (!_fallback)
        return;
    auto token = _fallback->loadUserToken();
    if (!token)
        return;
    auto existing = _keychain->readPassword(_item);
    if (!existing) {
        LOG_WARNING(
            "No Secret Service answers ({}); the user token stays in the settings file until one does",
            existing.error().description());
        return;
    }
    if (existing->has_value()) {
        LOG_INFO("The keychain already holds the user token; removing the older copy from the settings file");
    } else {
        auto archive = token->archivedData();
        if (auto error = _keychain->savePassword(_item, std::string(archive.begin(), archive.end()))) {
            LOG_WARNING("Cannot store the user token in the keychain ({}); it stays in the settings file "
                        "until the keychain takes it",
                        error->description());
            return;
        }
        LOG_INFO("Moved the user token from the settings file to the keychain");
    }
    _fallback->saveUserToken(nullptr);
}

std::shared_ptr<ZelkUserToken> KeychainUserSessionPersistence::loadUserToken()
{
    moveFromFallback();
    auto secret = _keychain->readPassword(_item);
    if (!secret) {
        if (_fallback) {
            LOG_WARNING("No Secret Service answers ({}); reading the user token from the settings file",
                        secret.error().description());
            return _fallback->loadUserToken();
        }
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
        // A sign-out: no copy may stay anywhere.
        if (_fallback)
            _fallback->saveUserToken(nullptr);
        if (auto error = _keychain->deletePassword(_item)) {
            LOG_ERROR("Cannot remove the user token from the keychain: {}", error->description());
            return false;
        }
        return true;
    }
    auto archive = token->archivedData();
    if (auto error = _keychain->savePassword(_item, std::string(archive.begin(), archive.end()))) {
        if (_fallback) {
            LOG_WARNING("No Secret Service takes the user token ({}); keeping it in the settings file until "
                        "one does",
                        error->description());
            return _fallback->saveUserToken(token);
        }
        LOG_ERROR("Cannot store the user token in the keychain: {}", error->description());
        return false;
    }
    // The copy of an earlier session kept while the keychain was away is out of date.
    if (_fallback)
        _fallback->saveUserToken(nullptr);
    return true;
}

std::shared_ptr<UserSessionPersistenceProtocol>
makeUserSessionPersistence(std::shared_ptr<UserDefaultsProtocol> defaults,
                           std::vector<std::string> otherAllowedAppPaths)
{
    return std::make_shared<KeychainUserSessionPersistence>(
        std::make_shared<KeychainManager>(), KeychainUserSessionPersistence::standardItem(),
        std::move(otherAllowedAppPaths),
        std::make_shared<UserDefaultsSessionPersistence>(std::move(defaults)));
}

} // namespace basecore
