/*
 * Derives what the microphone and camera controls show outside a meeting and handles their clicks.
 * The constructor builds a chain of properties from the join mode, the permission statuses and the
 * no-device flags, so a change in a source flows through to the enabled, pseudo-disabled and
 * shows-muted values. The click methods read the current end of that chain: a control without
 * permission leads to the permission dialog, and otherwise the mute manager receives the opposite
 * of its present state. The audio and video chains share the same rules and differ in their
 * sources.
 */
#include "app/dashboard/OutOfMeetingMuteControlUIManager.h"

#include "app/services/MediaPermissionDialogServices.h"
#include "app/services/OutOfMeetingMuteManagerProtocol.h"
#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"

namespace app {

using clientcore::JoinMode;
using clientcore::PermissionsGrantStatus;
using talvo::derive;

namespace {

// The member pointer picks the audio or the video permission of the mode, so both controls share
// one rule. A mode that cannot send still counts when it previews sending: with the send check
// false and previewSend() true the result is true.
bool controllable(const std::optional<JoinMode>& mode, bool (JoinMode::*allowSend)() const)
{
    // With no join mode there is nothing to restrict the control, so it counts as controllable.
    if (!mode)
        return true;
    return (*mode.*allowSend)() || mode->previewSend();
}

} // namespace

OutOfMeetingMuteControlUIManager::OutOfMeetingMuteControlUIManager(
    std::shared_ptr<OutOfMeetingMuteManagerProtocol> muteManager,
    std::shared_ptr<clientcore::PermissionManagerProtocol> permissionManager,
    std::shared_ptr<MediaPermissionsDialogUIManagerProtocol> mediaPermissionDialogUIManager,
    const std::shared_ptr<clientcore::AVDeviceManagerProtocol>& avDeviceManager,
    const std::shared_ptr<clientcore::MeetingJoinManagerProtocol>& meetingJoinManager)
    : _muteManager(std::move(muteManager))
    , _permissionManager(std::move(permissionManager))
    , _mediaPermissionDialogUIManager(std::move(mediaPermissionDialogUIManager))
{
    // Both flags are checked before they are used as sources below, so a device manager without
    // them stops here with a clear message.
    auto noAudioDevice = avDeviceManager->noAudioDeviceAvailable();
    auto noCamera = avDeviceManager->noCameraAvailable();
    if (!noAudioDevice || !noCamera)
        foundation::fatalError("The device manager has no no-device flags");
    auto joinMode = meetingJoinManager->currentJoinMode();
    // The two controllable properties come first because the later derivations take them as
    // inputs; moving them down would hand those derivations null pointers.
    _localAudioControllable = derive(joinMode, [](const std::optional<JoinMode>& mode) {
        return controllable(mode, &JoinMode::allowAudioSend);
    });
    _localVideoControllable = derive(joinMode, [](const std::optional<JoinMode>& mode) {
        return controllable(mode, &JoinMode::allowVideoSend);
    });
    // Any status other than granted counts as missing access, but not for a control that the join
    // mode rules out. Such a control is plainly disabled, and its click does not lead to the
    // permission dialog through this flag.
    auto notAuthorized = [](PermissionsGrantStatus status, bool controllable) {
        return status != PermissionsGrantStatus::granted && controllable;
    };
    _audioControlNotAuthorized =
        derive(_permissionManager->microphoneStatus(), _localAudioControllable, notAuthorized);
    _videoControlNotAuthorized =
        derive(_permissionManager->cameraStatus(), _localVideoControllable, notAuthorized);
    // A missing device is likewise reported just for a controllable control, so a join mode
    // without video does not also announce a missing camera.
    auto both = [](bool a, bool b) { return a && b; };
    _hasNoAvailableAudioDevices = derive(noAudioDevice, _localAudioControllable, both);
    _hasNoAvailableCameraDevices = derive(noCamera, _localVideoControllable, both);
    // Missing access outranks a missing device. With controllable, notAuthorized and noDevices all
    // true the control stays enabled, so that its click can reach the permission dialog; once
    // access is granted, the same missing device disables it.
    auto enabled = [](bool controllable, bool notAuthorized, bool noDevices) {
        if (!controllable)
            return false;
        return notAuthorized || !noDevices;
    };
    _audioControlEnabled =
        derive(_localAudioControllable, _audioControlNotAuthorized, _hasNoAvailableAudioDevices, enabled);
    _videoControlEnabled =
        derive(_localVideoControllable, _videoControlNotAuthorized, _hasNoAvailableCameraDevices, enabled);
    // Pseudo-disabled mirrors the missing-access flag: the control looks unavailable yet takes
    // clicks. These two must exist before the shows-muted values that derive from them.
    _audioControlPseudoDisabled = talvo::PassThroughProperty<bool>::create(_audioControlNotAuthorized);
    _videoControlPseudoDisabled = talvo::PassThroughProperty<bool>::create(_videoControlNotAuthorized);
    // The control shows muted whatever the remembered mute state is, if it is disabled or lacks
    // access. Without access, enabled is true and pseudoDisabled is true, giving true; with access
    // and a device they are true and false, giving false.
    auto alwaysMuted = [](bool enabled, bool pseudoDisabled) { return !enabled || pseudoDisabled; };
    _audioControlAlwaysShowsMuted = derive(_audioControlEnabled, _audioControlPseudoDisabled, alwaysMuted);
    _cameraControlAlwaysShowsMuted = derive(_videoControlEnabled, _videoControlPseudoDisabled, alwaysMuted);
    // A function-local static registers the class once, at the first construction, however many
    // managers are made.
    static const bool reflected = foundation::reflectClass(
        "OutOfMeetingMuteControlUIManager",
        foundation::StoredProperties<OutOfMeetingMuteControlUIManager>()
            .add("dismissedAVAccessAlert", &OutOfMeetingMuteControlUIManager::_dismissedAVAccessAlert)
            .add("localAudioControllable", &OutOfMeetingMuteControlUIManager::_localAudioControllable)
            .add("localVideoControllable", &OutOfMeetingMuteControlUIManager::_localVideoControllable)
            .addReactive("audioControlNotAuthorized",
                         [](const OutOfMeetingMuteControlUIManager& m) {
                             return m.audioControlNotAuthorized()->value();
                         })
            .addReactive("videoControlNotAuthorized",
                         [](const OutOfMeetingMuteControlUIManager& m) {
                             return m.videoControlNotAuthorized()->value();
                         })
            .addReactive("hasNoAvailableAudioDevices",
                         [](const OutOfMeetingMuteControlUIManager& m) {
                             return m.hasNoAvailableAudioDevices()->value();
                         })
            .addReactive("hasNoAvailableCameraDevices",
                         [](const OutOfMeetingMuteControlUIManager& m) {
                             return m._hasNoAvailableCameraDevices->value();
                         })
            .addReactive(
                "audioControlEnabled",
                [](const OutOfMeetingMuteControlUIManager& m) { return m.audioControlEnabled()->value(); })
            .addReactive(
                "videoControlEnabled",
                [](const OutOfMeetingMuteControlUIManager& m) { return m.videoControlEnabled()->value(); })
            .addReactive("audioControlPseudoDisabled",
                         [](const OutOfMeetingMuteControlUIManager& m) {
                             return m.audioControlPseudoDisabled()->value();
                         })
            .addReactive("videoControlPseudoDisabled",
                         [](const OutOfMeetingMuteControlUIManager& m) {
                             return m.videoControlPseudoDisabled()->value();
                         })
            .addReactive("audioControlAlwaysShowsMuted",
                         [](const OutOfMeetingMuteControlUIManager& m) {
                             return m.audioControlAlwaysShowsMuted()->value();
                         })
            .addReactive("cameraControlAlwaysShowsMuted", [](const OutOfMeetingMuteControlUIManager& m) {
                return m.cameraControlAlwaysShowsMuted()->value();
            }));
    (void)reflected;
}

// The flag is read at the moment of the click, so a grant made since the last click takes effect
// at once. Without access the mute state stays untouched and the dialog opens instead.
void OutOfMeetingMuteControlUIManager::audioControlClicked()
{
    if (_audioControlNotAuthorized->value()) {
        allowAccessUsingPermissionDialog();
        return;
    }
    // The new state is the negation of the manager's current one; this class keeps no mute state
    // of its own that could drift from it.
    _muteManager->updateAudioMuteState(!_muteManager->audioMuted()->value());
}

// Follows the same path as the audio click, with the camera's access flag and the video mute
// state.
void OutOfMeetingMuteControlUIManager::videoControlClicked()
{
    if (_videoControlNotAuthorized->value()) {
        allowAccessUsingPermissionDialog();
        return;
    }
    _muteManager->updateVideoMuteState(!_muteManager->videoMuted()->value());
}

// Chooses the coaching by what is still missing, not by which control was clicked: a microphone
// click with both permissions missing asks for both. It reads the permission statuses directly, so
// it can also be called apart from a click.
void OutOfMeetingMuteControlUIManager::allowAccessUsingPermissionDialog()
{
    const bool microphone =
        _permissionManager->microphoneStatus()->value() == PermissionsGrantStatus::granted;
    const bool camera = _permissionManager->cameraStatus()->value() == PermissionsGrantStatus::granted;
    // With both granted there is nothing to coach, so no dialog opens.
    if (microphone && camera)
        return;
    // The microphone being granted here means that the camera is the missing one, hence the video
    // coaching; the next branch is the reverse.
    if (microphone)
        _mediaPermissionDialogUIManager->showPermissionDialogWithCloseButton(PermissionCoachingType::video);
    else if (camera)
        _mediaPermissionDialogUIManager->showPermissionDialogWithCloseButton(PermissionCoachingType::audio);
    else
        _mediaPermissionDialogUIManager->showPermissionDialogWithCloseButton(
            PermissionCoachingType::audioAndVideo);
}

// Nothing in this class sets the flag back to false, so the dismissal lasts as long as the manager
// does.
void OutOfMeetingMuteControlUIManager::dismissAVAccessAlert()
{
    _dismissedAVAccessAlert->setValue(true);
}

} // namespace app
