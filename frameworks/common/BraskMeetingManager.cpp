#include "frameworks/common/BraskMeetingManager.h"

#include "frameworks/api/ScheduledMeetingService.h"

#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

namespace common {

BraskMeetingManager::BraskMeetingManager(
    std::shared_ptr<api::ScheduledMeetingServiceProtocol> scheduledMeetingService,
    std::shared_ptr<basecore::UserDefaultsProtocol> defaults)
    : _service(std::move(scheduledMeetingService))
    , _defaults(std::move(defaults))
{
    foundation::precondition(_service != nullptr,
                             "BraskMeetingManager: a scheduled-meeting service is required");
}

void BraskMeetingManager::fetchUpcomingMeetings(std::function<void(std::vector<UpcomingMeeting>)> onSuccess,
                                                std::function<void()> onFailure)
{
    _service->getScheduledMeetings(
        [onSuccess](std::vector<api::ScheduledMeeting> scheduled) {
            std::vector<UpcomingMeeting> meetings;
            for (const auto& entry : scheduled) {
                if (!entry.meetingID || !entry.start)
                    continue;
                UpcomingMeeting meeting;
                meeting.title = entry.title.value_or("");
                meeting.meetingID = *entry.meetingID;
                meeting.startDate = *entry.start;
                meeting.endDate = entry.end;
                meeting.passcode = entry.passcode;
                meetings.push_back(std::move(meeting));
            }
            onSuccess(std::move(meetings));
        },
        [onSuccess, onFailure](std::optional<api::QACError> error) {
            if (error && error->is(api::GenericError::notSignedIn)) {
                onSuccess({});
                return;
            }
            LOG_INFO("The scheduled meetings could not be loaded: {}",
                     error ? error->debugDescription() : std::string("no error"));
            onFailure();
        });
}

} // namespace common
