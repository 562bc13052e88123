// The program entry: picks the application delegate, gives the application its main menu, and runs
// the main loop until the application terminates. Until the main window exists the program runs
// without a window; SIGINT, SIGTERM and SIGHUP ask the application to terminate, as a quit chosen by
// the user.
// Arguments are URLs to open (the desktop entry for the qvxb scheme passes one) and the start-up
// options of the application delegate. One Corvana runs per desktop session: a launch while one runs
// hands its URLs to it and ends, except a launch that only configures the helpers and quits.
// The service the program talks to is the embedded simulated one: its REST side answers the clusters'
// service hosts in process, for as long as the program runs.
#include "app/services/UserDefaultsManager.h"
#include "app/shell/DesktopShareSource.h"
#include "app/shell/InterfaceFiles.h"
#include "app/shell/LaunchArguments.h"
#include "app/shell/MainMenu.h"
#include "app/shell/TestAppDelegate.h"
#include "frameworks/basecore/KeychainManager.h"
#include "frameworks/basecore/KeychainUserSessionPersistence.h"
#include "frameworks/basecore/StandardLogConfiguration.h"
#include "frameworks/clientcore/DesktopInput.h"
#include "frameworks/clientcore/MediaDeviceFeed.h"
#include "frameworks/simservice/rest/SimRESTService.h"
#include "platform/display/Display.h"
#include "platform/display/SingleInstance.h"
#include "platform/display/X11Desktop.h"
#include "platform/foundation/Allocator.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/StandardPaths.h"
#include "platform/foundation/TerminationSignals.h"
#include "platform/foundation/URLSession.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kit/Screen.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/text/Font.h"
#include "platform/update/ReleaseKey.h"
#include "platform/update/StandardSoftwareUpdater.h"

#include <glib.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Keeps the delegate alive for the life of the process: the application holds it weakly.
std::shared_ptr<kit::ApplicationDelegate> delegate;

// A second signal while the meeting winds down asks again.
void onTerminationSignal(const char* signalName)
{
    LOG_INFO("Received {}; terminating", signalName);
    kit::Application::shared().terminate();
}

// Remote control of this desktop puts its input in through XTest, on the kit's screens.
class XTestDesktopInput final : public clientcore::DesktopInputProtocol {
public:
    explicit XTestDesktopInput(std::unique_ptr<display::X11Desktop> desktop)
        : _desktop(std::move(desktop))
    {
    }
    std::optional<clientcore::DesktopRect> screenFrame(int screenIndex) const override
    {
        const auto screens = kit::Screen::screens();
        if (screenIndex < 0 || static_cast<std::size_t>(screenIndex) >= screens.size())
            return std::nullopt;
        const auto frame = screens[static_cast<std::size_t>(screenIndex)]->frame();
        return clientcore::DesktopRect{frame.minX(), frame.minY(), frame.width(), frame.height()};
    }
    void moveMouse(double x, double y) override { _desktop->moveMouse(kit::Point{x, y}); }
    void mouseButton(int button, bool down) override { _desktop->mouseButton(button, down); }
    void key(std::uint16_t keyCode, bool down) override { _desktop->key(keyCode, down); }

private:
    std::unique_ptr<display::X11Desktop> _desktop;
};

// Installed where the desktop lets this program inject input (X11 with XTest); elsewhere remote
// control of this desktop is not permitted.
void installDesktopInput()
{
    std::string whyNot;
    auto desktop = display::X11Desktop::open(&whyNot);
    if (!desktop || !desktop->hasInputInjection()) {
        LOG_INFO("Remote control of this desktop is not available: {}",
                 desktop ? std::string("the X server has no XTest") : whyNot);
        return;
    }
    clientcore::setDesktopInput(std::make_shared<XTestDesktopInput>(std::move(desktop)));
}

// The launcher's token that lets the running instance take the focus for this launch.
std::string activationToken()
{
    if (const char* token = g_getenv("XDG_ACTIVATION_TOKEN"); token && *token)
        return token;
    return display::Display::launchStartupID();
}

std::shared_ptr<update::StandardSoftwareUpdater> softwareUpdater;
// How long after this process has ended the updated program starts.
constexpr foundation::TimeInterval kRelaunchDelay = 0.5;

