#pragma once

#include <memory>
#include <optional>

namespace talvo {
template <typename T> class Property;
}

namespace app {

// The one way out of a meeting, for the call-control bar, the in-meeting root and the Touch Bar. A
// participant who is not a moderator leaves at once; a moderator is first asked, in a confirmation
// popover, whether and when to end the meeting for everyone. Meeting scope; main thread only.
class LeaveMeetingUIManagerProtocol {
public:
    virtual ~LeaveMeetingUIManagerProtocol() = default;

    // True while the moderator's confirmation is shown.
    virtual std::shared_ptr<const talvo::Property<bool>> leaveMeetingConfirmationDialogVisible() const = 0;
    // Reads the moderator flag now: a moderator gets the confirmation, anyone else leaves.
    virtual void attemptToLeave() = 0;
    // Leaves; with a delay the meeting also ends for everyone that many minutes from now (0: at once).
    // Leaves the confirmation's flag alone.
    virtual void leaveMeetingWithModeratorKickoutDelay(std::optional<int> delayInMinutes) = 0;
    // Hides the confirmation.
    virtual void cancel() = 0;
};

} // namespace app
