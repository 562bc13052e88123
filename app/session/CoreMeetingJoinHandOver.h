#pragma once

#include "app/join/FirstTimeMeetingJoinManagerProtocol.h"
#include "app/join/MeetingStartSources.h"
#include "app/join/ZelkMeetingJoinManagerProtocol.h"
#include "app/join/ZelkRoomJoinManagerProtocol.h"
#include "app/session/LaunchServices.h"

#include <functional>
#include <memory>

namespace clientcore {
class MeetingJoinManagerProtocol;
}

namespace app {

// Joins the meetings that launches ask for straight through the meeting core, for builds without the
// join flow's own manager: the request's meeting, passcode, cluster, source and enterprise, its join
// mode as the core's (the audio preference counts as the computer's audio), and the request's name, or
// "Guest" when it has none. There is no join delay to skip. Main thread only.
class CoreMeetingJoinHandOver final : public ZelkMeetingJoinManagerProtocol {
public:
    explicit CoreMeetingJoinHandOver(
        std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager);

    void joinMeeting(ZelkJoinInformation information, std::function<void()> onSuccess) override;
    void skipJoinDelay() override {}
    void escalateToModerator(
        const std::string& passcode, std::function<void()> onSucceed,
        std::function<void(std::optional<clientcore::MeetingJoinFailureReason>)> onFail) override;
    void escalateToModeratorWithUserToken(
        std::function<void()> onSucceed,
        std::function<void(std::optional<clientcore::MeetingJoinFailureReason>)> onFail) override;

private:
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> _meetingJoinManager;
};

} // namespace app
