#pragma once

#include "app/join/FirstTimeMeetingJoinManagerProtocol.h"
#include "app/join/MeetingStartSources.h"
#include "app/join/ZelkMeetingJoinManagerProtocol.h"
#include "app/join/ZelkRoomJoinManagerProtocol.h"
#include "app/session/LaunchServices.h"
#include "frameworks/talvo/Lifetime.h"

#include <memory>
#include <optional>
#include <string>

namespace basecore {
class RoomManagerProtocol;
class UserSessionProtocol;
} // namespace basecore

namespace app {

// Joins the signed-in user's personal room through a join manager: at once when the room's meeting ID
// is known, else once it has loaded; nothing when nobody is signed in. Main thread only.
class PersonalRoomJoinHandOver final : public ZelkRoomJoinManagerProtocol,
                                       public std::enable_shared_from_this<PersonalRoomJoinHandOver> {
public:
    PersonalRoomJoinHandOver(std::shared_ptr<ZelkMeetingJoinManagerProtocol> joinManager,
                             std::shared_ptr<basecore::RoomManagerProtocol> roomManager,
                             std::shared_ptr<basecore::UserSessionProtocol> userSession);

    void joinRoom(ZelkJoinMode joinMode, std::optional<clientcore::MeetingStartSource> source) override;

private:
    void join(const std::string& meetingID, ZelkJoinMode joinMode,
              std::optional<clientcore::MeetingStartSource> source);

    std::shared_ptr<ZelkMeetingJoinManagerProtocol> _joinManager;
    std::shared_ptr<basecore::RoomManagerProtocol> _roomManager;
    std::shared_ptr<basecore::UserSessionProtocol> _userSession;
    // The wait for the room's meeting ID; a new request ends the one before.
    talvo::Lifetime _waitingForMeetingID;
};

} // namespace app
