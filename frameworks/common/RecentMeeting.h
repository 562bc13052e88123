#pragma once

#include "platform/foundation/Time.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace common {

// A meeting the user joined, as the recent-meeting lists show it. Its passcode is a secret and so is no
// part of the record: it is kept apart, in the user's keychain (`RecentMeetingManagerProtocol::passcode`).
struct RecentMeeting {
    std::string title;
    std::string meetingID;
    std::optional<std::string> clusterWebURL;
    foundation::WallTime joinTime{};

    bool operator==(const RecentMeeting&) const = default;

    nlohmann::json toJson() const;
    // Nothing for an entry that is not of this form (logged by the caller).
    static std::optional<RecentMeeting> fromJson(const nlohmann::json& json);
};

// A meeting ID without its spaces and dashes: two IDs with the same digits name the same meeting.
std::string meetingIDDigits(const std::string& meetingID);

} // namespace common
