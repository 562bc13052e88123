/*
 * Answers questions about the running application and its main window, and carries out quits and
 * restarts. The window is looked up through the application delegate on every call, so this object
 * never holds it. A restart works in two steps: it records a PendingRestart and then requests
 * termination, after which launchPendingRestart consumes the record or terminationCancelled drops
 * it. The active and background flags are recalculated through two callbacks that create installs
 * on the delegate.
 */
#include "app/shell/ApplicationState.h"

#include "app/services/CustomBrandingManagerProtocol.h"
#include "app/shell/AppDelegate.h"
#include "frameworks/talvo/Property.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/kit/Window.h"
#include "platform/kit/WindowTypes.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controllers/WindowController.h"
#include "platform/kit/drawing/Image.h"

namespace app {

// The wiring is done here and not in the constructor because the callbacks need a weak pointer to
// the finished object. The application's delegate must already be set: with none, or one of
// another type, the callbacks are not installed. Calling this again replaces the callbacks of the
// earlier state.
std::shared_ptr<ApplicationState>
ApplicationState::create(std::shared_ptr<CustomBrandingManagerProtocol> customBrandingManager)
{
    foundation::precondition(customBrandingManager != nullptr, "ApplicationState needs the custom branding");
    auto state = std::make_shared<ApplicationState>(CreationKey());
    state->_customBrandingManager = std::move(customBrandingManager);
    auto icon = state->_customBrandingManager->appIcon();
    // The closure captures the icon property itself and not the state, so the updater held by the
    // state does not keep its own owner alive.
    state->_updater.keepUpToDate(
        {icon}, [icon] { kit::Application::shared().setApplicationIconImage(icon->value()); });
    if (auto delegate = std::dynamic_pointer_cast<AppDelegate>(kit::Application::shared().delegate())) {
        // Weak because the delegate stores these callbacks: a strong capture would keep the state
        // alive for as long as the delegate holds them. After the state is gone they do nothing.
        std::weak_ptr<ApplicationState> weakState = state;
        delegate->onActiveStateChange = [weakState] {
            if (auto strong = weakState.lock())
                strong->_applicationActive->recalculate();
        };
        delegate->onOcclusionStateChange = [weakState] {
            if (auto strong = weakState.lock())
                strong->_applicationInBackground->recalculate();
        };
    }
    return state;
}

// The two flags are independent. Background is true when the visible bit is absent from the
// occlusion state, whether or not the application is active.
ApplicationState::ApplicationState(CreationKey)
    : _terminating(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _pid(foundation::ProcessInfo::processInfo().processIdentifier())
    , _applicationActive(std::make_shared<talvo::ManuallyRecalculatedDerivedProperty<bool>>([] {
        const bool active = kit::Application::shared().isActive();
        LOG_DEBUG("Recalculating application active: {}", active);
        return active;
    }))
    , _applicationInBackground(std::make_shared<talvo::ManuallyRecalculatedDerivedProperty<bool>>(
          [] { return (kit::Application::shared().occlusionState() & kit::OcclusionState::visible) == 0; }))
{
    // A function-local static, so the registration runs at the first construction only.
    static const bool reflected = foundation::reflectClass(
        "ApplicationState", foundation::StoredProperties<ApplicationState>()
                                .add("terminating", &ApplicationState::_terminating)
                                .add("pid", &ApplicationState::_pid)
                                .add("applicationActive", &ApplicationState::_applicationActive)
                                .add("applicationInBackground", &ApplicationState::_applicationInBackground)
                                .add("pendingRestart", &ApplicationState::_pendingRestart));
    (void)reflected;
}

// Null until the delegate has a window controller, so callers check the result before using it.
std::shared_ptr<kit::Window> ApplicationState::mainWindow() const
{
    auto delegate = std::dynamic_pointer_cast<AppDelegate>(kit::Application::shared().delegate());
    if (!delegate || !delegate->windowController)
        return nullptr;
    return delegate->windowController->window();
}

// An empty result means that there is no window, which a height of 0 could not tell apart from a
// real size.
std::optional<double> ApplicationState::applicationHeight() const
{
    auto window = mainWindow();
    return window ? std::optional<double>(window->frame().size.height) : std::nullopt;
}

std::optional<double> ApplicationState::applicationWidth() const
{
    auto window = mainWindow();
    return window ? std::optional<double>(window->frame().size.width) : std::nullopt;
}

bool ApplicationState::applicationFullscreen() const
{
    auto window = mainWindow();
    return window && window->isInFullScreen();
}

// Without a main window the application is still activated; only the ordering of the window is
// skipped.
void ApplicationState::pushApplicationToForeground()
{
    LOG_INFO("Foregrounding application");
    // The desktop has no menu bar that an application owns; the active application is the one whose
    // menus the user reaches.
    LOG_INFO("Own menu bar? {}", kit::Application::shared().isActive());
    if (auto window = mainWindow())
        window->makeKeyAndOrderFront();
    kit::Application::shared().activate(true);
}

void ApplicationState::pushMainWindowToBackground()
{
    if (auto window = mainWindow())
        window->orderBack();
}

void ApplicationState::unminimizeApplication()
{
    if (auto window = mainWindow())
        window->deminiaturize();
}

void ApplicationState::setFullscreen(bool fullscreen)
{
    auto window = mainWindow();
    // The window is switched by a toggle, so the present mode is compared first. Asking for full
    // screen while already in it would otherwise leave it.
    if (window && fullscreen != window->isInFullScreen())
        window->toggleFullScreen();
}

void ApplicationState::quitApplication()
{
    // Queued so that the caller's work finishes before termination begins.
    foundation::DispatchQueue::main().async([] { kit::Application::shared().terminate(); });
}

void ApplicationState::restartApplication()
{
    LOG_INFO("Restarting application");
    // Recorded before the quit is requested, so that the record is in place when termination is
    // handled. A later request overwrites an earlier one: a plain restart after an update restart
    // changes the delay from 5 to 0.
    _pendingRestart = PendingRestart{0};
    quitApplication();
}

void ApplicationState::restartApplicationToInstallUpdate()
{
    LOG_INFO("Restarting application...");
    _pendingRestart = PendingRestart{kUpdateRestartDelay};
    quitApplication();
}

void ApplicationState::terminationCancelled()
{
    if (!_pendingRestart)
        return;
    LOG_INFO("Termination was cancelled; the application is not restarted");
    _pendingRestart.reset();
}

bool ApplicationState::launchPendingRestart()
{
    if (!_pendingRestart)
        return false;
    // The delay is copied out first because the reset destroys the record. Clearing it before the
    // launch means that a second call returns false and cannot start the program twice.
    const auto delay = _pendingRestart->delay;
    _pendingRestart.reset();
    // The program starts again as a plain launch: the arguments of this run (a quit request, the
    // first-meeting wait) are not handed on.
    if (auto error = foundation::Process::launchAfterExit(
            foundation::ProcessInfo::processInfo().executablePath(), {}, delay)) {
        LOG_ERROR("The application could not arrange its restart: {}", error->message);
        // False therefore means either that no restart was asked for or that the launch failed; a
        // failed one is not kept for another try.
        return false;
    }
    return true;
}

} // namespace app
