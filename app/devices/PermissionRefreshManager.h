#pragma once

#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>

namespace clientcore {
class PermissionManagerProtocol;
}

namespace app {

class ApplicationStateProtocol;

// Keeps the meeting core's camera and microphone statuses current: they are read again at start and
// each time the application becomes active. App scope, made at start; it has no operations.
class PermissionRefreshManagerProtocol {
public:
    virtual ~PermissionRefreshManagerProtocol() = default;
};

class PermissionRefreshManager final : public PermissionRefreshManagerProtocol {
public:
    PermissionRefreshManager(std::shared_ptr<clientcore::PermissionManagerProtocol> permissionManager,
                             std::shared_ptr<ApplicationStateProtocol> applicationState);

private:
    std::shared_ptr<clientcore::PermissionManagerProtocol> _permissionManager;
    std::shared_ptr<ApplicationStateProtocol> _applicationState;
    talvo::TalvoUpdater _updater;
};

} // namespace app
