#pragma once

#include "app/services/MuteControlUIManagerBase.h"
#include "app/services/OutOfMeetingMuteControlUIManagerProtocol.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>

namespace clientcore {
class AVDeviceManagerProtocol;
class MeetingJoinManagerProtocol;
class PermissionManagerProtocol;
} // namespace clientcore

namespace app {

class MediaPermissionsDialogUIManagerProtocol;
class OutOfMeetingMuteManagerProtocol;

// Before any meeting: a control whose join mode can neither send nor preview is disabled and shows
// muted; one without access is enabled, pseudo-disabled and shows muted, and its click opens the
// coaching dialog; one without a device is disabled and shows muted; otherwise a click toggles the
// remembered mute state. Everything follows its sources at every change. App scope; main thread only.
class OutOfMeetingMuteControlUIManager final
    : public MuteControlUIManagerBase<OutOfMeetingMuteControlUIManagerProtocol> {
public:
    OutOfMeetingMuteControlUIManager(
        std::shared_ptr<OutOfMeetingMuteManagerProtocol> muteManager,
        std::shared_ptr<clientcore::PermissionManagerProtocol> permissionManager,
        std::shared_ptr<MediaPermissionsDialogUIManagerProtocol> mediaPermissionDialogUIManager,
        const std::shared_ptr<clientcore::AVDeviceManagerProtocol>& avDeviceManager,
        const std::shared_ptr<clientcore::MeetingJoinManagerProtocol>& meetingJoinManager);

    void audioControlClicked() override;
    void videoControlClicked() override;

    std::shared_ptr<const talvo::Property<bool>> dismissedAVAccessAlert() const override
    {
        return _dismissedAVAccessAlert;
    }
    void allowAccessUsingPermissionDialog() override;
    void dismissAVAccessAlert() override;

private:
    std::shared_ptr<OutOfMeetingMuteManagerProtocol> _muteManager;
    std::shared_ptr<clientcore::PermissionManagerProtocol> _permissionManager;
    std::shared_ptr<MediaPermissionsDialogUIManagerProtocol> _mediaPermissionDialogUIManager;
    std::shared_ptr<talvo::StoredProperty<bool>> _dismissedAVAccessAlert =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<const talvo::Property<bool>> _localAudioControllable;
    std::shared_ptr<const talvo::Property<bool>> _localVideoControllable;
};

} // namespace app
