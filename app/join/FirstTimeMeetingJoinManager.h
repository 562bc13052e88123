#pragma once

#include "app/join/FirstTimeMeetingJoinManagerProtocol.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>

namespace basecore {
class Analytics;
class UserDefaultsProtocol;
} // namespace basecore
namespace clientcore {
class MeetingJoinManagerProtocol;
}
namespace talvo {
template <typename T> class StoredProperty;
}

namespace app {

class AudioSelectionPreferenceManagerProtocol;
class OutOfMeetingMuteManagerProtocol;

// Remembers, under "HasUserEverJoinedAMeetingWithAudioVideoCapabilitiesBefore" (an earlier version's
// "HasEverJoinedAMeeting" counts too), that the user has been in a meeting with audio and video. The
// first time, reached by entering the meeting or by `onJoinMeeting()`, the pre-meeting mute choices
// become the saved defaults and `userSavedInitialMutePreferences` is recorded. Main thread only.
class FirstTimeMeetingJoinManager final : public FirstTimeMeetingJoinManagerProtocol {
public:
    static constexpr const char* kJoinedKey = "HasUserEverJoinedAMeetingWithAudioVideoCapabilitiesBefore";
    static constexpr const char* kEarlierJoinedKey = "HasEverJoinedAMeeting";

    // Every service must be present; a missing one is a wiring fault.
    FirstTimeMeetingJoinManager(
        std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
        std::shared_ptr<basecore::UserDefaultsProtocol> userDefaults,
        std::shared_ptr<OutOfMeetingMuteManagerProtocol> outOfMeetingMuteManager,
        std::shared_ptr<AudioSelectionPreferenceManagerProtocol> audioSelectionPreferenceManager,
        std::shared_ptr<basecore::Analytics> analytics);

    std::shared_ptr<const talvo::Property<bool>>
    hasUserEverJoinedAMeetingWithAudioVideoCapabilitiesBefore() const override;
    std::shared_ptr<const talvo::Property<bool>> audioVideoCapabilitiesEnabled() const override
    {
        return _audioVideoCapabilitiesEnabled;
    }
    void onJoinMeeting() override;

private:
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> _meetingJoinManager;
    std::shared_ptr<basecore::UserDefaultsProtocol> _userDefaults;
    std::shared_ptr<OutOfMeetingMuteManagerProtocol> _outOfMeetingMuteManager;
    std::shared_ptr<AudioSelectionPreferenceManagerProtocol> _audioSelectionPreferenceManager;
    std::shared_ptr<basecore::Analytics> _analytics;
    std::shared_ptr<talvo::StoredProperty<bool>> _hasUserEverJoined;
    std::shared_ptr<const talvo::Property<bool>> _audioVideoCapabilitiesEnabled;
    talvo::TalvoUpdater _updater;
};

} // namespace app
