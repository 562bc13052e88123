#include "app/inmeeting/InMeeting_Stage/LeaveMeetingUIManager.h"

#include "app/services/InMeetingUIServices.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "platform/foundation/Log.h"

namespace app {

namespace {
constexpr int kSecondsPerMinute = 60;
}

LeaveMeetingUIManager::LeaveMeetingUIManager(
    std::shared_ptr<clientcore::MeetingSessionProtocol> meetingSession,
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
    std::shared_ptr<PrimaryControlUIManagerProtocol> primaryControlUIManager)
    : _meetingSession(std::move(meetingSession))
    , _meetingJoinManager(std::move(meetingJoinManager))
    , _primaryControlUIManager(std::move(primaryControlUIManager))
{
    // Lives as long as the meeting container, as the manager does.
    if (_primaryControlUIManager)
        _primaryControlUIManager->addForceControlsShownContributor(_leaveMeetingConfirmationDialogVisible);
}

void LeaveMeetingUIManager::attemptToLeave()
{
    if (_meetingSession->selfIsModerator()) {
        _leaveMeetingConfirmationDialogVisible->setValue(true);
        return;
    }
    _meetingJoinManager->leave(_meetingSession, std::nullopt);
}

void LeaveMeetingUIManager::leaveMeetingWithModeratorKickoutDelay(std::optional<int> delayInMinutes)
{
    std::optional<int> seconds;
    if (delayInMinutes)
        seconds = *delayInMinutes * kSecondsPerMinute;
    LOG_INFO("Leaving the meeting{}", seconds ? fmt::format(", ending it for everyone in {} s", *seconds) : "");
    _meetingJoinManager->leave(_meetingSession, seconds);
}

void LeaveMeetingUIManager::cancel()
{
    _leaveMeetingConfirmationDialogVisible->setValue(false);
}

} // namespace app
