/*
 * Stands in for the system keychain with a map keyed by service and account. Tests can fill or
 * inspect the map directly, and setting the lock flag makes reads, saves and deletes return one
 * fixed error without touching it.
 */
#pragma once

#include "frameworks/basecore/KeychainManager.h"

#include <map>
#include <string>
#include <utility>

namespace testsupport {

// A keychain kept in memory, for tests that do not look at the Secret Service itself; `locked` makes
// every call fail as a locked keyring does.
class MemoryKeychain final : public basecore::KeychainManager {
public:
    foundation::Result<std::optional<std::string>, foundation::ErrorValue>
    readPassword(const basecore::KeychainItem& item) const override
    {
        if (locked)
            return lockedError();
        // A missing item is a successful read with an empty optional, which keeps it distinct from
        // the error of a locked keychain.
        auto found = items.find({item.service, item.account});
        return found == items.end() ? std::optional<std::string>()
                                    : std::optional<std::string>(found->second);
    }
    std::optional<foundation::ErrorValue> savePassword(const basecore::KeychainItem& item,
                                                       const std::string& secret) const override
    {
        if (locked)
            return lockedError();
        items[{item.service, item.account}] = secret;
        return std::nullopt;
    }
    std::optional<foundation::ErrorValue> deletePassword(const basecore::KeychainItem& item) const override
    {
        if (locked)
            return lockedError();
        // Erasing an absent key does nothing, so deleting an item twice succeeds both times.
        items.erase({item.service, item.account});
        return std::nullopt;
    }

    // Mutable because the overridden save and delete methods are const.
    mutable std::map<std::pair<std::string, std::string>, std::string> items;
    bool locked = false;

private:
    static foundation::ErrorValue lockedError()
    {
        return foundation::ErrorValue("keyring", 1, "The keyring is locked");
    }
};

} // namespace testsupport
