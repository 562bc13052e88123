#pragma once

#include "frameworks/common/WorkspaceProtocol.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace simservice {
class SimRESTService;
}

namespace app {

// The workspace of a program that runs on the embedded simulated service: a calendar consent page on
// the service's own hosts is answered in process, as the desktop's browser would answer it, instead of
// going to the browser (whose page could not reach the embedded service). The service agrees as the
// signed-in account or refuses as its world says; the browser's landing on the redirect (a qvxb link)
// comes back to the program `redirectDelay` seconds later through `deliver`, and, after a Google consent,
// the browser's report on the calendar extension a little later still. A redirect to anything but the
// program's own scheme goes to the inner workspace, as a browser would follow it. Every other page and
// operation is the inner workspace's. Main thread only.
class SimulatedBrowserWorkspace final : public common::WorkspaceProtocol,
                                        public std::enable_shared_from_this<SimulatedBrowserWorkspace> {
public:
    static constexpr double redirectDelay = 0.8;
    static constexpr double extensionReportDelay = 1.2;

    using Deliver = std::function<void(const std::vector<std::string>& urls)>;
    using SignedInAccount = std::function<std::optional<std::int64_t>()>;

    SimulatedBrowserWorkspace(std::shared_ptr<common::WorkspaceProtocol> inner,
                              std::function<std::shared_ptr<simservice::SimRESTService>()> service,
                              SignedInAccount signedInAccount, Deliver deliver);

    bool open(const foundation::URL& url) override;
    bool openOwnURL(const foundation::URL& url) override { return _inner->openOwnURL(url); }
    [[nodiscard]] std::optional<foundation::ProcessLaunchError>
    launchApplication(const std::filesystem::path& executable, std::vector<std::string> arguments) override
    {
        return _inner->launchApplication(executable, std::move(arguments));
    }

private:
    void landOn(const foundation::URL& url, double delay);

    std::shared_ptr<common::WorkspaceProtocol> _inner;
    std::function<std::shared_ptr<simservice::SimRESTService>()> _service;
    SignedInAccount _signedInAccount;
    Deliver _deliver;
};

} // namespace app
