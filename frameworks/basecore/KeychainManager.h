#pragma once

#include "platform/foundation/ErrorValue.h"
#include "platform/foundation/Result.h"

#include <optional>
#include <string>

namespace basecore {

// One secret of the user's keychain: on this desktop an item of the Secret Service (the keyring of the
// login session), found by its service and account attributes; the label is what keyring tools show.
struct KeychainItem {
    std::string service;
    std::string account;
    std::string label;
    bool operator==(const KeychainItem&) const = default;
};

// Reads and writes keychain items through the Secret Service (libsecret) on the session bus.
//
// Calls are synchronous and go over D-Bus, like the platform's keychain calls; they are made rarely (at
// start-up, sign-in and sign-out). An unavailable or locked service is an error value, never a crash, and
// no secret ever appears in an error or a log line. The operations are virtual so that a test can stand
// in for a keyring that does not answer.
class KeychainManager {
public:
    KeychainManager() = default;
    virtual ~KeychainManager() = default;

    // The item's secret; absent when there is no such item.
    virtual foundation::Result<std::optional<std::string>, foundation::ErrorValue>
    readPassword(const KeychainItem& item) const;
    // Creates the item in the default collection or replaces its secret.
    virtual std::optional<foundation::ErrorValue> savePassword(const KeychainItem& item,
                                                               const std::string& secret) const;
    // Removes the item; removing an item that does not exist succeeds.
    virtual std::optional<foundation::ErrorValue> deletePassword(const KeychainItem& item) const;
};

} // namespace basecore
