#pragma once

#include "app/dashboard/DashboardViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <string_view>

namespace kit {
class TextField;
}

namespace app {

class DashboardLoadingViewController;
class DashboardMuteControlViewController;

// The signed-in user's dashboard: the user's name over the pre-meeting controls, the joining screen
// while a meeting is being joined and the screen that says why the last meeting ended. Its panes (the
// personal meeting, the meeting list, the join panel) take their places around these. Made once from
// its storyboard `StoryboardName`. Main thread only.
class SignedInDashboardViewController final : public DashboardViewController {
public:
    static constexpr std::string_view StoryboardName = "SignedInDashboardViewController";
    static void registerStoryboard();

    void loadView() override;
    void viewDidLoad() override;

    // ---- Outlets ----
    std::shared_ptr<kit::TextField> nameLabel;
    std::shared_ptr<kit::View> loadingContainer;
    std::shared_ptr<kit::View> drawerContainer;

protected:
    std::vector<std::shared_ptr<kit::View>> transitioningViews() const override;
    void dashboardStateChanged(DashboardUIState state) override;

private:
    std::shared_ptr<DashboardLoadingViewController> _loading;
    std::shared_ptr<DashboardMuteControlViewController> _muteControls;
    talvo::TalvoUpdater _updater;
};

} // namespace app
