/*
 * Reads the state of the audio driver on disk and has the privileged helper install or update it.
 * AudioDriver answers where the embedded and installed copies are and which versions they carry;
 * AudioCapturerManager compares those versions, passes the embedded path to the helper and
 * refreshes its installed flag after each helper reply. That flag is a cached value: it does not
 * follow the disk until it is recalculated.
 */
#include "app/share/Flow/AudioCapturerManager.h"

#include "app/maintenance/VersionComparator.h"

#include "frameworks/common/FileManagerProtocol.h"
#include "frameworks/talvo/ManuallyRecalculatedDerivedProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/StandardPaths.h"

#include <cstdlib>

namespace app {

namespace {

// Relative to the driver bundle, so the same path finds the information list in both the embedded
// and the installed copy.
const std::filesystem::path kInfoList = std::filesystem::path("Contents") / "Info.plist";

} // namespace

// The audio driver.

AudioDriver::AudioDriver(std::shared_ptr<common::FileManagerProtocol> fileManager,
                         std::optional<std::filesystem::path> resourceFolder,
                         std::filesystem::path installFolder)
    : _fileManager(std::move(fileManager))
    , _resourceFolder(std::move(resourceFolder))
    , _installFolder(std::move(installFolder))
{
    static const bool reflected =
        foundation::reflectClass("AudioDriver", foundation::StoredProperties<AudioDriver>()
                                                    .add("resourceFolder", &AudioDriver::_resourceFolder)
                                                    .add("installFolder", &AudioDriver::_installFolder));
    (void)reflected;
}

std::filesystem::path AudioDriver::defaultInstallFolder()
{
    // A variable that is set but empty counts as unset; otherwise the driver path would become
    // relative to the working directory.
    if (const char* folder = std::getenv("CORVANA_AUDIO_PLUGIN_DIR"); folder && *folder)
        return folder;
    return foundation::StandardPaths::appData() / "Audio" / "Plug-Ins" / "HAL";
}

bool AudioDriver::audioDriverInstalled() const
{
    // Existence is the whole test. A damaged bundle still counts as installed, and its missing
    // version later makes it count as out of date.
    return _fileManager->fileExists(installedAudioDriverPath());
}

std::optional<std::filesystem::path> AudioDriver::embededAudioDriverPath() const
{
    // The path is built without looking at the disk, so a value here does not mean that the driver
    // is really among the resources.
    if (!_resourceFolder)
        return std::nullopt;
    return *_resourceFolder / bundleName;
}

std::optional<std::string> AudioDriver::version(const std::filesystem::path& infoList) const
{
    // Every failure ends in an absent version: an unreadable file, data that is no property list,
    // a root that is no dictionary, or a key that is missing or not a string. Callers cannot tell
    // these apart.
    auto data = _fileManager->contents(infoList);
    if (!data)
        return std::nullopt;
    auto list = foundation::PropertyList::read(*data);
    if (!list)
        return std::nullopt;
    const auto* dictionary = list.value().dictionary();
    if (!dictionary)
        return std::nullopt;
    auto found = dictionary->find("CFBundleShortVersionString");
    if (found == dictionary->end() || !found->second.string())
        return std::nullopt;
    return *found->second.string();
}

std::optional<std::string> AudioDriver::embeddedAudioDriverVersion() const
{
    // Without a resource folder the list is looked for at an empty path, which has no version.
    auto path = embededAudioDriverPath();
    return version(path ? *path / kInfoList : std::filesystem::path());
}

std::optional<std::string> AudioDriver::installedAudioDriverVersion() const
{
    return version(installedAudioDriverPath() / kInfoList);
}

// The capturer manager.

AudioCapturerManager::AudioCapturerManager(
    std::shared_ptr<PrivilegedHelperXPCClientProtocol> privilegedHelperXPCClient,
    std::shared_ptr<AudioDriverProtocol> audioDriver)
    : _privilegedHelperXPCClient(std::move(privilegedHelperXPCClient))
    , _audioDriver(std::move(audioDriver))
    , _audioCapturerInstalled(std::make_shared<talvo::ManuallyRecalculatedDerivedProperty<bool>>(
          [driver = _audioDriver] { return driver->audioDriverInstalled(); }))
{
    static const bool reflected = foundation::reflectClass(
        "AudioCapturerManager",
        foundation::StoredProperties<AudioCapturerManager>().add(
            "audioCapturerInstalled", &AudioCapturerManager::_audioCapturerInstalled));
    (void)reflected;
}

AudioCapturerManager::~AudioCapturerManager() = default;

std::shared_ptr<const talvo::Property<bool>> AudioCapturerManager::audioCapturerInstalled() const
{
    return _audioCapturerInstalled;
}

void AudioCapturerManager::installAudioCapturer(Reply reply)
{
    auto path = _audioDriver->embededAudioDriverPath();
    // This reply is given directly, before the method returns, and the installed flag is left as
    // it was.
    if (!path) {
        LOG_WARNING("No audio driver exists in the main bundle, unable to perform installation.");
        if (reply)
            reply(AudioDriverInstallationStatus::failure(
                AudioDriverInstallationError::noAudioDriverInMainBundle));
        return;
    }
    std::weak_ptr<AudioCapturerManager> weakSelf = weak_from_this();
    _privilegedHelperXPCClient->installAudioDriver(
        *path, [weakSelf, reply](AudioDriverInstallationStatus status) {
            // The helper's reply is moved to the main queue, where the property is recalculated.
            // The caller gets its reply even if the manager is gone by then; only the
            // recalculation is skipped.
            foundation::DispatchQueue::main().async([weakSelf, reply, status] {
                // The reply runs before the recalculation, so a caller reading the installed flag
                // inside it still sees the old value. Work that depends on the new value has to be
                // queued behind this block.
                if (reply)
                    reply(status);
                if (auto self = weakSelf.lock())
                    self->_audioCapturerInstalled->recalculate();
            });
        });
}

void AudioCapturerManager::updateAudioCapturerIfNecessary(Reply completion)
{
    // Tests the cached flag. If the driver was removed from disk since the last recalculation,
    // this still passes; the installed version is then absent, the driver counts as out of date,
    // and the update goes ahead.
    if (!_audioCapturerInstalled->value()) {
        LOG_INFO("Audio driver not installed, not performing updates.");
        return;
    }
    if (audioDriverVersionOutdated()) {
        std::weak_ptr<AudioCapturerManager> weakSelf = weak_from_this();
        // The completion is wrapped so that the outcome is logged and an empty completion is
        // tolerated, since updateAudioDriver() calls what it is given without a check.
        updateAudioDriver([weakSelf, completion](AudioDriverInstallationStatus status) {
            if (auto self = weakSelf.lock()) {
                std::string version = self->_audioDriver->embeddedAudioDriverVersion().value_or("unknown");
                if (status.kind == AudioDriverInstallationStatus::Kind::success)
                    LOG_INFO("Audio driver outdated, performing installation of the latest version {}.",
                             version);
                else if (status.kind == AudioDriverInstallationStatus::Kind::failure)
                    LOG_INFO(
                        "Audio driver outdated, but failed to perform installation of the latest version {}.",
                        version);
            }
            if (completion)
                completion(status);
        });
        return;
    }
    // With nothing to do, the reply comes synchronously, before this method returns, so the caller
    // must be ready for it during the call.
    if (completion)
        completion(AudioDriverInstallationStatus::noInstallRequired());
    LOG_INFO("Audio driver up to date with the latest version {}, skipping installation.",
             _audioDriver->installedAudioDriverVersion().value_or("unknown"));
}

void AudioCapturerManager::updateAudioDriver(Reply completion)
{
    auto path = _audioDriver->embededAudioDriverPath();
    if (!path) {
        LOG_WARNING("No audio driver exists in the main bundle, unable to perform installation.");
        completion(
            AudioDriverInstallationStatus::failure(AudioDriverInstallationError::noAudioDriverInMainBundle));
        return;
    }
    std::weak_ptr<AudioCapturerManager> weakSelf = weak_from_this();
    _privilegedHelperXPCClient->updateAudioDriver(
        *path, [weakSelf, completion](AudioDriverInstallationStatus status) {
            foundation::DispatchQueue::main().async([weakSelf, completion, status] {
                // Unlike an installation, the flag is refreshed before the completion runs, so the
                // completion sees the current value.
                if (auto self = weakSelf.lock())
                    self->_audioCapturerInstalled->recalculate();
                completion(status);
            });
        });
}

bool AudioCapturerManager::audioDriverVersionOutdated() const
{
    auto embedded = _audioDriver->embeddedAudioDriverVersion();
    // Without an embedded version there is nothing to show that an update would help, so the
    // installed driver is left alone.
    if (!embedded) {
        LOG_WARNING(
            "Unable to find the version of the embeded audio driver, assuming it is not out of date.");
        return false;
    }
    auto installed = _audioDriver->installedAudioDriverVersion();
    // Here the doubt goes the other way: an installed driver that cannot state its version is
    // replaced.
    if (!installed) {
        LOG_WARNING("Unable to find the version of the installed audio driver, assuming it is out of date.");
        return true;
    }
    // The embedded version comes first, so "newer" speaks of the embedded one: embedded 2.1
    // against installed 2.0 updates, while equal versions or 2.0 against 2.1 do not. Versions that
    // cannot be compared also mean no update.
    auto comparison = VersionComparator::compare(*embedded, *installed);
    return comparison && comparison->result == VersionComparisonResult::newer;
}

} // namespace app
