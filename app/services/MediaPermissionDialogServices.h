#pragma once

namespace app {

// Which permission a coaching dialog explains.
enum class PermissionCoachingType { audio, video, audioAndVideo };

// The no-usable-audio-device dialog. App scope; the devices subsystem implements it.
class NoAvailableDevicesUIManagerProtocol {
public:
    virtual ~NoAvailableDevicesUIManagerProtocol() = default;
    // Raises the dialog when the microphone is authorised; otherwise nothing.
    virtual void showDialog() = 0;
};

// The in-meeting permission coaching dialogs. Meeting scope; the devices subsystem implements it.
class InMeetingMediaPermissionDialogUIManagerProtocol {
public:
    virtual ~InMeetingMediaPermissionDialogUIManagerProtocol() = default;
    virtual void showInMeetingPermissionDialogs(PermissionCoachingType type) = 0;
};

} // namespace app
