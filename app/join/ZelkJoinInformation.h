#pragma once

#include "app/join/ZelkJoinMode.h"
#include "frameworks/basecore/Cluster.h"
#include "frameworks/clientcore/MeetingStartSource.h"

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// The app-side join request. Every join entry point fills every field; the join manager turns it into
// the meeting core's request.
struct ZelkJoinInformation {
    // Shown among the recent meetings; absent: the scheduled meeting's title is used.
    std::optional<std::string> meetingTitle;
    // As the user or the link gave it.
    std::optional<std::string> meetingID;
    std::optional<std::string> passcode;
    // The display name to join with.
    std::optional<std::string> name;
    basecore::Cluster cluster;
    ZelkJoinMode joinMode = ZelkJoinMode::useAudioPreference;
    std::optional<clientcore::MeetingStartSource> source;
    std::optional<std::int64_t> meetingEnterpriseID;

    bool operator==(const ZelkJoinInformation&) const = default;
};

} // namespace app
