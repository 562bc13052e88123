#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/clientcore/Enumerations.h"

namespace app {

// What a click on a device banner asks of other screens.
class DeviceNotificationActionsManagerEvents final {
public:
    basecore::Event editDevices;
    basecore::EventWithMetadata<clientcore::DeviceType> reviewBlackListedDevice;
    basecore::EventWithMetadata<clientcore::DeviceType> reviewBlackListedDeviceSettings;
};

// Carries device banners' clicks to the side panel, the in-meeting root and the device screens.
class DeviceNotificationActionsManagerProtocol {
public:
    virtual ~DeviceNotificationActionsManagerProtocol() = default;
    virtual const DeviceNotificationActionsManagerEvents& events() const = 0;
    virtual void editDevices() = 0;
    virtual void reviewBlackListedDeviceFromSettings(clientcore::DeviceType type) = 0;
};

} // namespace app
