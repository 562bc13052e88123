/*
 * Holds the flags that say which coaching dialog is up and moves them as permissions change. A
 * dialog is raised by type, and the user's way to System Preferences and back is followed through
 * the application's active state: on return, granted permissions lower or replace the dialog, and
 * the restart hint appears. Closing with the cross puts the flags back for the next showing.
 */
#include "app/devices/MediaPermissionsDialogUIManager.h"

#include "app/devices/CoachingAnalytics.h"
#include "app/services/ApplicationStateProtocol.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/talvo/TalvoReflection.h"

namespace app {

using clientcore::PermissionsGrantStatus;

MediaPermissionsDialogUIManager::MediaPermissionsDialogUIManager(
    std::shared_ptr<clientcore::PermissionManagerProtocol> permissionManager,
    std::shared_ptr<ApplicationStateProtocol> applicationState,
    std::shared_ptr<basecore::Analytics> analytics)
    : _permissionManager(std::move(permissionManager))
    , _applicationState(std::move(applicationState))
    , _analytics(std::move(analytics))
{
    _updater.onTransition(_applicationState->applicationActive(),
                          [this](const std::optional<bool>& previous, bool active) {
                              // The first report has no previous value and so tells of no return
                              // to the application; it is skipped, as is going inactive.
                              if (!previous || !active)
                                  return;
                              updateDialogsOnAppActive();
                              showRestartViewOnAppActive();
                          });
    static const bool reflected = foundation::reflectClass(
        "MediaPermissionsDialogUIManager",
        foundation::StoredProperties<MediaPermissionsDialogUIManager>()
            .add("showRestartTextView", &MediaPermissionsDialogUIManager::_showRestartTextView)
            .add("showCloseButtonInDialog", &MediaPermissionsDialogUIManager::_showCloseButtonInDialog)
            .add("audio", &MediaPermissionsDialogUIManager::_audio)
            .add("video", &MediaPermissionsDialogUIManager::_video)
            .add("audioAndVideo", &MediaPermissionsDialogUIManager::_audioAndVideo)
            .add("openPreferenceClicked", &MediaPermissionsDialogUIManager::_openPreferenceClicked)
            .add("permissionDialogType", &MediaPermissionsDialogUIManager::_permissionDialogType));
    (void)reflected;
}

void MediaPermissionsDialogUIManager::showPermissionDialogWithCloseButton(PermissionCoachingType type)
{
    // Set before the flag, so that whoever reacts to the flag by building a dialog already reads
    // the right type.
    _permissionDialogType->setValue(type);
    switch (type) {
    case PermissionCoachingType::audio:
        _audio->setValue(true);
        break;
    case PermissionCoachingType::video:
        _video->setValue(true);
        break;
    case PermissionCoachingType::audioAndVideo:
        _audioAndVideo->setValue(true);
        break;
    }
    trackEvent(*_analytics, coachingEventName(CoachingMoment::shown, type));
}

// Narrows the combined dialog to what is still missing: microphone granted and camera not raises
// the camera dialog, both granted leaves none, and neither leaves it as it is.
void MediaPermissionsDialogUIManager::updateDialogsOnAppActive()
{
    const bool microphone =
        _permissionManager->microphoneStatus()->value() == PermissionsGrantStatus::granted;
    const bool camera = _permissionManager->cameraStatus()->value() == PermissionsGrantStatus::granted;
    if (_audioAndVideo->value()) {
        // The single dialog goes up before the combined one goes down, so the flags are not all
        // false in between.
        if (microphone && !camera)
            _video->setValue(true);
        else if (!microphone && camera)
            _audio->setValue(true);
        if (microphone || camera)
            _audioAndVideo->setValue(false);
        return;
    }
    if (_audio->value()) {
        if (microphone)
            _audio->setValue(false);
        return;
    }
    if (camera)
        _video->setValue(false);
}

void MediaPermissionsDialogUIManager::showRestartViewOnAppActive()
{
    if (_openPreferenceClicked->value())
        _showRestartTextView->setValue(true);
}

void MediaPermissionsDialogUIManager::openSystemPreference(clientcore::PermissionsDevice device)
{
    _permissionManager->openPrivacyPane(device);
    trackEvent(*_analytics,
               coachingEventName(CoachingMoment::systemPreferences, _permissionDialogType->value()));
    // Just noted here; the hint waits for the next return to the application, when
    // showRestartViewOnAppActive reads this.
    _openPreferenceClicked->setValue(true);
}

void MediaPermissionsDialogUIManager::crossButtonClicked()
{
    // Read before the flags fall, so the closing event names the type that was set even if a
    // reaction to them changes it.
    const auto type = _permissionDialogType->value();
    _audio->setValue(false);
    _video->setValue(false);
    _audioAndVideo->setValue(false);
    // The hint and the click are both cleared so that the next dialog opens without a hint left
    // from this one.
    _showRestartTextView->setValue(false);
    _openPreferenceClicked->setValue(false);
    trackEvent(*_analytics, coachingEventName(CoachingMoment::closed, type));
}

void MediaPermissionsDialogUIManager::restartAppAfterPermissions()
{
    _applicationState->restartApplication();
    trackEvent(*_analytics, kRestartFromCoachingEvent);
}

} // namespace app
