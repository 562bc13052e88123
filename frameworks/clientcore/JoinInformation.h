#pragma once

#include "frameworks/basecore/Cluster.h"
#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/clientcore/MeetingStartSource.h"

#include <cstdint>
#include <optional>
#include <string>

namespace clientcore {

// What the app asks to join. Fields in the order of the initialiser the app calls.
struct JoinInformation {
    std::optional<std::string> meetingTitle;
    std::optional<std::string> meetingID;
    std::optional<std::string> passcode;
    // The name the other participants see.
    std::string name;
    // The cluster the meeting lives on (the app reads its web URL).
    std::optional<basecore::Cluster> cluster;
    ClientJoinMode clientJoinMode = ClientJoinMode::computer;
    std::optional<MeetingStartSource> source;
    std::optional<int> maxBandwidth;
    bool audioMuted = false;
    bool videoMuted = false;
    std::optional<std::int64_t> meetingEnterpriseID;
};

} // namespace clientcore
