#pragma once

#include "app/services/ContainerProvider.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/app/ApplicationDelegate.h"
#include "platform/kit/menus/MenuItem.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace basecore {
class Analytics;
}
namespace clientcore {
class CaptureActivationManagerProtocol;
class ClientCore;
} // namespace clientcore
namespace kit {
class WindowController;
}

namespace app {

class ApplicationStateProtocol;
class FirstTimeMeetingLaunchManagerProtocol;
class HelperApplicationManagerProtocol;
class MenuViewModel;
class PreferencesDisplayManagerProtocol;
class RestartMeetingLaunchManagerProtocol;
class RefreshingUpcomingMeetingManagerProtocol;
class StateDebuggerProtocol;
class UpdateManagerProtocol;
class URLLaunchListener;
class URLLaunchManagerProtocol;

// The application delegate: the start-up road from the end of launching, the menus' actions and
// enabling, the preferences and issue-report windows, activation and occlusion forwarding, and the
// answer to termination. It offers the app-scope container (`ContainerProvider`) and fills each
// meeting session's container (`MeetingContainerDelegate`). Main thread.
//
// Start-up, in order: the light appearance; logging; "restartedAfterUpdate" read, logged and cleared;
// the service credentials; the container with its long-lived managers; the menu model; the
// first-meeting wait on "-firstTimeMeetingLaunch"; the helpers (reinstalled after an update, else
// started if needed); on "-launchHelpersAndQuit" a quit, and start-up ends there; update deferral and
// a background update check; the tooltip delay; the menu title binding; the main window on the next
// turn of the main queue; the version line.
//
// Services that no registration offers yet (the update, helper and first-meeting managers) are
// resolved optionally and their steps skipped while they are missing.
class AppDelegate final : public kit::ApplicationDelegate,
                          public kit::MenuItemValidation,
                          public ContainerProvider,
                          public clientcore::MeetingContainerDelegate,
                          public std::enable_shared_from_this<AppDelegate> {
public:
    static constexpr int kSignOutTag = 100;
    static constexpr int kCheckForUpdatesTag = 301;
    static constexpr const char* kFirstTimeMeetingLaunchArgument = "-firstTimeMeetingLaunch";
    static constexpr const char* kLaunchHelpersAndQuitArgument = "-launchHelpersAndQuit";
    static constexpr const char* kPreferencesStoryboard = "PreferencesWindowStoryboard";
    static constexpr const char* kLogUploadStoryboard = "LogUploadDialogWindowController";

    // How start-up is carried out; the program uses the defaults, tests replace them.
    struct Options {
        // The process's arguments when empty.
        std::optional<std::vector<std::string>> arguments;
        bool configureLogging = true;
        // `ZelkContainer::createContainer(false)` when empty.
        std::function<std::shared_ptr<basecore::Container>()> makeContainer;
    };

    AppDelegate();
    explicit AppDelegate(Options options);
    ~AppDelegate() override;

    // ---- Application delegate ----
    void applicationDidFinishLaunching() override;
    void applicationDidBecomeActive() override;
    void applicationDidResignActive() override;
    void applicationDidChangeOcclusionState() override;
    kit::TerminateReply applicationShouldTerminate() override;
    void applicationWillTerminate() override;
    bool applicationShouldTerminateAfterLastWindowClosed() override { return true; }
    // Get-URL events go to the URL-launch listener, which queues them until the container's URL-launch
    // manager takes them.
    void applicationOpenURLs(const std::vector<std::string>& urls) override;

    std::shared_ptr<basecore::Container> container() const override { return _container; }
    void configureMeetingContainer(const std::shared_ptr<basecore::Container>& container) override;

    // ---- Menus ----
    bool validateMenuItem(kit::MenuItem& item) override;
    bool respondsToAction(std::string_view action) override;
    bool performAction(std::string_view action, const std::any& sender) override;
    void menuPreferences();
    void menuSignOut();
    void reportAnIssue();
    void checkForUpdates();
    void openSupportCenter();
    void contactUs();
    // Sets the title of the check-for-updates item of the application menu to the model's text; does
    // nothing while the menu or the item is missing.
    void updateCheckForUpdatesMenuText();
    // Opens the preferences window now when the main window is shown, else as soon as it is.
    void handleShowSettings();
    void showSettings();
    void showLogUploadDialog();

    // Whether software updates must wait: while a first meeting is awaited or a meeting is not idle.
    std::shared_ptr<const talvo::Property<bool>> deferUpdates() const { return _deferUpdates; }
    std::shared_ptr<const talvo::Property<bool>> mainWindowControllerVisible() const
    {
        return _mainWindowControllerVisible;
    }
    const std::shared_ptr<MenuViewModel>& menuViewModel() const { return _menuViewModel; }
    const std::shared_ptr<ApplicationStateProtocol>& applicationState() const { return _applicationState; }
    const std::shared_ptr<URLLaunchListener>& urlLaunchListener() const { return _urlLaunchListener; }

    // Set by the application state; called on activation and occlusion changes.
    std::function<void()> onOcclusionStateChange;
    std::function<void()> onActiveStateChange;
    // The main window's controller once shown, and the latest preferences and issue-report windows.
    std::shared_ptr<kit::WindowController> windowController;
    std::shared_ptr<kit::WindowController> preferencesWindowController;
    std::shared_ptr<kit::WindowController> logUploadWindowController;

private:
    // Configures and starts the helper applications; after an update, reinstalls them first.
    void configureHelpers(bool restartedAfterUpdate);
    void setUpContainer();
    void setUpAnalytics(basecore::Container& container);
    void showMainUI();
    bool hasArgument(const char* argument) const;

    Options _options;
    std::vector<std::string> _arguments;
    // Made with the delegate, before launching finishes, so that no launch URL is missed.
    std::shared_ptr<URLLaunchListener> _urlLaunchListener;
    std::shared_ptr<URLLaunchManagerProtocol> _urlLaunchManager;
    std::shared_ptr<basecore::Container> _container;
    std::shared_ptr<MenuViewModel> _menuViewModel;
    std::shared_ptr<UpdateManagerProtocol> _updateManager;
    std::shared_ptr<RefreshingUpcomingMeetingManagerProtocol> _refreshingUpcomingMeetingManager;
    std::shared_ptr<HelperApplicationManagerProtocol> _helperApplicationManager;
    std::shared_ptr<FirstTimeMeetingLaunchManagerProtocol> _firstTimeMeetingLaunchManager;
    std::shared_ptr<ApplicationStateProtocol> _applicationState;
    std::shared_ptr<basecore::Analytics> _analytics;
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> _meetingJoinManager;
    std::shared_ptr<clientcore::ClientCore> _clientCore;
    std::shared_ptr<PreferencesDisplayManagerProtocol> _preferencesDisplayManager;
    std::shared_ptr<StateDebuggerProtocol> _stateDebugger;
    std::shared_ptr<RestartMeetingLaunchManagerProtocol> _restartMeetingLaunchManager;
    std::shared_ptr<clientcore::CaptureActivationManagerProtocol> _captureActivationManager;
    std::shared_ptr<const talvo::Property<bool>> _deferUpdates;
    std::shared_ptr<talvo::StoredProperty<bool>> _mainWindowControllerVisible;
    talvo::TalvoUpdater _updater;
    talvo::Lifetime _lifetime;
};

} // namespace app
