/*
 * Turns a picked meeting into a ZelkJoinInformation and hands it to the join manager. The user's
 * name and the fallback cluster are read at the moment of the call, so later changes to either do
 * not reach this request.
 */
#include "app/calendar/Meeting_List/ListedMeetingJoin.h"

#include "app/join/ZelkMeetingJoinManagerProtocol.h"
#include "frameworks/basecore/OutOfMeetingClusterProviderProtocol.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/talvo/Property.h"

namespace app {

void joinListedMeeting(const ListedMeeting& meeting, ZelkJoinMode joinMode,
                       ListedMeetingJoinServices services)
{
    ZelkJoinInformation information{
        .meetingTitle = meeting.title,
        .meetingID = meeting.meetingID,
        .passcode = meeting.passcode,
        .name = services.userSession.fullName()->value(),
        .cluster =
            meeting.cluster ? *meeting.cluster : services.outOfMeetingClusterProvider.cluster()->value(),
        .joinMode = joinMode,
        .source = meeting.source,
        .meetingEnterpriseID = std::nullopt,
    };
    services.joinManager.joinMeeting(std::move(information), [] {});
    // skipJoinDelay() names no meeting, so it comes after the request it is meant for.
    if (joinMode != ZelkJoinMode::useAudioPreference)
        services.joinManager.skipJoinDelay();
}

} // namespace app
