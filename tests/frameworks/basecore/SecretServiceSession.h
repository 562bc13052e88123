#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace foundation {
class Process;
}

namespace basecoretest {

// A private D-Bus session bus with gnome-keyring's Secret Service on it, unlocked with an empty
// password, for the keychain tests of one test process. The keyring lives in the test's temporary home;
// this process's DBUS_SESSION_BUS_ADDRESS points at the bus from `start()` on, so libsecret and
// `secret-tool` use it.
class SecretServiceSession final {
public:
    SecretServiceSession();
    ~SecretServiceSession();

    // Why the service could not be started; absent when it runs.
    std::optional<std::string> start();

    // `secret-tool lookup service <service> account <account>`: the secret, or absent when the tool
    // finds no item.
    static std::optional<std::string> lookUp(const std::string& service, const std::string& account);
    // `secret-tool store`, for items made outside the program.
    static bool store(const std::string& service, const std::string& account, const std::string& secret);

private:
    std::unique_ptr<foundation::Process> _bus;
    std::unique_ptr<foundation::Process> _keyring;
    std::filesystem::path _folder;
};

} // namespace basecoretest
