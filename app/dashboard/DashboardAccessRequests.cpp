/*
 * Chains two permission requests: the camera's is made from inside the microphone's answer
 * handler, whatever that answer was.
 */
#include "app/dashboard/DashboardAccessRequests.h"

#include "frameworks/clientcore/PermissionManager.h"

namespace app {

void requestMicrophoneThenCameraAccess(
    const std::shared_ptr<clientcore::PermissionManagerProtocol>& permissions)
{
    // Weak, so a pending handler does not keep the manager alive; if the manager is gone when the
    // answer comes, the camera is not asked for.
    std::weak_ptr<clientcore::PermissionManagerProtocol> weak = permissions;
    permissions->requestAccess(clientcore::PermissionsDevice::microphone,
                               [weak](clientcore::PermissionsGrantStatus) {
                                   if (auto manager = weak.lock())
                                       manager->requestAccess(clientcore::PermissionsDevice::camera,
                                                              [](clientcore::PermissionsGrantStatus) {});
                               });
}

} // namespace app
