#include "app/dashboard/SignedInDashboardViewController.h"

#include "app/dashboard/DashboardLoadingViewController.h"
#include "app/dashboard/DashboardLoadingViewModel.h"
#include "app/dashboard/DashboardMuteControlViewController.h"
#include "app/dashboard/DisconnectReasonViewController.h"
#include "app/services/ContainerProvider.h"
#include "app/ui/foundation/GradientViews.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "app/ui/foundation/ViewAnimations.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

void SignedInDashboardViewController::registerStoryboard()
{
    DisconnectReasonViewController::registerStoryboard();
    const std::string name(StoryboardName);
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<SignedInDashboardViewController>();
                       }}}});
}

void SignedInDashboardViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {960, 540}});
    auto background = std::make_shared<QVXGradientView>();
    drawerContainer = std::make_shared<kit::View>();
    nameLabel = kit::TextField::labelWithString(std::string());
    nameLabel->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 28));
    nameLabel->setTextColor(kit::Color::white());
    nameLabel->setAccessibilityIdentifier("Signed-In User");
    loadingContainer = std::make_shared<kit::View>();
    loadingContainer->setWantsLayer(true);
    auto muteControlsContainer = std::make_shared<kit::View>();
    for (const std::shared_ptr<kit::View>& view :
         {std::shared_ptr<kit::View>(background), std::shared_ptr<kit::View>(nameLabel), loadingContainer,
          muteControlsContainer, drawerContainer}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    fillTo(background, root);
    // The dialogs are stacked above this mark, over everything else; it has no size and takes no click.
    kit::LayoutConstraint::activate({
        nameLabel->centerXAnchor().constraint(root->centerXAnchor()),
        nameLabel->topAnchor().constraint(root->topAnchor(), 96),
        loadingContainer->centerXAnchor().constraint(root->centerXAnchor()),
        loadingContainer->topAnchor().constraint(nameLabel->topAnchor()),
        loadingContainer->widthAnchor().constraint(360),
        loadingContainer->bottomAnchor().constraint(muteControlsContainer->topAnchor(), -16),
        muteControlsContainer->centerXAnchor().constraint(root->centerXAnchor()),
        muteControlsContainer->bottomAnchor().constraint(root->bottomAnchor(), -64),
    });
    dashboardMuteControlsContainer = muteControlsContainer;
    setView(root);
}

void SignedInDashboardViewController::viewDidLoad()
{
    DashboardViewController::viewDidLoad();
    childViewsRelativePositionView = drawerContainer;
    view()->setAccessibilityIdentifier("Signed-In Dashboard");
    auto container = this->container() ? this->container() : appContainer();

    _muteControls = std::make_shared<DashboardMuteControlViewController>();
    _muteControls->setContainer(container);
    const auto& controls = _muteControls->view();
    controls->setTranslatesAutoresizingMaskIntoConstraints(false);
    dashboardMuteControlsContainer->addSubview(controls);
    fillTo(controls, dashboardMuteControlsContainer);
    addChild(_muteControls);

    _loading = std::make_shared<DashboardLoadingViewController>();
    _loading->setContainer(container);
    embedLoadingScreen(_loading, loadingContainer);

    auto name = container->resolveRequired<basecore::UserSessionProtocol>()->fullName();
    std::weak_ptr<kit::TextField> label = nameLabel;
    _updater.keepUpToDate({name}, [label, name] {
        if (auto field = label.lock())
            field->setStringValue(name->value());
    });

    addDialog(std::string(DisconnectReasonViewController::Storyboard));
}

std::vector<std::shared_ptr<kit::View>> SignedInDashboardViewController::transitioningViews() const
{
    return {nameLabel};
}

void SignedInDashboardViewController::dashboardStateChanged(DashboardUIState state)
{
    if (loadingContainer) {
        const bool show = joiningOnScreen(state);
        if (show && loadingContainer->isHidden())
            animateIn(*loadingContainer, 0);
        loadingContainer->setHidden(!show);
    }
}

} // namespace app