// The program's software updater, reading the simulated service's feeds. A payload must be signed with
// the key under "QVXUpdatePublicKey" of the information values, the release key this program was built
// to trust (no file it reads can change it).
void installSoftwareUpdater()
{
    foundation::Bundle::InfoDictionary values;
    for (const auto& [key, value] : simservice::SimRESTService::updateInfoValues())
        values[key] = value;
    values["QVXUpdatePublicKey"] = std::string(update::releasePublicKey());
    foundation::Bundle::setMainInfoValues(values);
    const auto bundle = foundation::Bundle::main();
    update::UpdaterConfiguration configuration;
    configuration.installedFolder = update::StandardSoftwareUpdater::installedFolderFor(bundle->bundlePath());
    if (auto mended =
            update::StandardSoftwareUpdater::finishInterruptedInstallation(configuration.installedFolder))
        LOG_INFO("Installation: {}", *mended);
    configuration.cacheFolder = foundation::StandardPaths::appCache() / "updates";
    configuration.currentVersion =
        bundle->objectForInfoDictionaryKey(foundation::kBundleShortVersionStringKey).value_or("");
    configuration.publicKey = bundle->objectForInfoDictionaryKey("QVXUpdatePublicKey").value_or("");
    // Installing at once quits, swaps the installed folder on the way out and starts the program again
    // from the same path, which is then the new version (or, when the installation failed, this one).
    configuration.relaunch = [] {
        if (auto error = foundation::Process::launchAfterExit(
                foundation::ProcessInfo::processInfo().executablePath(), {}, kRelaunchDelay))
            LOG_ERROR("Corvana could not arrange to start again after the update: {}", error->message);
    };
    configuration.quit = [] { kit::Application::shared().terminate(); };
    softwareUpdater =
        update::StandardSoftwareUpdater::create(std::move(configuration), foundation::URLSession::shared());
    update::SoftwareUpdater::setShared(softwareUpdater);
}

} // namespace

int main(int argc, char** argv)
{
    foundation::tuneAllocator();
    display::Display::prepareProcess();
    // The program's devices are the media layer's (its simulated ones, and the machine's own).
    clientcore::MediaDeviceFeed::enableForProcess();
    // Before the container: the permission manager reads at its start whether this desktop lets the
    // program inject input, which remote control of this desktop needs.
    installDesktopInput();
    const auto arguments = app::LaunchArguments::parse(argc, argv);
    for (const auto& option : arguments.unknownOptions)
        LOG_WARNING("Ignoring unknown option {}", option);
    std::unique_ptr<display::SingleInstance> instance;
    if (arguments.launchHelpersAndQuit) {
        // The helpers are configured whether or not a Corvana runs, so this launch neither hands over
        // to a running one nor takes later launches; it opens no URLs either, as it quits at once.
        if (!arguments.urls.empty())
            LOG_WARNING("A launch with -launchHelpersAndQuit opens no URLs; ignoring {}",
                        arguments.urls.size());
    } else {
        display::SingleInstance::Role role = display::SingleInstance::Role::failed;
        instance = display::SingleInstance::claim(arguments.urls, activationToken(), &role);
        if (role == display::SingleInstance::Role::handedOver)
            return 0;
        if (role == display::SingleInstance::Role::failed)
            return 1;
    }

    // The simulated service publishes its pages' address to the programs this one starts.
    const auto simulatedService = simservice::SimRESTService::installShared();
    installSoftwareUpdater();
    // The start-up reads the session and the last meeting passcode from the keychain: they are on their
    // way meanwhile.
    basecore::KeychainManager::prefetchInBackground({basecore::KeychainUserSessionPersistence::standardItem(),
                                                     app::UserDefaultsManager::passcodeKeychainItem()});
    kit::Font::loadFontConfigurationInBackground();
    delegate = app::createAppropriateAppDelegate();
    auto& application = kit::Application::shared();
    application.setDelegate(delegate);
    application.setMainMenu(app::makeMainMenu());
    // Every screen the program makes by name, from its storyboard or nib.
    app::registerApplicationInterfaceFiles();
    // Termination ends the main loop, so the program leaves main and writes what it holds.
    kit::Application::setTerminationHandler([] { kit::Application::shared().stop(); });
    foundation::watchTerminationSignals(onTerminationSignal);

    // The windows go on the desktop when there is one; without, the program runs headless.
    display::Display::open();
    app::installDesktopShareSource();
    application.run();

    instance.reset(); // a launch from now on starts a new Corvana
    // Anything a controller still holds pressed was let go with the meeting; the connection goes last.
    clientcore::setDesktopInput(nullptr);
    // The delegate owns the windows and the containers: they go while everything they reach still lives,
    // not among the static objects at exit, and what they write on the way out is saved below.
    application.setDelegate(nullptr);
    delegate.reset();
    foundation::UserDefaults::synchronizeAll();
    // An update that waits for the program to quit replaces it now.
    if (softwareUpdater && softwareUpdater->hasPendingUpdate()) {
        if (auto failure = softwareUpdater->installPendingUpdate())
            LOG_ERROR("The update was not installed: {}", *failure);
    }
    LOG_INFO("Corvana has terminated");
    basecore::StandardLogConfiguration::reset();
    return 0;
}
