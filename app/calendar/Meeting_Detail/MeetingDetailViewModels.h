#pragma once

#include "app/calendar/Meeting_Detail/AbstractMeetingDetailViewModel.h"
#include "frameworks/basecore/Cluster.h"
#include "frameworks/common/RecentMeeting.h"
#include "frameworks/talvo/ManuallyRecalculatedDerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>
#include <string>

namespace basecore {
class AppOwnerFeatureManagerProtocol;
class OutOfMeetingClusterProviderProtocol;
class Resolver;
class UserSessionProtocol;
} // namespace basecore
namespace clientcore {
class MeetingStartSource;
}
namespace common {
class RecentMeetingManagerProtocol;
}
namespace foundation {
class Timer;
}

namespace app {

class ZelkMeetingJoinManagerProtocol;

// What both detail models share: the services of the join and the texts every page shows, filled by
// each kind of model when it is made. A meeting joins on the cluster it names when that is one of the
// service's https clusters, else on the out-of-meeting cluster current at the moment of the join.
class MeetingDetailViewModelBase : public AbstractMeetingDetailViewModel {
public:
    struct Services {
        std::shared_ptr<MeetingListUIManagerProtocol> meetingListUIManager;
        std::shared_ptr<ZelkMeetingJoinManagerProtocol> zelkMeetingJoinManager;
        std::shared_ptr<basecore::OutOfMeetingClusterProviderProtocol> outofMeetingClusterProvider;
        std::shared_ptr<basecore::UserSessionProtocol> userSession;
        std::shared_ptr<basecore::AppOwnerFeatureManagerProtocol> featureManager;
        std::shared_ptr<common::RecentMeetingManagerProtocol> recentMeetingManager;
    };
    // Every service must be registered; a missing one stops the program.
    static Services servicesFrom(basecore::Resolver& resolver);

    std::shared_ptr<MeetingListUIManagerProtocol> meetingListUIManager() const override
    {
        return _services.meetingListUIManager;
    }
    Text title() const override { return _title; }
    Text meetingID() const override { return _meetingID; }
    Text passcode() const override { return _passcode; }
    Text day() const override { return _day; }
    Text time() const override { return _time; }
    Text dateTimeLabel() const override { return _dateTimeLabel; }
    Text goBackText() const override { return _goBackText; }
    const basecore::EventWithHistoryAndMetadata<bool>& mergeJoinButtons() const override;
    const std::optional<basecore::Cluster>& cluster() const { return _cluster; }

    // Clears both selections; the panel goes back to its lists.
    void back();

    // "N/A", for a meeting without a passcode.
    static std::string noPasscodeText();
    static std::string longDate(foundation::WallTime time);
    static std::string shortTime(foundation::WallTime time);

protected:
    explicit MeetingDetailViewModelBase(Services services);
    void fill(const std::string& title, const std::string& meetingID, const std::string& shownPasscode,
              const std::optional<std::string>& clusterWebURL, std::string day, std::string time,
              std::string dateTimeLabel, std::string goBackText);
    // The join every page makes: an explicitly chosen mode skips the join delay.
    void join(const std::string& meetingID, const std::string& passcode, ZelkJoinMode joinMode,
              const clientcore::MeetingStartSource& source);

    Services _services;

private:
    static std::shared_ptr<talvo::StoredProperty<std::string>> text(std::string value);

    Text _title, _meetingID, _passcode, _day, _time, _dateTimeLabel, _goBackText;
    std::optional<basecore::Cluster> _cluster;
};

// The page of a meeting of the Upcoming tab: also its organiser ("Me" without one), its attendees one a
// line, and whether it runs now, looked at every second while the page is open.
class UpcomingMeetingDetailViewModel final
    : public MeetingDetailViewModelBase,
      public UpcomingMeetingDetails,
      public std::enable_shared_from_this<UpcomingMeetingDetailViewModel> {
public:
    using Text = AbstractMeetingDetailViewModel::Text;

    // For the upcoming meeting selected now, which must be there.
    static std::shared_ptr<UpcomingMeetingDetailViewModel> create();
    static std::shared_ptr<UpcomingMeetingDetailViewModel> create(Services services);
    ~UpcomingMeetingDetailViewModel() override;

    const common::UpcomingMeeting& meeting() const override { return _meeting; }
    Text moderator() const override { return _moderator; }
    Text attendeesTitle() const override { return _attendeesTitle; }
    Text attendees() const override { return _attendees; }
    std::shared_ptr<const talvo::Property<bool>> nowVisible() const override { return _isNow; }
    std::shared_ptr<const talvo::Property<bool>> isNow() const override { return _isNow; }
    void join(ZelkJoinMode joinMode) override;

    // The timer's action.
    void updateIsNow();
    static std::string attendeesTitleFor(std::size_t count);

private:
    UpcomingMeetingDetailViewModel(Services services, common::UpcomingMeeting meeting);

    common::UpcomingMeeting _meeting;
    Text _moderator, _attendeesTitle, _attendees;
    std::shared_ptr<talvo::ManuallyRecalculatedDerivedProperty<bool>> _isNow;
    std::shared_ptr<foundation::Timer> _updateTimer;
};

// The page of a meeting of the Recent tab: when it was last joined; it joins with the passcode kept
// for it.
class RecentMeetingDetailViewModel final : public MeetingDetailViewModelBase {
public:
    // For the recent meeting selected now, which must be there.
    static std::shared_ptr<RecentMeetingDetailViewModel> create();
    static std::shared_ptr<RecentMeetingDetailViewModel> create(Services services);

    const common::RecentMeeting& meeting() const { return _meeting; }
    void join(ZelkJoinMode joinMode) override;

private:
    RecentMeetingDetailViewModel(Services services, common::RecentMeeting meeting);

    common::RecentMeeting _meeting;
    std::string _storedPasscode;
};

} // namespace app
