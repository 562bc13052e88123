/*
 * Reduces the meeting's current social media stream to an optional destination and reports its
 * transitions as started and stopped events. The constructor records the initial state, and each
 * later change is compared with that record.
 */
#include "app/notifications/StreamBroadcastingManager.h"

#include "frameworks/clientcore/LiveMeetingStateManager.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"

namespace app {

StreamBroadcastingManager::StreamBroadcastingManager(
    std::shared_ptr<clientcore::LiveMeetingStateManagerProtocol> liveMeetingStateManager,
    std::weak_ptr<clientcore::MeetingSessionProtocol> meetingSession)
    : _liveMeetingStateManager(std::move(liveMeetingStateManager))
    , _meetingSession(std::move(meetingSession))
{
    // Records a stream that is already running without raising started; its end will still raise
    // stopped.
    if (const auto& stream = _liveMeetingStateManager->currentSocialMediaStream()->value())
        _current = stream->consumer == "FBLive" ? BroadcastDestination::facebookLive
                                                : BroadcastDestination::workplace;
    _liveMeetingStateManager->currentSocialMediaStream()->onChange(_lifetime, [this] { update(); });
}

void StreamBroadcastingManager::update()
{
    const auto& stream = _liveMeetingStateManager->currentSocialMediaStream()->value();
    std::optional<BroadcastDestination> now;
    if (stream)
        now = stream->consumer == "FBLive" ? BroadcastDestination::facebookLive
                                           : BroadcastDestination::workplace;
    // Compares destinations, not streams: replacing one non-"FBLive" stream with another raises
    // nothing.
    if (now == _current)
        return;
    auto session = _meetingSession.lock();
    const bool moderator = session && session->selfIsModerator();
    // The new state is stored before any event, so observers run after the switch. Going from
    // Facebook Live to Workplace raises stopped for the first, then started for the second, both
    // with the same moderator flag, which is false when the session is gone.
    auto previous = std::exchange(_current, now);
    if (previous)
        _events.broadcastStopped.trigger({*previous, moderator});
    if (now)
        _events.broadcastStarted.trigger({*now, moderator});
}

} // namespace app
