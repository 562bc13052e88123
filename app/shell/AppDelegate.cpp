/*
 * Runs the application from launch to quit: it builds the service container, starts the helpers,
 * update checks and main window, and answers the platform's URL, activation, menu and termination
 * callbacks. Launch fills the service members in setUpContainer, and nearly everything after
 * relies on them; callbacks that can come earlier either test for null or go through the URL
 * listener, which exists from construction. Work put off to a later turn of the main queue or to
 * the first frame holds the delegate weakly. Quitting goes through the meeting core, which may
 * allow, delay or cancel it.
 */
#include "app/shell/AppDelegate.h"

#include "app/calendar/RefreshingUpcomingMeetingManager.h"
#include "app/maintenance/CrashReportLogger.h"
#include "app/services/AppAnalyticsEvent.h"
#include "app/services/AppAnalyticsProperty.h"
#include "app/services/FirstTimeMeetingLaunchManagerProtocol.h"
#include "app/services/HelperApplicationManagerProtocol.h"
#include "app/services/StateDebuggerProtocol.h"
#include "app/services/UpdateManagerProtocol.h"
#include "app/services/UserDefaultsKeys.h"
#include "app/session/RestartMeetingLaunchManager.h"
#include "app/session/URLLaunchListener.h"
#include "app/session/URLLaunchManager.h"
#include "app/session/UserSessionManagerProtocol.h"
#include "app/shell/ApplicationState.h"
#include "app/shell/MainWindowController.h"
#include "app/shell/MainWindowStoryboard.h"
#include "app/shell/MenuViewModel.h"
#include "app/shell/PreferencesDisplayManager.h"
#include "app/shell/ZelkContainer.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/StandardLogConfiguration.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/ZelkSessionProvider.h"
#include "frameworks/clientcore/CaptureActivationManager.h"
#include "frameworks/clientcore/ClientCore.h"
#include "frameworks/common/AppAuthInfoSetup.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/PropertyValue.h"
#include "platform/foundation/TextFormat.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/WindowController.h"
#include "platform/kit/menus/Menu.h"

#include <algorithm>

