#pragma once

#include "app/services/DeviceNotificationActionsManagerProtocol.h"
#include "frameworks/clientcore/Enumerations.h"

namespace apptest {

// The device banners' actions, whose review request the test raises as a banner's click would.
class FakeBannerActions final : public app::DeviceNotificationActionsManagerProtocol {
public:
    const app::DeviceNotificationActionsManagerEvents& events() const override { return _events; }
    void editDevices() override { _events.editDevices.trigger(); }
    void reviewBlackListedDeviceFromSettings(clientcore::DeviceType type) override
    {
        _events.reviewBlackListedDeviceSettings.trigger(type);
    }
    void reviewFromBanner(clientcore::DeviceType type) { _events.reviewBlackListedDevice.trigger(type); }

private:
    app::DeviceNotificationActionsManagerEvents _events;
};

} // namespace apptest
