#pragma once

#include "app/ui/foundation/SwitchingViewController.h"
#include "frameworks/common/RecentMeeting.h"
#include "frameworks/common/UpcomingMeeting.h"
#include "frameworks/talvo/Lifetime.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace basecore {
class Container;
}
namespace talvo {
template <typename T> class Property;
}

namespace app {

class MeetingListUIManagerProtocol;

// The two selections of the meeting-list state, for the panel to follow.
class MeetingListNavigationViewModel final {
public:
    explicit MeetingListNavigationViewModel(
        std::shared_ptr<MeetingListUIManagerProtocol> meetingListUIManager);

    const std::shared_ptr<const talvo::Property<std::optional<common::UpcomingMeeting>>>&
    selectedUpcomingMeeting() const
    {
        return _selectedUpcomingMeeting;
    }
    const std::shared_ptr<const talvo::Property<std::optional<common::RecentMeeting>>>&
    selectedRecentMeeting() const
    {
        return _selectedRecentMeeting;
    }

private:
    std::shared_ptr<MeetingListUIManagerProtocol> _meetingListUIManager;
    std::shared_ptr<const talvo::Property<std::optional<common::UpcomingMeeting>>> _selectedUpcomingMeeting;
    std::shared_ptr<const talvo::Property<std::optional<common::RecentMeeting>>> _selectedRecentMeeting;
};

// The meeting panel: the tabbed lists while no meeting is selected, else the selected meeting's page,
// made anew for every selection with a model of its kind. The lists are made once and kept (their tab
// and scroll position with them) while a page shows. Main thread only.
class MeetingListNavigationViewController final : public SwitchingViewController {
public:
    static constexpr std::string_view StoryboardName = "MeetingListNavigationViewController";
    static constexpr std::string_view kListChild = "MeetingListViewController";
    static constexpr std::string_view kUpcomingDetailChild = "MeetingDetailViewController-Upcoming";
    static constexpr std::string_view kRecentDetailChild = "MeetingDetailViewController-Recent";
    static void registerStoryboard();

    // Null: the application's container.
    explicit MeetingListNavigationViewController(std::shared_ptr<basecore::Container> container = nullptr);

    const std::shared_ptr<MeetingListNavigationViewModel>& model() const { return _model; }

    void viewDidLoad() override;

private:
    void updateChild();

    std::shared_ptr<basecore::Container> _container;
    std::shared_ptr<MeetingListNavigationViewModel> _model;
    talvo::Lifetime _lifetime;
};

} // namespace app
