#include "app/dashboard/SignedInDashboardViewModel.h"

#include "app/calendar/Meeting_Auth/CalendarAuthUIManagerProtocol.h"
#include "app/dashboard/OutOfMeetingMuteControlUIManager.h"
#include "app/services/DashboardUIManagerProtocol.h"
#include "app/services/MediaPermissionDialogServices.h"
#include "app/services/OutOfMeetingDialogUIManagerProtocol.h"
#include "app/services/OutOfMeetingMuteManagerProtocol.h"
#include "app/session/UserSessionManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/ZelkSessionProvider.h"
#include "frameworks/clientcore/CaptureActivationManager.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Log.h"

namespace app {

using clientcore::PermissionsGrantStatus;
using talvo::derive;

SignedInDashboardViewModel::Services SignedInDashboardViewModel::servicesFrom(basecore::Container& container)
{
    Services services;
    services.userSessionManager = container.resolveRequired<UserSessionManagerProtocol>();
    services.userSessionProvider = container.resolveRequired<basecore::ZelkSessionProviderProtocol>();
    services.captureActivationManager =
        container.resolveRequired<clientcore::CaptureActivationManagerProtocol>();
    services.outOfMeetingMuteManager = container.resolveRequired<OutOfMeetingMuteManagerProtocol>();
    services.dashboardUIManager = container.resolveRequired<DashboardUIManagerProtocol>();
    services.dialogUIManager = container.resolveRequired<OutOfMeetingDialogUIManagerProtocol>();
    services.meetingJoinManager = container.resolveRequired<clientcore::MeetingJoinManagerProtocol>();
    services.mediaPermissionsDialogUIManager =
        container.resolveRequired<MediaPermissionsDialogUIManagerProtocol>();
    services.permissionManager = container.resolveRequired<clientcore::PermissionManagerProtocol>();
    services.outOfMeetingMuteControlUIManager =
        container.resolveRequired<OutOfMeetingMuteControlUIManagerProtocol>();
    services.calendarAuthUIManager = container.resolveRequired<CalendarAuthUIManagerProtocol>();
    return services;
}

std::shared_ptr<SignedInDashboardViewModel> SignedInDashboardViewModel::create(Services services)
{
    std::shared_ptr<SignedInDashboardViewModel> model(new SignedInDashboardViewModel(std::move(services)));
    std::weak_ptr<SignedInDashboardViewModel> weakModel = model;
    model->_services.userSessionProvider->events().userSessionInvalidated.subscribe(
        model->_lifetime, [weakModel] {
            if (auto self = weakModel.lock())
                self->_needForceLogoutPrompt->setValue(true);
        });
    // A refusal that came before this dashboard existed (the app started straight into a meeting) is
    // owed as well.
    if (model->_services.userSessionProvider->userSessionIsInvalidated())
        model->_needForceLogoutPrompt->setValue(true);
    return model;
}

SignedInDashboardViewModel::SignedInDashboardViewModel(Services services)
    : _services(std::move(services))
    , _visible(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _needForceLogoutPrompt(std::make_shared<talvo::StoredProperty<bool>>(false))
{
    _state = talvo::PassThroughProperty<DashboardUIState>::create(_services.dashboardUIManager->state());
    _needVideo = talvo::DerivedProperty<bool>::create(
        _services.outOfMeetingMuteManager->videoMuted(), _visible, _selfViewShown, _state,
        _services.meetingJoinManager->currentJoinMode(),
        [](bool muted, bool visible, bool selfViewShown, DashboardUIState state,
           std::optional<clientcore::JoinMode> mode) {
            return dashboard::needsVideo(muted, visible, selfViewShown, state, mode);
        });
    _services.captureActivationManager->addContributor(_needVideo);

    const auto& coaching = *_services.mediaPermissionsDialogUIManager;
    _currentMediaPermissionDialog = talvo::DerivedProperty<std::optional<MediaPermissionDialog>>::create(
        coaching.showAudioCoachingDialog(), coaching.showVideoCoachingDialog(),
        coaching.showAudioAndVideoCoachingDialog(), &dashboard::mediaPermissionDialog);
    _dimmableSelfViewIsVisible = derive(
        _state, [](DashboardUIState state) { return state == DashboardUIState::showingUltimateJoinScreen; });

    // Without the dialog chain (it is not in every build) the mute hint is never wanted.
    std::shared_ptr<const talvo::Property<bool>> muteHint =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    if (_services.dialogUIManager)
        muteHint = _services.dialogUIManager->showDashboardMuteFTUE();
    const auto& permissions = *_services.permissionManager;
    _avAccessAlertContainerIsVisible = talvo::DerivedProperty<bool>::create(
        permissions.cameraStatus(), permissions.microphoneStatus(), muteHint,
        _services.outOfMeetingMuteControlUIManager->dismissedAVAccessAlert(),
        &dashboard::avAccessAlertVisible);
    _avAccessAlertPlacement = talvo::DerivedProperty<AVAccessAlertPlacement>::create(
        permissions.cameraStatus(), permissions.microphoneStatus(), &dashboard::avAccessAlertPlacement);

    const auto& calendar = *_services.calendarAuthUIManager;
    _currentCalendarDialog = talvo::DerivedProperty<std::optional<CalendarDialog>>::create(
        talvo::Dependencies{
            calendar.isOutlookLaunchPromptVisible(), calendar.isOutlookPermissionCoachingVisible(),
            calendar.isReenableAdviceVisible(), calendar.isGoogleCalendarFailureVisible(),
            calendar.isO365CalendarFailureVisible(), calendar.isCalendarSuccessVisible(),
            calendar.isO365MigrationFromOutlookVisible(), calendar.isO365CalendarAddPitchInNeedsToBeVisible(),
            calendar.isNetworkErrorVisible(), calendar.isO365DisconnectedDialogVisible()},
        [manager = _services.calendarAuthUIManager] {
            const auto& c = *manager;
            return dashboard::calendarDialog({
                .outlookLaunchPrompt = c.isOutlookLaunchPromptVisible()->value(),
                .outlookPermissionCoaching = c.isOutlookPermissionCoachingVisible()->value(),
                .reenableAdvice = c.isReenableAdviceVisible()->value(),
                .googleCalendarFailure = c.isGoogleCalendarFailureVisible()->value(),
                .o365CalendarFailure = c.isO365CalendarFailureVisible()->value(),
                .calendarSuccess = c.isCalendarSuccessVisible()->value(),
                .o365MigrationFromOutlook = c.isO365MigrationFromOutlookVisible()->value(),
                .o365AddPitchIn = c.isO365CalendarAddPitchInNeedsToBeVisible()->value(),
                .networkError = c.isNetworkErrorVisible()->value(),
                .o365Disconnected = c.isO365DisconnectedDialogVisible()->value(),
            });
        });
    static const bool reflected = foundation::reflectClass(
        "SignedInDashboardViewModel",
        foundation::StoredProperties<SignedInDashboardViewModel>()
            .add("visible", &SignedInDashboardViewModel::_visible)
            .add("selfViewShown", &SignedInDashboardViewModel::_selfViewShown)
            .add("needForceLogoutPrompt", &SignedInDashboardViewModel::_needForceLogoutPrompt)
            .add("state", &SignedInDashboardViewModel::_state)
            .add("needVideo", &SignedInDashboardViewModel::_needVideo)
            .add("currentMediaPermissionDialog", &SignedInDashboardViewModel::_currentMediaPermissionDialog)
            .add("dimmableSelfViewIsVisible", &SignedInDashboardViewModel::_dimmableSelfViewIsVisible)
            .add("avAccessAlertContainerIsVisible",
                 &SignedInDashboardViewModel::_avAccessAlertContainerIsVisible)
            .add("avAccessAlertPlacement", &SignedInDashboardViewModel::_avAccessAlertPlacement)
            .add("currentCalendarDialog", &SignedInDashboardViewModel::_currentCalendarDialog));
    (void)reflected;
}

SignedInDashboardViewModel::~SignedInDashboardViewModel()
{
    _services.captureActivationManager->removeContributor(_needVideo);
}

std::shared_ptr<const talvo::Property<bool>> SignedInDashboardViewModel::needForceLogoutPrompt() const
{
    return _needForceLogoutPrompt;
}

void SignedInDashboardViewModel::updateVisiblity(bool visible)
{
    _visible->setValue(visible);
}

void SignedInDashboardViewModel::setSelfViewShown(bool shown)
{
    _selfViewShown->setValue(shown);
}

void SignedInDashboardViewModel::showPermissionsAlert(clientcore::PermissionsDevice device)
{
    _services.permissionManager->requestAccess(device, [](PermissionsGrantStatus) {});
}

void SignedInDashboardViewModel::forceLogoutPromptAcknowledged()
{
    _needForceLogoutPrompt->setValue(false);
    LOG_INFO("The session has expired; signing the user out");
    _services.userSessionManager->signOut();
}

} // namespace app
