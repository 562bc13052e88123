// The menu-bar helper's entry: the application delegate, the embedded simulated service on the same
// world as Corvana (sharing its issued sessions through their file), the display with its tray, and the
// main loop until the helper is quit. SIGINT, SIGTERM and SIGHUP quit it, and so does Corvana's quit
// notice for the helper, whoever started it. One helper runs per desktop session: it owns its name on
// the session bus, and a helper started while one runs ends at once.

#include "frameworks/basecore/StandardLogConfiguration.h"
#include "frameworks/common/HelperApplicationService.h"
#include "frameworks/simservice/rest/SimRESTService.h"
#include "menulet/AppDelegate.h"
#include "platform/display/Display.h"
#include "platform/display/SingleInstance.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/TerminationSignals.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kit/app/Application.h"

#include <memory>

namespace {

std::shared_ptr<menulet::AppDelegate> delegate;

void onTerminationSignal(const char* signalName)
{
    LOG_INFO("Received {}; the helper quits", signalName);
    kit::Application::shared().terminate();
}

} // namespace

int main(int, char**)
{
    display::Display::prepareProcess();
    // Listened for before the name is taken: a stop that finds the name running must reach the helper.
    // The notice is handed over on the main loop, once it runs.
    auto quitObserver = foundation::DistributedNotificationCenter::defaultCenter().addObserver(
        common::HelperApplicationService::quitNotificationName(common::HelperApplicationType::menuBarHelper),
        std::nullopt, [](const foundation::DistributedNotification&) {
            LOG_INFO("Corvana asked the helper to quit");
            kit::Application::shared().terminate();
        });
    // A second tray item would stand beside the first: a helper that finds one running leaves it be.
    display::SingleInstance::Options single;
    single.busName =
        *common::HelperApplicationService::helperBusName(common::HelperApplicationType::menuBarHelper);
    auto role = display::SingleInstance::Role::failed;
    auto instance = display::SingleInstance::claim({}, {}, single, &role);
    if (role == display::SingleInstance::Role::handedOver) {
        LOG_INFO("A menu-bar helper runs already; this one quits");
        return 0;
    }
    if (role == display::SingleInstance::Role::failed)
        return 1;
    const auto simulatedService = simservice::SimRESTService::installShared();
    delegate = std::make_shared<menulet::AppDelegate>();
    auto& application = kit::Application::shared();
    application.setDelegate(delegate);
    kit::Application::setTerminationHandler([] { kit::Application::shared().stop(); });
    foundation::watchTerminationSignals(onTerminationSignal);
    display::Display::open();
    application.run();

    instance.reset(); // a helper started from now on runs
    application.setDelegate(nullptr);
    delegate.reset();
    foundation::UserDefaults::synchronizeAll();
    LOG_INFO("The menu-bar helper has quit");
    basecore::StandardLogConfiguration::reset();
    return 0;
}
