#pragma once

#include "app/services/DashboardUIManagerProtocol.h"
#include "app/services/UpdateManagerProtocol.h"
#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/Property.h"
#include "frameworks/talvo/StoredProperty.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

namespace clientcore {
class MeetingJoinManagerProtocol;
}

namespace app {

class ContainerAware;

// One-shot happenings of the main view model for its view.
class MainViewModelEvents final {
public:
    // An alert to show: its title and its informative text.
    basecore::EventWithMetadata<std::pair<std::string, std::string>> showAlert;
};

// The ids under which the main view registers its four children: the class names their classes
// report (`kit::classNameOf`). The model and the view take the ids from here, so they always agree.
struct MainViewChildIds {
    static const std::string& signIn();
    static const std::string& signedOutDashboard();
    static const std::string& signedInDashboard();
    // The in-meeting root is registered under the stage controller's class name.
    static const std::string& inMeeting();
};

// Decides which top-level screen fills the main window, and when the update windows, the update
// alerts and the blocking contact-administrator dialog show. Main thread only.
//
// The screen, first rule first: the in-meeting root while the meeting core is in a meeting, unless the
// dashboard is still playing its transition into joining; else the sign-in view while it is asked for;
// else the signed-in dashboard while a user is signed in; else the signed-out dashboard.
//
// The update windows: the confirmation exactly while the status is `confirmingUpdate`; the status
// window while the status is to be shown to the user and is searching, downloading or installing.
// Alerts: "You're up-to-date!" and "Update Error!" from the update manager's events. The
// contact-administrator flag turns true when the update manager says only an administrator can help,
// and never back.
class MainViewModel final : public std::enable_shared_from_this<MainViewModel> {
public:
    // The update statuses during which the status window shows, when the status is to be shown.
    static constexpr std::array<UpdateStatuses, 3> statusesToShow{UpdateStatuses::searchingForUpdate,
                                                                  UpdateStatuses::updateDownloading,
                                                                  UpdateStatuses::updateInstalling};

    struct Inputs {
        std::shared_ptr<const talvo::Property<DashboardUIState>> dashboardState;
        std::shared_ptr<const talvo::Property<clientcore::MeetingState>> meetingState;
        std::shared_ptr<const talvo::Property<bool>> isShowingSignInUI;
        std::shared_ptr<const talvo::Property<bool>> signedIn;
    };

    // Every input and the join manager are required. Without an update manager (its subsystem is not
    // in this build) no update window, alert or dialog ever shows.
    static std::shared_ptr<MainViewModel>
    create(Inputs inputs, std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
           std::shared_ptr<UpdateManagerProtocol> updateManager);
    // From the app-scope container of the application's delegate: the join manager, the user session
    // and the sign-in manager are required; the dashboards' manager and the update manager are taken
    // when registered (until their subsystems are in the build the dashboard rests in `dashboard`).
    static std::shared_ptr<MainViewModel> fromAppContainer();

    std::shared_ptr<const talvo::Property<std::string>> viewToShow() const { return _viewToShow; }
    std::shared_ptr<const talvo::Property<bool>> showUpdateConfimation() const
    {
        return _showUpdateConfimation;
    }
    std::shared_ptr<const talvo::Property<bool>> showUpdateStatus() const { return _showUpdateStatus; }
    std::shared_ptr<const talvo::Property<bool>> showContactAdministratorDialog() const
    {
        return _showContactAdministratorDialog;
    }
    const MainViewModelEvents& events() const { return _events; }

    // Hands `target` the meeting container the join manager holds now (null when there is none).
    void updateContainer(ContainerAware& target) const;

    MainViewModel(Inputs inputs, std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
                  std::shared_ptr<UpdateManagerProtocol> updateManager);

private:
    void subscribeToUpdateEvents();

    Inputs _inputs;
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> _meetingJoinManager;
    std::shared_ptr<UpdateManagerProtocol> _updateManager;
    std::shared_ptr<const talvo::Property<std::string>> _viewToShow;
    std::shared_ptr<const talvo::Property<bool>> _showUpdateConfimation;
    std::shared_ptr<const talvo::Property<bool>> _showUpdateStatus;
    std::shared_ptr<talvo::StoredProperty<bool>> _showContactAdministratorDialog =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    MainViewModelEvents _events;
    talvo::Lifetime _lifetime;
};

} // namespace app
