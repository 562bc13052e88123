#include "app/dashboard/SignedInDashboardViewController.h"

#include "app/dashboard/DashboardDeviceSelectionViewController.h"
#include "app/dashboard/DashboardLoadingViewController.h"
#include "app/dashboard/DashboardLoadingViewModel.h"
#include "app/dashboard/DashboardMuteControlViewController.h"
#include "app/dashboard/DisconnectReasonViewController.h"
#include "app/dashboard/PersonalMeetingViewController.h"
#include "app/dashboard/SessionExpiredPrompt.h"
#include "app/dashboard/SignedInDashboardViewModel.h"
#include "app/devices/CoachingDialogPresenter.h"
#include "app/joinui/DashboardJoinViewController.h"
#include "app/maintenance/FeedbackSurveyViewController.h"
#include "app/services/ContainerProvider.h"
#include "app/ui/foundation/GradientViews.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "app/ui/foundation/ViewAnimations.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/Window.h"
#include "platform/kit/alerts/Alert.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

void SignedInDashboardViewController::registerStoryboard()
{
    DisconnectReasonViewController::registerStoryboard();
    FeedbackSurveyViewController::registerStoryboard();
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
    deviceSelectionContainer = makeDeviceDrawerArea();
    nameLabel = kit::TextField::labelWithString(std::string());
    nameLabel->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 28));
    nameLabel->setTextColor(kit::Color::white());
    nameLabel->setAccessibilityIdentifier("Signed-In User");
    loadingContainer = std::make_shared<kit::View>();
    loadingContainer->setWantsLayer(true);
    auto muteControlsContainer = std::make_shared<kit::View>();
    personalMeetingContainer = std::make_shared<kit::View>();
    personalMeetingContainer->setWantsLayer(true);
    joinContainer = std::make_shared<kit::View>();
    joinContainer->setWantsLayer(true);
    // The right-hand area, beside the cards, in which the name and the controls are centred.
    auto stage = std::make_shared<kit::View>();
    for (const std::shared_ptr<kit::View>& view :
         {std::shared_ptr<kit::View>(background), stage, personalMeetingContainer, joinContainer,
          std::shared_ptr<kit::View>(nameLabel), loadingContainer, muteControlsContainer,
          deviceSelectionContainer, drawerContainer}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    fillTo(background, root);
    // The dialogs are stacked above this mark, over everything else; it has no size and takes no click.
    kit::LayoutConstraint::activate({
        personalMeetingContainer->leadingAnchor().constraint(root->leadingAnchor(), 40),
        personalMeetingContainer->topAnchor().constraint(root->topAnchor(), 40),
        joinContainer->leadingAnchor().constraint(personalMeetingContainer->leadingAnchor()),
        joinContainer->topAnchor().constraint(personalMeetingContainer->bottomAnchor(), 20),
        stage->leadingAnchor().constraint(personalMeetingContainer->trailingAnchor(), 20),
        stage->trailingAnchor().constraint(root->trailingAnchor()),
        stage->topAnchor().constraint(root->topAnchor()),
        stage->bottomAnchor().constraint(root->bottomAnchor()),
        nameLabel->centerXAnchor().constraint(stage->centerXAnchor()),
        nameLabel->topAnchor().constraint(root->topAnchor(), 96),
        loadingContainer->centerXAnchor().constraint(stage->centerXAnchor()),
        loadingContainer->topAnchor().constraint(nameLabel->topAnchor()),
        loadingContainer->widthAnchor().constraint(360),
        loadingContainer->bottomAnchor().constraint(muteControlsContainer->topAnchor(), -16),
        muteControlsContainer->centerXAnchor().constraint(stage->centerXAnchor()),
        muteControlsContainer->bottomAnchor().constraint(root->bottomAnchor(), -64),
    });
    placeDeviceDrawerArea(deviceSelectionContainer, root);
    dashboardMuteControlsContainer = muteControlsContainer;
    avAccessAlertContainer = AVAccessAlertContainer::below(root, muteControlsContainer);
    setView(root);
}

