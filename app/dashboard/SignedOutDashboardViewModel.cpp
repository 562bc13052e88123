#include "app/dashboard/SignedOutDashboardViewModel.h"

#include "app/dashboard/OutOfMeetingMuteControlUIManager.h"
#include "app/services/DashboardUIManagerProtocol.h"
#include "app/services/MediaPermissionDialogServices.h"
#include "app/services/OutOfMeetingDialogUIManagerProtocol.h"
#include "app/services/OutOfMeetingMuteManagerProtocol.h"
#include "app/session/SignInUIManager.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/CaptureActivationManager.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"

namespace app {

using clientcore::PermissionsGrantStatus;
using talvo::derive;

SignedOutDashboardViewModel::Services
SignedOutDashboardViewModel::servicesFrom(basecore::Container& container)
{
    Services services;
    services.signInUIManager = container.resolveRequired<SignInUIManagerProtocol>();
    services.captureActivationManager =
        container.resolveRequired<clientcore::CaptureActivationManagerProtocol>();
    services.outOfMeetingMuteManager = container.resolveRequired<OutOfMeetingMuteManagerProtocol>();
    services.dashboardUIManager = container.resolveRequired<DashboardUIManagerProtocol>();
    services.dialogUIManager = container.resolveRequired<OutOfMeetingDialogUIManagerProtocol>();
    services.meetingJoinManager = container.resolveRequired<clientcore::MeetingJoinManagerProtocol>();
    services.permissionManager = container.resolveRequired<clientcore::PermissionManagerProtocol>();
    services.mediaPermissionsDialogUIManager =
        container.resolveRequired<MediaPermissionsDialogUIManagerProtocol>();
    services.outOfMeetingMuteControlUIManager =
        container.resolveRequired<OutOfMeetingMuteControlUIManagerProtocol>();
    return services;
}

SignedOutDashboardViewModel::SignedOutDashboardViewModel(Services services)
    : _services(std::move(services))
    , _visible(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _transitionInAnimationQueued(std::make_shared<talvo::StoredProperty<bool>>(false))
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
    _animateIn = derive(_transitionInAnimationQueued, _visible,
                        [](bool queued, bool visible) { return queued && visible; });
    _services.signInUIManager->isShowingSignInUI()->onChange(_lifetime,
                                                             [this] { updateIsShowingSignInUI(); });
    updateIsShowingSignInUI();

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
    static const bool reflected = foundation::reflectClass(
        "SignedOutDashboardViewModel",
        foundation::StoredProperties<SignedOutDashboardViewModel>()
            .add("visible", &SignedOutDashboardViewModel::_visible)
            .add("selfViewShown", &SignedOutDashboardViewModel::_selfViewShown)
            .add("transitionInAnimationQueued", &SignedOutDashboardViewModel::_transitionInAnimationQueued)
            .add("isShowingSignInUI", &SignedOutDashboardViewModel::_isShowingSignInUI)
            .add("state", &SignedOutDashboardViewModel::_state)
            .add("needVideo", &SignedOutDashboardViewModel::_needVideo)
            .add("currentMediaPermissionDialog", &SignedOutDashboardViewModel::_currentMediaPermissionDialog)
            .add("animateIn", &SignedOutDashboardViewModel::_animateIn)
            .add("dimmableSelfViewIsVisible", &SignedOutDashboardViewModel::_dimmableSelfViewIsVisible)
            .add("avAccessAlertContainerIsVisible",
                 &SignedOutDashboardViewModel::_avAccessAlertContainerIsVisible)
            .add("avAccessAlertPlacement", &SignedOutDashboardViewModel::_avAccessAlertPlacement));
    (void)reflected;
}

SignedOutDashboardViewModel::~SignedOutDashboardViewModel()
{
    _services.captureActivationManager->removeContributor(_needVideo);
}

std::shared_ptr<const talvo::Property<bool>> SignedOutDashboardViewModel::visible() const
{
    return _visible;
}

std::shared_ptr<const talvo::Property<bool>> SignedOutDashboardViewModel::transitionInAnimationQueued() const
{
    return _transitionInAnimationQueued;
}

void SignedOutDashboardViewModel::viewDidAppear()
{
    _visible->setValue(true);
}

void SignedOutDashboardViewModel::setSelfViewShown(bool shown)
{
    _selfViewShown->setValue(shown);
}

void SignedOutDashboardViewModel::viewDidDisappear()
{
    _visible->setValue(false);
    _transitionInAnimationQueued->setValue(false);
}

void SignedOutDashboardViewModel::showSignInUI()
{
    _services.signInUIManager->showSignInUI();
}

void SignedOutDashboardViewModel::showPermissionsAlert(clientcore::PermissionsDevice device)
{
    _services.permissionManager->requestAccess(device, [](PermissionsGrantStatus) {});
}

void SignedOutDashboardViewModel::updateIsShowingSignInUI()
{
    const bool showing = _services.signInUIManager->isShowingSignInUI()->value();
    if (_isShowingSignInUI == showing)
        return;
    _transitionInAnimationQueued->setValue(!showing);
    _isShowingSignInUI = showing;
}

} // namespace app
