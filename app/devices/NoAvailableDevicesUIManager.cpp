/*
 * Turns device availability, join mode and permissions into the flags that the missing-device
 * dialog and popups follow. The dialog flag is computed by an updater from its inputs, while the
 * popup flags change only on request. When the camera or microphone permission is lacking, a
 * toggle leaves its popup flag alone and goes to the permission dialog manager instead.
 */
#include "app/devices/NoAvailableDevicesUIManager.h"

#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/talvo/TalvoReflection.h"

namespace app {

using clientcore::PermissionsGrantStatus;

NoAvailableDevicesUIManager::NoAvailableDevicesUIManager(
    std::shared_ptr<clientcore::AVDeviceManagerProtocol> deviceManager,
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> joinManager,
    std::shared_ptr<clientcore::PermissionManagerProtocol> permissionManager,
    std::shared_ptr<MediaPermissionsDialogUIManagerProtocol> mediaPermissionDialogUIManager)
    : _deviceManager(std::move(deviceManager))
    , _joinManager(std::move(joinManager))
    , _permissionManager(std::move(permissionManager))
    , _mediaPermissionDialogUIManager(std::move(mediaPermissionDialogUIManager))
{
    auto noMicrophone = _deviceManager->noMicrophoneAvailable();
    auto noSpeaker = _deviceManager->noSpeakerAvailable();
    auto joinMode = _joinManager->currentJoinMode();
    // The block captures `this` directly. `_updater` is declared last in the class and so is
    // destroyed first, before the flags and managers the block uses.
    _updater.keepUpToDate({noMicrophone, noSpeaker, _permissionManager->microphoneStatus(), joinMode},
                          [this, noMicrophone, noSpeaker, joinMode] {
                              // The mode can be empty; then neither device counts as missing and
                              // the dialog flag becomes false.
                              const auto& mode = joinMode->value();
                              // Permission matters for the microphone only. With no microphone, a
                              // mode that sends audio and access not granted, this is false; if
                              // speakers are present the dialog stays hidden.
                              const bool microphoneMissing = noMicrophone->value() && mode &&
                                                             mode->allowAudioSend() && microphoneGranted();
                              const bool speakersMissing =
                                  noSpeaker->value() && mode && mode->allowAudioReceive();
                              _dialog->setValue(microphoneMissing || speakersMissing);
                          });
    static const bool reflected =
        foundation::reflectClass("NoAvailableDevicesUIManager",
                                 foundation::StoredProperties<NoAvailableDevicesUIManager>()
                                     .add("dialog", &NoAvailableDevicesUIManager::_dialog)
                                     .add("cameraPopup", &NoAvailableDevicesUIManager::_cameraPopup)
                                     .add("microphonePopup", &NoAvailableDevicesUIManager::_microphonePopup)
                                     .add("speakerPopup", &NoAvailableDevicesUIManager::_speakerPopup));
    (void)reflected;
}

// Any status other than `granted` counts as not granted.
bool NoAvailableDevicesUIManager::microphoneGranted() const
{
    return _permissionManager->microphoneStatus()->value() == PermissionsGrantStatus::granted;
}

bool NoAvailableDevicesUIManager::cameraGranted() const
{
    return _permissionManager->cameraStatus()->value() == PermissionsGrantStatus::granted;
}

void NoAvailableDevicesUIManager::showDialog()
{
    // A request without microphone access is ignored and leaves the flag as it was, even if
    // speakers are missing.
    if (microphoneGranted())
        _dialog->setValue(true);
}

void NoAvailableDevicesUIManager::toggleNoAvailableCameraDevicesPopup()
{
    if (cameraGranted()) {
        _cameraPopup->setValue(!_cameraPopup->value());
        return;
    }
    // The camera is known to lack permission here, so only the microphone decides: if it is
    // granted the dialog is about video alone, otherwise about both, so that one dialog covers the
    // two.
    _mediaPermissionDialogUIManager->showPermissionDialogWithCloseButton(
        microphoneGranted() ? PermissionCoachingType::video : PermissionCoachingType::audioAndVideo);
}

// Mirrors the camera toggle: the microphone's own permission chooses popup or dialog, and the
// camera's permission chooses between the audio dialog and the combined one.
void NoAvailableDevicesUIManager::toggleNoAvailableAudioDevicesPopup()
{
    if (microphoneGranted()) {
        _microphonePopup->setValue(!_microphonePopup->value());
        return;
    }
    _mediaPermissionDialogUIManager->showPermissionDialogWithCloseButton(
        cameraGranted() ? PermissionCoachingType::audio : PermissionCoachingType::audioAndVideo);
}

} // namespace app
