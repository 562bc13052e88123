#pragma once

#include "app/join/FirstTimeMeetingJoinManagerProtocol.h"
#include "app/join/MeetingStartSources.h"
#include "app/join/ZelkMeetingJoinManagerProtocol.h"
#include "app/join/ZelkRoomJoinManagerProtocol.h"
#include "app/services/AnalyticsUtil.h"
#include "app/services/CalendarAuthUIManagerProtocol.h"
#include "app/session/LaunchApplicationControl.h"
#include "app/session/SSOResponseHandlerProtocol.h"
#include "frameworks/basecore/Event.h"

#include <map>
#include <memory>
#include <string>

namespace basecore {
class Analytics;
class OutOfMeetingClusterProviderProtocol;
class RoomManagerProtocol;
class UserSessionProtocol;
} // namespace basecore
namespace clientcore {
class MeetingJoinManagerProtocol;
}
namespace common {
class ZelkGoogleAuthManagerProtocol;
class ZelkO365AuthManagerProtocol;
} // namespace common

namespace app {

class Base32DecoderProtocol;

// Receives the launches of `qvxb` URLs, already split (see `LaunchURL`).
class URLLaunchListenerDelegate {
public:
    virtual ~URLLaunchListenerDelegate() = default;
    virtual void onUrlLaunch(const std::string& action, const std::string& data,
                             const std::map<std::string, std::string>& params) = 0;
};

class URLLaunchManagerEvents final {
public:
    // A meeting, meet or dashboard URL arrived while a meeting is running or being joined.
    basecore::Event meetingAlreadyRunning;
    basecore::Event focusMeetingId;
    basecore::Event showSignIn;
    // The join of a meeting URL or of a meet id URL succeeded.
    basecore::Event joinedMeetingFromProtocolLaunch;
    basecore::Event showPreferences;
};

class URLLaunchManagerProtocol : public URLLaunchListenerDelegate {
public:
    virtual URLLaunchManagerEvents& events() = 0;
};

// Interprets every `qvxb` URL that reaches the app and turns it into a join, a screen event or a
// hand-over to another manager:
//
//   meeting/<payload>                    join the meeting of the base32 JSON payload
//   meet/personal                        join the signed-in user's personal room
//   meet/id/<meeting ID>[/<passcode>]    join that meeting (query: source, cluster, meeting_title,
//                                        meeting_source)
//   dashboard/enterMeetingId, signIn     focusMeetingId, showSignIn
//   oauth/google, o365, sso              the whole query to the calendar or session manager
//   preferences                          showPreferences
//   open                                 nothing beyond un-minimising
//   google_calendar_extension_detection  the browser's extension check to the calendar screens
//   end                                  leave the current meeting
//
// Actions and data compare exactly. Every URL first un-minimises the app. A meeting counts as running
// in every meeting state but idle: a URL that arrives while a join is still being prepared is refused
// like one during a meeting, so two joins never race. Nothing from a URL's query or payload is logged.
// Main thread only.
class URLLaunchManager final : public URLLaunchManagerProtocol,
                               public std::enable_shared_from_this<URLLaunchManager> {
public:
    struct Services {
        std::shared_ptr<Base32DecoderProtocol> base32Decoder;
        std::shared_ptr<ZelkMeetingJoinManagerProtocol> zelkMeetingJoinManager;
        std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager;
        std::shared_ptr<basecore::OutOfMeetingClusterProviderProtocol> outOfMeetingClusterProvider;
        std::shared_ptr<basecore::UserSessionProtocol> userSession;
        std::shared_ptr<SSOResponseHandlerProtocol> userSessionManager;
        std::shared_ptr<ZelkRoomJoinManagerProtocol> zelkRoomJoinManager;
        std::shared_ptr<common::ZelkGoogleAuthManagerProtocol> googleAuthManager;
        std::shared_ptr<common::ZelkO365AuthManagerProtocol> o365AuthManager;
        std::shared_ptr<LaunchApplicationControl> applicationState;
        std::shared_ptr<AnalyticsUtilProtocol> analyticsUtil;
        std::shared_ptr<basecore::Analytics> analytics;
        std::shared_ptr<basecore::RoomManagerProtocol> roomManager;
        std::shared_ptr<CalendarAuthUIManagerProtocol> calendarAuthUIManager;
        std::shared_ptr<FirstTimeMeetingJoinManagerProtocol> firstTimeMeetingJoinManager;
    };

    // Every service must be given but the calendar screens' manager (without it the extension check is
    // dropped) and the first-join record (without it nobody has joined with audio and video before); a
    // missing one stops the program.
    static std::shared_ptr<URLLaunchManager> create(Services services);

    URLLaunchManagerEvents& events() override { return _events; }
    void onUrlLaunch(const std::string& action, const std::string& data,
                     const std::map<std::string, std::string>& params) override;

    // True in every meeting state but idle.
    bool meetingAlreadyRunning() const;

private:
    explicit URLLaunchManager(Services services);

    using Params = std::map<std::string, std::string>;
    void handleMeetingLaunch(const std::string& data);
    void handleNewMeetingLaunch(const std::string& data, const Params& params);
    void handleDashboardAction(const std::string& data, const Params& params);
    void handleOauthAction(const std::string& data, const Params& params);
    void handleGoogleCalendarExtensionDetection(const Params& params);
    void handleEndAction();
    // The start source of a meet id launch, with its time-zero record made.
    clientcore::MeetingStartSource trackMeetingTimeZeroEvent(const std::string& meetingID,
                                                             const std::optional<std::string>& meetingSource,
                                                             bool isMenulet, const std::string& source);
    std::function<void()> raiseJoinedOnSuccess();

    Services _services;
    URLLaunchManagerEvents _events;
};

} // namespace app
