#pragma once

#include "app/session/URLLaunchManager.h"

#include <map>
#include <string>

namespace apptest {

// Links handed to the program go nowhere; the events fire as the test fires them.
class FakeURLLaunchManager final : public app::URLLaunchManagerProtocol {
public:
    void onUrlLaunch(const std::string&, const std::string&,
                     const std::map<std::string, std::string>&) override
    {
    }
    app::URLLaunchManagerEvents& events() override { return launchEvents; }
    app::URLLaunchManagerEvents launchEvents;
};

} // namespace apptest
