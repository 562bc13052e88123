#pragma once

#include "app/calendar/Meeting_List/MeetingListViewModel.h"
#include "frameworks/common/RecentMeeting.h"
#include "frameworks/talvo/DerivedProperty.h"

#include <memory>
#include <optional>
#include <string>

namespace common {
class RecentMeetingManagerProtocol;
}

namespace app {

class MeetingListUIManagerProtocol;
class RecentMeetingListViewModel;

// One meeting of the Recent tab: its title, "Last joined at 3:45 PM" (the time of day only, also for an
// earlier day) and its join, on the cluster the record names when that is one of the service's https
// clusters, else on the out-of-meeting cluster.
class RecentMeetingEntry final : public AnyMeetingEntry {
public:
    static constexpr kit::CGFloat kRowHeight = 65;

    RecentMeetingEntry(common::RecentMeeting meeting, std::optional<std::string> passcode,
                       const std::shared_ptr<RecentMeetingListViewModel>& parentModel);

    kit::CGFloat rowHeight() const override { return kRowHeight; }
    const std::string& title() const override { return _title; }
    const std::optional<std::string>& meetingID() const override { return _meetingID; }
    const std::optional<std::string>& passcode() const override { return _passcode; }
    const std::optional<basecore::Cluster>& cluster() const override { return _cluster; }
    const clientcore::MeetingStartSource& source() const override;
    const basecore::EventWithHistoryAndMetadata<bool>& mergeJoinButtons() const override;
    const std::optional<kit::Color>& backgroundColor() const override { return _backgroundColor; }
    const std::optional<kit::Color>& textColor() const override { return _textColor; }
    const std::string& dateString() const override { return _dateString; }
    void join(ZelkJoinMode joinMode) override;
    void select() override;

    const common::RecentMeeting& recentMeeting() const { return _recentMeeting; }
    foundation::WallTime joinTime() const { return _recentMeeting.joinTime; }

    static std::string dateStringFor(foundation::WallTime joinTime);

private:
    std::weak_ptr<RecentMeetingListViewModel> _parentModel;
    common::RecentMeeting _recentMeeting;
    std::string _title;
    std::optional<std::string> _meetingID;
    std::optional<std::string> _passcode;
    std::optional<basecore::Cluster> _cluster;
    std::string _dateString;
    std::optional<kit::Color> _backgroundColor;
    std::optional<kit::Color> _textColor;
    // Keeps the list's merge-join-buttons event alive for the row.
    std::shared_ptr<basecore::AppOwnerFeatureManagerProtocol> _featureManager;
};

// The Recent tab's list: the meetings the user joined, the last joined first, rebuilt as new rows on
// every change of the recent-meeting manager's list. Main thread only.
class RecentMeetingListViewModel final : public MeetingListViewModel,
                                         public std::enable_shared_from_this<RecentMeetingListViewModel> {
public:
    struct Services {
        MeetingListViewModel::Services base;
        std::shared_ptr<common::RecentMeetingManagerProtocol> recentMeetingManager;
        std::shared_ptr<MeetingListUIManagerProtocol> meetingListUIManager;
    };
    // Every service must be registered; a missing one stops the program.
    static Services servicesFrom(basecore::Resolver& resolver);
    // From the application's container.
    static std::shared_ptr<RecentMeetingListViewModel> create();
    static std::shared_ptr<RecentMeetingListViewModel> create(Services services);

    std::shared_ptr<const talvo::Property<Rows>> meetings() const override { return _meetings; }
    const std::shared_ptr<MeetingListUIManagerProtocol>& meetingListUIManager() const
    {
        return _services.meetingListUIManager;
    }

private:
    explicit RecentMeetingListViewModel(Services services);
    Rows createMeetingList(const std::vector<common::RecentMeeting>& meetings);

    Services _services;
    std::shared_ptr<talvo::DerivedProperty<Rows>> _meetings;
};

} // namespace app
