#pragma once

#include "app/ui/foundation/SwitchingViewController.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kit {
class WindowController;
}

namespace app {

class MainViewModel;

// The content of the main window below the head view: shows the sign-in view, one of the two
// dashboards or the in-meeting root as the model decides, swapped without animation. The sign-in view
// and the in-meeting root are made anew each time they are shown (the root with the meeting
// container of that moment) and let go when left; each dashboard is made once and kept.
//
// It also opens and closes the update confirmation and status windows when their flags change, shows
// the model's alerts as sheets on its window, one at a time (an alert raised while the view is in no
// window, or while another alert shows, waits and shows as soon as it can), and puts the blocking
// contact-administrator dialog over itself once its flag turns true.
//
// The view keeps 16:9 (width = 1.778 × height, yielding to the window's size) and at least 960 × 540.
// Main thread only.
class MainViewController final : public SwitchingViewController {
public:
    using WindowFactory = std::function<std::shared_ptr<kit::WindowController>()>;
    // The update windows of the update subsystem. An empty factory (the subsystem is not in this build)
    // shows nothing and logs the miss.
    struct UpdateWindowFactories {
        WindowFactory confirmation;
        WindowFactory status;
    };
    // Shows the blocking contact-administrator dialog over the given controller.
    using DialogPresenter = std::function<void(kit::ViewController& presenter)>;

    // The model from the app-scope container, and the update windows of the update subsystem.
    MainViewController();
    MainViewController(std::shared_ptr<MainViewModel> model, UpdateWindowFactories updateWindows,
                       DialogPresenter contactAdministratorDialog);
    ~MainViewController() override;

    void viewDidLoad() override;
    void viewDidAppear() override;

    const std::shared_ptr<MainViewModel>& mainViewModel() const { return _mainViewModel; }
    const std::shared_ptr<kit::WindowController>& updateConfirmationWindowController() const
    {
        return _updateConfirmationWindowController;
    }
    const std::shared_ptr<kit::WindowController>& updateStatusWindowController() const
    {
        return _updateStatusWindowController;
    }
    // Alerts waiting for the view to be in a window, or for the alert shown to end.
    const std::vector<std::pair<std::string, std::string>>& pendingAlerts() const { return _pendingAlerts; }

private:
    void updateChildView();
    void showOrHideUpdateConfirmationWindow();
    void showOrHideUpdateStatusWindow();
    void updateContactAdministratorDialog();
    void showAlert(const std::pair<std::string, std::string>& alert);
    void showPendingAlerts();

    std::shared_ptr<MainViewModel> _mainViewModel;
    UpdateWindowFactories _updateWindows;
    DialogPresenter _contactAdministratorDialog;
    std::shared_ptr<kit::WindowController> _updateConfirmationWindowController;
    std::shared_ptr<kit::WindowController> _updateStatusWindowController;
    std::vector<std::pair<std::string, std::string>> _pendingAlerts;
    bool _contactAdministratorDialogShown = false;
    talvo::TalvoUpdater _updater;
    talvo::Lifetime _lifetime;
};

} // namespace app
