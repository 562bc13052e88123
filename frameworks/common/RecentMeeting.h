#pragma once

#include "platform/foundation/Time.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace common {

// A meeting the user joined, as the recent-meeting lists show it.
struct RecentMeeting {
    std::string title;
    std::string meetingID;
    // Empty when the meeting had none.
    std::string passcode;
    std::optional<std::string> clusterWebURL;
    foundation::WallTime joinTime{};

    bool operator==(const RecentMeeting&) const = default;

    nlohmann::json toJson() const;
    // Nothing for an entry that is not of this form (logged by the caller).
    static std::optional<RecentMeeting> fromJson(const nlohmann::json& json);
};

} // namespace common
