/*
 * Builds the joining layer's views in code, binds their visibility to the view model, and turns
 * dashboard states into a popover or an alert. loadView makes the outlets first; viewDidLoad then
 * creates the model and binds those outlets to it. From there states arrive in updateState, while
 * clicks go the other way, through the model to the services. The flags _joinErrorPending and
 * _joinErrorShowing carry a join error between updateState, viewDidAppear and the alert's
 * completion, so that it shows late if need be and never twice at a time.
 */
#include "app/dashboard/DashboardLoadingViewController.h"

#include "app/dashboard/DashboardLoadingViewModel.h"
#include "app/joinui/UltimateJoinButton.h"
#include "app/joinui/UltimateJoinPopover.h"
#include "app/services/ContainerProvider.h"
#include "app/services/JoinErrorMessages.h"
#include "app/services/JoiningConsent.h"
#include "app/ui/controls/HypertextLabel.h"
#include "app/ui/hints/FTUEButton.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/Property.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/Window.h"
#include "platform/kit/alerts/Alert.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

using State = DashboardUIState;

namespace {
// Gives the root's starting width, the consent label's constrained width and its wrapping width.
// The last two must stay equal, or the label would work out its height for lines of another
// length.
constexpr kit::CGFloat kColumnWidth = 360;
} // namespace

DashboardLoadingViewController::DashboardLoadingViewController() = default;
DashboardLoadingViewController::~DashboardLoadingViewController() = default;

void DashboardLoadingViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {kColumnWidth, 300}});
    joiningLabel =
        kit::TextField::labelWithString(foundation::localized("Joining meeting…", "joining screen - label"));
    joiningLabel->setTextColor(kit::Color::white());
    joiningLabel->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 22));
    joiningLabel->setAlignment(kit::TextAlignment::center);
    joiningLabel->setAccessibilityIdentifier("Joining Label");
    // The size is stated again by the width and height constraints below, so a change to 260 or 72
    // belongs in both places.
    ultimateJoinButton = UltimateJoinButton::create(kit::Rect{{0, 0}, {260, 72}});
    ultimateJoinButton->setAccessibilityIdentifier("Join Meeting Now");
    joinWithScreenShareOnlyButton = JoinWithScreenShareOnlyButton::create();
    joinWithScreenShareOnlyButton->setAccessibilityIdentifier("Join with Screen Share Only");
    joinWithScreenShareOnlyFTUEContainer = std::make_shared<kit::View>();
    joinWithScreenShareOnlyFTUEButton = FTUEButton::create();
    // This button sits inside the container and not directly in the root, so the loop below
    // doesn't reach it and the flag is cleared here.
    joinWithScreenShareOnlyFTUEButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    joinWithScreenShareOnlyFTUEContainer->addSubview(joinWithScreenShareOnlyFTUEButton);
    gdprLabel = HypertextLabel::create();
    gdprLabel->setAlignment(kit::TextAlignment::center);
    gdprLabel->setTextColor(kit::Color::white(1, 0.7));
    gdprLabel->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 11));
    gdprLabel->setLineBreakMode(kit::LineBreakMode::byWordWrapping);
    gdprLabel->setMaximumNumberOfLines(0);
    // A wrapping label needs a width to measure its height against; the constraints below pin only
    // its bottom and a minimum top.
    gdprLabel->setPreferredMaxLayoutWidth(kColumnWidth);
    gdprLabel->setAccessibilityIdentifier("Joining Consent");
    for (const std::shared_ptr<kit::View>& view :
         {std::shared_ptr<kit::View>(joiningLabel), std::shared_ptr<kit::View>(ultimateJoinButton),
          std::shared_ptr<kit::View>(joinWithScreenShareOnlyButton), joinWithScreenShareOnlyFTUEContainer,
          std::shared_ptr<kit::View>(gdprLabel)}) {
        // Left on, this would make constraints out of each view's frame, and they would fight with
        // the ones activated below.
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        // Every view must be in the tree before activation, because a constraint between two views
        // needs a common ancestor.
        root->addSubview(view);
    }
    // The joining label (top at 40) lies within the first-join button's area (24 to 96); they can
    // share it because the model shows them in different states. The offer runs from 120 to 156,
    // so the consent text starts at 168 or lower. At the starting height of 300 it ends at 284,
    // which leaves it 116 points.
    kit::LayoutConstraint::activate({
        joiningLabel->centerXAnchor().constraint(root->centerXAnchor()),
        joiningLabel->topAnchor().constraint(root->topAnchor(), 40),
        ultimateJoinButton->centerXAnchor().constraint(root->centerXAnchor()),
        ultimateJoinButton->topAnchor().constraint(root->topAnchor(), 24),
        ultimateJoinButton->widthAnchor().constraint(260),
        ultimateJoinButton->heightAnchor().constraint(72),
        joinWithScreenShareOnlyButton->centerXAnchor().constraint(root->centerXAnchor()),
        joinWithScreenShareOnlyButton->topAnchor().constraint(root->topAnchor(), 120),
        joinWithScreenShareOnlyButton->heightAnchor().constraint(36),
        joinWithScreenShareOnlyFTUEContainer->leadingAnchor().constraint(
            joinWithScreenShareOnlyButton->trailingAnchor(), 8),
        joinWithScreenShareOnlyFTUEContainer->centerYAnchor().constraint(
            joinWithScreenShareOnlyButton->centerYAnchor()),
        joinWithScreenShareOnlyFTUEContainer->widthAnchor().constraint(FTUEButton::kSize),
        joinWithScreenShareOnlyFTUEContainer->heightAnchor().constraint(FTUEButton::kSize),
        joinWithScreenShareOnlyFTUEButton->centerXAnchor().constraint(
            joinWithScreenShareOnlyFTUEContainer->centerXAnchor()),
        joinWithScreenShareOnlyFTUEButton->centerYAnchor().constraint(
            joinWithScreenShareOnlyFTUEContainer->centerYAnchor()),
        gdprLabel->centerXAnchor().constraint(root->centerXAnchor()),
        gdprLabel->widthAnchor().constraint(kColumnWidth),
        gdprLabel->bottomAnchor().constraint(root->bottomAnchor(), -16),
        // The consent stands under the join buttons however short the screen: it asks for the room.
        gdprLabel->topAnchor().constraintGreaterThanOrEqual(joinWithScreenShareOnlyButton->bottomAnchor(),
                                                            12),
    });
    setView(root);
}

