#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/talvo/Lifetime.h"

#include <memory>

namespace clientcore {
class CallConnectionManagerProtocol;
class ContentReceiveManagerProtocol;
class RosterManagerProtocol;
} // namespace clientcore

namespace talvo {
template <typename T> class Property;
}

namespace app {

class JoinDelayManagerProtocol;

// Another participant's content starts or stops being received, told only while the meeting is ready
// (call connected, join delay over, roster ready). Content already received when the meeting becomes
// ready is told as started at that moment.
class ContentReceiveReadyEvents final {
public:
    basecore::Event startedReceivingSharing;
    basecore::Event stoppedReceivingSharing;
};

class ContentReceiveReadyManagerProtocol {
public:
    virtual ~ContentReceiveReadyManagerProtocol() = default;
    virtual const ContentReceiveReadyEvents& events() const = 0;
};

// Keeps no memory of what it told: a share that starts before the meeting is ready is told once when
// it becomes ready (and again each time readiness returns); one that stops before that is never told.
class ContentReceiveReadyManager final : public ContentReceiveReadyManagerProtocol,
                                         public std::enable_shared_from_this<ContentReceiveReadyManager> {
public:
    static std::shared_ptr<ContentReceiveReadyManager>
    create(std::shared_ptr<clientcore::CallConnectionManagerProtocol> callConnectionManager,
           std::shared_ptr<JoinDelayManagerProtocol> joinDelayManager,
           std::shared_ptr<clientcore::RosterManagerProtocol> rosterManager,
           std::shared_ptr<clientcore::ContentReceiveManagerProtocol> contentReceiveManager);

    ContentReceiveReadyManager(
        std::shared_ptr<clientcore::CallConnectionManagerProtocol> callConnectionManager,
        std::shared_ptr<JoinDelayManagerProtocol> joinDelayManager,
        std::shared_ptr<clientcore::RosterManagerProtocol> rosterManager,
        std::shared_ptr<clientcore::ContentReceiveManagerProtocol> contentReceiveManager);

    const ContentReceiveReadyEvents& events() const override { return _events; }
    const std::shared_ptr<const talvo::Property<bool>>& meetingIsReadyToReceive() const
    {
        return _meetingIsReadyToReceive;
    }

private:
    void start();
    bool receiving() const;
    void sendReceivingShareNotificationIfAppropriate();

    std::shared_ptr<clientcore::CallConnectionManagerProtocol> _callConnectionManager;
    std::shared_ptr<JoinDelayManagerProtocol> _joinDelayManager;
    std::shared_ptr<clientcore::RosterManagerProtocol> _rosterManager;
    std::shared_ptr<clientcore::ContentReceiveManagerProtocol> _contentReceiveManager;
    std::shared_ptr<const talvo::Property<bool>> _isReceivingContent;
    std::shared_ptr<const talvo::Property<bool>> _meetingIsReadyToReceive;
    ContentReceiveReadyEvents _events;
    talvo::Lifetime _lifetime;
};

} // namespace app