namespace app {

namespace {

using clientcore::MeetingState;

// The menu actions the delegate performs, by the names the menu items send.
struct MenuAction {
    // Compared as a whole string, so the trailing colon of the action name is part of the match.
    // The views point at string literals and stay valid for the whole run.
    std::string_view name;
    void (AppDelegate::*method)();
};
// respondsToAction and performAction both search this table, so one new entry makes an action both
// known and runnable.
constexpr MenuAction kMenuActions[] = {
    {"menuPreferences:", &AppDelegate::menuPreferences},
    {"menuSignOut:", &AppDelegate::menuSignOut},
    {"reportAnIssue:", &AppDelegate::reportAnIssue},
    {"checkForUpdates:", &AppDelegate::checkForUpdates},
    {"openSupportCenter:", &AppDelegate::openSupportCenter},
    {"contactUs:", &AppDelegate::contactUs},
};

} // namespace

AppDelegate::AppDelegate()
    : AppDelegate(Options())
{
}

// The URL listener is made here and not at launch because the platform can deliver URLs before the
// container exists. setUpContainer later gives it the manager that handles them.
AppDelegate::AppDelegate(Options options)
    : _options(std::move(options))
    , _urlLaunchListener(URLLaunchListener::create())
    , _mainWindowControllerVisible(std::make_shared<talvo::StoredProperty<bool>>(false))
{
}

AppDelegate::~AppDelegate() = default;

// Matches a whole argument exactly, with no prefix or value parsing. The list is filled at the
// start of applicationDidFinishLaunching, so asking earlier finds nothing.
bool AppDelegate::hasArgument(const char* argument) const
{
    return std::find(_arguments.begin(), _arguments.end(), argument) != _arguments.end();
}

// The order of the steps matters: arguments and logging first, then the container, then what needs
// its services. The main window is only queued here, and the helpers and update checks wait for
// the first frame.
void AppDelegate::applicationDidFinishLaunching()
{
    _arguments =
        _options.arguments ? *_options.arguments : foundation::ProcessInfo::processInfo().arguments();
    auto& application = kit::Application::shared();

    application.setAppearance("NSAppearanceNameAqua");
    if (_options.configureLogging) {
        basecore::StandardLogConfiguration::configure(false);
        CrashReportLogger::configure();
    }

    auto defaults = basecore::DefaultsStore::standard();
    // The flag is read into a local and then cleared, so one update causes one reinstallation of
    // the helpers. Code further down must use the local, since the stored value is already false.
    const bool restartedAfterUpdate = defaults->boolForKey(UserDefaultsKeys::RestartedAfterUpdate);
    LOG_INFO("RestartedAfterUpdate: {}", restartedAfterUpdate);
    defaults->set(foundation::PropertyValue(false), UserDefaultsKeys::RestartedAfterUpdate);

    if (!common::AppAuthInfoSetup::configure())
        LOG_WARNING("The service credentials are not configured; the service will refuse sign-in");

    // Sets the service members used from here on. The menu model resolves from the same container,
    // so it can only be made afterwards.
    setUpContainer();
    _menuViewModel = std::make_shared<MenuViewModel>(*_container);

    if (hasArgument(kFirstTimeMeetingLaunchArgument))
        _firstTimeMeetingLaunchManager->waitForFirstTimeMeetingLaunch();

    // A launch only for the helpers returns before the main window is queued. It configures them
    // directly because no window will give the first frame that the normal path waits for.
    if (hasArgument(kLaunchHelpersAndQuitArgument)) {
        configureHelpers(restartedAfterUpdate);
        LOG_INFO("Launched with -launchHelpersAndQuit; quitting");
        _applicationState->quitApplication();
        return;
    }

    std::shared_ptr<const talvo::Property<bool>> waiting =
        _firstTimeMeetingLaunchManager->waitingForFirstTimeMeetingLaunch();
    // Updates are held back while a first meeting launch is awaited or the join state is anything
    // but idle. For example, not waiting and idle gives false, while waiting and idle gives true,
    // as does any other state without waiting.
    _deferUpdates = talvo::DerivedProperty<bool>::create(
        waiting, _meetingJoinManager->meetingState(),
        [](bool waiting, MeetingState state) { return waiting || state != MeetingState::idle; });
    _updateManager->deferUpdates()->connect(_deferUpdates);

    defaults->set(foundation::PropertyValue(static_cast<long long>(300)), "NSInitialToolTipDelay");

    // The callbacks below are kept by objects that this delegate owns or that outlive this call. A
    // strong capture could form a cycle and keep the delegate alive, so each one locks the weak
    // pointer when it runs.
    std::weak_ptr<AppDelegate> weakSelf = weak_from_this();
    _updater.keepUpToDate({_menuViewModel->checkForUpdatesText()}, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->updateCheckForUpdatesMenuText();
    });

    // Queued on the main queue, so it runs after this method has returned. That is what puts the
    // rejoin after a restart, further down, ahead of the window.
    foundation::DispatchQueue::main().async([weakSelf] {
        if (auto self = weakSelf.lock())
            self->showMainUI();
    });
    // The helpers (another process to start) and the update checks can wait for the main window's
    // first frame, which needs none of them.
    application.performAfterFirstFrame([weakSelf, restartedAfterUpdate] {
        if (auto self = weakSelf.lock()) {
            self->configureHelpers(restartedAfterUpdate);
            self->_updateManager->scheduleUpdateCheck();
            self->_updateManager->checkForUpdate();
        }
    });

    // A restart into a meeting rejoins it before the main window shows.
    if (_restartMeetingLaunchManager->shouldJoinMeeetingAfterRestart())
        _restartMeetingLaunchManager->joinMeetingAfterRestart();

    const auto version = foundation::Bundle::main()->objectForInfoDictionaryKey("CFBundleVersion");
    // The version is dereferenced below, so a bundle without the entry stops the program here with
    // a clear message.
    if (!version)
        foundation::fatalError("The main bundle has no CFBundleVersion entry");
    LOG_INFO("---Solvane Version: {}---", *version);
}

