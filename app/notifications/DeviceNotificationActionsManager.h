/*
 * Turns each request into an event: a call triggers the matching member of `_events` and keeps
 * nothing, so a request is not repeated to a later subscriber.
 */
#pragma once

#include "app/services/DeviceNotificationActionsManagerProtocol.h"

namespace app {

class DeviceNotificationActionsManager final : public DeviceNotificationActionsManagerProtocol {
public:
    const DeviceNotificationActionsManagerEvents& events() const override { return _events; }
    void editDevices() override { _events.editDevices.trigger(); }
    void reviewBlackListedDeviceFromSettings(clientcore::DeviceType type) override
    {
        _events.reviewBlackListedDeviceSettings.trigger(type);
    }

private:
    DeviceNotificationActionsManagerEvents _events;
};

} // namespace app
