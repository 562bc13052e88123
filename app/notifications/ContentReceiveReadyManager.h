#pragma once

#include "app/services/ContentReceiveReadyManagerProtocol.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/Property.h"

#include <memory>
#include <optional>

namespace clientcore {
class CallConnectionManagerProtocol;
class ContentReceiveManagerProtocol;
class RosterManagerProtocol;
} // namespace clientcore

namespace app {

class JoinDelayManagerProtocol;

// Tells when another participant's content starts and stops arriving, but only while the meeting is
// ready: the call connected, the join delay over and the roster ready. Content that already arrives when
// the meeting becomes ready is told then; content that stops while it is not ready is not told at all.
// Meeting scope; main thread only.
class ContentReceiveReadyManager final : public ContentReceiveReadyManagerProtocol {
public:
    ContentReceiveReadyManager(
        std::shared_ptr<clientcore::CallConnectionManagerProtocol> callConnectionManager,
        std::shared_ptr<JoinDelayManagerProtocol> joinDelayManager,
        std::shared_ptr<clientcore::RosterManagerProtocol> rosterManager,
        std::shared_ptr<clientcore::ContentReceiveManagerProtocol> contentReceiveManager);

    const ContentReceiveReadyEvents& events() const override { return _events; }

private:
    void sendReceivingShareNotificationIfAppropriate();

    std::shared_ptr<clientcore::ContentReceiveManagerProtocol> _contentReceiveManager;
    std::shared_ptr<const talvo::Property<std::optional<bool>>> _isReceivingContent;
    std::shared_ptr<const talvo::Property<bool>> _meetingIsReadyToReceive;
    ContentReceiveReadyEvents _events;
    talvo::Lifetime _lifetime;
};

} // namespace app