// Shared by the helpers-only launch and the normal one. After an update the old helpers are
// removed before the new ones are configured and restarted; otherwise they are started only if
// needed.
void AppDelegate::configureHelpers(bool restartedAfterUpdate)
{
    if (restartedAfterUpdate) {
        _helperApplicationManager->removeOldHelpers();
        _helperApplicationManager->reconfigureAndRestartHelpers();
        LOG_INFO("Reinstalled helpers following update");
    } else {
        _helperApplicationManager->configureAndStartHelpersIfNeeded();
    }
}

// Must run once, before any service member is used. The options can supply another container, and
// whatever they supply must have every service resolved here, since each is required.
void AppDelegate::setUpContainer()
{
    // With reflection: the meeting core's services (the join manager, the devices, the session) are in
    // the state dump beside the app's own.
    _container = _options.makeContainer ? _options.makeContainer() : ZelkContainer::createContainer(true);
    auto& container = *_container;
    setUpAnalytics(container);

    // Launch URLs that came before the container go to the URL-launch manager first of all.
    std::weak_ptr<AppDelegate> weakSelf = weak_from_this();
    _urlLaunchManager = container.resolveRequired<URLLaunchManagerProtocol>();
    _urlLaunchManager->events().showPreferences.subscribe(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->handleShowSettings();
    });
    // Comes after the subscription above because this call delivers the URLs held so far. If one
    // of them asks for the preferences, the handler is already in place.
    _urlLaunchListener->setDelegateAndHandleDeferredEvents(_urlLaunchManager);

    _updateManager = container.resolveRequired<UpdateManagerProtocol>();
    _helperApplicationManager = container.resolveRequired<HelperApplicationManagerProtocol>();
    _firstTimeMeetingLaunchManager = container.resolveRequired<FirstTimeMeetingLaunchManagerProtocol>();
    _applicationState = container.resolveRequired<ApplicationStateProtocol>();
    _meetingJoinManager = container.resolveRequired<clientcore::MeetingJoinManagerProtocol>();
    _clientCore = container.resolveRequired<clientcore::ClientCore>();
    _preferencesDisplayManager = container.resolveRequired<PreferencesDisplayManagerProtocol>();
    // Held from the start, for the Debug tab of the preferences to call.
    _stateDebugger = container.resolveRequired<StateDebuggerProtocol>();

    _preferencesDisplayManager->events().showPreferences.subscribe(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->handleShowSettings();
    });

    _restartMeetingLaunchManager = container.resolveRequired<RestartMeetingLaunchManagerProtocol>();
    _captureActivationManager = container.resolveRequired<clientcore::CaptureActivationManagerProtocol>();
    // Makes the capture manager follow the application's active state, so _applicationState has to
    // be resolved before this line.
    _captureActivationManager->applicationActive()->connect(_applicationState->applicationActive());

    // The join manager gets only a weak reference and reaches configureMeetingContainer through
    // it.
    _meetingJoinManager->setMeetingContainerDelegate(weakSelf);

    // The meeting panel's upcoming meetings: fetched now, then kept current.
    _refreshingUpcomingMeetingManager = container.resolveRequired<RefreshingUpcomingMeetingManagerProtocol>();
    _refreshingUpcomingMeetingManager->startUpdates();
}

// Called first in setUpContainer, so the shared properties are registered before this delegate
// tracks its first event.
void AppDelegate::setUpAnalytics(basecore::Container& container)
{
    _analytics = container.resolveRequired<basecore::Analytics>();
    const bool firstTimeLeavingMeeting =
        basecore::DefaultsStore::standard()->boolForKey(UserDefaultsKeys::FirstTimeLeavingMeeting);
    _analytics->registerSuperProperties({
        AppAnalyticsProperty::client_type("solvane"),
        AppAnalyticsProperty::first_time_meeting_experience_completed(firstTimeLeavingMeeting),
    });
}

