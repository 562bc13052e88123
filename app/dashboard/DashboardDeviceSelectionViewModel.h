#pragma once

#include "app/services/DashboardUIManagerProtocol.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>

namespace basecore {
class Resolver;
}
namespace clientcore {
class AVDeviceManagerProtocol;
}

namespace app {

class DeviceSelectionUIManagerProtocol;

// Whether a dashboard's device drawer is open: it opens by itself when some kind of device offers a
// choice (two or more cameras, microphones or speakers) while it is closed, never closes by itself, and
// the settings button toggles it. The device screens are told whether the drawer is open. Main thread.
class DashboardDeviceSelectionViewModel final
    : public std::enable_shared_from_this<DashboardDeviceSelectionViewModel> {
public:
    struct Services {
        std::shared_ptr<clientcore::AVDeviceManagerProtocol> deviceManager;
        std::shared_ptr<DeviceSelectionUIManagerProtocol> deviceSelectionUIManager;
        std::shared_ptr<DashboardUIManagerProtocol> dashboardUIManager;
    };
    static Services servicesFrom(basecore::Resolver& resolver);
    static std::shared_ptr<DashboardDeviceSelectionViewModel> create(Services services);

    std::shared_ptr<const talvo::Property<bool>> greaterThanOnePossibleDeviceConfiguration() const
    {
        return _greaterThanOnePossibleDeviceConfiguration;
    }
    std::shared_ptr<const talvo::Property<bool>> showDeviceSelectionDropdowns() const
    {
        return _showDeviceSelectionDropdowns;
    }
    std::shared_ptr<const talvo::Property<DashboardUIState>> state() const;

    void toggleDeviceSelectionDropdownsVisiblity();
    void isDeviceSelectionParentContainerOpen(bool open);
    // The exit and the return animations ended: told to the dashboard state machine.
    void transitionToJoiningComplete();
    void transitionToDashboardComplete();

private:
    explicit DashboardDeviceSelectionViewModel(Services services);
    void setUp();

    Services _services;
    std::shared_ptr<const talvo::Property<bool>> _greaterThanOnePossibleDeviceConfiguration;
    std::shared_ptr<talvo::StoredProperty<bool>> _showDeviceSelectionDropdowns =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    talvo::Lifetime _lifetime;
};

} // namespace app
