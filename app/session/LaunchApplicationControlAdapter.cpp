/*
 * Carries out a launch's two window requests: un-minimising goes through the injected application
 * state, while coming to the front goes straight to the shared kit application and needs no state.
 */
#include "app/session/LaunchApplicationControlAdapter.h"

#include "app/services/ApplicationStateProtocol.h"
#include "platform/kit/app/Application.h"

namespace app {

LaunchApplicationControlAdapter::LaunchApplicationControlAdapter(
    std::shared_ptr<ApplicationStateProtocol> applicationState)
    : _applicationState(std::move(applicationState))
{
}

void LaunchApplicationControlAdapter::unminimizeApplication()
{
    _applicationState->unminimizeApplication();
}

void LaunchApplicationControlAdapter::activateIgnoringOtherApps()
{
    kit::Application::shared().activate(true);
}

} // namespace app
