#pragma once

#include "app/join/ZelkMeetingJoinManagerProtocol.h"
#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <optional>

namespace basecore {
class Analytics;
class UserDefaultsProtocol;
} // namespace basecore
namespace clientcore {
class MeetingJoinManagerProtocol;
}
namespace common {
class RecentMeetingManagerProtocol;
}

namespace app {

class ApplicationStateProtocol;
class AudioSelectionPreferenceManagerProtocol;
class CrashReportFacadeProtocol;
class OutOfMeetingMuteManagerProtocol;
class UpdateManagerProtocol;

// The app's join manager. A join is refused while a forced update is pending; otherwise the requested
// join mode becomes the core's (the audio preference decides `useAudioPreference`, and a change of
// the preference re-derives the mode of the join in progress), the pre-meeting mute states go with the
// request, and on success the meeting is recorded among the recent meetings, labels the crash reports,
// records the window size and starts the join delay, or skips it when `skipJoinDelay()` came right
// after the request. A queued join mode is cleared by the success and replaced by the next join; a
// failed join leaves it queued until then. Every meeting end clears the crash-report labels 2000 ms
// later and notes that the user has left a meeting. Closures hold the manager weakly. Main thread only.
class ZelkMeetingJoinManager final : public ZelkMeetingJoinManagerProtocol,
                                     public std::enable_shared_from_this<ZelkMeetingJoinManager> {
public:
    static constexpr int crashReportMeetingInformationResetDelay = 2000;

    struct Services {
        std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager;
        std::shared_ptr<AudioSelectionPreferenceManagerProtocol> audioSelectionPreferenceManager;
        std::shared_ptr<OutOfMeetingMuteManagerProtocol> outOfMeetingMuteManager;
        // Null while the build has no update manager: no update is ever forced then.
        std::shared_ptr<UpdateManagerProtocol> updateManager;
        std::shared_ptr<common::RecentMeetingManagerProtocol> recentMeetingManager;
        std::shared_ptr<CrashReportFacadeProtocol> crashReportFacade;
        std::shared_ptr<basecore::UserDefaultsProtocol> defaults;
        std::shared_ptr<ApplicationStateProtocol> applicationState;
        std::shared_ptr<basecore::Analytics> analytics;
    };

    // Every service but the update manager must be present; a missing one is a wiring fault.
    static std::shared_ptr<ZelkMeetingJoinManager> create(Services services);

    void joinMeeting(ZelkJoinInformation information, std::function<void()> onSuccess) override;
    void skipJoinDelay() override { _skipJoinDelay = true; }
    void escalateToModerator(
        const std::string& passcode, std::function<void()> onSucceed,
        std::function<void(std::optional<clientcore::MeetingJoinFailureReason>)> onFail) override;
    void escalateToModeratorWithUserToken(
        std::function<void()> onSucceed,
        std::function<void(std::optional<clientcore::MeetingJoinFailureReason>)> onFail) override;

    // The core's join mode for a requested one, with the preference deciding `useAudioPreference`.
    clientcore::ClientJoinMode determineInitialJoinMode(ZelkJoinMode mode) const;

private:
    explicit ZelkMeetingJoinManager(Services services);
    void installObservers();
    void onJoinSuccess(const ZelkJoinInformation& joinInfo);
    void onMeetingEnd();
    void rederiveQueuedJoinMode();
    void skipJoinDelayOfCurrentMeeting();
    std::function<void()> endingJoinDelay(std::function<void()> onSucceed);

    Services _services;
    bool _skipJoinDelay = false;
    std::optional<ZelkJoinMode> _queuedOriginalJoinMode;
    talvo::Lifetime _lifetime;
    talvo::TalvoUpdater _updater;
};

} // namespace app
