/*
 * Gates the in-meeting camera and microphone previews on the system's permissions. Each gate reads
 * the current status on every call and returns true when its own device is granted. Otherwise it
 * triggers one event, picked by the other device's status, and returns false, so callers must
 * expect an event as a side effect of asking.
 */
#include "app/devices/DeviceSelectionUIManager.h"

#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/talvo/TalvoReflection.h"

namespace app {

using clientcore::PermissionsGrantStatus;

DeviceSelectionUIManager::DeviceSelectionUIManager(
    std::shared_ptr<clientcore::PermissionManagerProtocol> permissionManager)
    : _permissionManager(std::move(permissionManager))
{
    static const bool reflected = foundation::reflectClass(
        "DeviceSelectionUIManager", foundation::StoredProperties<DeviceSelectionUIManager>().add(
                                        "isDeviceSelectionParentContainerOpen",
                                        &DeviceSelectionUIManager::_isDeviceSelectionParentContainerOpen));
    (void)reflected;
}

bool DeviceSelectionUIManager::isMicroPhonePreviewActive()
{
    if (_permissionManager->microphoneStatus()->value() == PermissionsGrantStatus::granted)
        return true;
    // Microphone access is missing here, so the camera's status decides: camera granted triggers
    // the audio-only event, any other camera status the combined one.
    if (_permissionManager->cameraStatus()->value() == PermissionsGrantStatus::granted)
        _events.audioClickedWithoutPermisions.trigger();
    else
        _events.audioVideoClickedWithoutPermissions.trigger();
    return false;
}

bool DeviceSelectionUIManager::onInMeetingCameraDropdownClicked()
{
    if (_permissionManager->cameraStatus()->value() == PermissionsGrantStatus::granted)
        return true;
    // Mirrors the microphone gate: with the camera denied and the microphone granted, only the
    // video event fires.
    if (_permissionManager->microphoneStatus()->value() == PermissionsGrantStatus::granted)
        _events.videoClickedWithoutPermissions.trigger();
    else
        _events.audioVideoClickedWithoutPermissions.trigger();
    return false;
}

} // namespace app
