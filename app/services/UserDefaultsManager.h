#pragma once

#include "frameworks/basecore/Cluster.h"
#include "frameworks/basecore/KeychainManager.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/DispatchQueue.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace basecore {
class UserDefaultsProtocol;
}

namespace app {

// The settings the join screen and the cluster pickers remember between runs. Each requirement hands out
// the manager's stored property itself: callers read, set and observe it, and every change is stored
// at once.
class UserDefaultsManagerProtocol {
public:
    virtual ~UserDefaultsManagerProtocol() = default;

    virtual const std::shared_ptr<talvo::StoredProperty<std::string>>& lastEnteredMeetingID() const = 0;
    virtual const std::shared_ptr<talvo::StoredProperty<std::string>>& lastEnteredPasscode() const = 0;
    virtual const std::shared_ptr<talvo::StoredProperty<basecore::Cluster>>& lastSelectedCluster() const = 0;
    virtual const std::shared_ptr<talvo::StoredProperty<basecore::Cluster>>& loginCluster() const = 0;
};

// Mirrors the last meeting ID and passcode typed in, the last cluster chosen for a meeting and the one
// chosen for signing in into stored properties.
//
// At construction the values are loaded (a missing value gives the empty text or the production
// cluster), and only then are the change handlers installed, so loading never writes anything back.
// The meeting ID and the clusters (as the absolute text of their web URLs) are stored in the user
// defaults. A stored cluster that is no absolute URL with a host is logged and ignored; the production
// cluster stays until a cluster is chosen, which replaces the stored text.
//
// The passcode is a secret, so it is kept in the keychain (`passcodeKeychainItem()`), never in the
// defaults file. A passcode an older version left in the defaults is moved into the keychain and removed
// from the defaults; while the keychain cannot be reached it is read from there and removed all the same.
// A keychain that cannot be reached or written is logged (without the secret) and the passcode then
// lives in memory only for the run.
//
// The keychain answers over D-Bus and can take seconds when the keyring is busy, so a changed passcode
// is written on a serial queue of the manager's own, in the order of the changes; the manager waits for
// what it queued when it goes.
//
// Main thread only, like the properties it owns.
class UserDefaultsManager final : public UserDefaultsManagerProtocol {
public:
    static basecore::KeychainItem passcodeKeychainItem()
    {
        return {"com.corvananet.zelk", "lastEnteredPasscode", "Corvana meeting passcode"};
    }

    UserDefaultsManager(std::shared_ptr<basecore::UserDefaultsProtocol> defaults,
                        std::shared_ptr<basecore::KeychainManager> keychain);
    ~UserDefaultsManager();
    UserDefaultsManager(const UserDefaultsManager&) = delete;
    UserDefaultsManager& operator=(const UserDefaultsManager&) = delete;

    // Waits until every passcode change so far has reached the keychain (or failed and been logged).
    void waitForStoredPasscode() const;

    const std::shared_ptr<talvo::StoredProperty<std::string>>& lastEnteredMeetingID() const override
    {
        return _lastEnteredMeetingID;
    }
    const std::shared_ptr<talvo::StoredProperty<std::string>>& lastEnteredPasscode() const override
    {
        return _lastEnteredPasscode;
    }
    const std::shared_ptr<talvo::StoredProperty<basecore::Cluster>>& lastSelectedCluster() const override
    {
        return _lastSelectedCluster;
    }
    const std::shared_ptr<talvo::StoredProperty<basecore::Cluster>>& loginCluster() const override
    {
        return _loginCluster;
    }

private:
    void load();
    void loadPasscode();
    void storePasscode();
    void loadCluster(std::string_view key, talvo::StoredProperty<basecore::Cluster>& property);
    void installChangeHandlers();
    void onChange(const std::shared_ptr<talvo::UntypedProperty>& property, std::function<void()> handler);

    std::shared_ptr<basecore::UserDefaultsProtocol> _defaults;
    std::shared_ptr<basecore::KeychainManager> _keychain;
    std::unique_ptr<foundation::DispatchQueue> _keychainWrites;
    std::shared_ptr<talvo::StoredProperty<std::string>> _lastEnteredMeetingID;
    std::shared_ptr<talvo::StoredProperty<std::string>> _lastEnteredPasscode;
    std::shared_ptr<talvo::StoredProperty<basecore::Cluster>> _lastSelectedCluster;
    std::shared_ptr<talvo::StoredProperty<basecore::Cluster>> _loginCluster;
    // The handlers refer to this manager, and the properties may outlive it in their callers' hands, so
    // the manager ends its subscriptions when it goes.
    talvo::Lifetime _lifetime;
};

} // namespace app
