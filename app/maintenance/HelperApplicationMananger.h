#pragma once

#include "app/services/HelperApplicationManagerProtocol.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>

namespace basecore {
class UserDefaultsProtocol;
}

namespace common {
class HelperApplicationServiceProtocol;
}

namespace app {

// Decides when the menu-bar helper and the daemon are configured, started, stopped and deconfigured,
// and keeps the user's choice whether the menu-bar helper runs. The choice is stored negated under
// "hideMenu" (absent: the helper is on) and read once, at construction. Whether a helper is configured
// is asked of the service every time; the service's answers to the other calls are not looked at, so a
// helper that fails to start is tried again at the next launch.
class HelperApplicationMananger final : public HelperApplicationManagerProtocol {
public:
    static constexpr const char* kHideMenuKey = "hideMenu";

    HelperApplicationMananger(
        std::shared_ptr<basecore::UserDefaultsProtocol> userDefaults,
        std::shared_ptr<common::HelperApplicationServiceProtocol> helperApplicationService);
    ~HelperApplicationMananger() override;

    std::shared_ptr<const talvo::Property<bool>> menuletEnabled() const override;
    void configureAndStartHelpersIfNeeded() override;
    void reconfigureAndRestartHelpers() override;
    void removeOldHelpers() override;
    void updateMenuletEnabled(bool enabled) override;

private:
    std::shared_ptr<basecore::UserDefaultsProtocol> _userDefaults;
    std::shared_ptr<common::HelperApplicationServiceProtocol> _helperApplicationService;
    std::shared_ptr<talvo::StoredProperty<bool>> _menuletEnabled;
};

} // namespace app
