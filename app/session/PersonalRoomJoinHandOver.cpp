#include "app/session/PersonalRoomJoinHandOver.h"

#include "frameworks/basecore/RoomManager.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "platform/foundation/Log.h"

namespace app {

PersonalRoomJoinHandOver::PersonalRoomJoinHandOver(
    std::shared_ptr<ZelkMeetingJoinManagerProtocol> joinManager,
    std::shared_ptr<basecore::RoomManagerProtocol> roomManager,
    std::shared_ptr<basecore::UserSessionProtocol> userSession)
    : _joinManager(std::move(joinManager))
    , _roomManager(std::move(roomManager))
    , _userSession(std::move(userSession))
{
}

void PersonalRoomJoinHandOver::joinRoom(ZelkJoinMode joinMode,
                                        std::optional<clientcore::MeetingStartSource> source)
{
    if (!_userSession->signedIn()->value())
        return;
    auto meetingID = _roomManager->meetingID();
    _waitingForMeetingID.end();
    if (const auto& known = meetingID->value()) {
        join(*known, joinMode, std::move(source));
        return;
    }
    std::weak_ptr<PersonalRoomJoinHandOver> weakSelf = weak_from_this();
    meetingID->onChange(_waitingForMeetingID, [weakSelf, joinMode, source] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        auto id = self->_roomManager->meetingID();
        if (!id->value())
            return;
        self->_waitingForMeetingID.end();
        self->join(*id->value(), joinMode, source);
    });
}

void PersonalRoomJoinHandOver::join(const std::string& meetingID, ZelkJoinMode joinMode,
                                    std::optional<clientcore::MeetingStartSource> source)
{
    const auto cluster = _userSession->cluster()->value();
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
        .source = std::move(source),
        .meetingEnterpriseID = std::nullopt,
    };
    _joinManager->joinMeeting(std::move(information), [] {});
}

} // namespace app
