/*
 * Turns a meeting into a JSON object for a saved list and back. Times travel as whole
 * milliseconds, and an optional field without a value gets no key on the way out. Reading asks for
 * an ID and a start and fills in the rest as far as it is there, so a sparse entry still loads.
 */
#include "frameworks/common/UpcomingMeeting.h"

#include "platform/foundation/Json.h"

#include <chrono>

namespace common {

namespace {

// The cast drops what is finer than a millisecond, rounding toward zero: 1.9 ms becomes 1.
std::int64_t millisecondsOf(foundation::WallTime time)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(time).count();
}

} // namespace

nlohmann::json UpcomingMeeting::toJson() const
{
    nlohmann::json json{{"title", title},
                        {"meetingID", meetingID},
                        {"startDate", millisecondsOf(startDate)},
                        {"attendees", attendees}};
    foundation::setJsonIfPresent(json, "clusterWebURL", clusterWebURL);
    if (endDate)
        json["endDate"] = millisecondsOf(*endDate);
    foundation::setJsonIfPresent(json, "organizer", organizer);
    foundation::setJsonIfPresent(json, "googleID", googleID);
    foundation::setJsonIfPresent(json, "outlookID", outlookID);
    foundation::setJsonIfPresent(json, "o365ID", o365ID);
    return json;
}

std::optional<UpcomingMeeting> UpcomingMeeting::fromJson(const nlohmann::json& json)
{
    auto object = foundation::JsonObjectReader::make(json);
    if (!object)
        return std::nullopt;
    auto meetingID = object->decode<std::string>("meetingID");
    auto start = object->decode<std::int64_t>("startDate");
    // Without an ID or a start the entry can't be told from others, since these two identify a
    // meeting when passcodes are matched, so the whole entry is refused.
    if (!meetingID || !start)
        return std::nullopt;
    UpcomingMeeting meeting;
    meeting.meetingID = *meetingID;
    meeting.startDate = std::chrono::milliseconds(*start);
    // A title that can't be read becomes an empty string, not a reason to refuse the meeting.
    meeting.title = object->attempt<std::string>("title").value_or("");
    // Saved lists hold no passcode; one saved by an earlier version is still read.
    meeting.passcode = object->attempt<std::string>("passcode");
    meeting.clusterWebURL = object->attempt<std::string>("clusterWebURL");
    if (auto end = object->attempt<std::int64_t>("endDate"))
        meeting.endDate = std::chrono::milliseconds(*end);
    meeting.organizer = object->attempt<std::string>("organizer");
    meeting.attendees =
        object->attempt<std::vector<std::string>>("attendees").value_or(std::vector<std::string>{});
    meeting.googleID = object->attempt<std::string>("googleID");
    meeting.outlookID = object->attempt<std::string>("outlookID");
    meeting.o365ID = object->attempt<std::string>("o365ID");
    return meeting;
}

} // namespace common
