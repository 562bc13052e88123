#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>

namespace clientcore {
class PermissionManagerProtocol;
}

namespace app {

// The user asked for the camera or the microphone while the system's access to it is not granted.
class DeviceSelectionUIManagerEvents final {
public:
    // The camera, with microphone access granted.
    basecore::Event videoClickedWithoutPermissions;
    // The microphone, with camera access granted.
    basecore::Event audioClickedWithoutPermisions;
    // Either, with neither access granted.
    basecore::Event audioVideoClickedWithoutPermissions;
};

// What the device-selection screens share: whether the dashboards' device drawer is open, and the
// permission gates in front of the in-meeting camera and microphone previews. App scope; main thread.
class DeviceSelectionUIManagerProtocol {
public:
    virtual ~DeviceSelectionUIManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> isDeviceSelectionParentContainerOpen() const = 0;
    virtual const DeviceSelectionUIManagerEvents& events() const = 0;
    virtual void setIsDeviceSelectionParentContainerOpen(bool open) = 0;
    // True when microphone access is granted; otherwise raises one event of `events()` and is false.
    virtual bool isMicroPhonePreviewActive() = 0;
    // True when camera access is granted; otherwise raises one event of `events()` and is false.
    virtual bool onInMeetingCameraDropdownClicked() = 0;
};

class DeviceSelectionUIManager final : public DeviceSelectionUIManagerProtocol {
public:
    explicit DeviceSelectionUIManager(
        std::shared_ptr<clientcore::PermissionManagerProtocol> permissionManager);

    std::shared_ptr<const talvo::Property<bool>> isDeviceSelectionParentContainerOpen() const override
    {
        return _isDeviceSelectionParentContainerOpen;
    }
    const DeviceSelectionUIManagerEvents& events() const override { return _events; }
    void setIsDeviceSelectionParentContainerOpen(bool open) override
    {
        _isDeviceSelectionParentContainerOpen->setValue(open);
    }
    bool isMicroPhonePreviewActive() override;
    bool onInMeetingCameraDropdownClicked() override;

private:
    std::shared_ptr<clientcore::PermissionManagerProtocol> _permissionManager;
    std::shared_ptr<talvo::StoredProperty<bool>> _isDeviceSelectionParentContainerOpen =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    DeviceSelectionUIManagerEvents _events;
};

} // namespace app
