#pragma once

#include "app/calendar/MeetingListUIManagerProtocol.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/controllers/ViewController.h"

#include <map>
#include <memory>
#include <optional>
#include <string_view>

namespace basecore {
class Container;
}
namespace kit {
class ImageView;
class LayoutConstraint;
} // namespace kit

namespace app {

class FTUEButton;
class HypertextLabel;
class MeetingListTabsViewModel;
class SimpleButton;
class SwitchingViewController;

// The meeting panel's tab bar over its list: the Upcoming and Recent tabs with a green bar under the
// chosen one, "+ ADD" (the scheduling page in the browser), and the reminder banner that slides in under
// the bar while the calendar needs the user (not connected, Outlook not running, Outlook not allowed),
// its icon springing in once it is there. The list area holds one list per tab, made when first shown
// and kept; the tab shown is the meeting-list state's, at start and after every change. Main thread only.
class MeetingListTabsViewController final : public kit::ViewController {
public:
    static constexpr std::string_view StoryboardName = "MeetingListTabsViewController";
    static void registerStoryboard();

    // Null: the application's container.
    explicit MeetingListTabsViewController(std::shared_ptr<basecore::Container> container = nullptr);
    ~MeetingListTabsViewController() override;

    const std::shared_ptr<MeetingListTabsViewModel>& model() const { return _model; }
    const std::shared_ptr<SwitchingViewController>& switchingViewController() const
    {
        return _switchingViewController;
    }

    // Outlets.
    std::shared_ptr<SimpleButton> addButton;
    std::shared_ptr<SimpleButton> upcomingButton;
    std::shared_ptr<SimpleButton> recentButton;
    std::shared_ptr<kit::View> border;
    std::shared_ptr<kit::View> currentTabIndicator;
    std::shared_ptr<kit::LayoutConstraint> currentTabIndicatorLeftConstraint;
    std::shared_ptr<kit::View> reminderBanner;
    std::shared_ptr<kit::ImageView> reminderBannerImageView;
    std::shared_ptr<HypertextLabel> reminderBannerLabel;
    std::shared_ptr<FTUEButton> reminderBannerFTUEButton;
    std::shared_ptr<kit::LayoutConstraint> reminderBannerBottomConstraint;
    std::shared_ptr<kit::View> listContainer;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;

    void onClickTab(SimpleButton& sender);
    void reminderBannerButtonClicked();
    // Whether the banner was last asked to show; its slide may still run.
    bool reminderBannerShown() const { return _reminderBannerShown; }

private:
    void embedListContainer();
    void setUpTabs();
    void followSelectedTab();
    void updateCurrentTabIndicatorPosition();
    void animateReminderBannerHeight(bool visible);
    void animateReminderBannerImageView();

    std::shared_ptr<basecore::Container> _container;
    std::shared_ptr<MeetingListTabsViewModel> _model;
    std::shared_ptr<SwitchingViewController> _switchingViewController;
    std::optional<std::map<MeetingListTab, std::shared_ptr<SimpleButton>>> _tabToButton;
    std::map<const SimpleButton*, MeetingListTab> _buttonToTab;
    bool _reminderBannerShown = false;
    talvo::Lifetime _lifetime;
    talvo::TalvoUpdater _updater;
};

} // namespace app
