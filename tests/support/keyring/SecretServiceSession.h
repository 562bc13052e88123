#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace foundation {
class Process;
}

namespace testsupport {

// A private D-Bus session bus with gnome-keyring's Secret Service on it, unlocked with an empty
// password, for the keychain tests of one test process. The keyring lives in the test's temporary home;
// this process's DBUS_SESSION_BUS_ADDRESS points at the bus from `start()` on, so libsecret and
// `secret-tool` use it.
//
// One per test process, started by the first test that needs it and ended when the process exits: the
// process's connection to the session bus is made once and kept, so a second bus could not be reached.
class SecretServiceSession final {
public:
    // Why the service could not be started; absent when it runs.
    static std::optional<std::string> startShared();

    SecretServiceSession();
    ~SecretServiceSession();

    // `secret-tool lookup service <service> account <account>`: the secret, or absent when the tool
    // finds no item.
    static std::optional<std::string> lookUp(const std::string& service, const std::string& account);
    // Another program replacing the item (`secret-tool clear`, then `secret-tool store`).
    static bool store(const std::string& service, const std::string& account, const std::string& secret);

private:
    std::optional<std::string> start();

    std::unique_ptr<foundation::Process> _bus;
    std::unique_ptr<foundation::Process> _keyring;
    std::filesystem::path _folder;
};

} // namespace testsupport
