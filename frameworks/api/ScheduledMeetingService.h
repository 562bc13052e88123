#pragma once

#include "frameworks/api/SignedInService.h"

#include "platform/foundation/Time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace api {

struct ScheduledMeetingOwner {
    std::optional<std::int64_t> id;
};

// A meeting on the service's schedule (or a meeting looked up by its ID).
struct ScheduledMeeting {
    std::optional<std::string> id;
    std::optional<std::string> title;
    std::optional<std::string> meetingID;
    std::optional<std::string> passcode;
    std::optional<ScheduledMeetingOwner> owner;
    std::optional<std::string> participantWebJoinURL;
    // Seconds since 1970, as the service sends them.
    std::optional<foundation::WallTime> start;
    std::optional<foundation::WallTime> end;
};

class ScheduledMeetingServiceProtocol {
public:
    virtual ~ScheduledMeetingServiceProtocol() = default;
    // The signed-in user's scheduled meetings.
    virtual void getScheduledMeetings(SuccessHandler<std::vector<ScheduledMeeting>> onSucceed,
                                      FailureHandler onFail) = 0;
    // What the service knows of a meeting by its ID; `GenericError::notFound` for an unknown one.
    virtual void getMeeting(const std::string& meetingID, SuccessHandler<ScheduledMeeting> onSucceed,
                            FailureHandler onFail) = 0;
};

class ScheduledMeetingService final : public ScheduledMeetingServiceProtocol, private SignedInService {
public:
    ScheduledMeetingService(std::shared_ptr<foundation::URLSession> urlSession,
                            std::shared_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
                            std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                            std::shared_ptr<BraskTokenRefreshHandler> tokenRefreshHandler);

    void getScheduledMeetings(SuccessHandler<std::vector<ScheduledMeeting>> onSucceed,
                              FailureHandler onFail) override;
    void getMeeting(const std::string& meetingID, SuccessHandler<ScheduledMeeting> onSucceed,
                    FailureHandler onFail) override;

    static foundation::JsonResult<ScheduledMeeting> decodeMeeting(const nlohmann::json& json,
                                                                  const std::string& codingPath = {});
};

} // namespace api