// Looks the window up by storyboard name, so the storyboard has to be registered first. Runs as a
// queued step of the normal launch.
void AppDelegate::showMainUI()
{
    registerMainWindowStoryboard();
    windowController = kit::Storyboard::named(std::string(MainWindowController::StoryboardName))
                           ->instantiateInitialControllerAs<MainWindowController>();
    windowController->showWindow();
    kit::Application::shared().activate(true);
    // Set after the window is shown, because the change runs the handlers that handleShowSettings
    // left waiting, and these open the preferences at once. Set earlier, it would open them ahead
    // of the main window.
    _mainWindowControllerVisible->setValue(true);
    const auto frame = windowController->window()->frame();
    _analytics->track(
        AppAnalyticsEvent::appLaunched,
        {basecore::AnalyticsProperty("app_window_width", foundation::Text::describe(frame.size.width)),
         basecore::AnalyticsProperty("app_window_height", foundation::Text::describe(frame.size.height))});
}

void AppDelegate::applicationOpenURLs(const std::vector<std::string>& urls)
{
    // URLs go to the listener and not straight to _urlLaunchManager, which is null until
    // setUpContainer has run. The listener keeps early ones until it has its delegate.
    for (const auto& url : urls)
        _urlLaunchListener->handleGetURLEvent(url);
}

// Called for a meeting's container through the delegate role taken in setUpContainer, and fills
// the container it is given.
void AppDelegate::configureMeetingContainer(const std::shared_ptr<basecore::Container>& container)
{
    ZelkContainer::createMeetingContainer(container);
}

// ---- Activation and occlusion ----

void AppDelegate::applicationDidBecomeActive()
{
    // Becoming active and resigning call the same callback without an argument, so the receiver
    // has to read the current state itself. An unset callback is skipped.
    if (onActiveStateChange)
        onActiveStateChange();
}

void AppDelegate::applicationDidResignActive()
{
    if (onActiveStateChange)
        onActiveStateChange();
}

void AppDelegate::applicationDidChangeOcclusionState()
{
    if (onOcclusionStateChange)
        onOcclusionStateChange();
}

// ---- Termination ----

kit::TerminateReply AppDelegate::applicationShouldTerminate()
{
    // A quit before setUpContainer has finished finds these null. There is no meeting core to wind
    // down then, so the program may end immediately.
    if (!_applicationState || !_clientCore)
        return kit::TerminateReply::terminateNow;
    // Tested before the flag is set below, so repeated quit requests count as one: with the flag
    // already true, a second request tracks and logs nothing.
    if (!_applicationState->terminating()->value()) {
        _analytics->track(AppAnalyticsEvent::appQuit);
        LOG_INFO("Beginning application termination...");
    }
    _applicationState->setTerminating(true);
    auto& application = kit::Application::shared();
    // As an accessory the program leaves the Dock, and hiding removes its windows, so the user
    // sees it go at once even if the core still needs time.
    application.setActivationPolicy(kit::ActivationPolicy::accessory);
    application.hide();

    const auto reply = _clientCore->terminateGracefully();
    switch (reply) {
    case clientcore::TerminationReply::terminateNow:
        return kit::TerminateReply::terminateNow;
    // The platform keeps the program running and waits for a later reply, which does not come from
    // this method.
    case clientcore::TerminationReply::terminateLater:
        return kit::TerminateReply::terminateLater;
    // Leaves the switch so that the cancellation code below runs; the other two replies return
    // directly.
    case clientcore::TerminationReply::terminateCancel:
        break;
    }
    // A restart asked for with this quit does not outlive its cancellation.
    if (auto state = std::dynamic_pointer_cast<ApplicationState>(_applicationState))
        state->terminationCancelled();
    return kit::TerminateReply::terminateCancel;
}

void AppDelegate::applicationWillTerminate()
{
    // This is the last callback before exit, when the quit can no longer be cancelled, so a
    // restart asked for earlier is launched here and not in applicationShouldTerminate. The cast
    // reaches a method of the concrete class; with a null or different state object nothing is
    // launched.
    if (auto state = std::dynamic_pointer_cast<ApplicationState>(_applicationState))
        state->launchPendingRestart();
}

