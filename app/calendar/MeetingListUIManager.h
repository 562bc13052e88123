#pragma once

#include "app/calendar/MeetingListUIManagerProtocol.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <string_view>

namespace basecore {
class UserDefaultsProtocol;
class UserSessionProtocol;
} // namespace basecore

namespace app {

// The application's one meeting-list state. The tab is read from the defaults at start (anything but
// "upcoming" or "recent" counts as Upcoming and is left as it is until the next choice); a sign-in
// during the run chooses Upcoming again, a sign-out drops both selections and keeps the tab. Selections
// are never stored.
class MeetingListUIManager final : public MeetingListUIManagerProtocol,
                                   public std::enable_shared_from_this<MeetingListUIManager> {
public:
    static constexpr std::string_view meetingListTabUserDefaultKey = "MeetingListTabUserDefaultKey";

    static std::shared_ptr<MeetingListUIManager>
    create(std::shared_ptr<basecore::UserSessionProtocol> userSession,
           std::shared_ptr<basecore::UserDefaultsProtocol> defaults);

    std::shared_ptr<const talvo::Property<MeetingListTab>> selectedTab() const override
    {
        return _selectedTab;
    }
    std::shared_ptr<const talvo::Property<std::optional<common::UpcomingMeeting>>>
    selectedUpcomingMeeting() const override
    {
        return _selectedUpcomingMeeting;
    }
    std::shared_ptr<const talvo::Property<std::optional<common::RecentMeeting>>>
    selectedRecentMeeting() const override
    {
        return _selectedRecentMeeting;
    }
    void setSelectedTab(MeetingListTab tab) override;
    void setSelectedUpcomingMeeting(std::optional<common::UpcomingMeeting> meeting) override;
    void setSelectedRecentMeeting(std::optional<common::RecentMeeting> meeting) override;

private:
    MeetingListUIManager(std::shared_ptr<basecore::UserSessionProtocol> userSession,
                         std::shared_ptr<basecore::UserDefaultsProtocol> defaults);
    void start();
    void updateSelectedTabOnSignIn(bool signedIn);
    void resetUIOnSignOut(bool signedIn);
    void readSelectedTabFromUserDefaults();

    std::shared_ptr<basecore::UserSessionProtocol> _userSession;
    std::shared_ptr<basecore::UserDefaultsProtocol> _defaults;
    std::shared_ptr<talvo::StoredProperty<MeetingListTab>> _selectedTab;
    std::shared_ptr<talvo::StoredProperty<std::optional<common::UpcomingMeeting>>> _selectedUpcomingMeeting;
    std::shared_ptr<talvo::StoredProperty<std::optional<common::RecentMeeting>>> _selectedRecentMeeting;
    std::shared_ptr<const talvo::Property<bool>> _isSignedIn;
    talvo::Lifetime _lifetime;
};

} // namespace app
