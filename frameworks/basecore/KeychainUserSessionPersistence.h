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
// stays in the clear. When the keychain cannot be reached, the old copy stays where it is: it is read
// while the keychain does not answer, moved as soon as it does (or at the next start), and removed by
// the next save (a sign-in or a sign-out), so that it never outlives the session it belongs to.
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
    void migrate(const std::shared_ptr<UserSessionPersistenceProtocol>& from);
    void dropUnmigratedCopy();

    std::shared_ptr<KeychainManager> _keychain;
    KeychainItem _item;
    std::vector<std::string> _otherAllowedAppPaths;
    // The store whose token could not be moved yet, because the keychain did not answer.
    std::shared_ptr<UserSessionPersistenceProtocol> _unmigrated;
};

// The session persistence of a program: with `useKeychain` (the common user default "EnableKeychain",
// read once at start-up) the shared keychain item, migrating a token left in `defaults` when
// `migrateFromDefaults`; otherwise `defaults` itself.
std::shared_ptr<UserSessionPersistenceProtocol>
makeUserSessionPersistence(std::shared_ptr<UserDefaultsProtocol> defaults, bool useKeychain,
                           std::vector<std::string> otherAllowedAppPaths, bool migrateFromDefaults);

} // namespace basecore
