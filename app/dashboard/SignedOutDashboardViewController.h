#pragma once

#include "app/dashboard/DashboardViewController.h"

#include <memory>
#include <string_view>

namespace kit {
class TextField;
}

namespace app {

class DashboardLoadingViewController;
class DashboardMuteControlViewController;
class JoinViewController;
class SimpleButton;

// The guest's dashboard: on the gradient, the join form with the pre-meeting controls under it and the
// "Have an account? Sign in" button; the joining screen in their place while a meeting is being joined;
// the screen that says why the last meeting ended over everything. Made once from its storyboard
// `StoryboardName`. Main thread only.
class SignedOutDashboardViewController final : public DashboardViewController {
public:
    static constexpr std::string_view StoryboardName = "SignedOutDashboardViewController";
    static void registerStoryboard();

    void loadView() override;
    void viewDidLoad() override;

    const std::shared_ptr<JoinViewController>& joinViewController() const { return _join; }
    const std::shared_ptr<DashboardLoadingViewController>& loadingViewController() const { return _loading; }
    const std::shared_ptr<DashboardMuteControlViewController>& muteControls() const { return _muteControls; }

    // ---- Outlets ----
    std::shared_ptr<kit::TextField> title;
    std::shared_ptr<kit::View> joinContainer;
    std::shared_ptr<kit::View> loadingContainer;
    std::shared_ptr<kit::View> drawerContainer;
    std::shared_ptr<SimpleButton> signInButton;

protected:
    std::vector<std::shared_ptr<kit::View>> transitioningViews() const override;
    void dashboardStateChanged(DashboardUIState state) override;

private:
    std::shared_ptr<JoinViewController> _join;
    std::shared_ptr<DashboardLoadingViewController> _loading;
    std::shared_ptr<DashboardMuteControlViewController> _muteControls;
};

} // namespace app
