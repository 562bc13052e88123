#pragma once

#include "platform/foundation/ErrorValue.h"
#include "platform/foundation/Result.h"

#include <future>
#include <optional>
#include <string>
#include <vector>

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
// start-up, sign-in and sign-out). What start-up reads can be fetched ahead, on a background thread. An
// unavailable or locked service is an error value, never a crash, and no secret ever appears in an error or a
// log line. The operations are virtual so that a test can stand in for a keyring that does not answer.
class KeychainManager {
public:
    KeychainManager() = default;
    virtual ~KeychainManager() = default;

    // Reads these items on a background thread now, so that the first read of each (at start-up) finds
    // its answer ready or on its way instead of making the whole trip over D-Bus then. That read takes
    // the answer, waiting for it if it is still coming, and later reads ask the service again; saving or
    // deleting an item first drops its answer. Any thread; the secrets stay in memory until read.
    // The returned future is ready once every answer has come.
    static std::shared_future<void> prefetchInBackground(std::vector<KeychainItem> items);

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
