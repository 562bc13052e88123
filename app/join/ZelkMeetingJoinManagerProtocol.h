#pragma once

#include "app/join/ZelkJoinInformation.h"
#include "frameworks/clientcore/Enumerations.h"

#include <functional>
#include <optional>
#include <string>

namespace app {

// The app's one way into a meeting. Main thread only.
class ZelkMeetingJoinManagerProtocol {
public:
    virtual ~ZelkMeetingJoinManagerProtocol() = default;
    // Starts joining. `onSuccess` runs once the join has succeeded and the manager's own success steps
    // are done; never when the join is refused (a forced update is pending) or fails. Failures reach
    // the app through the meeting core's `joinFailed` event.
    virtual void joinMeeting(ZelkJoinInformation information, std::function<void()> onSuccess) = 0;
    // The join in progress skips the join delay when it succeeds. Call it right after `joinMeeting` for
    // an explicitly chosen join mode; the next `joinMeeting` clears it.
    virtual void skipJoinDelay() = 0;
    // Moderator rights for the meeting: exactly one completion runs. A success also ends the meeting's
    // join delay before `onSucceed` runs; `onFail` receives the core's reason unchanged.
    virtual void
    escalateToModerator(const std::string& passcode, std::function<void()> onSucceed,
                        std::function<void(std::optional<clientcore::MeetingJoinFailureReason>)> onFail) = 0;
    virtual void escalateToModeratorWithUserToken(
        std::function<void()> onSucceed,
        std::function<void(std::optional<clientcore::MeetingJoinFailureReason>)> onFail) = 0;
};

} // namespace app
