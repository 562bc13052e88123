/*
 * Sends the signed-in user's room to the join manager as a join request. A request goes through at
 * once when the room has its meeting ID, and otherwise waits on the room's load event. Both routes
 * end in the same function, which reads session and room afresh, so a delayed join uses what is
 * current after the load.
 */
#include "app/join/ZelkRoomJoinManager.h"

#include "app/join/ZelkMeetingJoinManagerProtocol.h"
#include "frameworks/basecore/RoomManager.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

namespace app {

ZelkRoomJoinManager::ZelkRoomJoinManager(
    std::shared_ptr<ZelkMeetingJoinManagerProtocol> zelkMeetingJoinManager,
    std::shared_ptr<basecore::UserSessionProtocol> userSession,
    std::shared_ptr<basecore::RoomManagerProtocol> roomManager)
    : _zelkMeetingJoinManager(std::move(zelkMeetingJoinManager))
    , _userSession(std::move(userSession))
    , _roomManager(std::move(roomManager))
{
    // Tests the members because the parameters have been moved from and are null by this point.
    foundation::precondition(_zelkMeetingJoinManager && _userSession && _roomManager,
                             "the personal-room join needs the join manager, the session and the room");
}

void ZelkRoomJoinManager::joinRoom(ZelkJoinMode joinMode,
                                   std::optional<clientcore::MeetingStartSource> source)
{
    if (!_userSession->signedIn()->value())
        return;
    if (_roomManager->meetingID()->value()) {
        join(joinMode, source);
        return;
    }
    // Usable only if a shared_ptr owns this object; otherwise the weak pointer is empty and the
    // wait ends without a join.
    std::weak_ptr<ZelkRoomJoinManager> weakSelf = weak_from_this();
    _roomManager->events().roomInformationLoaded.subscribeOnce(_waits, [weakSelf, joinMode, source] {
        if (auto self = weakSelf.lock())
            self->join(joinMode, source);
    });
}

void ZelkRoomJoinManager::join(ZelkJoinMode joinMode,
                               const std::optional<clientcore::MeetingStartSource>& source)
{
    auto cluster = _userSession->cluster()->value();
    const auto meetingID = _roomManager->meetingID()->value();
    // The request goes out whatever is missing, so that its refusal reaches the user as a join error.
    if (!meetingID)
        LOG_WARNING("The personal room has no meeting ID; it is asked for without one");
    // Has to come before the request is built, where dereferencing an empty optional would be
    // undefined.
    if (!cluster) {
        LOG_WARNING("The signed-in session names no cluster; the personal room is asked for on the "
                    "production cluster");
        cluster = basecore::Cluster::fromCluster(basecore::KnownClusterType::production);
    }
    ZelkJoinInformation information{
        .meetingTitle = std::nullopt,
        .meetingID = meetingID,
        .passcode = std::nullopt,
        .name = _userSession->fullName()->value(),
        .cluster = *cluster,
        .joinMode = joinMode,
        .source = source,
        .meetingEnterpriseID = std::nullopt,
    };
    // The success callback is empty because nothing here has to follow a join.
    _zelkMeetingJoinManager->joinMeeting(std::move(information), [] {});
}

} // namespace app
