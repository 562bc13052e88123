/*
 * Turns the state of the recording, smart-meeting and live-stream services into the values the
 * recording control shows, and sends its clicks back to those services. The constructor builds a
 * chain of properties: some pass a service's value on unchanged, others compute a text from
 * several of them. Nothing here stores the recording state itself; a click sends a request, and
 * the display follows when the manager's property changes. The one value owned here is the hover
 * flag, which is shared with the primary controls' manager.
 */
#include "app/callcontrols/Meeting_Info/MeetingInfoViewModel.h"

#include "app/services/InMeetingUIServices.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/RecordingManager.h"
#include "frameworks/clientcore/SmartMeetingManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Localization.h"

namespace app {

MeetingInfoViewModel::MeetingInfoViewModel(const std::shared_ptr<basecore::Container>& container)
    : _recordingManager(container->resolveRequired<clientcore::RecordingManagerProtocol>())
    , _primaryControlUIManager(container->resolveRequired<PrimaryControlUIManagerProtocol>())
    , _streamBroadcastingUIManager(container->resolveRequired<StreamBroadcastingUIManagerProtocol>())
    , _smartMeetingManager(container->resolveRequired<clientcore::SmartMeetingManagerProtocol>())
    , _smartMeetingUIManager(container->resolveRequired<SmartMeetingUIManagerProtocol>())
{
    // The pass-through properties come first because the derived texts below take `_canRecord` and
    // `_recordingOn` as inputs.
    _recordingButtonLeftOffset =
        talvo::passThrough(_streamBroadcastingUIManager->liveStreamButtonWidthAndRightMargin());
    _recordingOn = talvo::passThrough(_recordingManager->recording());
    _canRecord = talvo::passThrough(_recordingManager->canRecord());
    // The smart-meeting feature is tested first, so it decides the title whatever the recording
    // state: available and not running gives "Start Smart Meeting" even during a recording.
    // Without the feature, a user who may not record gets no title, and one who may gets "Stop
    // Rec" or "Start Rec".
    _recordingButtonLabel = talvo::derive(
        _canRecord, _recordingOn, _smartMeetingManager->featureAvailable(),
        _smartMeetingManager->isSmartMeetingActive(),
        [](bool canRecord, bool recording, bool featureAvailable,
           bool smartMeetingRunning) -> std::optional<std::string> {
            if (featureAvailable)
                return smartMeetingRunning
                           ? foundation::localized("Stop Smart Meeting",
                                                   "Top bar button that stops the smart meeting")
                           : foundation::localized("Start Smart Meeting",
                                                   "Top bar button that starts a smart meeting");
            if (!canRecord)
                return std::nullopt;
            return recording ? foundation::localized("Stop Rec", "Top bar button that stops the recording")
                             : foundation::localized("Start Rec", "Top bar button that starts the recording");
        });
    _recordingLabel = talvo::derive(_recordingOn, [](bool recording) {
        return recording ? foundation::localized("Recording is on", "Announcement that recording started")
                         : foundation::localized("Recording stopped", "Announcement that recording stopped");
    });
    // The manager receives the property rather than a value, so the later `setValue` calls in
    // `mouseEntered` and `mouseExited` need no further call to it.
    _primaryControlUIManager->addForceControlsShownContributor(_hover);
    static const bool reflected = foundation::reflectClass(
        "MeetingInfoViewModel",
        foundation::StoredProperties<MeetingInfoViewModel>()
            .add("recordingOn", &MeetingInfoViewModel::_recordingOn)
            .add("canRecord", &MeetingInfoViewModel::_canRecord)
            .add("recordingButtonLabel", &MeetingInfoViewModel::_recordingButtonLabel)
            .add("recordingLabel", &MeetingInfoViewModel::_recordingLabel)
            .add("recordingButtonLeftOffset", &MeetingInfoViewModel::_recordingButtonLeftOffset)
            .add("hover", &MeetingInfoViewModel::_hover));
    (void)reflected;
}

MeetingInfoViewModel::~MeetingInfoViewModel() = default;

// Follows the same precedence as the title, so a click does what the button says. The values are
// read at the moment of the click: with recording on, the request is for false, which stops it.
void MeetingInfoViewModel::onRecordingButtonClick()
{
    if (_smartMeetingManager->featureAvailable()->value()) {
        _smartMeetingUIManager->startOrStopSmartMeeting();
        return;
    }
    // The permission is checked again here because this method can be called without going through
    // the button; without permission the call has no effect.
    if (_canRecord->value())
        _recordingManager->requestRecording(!_recordingOn->value());
}

} // namespace app
