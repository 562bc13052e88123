// The menu-bar helper's entry: the application delegate, the embedded simulated service on the same
// world as Corvana (sharing its issued sessions through their file), the display with its tray, and the
// main loop until the helper is quit. SIGINT and SIGTERM quit it.

#include "frameworks/basecore/StandardLogConfiguration.h"
#include "frameworks/simservice/rest/SimRESTService.h"
#include "menulet/AppDelegate.h"
#include "platform/display/Display.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kit/app/Application.h"

#include <glib-unix.h>

#include <csignal>
#include <memory>

namespace {

std::shared_ptr<menulet::AppDelegate> delegate;

gboolean onTerminationSignal(gpointer signalName)
{
    LOG_INFO("Received {}; the helper quits", static_cast<const char*>(signalName));
    kit::Application::shared().terminate();
    return G_SOURCE_CONTINUE;
}

} // namespace

int main(int, char**)
{
    display::Display::prepareProcess();
    const auto simulatedService = simservice::SimRESTService::installShared();
    delegate = std::make_shared<menulet::AppDelegate>();
    auto& application = kit::Application::shared();
    application.setDelegate(delegate);
    kit::Application::setTerminationHandler([] { kit::Application::shared().stop(); });
    g_unix_signal_add(SIGINT, onTerminationSignal, const_cast<char*>("SIGINT"));
    g_unix_signal_add(SIGTERM, onTerminationSignal, const_cast<char*>("SIGTERM"));
    display::Display::open();
    application.run();

    application.setDelegate(nullptr);
    delegate.reset();
    foundation::UserDefaults::synchronizeAll();
    LOG_INFO("The menu-bar helper has quit");
    basecore::StandardLogConfiguration::reset();
    return 0;
}
