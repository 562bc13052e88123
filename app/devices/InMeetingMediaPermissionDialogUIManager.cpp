/*
 * Works out which in-meeting permission dialog is due and records what the user does in it. Three
 * derived flags combine the microphone and camera statuses, the join mode and two stored flags,
 * one for a request and one for a dismissal. User actions write the stored flags, and the dialogs
 * open and close as the derived flags follow. Objects come from create(), which subscribes to the
 * inputs once a shared_ptr owns the manager.
 */
#include "app/devices/InMeetingMediaPermissionDialogUIManager.h"

#include "app/devices/CoachingAnalytics.h"
#include "app/devices/DeviceSelectionUIManager.h"
#include "app/services/ApplicationStateProtocol.h"
#include "app/services/RestartMeetingLaunchManagerProtocol.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/talvo/TalvoReflection.h"

namespace app {

using clientcore::JoinMode;
using clientcore::PermissionsGrantStatus;

namespace {

// The coaching case of the two statuses, when they make one.
std::optional<PermissionCoachingType> coachingCase(PermissionsGrantStatus microphone,
                                                   PermissionsGrantStatus camera)
{
    using S = PermissionsGrantStatus;
    // Both statuses have to match: a denied microphone is an audio case only while the camera is
    // granted, since a denied camera as well makes it the combined case below.
    if (microphone == S::denied && camera == S::granted)
        return PermissionCoachingType::audio;
    if (microphone == S::granted && camera == S::denied)
        return PermissionCoachingType::video;
    if (microphone == S::denied && camera == S::denied)
        return PermissionCoachingType::audioAndVideo;
    // Reached when both are granted, or when either status is something other than granted or
    // denied. An empty optional equals no type, so all three dialog flags are then false.
    return std::nullopt;
}

} // namespace

InMeetingMediaPermissionDialogUIManager::InMeetingMediaPermissionDialogUIManager(
    std::shared_ptr<clientcore::PermissionManagerProtocol> permissionManager,
    std::shared_ptr<clientcore::JoinModeManagerProtocol> joinModeManager,
    std::shared_ptr<ApplicationStateProtocol> applicationState,
    std::shared_ptr<RestartMeetingLaunchManagerProtocol> restartManager,
    std::shared_ptr<DeviceSelectionUIManagerProtocol> deviceSelectionUIManager,
    std::shared_ptr<basecore::Analytics> analytics)
    : _permissionManager(std::move(permissionManager))
    , _joinModeManager(std::move(joinModeManager))
    , _applicationState(std::move(applicationState))
    , _restartManager(std::move(restartManager))
    , _deviceSelectionUIManager(std::move(deviceSelectionUIManager))
    , _analytics(std::move(analytics))
{
    // The derived flags take the managers and the stored flags as inputs, so they are built in the
    // body, after all of those members are initialised.
    _audio = showOrHidePermissionDialogProperty(PermissionCoachingType::audio);
    _video = showOrHidePermissionDialogProperty(PermissionCoachingType::video);
    _audioAndVideo = showOrHidePermissionDialogProperty(PermissionCoachingType::audioAndVideo);
    // The function-local static registers the property names once per process, however many
    // managers are constructed.
    static const bool reflected = foundation::reflectClass(
        "InMeetingMediaPermissionDialogUIManager",
        foundation::StoredProperties<InMeetingMediaPermissionDialogUIManager>()
            .add("showRestartTextView", &InMeetingMediaPermissionDialogUIManager::_showRestartTextView)
            .add("showDialogWithCloseButton",
                 &InMeetingMediaPermissionDialogUIManager::_showDialogWithCloseButton)
            .add("isDialogDismissedClicked",
                 &InMeetingMediaPermissionDialogUIManager::_isDialogDismissedClicked)
            .add("openPreferenceClicked", &InMeetingMediaPermissionDialogUIManager::_openPreferenceClicked)
            .add("permissionDialogType", &InMeetingMediaPermissionDialogUIManager::_permissionDialogType)
            .add("audio", &InMeetingMediaPermissionDialogUIManager::_audio)
            .add("video", &InMeetingMediaPermissionDialogUIManager::_video)
            .add("audioAndVideo", &InMeetingMediaPermissionDialogUIManager::_audioAndVideo));
    (void)reflected;
}

std::shared_ptr<InMeetingMediaPermissionDialogUIManager> InMeetingMediaPermissionDialogUIManager::create(
    std::shared_ptr<clientcore::PermissionManagerProtocol> permissionManager,
    std::shared_ptr<clientcore::JoinModeManagerProtocol> joinModeManager,
    std::shared_ptr<ApplicationStateProtocol> applicationState,
    std::shared_ptr<RestartMeetingLaunchManagerProtocol> restartManager,
    std::shared_ptr<DeviceSelectionUIManagerProtocol> deviceSelectionUIManager,
    std::shared_ptr<basecore::Analytics> analytics)
{
    // The constructor is private, so std::make_shared cannot reach it and the object is created
    // with a plain new.
    std::shared_ptr<InMeetingMediaPermissionDialogUIManager> manager(
        new InMeetingMediaPermissionDialogUIManager(
            std::move(permissionManager), std::move(joinModeManager), std::move(applicationState),
            std::move(restartManager), std::move(deviceSelectionUIManager), std::move(analytics)));
    // Has to come after the shared_ptr exists: inside the constructor weak_from_this() would be
    // empty, and each callback's lock() would fail.
    manager->subscribe();
    return manager;
}

std::shared_ptr<talvo::DerivedProperty<bool>>
InMeetingMediaPermissionDialogUIManager::showOrHidePermissionDialogProperty(PermissionCoachingType type)
{
    // The lambda captures just the type and receives the inputs as arguments, so the property
    // holds no pointer back to the manager.
    return talvo::DerivedProperty<bool>::create(
        _permissionManager->microphoneStatus(), _permissionManager->cameraStatus(),
        _joinModeManager->joinMode(), _showDialogWithCloseButton, _isDialogDismissedClicked,
        [type](PermissionsGrantStatus microphone, PermissionsGrantStatus camera, JoinMode joinMode,
               bool requested, bool dismissed) {
            // Two ways to open: unasked, with full capabilities and nothing dismissed, or by
            // request in any join mode, even after a dismissal. For example, dismissed = true and
            // requested = false closes the gate, and a later request opens it again.
            const bool gate = (!dismissed && joinMode == JoinMode::Case::allCapabilities) || requested;
            // The statuses pick the dialog, not the request: asking for audio while both devices
            // are denied turns on the combined flag and leaves the audio flag false.
            return gate && coachingCase(microphone, camera) == type;
        });
}

void InMeetingMediaPermissionDialogUIManager::subscribe()
{
    // Callbacks hold the manager weakly, because it owns the updater and the lifetime they are
    // registered with and a strong reference could keep it alive through itself.
    std::weak_ptr<InMeetingMediaPermissionDialogUIManager> weakSelf = weak_from_this();
    _updater.onTransition(_applicationState->applicationActive(),
                          [weakSelf](const std::optional<bool>& previous, bool active) {
                              auto self = weakSelf.lock();
                              // The first call has no previous value and is no return to the app,
                              // so it is skipped, as is each change to inactive.
                              if (!self || !previous || !active)
                                  return;
                              // Coming back raises the hint only if the preferences were opened
                              // from a dialog; an ordinary switch between apps leaves it down.
                              if (self->_openPreferenceClicked->value())
                                  self->_showRestartTextView->setValue(true);
                          });
    const auto& events = _deviceSelectionUIManager->events();
    // The three click events differ only in the type they ask for, and all end in
    // showPermissionDialogWithCloseButton().
    events.audioClickedWithoutPermisions.subscribe(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->showPermissionDialogWithCloseButton(PermissionCoachingType::audio);
    });
    events.videoClickedWithoutPermissions.subscribe(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->showPermissionDialogWithCloseButton(PermissionCoachingType::video);
    });
    events.audioVideoClickedWithoutPermissions.subscribe(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->showPermissionDialogWithCloseButton(PermissionCoachingType::audioAndVideo);
    });
    // A dialog is recorded as shown whenever its flag turns true (or is true from the start); a request
    // records its own "shown" as well.
    for (const auto& [flag, type] :
         {std::pair{_audio, PermissionCoachingType::audio}, std::pair{_video, PermissionCoachingType::video},
          std::pair{_audioAndVideo, PermissionCoachingType::audioAndVideo}}) {
        // The init-captures copy the pointer and the type, because the bindings refer to the
        // loop's temporary list, which is gone by the time a later change runs this callback.
        _updater.keepUpToDate({flag}, [weakSelf, flag = flag, type = type] {
            auto self = weakSelf.lock();
            if (self && flag->value())
                trackEvent(*self->_analytics, coachingEventName(CoachingMoment::shown, type));
        });
    }
    // With every capability joined, the content follows the statuses' case; otherwise the last request's
    // type stays.
    _updater.keepUpToDate(
        {_permissionManager->cameraStatus(), _permissionManager->microphoneStatus(),
         _joinModeManager->joinMode()},
        [weakSelf] {
            auto self = weakSelf.lock();
            if (!self || self->_joinModeManager->joinMode()->value() != JoinMode::Case::allCapabilities)
                return;
            // When the statuses make no case, for example once both are granted, the type keeps
            // its last value instead of being cleared.
            if (auto type = coachingCase(self->_permissionManager->microphoneStatus()->value(),
                                         self->_permissionManager->cameraStatus()->value()))
                self->_permissionDialogType->setValue(*type);
        });
}

