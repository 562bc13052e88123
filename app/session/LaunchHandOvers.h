#pragma once

#include "app/session/JoinFlowServices.h"
#include "app/session/LaunchServices.h"

#include <memory>
#include <string>

namespace basecore {
class Analytics;
class RoomManagerProtocol;
class UserDefaultsProtocol;
class UserSessionProtocol;
} // namespace basecore
namespace clientcore {
class MeetingJoinManagerProtocol;
}

namespace app {

class ApplicationStateProtocol;

// Joins the meetings that launches ask for straight through the meeting core, for builds without the
// join flow's own manager: the request's meeting, passcode, cluster, source and enterprise, its join
// mode as the core's (the audio preference counts as the computer's audio), and the request's name, or
// "Guest" when it has none. There is no join delay to skip. Main thread only.
class CoreMeetingJoinHandOver final : public ZelkMeetingJoinManagerProtocol {
public:
    explicit CoreMeetingJoinHandOver(std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager);

    void joinMeeting(ZelkJoinInformation information, std::function<void()> onSuccess) override;
    void skipJoinDelay() override {}

private:
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> _meetingJoinManager;
};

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
    void join(const std::string& meetingID, ZelkJoinMode joinMode, std::optional<clientcore::MeetingStartSource> source);

    std::shared_ptr<ZelkMeetingJoinManagerProtocol> _joinManager;
    std::shared_ptr<basecore::RoomManagerProtocol> _roomManager;
    std::shared_ptr<basecore::UserSessionProtocol> _userSession;
    std::string _waitingSubscription;
};

// The meeting time-zero record: a connection ID the first time (a new random UUID unless one is
// registered), then the meeting ID, the start source and the fit-video setting as properties, and the
// event "meetingTimeZero".
class AnalyticsUtil final : public AnalyticsUtilProtocol {
public:
    AnalyticsUtil(std::shared_ptr<basecore::Analytics> analytics, std::shared_ptr<basecore::UserDefaultsProtocol> defaults);
    void trackMeetingTimeZero(const std::string& meetingId, const std::string& source) override;

private:
    std::shared_ptr<basecore::Analytics> _analytics;
    std::shared_ptr<basecore::UserDefaultsProtocol> _defaults;
};

// What a launch does to the application: un-minimise the main window through the application state,
// and come to the front.
class LaunchApplicationControlAdapter final : public LaunchApplicationControl {
public:
    explicit LaunchApplicationControlAdapter(std::shared_ptr<ApplicationStateProtocol> applicationState);
    void unminimizeApplication() override;
    void activateIgnoringOtherApps() override;

private:
    std::shared_ptr<ApplicationStateProtocol> _applicationState;
};

} // namespace app
