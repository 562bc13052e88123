#pragma once

#include "frameworks/talvo/Property.h"

#include <memory>

namespace app {

// When the two helper programs (the menu-bar helper and the daemon) are configured, started, stopped
// and deconfigured, and whether the user wants the menu-bar helper at all. Start-up calls the launch
// steps; the General tab of the preferences shows and changes the choice.
class HelperApplicationManagerProtocol {
public:
    virtual ~HelperApplicationManagerProtocol() = default;

    // Whether the menu-bar helper is wanted; changes only through `updateMenuletEnabled`.
    virtual std::shared_ptr<const talvo::Property<bool>> menuletEnabled() const = 0;
    // An ordinary launch: configures and starts the daemon and the menu-bar helper where they are not.
    virtual void configureAndStartHelpersIfNeeded() = 0;
    // The first launch after an update: reconfigures and restarts the helpers of the new version.
    virtual void reconfigureAndRestartHelpers() = 0;
    // The first launch after an update, before the above: removes earlier versions' helpers.
    virtual void removeOldHelpers() = 0;
    // Stores the choice and starts or stops the menu-bar helper to match, on every call.
    virtual void updateMenuletEnabled(bool enabled) = 0;
};

} // namespace app
