/*
 * Holds the state behind a meeting's page and starts the join from it. A static create reads the
 * selected meeting from the meeting-list manager, and the constructor keeps that record and passes
 * its texts to fill, so the page goes on showing the meeting as it was selected. A join starts in
 * the derived class, which chooses the passcode and the start source, and goes through the base to
 * joinListedMeeting. Going back clears the selections in the same manager. Once built, the
 * upcoming kind changes only in whether the meeting runs now, which a repeating timer has
 * recalculated.
 */
#include "app/calendar/Meeting_Detail/MeetingDetailViewModels.h"

#include "app/calendar/MeetingListUIManagerProtocol.h"
#include "app/calendar/Meeting_List/ListedMeetingJoin.h"
#include "app/calendar/Meeting_List/MeetingCluster.h"
#include "app/join/MeetingStartSources.h"
#include "app/join/ZelkMeetingJoinManagerProtocol.h"
#include "app/services/ContainerProvider.h"
#include "app/services/WeakTimer.h"
#include "frameworks/basecore/AppOwnerFeatureManager.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/DateHelpers.h"
#include "frameworks/basecore/OutOfMeetingClusterProviderProtocol.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/common/RecentMeetingManager.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/TextFormat.h"
#include "platform/foundation/Timer.h"

namespace app {

namespace {

// Makes a new formatter for each call, so a text follows the locale current when it is made. Style
// none leaves out that half: longDate passes it for the time and shortTime for the date.
std::string formatted(foundation::WallTime time, foundation::DateFormatter::Style date,
                      foundation::DateFormatter::Style timeStyle)
{
    foundation::DateFormatter formatter;
    formatter.setLocale(foundation::Locale::current());
    formatter.setDateStyle(date);
    formatter.setTimeStyle(timeStyle);
    return formatter.string(foundation::Date::fromWallTime(time));
}

std::string joinedLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines) {
        // The break goes in only once there is text before it, so "A" and "B" give "A\nB" with no
        // break at either end, and an empty list gives an empty string. An empty first entry
        // leaves no blank line, while an empty one in the middle does.
        if (!text.empty())
            text += '\n';
        text += line;
    }
    return text;
}

} // namespace

MeetingDetailViewModelBase::Services MeetingDetailViewModelBase::servicesFrom(basecore::Resolver& resolver)
{
    // The list fills Services by position, so its order must stay that of the struct's fields.
    return {resolver.resolveRequired<MeetingListUIManagerProtocol>(),
            resolver.resolveRequired<ZelkMeetingJoinManagerProtocol>(),
            resolver.resolveRequired<basecore::OutOfMeetingClusterProviderProtocol>(),
            resolver.resolveRequired<basecore::UserSessionProtocol>(),
            resolver.resolveRequired<basecore::AppOwnerFeatureManagerProtocol>(),
            resolver.resolveRequired<common::RecentMeetingManagerProtocol>()};
}

MeetingDetailViewModelBase::MeetingDetailViewModelBase(Services services)
    : _services(std::move(services))
{
    // Tests the member, because the parameter has already been moved from. The methods below use
    // these pointers without a check of their own.
    foundation::precondition(_services.meetingListUIManager && _services.zelkMeetingJoinManager &&
                                 _services.outofMeetingClusterProvider && _services.userSession &&
                                 _services.featureManager && _services.recentMeetingManager,
                             "a meeting's page needs all of its services");
}

std::shared_ptr<talvo::StoredProperty<std::string>> MeetingDetailViewModelBase::text(std::string value)
{
    return std::make_shared<talvo::StoredProperty<std::string>>(std::move(value));
}

// Runs in the derived constructors, since each kind takes its texts from its own record. Until
// then the text members are null, and join reads the title through one of them. It makes new
// property objects rather than setting values in old ones, so a second call would leave observers
// of the first set behind.
void MeetingDetailViewModelBase::fill(const std::string& title, const std::string& meetingID,
                                      const std::string& shownPasscode,
                                      const std::optional<std::string>& clusterWebURL, std::string day,
                                      std::string time, std::string dateTimeLabel, std::string goBackText)
{
    _title = text(title);
    _meetingID = text(meetingID);
    _passcode = text(shownPasscode);
    _cluster = meetingCluster(clusterWebURL);
    _day = text(std::move(day));
    _time = text(std::move(time));
    _dateTimeLabel = text(std::move(dateTimeLabel));
    _goBackText = text(std::move(goBackText));
}

const basecore::EventWithHistoryAndMetadata<bool>& MeetingDetailViewModelBase::mergeJoinButtons() const
{
    return _services.featureManager->featureEnabled(basecore::AppOwnerFeature::mergeJoinButtons);
}

