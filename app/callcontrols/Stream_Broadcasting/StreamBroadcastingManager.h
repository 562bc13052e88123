#pragma once

#include "app/callcontrols/Stream_Broadcasting/StreamBroadcastingManagerProtocol.h"
#include "frameworks/clientcore/LiveMeetingStateManager.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/TentativeProperty.h"

#include <memory>
#include <optional>
#include <string>

namespace api {
class SocialMediaGatewayServiceProtocol;
}
namespace clientcore {
class MeetingSessionProtocol;
}
namespace common {
class WorkspaceProtocol;
}
namespace foundation {
class URL;
}

namespace app {

// The meeting's live stream. The destination follows the meeting's live state, so a stream started by
// another participant or by the start page is reported like one started here. Starting opens the
// service's start page in the browser (only over HTTPS, only on the service's software-download host);
// stopping asks the social-media gateway to end the stream. No log line carries the page's address or
// a token.
class StreamBroadcastingManager final : public StreamBroadcastingManagerProtocol,
                                        public std::enable_shared_from_this<StreamBroadcastingManager> {
public:
    // The setting that names the start page's host; empty or absent: the cluster's own download host.
    static constexpr const char* kStartPageHostKey = "liveStreamStartPageHost";
    static constexpr const char* kStartPagePath = "/desktop/corvana-fblive/index.html";
    // The one consumer name of a stream to either destination.
    static constexpr const char* kFacebookConsumer = "FBLive";

    static std::shared_ptr<StreamBroadcastingManager>
    create(std::shared_ptr<clientcore::MeetingSessionProtocol> meetingSession,
           std::shared_ptr<common::WorkspaceProtocol> workspace,
           std::shared_ptr<clientcore::LiveMeetingStateManagerProtocol> liveMeetingStateManager,
           std::shared_ptr<api::SocialMediaGatewayServiceProtocol> socialMediaGatewayService,
           std::optional<std::string> startPageHostSetting = std::nullopt);

    std::shared_ptr<const talvo::Property<std::optional<BroadcastDestination>>>
    broadcastDestination() const override
    {
        return _broadcastDestination;
    }
    StreamBroadcastingManagerEvents& events() override { return _events; }
    bool isAllowedToBroadcast(BroadcastDestination destination) const override;
    bool isAllowedToStopBroadcast() const override;
    void startBroadcasting(BroadcastDestination destination) override;
    void stopBroadcasting() override;

    // The start page's address for a destination, or none (with the reason logged) when it cannot be
    // built: an unknown cluster, no download host, a host that is not the service's, a scheme other
    // than HTTPS, no meeting token, no owner.
    std::optional<foundation::URL> startPageURL(BroadcastDestination destination) const;

    StreamBroadcastingManager(
        std::shared_ptr<clientcore::MeetingSessionProtocol> meetingSession,
        std::shared_ptr<common::WorkspaceProtocol> workspace,
        std::shared_ptr<clientcore::LiveMeetingStateManagerProtocol> liveMeetingStateManager,
        std::shared_ptr<api::SocialMediaGatewayServiceProtocol> socialMediaGatewayService,
        std::optional<std::string> startPageHostSetting);

private:
    std::optional<BroadcastDestination>
    destinationFor(const std::optional<clientcore::SocialMediaStream>& stream);
    void destinationChanged();
    std::optional<std::string> startPageHost() const;

    // Weak: the session owns the meeting container that keeps this manager.
    std::weak_ptr<clientcore::MeetingSessionProtocol> _meetingSession;
    std::shared_ptr<common::WorkspaceProtocol> _workspace;
    std::shared_ptr<clientcore::LiveMeetingStateManagerProtocol> _liveMeetingStateManager;
    std::shared_ptr<api::SocialMediaGatewayServiceProtocol> _socialMediaGatewayService;
    std::optional<std::string> _startPageHostSetting;
    StreamBroadcastingManagerEvents _events;
    std::shared_ptr<const talvo::Property<std::optional<BroadcastDestination>>> _broadcastDestination;
    std::shared_ptr<talvo::TentativeProperty<std::optional<clientcore::SocialMediaStream>>>
        _liveBroadcastStream;
    std::optional<BroadcastDestination> _mostRecentStartedDestination;
    std::optional<BroadcastDestination> _broadcastDestinationPreviousValue;
    talvo::Lifetime _lifetime;
};

} // namespace app
