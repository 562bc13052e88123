#pragma once

#include "app/services/MediaPermissionDialogServices.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>

namespace clientcore {
class AVDeviceManagerProtocol;
class MeetingJoinManagerProtocol;
class PermissionManagerProtocol;
} // namespace clientcore

namespace app {

// When to tell the user that a device is missing. The dialog flag follows the devices, the meeting's
// join mode and the microphone permission: a missing microphone counts while the join mode sends audio
// and access is granted, missing speakers while it receives audio; every change of those inputs sets
// it anew, over `showDialog()` and `dismissDialog()`. The popup flags are toggled by the device panel's
// indicators; without the device's permission a click asks for the coaching dialog instead.
//
// App scope; main thread only.
class NoAvailableDevicesUIManager final : public NoAvailableDevicesUIManagerProtocol {
public:
    NoAvailableDevicesUIManager(
        std::shared_ptr<clientcore::AVDeviceManagerProtocol> deviceManager,
        std::shared_ptr<clientcore::MeetingJoinManagerProtocol> joinManager,
        std::shared_ptr<clientcore::PermissionManagerProtocol> permissionManager,
        std::shared_ptr<MediaPermissionsDialogUIManagerProtocol> mediaPermissionDialogUIManager);

    std::shared_ptr<const talvo::Property<bool>> showNoAvailableDevicesDialog() const override
    {
        return _dialog;
    }
    void showDialog() override;
    void dismissDialog() override { _dialog->setValue(false); }
    std::shared_ptr<const talvo::Property<bool>> showNoAvailableCameraDevicesPopup() const override
    {
        return _cameraPopup;
    }
    std::shared_ptr<const talvo::Property<bool>> showNoAvailableAudioDevicesPopup() const override
    {
        return _microphonePopup;
    }
    std::shared_ptr<const talvo::Property<bool>> showNoAvailableSpeakerDevicesPopup() const override
    {
        return _speakerPopup;
    }
    void toggleNoAvailableCameraDevicesPopup() override;
    void toggleNoAvailableAudioDevicesPopup() override;
    void toggleNoAvailableSpeakerDevicesPopup() override { _speakerPopup->setValue(!_speakerPopup->value()); }
    void dismissNoAvailableCameraDevicesPopup() override { _cameraPopup->setValue(false); }
    void dismissNoAvailableAudioDevicesPopup() override { _microphonePopup->setValue(false); }
    void dismissNoAvailableSpeakerDevicesPopup() override { _speakerPopup->setValue(false); }

private:
    bool microphoneGranted() const;
    bool cameraGranted() const;

    std::shared_ptr<clientcore::AVDeviceManagerProtocol> _deviceManager;
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> _joinManager;
    std::shared_ptr<clientcore::PermissionManagerProtocol> _permissionManager;
    std::shared_ptr<MediaPermissionsDialogUIManagerProtocol> _mediaPermissionDialogUIManager;
    std::shared_ptr<talvo::StoredProperty<bool>> _dialog =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _cameraPopup =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _microphonePopup =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _speakerPopup =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    talvo::TalvoUpdater _updater;
};

} // namespace app
