/*
 * Builds the guest dashboard's views and constraints in code, then ties them to a view model made
 * from the service container. loadView lays out the tree and viewDidLoad fills it: the join form,
 * the shared pre-meeting controls, the sign-in button and two dialogs. The appear and disappear
 * calls are passed to the model, whose animateIn value comes back through the updater and starts
 * the gradient's shrink. That shrink swaps two sets of constraints on the same four edges, so one
 * set has to be released before the other is activated. registerStoryboard has to run before a
 * controller is loaded, because viewDidLoad looks up the child screens by storyboard name.
 */
#include "app/dashboard/SignedOutDashboardViewController.h"

#include "app/dashboard/DashboardDeviceSelectionViewController.h"
#include "app/dashboard/DashboardLoadingViewController.h"
#include "app/dashboard/DashboardLoadingViewModel.h"
#include "app/dashboard/DashboardMuteControlViewController.h"
#include "app/dashboard/DashboardSelfView.h"
#include "app/dashboard/DisconnectReasonViewController.h"
#include "app/dashboard/SignedOutDashboardViewModel.h"
#include "app/devices/CoachingDialogPresenter.h"
#include "app/joinui/JoinViewController.h"
#include "app/maintenance/FeedbackSurveyViewController.h"
#include "app/services/ContainerProvider.h"
#include "app/session/SignInUIManager.h"
#include "app/touchbar/TouchBarDashboardView.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/GradientViews.h"
#include "app/ui/foundation/ImageHelpers.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "app/ui/foundation/ViewAnimations.h"
#include "app/video/Self_View/UniversalSelfViewController.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/Property.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/Accessibility.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

namespace {
// The gradient card's margin inside the window.
constexpr kit::CGFloat kCardInset = 12;
constexpr kit::CGFloat kJoinFormWidth = 320;
// The self view's size and its gap to where the join form rests (less the drawer's open constant).
constexpr kit::CGFloat kSelfViewWidth = 240;
// Keeps the self view at 16:9 with the width above: 240 * 9 / 16 = 135.
constexpr kit::CGFloat kSelfViewHeight = 135;
constexpr kit::CGFloat kSelfViewGap = 20;
} // namespace

// The child storyboards are registered on each call, ahead of the check that guards this
// controller's own entry, so a repeated call returns early without registering this name twice.
void SignedOutDashboardViewController::registerStoryboard()
{
    DisconnectReasonViewController::registerStoryboard();
    FeedbackSurveyViewController::registerStoryboard();
    JoinViewController::registerStoryboard();
    const std::string name(StoryboardName);
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<SignedOutDashboardViewController>();
                       }}}});
}

