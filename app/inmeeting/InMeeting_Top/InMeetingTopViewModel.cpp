#include "app/inmeeting/InMeeting_Top/InMeetingTopViewModel.h"

#include "app/services/InMeetingUIServices.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/RecordingManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/StoredProperty.h"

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
}

InMeetingTopViewModel::~InMeetingTopViewModel() = default;

} // namespace app
