#pragma once

#include "frameworks/basecore/KeychainManager.h"
#include "frameworks/basecore/UserSessionPersistenceProtocol.h"

#include <memory>
#include <string>
#include <vector>

namespace basecore {

class UserDefaultsProtocol;

// The session's token in a keychain item (on this desktop a Secret Service item). The secret is the
// token's archive.
//
// The settings file as a fallback: when made with one, the token goes there, with a warning, only while
// no Secret Service answers, and is read from there while none does. A token found there moves into the
// keychain item as soon as the keychain answers (at start-up, or at the next read), unless the item
// already holds one, which is newer; the copy in the settings file is then removed. A save that reaches
// the keychain also removes it, so the token stays in the clear only for as long as there is no
// keychain to keep it.
//
// `otherAllowedAppPaths` names the other programs that may read the item. The Secret Service grants every
// program of the login session access to the keyring, so the list is kept for the record only.
class KeychainUserSessionPersistence final : public UserSessionPersistenceProtocol {
public:
    KeychainUserSessionPersistence(std::shared_ptr<KeychainManager> keychainManager,
                                   KeychainItem keychainItem, std::vector<std::string> otherAllowedAppPaths,
                                   std::shared_ptr<UserSessionPersistenceProtocol> fallback);

    // The item the main application and the menu-bar helper share.
    static KeychainItem standardItem() { return {"com.corvananet.zelk", "userToken", "Corvana"}; }

    const KeychainItem& keychainItem() const { return _item; }
    const std::vector<std::string>& otherAllowedAppPaths() const { return _otherAllowedAppPaths; }

    std::shared_ptr<ZelkUserToken> loadUserToken() override;
    bool saveUserToken(const std::shared_ptr<const ZelkUserToken>& token) override;

private:
    // Moves a token left in the fallback into the keychain when the keychain answers.
    void moveFromFallback();

    std::shared_ptr<KeychainManager> _keychain;
    KeychainItem _item;
    std::vector<std::string> _otherAllowedAppPaths;
    std::shared_ptr<UserSessionPersistenceProtocol> _fallback;
};

// The session persistence of a program: the shared keychain item, with `defaults` (the settings file)
// as the fallback for when no Secret Service answers. The common user default "EnableKeychain" does not
// choose the place: a token is a secret, and the settings file keeps it in the clear.
std::shared_ptr<UserSessionPersistenceProtocol>
makeUserSessionPersistence(std::shared_ptr<UserDefaultsProtocol> defaults,
                           std::vector<std::string> otherAllowedAppPaths);

} // namespace basecore
