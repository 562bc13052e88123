#pragma once

#include "frameworks/basecore/EventWithMetadata.h"

#include <memory>
#include <optional>

namespace talvo {
template <typename T> class Property;
}

namespace app {

// Where a meeting's live stream goes.
enum class BroadcastDestination { facebookLive, workplace };

struct StreamBroadcastingManagerEventMetadata {
    BroadcastDestination destination;
    // Whether the local user was a moderator when the event fired.
    bool isModerator = false;
    bool operator==(const StreamBroadcastingManagerEventMetadata&) const = default;
};

class StreamBroadcastingManagerEvents final {
public:
    basecore::EventWithMetadata<StreamBroadcastingManagerEventMetadata> broadcastStarted;
    basecore::EventWithMetadata<StreamBroadcastingManagerEventMetadata> broadcastStopped;
};

// The meeting's live stream: where it goes (none while none runs), who may start and stop it, starting
// it through the start page in the browser and stopping it through the social-media gateway.
class StreamBroadcastingManagerProtocol {
public:
    virtual ~StreamBroadcastingManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<std::optional<BroadcastDestination>>>
    broadcastDestination() const = 0;
    virtual StreamBroadcastingManagerEvents& events() = 0;
    // The destination is enabled for the meeting and the user may stop a broadcast.
    virtual bool isAllowedToBroadcast(BroadcastDestination destination) const = 0;
    // The user is a moderator and the meeting has a social-media gateway.
    virtual bool isAllowedToStopBroadcast() const = 0;
    // Opens the start page; the destination follows once the meeting reports the stream.
    virtual void startBroadcasting(BroadcastDestination destination) = 0;
    virtual void stopBroadcasting() = 0;
};

} // namespace app
