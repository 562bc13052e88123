#pragma once

#include "app/join/ZelkJoinMode.h"
#include "frameworks/basecore/Cluster.h"
#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/clientcore/MeetingStartSource.h"
#include "platform/foundation/Date.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/drawing/Color.h"

#include <optional>
#include <string>

namespace app {

// A row of a meeting list: a day header or a meeting. The table takes the row's height from it.
class MeetingListEntry {
public:
    virtual ~MeetingListEntry() = default;
    virtual kit::CGFloat rowHeight() const = 0;
};

// A meeting row of the upcoming or the recent list: what the row view shows and what the row's join
// request is made of. The rows hold their list weakly; once the list is gone they join and select
// nothing.
class AnyMeetingEntry : public MeetingListEntry {
public:
    virtual const std::string& title() const = 0;
    virtual const std::optional<std::string>& meetingID() const = 0;
    virtual const std::optional<std::string>& passcode() const = 0;
    // None: the join goes to the out-of-meeting cluster.
    virtual const std::optional<basecore::Cluster>& cluster() const = 0;
    virtual const clientcore::MeetingStartSource& source() const = 0;
    // Whether the row's join button and its join-options arrow show as one button; replays its last
    // value to a new subscriber.
    virtual const basecore::EventWithHistoryAndMetadata<bool>& mergeJoinButtons() const = 0;
    virtual const std::optional<kit::Color>& backgroundColor() const = 0;
    virtual const std::optional<kit::Color>& textColor() const = 0;
    virtual const std::string& dateString() const = 0;
    virtual void join(ZelkJoinMode joinMode) = 0;
    // Opens the row's meeting on the detail page.
    virtual void select() = 0;
};

// The day header of the upcoming list: "TODAY, MON JAN 5", "TOMORROW, TUE JAN 6", "WED JAN 7". The
// text is made once, when the header is: a header made before midnight keeps its "TODAY" until the
// list is rebuilt.
class MeetingHeaderEntry final : public MeetingListEntry {
public:
    static constexpr kit::CGFloat kRowHeight = 26;

    // `date` is the midnight that starts the header's day.
    explicit MeetingHeaderEntry(foundation::Date date);

    kit::CGFloat rowHeight() const override { return kRowHeight; }
    const std::string& dateString() const { return _dateString; }
    foundation::Date date() const { return _date; }

private:
    std::string _dateString;
    foundation::Date _date;
};

// The weekday's name in the current locale, cut to its first three characters ("Mon"); a shorter name
// is used whole.
std::string shortenedDayOfTheWeek(foundation::Date date);

} // namespace app
