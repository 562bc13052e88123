#pragma once

#include "app/services/StreamBroadcastingManagerProtocol.h"
#include "frameworks/talvo/Lifetime.h"

#include <memory>
#include <optional>

namespace clientcore {
class LiveMeetingStateManagerProtocol;
class MeetingSessionProtocol;
} // namespace clientcore

namespace app {

// The broadcasts of the meeting as the meeting's live state shows them: a stream to "FBLive" is one to
// Facebook Live, any other one to Workplace. It raises started when a stream appears and stopped when it
// goes, with the destination of the stream that went. Meeting scope; main thread only.
class StreamBroadcastingManager final : public StreamBroadcastingManagerProtocol {
public:
    StreamBroadcastingManager(
        std::shared_ptr<clientcore::LiveMeetingStateManagerProtocol> liveMeetingStateManager,
        std::weak_ptr<clientcore::MeetingSessionProtocol> meetingSession);

    const StreamBroadcastingManagerEvents& events() const override { return _events; }

private:
    void update();

    std::shared_ptr<clientcore::LiveMeetingStateManagerProtocol> _liveMeetingStateManager;
    std::weak_ptr<clientcore::MeetingSessionProtocol> _meetingSession;
    std::optional<BroadcastDestination> _current;
    StreamBroadcastingManagerEvents _events;
    talvo::Lifetime _lifetime;
};

} // namespace app
