/*
 * Records which permission coaching dialog is wanted by raising one flag per type, and tracks an
 * analytics event for each request.
 */
#include "app/dashboard/MediaPermissionsDialogUIManager.h"

#include "frameworks/basecore/Analytics.h"

namespace app {

MediaPermissionsDialogUIManager::MediaPermissionsDialogUIManager(
    std::shared_ptr<basecore::Analytics> analytics)
    : _analytics(std::move(analytics))
{
}

void MediaPermissionsDialogUIManager::showPermissionDialogWithCloseButton(PermissionCoachingType type)
{
    // Set before the flag, so that an observer woken by the flag already reads the matching type.
    _type->setValue(type);
    switch (type) {
    case PermissionCoachingType::audio:
        _audio->setValue(true);
        _analytics->track(basecore::NamedAnalyticsEvent("MacOSAudioCoachingDialog"));
        break;
    case PermissionCoachingType::video:
        _video->setValue(true);
        _analytics->track(basecore::NamedAnalyticsEvent("MacOSVideoCoachingDialog"));
        break;
    case PermissionCoachingType::audioAndVideo:
        _audioAndVideo->setValue(true);
        _analytics->track(basecore::NamedAnalyticsEvent("MacOSAudioVideoCoaching"));
        break;
    }
}

void MediaPermissionsDialogUIManager::closePermissionDialog()
{
    // Lowers all three, whichever was raised, and leaves `_type` at the last requested dialog.
    _audio->setValue(false);
    _video->setValue(false);
    _audioAndVideo->setValue(false);
}

} // namespace app
