/*
 * Turns the recent-meeting manager's records into the rows of the Recent tab. A derived property
 * calls createMeetingList with the manager's list, and each row copies what it shows from its
 * record. The model owns the property and the property the rows, so the references back to the
 * model are weak. A row's join and selection go through that reference to the model's services.
 */
#include "app/calendar/Meeting_List/RecentMeetingListViewModel.h"

#include "app/calendar/MeetingListUIManagerProtocol.h"
#include "app/calendar/Meeting_List/MeetingCluster.h"
#include "app/join/MeetingStartSources.h"
#include "app/services/ContainerProvider.h"
#include "frameworks/basecore/AppOwnerFeatureManager.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/common/RecentMeetingManager.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/TextFormat.h"

namespace app {

// The fields are filled from `_recentMeeting`, not from the moved-from parameter, so it must stay
// declared before them. An empty passcode is stored as none, so readers have one case to test. The
// parent must not be null, as its feature manager is taken here.
RecentMeetingEntry::RecentMeetingEntry(common::RecentMeeting meeting, std::optional<std::string> passcode,
                                       const std::shared_ptr<RecentMeetingListViewModel>& parentModel)
    : _parentModel(parentModel)
    , _recentMeeting(std::move(meeting))
    , _title(_recentMeeting.title)
    , _meetingID(_recentMeeting.meetingID)
    , _passcode(passcode && !passcode->empty() ? std::move(passcode) : std::nullopt)
    , _cluster(meetingCluster(_recentMeeting.clusterWebURL))
    , _dateString(dateStringFor(_recentMeeting.joinTime))
    , _textColor(kit::Color::white())
    , _featureManager(parentModel->featureManager())
{
}

std::string RecentMeetingEntry::dateStringFor(foundation::WallTime joinTime)
{
    // The row calls this once, on construction, so its text keeps the locale of that moment until
    // the list is rebuilt. With the date style off, a join at 15:45 reads "Last joined at 3:45 PM"
    // in US English.
    foundation::DateFormatter formatter;
    formatter.setLocale(foundation::Locale::current());
    formatter.setDateStyle(foundation::DateFormatter::Style::none);
    formatter.setTimeStyle(foundation::DateFormatter::Style::shortStyle);
    return foundation::Text::format(
        foundation::localized("Last joined at %@",
                              "Timestamp for previous meeting, format is 'Last joined at <date>'"),
        formatter.string(foundation::Date::fromWallTime(joinTime)));
}

const clientcore::MeetingStartSource& RecentMeetingEntry::source() const
{
    return MeetingStartSources::recent();
}

const basecore::EventWithHistoryAndMetadata<bool>& RecentMeetingEntry::mergeJoinButtons() const
{
    // Read through the row's own reference and not through the parent, so it still works for a row
    // that outlives its list.
    return _featureManager->featureEnabled(basecore::AppOwnerFeature::mergeJoinButtons);
}

void RecentMeetingEntry::join(ZelkJoinMode joinMode)
{
    // A row that outlives its list does nothing here; select behaves the same way.
    if (auto parent = _parentModel.lock())
        parent->join(*this, joinMode);
}

void RecentMeetingEntry::select()
{
    if (auto parent = _parentModel.lock())
        parent->meetingListUIManager()->setSelectedRecentMeeting(_recentMeeting);
}

RecentMeetingListViewModel::Services RecentMeetingListViewModel::servicesFrom(basecore::Resolver& resolver)
{
    Services services;
    services.recentMeetingManager = resolver.resolveRequired<common::RecentMeetingManagerProtocol>();
    services.meetingListUIManager = resolver.resolveRequired<MeetingListUIManagerProtocol>();
    // The base part is resolved along with the rest, because the constructor hands it to
    // MeetingListViewModel.
    services.base = MeetingListViewModel::servicesFrom(resolver);
    return services;
}

std::shared_ptr<RecentMeetingListViewModel> RecentMeetingListViewModel::create()
{
    return create(servicesFrom(*appContainer()));
}

std::shared_ptr<RecentMeetingListViewModel> RecentMeetingListViewModel::create(Services services)
{
    // The constructor is private, which std::make_shared could not call.
    std::shared_ptr<RecentMeetingListViewModel> model(new RecentMeetingListViewModel(std::move(services)));
    std::weak_ptr<RecentMeetingListViewModel> weakModel = model;
    // Set after construction because createMeetingList calls shared_from_this, which throws until
    // a shared_ptr owns the model. The callback holds the model weakly, since the model owns the
    // property; once the model is gone it gives no rows.
    model->_meetings =
        talvo::DerivedProperty<Rows>::create(model->_services.recentMeetingManager->recentMeetings(),
                                             [weakModel](const std::vector<common::RecentMeeting>& meetings) {
                                                 auto self = weakModel.lock();
                                                 return self ? self->createMeetingList(meetings) : Rows();
                                             });
    return model;
}

// Bases are initialized before members, so `services.base` is copied before `services` is moved
// from.
RecentMeetingListViewModel::RecentMeetingListViewModel(Services services)
    : MeetingListViewModel(services.base)
    , _services(std::move(services))
{
    foundation::precondition(_services.recentMeetingManager && _services.meetingListUIManager,
                             "the recent list needs all of its services");
    static const bool reflected = foundation::reflectClass(
        "RecentMeetingListViewModel", foundation::StoredProperties<RecentMeetingListViewModel>().add(
                                          "meetings", &RecentMeetingListViewModel::_meetings));
    (void)reflected;
}

// Walks the records backwards: A, B, C from the manager become rows C, B, A. An empty list gives
// no rows. Each passcode is asked of the manager while the row is built, so a row keeps the one
// known at that time.
MeetingListViewModel::Rows
RecentMeetingListViewModel::createMeetingList(const std::vector<common::RecentMeeting>& meetings)
{
    Rows rows;
    rows.reserve(meetings.size());
    const auto self = shared_from_this();
    // The manager keeps the last joined at the end; the list shows it first.
    for (auto meeting = meetings.rbegin(); meeting != meetings.rend(); ++meeting)
        rows.push_back(std::make_shared<RecentMeetingEntry>(
            *meeting, _services.recentMeetingManager->passcode(*meeting), self));
    return rows;
}

} // namespace app
