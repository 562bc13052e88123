#pragma once

#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/Property.h"
#include "platform/foundation/Time.h"

#include <memory>
#include <optional>

namespace clientcore {
class MeetingJoinManagerProtocol;
class PermissionManagerProtocol;
} // namespace clientcore
namespace common {
class UpcomingMeetingManagerProtocol;
}
namespace foundation {
class Timer;
}

namespace app {

class ApplicationStateProtocol;

class RefreshingUpcomingMeetingManagerProtocol {
public:
    virtual ~RefreshingUpcomingMeetingManagerProtocol() = default;
    // Starts the upcoming-meeting manager; once, at launch.
    virtual void startUpdates() = 0;
};

// Keeps the upcoming meetings current without the user asking: an update every 15 minutes and each time
// the application becomes active. Updates are held off (by the upcoming-meeting manager) while a meeting
// is on or being joined or left, and while the camera or the microphone permission is still undecided;
// the requests are made all the same and run once the hold ends. Main thread only.
class RefreshingUpcomingMeetingManager final
    : public RefreshingUpcomingMeetingManagerProtocol,
      public std::enable_shared_from_this<RefreshingUpcomingMeetingManager> {
public:
    static constexpr foundation::TimeInterval kScheduledUpdateInterval = 900;
    // For tests: the interval of managers made from now on; none is 15 minutes.
    static std::optional<foundation::TimeInterval> _testOnlyScheduledUpcomingMeetingTimeInterval;

    static std::shared_ptr<RefreshingUpcomingMeetingManager>
    create(std::shared_ptr<ApplicationStateProtocol> applicationState,
           std::shared_ptr<common::UpcomingMeetingManagerProtocol> upcomingMeetingManager,
           std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
           std::shared_ptr<clientcore::PermissionManagerProtocol> permissionManager);
    ~RefreshingUpcomingMeetingManager() override;

    void startUpdates() override;
    // The timer's action.
    void performScheduledUpdate();

    const std::shared_ptr<const talvo::Property<bool>>& pauseUpdates() const { return _pauseUpdates; }

private:
    RefreshingUpcomingMeetingManager(
        std::shared_ptr<ApplicationStateProtocol> applicationState,
        std::shared_ptr<common::UpcomingMeetingManagerProtocol> upcomingMeetingManager,
        std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
        std::shared_ptr<clientcore::PermissionManagerProtocol> permissionManager);
    void start();

    std::shared_ptr<ApplicationStateProtocol> _applicationState;
    std::shared_ptr<common::UpcomingMeetingManagerProtocol> _upcomingMeetingManager;
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> _meetingJoinManager;
    std::shared_ptr<clientcore::PermissionManagerProtocol> _permissionManager;
    std::shared_ptr<const talvo::Property<bool>> _pauseUpdates;
    std::shared_ptr<foundation::Timer> _timer;
    talvo::Lifetime _lifetime;
};

} // namespace app