// Runs before there is a model, so nothing here may read `_model`. The containers that are not
// created here must exist once makePreMeetingViews returns, since the loop below dereferences each
// of them.
void SignedOutDashboardViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {960, 540}});
    gradient = std::make_shared<QVXGradientView>();
    makePreMeetingViews();
    joinContainer = std::make_shared<kit::View>();
    joinContainer->setWantsLayer(true);
    // The join form rests at the drawer's open leading constant from this mark, which stands so that
    // the form is centred; the drawer moves the constant to slide the form out and back.
    auto joinLane = std::make_shared<kit::View>();
    joinLane->setHidden(true);
    title =
        kit::TextField::labelWithString(foundation::localized("Join a Meeting", "guest dashboard - title"));
    title->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 28));
    title->setTextColor(kit::Color::white());
    signInButton = SimpleButton::create();
    // The order is back to front: the gradient goes in first to lie behind everything, and the
    // drawer last to lie over the rest. Each view must be under `root` before the constraints that
    // relate them are activated, and its autoresizing mask is turned off so that it adds no
    // constraints that fight the explicit ones.
    for (const std::shared_ptr<kit::View>& view :
         {std::shared_ptr<kit::View>(gradient), joinLane, selfViewContainer, dimmableSelfViewOverlay,
          std::shared_ptr<kit::View>(title), joinContainer, loadingContainer, dashboardMuteControlsContainer,
          std::shared_ptr<kit::View>(signInButton), deviceSelectionContainer, drawerContainer}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    // Kept in a member because animateGradientShrink releases and restores this set. The bottom
    // and trailing constants are negative to move those edges inwards: in the initial 960 by 540
    // root the card is 936 by 516.
    gradientBoxConstraints = {
        gradient->topAnchor().constraint(root->topAnchor(), kCardInset),
        gradient->bottomAnchor().constraint(root->bottomAnchor(), -kCardInset),
        gradient->leadingAnchor().constraint(root->leadingAnchor(), kCardInset),
        gradient->trailingAnchor().constraint(root->trailingAnchor(), -kCardInset),
    };
    kit::LayoutConstraint::activate(gradientBoxConstraints);
    // The dialogs are stacked above this mark, over everything else; it has no size and takes no click.
    joinContainerLeadingConstraint = joinContainer->leadingAnchor().constraint(
        joinLane->leadingAnchor(), DashboardDeviceSelectionViewController::leftObjectOpenLeadingConstraint);
    // The join screen takes the title's place while it shows; where the stage is too short for its
    // buttons and consent above the self view, it rises into the room above (rather than squeeze the
    // consent's lines, which resist at the default high priority).
    auto loadingTop = loadingContainer->topAnchor().constraint(title->topAnchor());
    // Just under the default high priority of 750, so this alignment gives way before the content
    // is squeezed. The required constraints still hold: at least 16 below the root's top, and 16
    // above the mute controls.
    loadingTop->setPriority(740);
    // In a root 960 wide the centre is 480. The lane stands at 480 - (160 + open constant), and
    // the form adds the open constant back, so it spans 320 to 640. The self view hangs from the
    // lane and not from the form, so it keeps its horizontal place while the drawer slides the
    // form.
    kit::LayoutConstraint::activate({
        joinLane->leadingAnchor().constraint(
            root->centerXAnchor(),
            -(kJoinFormWidth / 2 + DashboardDeviceSelectionViewController::leftObjectOpenLeadingConstraint)),
        joinLane->topAnchor().constraint(root->topAnchor()),
        joinLane->widthAnchor().constraint(0),
        joinLane->heightAnchor().constraint(0),
        joinContainerLeadingConstraint,
        selfViewContainer->trailingAnchor().constraint(joinLane->leadingAnchor(), -kSelfViewGap),
        selfViewContainer->centerYAnchor().constraint(joinContainer->centerYAnchor()),
        selfViewContainer->widthAnchor().constraint(kSelfViewWidth),
        selfViewContainer->heightAnchor().constraint(kSelfViewHeight),
        title->centerXAnchor().constraint(root->centerXAnchor()),
        title->bottomAnchor().constraint(joinContainer->topAnchor(), -28),
        joinContainer->centerYAnchor().constraint(root->centerYAnchor(), -10),
        joinContainer->widthAnchor().constraint(kJoinFormWidth),
        loadingContainer->centerXAnchor().constraint(root->centerXAnchor()),
        loadingTop,
        loadingContainer->topAnchor().constraintGreaterThanOrEqual(root->topAnchor(), 16),
        loadingContainer->widthAnchor().constraint(360),
        loadingContainer->bottomAnchor().constraint(dashboardMuteControlsContainer->topAnchor(), -16),
        dashboardMuteControlsContainer->centerXAnchor().constraint(root->centerXAnchor()),
        dashboardMuteControlsContainer->topAnchor().constraint(joinContainer->bottomAnchor(), 28),
        signInButton->centerXAnchor().constraint(root->centerXAnchor()),
        signInButton->bottomAnchor().constraint(root->bottomAnchor(), -24),
    });
    placePreMeetingViews(root);
    setView(root);
}

