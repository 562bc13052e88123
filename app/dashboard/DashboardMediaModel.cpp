/*
 * Works out when the dashboard needs video, and which permission dialog or access alert it shows.
 * The constructor connects service properties to rules in the dashboard namespace, so results are
 * recomputed when an input changes. The need for video is registered with the capture activation
 * manager for the life of the object: the constructor adds it and the destructor removes it. Two
 * inputs, _visible and _selfViewShown, are held here and start as false.
 */
#include "app/dashboard/DashboardMediaModel.h"

#include "app/services/DashboardUIManagerProtocol.h"
#include "app/services/MediaPermissionDialogServices.h"
#include "app/services/OutOfMeetingDialogUIManagerProtocol.h"
#include "app/services/OutOfMeetingMuteControlUIManagerProtocol.h"
#include "app/services/OutOfMeetingMuteManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/CaptureActivationManager.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/StoredProperty.h"

namespace app {

using clientcore::PermissionsGrantStatus;
using talvo::derive;

DashboardMediaModel::Services DashboardMediaModel::Services::resolve(basecore::Container& container)
{
    Services services;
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

// Only dialogUIManager may be null in hand-filled services; the others used here are dereferenced
// unchecked.
DashboardMediaModel::DashboardMediaModel(Services services)
    : _media(std::move(services))
    , _visible(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _selfViewShown(std::make_shared<talvo::StoredProperty<bool>>(false))
{
    _state = talvo::PassThroughProperty<DashboardUIState>::create(_media.dashboardUIManager->state());
    // The lambda receives the values in the order the properties are listed. The first three are
    // all bool, so swapping two of them would still compile and give wrong answers.
    _needVideo = talvo::DerivedProperty<bool>::create(
        _media.outOfMeetingMuteManager->videoMuted(), _visible, _selfViewShown, _state,
        _media.meetingJoinManager->currentJoinMode(),
        [](bool muted, bool visible, bool selfViewShown, DashboardUIState state,
           std::optional<clientcore::JoinMode> mode) {
            return dashboard::needsVideo(muted, visible, selfViewShown, state, mode);
        });
    // The property itself is the contributor, and the destructor must pass the same pointer to
    // take it out again.
    _media.captureActivationManager->addContributor(_needVideo);

    const auto& coaching = *_media.mediaPermissionsDialogUIManager;
    _currentMediaPermissionDialog = talvo::DerivedProperty<std::optional<MediaPermissionDialog>>::create(
        coaching.showAudioCoachingDialog(), coaching.showVideoCoachingDialog(),
        coaching.showAudioAndVideoCoachingDialog(), &dashboard::mediaPermissionDialog);
    // True in the same state that shows the first-join button.
    _dimmableSelfViewIsVisible = derive(
        _state, [](DashboardUIState state) { return state == DashboardUIState::showingUltimateJoinScreen; });

    // Without the dialog chain (it is not in every build) the mute hint is never wanted.
    std::shared_ptr<const talvo::Property<bool>> muteHint =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    // Either way the derivation below gets four inputs, so it needs no second form for a missing
    // dialog manager.
    if (_media.dialogUIManager)
        muteHint = _media.dialogUIManager->showDashboardMuteFTUE();
    const auto& permissions = *_media.permissionManager;
    _avAccessAlertContainerIsVisible = talvo::DerivedProperty<bool>::create(
        permissions.cameraStatus(), permissions.microphoneStatus(), muteHint,
        _media.outOfMeetingMuteControlUIManager->dismissedAVAccessAlert(), &dashboard::avAccessAlertVisible);
    // Placement rests on the two permission statuses alone. It has a value even while the alert is
    // hidden, so it says nothing about whether the alert shows.
    _avAccessAlertPlacement = talvo::DerivedProperty<AVAccessAlertPlacement>::create(
        permissions.cameraStatus(), permissions.microphoneStatus(), &dashboard::avAccessAlertPlacement);
}

// Without this the contributor would stay registered after its dashboard model is gone.
DashboardMediaModel::~DashboardMediaModel()
{
    _media.captureActivationManager->removeContributor(_needVideo);
}

// Feeds _needVideo, so a change here can alter what the capture activation manager is told.
void DashboardMediaModel::setSelfViewShown(bool shown)
{
    _selfViewShown->setValue(shown);
}

// The answer is ignored here; the alert's visibility and placement follow the permission manager's
// status properties instead.
void DashboardMediaModel::showPermissionsAlert(clientcore::PermissionsDevice device)
{
    _media.permissionManager->requestAccess(device, [](PermissionsGrantStatus) {});
}

} // namespace app
