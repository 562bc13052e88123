#pragma once

#include "app/services/LeaveMeetingUIManagerProtocol.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>

namespace clientcore {
class MeetingJoinManagerProtocol;
class MeetingSessionProtocol;
} // namespace clientcore

namespace app {

class PrimaryControlUIManagerProtocol;

// Leaves through the meeting core's join manager. While the confirmation is visible the call controls
// are forced shown, so the Leave button the popover points at cannot hide; without a primary-control
// manager in the build there is nothing to force. Whether a delayed end is allowed is the meeting
// core's decision: it refuses the end from a participant who is not a moderator and only leaves. Once
// the session has gone there is nothing left to leave, and a request is only logged.
class LeaveMeetingUIManager final : public LeaveMeetingUIManagerProtocol {
public:
    LeaveMeetingUIManager(std::shared_ptr<clientcore::MeetingSessionProtocol> meetingSession,
                          std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
                          std::shared_ptr<PrimaryControlUIManagerProtocol> primaryControlUIManager);

    std::shared_ptr<const talvo::Property<bool>> leaveMeetingConfirmationDialogVisible() const override
    {
        return _leaveMeetingConfirmationDialogVisible;
    }
    void attemptToLeave() override;
    void leaveMeetingWithModeratorKickoutDelay(std::optional<int> delayInMinutes) override;
    void cancel() override;

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _leaveMeetingConfirmationDialogVisible =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    // Weak: the session owns the meeting container, which owns this manager.
    std::weak_ptr<clientcore::MeetingSessionProtocol> _meetingSession;
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> _meetingJoinManager;
    std::shared_ptr<PrimaryControlUIManagerProtocol> _primaryControlUIManager;
};

} // namespace app
