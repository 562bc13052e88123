#pragma once

#include "app/services/InMeetingUIServices.h"
#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/talvo/Property.h"

#include <memory>

namespace app {

// Which permission a coaching dialog explains.
enum class PermissionCoachingType { audio, video, audioAndVideo };

// The coaching dialog's state as its content reads it, in a meeting or outside one: the type whose
// title and steps it shows, whether it has a close button (and then only the "Open System Preferences"
// button), and whether the restart hint is up.
class MediaPermissionDialogSourceProtocol {
public:
    virtual ~MediaPermissionDialogSourceProtocol() = default;
    // The type of the dialog on screen; while none is, the last one requested.
    virtual std::shared_ptr<const talvo::Property<PermissionCoachingType>> permissionDialogType() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showRestartTextView() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showsCloseButton() const = 0;
    virtual void openSystemPreference(clientcore::PermissionsDevice device) = 0;
    virtual void crossButtonClicked() = 0;
    virtual void restartAppAfterPermissions() = 0;
};

// The out-of-meeting camera and microphone permission coaching: which dialog is open. The dashboards
// present the microphone dialog, else the camera dialog, else the combined one. App scope; main thread.
class MediaPermissionsDialogUIManagerProtocol : public MediaPermissionDialogSourceProtocol {
public:
    virtual std::shared_ptr<const talvo::Property<bool>> showVideoCoachingDialog() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showAudioCoachingDialog() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showAudioAndVideoCoachingDialog() const = 0;
    // Always true: outside a meeting every dialog has its close button.
    virtual std::shared_ptr<const talvo::Property<bool>> showCloseButtonInDialog() const = 0;
    // Opens the dialog of `type` (other open flags stay) and records that it was shown.
    virtual void showPermissionDialogWithCloseButton(PermissionCoachingType type) = 0;
};

// The no-usable-audio-device dialog in a meeting and the not-detected popups of the device panel.
// App scope; the devices subsystem implements it.
class NoAvailableDevicesUIManagerProtocol : public NoAvailableDevicesDialogFlagProtocol {
public:
    // Raises the dialog when the microphone is authorised; otherwise nothing.
    virtual void showDialog() = 0;
    virtual void dismissDialog() = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showNoAvailableCameraDevicesPopup() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showNoAvailableAudioDevicesPopup() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showNoAvailableSpeakerDevicesPopup() const = 0;
    // Each toggles its popup, or, without the device's permission, asks for the coaching dialog.
    virtual void toggleNoAvailableCameraDevicesPopup() = 0;
    virtual void toggleNoAvailableAudioDevicesPopup() = 0;
    virtual void toggleNoAvailableSpeakerDevicesPopup() = 0;
    virtual void dismissNoAvailableCameraDevicesPopup() = 0;
    virtual void dismissNoAvailableAudioDevicesPopup() = 0;
    virtual void dismissNoAvailableSpeakerDevicesPopup() = 0;
};

// The in-meeting permission coaching dialogs: derived from the permissions and the join mode, or asked
// for by the user. Meeting scope; the devices subsystem implements it.
class InMeetingMediaPermissionDialogUIManagerProtocol : public MediaPermissionDialogFlagsProtocol,
                                                        public MediaPermissionDialogSourceProtocol {
public:
    // True while the dialog on screen was asked for by the user: it has a close button and no option.
    virtual std::shared_ptr<const talvo::Property<bool>> showDialogWithCloseButton() const = 0;
    // The camera dialog's option: no automatic coaching for the rest of the meeting.
    virtual void continueWithNoVideo() = 0;
    // The microphone dialog's option; the caller then sends the join flow back to audio selection.
    virtual void changeAudioPreference() = 0;
    // A device control clicked without permission: the dialog of `type`, with a close button, whatever
    // the join mode, as long as the permissions match it.
    virtual void showInMeetingPermissionDialogs(PermissionCoachingType type) = 0;
};

} // namespace app
