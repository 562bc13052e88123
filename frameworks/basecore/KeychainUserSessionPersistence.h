#pragma once

#include "frameworks/basecore/KeychainManager.h"
#include "frameworks/basecore/UserSessionPersistence.h"

#include <memory>
#include <string>
#include <vector>

namespace basecore {

// The session's token in a keychain item, for when the common user default "EnableKeychain" is set. The
// secret is the token's archive.
//
// Migration: when made with a store to migrate from, a token found there moves into the keychain item
// (unless the item already holds one, which is newer) and is then removed from that store, so no copy
// stays in the clear. When the keychain cannot be reached, the old copy stays where it is and is tried
// again at the next start: nothing is lost.
//
// `otherAllowedAppPaths` names the other programs that may read the item. The Secret Service grants every
// program of the login session access to the keyring, so the list is kept for the record only.
class KeychainUserSessionPersistence final : public UserSessionPersistenceProtocol {
public:
    KeychainUserSessionPersistence(std::shared_ptr<KeychainManager> keychainManager,
                                   KeychainItem keychainItem, std::vector<std::string> otherAllowedAppPaths,
                                   std::shared_ptr<UserSessionPersistenceProtocol> migrateFrom);

    // The item the main application and the menu-bar helper share.
    static KeychainItem standardItem() { return {"com.corvananet.zelk", "userToken", "Corvana"}; }

    const KeychainItem& keychainItem() const { return _item; }
    const std::vector<std::string>& otherAllowedAppPaths() const { return _otherAllowedAppPaths; }

    std::shared_ptr<ZelkUserToken> loadUserToken() override;
    bool saveUserToken(const std::shared_ptr<const ZelkUserToken>& token) override;

private:
    void migrate(UserSessionPersistenceProtocol& from);

    std::shared_ptr<KeychainManager> _keychain;
    KeychainItem _item;
    std::vector<std::string> _otherAllowedAppPaths;
};

} // namespace basecore
