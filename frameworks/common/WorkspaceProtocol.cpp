/*
 * Passes each request on to the platform's workspace and hands its answer back unchanged.
 */
#include "frameworks/common/WorkspaceProtocol.h"

#include "platform/foundation/Workspace.h"

namespace common {

// The workspace is held by reference and not owned, so it must outlive this object.
SharedWorkspace::SharedWorkspace(foundation::Workspace& workspace)
    : _workspace(workspace)
{
}

bool SharedWorkspace::open(const foundation::URL& url)
{
    return _workspace.open(url);
}

bool SharedWorkspace::openOwnURL(const foundation::URL& url)
{
    return _workspace.openOwnURL(url);
}

std::optional<foundation::ProcessLaunchError>
SharedWorkspace::launchApplication(const std::filesystem::path& executable,
                                   std::vector<std::string> arguments)
{
    return _workspace.launchApplication(executable, std::move(arguments));
}

} // namespace common
