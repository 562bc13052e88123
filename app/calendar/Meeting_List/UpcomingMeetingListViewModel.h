#pragma once

#include "app/calendar/Meeting_List/MeetingListViewModel.h"
#include "app/services/CountdownToInterval.h"
#include "frameworks/common/UpcomingMeeting.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/foundation/TextRange.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace clientcore {
class MeetingJoinManagerProtocol;
}
namespace common {
class UpcomingMeetingManagerProtocol;
}
namespace foundation {
class Timer;
}

namespace app {

class MeetingListUIManagerProtocol;
class UpcomingMeetingListViewModel;

// The countdown beside a meeting row: "IN 5 MIN", "IN 3 HRS", "NOW" or nothing, and where the number
// stands in the text (UTF-16 units), for the row view to style the digits apart.
struct CountdownDisplayInfo {
    std::string string;
    std::optional<foundation::TextRange> rangeOfNumber;

    bool operator==(const CountdownDisplayInfo&) const = default;
};

// One meeting of the upcoming list. Its texts, colours and passed flag are decided when it is made
// (running meetings green, ended ones dimmed, passed an hour after their end); only the countdown
// moves afterwards.
class UpcomingMeetingEntry final : public AnyMeetingEntry {
public:
    static constexpr kit::CGFloat kRowHeight = 56;

    UpcomingMeetingEntry(common::UpcomingMeeting meeting,
                         const std::shared_ptr<UpcomingMeetingListViewModel>& parentModel);

    kit::CGFloat rowHeight() const override { return kRowHeight; }
    const std::string& title() const override { return _title; }
    const std::optional<std::string>& meetingID() const override { return _meetingID; }
    const std::optional<std::string>& passcode() const override { return _passcode; }
    const std::optional<basecore::Cluster>& cluster() const override { return _cluster; }
    const clientcore::MeetingStartSource& source() const override { return _source; }
    const basecore::EventWithHistoryAndMetadata<bool>& mergeJoinButtons() const override;
    const std::optional<kit::Color>& backgroundColor() const override { return _backgroundColor; }
    const std::optional<kit::Color>& textColor() const override { return _textColor; }
    const std::string& dateString() const override { return _dateString; }
    void join(ZelkJoinMode joinMode) override;
    void select() override;

    // The row view may restyle a row.
    void setDateString(std::string value) { _dateString = std::move(value); }
    void setBackgroundColor(std::optional<kit::Color> value) { _backgroundColor = std::move(value); }
    void setTextColor(std::optional<kit::Color> value) { _textColor = std::move(value); }

    const common::UpcomingMeeting& meeting() const { return _meeting; }
    // Ended more than an hour ago, when the row was made.
    bool isPassed() const { return _isPassed; }
    foundation::Date startDate() const { return _startDate; }
    std::optional<foundation::Date> endDate() const { return _endDate; }

    std::shared_ptr<const talvo::Property<std::optional<CountdownToInterval>>> countdown() const
    {
        return _countdown;
    }
    std::shared_ptr<const talvo::Property<CountdownDisplayInfo>> countdownString() const
    {
        return _countdownString;
    }
    // The countdown from now; none for a meeting without an end.
    void updateCountdown();
    // Whether the row's colours or passed flag would be different if it were made now (the meeting has
    // started, ended or passed since).
    bool isOutdated() const;

    static CountdownDisplayInfo countdownDisplayInfoFrom(const std::optional<CountdownToInterval>& countdown);

private:
    enum class Phase { upcoming, running, ended, passed };
    Phase phaseNow() const;

