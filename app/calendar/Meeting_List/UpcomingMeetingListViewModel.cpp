/*
 * Turns the manager's meetings into table rows and keeps those rows true to the clock.
 * createMeetingList() sorts and groups the meetings, its rows feed scrollPoint(), and each meeting
 * row works out its own texts, colours and countdown. A timer drives updateCountdowns(), which
 * either refreshes the countdowns in place or raises a counter that makes the whole row list
 * derive again. Rows point back to the list weakly, so the list has to be made through create(),
 * which puts it under a shared_ptr first.
 */
#include "app/calendar/Meeting_List/UpcomingMeetingListViewModel.h"

#include "app/calendar/MeetingListUIManagerProtocol.h"
#include "app/calendar/Meeting_List/MeetingCluster.h"
#include "app/join/MeetingStartSources.h"
#include "app/services/ContainerProvider.h"
#include "app/services/WeakTimer.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/basecore/AppOwnerFeatureManager.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/DateHelpers.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/common/UpcomingMeetingManager.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/TextCompare.h"
#include "platform/foundation/TextFormat.h"
#include "platform/foundation/Timer.h"

#include <algorithm>

namespace app {

namespace {

// Time of day only: with no date part, a meeting that runs past midnight shows two bare times and
// no day.
std::string shortTime(foundation::Date date)
{
    foundation::DateFormatter formatter;
    formatter.setLocale(foundation::Locale::current());
    formatter.setDateStyle(foundation::DateFormatter::Style::none);
    formatter.setTimeStyle(foundation::DateFormatter::Style::shortStyle);
    return formatter.string(date);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Where the number stands in the text, wherever a translation puts it: its first occurrence as a whole
// number (not inside a longer one).
std::optional<foundation::TextRange> rangeOfNumber(const std::string& text, int number)
{
    const auto digits = std::to_string(number);
    // Restarts one byte on, not after the match, so overlapping candidates are seen. Looking for 5
    // in "15 5", the 5 at index 1 is rejected because a digit precedes it, and the one at index 3
    // is taken.
    for (auto at = text.find(digits); at != std::string::npos; at = text.find(digits, at + 1)) {
        const auto end = at + digits.size();
        if ((at > 0 && isDigit(text[at - 1])) || (end < text.size() && isDigit(text[end])))
            continue;
        // The search counts bytes while the result is in UTF-16 units; the two differ once a
        // non-ASCII letter stands before the number.
        return foundation::Text::utf16Range(text, {at, digits.size()});
    }
    return std::nullopt;
}

} // namespace

// ---- A row ----

UpcomingMeetingEntry::UpcomingMeetingEntry(common::UpcomingMeeting meeting,
                                           const std::shared_ptr<UpcomingMeetingListViewModel>& parentModel)
    : _parentModel(parentModel)
    , _meeting(std::move(meeting))
    , _title(_meeting.title)
    , _meetingID(_meeting.meetingID)
    , _passcode(_meeting.passcode)
    , _cluster(meetingCluster(_meeting.clusterWebURL))
    , _startDate(foundation::Date::fromWallTime(_meeting.startDate))
    , _source(_meeting.googleID    ? MeetingStartSources::upcomingGoogle()
              : _meeting.outlookID ? MeetingStartSources::upcomingOutlook()
                                   : MeetingStartSources::upcomingCorvana())
    , _countdown(std::make_shared<talvo::StoredProperty<std::optional<CountdownToInterval>>>(std::nullopt))
    , _featureManager(parentModel ? parentModel->featureManager() : nullptr)
{
    // A null parentModel leaves _featureManager null and is rejected here; mergeJoinButtons()
    // relies on that. The initialisers above read _meeting, not the moved-from parameter, so
    // _meeting must stay declared before the fields taken from it.
    foundation::precondition(_featureManager != nullptr, "an upcoming meeting row is made by its list");
    // Comes first because the time text, phaseNow() and updateCountdown() below all read _endDate.
    if (_meeting.endDate)
        _endDate = foundation::Date::fromWallTime(*_meeting.endDate);

    _dateString = shortTime(_startDate);
    if (_endDate)
        _dateString = foundation::Text::format(foundation::localized("%@ – %@", "meeting time (start – end)"),
                                               _dateString, shortTime(*_endDate));

    // Kept for the row's whole life as the value isOutdated() compares with the clock, so the
    // colours and the passed flag must follow from it and not from a second reading of the time.
    _phase = phaseNow();
    _backgroundColor = Colors::fifteenPercentTranslucentWhite();
    _textColor = kit::Color::white();
    if (_phase == Phase::running) {
        _backgroundColor = Colors::green();
    } else if (_phase == Phase::ended || _phase == Phase::passed) {
        _backgroundColor = Colors::tenPercentTranslucentWhite();
        _textColor = Colors::fiftyPercentTranslucentWhite();
    }
    _isPassed = _phase == Phase::passed;

    _countdownString = talvo::DerivedProperty<CountdownDisplayInfo>::create(
        _countdown, [](const std::optional<CountdownToInterval>& countdown) {
            return countdownDisplayInfoFrom(countdown);
        });
    // Without this first call the row would show no countdown until the next timer tick.
    updateCountdown();
}

// For a meeting from 10:00 to 10:30, 9:50 gives upcoming, 10:15 running, 10:45 ended and 11:45
// passed. Without an end the answer is upcoming at any time, so such a row is never outdated and
// never skipped when scrolling.
UpcomingMeetingEntry::Phase UpcomingMeetingEntry::phaseNow() const
{
    if (!_endDate)
        return Phase::upcoming;
    const auto now = foundation::Date::now();
    if (basecore::between(now, _startDate, *_endDate))
        return Phase::running;
    if (!basecore::after(now, *_endDate))
        return Phase::upcoming;
    const auto anHourAfterTheEnd =
        foundation::Calendar::current().date(foundation::Calendar::Component::hour, 1, *_endDate);
    // If the calendar cannot add the hour, the meeting stays ended and does not become passed.
    return anHourAfterTheEnd && basecore::after(now, *anHourAfterTheEnd) ? Phase::passed : Phase::ended;
}

// Compares phases, not colours, so a restyle through the setters does not cause a rebuild.
bool UpcomingMeetingEntry::isOutdated() const
{
    return phaseNow() != _phase;
}

const basecore::EventWithHistoryAndMetadata<bool>& UpcomingMeetingEntry::mergeJoinButtons() const
{
    return _featureManager->featureEnabled(basecore::AppOwnerFeature::mergeJoinButtons);
}

// The list owns its rows, so the way back is weak to avoid a cycle; on a row that outlives its
// list, join() and select() do nothing.
void UpcomingMeetingEntry::join(ZelkJoinMode joinMode)
{
    if (auto parent = _parentModel.lock())
        parent->join(*this, joinMode);
}

void UpcomingMeetingEntry::select()
{
    if (auto parent = _parentModel.lock())
        parent->meetingListUIManager()->setSelectedUpcomingMeeting(_meeting);
}

void UpcomingMeetingEntry::updateCountdown()
{
    if (_endDate)
        _countdown->setValue(CountdownToInterval(_startDate, *_endDate));
    else
        _countdown->setValue(std::nullopt);
}

CountdownDisplayInfo
UpcomingMeetingEntry::countdownDisplayInfoFrom(const std::optional<CountdownToInterval>& countdown)
{
    if (!countdown || !countdown->amount)
        return {};
    const int amount = *countdown->amount;
    // Zero counts as now only when there are no units; zero with the unit "min" goes on to the
    // general text and gives "IN 0 MIN".
    if (amount == 0 && !countdown->units)
        return {foundation::Text::uppercased(foundation::localized("now", "")), std::nullopt};
    auto text = foundation::Text::uppercased(foundation::Text::format(
        foundation::localized("in %d %@", "minutes/hours until meeting begins, e.g. 'in 5 min'"), amount,
        countdown->units.value_or("")));
    // Searched in the finished text, since a translation can move the number and uppercasing can
    // change lengths (ß may become SS). For 5 and "min" the English text is "IN 5 MIN" and the
    // range starts at 3 with length 1. It must be taken before text is moved out below.
    auto range = rangeOfNumber(text, amount);
    return {std::move(text), range};
}

// ---- The list ----

UpcomingMeetingListViewModel::Services
UpcomingMeetingListViewModel::servicesFrom(basecore::Resolver& resolver)
{
    Services services;
    services.meetingJoinManager = resolver.resolveRequired<clientcore::MeetingJoinManagerProtocol>();
    services.upcomingMeetingManager = resolver.resolveRequired<common::UpcomingMeetingManagerProtocol>();
    services.meetingListUIManager = resolver.resolveRequired<MeetingListUIManagerProtocol>();
    services.base = MeetingListViewModel::servicesFrom(resolver);
    return services;
}

std::shared_ptr<UpcomingMeetingListViewModel> UpcomingMeetingListViewModel::create()
{
    return create(servicesFrom(*appContainer()));
}

// The wiring is done here because the callbacks need a weak pointer to the model, which exists
// only once a shared_ptr owns it. _meetings has to be set before _pointYToScrollTo, which derives
// from it, and before the timer, whose action reads it.
std::shared_ptr<UpcomingMeetingListViewModel> UpcomingMeetingListViewModel::create(Services services)
{
    std::shared_ptr<UpcomingMeetingListViewModel> model(
        new UpcomingMeetingListViewModel(std::move(services)));
    std::weak_ptr<UpcomingMeetingListViewModel> weakModel = model;
    const auto managerMeetings = model->_services.upcomingMeetingManager->meetings();
    // The counter's value is ignored; it is an input only so that raising it runs the lambda again
    // on an unchanged list. The capture is weak because the model owns _meetings, and a strong one
    // would form a cycle.
    model->_meetings = talvo::DerivedProperty<Rows>::create(
        managerMeetings, model->_rebuilds,
        [weakModel](const std::vector<common::UpcomingMeeting>& meetings, int) {
            auto self = weakModel.lock();
            return self ? self->createMeetingList(meetings) : Rows();
        });
    model->_isEmpty = talvo::DerivedProperty<bool>::create(
        managerMeetings,
        [](const std::vector<common::UpcomingMeeting>& meetings) { return meetings.empty(); });
    model->_updater.onTransition(
        model->_services.meetingJoinManager->meetingState(),
        [weakModel](const std::optional<clientcore::MeetingState>&, clientcore::MeetingState state) {
            auto self = weakModel.lock();
            if (self && state == clientcore::MeetingState::inMeeting)
                self->_shouldScrollToLatestMeeting->setValue(true);
        });
    model->_pointYToScrollTo = talvo::DerivedProperty<kit::CGFloat>::create(
        model->_meetings, [](const Rows& rows) { return scrollPoint(rows); });
    model->_updateTimer = WeakTimer::scheduledTimer(kCountdownInterval, model,
                                                    &UpcomingMeetingListViewModel::updateCountdowns, true);
    return model;
}

UpcomingMeetingListViewModel::UpcomingMeetingListViewModel(Services services)
    : MeetingListViewModel(services.base)
    , _services(std::move(services))
    , _rebuilds(std::make_shared<talvo::StoredProperty<int>>(0))
    , _shouldScrollToLatestMeeting(std::make_shared<talvo::StoredProperty<bool>>(true))
{
    foundation::precondition(_services.meetingJoinManager && _services.upcomingMeetingManager &&
                                 _services.meetingListUIManager,
                             "the upcoming list needs all of its services");
    static const bool reflected = foundation::reflectClass(
        "UpcomingMeetingListViewModel",
        foundation::StoredProperties<UpcomingMeetingListViewModel>()
            .add("isObserved", &UpcomingMeetingListViewModel::isObserved)
            .add("rebuilds", &UpcomingMeetingListViewModel::_rebuilds)
            .add("meetings", &UpcomingMeetingListViewModel::_meetings)
            .add("shouldScrollToLatestMeeting", &UpcomingMeetingListViewModel::_shouldScrollToLatestMeeting)
            .add("pointYToScrollTo", &UpcomingMeetingListViewModel::_pointYToScrollTo)
            .add("isEmpty", &UpcomingMeetingListViewModel::_isEmpty));
    (void)reflected;
}

UpcomingMeetingListViewModel::~UpcomingMeetingListViewModel()
{
    if (_updateTimer)
        _updateTimer->invalidate();
}

// Meetings on Monday 9:00, Monday 14:00 and Tuesday 10:00 give header, row, row, header, row. Each
// day is compared only with the last header, so the grouping depends on the sort before it.
MeetingListViewModel::Rows
UpcomingMeetingListViewModel::createMeetingList(const std::vector<common::UpcomingMeeting>& meetings)
{
    auto sorted = meetings;
    // Earliest first; meetings that start together keep the manager's order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const common::UpcomingMeeting& a, const common::UpcomingMeeting& b) {
                         return a.startDate < b.startDate;
                     });
    Rows rows;
    rows.reserve(sorted.size() + 4);
    std::optional<foundation::Date> lastHeaderDate;
    const auto self = shared_from_this();
    for (auto& meeting : sorted) {
        const auto midnight = basecore::roundedToMidnight(foundation::Date::fromWallTime(meeting.startDate));
        // When midnight cannot be found, the row gets no header and lastHeaderDate is cleared, so
        // the next meeting with a valid day starts a new header even if that day already has one.
        if (!lastHeaderDate || !midnight || *lastHeaderDate != *midnight) {
            lastHeaderDate = midnight;
            if (midnight)
                rows.push_back(std::make_shared<MeetingHeaderEntry>(*midnight));
        }
        rows.push_back(std::make_shared<UpcomingMeetingEntry>(std::move(meeting), self));
    }
    return rows;
}