void DashboardLoadingViewController::viewDidLoad()
{
    // A static local is initialised once, so the class is registered by the first screen that
    // loads and skipped by later ones.
    static const bool reflected = foundation::reflectClass(
        "DashboardLoadingViewController", foundation::StoredProperties<DashboardLoadingViewController>().add(
                                              "model", &DashboardLoadingViewController::_model));
    (void)reflected;
    ContainerPassingViewController::viewDidLoad();
    auto container = this->container() ? this->container() : appContainer();
    // model() returns null until this line has run, so callers must load the view before they use
    // it.
    _model = std::make_shared<DashboardLoadingViewModel>(DashboardLoadingViewModel::servicesFrom(*container));
    joinWithScreenShareOnlyFTUEButton->configure(_model->joinWithScreenShareOnlyFTUEModel());
    configureGDPRLabel();

    auto self = std::static_pointer_cast<DashboardLoadingViewController>(shared_from_this());
    std::weak_ptr<DashboardLoadingViewController> weakSelf = self;
    _updater.keepUpToDate({_model->state()}, self, &DashboardLoadingViewController::updateState);
    // Keeps one view's hidden flag opposite to a property: a value of true sets hidden to false.
    // The closure holds the view weakly, so the updater doesn't extend its life, but holds the
    // property strongly because it reads the value again on each run.
    auto bindShown = [&](const std::shared_ptr<kit::View>& view,
                         std::shared_ptr<const talvo::Property<bool>> shown) {
        std::weak_ptr<kit::View> weakView = view;
        _updater.keepUpToDate({shown}, [weakView, shown] {
            if (auto view = weakView.lock())
                view->setHidden(!shown->value());
        });
    };
    bindShown(gdprLabel, _model->showGDPRLabel());
    bindShown(joiningLabel, _model->showJoiningLabel());
    bindShown(ultimateJoinButton, _model->ultimateJoinButtonIsVisible());
    bindShown(joinWithScreenShareOnlyButton, _model->joinWithScreenShareOnlyContainerIsVisible());
    // This follows the same property as the first-join button, so in the joining state the offer
    // can be on screen with the hint container hidden.
    bindShown(joinWithScreenShareOnlyFTUEContainer, _model->joinWithScreenShareOnlyFTUEContainerIsVisible());
    gdprLabel->events().hypertextSelected.subscribe(_lifetime, [weakSelf](int index) {
        if (auto self = weakSelf.lock())
            self->_model->handleGDPR(index);
    });
    // The controller owns the button and the button owns this closure; a strong capture would
    // close a cycle and neither would be freed.
    joinWithScreenShareOnlyButton->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->onClickJoinWithScreenShareOnly();
    });
    ultimateJoinButton->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->onClickUltimateJoinButton();
    });
}