// Shared by the click events and showInMeetingPermissionDialogs(). It leaves the dismissed flag
// alone, since the request flag opens the gate by itself and stays set until the next dismissal.
void InMeetingMediaPermissionDialogUIManager::showPermissionDialogWithCloseButton(PermissionCoachingType type)
{
    _showDialogWithCloseButton->setValue(true);
    _permissionDialogType->setValue(type);
    trackEvent(*_analytics, coachingEventName(CoachingMoment::shown, type));
}

void InMeetingMediaPermissionDialogUIManager::showInMeetingPermissionDialogs(PermissionCoachingType type)
{
    showPermissionDialogWithCloseButton(type);
}

void InMeetingMediaPermissionDialogUIManager::openSystemPreference(clientcore::PermissionsDevice device)
{
    _permissionManager->openPrivacyPane(device);
    // The event is named after the dialog's type, not the device: from the combined dialog, the
    // microphone and camera panes are both recorded as audioAndVideo.
    trackEvent(*_analytics,
               coachingEventName(CoachingMoment::systemPreferences, _permissionDialogType->value()));
    // Arms the restart hint, which the activation callback in subscribe() raises when the app next
    // becomes active.
    _openPreferenceClicked->setValue(true);
}

void InMeetingMediaPermissionDialogUIManager::resetPropertiesOnDialogDismiss()
{
    // Both halves of the gate have to close. With the dismissed flag alone a requested dialog
    // would stay open, and with the request cleared alone a full-capability meeting would still
    // show it.
    _isDialogDismissedClicked->setValue(true);
    _showDialogWithCloseButton->setValue(false);
    // Lowering the hint and disarming it go together; if the preference flag stayed set, the next
    // activation would raise the hint again.
    _showRestartTextView->setValue(false);
    _openPreferenceClicked->setValue(false);
}

