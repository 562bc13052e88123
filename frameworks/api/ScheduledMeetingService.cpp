#include "frameworks/api/ScheduledMeetingService.h"

#include <chrono>
#include <cmath>

namespace api {

namespace {

foundation::JsonResult<std::optional<foundation::WallTime>>
decodeTime(const foundation::JsonObjectReader& object, std::string_view key)
{
    auto seconds = object.decodeIfPresent<double>(key);
    if (!seconds)
        return seconds.error();
    if (!*seconds)
        return std::optional<foundation::WallTime>{};
    // Wall times are 64-bit nanoseconds (to the year 2262); anything beyond is no time the service sends.
    if (!std::isfinite(**seconds) || std::fabs(**seconds) > 9e9)
        return foundation::JsonError{foundation::JsonError::Kind::typeMismatch,
                                     object.codingPath() + "." + std::string(key), "a time out of range"};
    return std::optional<foundation::WallTime>(
        std::chrono::duration_cast<foundation::WallTime>(std::chrono::duration<double>(**seconds)));
}

} // namespace

ScheduledMeetingService::ScheduledMeetingService(
    std::shared_ptr<foundation::URLSession> urlSession,
    std::shared_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
    std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
    std::shared_ptr<BraskTokenRefreshHandler> tokenRefreshHandler)
    : SignedInService(std::move(urlSession), std::move(userSessionProvider), std::move(clusterProvider),
                      std::move(tokenRefreshHandler))
{
}

foundation::JsonResult<ScheduledMeeting> ScheduledMeetingService::decodeMeeting(const nlohmann::json& json,
                                                                                const std::string& codingPath)
{
    auto object = foundation::JsonObjectReader::make(json, codingPath);
    if (!object)
        return object.error();
    ScheduledMeeting meeting;
    for (auto [key, field] :
         {std::pair{"id", &ScheduledMeeting::id}, std::pair{"title", &ScheduledMeeting::title},
          std::pair{"meetingID", &ScheduledMeeting::meetingID},
          std::pair{"passcode", &ScheduledMeeting::passcode},
          std::pair{"participantWebJoinURL", &ScheduledMeeting::participantWebJoinURL}}) {
        auto value = object->decodeIfPresent<std::string>(key);
        if (!value)
            return value.error();
        meeting.*field = *value;
    }
    auto owner = object->nestedObjectIfPresent("owner");
    if (!owner)
        return owner.error();
    if (*owner) {
        auto id = (*owner)->decodeIfPresent<std::int64_t>("id");
        if (!id)
            return id.error();
        meeting.owner = ScheduledMeetingOwner{*id};
    }
    auto start = decodeTime(*object, "start");
    if (!start)
        return start.error();
    meeting.start = *start;
    auto end = decodeTime(*object, "end");
    if (!end)
        return end.error();
    meeting.end = *end;
    return meeting;
}

void ScheduledMeetingService::getScheduledMeetings(SuccessHandler<std::vector<ScheduledMeeting>> onSucceed,
                                                   FailureHandler onFail)
{
    RESTRequest request;
    request.path = "/v1/users/me/scheduled-meetings";
    auto decode = [](const nlohmann::json& json) -> foundation::JsonResult<std::vector<ScheduledMeeting>> {
        auto object = foundation::JsonObjectReader::make(json);
        if (!object)
            return object.error();
        auto list = object->decode<nlohmann::json>("meetings");
        if (!list)
            return list.error();
        if (!list->is_array())
            return foundation::JsonError{foundation::JsonError::Kind::typeMismatch, "meetings",
                                         "expected an array"};
        std::vector<ScheduledMeeting> meetings;
        for (std::size_t index = 0; index < list->size(); ++index) {
            auto meeting = decodeMeeting((*list)[index], "meetings[" + std::to_string(index) + "]");
            if (!meeting)
                return meeting.error();
            meetings.push_back(std::move(meeting).value());
        }
        return meetings;
    };
    sendSignedIn(std::move(request),
                 decodingCompletion<std::vector<ScheduledMeeting>>("the scheduled meetings", decode,
                                                                   std::move(onSucceed), std::move(onFail)));
}

void ScheduledMeetingService::getMeeting(const std::string& meetingID,
                                         SuccessHandler<ScheduledMeeting> onSucceed, FailureHandler onFail)
{
    RESTRequest request;
    request.path = "/v1/meetings/" + pathSegment(meetingID);
    auto decode = [](const nlohmann::json& json) { return decodeMeeting(json); };
    sendSignedIn(std::move(request), decodingCompletion<ScheduledMeeting>(
                                         "the meeting", decode, std::move(onSucceed), std::move(onFail)));
}

} // namespace api
