#pragma once

#include "frameworks/common/UpcomingMeeting.h"

#include <memory>

namespace api {
class ScheduledMeetingServiceProtocol;
}
namespace basecore {
class UserDefaultsProtocol;
}

namespace common {

// The signed-in user's meetings on the service's own schedule.
class BraskMeetingManagerProtocol : public UpcomingMeetingSourceProtocol {};

class BraskMeetingManager final : public BraskMeetingManagerProtocol,
                                  public std::enable_shared_from_this<BraskMeetingManager> {
public:
    BraskMeetingManager(std::shared_ptr<api::ScheduledMeetingServiceProtocol> scheduledMeetingService,
                        std::shared_ptr<basecore::UserDefaultsProtocol> defaults);

    // Meetings without a start or a meeting ID are left out; a signed-out session answers no meetings.
    void fetchUpcomingMeetings(std::function<void(std::vector<UpcomingMeeting>)> onSuccess,
                               std::function<void()> onFailure) override;

private:
    std::shared_ptr<api::ScheduledMeetingServiceProtocol> _service;
    std::shared_ptr<basecore::UserDefaultsProtocol> _defaults;
};

} // namespace common
