/*
 * Decides whether a request to leave acts at once or first asks for confirmation, and converts the
 * chosen delay for the join manager. A moderator's request only raises the visibility flag; the
 * actual leave then comes through leaveMeetingWithModeratorKickoutDelay. Both routes lock the
 * weakly held session first, which keeps it alive for the duration of the call.
 */
#include "app/inmeeting/InMeeting_Stage/LeaveMeetingUIManager.h"

#include "app/services/InMeetingUIServices.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/talvo/TalvoReflection.h"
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
    // A function-local static runs its initialiser once, so the class is registered with the first
    // instance and not again for later meetings.
    static const bool reflected = foundation::reflectClass(
        "LeaveMeetingUIManager", foundation::StoredProperties<LeaveMeetingUIManager>().add(
                                     "leaveMeetingConfirmationDialogVisible",
                                     &LeaveMeetingUIManager::_leaveMeetingConfirmationDialogVisible));
    (void)reflected;
}

void LeaveMeetingUIManager::attemptToLeave()
{
    auto session = _meetingSession.lock();
    if (!session) {
        LOG_WARNING("Leave asked for after the meeting session ended; nothing to leave");
        return;
    }
    if (session->selfIsModerator()) {
        _leaveMeetingConfirmationDialogVisible->setValue(true);
        return;
    }
    // Participants who are not moderators skip the confirmation and leave without a delay.
    _meetingJoinManager->leave(session, std::nullopt);
}

void LeaveMeetingUIManager::leaveMeetingWithModeratorKickoutDelay(std::optional<int> delayInMinutes)
{
    std::optional<int> seconds;
    // 5 minutes becomes 300 seconds. "Now" becomes 0, which still differs from an empty value:
    // zero asks for an end, empty only leaves.
    if (delayInMinutes)
        seconds = *delayInMinutes * kSecondsPerMinute;
    auto session = _meetingSession.lock();
    if (!session) {
        LOG_WARNING("Leave asked for after the meeting session ended; nothing to leave");
        return;
    }
    LOG_INFO("Leaving the meeting{}",
             seconds ? fmt::format(", ending it for everyone in {} s", *seconds) : "");
    _meetingJoinManager->leave(session, seconds);
}

void LeaveMeetingUIManager::cancel()
{
    _leaveMeetingConfirmationDialogVisible->setValue(false);
}

} // namespace app