std::string MeetingDetailViewModelBase::noPasscodeText()
{
    return foundation::localized("N/A", "placeholder for no passcode or no video resolution sent when muted");
}

std::string MeetingDetailViewModelBase::longDate(foundation::WallTime time)
{
    return formatted(time, foundation::DateFormatter::Style::longStyle,
                     foundation::DateFormatter::Style::none);
}

std::string MeetingDetailViewModelBase::shortTime(foundation::WallTime time)
{
    return formatted(time, foundation::DateFormatter::Style::none,
                     foundation::DateFormatter::Style::shortStyle);
}

void MeetingDetailViewModelBase::back()
{
    // Both go, because the panel shows a page as long as either selection is there: clearing the
    // upcoming one alone would lead to the page of a recent one still set.
    _services.meetingListUIManager->setSelectedUpcomingMeeting(std::nullopt);
    _services.meetingListUIManager->setSelectedRecentMeeting(std::nullopt);
}

// Adds what fill left behind, the title and the cluster, to what the derived class passes in. The
// passcode comes as an argument and not from the passcode property, because that one holds the
// text to show, which may be the "N/A" placeholder.
void MeetingDetailViewModelBase::join(const std::string& meetingID, const std::string& passcode,
                                      ZelkJoinMode joinMode, const clientcore::MeetingStartSource& source)
{
    joinListedMeeting(
        {_title->value(), meetingID, passcode, _cluster, source}, joinMode,
        {*_services.zelkMeetingJoinManager, *_services.userSession, *_services.outofMeetingClusterProvider});
}

// ---- Upcoming ----

std::shared_ptr<UpcomingMeetingDetailViewModel> UpcomingMeetingDetailViewModel::create()
{
    return create(servicesFrom(*appContainer()));
}

std::shared_ptr<UpcomingMeetingDetailViewModel> UpcomingMeetingDetailViewModel::create(Services services)
{
    // Takes the selection before the services are moved into the model below.
    auto selected = services.meetingListUIManager->selectedUpcomingMeeting()->value();
    if (!selected)
        foundation::fatalError("UpcomingMeetingDetailViewModel: no upcoming meeting is selected");
    // The constructor is private, so make_shared can't reach it and the object is made with new
    // here.
    std::shared_ptr<UpcomingMeetingDetailViewModel> model(
        new UpcomingMeetingDetailViewModel(std::move(services), std::move(*selected)));
    // The timer is given the shared model, which doesn't exist until the constructor has returned,
    // so it is set here and not there. It repeats every second.
    model->_updateTimer =
        WeakTimer::scheduledTimer(1.0, model, &UpcomingMeetingDetailViewModel::updateIsNow, true);
    return model;
}

UpcomingMeetingDetailViewModel::UpcomingMeetingDetailViewModel(Services services,
                                                               common::UpcomingMeeting meeting)
    : MeetingDetailViewModelBase(std::move(services))
    , _meeting(std::move(meeting))
{
    // Without an end date this half is empty, and the time text stops after the arrow.
    const auto end = _meeting.endDate ? shortTime(*_meeting.endDate) : std::string();
    // The placeholder goes only into the shown text; _meeting keeps its passcode unset, and join
    // reads it from there.
    fill(_meeting.title, _meeting.meetingID, _meeting.passcode.value_or(noPasscodeText()),
         _meeting.clusterWebURL, longDate(_meeting.startDate),
         foundation::Text::format(foundation::localized("%@ \u2192 %@", "meeting start -> end time"),
                                  shortTime(_meeting.startDate), end),
         foundation::localized("When", "upcoming meeting, label for date/time section"),
         foundation::localized("Back to Upcoming", ""));
    // A meeting without an organizer is taken as the user's own.
    _moderator = std::make_shared<talvo::StoredProperty<std::string>>(
        _meeting.organizer.value_or(foundation::localized("Me", "sender name for self")));
    _attendeesTitle =
        std::make_shared<talvo::StoredProperty<std::string>>(attendeesTitleFor(_meeting.attendees.size()));
    _attendees = std::make_shared<talvo::StoredProperty<std::string>>(joinedLines(_meeting.attendees));
    const auto start = foundation::Date::fromWallTime(_meeting.startDate);
    const auto endDate =
        _meeting.endDate ? std::optional<foundation::Date>(foundation::Date::fromWallTime(*_meeting.endDate))
                         : std::nullopt;
    // The closure holds copies of the two dates and not the model, so the property it is kept in
    // doesn't refer back to its owner. Without an end date the answer is false at any time. A
    // meeting from 10:00 to 10:30 gives true at 10:15 and false at 10:45.
    _isNow = std::make_shared<talvo::ManuallyRecalculatedDerivedProperty<bool>>(
        [start, endDate] { return endDate && basecore::between(foundation::Date::now(), start, *endDate); });
    // A function-local static, so the class is registered once, with the first model made, however
    // many follow.
    static const bool reflected = foundation::reflectClass(
        "UpcomingMeetingDetailViewModel", foundation::StoredProperties<UpcomingMeetingDetailViewModel>()
                                              .add("meeting", &UpcomingMeetingDetailViewModel::_meeting)
                                              .add("attendees", &UpcomingMeetingDetailViewModel::_attendees)
                                              .add("isNow", &UpcomingMeetingDetailViewModel::_isNow));
    (void)reflected;
}

