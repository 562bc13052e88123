#include "app/shell/MainViewModel.h"

#include "app/dashboard/SignedInDashboardViewController.h"
#include "app/dashboard/SignedOutDashboardViewController.h"
#include "app/inmeeting/InMeeting_Stage/InMeetingViewController.h"
#include "app/services/ContainerProvider.h"
#include "app/session/SignInUIManager.h"
#include "app/session/SignInViewController.h"
#include "app/ui/foundation/ContainerAware.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/TextFormat.h"
#include "platform/kit/ClassNames.h"

#include <algorithm>

namespace app {

using clientcore::MeetingState;

const std::string& MainViewChildIds::signIn()
{
    static const std::string id = kit::classNameOf(typeid(SignInViewController));
    return id;
}

const std::string& MainViewChildIds::signedOutDashboard()
{
    static const std::string id = kit::classNameOf(typeid(SignedOutDashboardViewController));
    return id;
}

const std::string& MainViewChildIds::signedInDashboard()
{
    static const std::string id = kit::classNameOf(typeid(SignedInDashboardViewController));
    return id;
}

const std::string& MainViewChildIds::inMeeting()
{
    // The in-meeting entry goes by the stage's class name.
    static const std::string id = kit::classNameOf(typeid(InMeetingViewController));
    return id;
}

std::shared_ptr<MainViewModel>
MainViewModel::create(Inputs inputs,
                      std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
                      std::shared_ptr<UpdateManagerProtocol> updateManager)
{
    auto model = std::make_shared<MainViewModel>(std::move(inputs), std::move(meetingJoinManager),
                                                 std::move(updateManager));
    model->subscribeToUpdateEvents();
    return model;
}

std::shared_ptr<MainViewModel> MainViewModel::fromAppContainer()
{
    auto container = appContainer();
    auto meetingJoinManager = container->resolveRequired<clientcore::MeetingJoinManagerProtocol>();
    auto userSession = container->resolveRequired<basecore::UserSessionProtocol>();

    Inputs inputs;
    inputs.meetingState = meetingJoinManager->meetingState();
    inputs.signedIn = userSession->signedIn();
    inputs.isShowingSignInUI = container->resolveRequired<SignInUIManagerProtocol>()->isShowingSignInUI();
    inputs.dashboardState = container->resolveRequired<DashboardUIManagerProtocol>()->state();
    auto updateManager = container->resolveRequired<UpdateManagerProtocol>();
    return create(std::move(inputs), std::move(meetingJoinManager), std::move(updateManager));
}

MainViewModel::MainViewModel(Inputs inputs,
                             std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
                             std::shared_ptr<UpdateManagerProtocol> updateManager)
    : _inputs(std::move(inputs))
    , _meetingJoinManager(std::move(meetingJoinManager))
    , _updateManager(std::move(updateManager))
{
    if (!_inputs.dashboardState || !_inputs.meetingState || !_inputs.isShowingSignInUI || !_inputs.signedIn ||
        !_meetingJoinManager)
        foundation::fatalError("The main view's model is missing one of its inputs");

    _viewToShow = talvo::DerivedProperty<std::string>::create(
        _inputs.dashboardState, _inputs.meetingState, _inputs.isShowingSignInUI, _inputs.signedIn,
        [](DashboardUIState dashboard, MeetingState meeting, bool showingSignIn, bool signedIn) {
            if (dashboard != DashboardUIState::transitioningToJoining && meeting == MeetingState::inMeeting)
                return MainViewChildIds::inMeeting();
            if (showingSignIn)
                return MainViewChildIds::signIn();
            if (signedIn)
                return MainViewChildIds::signedInDashboard();
            return MainViewChildIds::signedOutDashboard();
        });

    if (_updateManager) {
        _showUpdateConfimation = talvo::DerivedProperty<bool>::create(
            talvo::Dependencies{_updateManager->updateStatus()}, [status = _updateManager->updateStatus()] {
                return status->value() == UpdateStatuses::confirmingUpdate;
            });
        _showUpdateStatus = talvo::DerivedProperty<bool>::create(
            _updateManager->updateStatus(), _updateManager->displayStatusToUser(),
            [](UpdateStatuses status, bool display) {
                return display && std::find(statusesToShow.begin(), statusesToShow.end(), status) !=
                                      statusesToShow.end();
            });
    } else {
        _showUpdateConfimation = std::make_shared<talvo::StoredProperty<bool>>(false);
        _showUpdateStatus = std::make_shared<talvo::StoredProperty<bool>>(false);
    }
    static const bool reflected = foundation::reflectClass(
        "MainViewModel",
        foundation::StoredProperties<MainViewModel>()
            .add("inputs", &MainViewModel::_inputs)
            .add("viewToShow", &MainViewModel::_viewToShow)
            .add("showUpdateConfimation", &MainViewModel::_showUpdateConfimation)
            .add("showUpdateStatus", &MainViewModel::_showUpdateStatus)
            .add("showContactAdministratorDialog", &MainViewModel::_showContactAdministratorDialog));
    (void)reflected;
}

void MainViewModel::subscribeToUpdateEvents()
{
    if (!_updateManager)
        return;
    std::weak_ptr<MainViewModel> weakSelf = weak_from_this();
    const auto& events = _updateManager->events();
    using Alert = std::pair<std::string, std::string>;
    events.notifyUserNoUpdateAvailable.subscribe(_lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        const auto format = foundation::localized("You already have the newest version of %@.",
                                                  "When the user has the latest version of the app.");
        self->_events.showAlert.trigger(Alert{
            foundation::localized("You're up-to-date!"),
            foundation::Text::localizedFormat("", format, self->_updateManager->applicationName()->value())});
    });
    events.notifyUserUpdateFailed.subscribe(_lifetime, [weakSelf](const foundation::ErrorValue& error) {
        if (auto self = weakSelf.lock())
            self->_events.showAlert.trigger(
                Alert{foundation::localized("Update Error!"), error.localizedDescription()});
    });
    events.notifyUserUpdateRequiredByAdministrator.subscribe(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->_showContactAdministratorDialog->setValue(true);
    });
}

void MainViewModel::updateContainer(ContainerAware& target) const
{
    target.setContainer(_meetingJoinManager->currentMeetingContainer());
}

} // namespace app
