#pragma once

#include "app/join/ZelkJoinMode.h"
#include "frameworks/clientcore/MeetingStartSource.h"

#include <optional>

namespace app {

class ZelkRoomJoinManagerProtocol {
public:
    virtual ~ZelkRoomJoinManagerProtocol() = default;
    // Joins the signed-in user's personal meeting room, once its meeting ID is known; nothing when
    // nobody is signed in.
    virtual void joinRoom(ZelkJoinMode joinMode, std::optional<clientcore::MeetingStartSource> source) = 0;
};

} // namespace app
