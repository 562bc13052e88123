#pragma once

#include "frameworks/talvo/Property.h"

#include <memory>

namespace app {

// What the application shell uses of the helper-application manager at start-up, and the menu-bar
// helper switch of the preferences. The updates subsystem implements it.
class HelperApplicationManagerProtocol {
public:
    virtual ~HelperApplicationManagerProtocol() = default;

    // An ordinary launch: configures and starts the daemon and the menu-bar helper where they are not.
    virtual void configureAndStartHelpersIfNeeded() = 0;
    // The first launch after an update: removes old helper installations...
    virtual void removeOldHelpers() = 0;
    // ...then reconfigures and restarts the helpers of the new version.
    virtual void reconfigureAndRestartHelpers() = 0;
    // Whether the menu-bar helper is wanted ("hideMenu" negated; on when absent).
    virtual std::shared_ptr<const talvo::Property<bool>> menuletEnabled() const = 0;
    // Stores the choice and starts or stops the menu-bar helper.
    virtual void updateMenuletEnabled(bool enabled) = 0;
};

} // namespace app
