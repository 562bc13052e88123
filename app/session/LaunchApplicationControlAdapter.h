#pragma once

#include "app/session/LaunchApplicationControl.h"

#include <memory>

namespace app {

class ApplicationStateProtocol;

// What a launch does to the application: un-minimise the main window through the application state,
// and come to the front.
class LaunchApplicationControlAdapter final : public LaunchApplicationControl {
public:
    explicit LaunchApplicationControlAdapter(std::shared_ptr<ApplicationStateProtocol> applicationState);
    void unminimizeApplication() override;
    void activateIgnoringOtherApps() override;

private:
    std::shared_ptr<ApplicationStateProtocol> _applicationState;
};

} // namespace app
