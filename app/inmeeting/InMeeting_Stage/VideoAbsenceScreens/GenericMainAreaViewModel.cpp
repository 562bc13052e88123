/*
 * Reads the meeting's link at construction and copies it on request, showing timed feedback
 * through a property that screens can observe.
 */
#include "app/inmeeting/InMeeting_Stage/VideoAbsenceScreens/GenericMainAreaViewModel.h"

#include "app/services/PasteboardProtocol.h"
#include "frameworks/api/ScheduledMeetingService.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"

namespace app {

GenericMainAreaViewModel::GenericMainAreaViewModel(basecore::Container& container)
    : _pasteboard(container.resolveRequired<PasteboardProtocol>())
    , _meetingSession(container.resolveRequired<clientcore::MeetingSessionProtocol>())
{
    if (auto meeting = _meetingSession->scheduledMeeting(); meeting && meeting->participantWebJoinURL)
        _meetingURL = *meeting->participantWebJoinURL;
    else
        LOG_WARNING("The meeting has no web-join address to show");
}

GenericMainAreaViewModel::~GenericMainAreaViewModel() = default;

void GenericMainAreaViewModel::copyLink()
{
    _pasteboard->clearContents();
    // Returning before the counter changes leaves the feedback of an earlier copy to end on its
    // own schedule.
    if (!_pasteboard->writeObjects({foundation::PasteboardObject(_meetingURL)}))
        return;
    _meetingURLCopied->setValue(true);
    // Copies at 0 s and 1.5 s get generations 1 and 2. The timer at 2 s finds 2 instead of 1 and
    // does nothing; the one at 3.5 s matches and clears the feedback.
    const unsigned generation = ++_copyGeneration;
    // Weak, so a pending timer does not prolong the model's life.
    std::weak_ptr<GenericMainAreaViewModel> weakSelf = weak_from_this();
    foundation::DispatchQueue::main().asyncAfter(kCopiedFeedbackSeconds, [weakSelf, generation] {
        auto self = weakSelf.lock();
        if (self && self->_copyGeneration == generation)
            self->_meetingURLCopied->setValue(false);
    });
}

} // namespace app
