#pragma once

#include <filesystem>
#include <functional>

namespace app {

enum class AudioDriverInstallationError {
    userCanceled,
    bless,
    noAudioDriverInMainBundle,
    authorization,
    unknown
};

// The result of installing or updating the audio driver.
struct AudioDriverInstallationStatus {
    enum class Kind { failure, success, noInstallRequired };
    Kind kind = Kind::success;
    AudioDriverInstallationError error = AudioDriverInstallationError::unknown; // with `failure`

    static AudioDriverInstallationStatus failure(AudioDriverInstallationError error)
    {
        return {Kind::failure, error};
    }
    static AudioDriverInstallationStatus success() { return {Kind::success, {}}; }
    static AudioDriverInstallationStatus noInstallRequired() { return {Kind::noInstallRequired, {}}; }
    bool operator==(const AudioDriverInstallationStatus& other) const
    {
        return kind == other.kind && (kind != Kind::failure || error == other.error);
    }
};

// The privileged helper: the operations on the system that the app may not do itself. Replies may come
// on any thread.
class PrivilegedHelperXPCClientProtocol {
public:
    using InstallationReply = std::function<void(AudioDriverInstallationStatus)>;
    virtual ~PrivilegedHelperXPCClientProtocol() = default;
    // Installs the driver bundle at `path`, which must be the application's own embedded copy.
    virtual void installAudioDriver(const std::filesystem::path& path, InstallationReply reply) = 0;
    virtual void updateAudioDriver(const std::filesystem::path& path, InstallationReply reply) = 0;
    // Restarts the system's audio service for the driver; true when it was restarted.
    virtual void restartCoreAudio(std::function<void(bool restarted)> reply) = 0;
};

} // namespace app
