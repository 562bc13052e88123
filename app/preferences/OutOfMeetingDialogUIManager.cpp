/*
 * Works out which out-of-meeting dialog or hint is due, as boolean properties derived from the
 * hint flags, the audio preference, the meeting state, the permission statuses and the feedback
 * state. The properties form a chain: later ones take earlier ones as inputs and hold back while
 * those are true, so the post-meeting setup must run after the pre-meeting one. Whether a meeting
 * with audio and video has ended cannot be derived from present values, so observeMeetingEnded()
 * records it as the meeting state changes. The chain also gives the join manager a condition that
 * holds joins back.
 */
#include "app/preferences/OutOfMeetingDialogUIManager.h"

#include "app/join/FirstTimeMeetingJoinManagerProtocol.h"
#include "app/services/AudioSelectionPreferenceUIManagerProtocol.h"
#include "app/services/FTUEManagerProtocol.h"
#include "app/services/FirstTimeMeetingLaunchManagerProtocol.h"
#include "frameworks/clientcore/FeedbackManager.h"
#include "frameworks/clientcore/JoinMode.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"

namespace app {

using clientcore::MeetingState;
using clientcore::PermissionsGrantStatus;

std::shared_ptr<OutOfMeetingDialogUIManager> OutOfMeetingDialogUIManager::create(
    std::shared_ptr<FTUEManagerProtocol> ftueManager,
    std::shared_ptr<FirstTimeMeetingLaunchManagerProtocol> firstTimeMeetingLaunchManager,
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
    std::shared_ptr<FirstTimeMeetingJoinManagerProtocol> firstTimeMeetingJoinManager,
    std::shared_ptr<AudioSelectionPreferenceUIManagerProtocol> audioSelectionPreferenceUIManager,
    std::shared_ptr<clientcore::FeedbackManagerProtocol> feedbackManager,
    std::shared_ptr<clientcore::PermissionManagerProtocol> permissionManager)
{
    // All the pointers are tested before the first is moved, so the wiring below can use them
    // without further tests.
    if (!ftueManager || !firstTimeMeetingLaunchManager || !meetingJoinManager ||
        !firstTimeMeetingJoinManager || !audioSelectionPreferenceUIManager || !feedbackManager ||
        !permissionManager)
        foundation::fatalError("The out-of-meeting dialog chain lacks one of its services");
    std::shared_ptr<OutOfMeetingDialogUIManager> manager(new OutOfMeetingDialogUIManager());
    // Has to exist before setUpPostMeetingDialogs(), which uses it as a source of the reminder.
    manager->_meetingWithAudioVideoCapabilitiesDidEnd = std::make_shared<talvo::StoredProperty<bool>>(false);
    manager->_ftueManager = std::move(ftueManager);
    manager->_firstTimeMeetingLaunchManager = std::move(firstTimeMeetingLaunchManager);
    manager->_meetingJoinManager = std::move(meetingJoinManager);
    manager->_firstTimeMeetingJoinManager = std::move(firstTimeMeetingJoinManager);
    manager->_audioSelectionPreferenceUIManager = std::move(audioSelectionPreferenceUIManager);
    manager->_feedbackManager = std::move(feedbackManager);
    manager->_permissionManager = std::move(permissionManager);

    manager->setUpPreMeetingDialogs();
    manager->setUpPostMeetingDialogs();
    // Waiting for a first-time meeting launch shows the spinner but is not part of this condition,
    // so that wait alone does not hold a join.
    manager->_blockingFTUEInProgress = talvo::derive(
        manager->_showWelcomeDialog, manager->_showAudioSelectionPreferenceDialog, manager->_deciding,
        [](bool welcome, bool prompt, bool deciding) { return welcome || prompt || deciding; });
    // The destructor hands the same property object back to take the condition off again.
    manager->_meetingJoinManager->addJoinHoldCondition(manager->_blockingFTUEInProgress);
    // Only while a permission step can show: with the gate closed nothing on screen would explain the
    // block.
    manager->_blockingUsableUI = talvo::derive(
        manager->_permissionManager->cameraStatus(), manager->_permissionManager->microphoneStatus(),
        manager->_permissionManager->permissionHintGate(), manager->_blockingFTUEInProgress,
        [](PermissionsGrantStatus camera, PermissionsGrantStatus microphone, bool gate, bool blocking) {
            // One undecided device is enough. With the camera granted, the microphone undecided
            // and the gate open, the result is true; it turns false while the audio prompt is up,
            // because `blocking` is then true.
            const bool undecided = camera == PermissionsGrantStatus::notDetermined ||
                                   microphone == PermissionsGrantStatus::notDetermined;
            return undecided && gate && !blocking;
        });
    // The meeting state belongs to the join manager, which can outlive this object, so the
    // handlers hold it weakly.
    std::weak_ptr<OutOfMeetingDialogUIManager> weak = manager;
    manager->_meetingJoinManager->meetingState()->onChange(manager->_lifetime, [weak] {
        if (auto self = weak.lock())
            self->observeMeetingEnded();
    });
    // The core drops the join mode before it reports idle: what the meeting sent is read while it runs.
    manager->_audioVideoCapabilitiesEnabled->onChange(manager->_lifetime, [weak] {
        auto self = weak.lock();
        // A change in another state is ignored. A join mode dropped while leaving therefore does
        // not erase what was noted during the meeting, and observeMeetingEnded() still finds it at
        // idle.
        if (self && self->_meetingJoinManager->meetingState()->value() == MeetingState::inMeeting)
            self->_meetingSentAudioVideo = self->_audioVideoCapabilitiesEnabled->value();
    });
    // The function-local static makes the registration run once, at the first create().
    static const bool reflected = foundation::reflectClass(
        "OutOfMeetingDialogUIManager",
        foundation::StoredProperties<OutOfMeetingDialogUIManager>()
            .add("showWelcomeDialog", &OutOfMeetingDialogUIManager::_showWelcomeDialog)
            .add("showLoadingSpinnerDialog", &OutOfMeetingDialogUIManager::_showLoadingSpinnerDialog)
            .add("showAudioSelectionPreferenceDialog",
                 &OutOfMeetingDialogUIManager::_showAudioSelectionPreferenceDialog)
            .add("deciding", &OutOfMeetingDialogUIManager::_deciding)
            .add("showPreMeetingEnterpriseNotice",
                 &OutOfMeetingDialogUIManager::_showPreMeetingEnterpriseNotice)
            .add("showPostMeetingEnterpriseNotice",
                 &OutOfMeetingDialogUIManager::_showPostMeetingEnterpriseNotice)
            .add("showDashboardMuteFTUE", &OutOfMeetingDialogUIManager::_showDashboardMuteFTUE)
            .add("showVideoAudioPreferenceReminder",
                 &OutOfMeetingDialogUIManager::_showVideoAudioPreferenceReminder)
            .add("readyToShowCalendarSelection", &OutOfMeetingDialogUIManager::_readyToShowCalendarSelection)
            .add("blockingFTUEInProgress", &OutOfMeetingDialogUIManager::_blockingFTUEInProgress)
            .add("showMicPermissionsFTUE", &OutOfMeetingDialogUIManager::_showMicPermissionsFTUE)
            .add("showCameraPermissionsFTUE", &OutOfMeetingDialogUIManager::_showCameraPermissionsFTUE)
            .add("meetingSessionSeen", &OutOfMeetingDialogUIManager::_meetingSessionSeen)
            .add("meetingSentAudioVideo", &OutOfMeetingDialogUIManager::_meetingSentAudioVideo)
            .add("meetingWithAudioVideoCapabilitiesDidEnd",
                 &OutOfMeetingDialogUIManager::_meetingWithAudioVideoCapabilitiesDidEnd)
            .add("feedbackSurveyVisible", &OutOfMeetingDialogUIManager::_feedbackSurveyVisible)
            .add("audioVideoCapabilitiesEnabled",
                 &OutOfMeetingDialogUIManager::_audioVideoCapabilitiesEnabled)
            .add("blockingUsableUI", &OutOfMeetingDialogUIManager::_blockingUsableUI));
    (void)reflected;
    return manager;
}

OutOfMeetingDialogUIManager::~OutOfMeetingDialogUIManager()
{
    // Takes the hold off, so that a join manager that lives on no longer depends on this chain.
    // Both members are null until create() has filled them.
    if (_meetingJoinManager && _blockingFTUEInProgress)
        _meetingJoinManager->removeJoinHoldCondition(_blockingFTUEInProgress);
}

std::shared_ptr<const talvo::Property<bool>>
OutOfMeetingDialogUIManager::meetingWithAudioVideoCapabilitiesDidEnd() const
{
    return _meetingWithAudioVideoCapabilitiesDidEnd;
}

// The order of the assignments matters: a derived property used as a source further down must
// already have been made, which is why the welcome flag comes first.
void OutOfMeetingDialogUIManager::setUpPreMeetingDialogs()
{
    auto welcomeShown = _ftueManager->ftueShownProperty(FTUELocation::upgradeWelcome);
    auto dashboardMuteShown = _ftueManager->ftueShownProperty(FTUELocation::dashboardMute);
    auto waitingForLaunch = _firstTimeMeetingLaunchManager->waitingForFirstTimeMeetingLaunch();
    auto promptDue = _audioSelectionPreferenceUIManager->showPreferenceDialog();
    auto deciding = _audioSelectionPreferenceUIManager->decidingWhetherToShowPreferenceDialog();
    auto noticeDue = _audioSelectionPreferenceUIManager->showEnterprisePreferenceAppliedDialog();
    auto meetingState = _meetingJoinManager->meetingState();
    auto everJoinedWithAV =
        _firstTimeMeetingJoinManager->hasUserEverJoinedAMeetingWithAudioVideoCapabilitiesBefore();
    auto micStatus = _permissionManager->microphoneStatus();
    auto cameraStatus = _permissionManager->cameraStatus();
    auto gate = _permissionManager->permissionHintGate();

    // Depends on its own hint flag alone. The dialogs and hints below test it and stay back until
    // the welcome has been seen.
    _showWelcomeDialog = talvo::derive(welcomeShown, [](bool shown) { return !shown; });
    _deciding = talvo::derive(deciding, [](bool value) { return value; });
    // While a launch is awaited and the welcome is still unseen this is (true || false) && !true,
    // so false; once the welcome has been seen it turns true, if the wait still lasts.
    _showLoadingSpinnerDialog = talvo::derive(
        waitingForLaunch, deciding, _showWelcomeDialog,
        [](bool waiting, bool deciding, bool welcome) { return (waiting || deciding) && !welcome; });
    _showAudioSelectionPreferenceDialog =
        talvo::derive(promptDue, _showWelcomeDialog, [](bool due, bool welcome) { return due && !welcome; });
    // The meeting state is not an input here, in contrast to the post-meeting notice, which starts
    // from the same `noticeDue`.
    _showPreMeetingEnterpriseNotice =
        talvo::derive(noticeDue, _showWelcomeDialog, [](bool due, bool welcome) { return due && !welcome; });
    // Only an undecided status counts: once the user has granted or denied access, the step is
    // over and does not return while the status stays decided.
    _showMicPermissionsFTUE = talvo::derive(
        micStatus, gate, _showWelcomeDialog, _showAudioSelectionPreferenceDialog,
        [](PermissionsGrantStatus status, bool open, bool welcome, bool prompt) {
            return status == PermissionsGrantStatus::notDetermined && open && !welcome && !prompt;
        });
    // Taking the microphone step as an input puts the two system requests one after the other.
    // With both undecided and the gate open, the microphone flag is true and the camera flag
    // false; when the microphone is decided, they swap.
    _showCameraPermissionsFTUE = talvo::derive(
        cameraStatus, gate, _showWelcomeDialog, _showAudioSelectionPreferenceDialog, _showMicPermissionsFTUE,
        [](PermissionsGrantStatus status, bool open, bool welcome, bool prompt, bool mic) {
            return status == PermissionsGrantStatus::notDetermined && open && !welcome && !prompt && !mic;
        });
    // Comes behind the other pre-meeting steps, and only for a user who has never joined a meeting
    // with audio and video.
    _showDashboardMuteFTUE =
        talvo::derive(dashboardMuteShown, meetingState, everJoinedWithAV, _showWelcomeDialog,
                      _showAudioSelectionPreferenceDialog, _showPreMeetingEnterpriseNotice,
                      _showMicPermissionsFTUE, _showCameraPermissionsFTUE,
                      [](bool shown, MeetingState state, bool joinedBefore, bool welcome, bool prompt,
                         bool notice, bool mic, bool camera) {
                          return !shown && state == MeetingState::idle && !joinedBefore && !welcome &&
                                 !prompt && !notice && !mic && !camera;
                      });
}

void OutOfMeetingDialogUIManager::setUpPostMeetingDialogs()
{
    auto reminderShown = _ftueManager->ftueShownProperty(FTUELocation::preferenceRemind);
    auto dashboardMuteShown = _ftueManager->ftueShownProperty(FTUELocation::dashboardMute);
    auto noticeDue = _audioSelectionPreferenceUIManager->showEnterprisePreferenceAppliedDialog();
    auto meetingState = _meetingJoinManager->meetingState();

    // An answered survey still counts as visible, so whatever waits for the survey stays back
    // until the feedback state moves on.
    _feedbackSurveyVisible = talvo::derive(_feedbackManager->state(), [](clientcore::FeedbackState state) {
        return state == clientcore::FeedbackState::showing || state == clientcore::FeedbackState::answered;
    });
    _audioVideoCapabilitiesEnabled = talvo::derive(
        _meetingJoinManager->currentJoinMode(), [](const std::optional<clientcore::JoinMode>& mode) {
            // Audio and video must both be allowed, unless the mode has previewSend. Audio alone
            // gives false, and so does the absence of a join mode, which is tested first because
            // the rest dereferences it.
            return mode && ((mode->allowAudioSend() && mode->allowVideoSend()) || mode->previewSend());
        });
    // Either hint flag, the reminder's own or the dashboard mute one, is enough to rule the
    // reminder out. The stored property is converted to the read-only type that the other sources
    // have.
    _showVideoAudioPreferenceReminder = talvo::derive(
        reminderShown, std::shared_ptr<const talvo::Property<bool>>(_meetingWithAudioVideoCapabilitiesDidEnd),
        _feedbackSurveyVisible, dashboardMuteShown,
        [](bool shown, bool ended, bool survey, bool muteHintShown) {
            return !shown && ended && !survey && !muteHintShown;
        });
    // Waits for the survey and then the reminder, so after a meeting the three come up one at a
    // time.
    _showPostMeetingEnterpriseNotice =
        talvo::derive(noticeDue, meetingState, _feedbackSurveyVisible, _showVideoAudioPreferenceReminder,
                      [](bool due, MeetingState state, bool survey, bool reminder) {
                          return due && state == MeetingState::idle && !survey && !reminder;
                      });
    // The end of the chain: true when the state is idle and nothing before it is pending. The
    // post-meeting notice is no input but is covered: it needs `noticeDue`, and then either the
    // welcome flag or the pre-meeting notice is true, which already makes this false.
    _readyToShowCalendarSelection =
        talvo::derive(meetingState, _showWelcomeDialog, _showAudioSelectionPreferenceDialog, _deciding,
                      _showPreMeetingEnterpriseNotice, _showDashboardMuteFTUE, _feedbackSurveyVisible,
                      _showVideoAudioPreferenceReminder, _showCameraPermissionsFTUE, _showMicPermissionsFTUE,
                      [](MeetingState state, bool welcome, bool prompt, bool deciding, bool notice,
                         bool muteHint, bool survey, bool reminder, bool camera, bool mic) {
                          return state == MeetingState::idle && !welcome && !prompt && !deciding && !notice &&
                                 !muteHint && !survey && !reminder && !camera && !mic;
                      });
}

// Runs at every change of the meeting state, not just at the end. For a meeting with audio and
// video, inMeeting notes the capability and lowers the ended flag, leaving changes nothing, and
// idle raises the flag and clears the note.
void OutOfMeetingDialogUIManager::observeMeetingEnded()
{
    switch (_meetingJoinManager->meetingState()->value()) {
    case MeetingState::idle:
        // Either source will do: the capability may still read true at this point, or may have
        // dropped already, and then the note taken during the meeting counts.
        if (_meetingSessionSeen && (_audioVideoCapabilitiesEnabled->value() || _meetingSentAudioVideo))
            _meetingWithAudioVideoCapabilitiesDidEnd->setValue(true);
        // Cleared after use, so that this meeting's note does not count towards a later idle.
        _meetingSentAudioVideo = false;
        break;
    case MeetingState::inMeeting:
        // Without a session at this moment, neither member is touched.
        if (auto session = _meetingJoinManager->currentMeetingSession()->value()) {
            _currentMeetingSession = session;
            _meetingSessionSeen = true;
        }
        _meetingSentAudioVideo = _audioVideoCapabilitiesEnabled->value();
        // Only a meeting with audio and video lowers the flag. One without them leaves it alone,
        // so a reminder still due from an earlier meeting is not lost.
        if (_meetingSentAudioVideo)
            _meetingWithAudioVideoCapabilitiesDidEnd->setValue(false);
        break;
    // Nothing is reset in these states, so the note lasts from the meeting through leaving until
    // idle reads it.
    case MeetingState::preparingJoin:
    case MeetingState::joining:
    case MeetingState::leaving:
        break;
    }
}

} // namespace app
