#pragma once

#include "app/services/FirstTimeMeetingLaunchManagerProtocol.h"
#include "frameworks/basecore/Event.h"
#include "frameworks/talvo/Lifetime.h"

#include <memory>

namespace basecore {
class CancellableTimer;
}
namespace clientcore {
class MeetingJoinManagerProtocol;
}
namespace talvo {
template <typename T> class StoredProperty;
}

namespace app {

// After an install the app is started with "-firstTimeMeetingLaunch" and a meeting URL is expected
// shortly. `waitForFirstTimeMeetingLaunch()` marks that period: `waitingForFirstTimeMeetingLaunch` is
// true until a meeting starts (the meeting state leaves idle, whatever started it), which ends the wait
// quietly, or until `waitingTimeoutMS` have passed, which ends it with a warning and
// `firstTimeMeetingLaunchTimedOut`. A meeting that starts while not waiting changes nothing. The timer
// runs on the main queue, so a test clock steps it. Main thread only.
class FirstTimeMeetingLaunchManager final
    : public FirstTimeMeetingLaunchManagerProtocol,
      public std::enable_shared_from_this<FirstTimeMeetingLaunchManager> {
public:
    static constexpr int waitingTimeoutMS = 5000;

    static std::shared_ptr<FirstTimeMeetingLaunchManager>
    create(std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager);
    ~FirstTimeMeetingLaunchManager() override;

    const FirstTimeMeetingLaunchManagerEvents& events() const override { return _events; }
    std::shared_ptr<const talvo::Property<bool>> waitingForFirstTimeMeetingLaunch() const override;
    void waitForFirstTimeMeetingLaunch() override;

private:
    explicit FirstTimeMeetingLaunchManager(
        std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager);
    void startWaitingTimeout();
    void stopWaiting();

    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> _meetingJoinManager;
    FirstTimeMeetingLaunchManagerEvents _events;
    std::shared_ptr<talvo::StoredProperty<bool>> _waiting;
    std::shared_ptr<basecore::CancellableTimer> _waitingTimer;
    talvo::Lifetime _lifetime;
};

} // namespace app