// Adds up heights until the first meeting that has not passed. With header height h, the rows
// header, passed, passed, header, upcoming reach 2h + 112 and step back to h + 112, the top of the
// second header.
kit::CGFloat UpcomingMeetingListViewModel::scrollPoint(const Rows& rows)
{
    kit::CGFloat y = 0;
    const MeetingListEntry* previous = nullptr;
    for (const auto& row : rows) {
        if (const auto* header = dynamic_cast<const MeetingHeaderEntry*>(row.get())) {
            y += header->rowHeight();
        } else if (const auto* meeting = dynamic_cast<const UpcomingMeetingEntry*>(row.get())) {
            if (!meeting->isPassed()) {
                // previous is null on the first row, and the cast then gives null too. The step
                // back uses kRowHeight while the sum used rowHeight(), so the two must agree for a
                // header.
                if (dynamic_cast<const MeetingHeaderEntry*>(previous))
                    y -= MeetingHeaderEntry::kRowHeight;
                return y;
            }
            y += meeting->rowHeight();
        }
        previous = row.get();
    }
    return y;
}

void UpcomingMeetingListViewModel::updateCountdowns()
{
    // A copy, so that the rows stay alive while their countdowns notify.
    const auto rows = _meetings->value();
    std::vector<std::shared_ptr<UpcomingMeetingEntry>> meetingRows;
    for (const auto& row : rows) {
        if (auto meeting = std::dynamic_pointer_cast<UpcomingMeetingEntry>(row)) {
            // No countdown is touched until every row has been checked: one outdated row replaces
            // the whole list, and new rows set their own countdown when made.
            if (meeting->isOutdated()) {
                _rebuilds->setValue(_rebuilds->value() + 1);
                return;
            }
            meetingRows.push_back(std::move(meeting));
        }
    }
    for (const auto& meeting : meetingRows)
        meeting->updateCountdown();
}

} // namespace app
