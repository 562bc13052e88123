/*
 * Holds the services that the meeting lists share and turns a row into a join request. Derived
 * lists pass their services through the protected constructor, and their rows come back to join
 * with themselves as the entry.
 */
#include "app/calendar/Meeting_List/MeetingListViewModel.h"

#include "app/calendar/Meeting_List/ListedMeetingJoin.h"
#include "app/join/ZelkMeetingJoinManagerProtocol.h"
#include "frameworks/basecore/AppOwnerFeatureManager.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/OutOfMeetingClusterProviderProtocol.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/talvo/Property.h"
#include "platform/foundation/Fatal.h"

namespace app {

MeetingListViewModel::Services MeetingListViewModel::servicesFrom(basecore::Resolver& resolver)
{
    // Aggregate initialization: the order must follow the fields of Services.
    return {resolver.resolveRequired<ZelkMeetingJoinManagerProtocol>(),
            resolver.resolveRequired<basecore::UserSessionProtocol>(),
            resolver.resolveRequired<basecore::OutOfMeetingClusterProviderProtocol>(),
            resolver.resolveRequired<basecore::AppOwnerFeatureManagerProtocol>()};
}

MeetingListViewModel::MeetingListViewModel(Services services)
    : _services(std::move(services))
{
    // Checked once here because join and mergeJoinButtons dereference these pointers without a
    // test.
    foundation::precondition(_services.zelkMeetingJoinManager && _services.userSession &&
                                 _services.outofMeetingClusterProvider && _services.featureManager,
                             "a meeting list needs all of its services");
}

MeetingListViewModel::~MeetingListViewModel() = default;

const basecore::EventWithHistoryAndMetadata<bool>& MeetingListViewModel::mergeJoinButtons() const
{
    return _services.featureManager->featureEnabled(basecore::AppOwnerFeature::mergeJoinButtons);
}

void MeetingListViewModel::join(const AnyMeetingEntry& entry, ZelkJoinMode joinMode)
{
    // The row is read at the time of the call, through the entry's virtual accessors, so the same
    // code serves each kind of row. The services are passed by reference and remain owned by this
    // model.
    joinListedMeeting(
        {entry.title(), entry.meetingID(), entry.passcode(), entry.cluster(), entry.source()}, joinMode,
        {*_services.zelkMeetingJoinManager, *_services.userSession, *_services.outofMeetingClusterProvider});
}

} // namespace app
