#include "app/inmeeting/InMeeting_Top/InMeetingTopViewModel.h"

#include "app/services/InMeetingUIServices.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/DominantSpeakerManager.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/clientcore/RecordingManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/Localization.h"

namespace app {

InMeetingTopViewModel::InMeetingTopViewModel(const std::shared_ptr<basecore::Container>& container)
{
    _meetingTitle = container->resolveRequired<clientcore::MeetingSessionProtocol>()->meetingTitle();
    _isRecording =
        talvo::passThrough(container->resolveRequired<clientcore::RecordingManagerProtocol>()->recording());
    _recordingDotHidden = talvo::derive(_isRecording, [](bool recording) { return !recording; });
    if (auto primaryControls = container->resolve<PrimaryControlUIManagerProtocol>())
        _primaryControlsShown = primaryControls->controlsShown();
    else
        _primaryControlsShown = std::make_shared<talvo::StoredProperty<bool>>(true);
    auto speaker =
        container->resolveRequired<clientcore::DominantSpeakerManagerProtocol>()->dominantSpeaker();
    // The speaker's name changes on its own property; follow both.
    _whosTalking = talvo::DerivedProperty<std::optional<std::string>>::create(
        talvo::Dependencies{speaker}, [speaker]() -> std::optional<std::string> {
            const auto& participant = speaker->value();
            if (!participant || !participant->name()->value())
                return std::nullopt;
            return foundation::localized("Talking: ", "Before the name of who is talking") +
                   *participant->name()->value();
        });
}

InMeetingTopViewModel::~InMeetingTopViewModel() = default;

} // namespace app
