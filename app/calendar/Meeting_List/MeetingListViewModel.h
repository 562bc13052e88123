#pragma once

#include "app/calendar/Meeting_List/MeetingListEntry.h"
#include "app/join/ZelkJoinMode.h"
#include "frameworks/basecore/EventWithMetadata.h"

#include <memory>
#include <vector>

namespace basecore {
class AppOwnerFeatureManagerProtocol;
class OutOfMeetingClusterProviderProtocol;
class Resolver;
class UserSessionProtocol;
} // namespace basecore
namespace talvo {
template <typename T> class Property;
} // namespace talvo

namespace app {

class ZelkMeetingJoinManagerProtocol;

// The base of the meeting panel's list models: the rows, in display order, and the one operation every
// meeting row needs, its join. Main thread only.
class MeetingListViewModel {
public:
    using Rows = std::vector<std::shared_ptr<MeetingListEntry>>;

    struct Services {
        std::shared_ptr<ZelkMeetingJoinManagerProtocol> zelkMeetingJoinManager;
        std::shared_ptr<basecore::UserSessionProtocol> userSession;
        std::shared_ptr<basecore::OutOfMeetingClusterProviderProtocol> outofMeetingClusterProvider;
        std::shared_ptr<basecore::AppOwnerFeatureManagerProtocol> featureManager;
    };
    // Every service must be registered; a missing one stops the program.
    static Services servicesFrom(basecore::Resolver& resolver);

    virtual ~MeetingListViewModel();

    // The rows; each list gives its own. None here.
    virtual std::shared_ptr<const talvo::Property<Rows>> meetings() const { return nullptr; }
    // The account owner's merge-join-buttons flag, shared by every row of the list.
    const basecore::EventWithHistoryAndMetadata<bool>& mergeJoinButtons() const;
    const std::shared_ptr<basecore::AppOwnerFeatureManagerProtocol>& featureManager() const
    {
        return _services.featureManager;
    }

    // Joins a row's meeting: on the row's cluster or the out-of-meeting cluster, with the signed-in
    // user's name, the row's start source and no enterprise ID. An explicitly chosen join mode (anything
    // but the audio preference) skips the join delay. The outcome is the join flow's.
    void join(const AnyMeetingEntry& entry, ZelkJoinMode joinMode);

protected:
    explicit MeetingListViewModel(Services services);

private:
    Services _services;
};

} // namespace app
