#pragma once

#include "app/services/OutOfMeetingDialogUIManagerProtocol.h"
#include "frameworks/talvo/Lifetime.h"

#include <memory>

namespace clientcore {
class FeedbackManagerProtocol;
class MeetingJoinManagerProtocol;
class MeetingSessionProtocol;
class PermissionManagerProtocol;
} // namespace clientcore
namespace talvo {
template <typename T> class StoredProperty;
}

namespace app {

class AudioSelectionPreferenceUIManagerProtocol;
class FTUEManagerProtocol;
class FirstTimeMeetingJoinManagerProtocol;
class FirstTimeMeetingLaunchManagerProtocol;

// Ranks the out-of-meeting dialogs into flags, each a pure function of its inputs: the welcome dialog
// first; the waiting spinner, the audio prompt and the pre-meeting enterprise notice after it; then the
// microphone and the camera permission steps, the dashboard mute hint, and after a meeting with audio
// and video the preference reminder and the post-meeting notice; the calendar selection last.
//
// The only state of its own is whether a meeting with audio and video has ended since the last such
// meeting started (in memory; every run starts without). The core drops a meeting's join mode just
// before it reports idle, so what the meeting sent is the join mode last seen while it was in progress. The
// permission steps, and the blocking of the interface while one is due, exist only while the permission
// manager's hint gate is open: a closed gate has no step to show, so nothing may wait on one.
//
// While it lives `blockingFTUEInProgress` holds joins back in the core's join manager. Made by `create`;
// every service must be present. Main thread only.
class OutOfMeetingDialogUIManager final : public OutOfMeetingDialogUIManagerProtocol,
                                          public std::enable_shared_from_this<OutOfMeetingDialogUIManager> {
public:
    static std::shared_ptr<OutOfMeetingDialogUIManager>
    create(std::shared_ptr<FTUEManagerProtocol> ftueManager,
           std::shared_ptr<FirstTimeMeetingLaunchManagerProtocol> firstTimeMeetingLaunchManager,
           std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
           std::shared_ptr<FirstTimeMeetingJoinManagerProtocol> firstTimeMeetingJoinManager,
           std::shared_ptr<AudioSelectionPreferenceUIManagerProtocol> audioSelectionPreferenceUIManager,
           std::shared_ptr<clientcore::FeedbackManagerProtocol> feedbackManager,
           std::shared_ptr<clientcore::PermissionManagerProtocol> permissionManager);
    ~OutOfMeetingDialogUIManager() override;
    OutOfMeetingDialogUIManager(const OutOfMeetingDialogUIManager&) = delete;
    OutOfMeetingDialogUIManager& operator=(const OutOfMeetingDialogUIManager&) = delete;

    std::shared_ptr<const talvo::Property<bool>> showWelcomeDialog() const override
    {
        return _showWelcomeDialog;
    }
    std::shared_ptr<const talvo::Property<bool>> showLoadingSpinnerDialog() const override
    {
        return _showLoadingSpinnerDialog;
    }
    std::shared_ptr<const talvo::Property<bool>> showAudioSelectionPreferenceDialog() const override
    {
        return _showAudioSelectionPreferenceDialog;
    }
    std::shared_ptr<const talvo::Property<bool>> showMicPermissionsFTUE() const override
    {
        return _showMicPermissionsFTUE;
    }
    std::shared_ptr<const talvo::Property<bool>> showCameraPermissionsFTUE() const override
    {
        return _showCameraPermissionsFTUE;
    }
    std::shared_ptr<const talvo::Property<bool>>
    showPreMeetingEnterpriseAudioPreferenceAppliedDialog() const override
    {
        return _showPreMeetingEnterpriseNotice;
    }
    std::shared_ptr<const talvo::Property<bool>>
    showPostMeetingEnterpriseAudioPreferenceAppliedDialog() const override
    {
        return _showPostMeetingEnterpriseNotice;
    }
    std::shared_ptr<const talvo::Property<bool>> showDashboardMuteFTUE() const override
    {
        return _showDashboardMuteFTUE;
    }
    std::shared_ptr<const talvo::Property<bool>> showVideoAudioPreferenceReminder() const override
    {
        return _showVideoAudioPreferenceReminder;
    }
    std::shared_ptr<const talvo::Property<bool>> readyToShowCalendarSelection() const override
    {
        return _readyToShowCalendarSelection;
    }
    std::shared_ptr<const talvo::Property<bool>> blockingFTUEInProgress() const override
    {
        return _blockingFTUEInProgress;
    }
    std::shared_ptr<const talvo::Property<bool>> blockingUsableUI() const override
    {
        return _blockingUsableUI;
    }

    // Whether a meeting with audio and video has ended since the last one started.
    std::shared_ptr<const talvo::Property<bool>> meetingWithAudioVideoCapabilitiesDidEnd() const;

private:
    OutOfMeetingDialogUIManager() = default;
    void setUpPreMeetingDialogs();
    void setUpPostMeetingDialogs();
    void observeMeetingEnded();

    std::shared_ptr<FTUEManagerProtocol> _ftueManager;
    std::shared_ptr<FirstTimeMeetingLaunchManagerProtocol> _firstTimeMeetingLaunchManager;
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> _meetingJoinManager;
    std::shared_ptr<FirstTimeMeetingJoinManagerProtocol> _firstTimeMeetingJoinManager;
    std::shared_ptr<AudioSelectionPreferenceUIManagerProtocol> _audioSelectionPreferenceUIManager;
    std::shared_ptr<clientcore::FeedbackManagerProtocol> _feedbackManager;
    std::shared_ptr<clientcore::PermissionManagerProtocol> _permissionManager;

    std::shared_ptr<const talvo::Property<bool>> _showWelcomeDialog;
    std::shared_ptr<const talvo::Property<bool>> _showLoadingSpinnerDialog;
    std::shared_ptr<const talvo::Property<bool>> _showAudioSelectionPreferenceDialog;
    std::shared_ptr<const talvo::Property<bool>> _deciding;
    std::shared_ptr<const talvo::Property<bool>> _showPreMeetingEnterpriseNotice;
    std::shared_ptr<const talvo::Property<bool>> _showPostMeetingEnterpriseNotice;
    std::shared_ptr<const talvo::Property<bool>> _showDashboardMuteFTUE;
    std::shared_ptr<const talvo::Property<bool>> _showVideoAudioPreferenceReminder;
    std::shared_ptr<const talvo::Property<bool>> _readyToShowCalendarSelection;
    std::shared_ptr<const talvo::Property<bool>> _blockingFTUEInProgress;
    std::shared_ptr<const talvo::Property<bool>> _showMicPermissionsFTUE;
    std::shared_ptr<const talvo::Property<bool>> _showCameraPermissionsFTUE;
    // The last meeting session seen in a meeting, held weakly: the chain needs only to know one was
    // seen, and must not keep a meeting's objects alive after it.
    std::weak_ptr<clientcore::MeetingSessionProtocol> _currentMeetingSession;
    bool _meetingSessionSeen = false;
    // What the join mode of the meeting in progress sent, as last seen while in the meeting.
    bool _meetingSentAudioVideo = false;
    std::shared_ptr<talvo::StoredProperty<bool>> _meetingWithAudioVideoCapabilitiesDidEnd;
    std::shared_ptr<const talvo::Property<bool>> _feedbackSurveyVisible;
    std::shared_ptr<const talvo::Property<bool>> _audioVideoCapabilitiesEnabled;
    std::shared_ptr<const talvo::Property<bool>> _blockingUsableUI;
    talvo::Lifetime _lifetime;
};

} // namespace app
