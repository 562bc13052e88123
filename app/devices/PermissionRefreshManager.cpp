/*
 * The constructor refreshes the permission status once, then leaves a subscription in `_updater`
 * to do it on later activations, so holding the object is all its owner does.
 */
#include "app/devices/PermissionRefreshManager.h"

#include "app/services/ApplicationStateProtocol.h"
#include "frameworks/clientcore/PermissionManager.h"

namespace app {

PermissionRefreshManager::PermissionRefreshManager(
    std::shared_ptr<clientcore::PermissionManagerProtocol> permissionManager,
    std::shared_ptr<ApplicationStateProtocol> applicationState)
    : _permissionManager(std::move(permissionManager))
    , _applicationState(std::move(applicationState))
{
    _permissionManager->refreshPermissionStatus();
    _updater.onTransition(_applicationState->applicationActive(),
                          [this](const std::optional<bool>& previous, bool active) {
                              // An empty `previous` means there is no earlier value; the refresh
                              // above already covers that case.
                              if (previous && active)
                                  _permissionManager->refreshPermissionStatus();
                          });
}

} // namespace app