    std::weak_ptr<UpcomingMeetingListViewModel> _parentModel;
    common::UpcomingMeeting _meeting;
    std::string _title;
    std::optional<std::string> _meetingID;
    std::optional<std::string> _passcode;
    std::optional<basecore::Cluster> _cluster;
    bool _isPassed = false;
    Phase _phase = Phase::upcoming;
    foundation::Date _startDate;
    std::optional<foundation::Date> _endDate;
    std::string _dateString;
    std::optional<kit::Color> _backgroundColor;
    std::optional<kit::Color> _textColor;
    clientcore::MeetingStartSource _source;
    std::shared_ptr<talvo::StoredProperty<std::optional<CountdownToInterval>>> _countdown;
    std::shared_ptr<talvo::DerivedProperty<CountdownDisplayInfo>> _countdownString;
    // Keeps the list's merge-join-buttons event alive for the row.
    std::shared_ptr<basecore::AppOwnerFeatureManagerProtocol> _featureManager;
};

// The Upcoming tab's list: the upcoming-meeting manager's meetings by start time, each day's meetings
// under a header of that day, rebuilt as new rows on every change of the manager's list; whether the
// list is empty; where the table scrolls to show the first meeting that has not passed, asked for on
// the first display and again after each meeting; and every row's countdown refreshed once a minute.
// Every meeting gets a row: ended ones stay, dimmed, until the manager drops them. Main thread only.
class UpcomingMeetingListViewModel final : public MeetingListViewModel,
                                           public std::enable_shared_from_this<UpcomingMeetingListViewModel> {
public:
    static constexpr foundation::TimeInterval kCountdownInterval = 60;

    struct Services {
        MeetingListViewModel::Services base;
        std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager;
        std::shared_ptr<common::UpcomingMeetingManagerProtocol> upcomingMeetingManager;
        std::shared_ptr<MeetingListUIManagerProtocol> meetingListUIManager;
    };
    // Every service must be registered; a missing one stops the program.
    static Services servicesFrom(basecore::Resolver& resolver);
    // From the application's container.
    static std::shared_ptr<UpcomingMeetingListViewModel> create();
    static std::shared_ptr<UpcomingMeetingListViewModel> create(Services services);
    ~UpcomingMeetingListViewModel() override;

    std::shared_ptr<const talvo::Property<Rows>> meetings() const override { return _meetings; }
    // The manager holds no meeting.
    std::shared_ptr<const talvo::Property<bool>> isEmpty() const { return _isEmpty; }
    // From the table's top: the first meeting row that has not passed, or its day's header right above
    // it; 0 for no rows, the height of all rows when every meeting has passed.
    std::shared_ptr<const talvo::Property<kit::CGFloat>> pointYToScrollTo() const
    {
        return _pointYToScrollTo;
    }
    std::shared_ptr<const talvo::Property<bool>> shouldScrollToLatestMeeting() const
    {
        return _shouldScrollToLatestMeeting;
    }
    void setShouldScrollToLatestMeeting(bool value) { _shouldScrollToLatestMeeting->setValue(value); }
    // Set by the list view once it follows `isEmpty`, so that it does so only once.
    bool isObserved = false;

    const std::shared_ptr<MeetingListUIManagerProtocol>& meetingListUIManager() const
    {
        return _services.meetingListUIManager;
    }
    const std::shared_ptr<foundation::Timer>& updateTimer() const { return _updateTimer; }
    // The timer's action: every meeting row's countdown from now. When a meeting has started, ended or
    // passed since its row was made, the rows are made again instead: the manager publishes a list only
    // when it changed, and a running meeting must not keep the look of an upcoming one.
    void updateCountdowns();

    static kit::CGFloat scrollPoint(const Rows& rows);

private:
    explicit UpcomingMeetingListViewModel(Services services);
    Rows createMeetingList(const std::vector<common::UpcomingMeeting>& meetings);

    Services _services;
    // Counts the rebuilds the timer asked for.
    std::shared_ptr<talvo::StoredProperty<int>> _rebuilds;
    std::shared_ptr<talvo::DerivedProperty<Rows>> _meetings;
    std::shared_ptr<foundation::Timer> _updateTimer;
    std::shared_ptr<talvo::StoredProperty<bool>> _shouldScrollToLatestMeeting;
    std::shared_ptr<talvo::DerivedProperty<kit::CGFloat>> _pointYToScrollTo;
    std::shared_ptr<talvo::DerivedProperty<bool>> _isEmpty;
    talvo::TalvoUpdater _updater;
};

} // namespace app