UpcomingMeetingDetailViewModel::~UpcomingMeetingDetailViewModel()
{
    // The timer is set only after construction, so it can still be null here.
    if (_updateTimer)
        _updateTimer->invalidate();
}

std::string UpcomingMeetingDetailViewModel::attendeesTitleFor(std::size_t count)
{
    // One has a text of its own and zero takes the plural: 0 gives "0 Attendees", 1 gives "1
    // Attendee", 3 gives "3 Attendees". The cast is there because %d stands for an int and count
    // is a size_t.
    if (count == 1)
        return foundation::localized("1 Attendee", "Meeting detail - 1 attendee");
    return foundation::Text::format(
        foundation::localized("%d Attendees", "Meeting detail - 0 or > 1 attendees"),
        static_cast<int>(count));
}

void UpcomingMeetingDetailViewModel::updateIsNow()
{
    // Nothing the property is computed from changes when time passes, so it has to be told to look
    // at the clock again.
    _isNow->recalculate();
}

void UpcomingMeetingDetailViewModel::join(ZelkJoinMode joinMode)
{
    // The order decides when a meeting carries both IDs: the Google source wins. A meeting with
    // neither takes the last one.
    const auto& source = _meeting.googleID    ? MeetingStartSources::upcomingGoogle()
                         : _meeting.outlookID ? MeetingStartSources::upcomingOutlook()
                                              : MeetingStartSources::upcomingCorvana();
    // A missing passcode is passed on as an empty string.
    MeetingDetailViewModelBase::join(_meeting.meetingID, _meeting.passcode.value_or(std::string()), joinMode,
                                     source);
}

// ---- Recent ----

std::shared_ptr<RecentMeetingDetailViewModel> RecentMeetingDetailViewModel::create()
{
    return create(servicesFrom(*appContainer()));
}

std::shared_ptr<RecentMeetingDetailViewModel> RecentMeetingDetailViewModel::create(Services services)
{
    auto selected = services.meetingListUIManager->selectedRecentMeeting()->value();
    if (!selected)
        foundation::fatalError("RecentMeetingDetailViewModel: no recent meeting is selected");
    // No timer here: a recent meeting's page shows nothing that changes with the clock.
    return std::shared_ptr<RecentMeetingDetailViewModel>(
        new RecentMeetingDetailViewModel(std::move(services), std::move(*selected)));
}

// The passcode is looked up in the body because it needs both the services and the record in
// place, and it comes before fill, which shows it. No stored passcode and an empty one end up the
// same, as an empty string.
RecentMeetingDetailViewModel::RecentMeetingDetailViewModel(Services services, common::RecentMeeting meeting)
    : MeetingDetailViewModelBase(std::move(services))
    , _meeting(std::move(meeting))
{
    // The passcode is kept apart from the record, as a secret.
    _storedPasscode = _services.recentMeetingManager->passcode(_meeting).value_or(std::string());
    // An empty passcode is shown as the placeholder, while _storedPasscode stays empty for the
    // join.
    fill(_meeting.title, _meeting.meetingID, _storedPasscode.empty() ? noPasscodeText() : _storedPasscode,
         _meeting.clusterWebURL, longDate(_meeting.joinTime), shortTime(_meeting.joinTime),
         foundation::localized("Last Joined At", "recent meeting, label for date/time section"),
         foundation::localized("Back to Recent", ""));
    static const bool reflected =
        foundation::reflectClass("RecentMeetingDetailViewModel",
                                 foundation::StoredProperties<RecentMeetingDetailViewModel>()
                                     .add("meeting", &RecentMeetingDetailViewModel::_meeting)
                                     .add("storedPasscode", &RecentMeetingDetailViewModel::_storedPasscode));
    (void)reflected;
}

void RecentMeetingDetailViewModel::join(ZelkJoinMode joinMode)
{
    // Passes the passcode read at construction, so one stored later reaches only a page made after
    // it.
    MeetingDetailViewModelBase::join(_meeting.meetingID, _storedPasscode, joinMode,
                                     MeetingStartSources::recent());
}

} // namespace app