// ---- Menus ----

bool AppDelegate::validateMenuItem(kit::MenuItem& item)
{
    // Without the menu model there is nothing to ask or to act on, so each item validated here is
    // disabled.
    if (!_menuViewModel)
        return false;
    switch (item.tag()) {
    case kSignOutTag:
        return _menuViewModel->signOutEnabled()->value();
    case kCheckForUpdatesTag:
        return _menuViewModel->checkForUpdatesEnabled()->value();
    // Items without a rule of their own stay enabled once the menu model exists.
    default:
        return true;
    }
}

// Actions outside the table are left to the base class, in the same order as in performAction, so
// the two give matching answers.
bool AppDelegate::respondsToAction(std::string_view action)
{
    return std::any_of(std::begin(kMenuActions), std::end(kMenuActions),
                       [action](const MenuAction& entry) { return entry.name == action; }) ||
           kit::ApplicationDelegate::respondsToAction(action);
}

bool AppDelegate::performAction(std::string_view action, const std::any& sender)
{
    for (const auto& entry : kMenuActions) {
        if (entry.name == action) {
            // No action runs before the menu model exists; validation disables them until then.
            if (_menuViewModel)
                (this->*entry.method)();
            // A name from the table counts as handled even when the missing menu model kept it
            // from running, so it is not passed on to the base class.
            return true;
        }
    }
    return kit::ApplicationDelegate::performAction(action, sender);
}

void AppDelegate::menuPreferences()
{
    showSettings();
}
// Uses _menuViewModel without a test, as do the other actions that forward to it. They rely on the
// check in performAction, so a direct caller must make the same check.
void AppDelegate::menuSignOut()
{
    _menuViewModel->signOut();
}
void AppDelegate::reportAnIssue()
{
    showLogUploadDialog();
}
void AppDelegate::checkForUpdates()
{
    _menuViewModel->handleUpdates();
}
void AppDelegate::openSupportCenter()
{
    _menuViewModel->openSupportCenter();
}
void AppDelegate::contactUs()
{
    _menuViewModel->openContactPage();
}

void AppDelegate::updateCheckForUpdatesMenuText()
{
    // The menu may not be loaded or may be empty when the text changes, so each level is tested
    // before use. Item 0 is the application menu, where the update item is looked up.
    const auto& mainMenu = kit::Application::shared().mainMenu();
    if (!mainMenu || mainMenu->numberOfItems() == 0 || !_menuViewModel)
        return;
    const auto& applicationMenu = mainMenu->item(0)->submenu();
    if (!applicationMenu)
        return;
    // Found by tag because the title is the very thing that changes.
    if (auto item = applicationMenu->itemWithTag(kCheckForUpdatesTag))
        item->setTitle(_menuViewModel->checkForUpdatesText()->value());
}

// Serves requests from both launch URLs and the preferences manager. One that comes before the
// main window, such as a URL that started the program, waits until the window is visible.
void AppDelegate::handleShowSettings()
{
    if (_mainWindowControllerVisible->value()) {
        showSettings();
        return;
    }
    // The flag turns true once and never back, so this handler runs once.
    std::weak_ptr<AppDelegate> weakSelf = weak_from_this();
    _mainWindowControllerVisible->onChange(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->showSettings();
    });
}

void AppDelegate::showSettings()
{
    // The old controller is released before the new one is made, so two are never held together
    // and each opening starts from a fresh storyboard instance.
    preferencesWindowController.reset();
    preferencesWindowController = kit::Storyboard::named(kPreferencesStoryboard)
                                      ->instantiateInitialControllerAs<kit::WindowController>();
    preferencesWindowController->showWindow();
}

void AppDelegate::showLogUploadDialog()
{
    // The member keeps the controller alive after this method returns. Opening the dialog again
    // replaces the previous controller.
    logUploadWindowController =
        kit::Storyboard::named(kLogUploadStoryboard)->instantiateInitialControllerAs<kit::WindowController>();
    logUploadWindowController->showWindow();
}

} // namespace app