void InMeetingMediaPermissionDialogUIManager::continueWithNoVideo()
{
    resetPropertiesOnDialogDismiss();
    trackEvent(*_analytics, kVideoCoachingNoVideoEvent);
}

void InMeetingMediaPermissionDialogUIManager::crossButtonClicked()
{
    // The type of the dialog being closed, before the dismissal takes it off the screen.
    const auto type = _permissionDialogType->value();
    resetPropertiesOnDialogDismiss();
    trackEvent(*_analytics, coachingEventName(CoachingMoment::closed, type));
}

void InMeetingMediaPermissionDialogUIManager::changeAudioPreference()
{
    // Only the combined type has its own event; any other type is recorded as the audio one.
    trackEvent(*_analytics, _permissionDialogType->value() == PermissionCoachingType::audioAndVideo
                                ? kAudioVideoCoachingChangeAudioEvent
                                : kAudioCoachingChangeAudioEvent);
    // Takes the hint down and disarms it, but unlike a dismissal leaves the request and dismissed
    // flags as they are.
    _showRestartTextView->setValue(false);
    _openPreferenceClicked->setValue(false);
}

void InMeetingMediaPermissionDialogUIManager::restartAppAfterPermissions()
{
    _restartManager->restartIntoMeeting();
    trackEvent(*_analytics, kRestartFromCoachingEvent);
}

} // namespace app
