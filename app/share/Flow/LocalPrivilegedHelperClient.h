#pragma once

#include "app/services/PrivilegedHelperXPCClientProtocol.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace app {

// The privileged helper's audio operations, done in the app's own process until the helper tool runs
// them: the driver bundle is copied into the drivers' folder (no root needed, as that folder is the
// user's own or redirected), and the sound server's device of the driver is reloaded.
//
// Like the helper, it installs only the application's own embedded driver: the path it is handed must
// resolve to the embedded bundle's real location, and the bundle must be plain folders and files (no
// links that could pull in something from elsewhere) with an information list that names a version.
// Replies come on a background queue.
class LocalPrivilegedHelperClient final : public PrivilegedHelperXPCClientProtocol,
                                          public std::enable_shared_from_this<LocalPrivilegedHelperClient> {
public:
    // Reloads the driver's device in the sound server; false when there is no server or it refused.
    using ReloadDevice = std::function<bool()>;
    LocalPrivilegedHelperClient(std::optional<std::filesystem::path> embeddedDriver,
                                std::filesystem::path installFolder, ReloadDevice reloadDevice);

    void installAudioDriver(const std::filesystem::path& path, InstallationReply reply) override;
    void updateAudioDriver(const std::filesystem::path& path, InstallationReply reply) override;
    void restartCoreAudio(std::function<void(bool restarted)> reply) override;

    // The copy itself, synchronous: for the two operations above and for tests.
    AudioDriverInstallationStatus install(const std::filesystem::path& path) const;

private:
    std::optional<std::filesystem::path> _embeddedDriver;
    std::filesystem::path _installFolder;
    ReloadDevice _reloadDevice;
};

} // namespace app
