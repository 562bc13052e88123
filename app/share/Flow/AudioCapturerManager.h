#pragma once

#include "app/services/PrivilegedHelperXPCClientProtocol.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace common {
class FileManagerProtocol;
}
namespace talvo {
template <typename T> class Property;
template <typename T> class ManuallyRecalculatedDerivedProperty;
} // namespace talvo

namespace app {

// The audio driver's two copies: the one the application carries and the one installed for the sound
// server.
class AudioDriverProtocol {
public:
    virtual ~AudioDriverProtocol() = default;
    // Something exists where the installed driver belongs.
    virtual bool audioDriverInstalled() const = 0;
    // Absent when the application has no resource folder.
    virtual std::optional<std::filesystem::path> embededAudioDriverPath() const = 0;
    // "CFBundleShortVersionString" of each copy's information list; absent when unreadable.
    virtual std::optional<std::string> embeddedAudioDriverVersion() const = 0;
    virtual std::optional<std::string> installedAudioDriverVersion() const = 0;
};

class AudioDriver final : public AudioDriverProtocol {
public:
    static constexpr const char* bundleName = "Corvana Audio.driver";
    // `resourceFolder`: the application's resources; `installFolder`: where installed drivers live.
    AudioDriver(std::shared_ptr<common::FileManagerProtocol> fileManager,
                std::optional<std::filesystem::path> resourceFolder, std::filesystem::path installFolder);

    // The folder drivers are installed in: $CORVANA_AUDIO_PLUGIN_DIR when set, else the user's data
    // folder's "Audio/Plug-Ins/HAL".
    static std::filesystem::path defaultInstallFolder();

    bool audioDriverInstalled() const override;
    std::optional<std::filesystem::path> embededAudioDriverPath() const override;
    std::optional<std::string> embeddedAudioDriverVersion() const override;
    std::optional<std::string> installedAudioDriverVersion() const override;
    std::filesystem::path installedAudioDriverPath() const { return _installFolder / bundleName; }

private:
    std::optional<std::string> version(const std::filesystem::path& infoList) const;

    std::shared_ptr<common::FileManagerProtocol> _fileManager;
    std::optional<std::filesystem::path> _resourceFolder;
    std::filesystem::path _installFolder;
};

class AudioCapturerManagerProtocol {
public:
    using Reply = std::function<void(AudioDriverInstallationStatus)>;
    virtual ~AudioCapturerManagerProtocol() = default;
    // Whether the driver is installed, as last recalculated (at creation and after each installation or
    // update through the helper).
    virtual std::shared_ptr<const talvo::Property<bool>> audioCapturerInstalled() const = 0;
    virtual void installAudioCapturer(Reply reply) = 0;
    // Updates the installed driver when the embedded one is newer. Never replies while the driver is
    // not installed.
    virtual void updateAudioCapturerIfNecessary(Reply completion) = 0;
};

// Replies reach the caller on the main queue.
class AudioCapturerManager final : public AudioCapturerManagerProtocol,
                                   public std::enable_shared_from_this<AudioCapturerManager> {
public:
    AudioCapturerManager(std::shared_ptr<PrivilegedHelperXPCClientProtocol> privilegedHelperXPCClient,
                         std::shared_ptr<AudioDriverProtocol> audioDriver);
    ~AudioCapturerManager() override;

    std::shared_ptr<const talvo::Property<bool>> audioCapturerInstalled() const override;
    void installAudioCapturer(Reply reply) override;
    void updateAudioCapturerIfNecessary(Reply completion) override;

private:
    void updateAudioDriver(Reply completion);
    bool audioDriverVersionOutdated() const;

    std::shared_ptr<PrivilegedHelperXPCClientProtocol> _privilegedHelperXPCClient;
    std::shared_ptr<AudioDriverProtocol> _audioDriver;
    std::shared_ptr<talvo::ManuallyRecalculatedDerivedProperty<bool>> _audioCapturerInstalled;
};

} // namespace app
