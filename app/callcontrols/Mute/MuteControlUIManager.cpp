/*
 * Derives the state of the in-meeting microphone and camera controls from devices, permissions,
 * pairing and join mode, and decides what a click on either does. The constructor builds all state
 * as derived properties, the later ones out of the earlier, so their order matters. A
 * pseudo-disabled control looks muted but still takes clicks, and the click handlers read the same
 * properties to choose between a remedy and a plain mute toggle. Missing permission leads both
 * handlers to `showPermissionDialog`.
 */
#include "app/callcontrols/Mute/MuteControlUIManager.h"

#include "app/join/JoinFlowUIManagerProtocol.h"
#include "app/services/ApplicationStateProtocol.h"
#include "app/services/MediaPermissionDialogServices.h"
#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/MuteControlManager.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/clientcore/PairedConnectionManager.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "frameworks/talvo/TentativeProperty.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

namespace app {

using clientcore::JoinMode;
using clientcore::PermissionsDevice;
using clientcore::PermissionsGrantStatus;

MuteControlUIManager::MuteControlUIManager(Services services)
    : _services(std::move(services))
{
    // Refers to the member, because the parameter has already been moved from.
    const auto& s = _services;
    // `inMeetingMediaPermissionDialogUIManager` is left out on purpose of this check: it may be
    // absent, and `showPermissionDialog` handles that.
    if (!s.muteControlManager || !s.muteManager || !s.joinModeManager || !s.pairedConnectionManager ||
        !s.joinFlowUIManager || !s.avDeviceManager || !s.permissionManager || !s.applicationState)
        foundation::fatalError("The in-meeting mute control is missing one of its services");
    auto computerAudio = s.muteControlManager->computerAudioInUse();
    auto cameraInUse = s.muteControlManager->cameraInUse();
    // Permission counts only while the device is in use. An undetermined status is also not
    // granted, so a device never asked for shows as not authorized.
    auto notGranted = [](bool inUse, PermissionsGrantStatus status) {
        return inUse && status != PermissionsGrantStatus::granted;
    };
    auto both = [](bool a, bool b) { return a && b; };
    _audioControlNotAuthorized =
        talvo::derive(computerAudio, s.permissionManager->microphoneStatus(), notGranted);
    _videoControlNotAuthorized = talvo::derive(cameraInUse, s.permissionManager->cameraStatus(), notGranted);
    // A missing microphone matters only with computer audio; someone connected by phone is not
    // affected by it.
    _hasNoAvailableAudioDevices =
        talvo::derive(s.avDeviceManager->noMicrophoneAvailable(), computerAudio, both);
    _hasNoAvailableCameraDevices = talvo::derive(s.avDeviceManager->noCameraAvailable(), cameraInUse, both);
    _hasDisconnectedPairedAudio = talvo::passThrough(s.pairedConnectionManager->pairedAudioDisconnected());
    _audioControlEnabled = talvo::passThrough(s.joinFlowUIManager->audioMuteAllowedDuringJoinFlow());
    _audioMicLevelEnabled = talvo::passThrough(computerAudio);
    // A camera without access stays enabled, so that its click can ask for access.
    _videoControlEnabled = talvo::derive(
        s.muteControlManager->videoAvailable(), s.pairedConnectionManager->cameraControlDisabled(),
        _videoControlNotAuthorized, _hasNoAvailableCameraDevices,
        [](bool available, bool pairedDisables, bool notAuthorized, bool noCamera) {
            // Available, no pairing veto and no camera gives false when access is granted, but
            // true when it is not. A pairing that disables the camera gives false in either case.
            return available && !pairedDisables && (notAuthorized || !noCamera);
        });
    // Each of these four conditions has a matching branch in `audioControlClicked`; a reason added
    // here without one there would make the click toggle mute instead of offering a remedy.
    _audioControlPseudoDisabled = talvo::derive(
        _hasDisconnectedPairedAudio, _hasNoAvailableAudioDevices, s.joinModeManager->joinMode(),
        _audioControlNotAuthorized, [](bool disconnected, bool noDevice, JoinMode mode, bool notAuthorized) {
            return disconnected || noDevice || mode.value() == JoinMode::Case::screenShareOnly ||
                   notAuthorized;
        });
    _videoControlPseudoDisabled = talvo::passThrough(_videoControlNotAuthorized);
    // Muted is forced unless the control is enabled, not pseudo-disabled and connected: enabled
    // and authorized but not yet connected still shows muted.
    auto alwaysMuted = [](bool enabled, bool pseudoDisabled, bool connected) {
        return !enabled || pseudoDisabled || !connected;
    };
    // Built from the enabled and pseudo-disabled properties above, which must already exist at
    // this point.
    _audioControlAlwaysShowsMuted = talvo::derive(_audioControlEnabled, _audioControlPseudoDisabled,
                                                  s.muteControlManager->audioConnected(), alwaysMuted);
    _cameraControlAlwaysShowsMuted = talvo::derive(_videoControlEnabled, _videoControlPseudoDisabled,
                                                   s.muteControlManager->videoConnected(), alwaysMuted);
    static const bool reflected = foundation::reflectClass(
        "MuteControlUIManager",
        foundation::StoredProperties<MuteControlUIManager>()
            .addReactive("audioControlNotAuthorized",
                         [](const MuteControlUIManager& m) { return m.audioControlNotAuthorized()->value(); })
            .addReactive("videoControlNotAuthorized",
                         [](const MuteControlUIManager& m) { return m.videoControlNotAuthorized()->value(); })
            .addReactive(
                "hasNoAvailableAudioDevices",
                [](const MuteControlUIManager& m) { return m.hasNoAvailableAudioDevices()->value(); })
            .addReactive(
                "hasNoAvailableCameraDevices",
                [](const MuteControlUIManager& m) { return m._hasNoAvailableCameraDevices->value(); })
            .add("hasDisconnectedPairedAudio", &MuteControlUIManager::_hasDisconnectedPairedAudio)
            .addReactive("audioControlEnabled",
                         [](const MuteControlUIManager& m) { return m.audioControlEnabled()->value(); })
            .add("audioMicLevelEnabled", &MuteControlUIManager::_audioMicLevelEnabled)
            .addReactive("videoControlEnabled",
                         [](const MuteControlUIManager& m) { return m.videoControlEnabled()->value(); })
            .addReactive(
                "audioControlPseudoDisabled",
                [](const MuteControlUIManager& m) { return m.audioControlPseudoDisabled()->value(); })
            .addReactive(
                "videoControlPseudoDisabled",
                [](const MuteControlUIManager& m) { return m.videoControlPseudoDisabled()->value(); })
            .addReactive(
                "audioControlAlwaysShowsMuted",
                [](const MuteControlUIManager& m) { return m.audioControlAlwaysShowsMuted()->value(); })
            .addReactive("cameraControlAlwaysShowsMuted", [](const MuteControlUIManager& m) {
                return m.cameraControlAlwaysShowsMuted()->value();
            }));
    (void)reflected;
}

bool MuteControlUIManager::screenShareOnly() const
{
    // The outer `value()` reads the property, the inner one takes the case out of the join mode.
    return _services.joinModeManager->joinMode()->value().value() == JoinMode::Case::screenShareOnly;
}

// The first matching obstacle decides, and mute is toggled only when none is left. The order
// matters when several hold: a disconnected paired device leads to reconnecting even if microphone
// access is also missing.
void MuteControlUIManager::audioControlClicked()
{
    if (_hasDisconnectedPairedAudio->value() || _hasNoAvailableAudioDevices->value()) {
        // Each remedy needs the user's attention in the application, so it is brought to the front
        // before anything is shown; a plain toggle leaves the focus alone.
        _services.applicationState->pushApplicationToForeground();
        _services.joinFlowUIManager->reconnectAudio();
    } else if (screenShareOnly()) {
        _services.applicationState->pushApplicationToForeground();
        _services.joinFlowUIManager->showScreenShareOnlyJoinAudioDialog();
    } else if (_audioControlNotAuthorized->value()) {
        _services.applicationState->pushApplicationToForeground();
        showPermissionDialog();
    } else {
        // Negates the local mute state and not what the control displays, which may be forced to
        // muted.
        _services.muteManager->setLocalAudioMuted(!_services.muteManager->localAudioMuted()->value());
    }
}

// Lack of permission is the only obstacle handled here, matching the single source of
// `_videoControlPseudoDisabled`.
void MuteControlUIManager::videoControlClicked()
{
    if (_videoControlNotAuthorized->value()) {
        _services.applicationState->pushApplicationToForeground();
        showPermissionDialog();
    } else {
        _services.muteManager->setLocalVideoMuted(!_services.muteManager->videoMutedLocally()->value());
    }
}

// Looks at both devices whichever control was clicked, so one click can settle microphone and
// camera together.
void MuteControlUIManager::showPermissionDialog()
{
    const auto& permissions = *_services.permissionManager;
    // A device the desktop was never asked for is asked for now, as its first use would; the coaching
    // dialog explains a refusal.
    bool asked = false;
    for (auto [device, status] : {std::pair{PermissionsDevice::microphone, permissions.microphoneStatus()},
                                  std::pair{PermissionsDevice::camera, permissions.cameraStatus()}}) {
        if (status->value() == PermissionsGrantStatus::notDetermined) {
            // The answer is not needed here: the derived properties follow the permission
            // manager's status properties.
            _services.permissionManager->requestAccess(device, [](PermissionsGrantStatus) {});
            asked = true;
        }
    }
    // No coaching in the same click, even if the other device is refused: microphone undetermined
    // and camera refused asks for the microphone now, and a later click explains the camera.
    if (asked)
        return;
    const bool microphone = permissions.microphoneStatus()->value() == PermissionsGrantStatus::granted;
    const bool camera = permissions.cameraStatus()->value() == PermissionsGrantStatus::granted;
    // With both granted there is nothing to explain, and the choice below would otherwise wrongly
    // end at `video`.
    if (microphone && camera)
        return;
    // Neither granted gives `audioAndVideo`, only the camera granted gives `audio`, and only the
    // microphone granted gives `video`.
    const auto type = !microphone && !camera ? PermissionCoachingType::audioAndVideo
                      : !microphone          ? PermissionCoachingType::audio
                                             : PermissionCoachingType::video;
    if (!_services.inMeetingMediaPermissionDialogUIManager) {
        LOG_ERROR("No in-meeting permission dialogs are registered; the refused access is not explained");
        return;
    }
    _services.inMeetingMediaPermissionDialogUIManager->showInMeetingPermissionDialogs(type);
}

} // namespace app
