#pragma once

#include <memory>

namespace talvo {
template <typename T> class Property;
}

namespace app {

// The ranked chain of the dialogs and hints shown outside meetings: one flag per dialog, each false
// while a dialog of higher rank is due. The dialogs end by changing the chain's inputs (a first-time
// hint flag, the saved audio preference), never through the chain. Every property is present from
// construction on. App scope; main thread only.
class OutOfMeetingDialogUIManagerProtocol {
public:
    virtual ~OutOfMeetingDialogUIManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> showWelcomeDialog() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showLoadingSpinnerDialog() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showAudioSelectionPreferenceDialog() const = 0;
    // The moments at which the dashboards ask for microphone and then camera access.
    virtual std::shared_ptr<const talvo::Property<bool>> showMicPermissionsFTUE() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showCameraPermissionsFTUE() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>>
    showPreMeetingEnterpriseAudioPreferenceAppliedDialog() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>>
    showPostMeetingEnterpriseAudioPreferenceAppliedDialog() const = 0;
    // The first-time hint about the pre-meeting mute controls.
    virtual std::shared_ptr<const talvo::Property<bool>> showDashboardMuteFTUE() const = 0;
    // The audio and video preference reminder after a meeting.
    virtual std::shared_ptr<const talvo::Property<bool>> showVideoAudioPreferenceReminder() const = 0;
    // Nothing that comes before the calendar selection is due.
    virtual std::shared_ptr<const talvo::Property<bool>> readyToShowCalendarSelection() const = 0;
    // A blocking first-time dialog (welcome, audio prompt, or the wait for the audio preference).
    virtual std::shared_ptr<const talvo::Property<bool>> blockingFTUEInProgress() const = 0;
    // The out-of-meeting interface must not be used: a permission hint is about to be asked.
    virtual std::shared_ptr<const talvo::Property<bool>> blockingUsableUI() const = 0;
};

} // namespace app
