#pragma once

#include "app/maintenance/PrivilegedHelperInstaller.h"
#include "app/services/PrivilegedHelperXPCClientProtocol.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace app {

class PrivilegedHelperConnection;

// The label of the privileged helper: its socket's service name and its program's file name.
inline constexpr const char* kPrivilegedHelperMachServiceName = "com.corvananet.PrivilegedHelper";

// The application's link to the privileged helper, which installs the computer-audio driver and
// restarts the audio service for it. Before a driver request the helper is checked: installed (its
// program and version side file in the system folder), then its version asked over the socket. It is
// installed (with an administrator's consent) when missing, and replaced only by a newer copy that
// bears the digest the application was built with; an older or equal copy of the application's leaves
// it in place.
//
// Requests are made on the main thread and their replies come there. The connection is cached and
// handed out on the main queue; its blocking exchanges and the authorisation run on a background
// queue. A connection the helper has closed is dropped ("Privileged Helper: XPC Connection
// Invalidated") and the next request connects anew.
class PrivilegedHelperXPCClient final : public PrivilegedHelperXPCClientProtocol,
                                        public std::enable_shared_from_this<PrivilegedHelperXPCClient> {
public:
    using Executor = std::function<void(std::function<void()>)>;
    using ReloadDevice = std::function<bool()>;

    struct Configuration {
        HelperInstallRequest install;
        std::shared_ptr<PrivilegedHelperAuthoriser> authoriser;
        // After the helper has installed the driver or restarted the audio service, the driver's device
        // is reloaded in the user's sound server (where the helper cannot reach). May be empty.
        ReloadDevice reloadDevice;
        // Where blocking work runs and where replies are delivered; the dispatch queues when empty.
        Executor background;
        Executor main;
    };

    static std::shared_ptr<PrivilegedHelperXPCClient> create(Configuration configuration);

    // The standard set-up of the running application: its own helper beside its program, the
    // standard locations, pkexec, the dispatch queues.
    static Configuration standardConfiguration(std::filesystem::path driversFolder,
                                               ReloadDevice reloadDevice);

    void installAudioDriver(const std::filesystem::path& path, InstallationReply reply) override;
    void updateAudioDriver(const std::filesystem::path& path, InstallationReply reply) override;
    void restartCoreAudio(std::function<void(bool restarted)> reply) override;

    // Whether a connection is cached. Main thread.
    bool hasConnection() const { return static_cast<bool>(_connection); }

private:
    enum class DriverRequest { install, update };
    using Completion = std::function<void(std::optional<AudioDriverInstallationError>)>;
    using Exchange = std::function<void(std::optional<nlohmann::json>)>;

    explicit PrivilegedHelperXPCClient(Configuration configuration);

    void driverRequest(DriverRequest kind, const std::filesystem::path& path, InstallationReply reply);
    std::shared_ptr<PrivilegedHelperConnection> prepareXPC();
    // Sends `request` off the main thread; `done` gets the reply on the main thread, or nothing when the
    // connection failed (logged, and the connection dropped).
    void exchange(const nlohmann::json& request, Exchange done);
    bool checkIfPrivilegedHelperExists() const;
    void checkHelperVersionAndUpdateIfNecessary(const std::string& promptText, Completion completion);
    void installPrivilegedHelper(const std::string& promptText, Completion completion);
    // Reloads the driver's device off the main thread (when there is a way to), then `then` on it.
    void reloadDevice(std::function<void(bool reloaded)> then);

    Configuration _configuration;
    std::shared_ptr<PrivilegedHelperConnection> _connection;
    std::string _audioDriverInstallPromptText;
    std::string _audioDriverUpdatePromptText;
};

} // namespace app
