#pragma once

#include "app/join/ZelkJoinMode.h"
#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/common/UpcomingMeeting.h"

#include <memory>
#include <string>

namespace talvo {
template <typename T> class Property;
} // namespace talvo

namespace app {

class MeetingListUIManagerProtocol;

// What the detail page shows of the selected meeting and does with it: the texts of its sections, the
// owner's merge-join-buttons flag and the join. Each kind of meeting (upcoming, recent) has its own
// model. Main thread only.
class AbstractMeetingDetailViewModel {
public:
    using Text = std::shared_ptr<const talvo::Property<std::string>>;

    virtual ~AbstractMeetingDetailViewModel() = default;

    virtual std::shared_ptr<MeetingListUIManagerProtocol> meetingListUIManager() const = 0;
    virtual Text title() const = 0;
    virtual Text meetingID() const = 0;
    virtual Text passcode() const = 0;
    virtual Text day() const = 0;
    virtual Text time() const = 0;
    // The caption of the date-and-time section.
    virtual Text dateTimeLabel() const = 0;
    // The back button's text, without its arrow.
    virtual Text goBackText() const = 0;
    // Replays its last value to a new subscriber.
    virtual const basecore::EventWithHistoryAndMetadata<bool>& mergeJoinButtons() const = 0;
    virtual void join(ZelkJoinMode joinMode) = 0;
};

// What the model of an upcoming (calendar) meeting adds: the meeting itself, its moderator and
// attendees, and whether it runs now (recalculated by the model on its own timer).
class UpcomingMeetingDetails {
public:
    using Text = std::shared_ptr<const talvo::Property<std::string>>;

    virtual ~UpcomingMeetingDetails() = default;

    virtual const common::UpcomingMeeting& meeting() const = 0;
    virtual Text moderator() const = 0;
    virtual Text attendeesTitle() const = 0;
    virtual Text attendees() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> nowVisible() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> isNow() const = 0;
};

} // namespace app
