#pragma once

#include "app/join/JoinDelayManagerProtocol.h"
#include "frameworks/clientcore/StreamEnablementManager.h"

#include <memory>

namespace basecore {
class CancellableTimer;
}
namespace clientcore {
class MeetingSessionProtocol;
}
namespace talvo {
template <typename T> class StoredProperty;
}

namespace app {

// Holds one meeting's media back for a guaranteed delay after its join. While `delayDone` is false only
// incoming video may flow; once it is true every stream may. The allowed streams are registered with
// the core's stream gate for the manager's life. The wait is `guranteeDelayTime` minus the session
// timestamp's interval since now, so a timestamp in the past lengthens it. The session is held weakly:
// it owns the meeting container that owns this manager. The timer runs on the main queue and holds the
// manager weakly. Main thread only.
class JoinDelayManager final : public JoinDelayManagerProtocol,
                               public std::enable_shared_from_this<JoinDelayManager> {
public:
    static constexpr double guranteeDelayTime = 4.0;

    JoinDelayManager(std::shared_ptr<clientcore::MeetingSessionProtocol> meetingSession,
                     std::shared_ptr<clientcore::StreamEnablementManagerProtocol> streamEnablementManager);
    ~JoinDelayManager() override;

    std::shared_ptr<const talvo::Property<bool>> delayDone() const override;
    void skipJoinDelay() override;
    void startDelayTimer() override;

    // The streams allowed now, derived from `delayDone` alone; a new object on every change.
    std::shared_ptr<const clientcore::MediaStreamsEnabledProperty> mediaStreamsEnabled() const
    {
        return _mediaStreamsEnabled;
    }

private:
    std::weak_ptr<clientcore::MeetingSessionProtocol> _meetingSession;
    std::shared_ptr<clientcore::StreamEnablementManagerProtocol> _streamEnablementManager;
    std::shared_ptr<talvo::StoredProperty<bool>> _delayDone;
    std::shared_ptr<basecore::CancellableTimer> _timer;
    std::shared_ptr<const clientcore::MediaStreamsEnabledProperty> _mediaStreamsEnabled;
};

} // namespace app
