#pragma once

#include "frameworks/basecore/EventWithMetadata.h"

namespace app {

enum class BroadcastDestination { facebookLive, workplace };

// Where a live broadcast of the meeting goes and whether this user runs it.
struct StreamBroadcastingManagerEventMetadata {
    BroadcastDestination destination = BroadcastDestination::facebookLive;
    bool isModerator = false;
};

class StreamBroadcastingManagerEvents final {
public:
    basecore::EventWithMetadata<StreamBroadcastingManagerEventMetadata> broadcastStarted;
    basecore::EventWithMetadata<StreamBroadcastingManagerEventMetadata> broadcastStopped;
};

// The meeting's live broadcasts. Meeting scope; main thread only.
class StreamBroadcastingManagerProtocol {
public:
    virtual ~StreamBroadcastingManagerProtocol() = default;
    virtual const StreamBroadcastingManagerEvents& events() const = 0;
};

} // namespace app
