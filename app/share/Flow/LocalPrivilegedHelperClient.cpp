/*
 * Copies the application's own audio driver bundle into an install folder and then asks for the
 * audio device to be reloaded. Requests run on a global queue, keep the client alive until they
 * finish, and reply on that same queue. A bundle is accepted only if it is the embedded driver and
 * passes a check of its structure.
 */
#include "app/share/Flow/LocalPrivilegedHelperClient.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"

#include <system_error>

namespace app {

namespace fs = std::filesystem;

namespace {

// Plain folders and files only, and a version in the information list.
bool wellFormedBundle(const fs::path& bundle)
{
    // symlink_status() does not follow links, so a link to a folder is turned down here.
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(bundle, error)))
        return false;
    // An error while opening or advancing also ends the loop, so leaving it does not prove that
    // the whole tree was visited; the check after the loop tells the two apart.
    for (fs::recursive_directory_iterator it(bundle, error), end; !error && it != end; it.increment(error)) {
        auto status = it->symlink_status(error);
        if (error || !(fs::is_directory(status) || fs::is_regular_file(status)))
            return false;
    }
    if (error)
        return false;
    auto info = foundation::PropertyList::readDictionaryFile(bundle / "Contents" / "Info.plist");
    if (!info)
        return false;
    auto version = info.value().find("CFBundleShortVersionString");
    return version != info.value().end() && version->second.string() != nullptr;
}

} // namespace

LocalPrivilegedHelperClient::LocalPrivilegedHelperClient(std::optional<fs::path> embeddedDriver,
                                                         fs::path installFolder, ReloadDevice reloadDevice)
    : _embeddedDriver(std::move(embeddedDriver))
    , _installFolder(std::move(installFolder))
    , _reloadDevice(std::move(reloadDevice))
{
}

AudioDriverInstallationStatus LocalPrivilegedHelperClient::install(const fs::path& path) const
{
    std::error_code error;
    fs::path resolved = fs::canonical(path, error);
    // canonical() fails for a path that does not exist, so a missing bundle and a client without
    // an embedded driver give the same status.
    if (error || !_embeddedDriver) {
        LOG_ERROR("Audio driver installation: no driver bundle at the path given");
        return AudioDriverInstallationStatus::failure(
            AudioDriverInstallationError::noAudioDriverInMainBundle);
    }
    fs::path own = fs::canonical(*_embeddedDriver, error);
    // Both sides are canonical, so spelling does not matter: /a/../b/X.driver equals /b/X.driver
    // when neither involves links.
    if (error || resolved != own) {
        LOG_ERROR("Audio driver installation refused: {} is not the application's own driver",
                  resolved.string());
        return AudioDriverInstallationStatus::failure(AudioDriverInstallationError::authorization);
    }
    if (!wellFormedBundle(own)) {
        LOG_ERROR("Audio driver installation refused: the application's driver bundle is malformed");
        return AudioDriverInstallationStatus::failure(AudioDriverInstallationError::unknown);
    }
    fs::path target = _installFolder / own.filename();
    // X.driver is staged as X.driver.installing beside its target, so the final step is a rename
    // within one folder.
    fs::path staging = _installFolder / (own.filename().string() + ".installing");
    fs::create_directories(_installFolder, error);
    // Clears what an interrupted run may have left. Errors up to here are dropped, since an
    // unusable folder makes the copy fail.
    fs::remove_all(staging, error);
    error.clear();
    fs::copy(own, staging, fs::copy_options::recursive, error);
    if (!error) {
        // The old driver stays until the copy is complete. It has to go before the rename, which
        // cannot replace a folder that has contents.
        fs::remove_all(target, error);
        error.clear();
        fs::rename(staging, target, error);
    }
    if (error) {
        fs::remove_all(staging, error);
        LOG_ERROR("Audio driver installation into {} failed: {}", _installFolder.string(), error.message());
        return AudioDriverInstallationStatus::failure(AudioDriverInstallationError::unknown);
    }
    LOG_INFO("Audio driver installed into {}", _installFolder.string());
    return AudioDriverInstallationStatus::success();
}

void LocalPrivilegedHelperClient::installAudioDriver(const fs::path& path, InstallationReply reply)
{
    // shared_from_this() requires the client to be owned by a shared_ptr.
    foundation::DispatchQueue::global().async([self = shared_from_this(), path, reply = std::move(reply)] {
        auto status = self->install(path);
        // The reload result is not used here, so the status stays a success even if the reload
        // returns false.
        if (status.kind == AudioDriverInstallationStatus::Kind::success && self->_reloadDevice)
            self->_reloadDevice();
        if (reply)
            reply(status);
    });
}

void LocalPrivilegedHelperClient::updateAudioDriver(const fs::path& path, InstallationReply reply)
{
    // Installing already replaces an existing bundle, so an update needs no steps of its own.
    installAudioDriver(path, std::move(reply));
}

void LocalPrivilegedHelperClient::restartCoreAudio(std::function<void(bool restarted)> reply)
{
    foundation::DispatchQueue::global().async([self = shared_from_this(), reply = std::move(reply)] {
        // Without a reload function the reply gets false.
        bool restarted = self->_reloadDevice && self->_reloadDevice();
        if (reply)
            reply(restarted);
    });
}

} // namespace app
