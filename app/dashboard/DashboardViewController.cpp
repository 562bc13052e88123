/*
 * Drives the views of a dashboard from observable models. `viewDidLoad()` binds the dashboard
 * state, the mute hint and the preference reminder to update methods, which read the current value
 * again each time they run. The state decides which panes and whether the joining screen are
 * visible, and the subclass hook runs after that. Hints are shown after a delay, so their blocks
 * hold weak pointers and check again that the hint is still wanted. A subclass makes and places
 * the views first, then embeds the child controllers in them; `_mediaModel` stays null until that
 * embedding.
 */
#include "app/dashboard/DashboardViewController.h"

#include "app/dashboard/DashboardDeviceSelectionViewController.h"
#include "app/dashboard/DashboardLoadingViewController.h"
#include "app/dashboard/DashboardLoadingViewModel.h"
#include "app/dashboard/DashboardMediaModel.h"
#include "app/dashboard/DashboardMuteControlViewController.h"
#include "app/dashboard/DashboardSelfView.h"
#include "app/dashboard/DashboardViewModel.h"
#include "app/dashboard/DisconnectReasonViewController.h"
#include "app/devices/CoachingDialogPresenter.h"
#include "app/preferences/OutOfMeetingDialogPresenter.h"
#include "app/preferences/PreferenceReminderDialog.h"
#include "app/services/ContainerProvider.h"
#include "app/services/DashboardUIManagerProtocol.h"
#include "app/services/NotificationStackEmbedding.h"
#include "app/ui/foundation/DialogViewController.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "app/ui/foundation/ViewAnimations.h"
#include "app/ui/hints/FTUEDialogViewController.h"
#include "app/ui/hints/FTUEDialogViewModel.h"
#include "app/video/Self_View/UniversalSelfViewController.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/Property.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/Accessibility.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/StoryboardSegue.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"

