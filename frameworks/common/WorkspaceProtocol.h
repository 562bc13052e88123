#pragma once

#include "platform/foundation/Process.h"
#include "platform/foundation/URL.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace foundation {
class Workspace;
}

namespace common {

// The platform's workspace as the shared services and the app use it: through an interface, so tests
// put their own in its place.
class WorkspaceProtocol {
public:
    virtual ~WorkspaceProtocol() = default;
    // Opens a web page in the default browser; only http, https and mailto are opened.
    virtual bool open(const foundation::URL& url) = 0;
    virtual bool openOwnURL(const foundation::URL& url) = 0;
    [[nodiscard]] virtual std::optional<foundation::ProcessLaunchError>
    launchApplication(const std::filesystem::path& executable, std::vector<std::string> arguments) = 0;
};

// The shared workspace.
class SharedWorkspace final : public WorkspaceProtocol {
public:
    explicit SharedWorkspace(foundation::Workspace& workspace);
    bool open(const foundation::URL& url) override;
    bool openOwnURL(const foundation::URL& url) override;
    [[nodiscard]] std::optional<foundation::ProcessLaunchError>
    launchApplication(const std::filesystem::path& executable, std::vector<std::string> arguments) override;

private:
    foundation::Workspace& _workspace;
};

} // namespace common
