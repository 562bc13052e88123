#pragma once

#include "app/join/ZelkJoinMode.h"
#include "frameworks/basecore/Cluster.h"
#include "frameworks/clientcore/MeetingStartSource.h"

#include <optional>
#include <string>

namespace basecore {
class OutOfMeetingClusterProviderProtocol;
class UserSessionProtocol;
} // namespace basecore

namespace app {

class ZelkMeetingJoinManagerProtocol;

// A meeting the user picked from the meeting panel: a row of a list or a meeting's page.
struct ListedMeeting {
    std::string title;
    std::optional<std::string> meetingID;
    std::optional<std::string> passcode;
    // Absent: the meeting names no cluster the join may go to.
    std::optional<basecore::Cluster> cluster;
    clientcore::MeetingStartSource source;
};

struct ListedMeetingJoinServices {
    ZelkMeetingJoinManagerProtocol& joinManager;
    basecore::UserSessionProtocol& userSession;
    basecore::OutOfMeetingClusterProviderProtocol& outOfMeetingClusterProvider;
};

// Joins the meeting under the signed-in user's name, at its own cluster or else at the out-of-meeting
// cluster. A join mode the user chose on the spot (rather than the saved audio preference) joins at
// once, without the join delay.
void joinListedMeeting(const ListedMeeting& meeting, ZelkJoinMode joinMode,
                       ListedMeetingJoinServices services);

} // namespace app
