#include "app/dashboard/SignedOutDashboardViewController.h"

#include "app/dashboard/DashboardLoadingViewController.h"
#include "app/dashboard/DashboardLoadingViewModel.h"
#include "app/dashboard/DashboardMuteControlViewController.h"
#include "app/dashboard/DisconnectReasonViewController.h"
#include "app/joinui/JoinViewController.h"
#include "app/services/ContainerProvider.h"
#include "app/session/SignInUIManager.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/GradientViews.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "app/ui/foundation/ViewAnimations.h"
#include "frameworks/basecore/Container.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

void SignedOutDashboardViewController::registerStoryboard()
{
    DisconnectReasonViewController::registerStoryboard();
    JoinViewController::registerStoryboard();
    const std::string name(StoryboardName);
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<SignedOutDashboardViewController>();
                       }}}});
}

void SignedOutDashboardViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {960, 540}});
    auto background = std::make_shared<QVXGradientView>();
    drawerContainer = std::make_shared<kit::View>();
    joinContainer = std::make_shared<kit::View>();
    joinContainer->setWantsLayer(true);
    loadingContainer = std::make_shared<kit::View>();
    loadingContainer->setWantsLayer(true);
    auto muteControlsContainer = std::make_shared<kit::View>();
    title =
        kit::TextField::labelWithString(foundation::localized("Join a Meeting", "guest dashboard - title"));
    title->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 28));
    title->setTextColor(kit::Color::white());
    signInButton = SimpleButton::create();
    for (const std::shared_ptr<kit::View>& view :
         {std::shared_ptr<kit::View>(background), std::shared_ptr<kit::View>(title), joinContainer,
          loadingContainer, muteControlsContainer, std::shared_ptr<kit::View>(signInButton),
          drawerContainer}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    fillTo(background, root);
    // The dialogs are stacked above this mark, over everything else; it has no size and takes no click.
    kit::LayoutConstraint::activate({
        title->centerXAnchor().constraint(root->centerXAnchor()),
        title->bottomAnchor().constraint(joinContainer->topAnchor(), -28),
        joinContainer->centerXAnchor().constraint(root->centerXAnchor()),
        joinContainer->centerYAnchor().constraint(root->centerYAnchor(), -10),
        joinContainer->widthAnchor().constraint(320),
        loadingContainer->centerXAnchor().constraint(root->centerXAnchor()),
        loadingContainer->topAnchor().constraint(title->topAnchor()),
        loadingContainer->widthAnchor().constraint(360),
        loadingContainer->bottomAnchor().constraint(muteControlsContainer->topAnchor(), -16),
        muteControlsContainer->centerXAnchor().constraint(root->centerXAnchor()),
        muteControlsContainer->topAnchor().constraint(joinContainer->bottomAnchor(), 28),
        signInButton->centerXAnchor().constraint(root->centerXAnchor()),
        signInButton->bottomAnchor().constraint(root->bottomAnchor(), -24),
    });
    dashboardMuteControlsContainer = muteControlsContainer;
    setView(root);
}

void SignedOutDashboardViewController::viewDidLoad()
{
    DashboardViewController::viewDidLoad();
    childViewsRelativePositionView = drawerContainer;
    view()->setAccessibilityIdentifier("Guest Dashboard");
    auto container = this->container() ? this->container() : appContainer();

    _muteControls = std::make_shared<DashboardMuteControlViewController>();
    _muteControls->setContainer(container);
    const auto& controls = _muteControls->view();
    controls->setTranslatesAutoresizingMaskIntoConstraints(false);
    dashboardMuteControlsContainer->addSubview(controls);
    fillTo(controls, dashboardMuteControlsContainer);
    addChild(_muteControls);

    _join = kit::Storyboard::named(std::string(JoinViewController::WindowStoryboard))
                ->instantiateInitialControllerAs<JoinViewController>();
    _join->setContainer(container);
    const auto& form = _join->view();
    form->setTranslatesAutoresizingMaskIntoConstraints(false);
    joinContainer->addSubview(form);
    fillTo(form, joinContainer);
    addChild(_join);

    _loading = std::make_shared<DashboardLoadingViewController>();
    _loading->setContainer(container);
    embedLoadingScreen(_loading, loadingContainer);

    signInButton->text->connect(foundation::localized("Have an account? Sign in"));
    signInButton->textColor->connect(ButtonStateSet<kit::Color>::all(kit::Color::white()));
    signInButton->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 14));
    signInButton->backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(std::nullopt));
    signInButton->updateTextFontAndAlignment();
    std::weak_ptr<SignInUIManagerProtocol> signIn = container->resolveRequired<SignInUIManagerProtocol>();
    signInButton->setAction([signIn](kit::Control&) {
        if (auto manager = signIn.lock())
            manager->showSignInUI();
    });

    addDialog(std::string(DisconnectReasonViewController::Storyboard));
}

std::vector<std::shared_ptr<kit::View>> SignedOutDashboardViewController::transitioningViews() const
{
    return {title, joinContainer, signInButton};
}

void SignedOutDashboardViewController::dashboardStateChanged(DashboardUIState state)
{
    // Outside a join the joining screen takes no clicks from what lies under it.
    if (loadingContainer) {
        const bool show = joiningOnScreen(state);
        if (show && loadingContainer->isHidden())
            animateIn(*loadingContainer, 0);
        loadingContainer->setHidden(!show);
    }
}

} // namespace app
