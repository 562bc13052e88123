#pragma once

namespace app {

// What the application shell uses of the helper-application manager at start-up. The updates
// subsystem implements it.
class HelperApplicationManagerProtocol {
public:
    virtual ~HelperApplicationManagerProtocol() = default;

    // An ordinary launch: configures and starts the daemon and the menu-bar helper where they are not.
    virtual void configureAndStartHelpersIfNeeded() = 0;
    // The first launch after an update: removes old helper installations...
    virtual void removeOldHelpers() = 0;
    // ...then reconfigures and restarts the helpers of the new version.
    virtual void reconfigureAndRestartHelpers() = 0;
};

} // namespace app
