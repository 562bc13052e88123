#include "frameworks/common/RecentMeeting.h"

#include "platform/foundation/Json.h"

#include <chrono>

namespace common {

nlohmann::json RecentMeeting::toJson() const
{
    nlohmann::json json{
        {"title", title},
        {"meetingID", meetingID},
        {"joinTime", std::chrono::duration_cast<std::chrono::milliseconds>(joinTime).count()}};
    foundation::setJsonIfPresent(json, "clusterWebURL", clusterWebURL);
    return json;
}

std::optional<RecentMeeting> RecentMeeting::fromJson(const nlohmann::json& json)
{
    auto object = foundation::JsonObjectReader::make(json);
    if (!object)
        return std::nullopt;
    auto meetingID = object->decode<std::string>("meetingID");
    auto joinTime = object->decode<std::int64_t>("joinTime");
    if (!meetingID || meetingID->empty() || !joinTime)
        return std::nullopt;
    RecentMeeting meeting;
    meeting.meetingID = *meetingID;
    meeting.title = object->attempt<std::string>("title").value_or("");
    meeting.clusterWebURL = object->attempt<std::string>("clusterWebURL");
    meeting.joinTime = std::chrono::milliseconds(*joinTime);
    return meeting;
}

std::string meetingIDDigits(const std::string& meetingID)
{
    std::string digits;
    for (char c : meetingID) {
        if (c != ' ' && c != '-')
            digits += c;
    }
    return digits;
}

} // namespace common
