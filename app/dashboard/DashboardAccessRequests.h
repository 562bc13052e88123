#pragma once

#include <memory>

namespace clientcore {
class PermissionManagerProtocol;
}

namespace app {

// Asks the system for microphone access and, once that is answered, for camera access: the order in
// which a dashboard asks on its first appearance. A device already decided is not asked again. The
// answers show through the permission manager's statuses.
void requestMicrophoneThenCameraAccess(
    const std::shared_ptr<clientcore::PermissionManagerProtocol>& permissions);

} // namespace app
