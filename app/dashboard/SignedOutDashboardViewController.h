#pragma once

#include "app/dashboard/DashboardViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <string_view>

namespace kit {
class LayoutConstraint;
class TextField;
} // namespace kit

namespace app {

class JoinViewController;
class QVXGradientView;
class SignedOutDashboardViewModel;
class SimpleButton;

// The guest's dashboard: on the gradient, the join form with the pre-meeting controls under it and the
// "Have an account? Sign in" button, the user's self view beside the form; the joining screen in their
// place while a meeting is being joined;
// the screen that says why the last meeting ended over everything. Each time it comes on screen after
// the sign-in screen closed (and at first), the gradient card covers the whole dashboard and shrinks
// back into its box. Made once from its storyboard
// `StoryboardName`. Main thread only.
class SignedOutDashboardViewController final : public DashboardViewController {
public:
    static constexpr std::string_view StoryboardName = "SignedOutDashboardViewController";
    static void registerStoryboard();

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewDidDisappear() override;
    // The dashboards' Touch Bar, of this dashboard's kind.
    std::shared_ptr<kit::TouchBar> makeTouchBar() override;

    const std::shared_ptr<JoinViewController>& joinViewController() const { return _join; }
    const std::shared_ptr<SignedOutDashboardViewModel>& model() const { return _model; }

    // ---- Outlets ----
    std::shared_ptr<kit::TextField> title;
    std::shared_ptr<kit::View> joinContainer;
    // The join form's leading constraint, which the device drawer moves.
    std::shared_ptr<kit::LayoutConstraint> joinContainerLeadingConstraint;
    std::shared_ptr<SimpleButton> signInButton;
    std::shared_ptr<QVXGradientView> gradient;
    // The card's resting box; the full-screen set is built in `viewDidLoad`.
    std::vector<std::shared_ptr<kit::LayoutConstraint>> gradientBoxConstraints;

protected:
    std::vector<std::shared_ptr<kit::View>> transitioningViews() const override;
    std::shared_ptr<kit::View> slidingView() const override;

private:
    void animateInIfNecessary();
    void animateGradientShrink();

    std::shared_ptr<SignedOutDashboardViewModel> _model;
    std::vector<std::shared_ptr<kit::LayoutConstraint>> _gradientFullScreenConstraints;
    talvo::TalvoUpdater _updater;
    std::shared_ptr<JoinViewController> _join;
};

} // namespace app
