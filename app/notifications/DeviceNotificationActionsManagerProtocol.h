#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/basecore/EventWithMetadata.h"

namespace clientcore {
enum class DeviceType;
}

namespace app {

class DeviceNotificationActionsManagerEvents final {
public:
    // A device banner's "edit devices" action.
    basecore::Event editDevices;
    // The user asked from a banner to review the problem device of that type.
    basecore::EventWithMetadata<clientcore::DeviceType> reviewBlackListedDevice;
    // The same, asked from the settings.
    basecore::EventWithMetadata<clientcore::DeviceType> reviewBlackListedDeviceSettings;
};

// The app-scope manager of the actions the device banners offer.
class DeviceNotificationActionsManagerProtocol {
public:
    virtual ~DeviceNotificationActionsManagerProtocol() = default;
    virtual const DeviceNotificationActionsManagerEvents& events() const = 0;
    virtual void editDevices() = 0;
    virtual void reviewBlackListedDeviceFromSettings(clientcore::DeviceType type) = 0;
};

} // namespace app