void SignedInDashboardViewController::viewDidLoad()
{
    DashboardViewController::viewDidLoad();
    childViewsRelativePositionView = drawerContainer;
    view()->setAccessibilityIdentifier("Signed-In Dashboard");
    auto container = this->container() ? this->container() : appContainer();
    _model = SignedInDashboardViewModel::create(SignedInDashboardViewModel::servicesFrom(*container));

    _personalMeeting = std::make_shared<PersonalMeetingViewController>(container);
    const auto& card = _personalMeeting->view();
    card->setTranslatesAutoresizingMaskIntoConstraints(false);
    personalMeetingContainer->addSubview(card);
    fillTo(card, personalMeetingContainer);
    addChild(_personalMeeting);

    _joinPanel = std::make_shared<DashboardJoinViewController>(container);
    const auto& panel = _joinPanel->view();
    panel->setTranslatesAutoresizingMaskIntoConstraints(false);
    joinContainer->addSubview(panel);
    fillTo(panel, joinContainer);
    addChild(_joinPanel);

    _muteControls = std::make_shared<DashboardMuteControlViewController>();
    _muteControls->setContainer(container);
    const auto& controls = _muteControls->view();
    controls->setTranslatesAutoresizingMaskIntoConstraints(false);
    dashboardMuteControlsContainer->addSubview(controls);
    fillTo(controls, dashboardMuteControlsContainer);
    addChild(_muteControls);

    _deviceDrawer = embedDeviceDrawer(*this, deviceSelectionContainer, container);

    _loading = std::make_shared<DashboardLoadingViewController>();
    _loading->setContainer(container);
    _coachingDialogs = std::make_shared<CoachingDialogPresenter>(
        std::static_pointer_cast<kit::ViewController>(shared_from_this()), container);
    embedLoadingScreen(_loading, loadingContainer);

    auto name = container->resolveRequired<basecore::UserSessionProtocol>()->fullName();
    std::weak_ptr<kit::TextField> label = nameLabel;
    _updater.keepUpToDate({name}, [label, name] {
        if (auto field = label.lock())
            field->setStringValue(name->value());
    });

    _accessTooltip = avAccessAlertContainer.embed(*this, container, _model->avAccessAlertContainerIsVisible(),
                                                  _model->avAccessAlertContainerPlacementOffsets(), _updater);

    addDialog(std::string(DisconnectReasonViewController::Storyboard));
    addDialog(std::string(FeedbackSurveyViewController::Storyboard));

    std::weak_ptr<SignedInDashboardViewModel> weakModel = _model;
    _sessionExpiredPrompt =
        std::make_shared<SessionExpiredPrompt>(_model->needForceLogoutPrompt(), [weakModel] {
            if (auto model = weakModel.lock())
                model->forceLogoutPromptAcknowledged();
        });
    std::weak_ptr<SignedInDashboardViewController> weakSelf =
        std::static_pointer_cast<SignedInDashboardViewController>(shared_from_this());
    _updater.keepUpToDate({_model->needForceLogoutPrompt()}, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->_sessionExpiredPrompt->showIfOwed(self->view()->window());
    });
}

void SignedInDashboardViewController::viewDidAppear()
{
    DashboardViewController::viewDidAppear();
    _model->updateVisiblity(true);
    if (auto window = view()->window())
        window->makeFirstResponder(view().get());
    // A prompt owed while the dashboard was in no window shows now.
    _sessionExpiredPrompt->showIfOwed(view()->window());
}

void SignedInDashboardViewController::viewDidDisappear()
{
    DashboardViewController::viewDidDisappear();
    _model->updateVisiblity(false);
}

std::vector<std::shared_ptr<kit::View>> SignedInDashboardViewController::transitioningViews() const
{
    return {nameLabel, personalMeetingContainer, joinContainer};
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