void SignedOutDashboardViewController::viewDidLoad()
{
    // A function-local static, so the reflection entry is made on the first load only, however
    // many controllers are created.
    static const bool reflected =
        foundation::reflectClass("SignedOutDashboardViewController",
                                 foundation::StoredProperties<SignedOutDashboardViewController>().add(
                                     "model", &SignedOutDashboardViewController::_model));
    (void)reflected;
    DashboardViewController::viewDidLoad();
    childViewsRelativePositionView = drawerContainer;
    view()->setAccessibilityIdentifier("Guest Dashboard");
    // A container set on this controller wins over the application's. One of the two must be
    // there, as the pointer is dereferenced to resolve the model's services.
    auto container = this->container() ? this->container() : appContainer();
    _model =
        std::make_shared<SignedOutDashboardViewModel>(SignedOutDashboardViewModel::servicesFrom(*container));
    const auto& root = view();
    // Built but left inactive. These ask for an inset of 0 on the edges that the active box set
    // holds at 12, so the two sets cannot both be satisfied.
    _gradientFullScreenConstraints = {
        gradient->topAnchor().constraint(root->topAnchor()),
        gradient->bottomAnchor().constraint(root->bottomAnchor()),
        gradient->leadingAnchor().constraint(root->leadingAnchor()),
        gradient->trailingAnchor().constraint(root->trailingAnchor()),
    };
    addShadow(*gradient, kit::Color::white(0, 0.6), 4, {0, -2});

    _join = kit::Storyboard::named(std::string(JoinViewController::WindowStoryboard))
                ->instantiateInitialControllerAs<JoinViewController>();
    // Handed over before `view()` is read below, since asking a controller for its view is what
    // loads it, and loading may need the services.
    _join->setContainer(container);
    const auto& form = _join->view();
    form->setTranslatesAutoresizingMaskIntoConstraints(false);
    joinContainer->addSubview(form);
    fillTo(form, joinContainer);
    addChild(_join);

    // The leading constraint comes from loadView and belongs to `joinContainer`, the same view
    // that slidingView returns. The two have to stay in step if the form is ever wrapped in
    // another container.
    embedPreMeetingControls(container, joinContainerLeadingConstraint, _model,
                            _model->avAccessAlertContainerPlacementConstraints());

    signInButton->text->connect(foundation::localized("Have an account? Sign in"));
    signInButton->textColor->connect(ButtonStateSet<kit::Color>::all(kit::Color::white()));
    signInButton->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 14));
    signInButton->backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(std::nullopt));
    signInButton->updateTextFontAndAlignment();
    // The action holds the model weakly, so the button does not prolong the model's life; a click
    // after the model has gone does nothing.
    std::weak_ptr<SignedOutDashboardViewModel> model = _model;
    signInButton->setAction([model](kit::Control&) {
        if (auto strong = model.lock())
            strong->showSignInUI();
    });

    // Dialogs are added by storyboard name, which is why registerStoryboard also registers these
    // two.
    addDialog(std::string(DisconnectReasonViewController::Storyboard));
    addDialog(std::string(FeedbackSurveyViewController::Storyboard));

    // Set up last, so that the gradient and both constraint sets exist whenever the callback runs.
    _updater.keepUpToDate({_model->animateIn()}, [this] { animateInIfNecessary(); });
}

// Marking the model visible can turn animateIn true, which starts the shrink through the updater.
// The base class therefore does its own work first.
void SignedOutDashboardViewController::viewDidAppear()
{
    DashboardViewController::viewDidAppear();
    _model->viewDidAppear();
}

void SignedOutDashboardViewController::viewDidDisappear()
{
    DashboardViewController::viewDidDisappear();
    _model->viewDidDisappear();
}

std::shared_ptr<kit::TouchBar> SignedOutDashboardViewController::makeTouchBar()
{
    return TouchBarDashboardView::create(TouchBarDashboardView::Dashboard::signedOut);
}

// The updater reports changes in both directions; the fall back to false when the dashboard
// disappears must not start another shrink.
void SignedOutDashboardViewController::animateInIfNecessary()
{
    if (_model->animateIn()->value())
        animateGradientShrink();
}

// Grows the card to the window's edges without animation, then animates it back to the 12 point
// inset. Each swap deactivates before it activates, because both sets are required and would
// conflict if they overlapped even briefly.
void SignedOutDashboardViewController::animateGradientShrink()
{
    kit::LayoutConstraint::deactivate(gradientBoxConstraints);
    kit::LayoutConstraint::activate(_gradientFullScreenConstraints);
    // On the next turn, so that the card is laid out full-size before it shrinks back.
    std::weak_ptr<SignedOutDashboardViewController> weakSelf =
        std::static_pointer_cast<SignedOutDashboardViewController>(shared_from_this());
    // The controller may be released before the next turn, so the block holds it weakly and then
    // leaves the constraints alone.
    foundation::DispatchQueue::main().async([weakSelf] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        kit::LayoutConstraint::deactivate(self->_gradientFullScreenConstraints);
        kit::LayoutConstraint::activate(self->gradientBoxConstraints);
        // Comes after the swap, so the layout change being animated is the move of each edge from
        // 0 to 12.
        animateLayout(self->view());
    });
}

// Names just the views this class creates for the guest. The self view, mute controls and loading
// container are left out, as they come from the base class.
std::vector<std::shared_ptr<kit::View>> SignedOutDashboardViewController::transitioningViews() const
{
    return {title, joinContainer, signInButton};
}

std::shared_ptr<kit::View> SignedOutDashboardViewController::slidingView() const
{
    return joinContainer;
}

} // namespace app