// Pending without showing means the error is still waiting for a window; both set means the sheet
// is already up. showJoinErrorAlert checks the state again, so an error the dashboard has since
// left shows nothing.
void DashboardLoadingViewController::viewDidAppear()
{
    ContainerPassingViewController::viewDidAppear();
    // An error raised while this screen was in no window shows now.
    if (_joinErrorPending && !_joinErrorShowing)
        showJoinErrorAlert();
}

void DashboardLoadingViewController::configureGDPRLabel()
{
    gdprLabel->config->connect(HypertextLabelConfig(joiningConsentNotice()));
}

void DashboardLoadingViewController::updateState()
{
    switch (_model->state()->value()) {
    case State::joinError:
        showJoinErrorAlert();
        break;
    case State::joining:
        hideUltimateJoinScreen();
        break;
    case State::showingUltimateJoinScreen:
        showUltimateJoinScreen();
        break;
    // While the sheet is up the pending flag stays set, and the alert's completion clears both
    // flags together.
    case State::dashboard:
    case State::transitioningToJoining:
    case State::transitioningToDashboard:
        // An error that never got its window is over once the machine has moved on.
        if (!_joinErrorShowing)
            _joinErrorPending = false;
        break;
    }
}

void DashboardLoadingViewController::showUltimateJoinScreen()
{
    // Hidden before the pointer is replaced, since afterwards nothing here could reach the old
    // popover.
    if (_ultimateJoinPopover)
        _ultimateJoinPopover->hide();
    _ultimateJoinPopover = std::make_shared<UltimateJoinPopover>();
    std::weak_ptr<DashboardLoadingViewController> weakSelf =
        std::static_pointer_cast<DashboardLoadingViewController>(shared_from_this());
    // The popover shows on a later turn of the main queue. The block reads the member and not a
    // captured pointer, so it shows whichever popover is current by then, and none if
    // hideUltimateJoinScreen ran in between or the origin view is unset or gone.
    foundation::DispatchQueue::main().async([weakSelf] {
        auto self = weakSelf.lock();
        if (!self || !self->_ultimateJoinPopover)
            return;
        if (auto origin = self->ultimateJoinPopoverOrigin.lock())
            self->_ultimateJoinPopover->show(*origin);
    });
}

void DashboardLoadingViewController::hideUltimateJoinScreen()
{
    if (_ultimateJoinPopover)
        _ultimateJoinPopover->hide();
    // Clearing the pointer also cancels a show that is still queued, as its block returns when
    // there is no popover.
    _ultimateJoinPopover.reset();
}

// Runs on the joinError state and again from viewDidAppear. An error with no reason, or with no
// message for its reason, shows no alert and leaves both flags as they were.
void DashboardLoadingViewController::showJoinErrorAlert()
{
    if (_model->state()->value() != State::joinError || _joinErrorShowing)
        return;
    const auto reason = _model->joinFailureReason()->value();
    if (!reason)
        return;
    const auto message = JoinErrorMessages::get(*reason);
    if (!message)
        return;
    // The loaded check comes first because asking for the view would otherwise load it. A window
    // that isn't visible is treated like no window.
    auto* window = isViewLoaded() ? view()->window() : nullptr;
    if (!window || !window->isVisible()) {
        // Only the dashboard on screen shows the alert; this one shows it once it is in a window.
        _joinErrorPending = true;
        return;
    }
    _joinErrorPending = true;
    // Set before the sheet begins, so that a further call while it is up stops at the first check.
    _joinErrorShowing = true;
    auto alert = std::make_shared<kit::Alert>();
    alert->setMessageText(message->title);
    alert->setInformativeText(message->detail);
    std::weak_ptr<DashboardLoadingViewController> weakSelf =
        std::static_pointer_cast<DashboardLoadingViewController>(shared_from_this());
    // The completion keeps the alert alive until the sheet ends.
    alert->beginSheetModal(*window, [alert, weakSelf](kit::ModalResponse) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        // Both flags are cleared before the model is told, because the acknowledgement may change
        // the dashboard state and lead back into updateState. A new join error arriving then would
        // be ignored if the showing flag were still set.
        self->_joinErrorShowing = false;
        self->_joinErrorPending = false;
        self->_model->errorAcknowledged();
    });
}

void DashboardLoadingViewController::onClickJoinWithScreenShareOnly()
{
    _model->joinWithScreenShareOnly();
}

// The popover isn't hidden here; that happens when the state becomes joining and updateState runs.
void DashboardLoadingViewController::onClickUltimateJoinButton()
{
    _model->continueFromUltimateJoinScreen();
}

} // namespace app
