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
    std::weak_ptr<ZelkRoomJoinManager> weakSelf = weak_from_this();
    _roomManager->events().roomInformationLoaded.subscribeOnce(_waits, [weakSelf, joinMode, source] {
        if (auto self = weakSelf.lock())
            self->join(joinMode, source);
    });
}

void ZelkRoomJoinManager::join(ZelkJoinMode joinMode,
                               const std::optional<clientcore::MeetingStartSource>& source)
{
    const auto cluster = _userSession->cluster()->value();
    const auto meetingID = _roomManager->meetingID()->value();
    if (!meetingID) {
        LOG_WARNING("The personal room loaded without a meeting ID; it is not joined");
        return;
    }
    if (!cluster) {
        LOG_WARNING("The signed-in session names no cluster; the personal room is not joined");
        return;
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
    _zelkMeetingJoinManager->joinMeeting(std::move(information), [] {});
}

} // namespace app