namespace app {

using State = DashboardUIState;

// Starts with a stand-alone disconnect-reason controller, so the accessor has an object to return
// before `addDialog` replaces it with the one from the storyboard.
DashboardViewController::DashboardViewController()
    : _disconnectReasonViewController(std::make_shared<DisconnectReasonViewController>())
{
}

// Defined here because destroying the `unique_ptr` to `OutOfMeetingDialogPresenter` needs the
// complete type, which the header only declares.
DashboardViewController::~DashboardViewController() = default;

void DashboardViewController::viewDidLoad()
{
    ContainerPassingViewController::viewDidLoad();
    // A dashboard that was given no container of its own uses the application's.
    auto container = this->container() ? this->container() : appContainer();
    _dashboardModel = DashboardViewModel::fromContainer(*container);
    // `shared_from_this()` needs the controller to be owned by a `shared_ptr` already, so these
    // bindings cannot move into the constructor.
    auto self = std::static_pointer_cast<DashboardViewController>(shared_from_this());
    _updater.keepUpToDate({_dashboardModel->state()}, self, &DashboardViewController::updateState);
    _updater.keepUpToDate({_dashboardModel->shouldShowMuteFTUE()}, self,
                          &DashboardViewController::updateMuteFTUE);
    _updater.keepUpToDate({_dashboardModel->shouldShowPreferenceReminder()}, self,
                          &DashboardViewController::updatePreferenceReminderDialog);
    embedNotificationStack();
    // Has to exist before the dashboard appears: `viewDidAppear()` and `viewDidDisappear()` use
    // the presenter without a null check.
    _firstRunDialogs = std::make_unique<OutOfMeetingDialogPresenter>(self, container);
}

void DashboardViewController::viewDidAppear()
{
    ContainerPassingViewController::viewDidAppear();
    _firstRunDialogs->setActive(true);
    // On a dashboard that has appeared its self view shows unless something over it is hidden (its
    // own window is set only after this, as the appearance reaches its views from the top).
    if (_mediaModel)
        _mediaModel->setSelfViewShown(!selfViewContainer->isHiddenOrHasHiddenAncestor());
}

void DashboardViewController::viewDidDisappear()
{
    ContainerPassingViewController::viewDidDisappear();
    _firstRunDialogs->setActive(false);
    // The model is null if the subclass has not embedded the pre-meeting controls, and then there
    // is nothing to report to.
    if (_mediaModel)
        _mediaModel->setSelfViewShown(false);
}

void DashboardViewController::makePreMeetingViews()
{
    drawerContainer = std::make_shared<kit::View>();
    deviceSelectionContainer = makeDeviceDrawerArea();
    loadingContainer = std::make_shared<kit::View>();
    loadingContainer->setWantsLayer(true);
    dashboardMuteControlsContainer = std::make_shared<kit::View>();
    selfViewContainer = std::make_shared<kit::View>();
    // The layer is requested before its corners are set. Masking then clips the self view's
    // picture and the dimming to the rounded corners, which a corner radius alone would not do for
    // subviews.
    selfViewContainer->setWantsLayer(true);
    selfViewContainer->layer()->setCornerRadius(4);
    selfViewContainer->layer()->setMasksToBounds(true);
    selfViewContainer->setAccessibilityRole(kit::AccessibilityRole::group);
    selfViewContainer->setAccessibilityLabel(
        foundation::localized("Self View", "the user's own camera picture on the dashboard"));
    dimmableSelfViewOverlay = std::make_shared<kit::View>();
    dimmableSelfViewOverlay->setWantsLayer(true);
    dimmableSelfViewOverlay->layer()->setBackgroundColor(kit::Color::black().withAlphaComponent(0.55));
    // Starts hidden; the binding in `embedPreMeetingControls` shows it when the model asks for
    // dimming.
    dimmableSelfViewOverlay->setHidden(true);
}

void DashboardViewController::placePreMeetingViews(const std::shared_ptr<kit::View>& root)
{
    fillTo(dimmableSelfViewOverlay, selfViewContainer);
    placeDeviceDrawerArea(deviceSelectionContainer, root);
    // Assigns the member that `embedPreMeetingControls` later embeds the tooltip in, so this
    // method has to run before that one.
    avAccessAlertContainer = AVAccessAlertContainer::below(root, dashboardMuteControlsContainer);
}

void DashboardViewController::embedPreMeetingControls(
    const std::shared_ptr<basecore::Container>& container,
    std::shared_ptr<kit::LayoutConstraint> slidingLeadingConstraint,
    std::shared_ptr<DashboardMediaModel> model,
    std::shared_ptr<const talvo::Property<AVAccessAlertPlacement>> placement)
{
    // Stored first, since the dimming and the tooltip below read it, as do the appearance methods
    // later.
    _mediaModel = std::move(model);
    _muteControls = std::make_shared<DashboardMuteControlViewController>();
    // The container is set before `view()` is called, because asking for the view can load it, and
    // loading may need the container.
    _muteControls->setContainer(container);
    const auto& controls = _muteControls->view();
    controls->setTranslatesAutoresizingMaskIntoConstraints(false);
    dashboardMuteControlsContainer->addSubview(controls);
    fillTo(controls, dashboardMuteControlsContainer);
    addChild(_muteControls);

    _deviceDrawer =
        embedDeviceDrawer(*this, deviceSelectionContainer, container, std::move(slidingLeadingConstraint));
    _selfView = embedSelfView(*this, selfViewContainer, container, MeetingType::OutOfMeeting);
    auto dimmed = _mediaModel->dimmableSelfViewIsVisible();
    std::weak_ptr<kit::View> overlay = dimmableSelfViewOverlay;
    // The block holds the overlay weakly, so the binding does not keep the view alive, and holds
    // the property itself to read its latest value.
    _updater.keepUpToDate({dimmed}, [overlay, dimmed] {
        if (auto view = overlay.lock())
            view->setHidden(!dimmed->value());
    });

    _loading = std::make_shared<DashboardLoadingViewController>();
    _loading->setContainer(container);
    _coachingDialogs = std::make_shared<CoachingDialogPresenter>(
        std::static_pointer_cast<kit::ViewController>(shared_from_this()), container);
    embedLoadingScreen(_loading, loadingContainer);

    // Shares this controller's `_updater`, so the tooltip's bindings live alongside the
    // dashboard's own.
    _accessTooltip = avAccessAlertContainer.embed(
        *this, container, _mediaModel->avAccessAlertContainerIsVisible(), std::move(placement), _updater);
}

void DashboardViewController::prepare(kit::StoryboardSegue& segue, kit::Responder* sender)
{
    ContainerPassingViewController::prepare(segue, sender);
    prepareNotificationStack(segue, {"OutOfMeeting"});
}

void DashboardViewController::embedNotificationStack()
{
    constexpr kit::CGFloat kMargin = 16;
    constexpr kit::CGFloat kWidth = 360;
    auto place = std::make_shared<kit::View>();
    place->setTranslatesAutoresizingMaskIntoConstraints(false);
    view()->addSubview(place);
    // The trailing constant is negative because it is measured from the view's trailing edge
    // outwards. In a left-to-right view 1000 points wide, the stack ends at 1000 - 16 = 984 and
    // starts at 984 - 360 = 624. No height is fixed here.
    kit::LayoutConstraint::activate({
        place->topAnchor().constraint(view()->topAnchor(), kMargin),
        place->trailingAnchor().constraint(view()->trailingAnchor(), -kMargin),
        place->widthAnchor().constraint(kWidth),
    });
    // The `app::` prefix is needed: inside this class the plain name finds the member function,
    // which hides the free one.
    _notificationStack = app::embedNotificationStack(*this, "OutOfMeeting", place);
}

void DashboardViewController::updateState()
{
    const auto state = _dashboardModel->state()->value();
    switch (state) {
    // The states that begin a join on screen take the reminder down, so it does not lie over the
    // exit animation or the ultimate join screen.
    case State::transitioningToJoining:
        dismissPreferenceReminderDialog();
        break;
    case State::showingUltimateJoinScreen:
        dismissPreferenceReminderDialog();
        break;
    case State::transitioningToDashboard:
    case State::dashboard:
    case State::joining:
    case State::joinError:
        break;
    }
    // The panes and the joining screen are settled before `dashboardStateChanged`, so a subclass
    // can rely on their visibility in its override.
    updateTransitioningViews(state);
    // Outside a join the joining screen takes no clicks from what lies under it.
    if (loadingContainer) {
        const bool show = joiningOnScreen(state);
        // Animates only on the change from hidden to shown. A state change that keeps the screen
        // visible does not play the animation again.
        if (show && loadingContainer->isHidden())
            animateIn(*loadingContainer, 0);
        loadingContainer->setHidden(!show);
    }
    dashboardStateChanged(state);
}

void DashboardViewController::updateTransitioningViews(State state)
{
    // The device drawer slides the left-hand element out and back; the other panes go at once when a
    // join begins, and everything is put away once the exit has played. On the way back all show at
    // once and fade in, the left-hand element sliding in beside them.
    const auto sliding = slidingView();
    switch (state) {
    case State::transitioningToJoining:
        for (const auto& view : transitioningViews())
            if (view != sliding)
                view->setHidden(true);
        break;
    case State::showingUltimateJoinScreen:
    case State::joining:
    case State::joinError:
        for (const auto& view : transitioningViews())
            view->setHidden(true);
        break;
    case State::transitioningToDashboard:
        for (const auto& view : transitioningViews()) {
            // Read before the view is unhidden, so a pane that was still visible does not fade in
            // again. Example: a join cancelled during the exit finds the sliding view visible and
            // the other panes hidden, and fades in just those others.
            const bool wasHidden = view->isHidden();
            view->setHidden(false);
            if (wasHidden && view != sliding)
                animateIn(*view, 0);
        }
        break;
    // Shows the panes without animation, which also covers arriving here directly when the meeting
    // is entered during the exit.
    case State::dashboard:
        for (const auto& view : transitioningViews())
            view->setHidden(false);
        break;
    }
}

void DashboardViewController::updateMuteFTUE()
{
    if (!_dashboardModel->shouldShowMuteFTUE()->value()) {
        // The reference goes when the popover reports that it closed.
        if (auto popover = _ftuePopover)
            popover->performClose();
        return;
    }
    auto popover = createStandaloneFTUEPopover(_dashboardModel->dashboardMuteFTUEViewModel());
    popover->setDelegate(std::dynamic_pointer_cast<kit::PopoverDelegate>(shared_from_this()));
    // Stored before it is shown, so a request withdrawn during the delay can still find the
    // popover, and the delayed block can tell whether it is still the current one.
    _ftuePopover = popover;
    std::weak_ptr<DashboardViewController> weakSelf =
        std::static_pointer_cast<DashboardViewController>(shared_from_this());
    std::weak_ptr<kit::Popover> weakPopover = popover;
    foundation::DispatchQueue::main().asyncAfter(kMuteFTUEDelay, [weakSelf, weakPopover] {
        auto self = weakSelf.lock();
        auto popover = weakPopover.lock();
        // Nothing is shown if the dashboard is gone, or if the popover was closed or replaced by a
        // newer one during the half second.
        if (!self || !popover || popover != self->_ftuePopover)
            return;
        const auto& anchor = self->dashboardMuteControlsContainer;
        // A popover needs an anchor that is in a window; if the mute controls have none by now,
        // the hint is not shown.
        if (anchor && anchor->window())
            popover->show(kit::Rect::zero(), *anchor, kit::RectEdge::minY);
    });
}

void DashboardViewController::popoverDidClose(kit::Popover& popover)
{
    // Ignores a popover that is not the current hint, so that a late close of an older one does
    // not mark the new one as seen.
    if (&popover != _ftuePopover.get())
        return;
    _dashboardModel->dashboardMuteFTUEViewModel()->dialogDismissed();
    // The closing popover is still running its close: it goes on the next turn.
    foundation::DispatchQueue::main().async([closing = std::move(_ftuePopover)] {});
}

void DashboardViewController::updatePreferenceReminderDialog()
{
    if (!_dashboardModel->shouldShowPreferenceReminder()->value()) {
        dismissPreferenceReminderDialog();
        return;
    }
    std::weak_ptr<DashboardViewController> weakSelf =
        std::static_pointer_cast<DashboardViewController>(shared_from_this());
    // Earlier requests are not cancelled. If the wish goes on, off and on again within 1.2
    // seconds, two blocks are pending and both may show the reminder.
    foundation::DispatchQueue::main().asyncAfter(kPreferenceReminderDelay, [weakSelf] {
        // The chain may have stopped asking meanwhile: a reminder it no longer wants does not show.
        if (auto self = weakSelf.lock();
            self && self->_dashboardModel->shouldShowPreferenceReminder()->value())
            self->showPreferenceReminderDialog();
    });
}

void DashboardViewController::showPreferenceReminderDialog()
{
    // Replaces a reminder that is already up, so that two pending requests do not leave two
    // dialogs, one of them no longer referenced.
    dismissPreferenceReminderDialog();
    // Closed in any way, it marks its hint shown: the chain stops asking, and the update above takes it
    // down.
    auto content = std::make_shared<PreferenceReminderDialogViewController>(
        this->container() ? this->container() : appContainer());
    _preferencesReminderVC = presentDialog(*this, content);
    // Below the disconnect-reason screen, which covers it when it shows.
    const auto& reasonView = _disconnectReasonViewController->isViewLoaded()
                                 ? _disconnectReasonViewController->view()
                                 : std::shared_ptr<kit::View>();
    if (reasonView && reasonView->superview() == view().get())
        view()->addSubview(_preferencesReminderVC->view(), kit::WindowOrderingMode::below, reasonView.get());
}

void DashboardViewController::dismissPreferenceReminderDialog()
{
    if (!_preferencesReminderVC)
        return;
    // The dialog is dismissed while the reference still holds it, and then released. The null
    // check above makes repeated calls harmless, which `updateState()` relies on.
    dismissDialog(*this, _preferencesReminderVC);
    _preferencesReminderVC.reset();
}

std::shared_ptr<kit::ViewController> DashboardViewController::addDialog(const std::string& name)
{
    auto controller = kit::Storyboard::named(name)->instantiateInitialControllerAs<kit::ViewController>();
    if (name == DisconnectReasonViewController::Storyboard) {
        auto reason = std::dynamic_pointer_cast<DisconnectReasonViewController>(controller);
        // A storyboard whose initial controller has another type stops the program here, before a
        // null pointer can reach `_disconnectReasonViewController`.
        if (!reason)
            foundation::fatalError("The disconnect-reason storyboard does not make its screen");
        _disconnectReasonViewController = reason;
    }
    addFullSizeChild(controller);
    return controller;
}

void DashboardViewController::addFullSizeChild(const std::shared_ptr<kit::ViewController>& controller)
{
    // Passed on before `view()` is called below, so the child has its container when it loads.
    // Controllers of other types, or a dashboard without its own container, skip this step.
    if (auto aware = std::dynamic_pointer_cast<ContainerPassingViewController>(controller);
        aware && container())
        aware->setContainer(container());
    const auto& child = controller->view();
    child->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Without a reference view the child goes on top of everything added so far, so the subclass
    // has to set the reference before adding dialogs that depend on the order.
    if (childViewsRelativePositionView)
        view()->addSubview(child, kit::WindowOrderingMode::above, childViewsRelativePositionView.get());
    else
        view()->addSubview(child);
    fillTo(child, view());
    addChild(controller);
}

void DashboardViewController::embedLoadingScreen(
    const std::shared_ptr<DashboardLoadingViewController>& loading,
    const std::shared_ptr<kit::View>& container)
{
    // The dashboard's own container, if set, replaces the one that `embedPreMeetingControls` gave
    // the joining screen; otherwise that one stays.
    if (auto own = this->container())
        loading->setContainer(own);
    // Set before the view is requested, so the popover's origin is known from the moment the
    // joining screen loads.
    loading->ultimateJoinPopoverOrigin = dashboardMuteControlsContainer;
    const auto& child = loading->view();
    child->setTranslatesAutoresizingMaskIntoConstraints(false);
    container->addSubview(child);
    fillTo(child, container);
    addChild(loading);
}

} // namespace app
