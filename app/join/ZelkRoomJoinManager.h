#pragma once

#include "app/join/ZelkRoomJoinManagerProtocol.h"
#include "frameworks/talvo/Lifetime.h"

#include <memory>
#include <optional>

namespace basecore {
class RoomManagerProtocol;
class UserSessionProtocol;
} // namespace basecore

namespace app {

class ZelkMeetingJoinManagerProtocol;

// Joins the signed-in user's personal room through the join manager, with the room's meeting ID, the
// user's name and cluster read at the moment of the join. While the room has not been loaded, each
// request waits for the room's next load and joins then (two requests, two joins). A room without a
// meeting ID is asked for without one, and a session without a cluster asks on the production
// cluster, so that the service's refusal reaches the user as the join's error. Nothing happens for a
// signed-out user. Main thread only; a waiting request holds the manager weakly.
class ZelkRoomJoinManager final : public ZelkRoomJoinManagerProtocol,
                                  public std::enable_shared_from_this<ZelkRoomJoinManager> {
public:
    ZelkRoomJoinManager(std::shared_ptr<ZelkMeetingJoinManagerProtocol> zelkMeetingJoinManager,
                        std::shared_ptr<basecore::UserSessionProtocol> userSession,
                        std::shared_ptr<basecore::RoomManagerProtocol> roomManager);

    void joinRoom(ZelkJoinMode joinMode, std::optional<clientcore::MeetingStartSource> source) override;

private:
    void join(ZelkJoinMode joinMode, const std::optional<clientcore::MeetingStartSource>& source);

    std::shared_ptr<ZelkMeetingJoinManagerProtocol> _zelkMeetingJoinManager;
    std::shared_ptr<basecore::UserSessionProtocol> _userSession;
    std::shared_ptr<basecore::RoomManagerProtocol> _roomManager;
    // The waits for the room's load; they end with the manager.
    talvo::Lifetime _waits;
};

} // namespace app
