#pragma once

#include <memory>

namespace talvo {
template <typename T> class Property;
}

namespace app {

// What the sign-in screens and the head view read of the out-of-meeting dialog chain. The onboarding
// subsystem implements it and adds the rest of its surface here.
class OutOfMeetingDialogUIManagerProtocol {
public:
    virtual ~OutOfMeetingDialogUIManagerProtocol() = default;
    // True while a blocking first-time dialog is in progress; present as soon as the manager exists.
    virtual std::shared_ptr<const talvo::Property<bool>> blockingFTUEInProgress() const = 0;
    // True while the out-of-meeting interface must not be used; null only for a broken implementation.
    virtual std::shared_ptr<const talvo::Property<bool>> blockingUsableUI() const = 0;
    // True while the first-time hint about the pre-meeting mute controls is wanted.
    virtual std::shared_ptr<const talvo::Property<bool>> showDashboardMuteFTUE() const = 0;
    // True while the audio and video preference reminder is wanted.
    virtual std::shared_ptr<const talvo::Property<bool>> showVideoAudioPreferenceReminder() const = 0;
};

} // namespace app
