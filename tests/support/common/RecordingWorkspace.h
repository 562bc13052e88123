#pragma once

#include "frameworks/common/WorkspaceProtocol.h"
#include "platform/foundation/URL.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// A workspace that records the pages it is asked to open and starts no program. Own links (the app's
// URL scheme) are recorded and opened too when `opensOwnURLs` is set.
class RecordingWorkspace final : public common::WorkspaceProtocol {
public:
    bool open(const foundation::URL& url) override
    {
        opened.push_back(url);
        return true;
    }
    bool openOwnURL(const foundation::URL& url) override { return opensOwnURLs && open(url); }
    std::optional<foundation::ProcessLaunchError> launchApplication(const std::filesystem::path&,
                                                                    std::vector<std::string>) override
    {
        return launchError;
    }

    // The absolute strings of the pages opened, in order.
    std::vector<std::string> openedStrings() const
    {
        std::vector<std::string> strings;
        for (const auto& url : opened)
            strings.push_back(url.absoluteString());
        return strings;
    }

    std::vector<foundation::URL> opened;
    bool opensOwnURLs = false;
    std::optional<foundation::ProcessLaunchError> launchError;
};

} // namespace testsupport
