#pragma once

#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/controllers/TabViewController.h"

#include <functional>
#include <memory>
#include <vector>

namespace kit {
class Button;
}

namespace app {

class PreferencesTabViewModel;

// The preferences window's content: a row of tab buttons over the selected tab. General, Calendar and
// Devices stand in that order; the Calendar tab is present while calendar import is on (a tab that comes
// back stands last); holding the B key five seconds adds a Debug tab at the end, once per window.
// Main thread only.
class PreferencesTabViewController final : public kit::TabViewController {
public:
    static constexpr kit::CGFloat kTabBarHeight = 58;

    PreferencesTabViewController();
    ~PreferencesTabViewController() override;

    const std::shared_ptr<PreferencesTabViewModel>& model() const { return _model; }

    // The tabs the window layout makes; set before the view loads.
    std::shared_ptr<kit::TabViewItem> generalTabViewItem;
    std::shared_ptr<kit::TabViewItem> calendarTabViewItem;
    std::shared_ptr<kit::TabViewItem> devicesTabViewItem;
    std::shared_ptr<kit::TabViewItem> debugTab;
    // Makes the Debug tab's controller when the gesture completes.
    std::function<std::shared_ptr<kit::ViewController>()> makeDebugViewController;

    void loadView() override;
    void viewDidLoad() override;
    void keyDown(const kit::Event& event) override;
    void keyUp(const kit::Event& event) override;
    void didSelect(kit::TabViewItem& item) override;

    // The tab bar's buttons, in the tabs' order.
    const std::vector<std::shared_ptr<kit::Button>>& tabButtons() const { return _tabButtons; }

private:
    void addTab(const std::shared_ptr<kit::TabViewItem>& item);
    void removeTab(const std::shared_ptr<kit::TabViewItem>& item);
    void addDebugTab();
    void rebuildTabBar();
    kit::Rect contentFrame();

    std::shared_ptr<PreferencesTabViewModel> _model;
    talvo::TalvoUpdater _updater;
    talvo::Lifetime _lifetime;
    std::shared_ptr<kit::View> _tabBar;
    std::vector<std::shared_ptr<kit::Button>> _tabButtons;
};

} // namespace app
