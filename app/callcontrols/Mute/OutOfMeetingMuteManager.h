#pragma once

#include "app/services/OutOfMeetingMuteManagerProtocol.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>

namespace basecore {
class Analytics;
class UserDefaultsProtocol;
} // namespace basecore
namespace clientcore {
class MeetingJoinManagerProtocol;
}

namespace app {

// The mute state outside a meeting and the saved preferences for joining muted. A join that does not
// start on the dashboard resets the current state to the saved preferences when it reaches the joining
// state; in the meeting the current state and the meeting's own mutes follow each other both ways; a
// meeting's end mutes the camera again when the saved video preference asks for it, and so does turning
// that preference on outside a meeting. Changes through the update operations are recorded in analytics
// (the "audio_on" and "video_on" super properties and the toggle events). Main thread only.
class OutOfMeetingMuteManager final : public OutOfMeetingMuteManagerProtocol {
public:
    // Every service must be present; a missing one is a wiring fault.
    OutOfMeetingMuteManager(std::shared_ptr<basecore::Analytics> analytics,
                            std::shared_ptr<basecore::UserDefaultsProtocol> defaults,
                            std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager);

    std::shared_ptr<talvo::StoredProperty<bool>> audioMuted() const override { return _audioMuted; }
    std::shared_ptr<talvo::StoredProperty<bool>> videoMuted() const override { return _videoMuted; }
    std::shared_ptr<const talvo::Property<bool>> defaultAudioMuted() const override;
    std::shared_ptr<const talvo::Property<bool>> defaultVideoMuted() const override;
    void updateAudioMuteState(bool muted) override;
    void updateVideoMuteState(bool muted) override;
    void saveDefaultAudioMuteState(bool muted) override;
    void saveDefaultVideoMuteState(bool muted) override;

private:
    void onMeetingStateChange();
    bool joiningOrInMeeting() const;

    std::shared_ptr<basecore::Analytics> _analytics;
    std::shared_ptr<basecore::UserDefaultsProtocol> _defaults;
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> _meetingJoinManager;
    std::shared_ptr<talvo::StoredProperty<bool>> _audioMuted;
    std::shared_ptr<talvo::StoredProperty<bool>> _videoMuted;
    std::shared_ptr<talvo::StoredProperty<bool>> _defaultAudioMuted;
    std::shared_ptr<talvo::StoredProperty<bool>> _defaultVideoMuted;
    // The bindings of the meeting in progress; present while the meeting state is in the meeting.
    std::unique_ptr<talvo::TalvoUpdater> _updaterForInMeetingMuteManagement;
    talvo::TalvoUpdater _updater;
};

} // namespace app
