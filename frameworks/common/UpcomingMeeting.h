#pragma once

#include "platform/foundation/Time.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace common {

// A meeting coming up, from the service's schedule or a connected calendar.
struct UpcomingMeeting {
    std::string title;
    std::string meetingID;
    foundation::WallTime startDate{};
    std::optional<std::string> passcode;
    std::optional<std::string> clusterWebURL;
    std::optional<foundation::WallTime> endDate;
    std::optional<std::string> organizer;
    std::vector<std::string> attendees;
    std::optional<std::string> googleID;
    std::optional<std::string> outlookID;
    std::optional<std::string> o365ID;

    bool operator==(const UpcomingMeeting&) const = default;

    // Without the passcode: a secret is not written to a file, and the calendars give it again.
    nlohmann::json toJson() const;
    static std::optional<UpcomingMeeting> fromJson(const nlohmann::json& json);
};

// One source of upcoming meetings (the service's schedule, a calendar). Exactly one handler runs, later,
// on the main thread; a source that is not connected answers with no meetings.
class UpcomingMeetingSourceProtocol {
public:
    virtual ~UpcomingMeetingSourceProtocol() = default;
    virtual void fetchUpcomingMeetings(std::function<void(std::vector<UpcomingMeeting>)> onSuccess,
                                       std::function<void()> onFailure) = 0;
};

} // namespace common
