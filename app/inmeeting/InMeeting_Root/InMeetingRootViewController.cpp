/*
 * Runs the content of the in-meeting window and turns the view model's observable state into
 * views, dialogs and extra windows. Once the container is set and the view loaded, it creates the
 * model, embeds the stage, top bar, layout control and side panel, and then registers callbacks
 * that bring the interface in line with the model's current values. Keyboard and pointer events
 * travel the other way, into the model. Dialogs come from the presenter tables, while the screen
 * selection and sharing border come from factories set from outside. Windows opened outside the
 * meeting window are held in members, where an empty member means that nothing is open.
 */
#include "app/inmeeting/InMeeting_Root/InMeetingRootViewController.h"

#include "app/inmeeting/InMeeting_Root/InMeetingDialogPresenters.h"
#include "app/inmeeting/InMeeting_Root/InMeetingRootViewModel.h"
#include "app/inmeeting/InMeeting_Root/RDCKeyboardEventListener.h"
#include "app/inmeeting/InMeeting_Root/RDCToastMessageView.h"
#include "app/inmeeting/InMeeting_Root/SidePanelContent.h"
#include "app/inmeeting/InMeeting_Stage/InMeetingViewController.h"
#include "app/inmeeting/InMeeting_Stage/ReconnectingView.h"
#include "app/inmeeting/InMeeting_Top/InMeetingTopViewController.h"
#include "app/touchbar/TouchBarInMeetingView.h"
#include "app/touchbar/WidgetWindow.h"
#include "app/ui/foundation/Nibbed.h"
#include "app/ui/foundation/VisibilityBindings.h"
#include "app/video/InMeetingLayoutUIManagerProtocol.h"
#include "app/video/Layout_Control/LayoutControlViewController.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/board/ZelkBoard.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/Time.h"
#include "platform/kit/Window.h"
#include "platform/kit/alerts/Alert.h"
#include "platform/kit/animation/AnimationContext.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/WindowController.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/events/Cursor.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/layers/BasicAnimation.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/SpringAnimation.h"
#include "platform/kit/layers/TimingFunction.h"
#include "platform/kit/layout/LayoutConstraint.h"

#include <functional>
#include <utility>

namespace app {

namespace {

// Holds the layout control and says when the control shows or hides: the widget keeps clear of it only
// while it is there.
class LayoutControlHost final : public kit::View {
public:
    LayoutControlHost()
        : kit::View(kit::Rect{})
    {
    }
    // Set while a widget is being placed and empty before that, hence the check at the call.
    std::function<void()> shownChanged;

protected:
    // The layout control's view is the subview meant here. Hiding it need not change the host's
    // frame, so the frame notification alone would not tell the widget that the space has become
    // free.
    void subviewDidChangeHidden(kit::View& /*subview*/) override
    {
        if (shownChanged)
            shownChanged();
    }
};

// Pins the four edges of `view` to `in`. Callers add the view to the hierarchy first, because the
// constraints need a common ancestor, and the autoresizing mask is switched off so that it adds no
// competing constraints.
void fill(const std::shared_ptr<kit::View>& view, const std::shared_ptr<kit::View>& in)
{
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    kit::LayoutConstraint::activate({view->topAnchor().constraint(in->topAnchor()),
                                     view->bottomAnchor().constraint(in->bottomAnchor()),
                                     view->leadingAnchor().constraint(in->leadingAnchor()),
                                     view->trailingAnchor().constraint(in->trailingAnchor())});
}

} // namespace

// One name serves as the storyboard's key and as the identifier of its initial scene. The early
// return keeps an existing registration, so calling this again is harmless to it.
void InMeetingRootViewController::registerStoryboard()
{
    const std::string name(StoryboardName);
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<InMeetingRootViewController>();
                       }}}});
}

InMeetingRootViewController::InMeetingRootViewController()
    : _zelkboard(std::make_shared<board::ZelkBoard>())
{
    // A function-local static runs the reflection setup once for the class, at the first
    // construction, however many controllers are made afterwards.
    static const bool reflected = foundation::reflectClass(
        "InMeetingRootViewController", foundation::StoredProperties<InMeetingRootViewController>().add(
                                           "model", &InMeetingRootViewController::_model));
    (void)reflected;
}

// No `shared_ptr` owns the object any more, so `shared_from_this()` must not be used on this path.
// The hide methods called here do without it and accept that nothing is open.
InMeetingRootViewController::~InMeetingRootViewController()
{
    // The windows the root opened outside the meeting window close with it.
    hideScreenSharingBorder();
    hideScreenSharingIndicator();
    hideWidget();
    // The observer goes before the window, so that a session end posted while the window closes
    // finds no listener.
    _zelkboardSessionEndObserver.reset();
    if (auto drawing = std::move(_zelkboardWindowController))
        drawing->window()->orderOut();
}

// Builds the frame only: the meeting area, an invisible area for centring dialogs, and the side
// panel's container. The child controllers follow once the meeting container is known.
void InMeetingRootViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {1024, 576}});
    root->setAccessibilityRole(kit::AccessibilityRole::group);
    root->setAccessibilityLabel(foundation::localized("Meeting", "The in-meeting window's content"));
    _inMeetingContainer = std::make_shared<kit::View>();
    _areaWithoutSidePanel = std::make_shared<kit::View>();
    _sidePanelContainer = std::make_shared<kit::View>();
    _sidePanelContainer->setHidden(true);
    // The order of adding is the stacking order, so the side panel slides in over the meeting area
    // instead of pushing it aside.
    for (const auto& view : {_inMeetingContainer, _areaWithoutSidePanel, _sidePanelContainer})
        root->addSubview(view);
    fill(_inMeetingContainer, root);
    // A hidden view still takes part in layout, which is what the dialogs centred in it rely on.
    _areaWithoutSidePanel->setHidden(true); // only a frame to centre dialogs in
    _sidePanelContainer->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Beside the side panel: all of the window while the panel waits beyond its edge.
    _areaWithoutSidePanel->setTranslatesAutoresizingMaskIntoConstraints(false);
    kit::LayoutConstraint::activate(
        {_areaWithoutSidePanel->topAnchor().constraint(root->topAnchor()),
         _areaWithoutSidePanel->bottomAnchor().constraint(root->bottomAnchor()),
         _areaWithoutSidePanel->leadingAnchor().constraint(root->leadingAnchor()),
         _areaWithoutSidePanel->trailingAnchor().constraint(_sidePanelContainer->leadingAnchor())});
    // Closed, the panel waits beyond the trailing edge; it slides in by its trailing constraint.
    _sidePanelWidth = _sidePanelContainer->widthAnchor().constraint(kDefaultSidePanelWidth);
    // Reads as root trailing = panel trailing + constant. With the constant at minus the width,
    // the panel's leading edge lies on the root's trailing edge: in a window 1024 wide that is x =
    // 1024, and the centring area spans all of it. At 0 the panel is flush with the window edge
    // and the area is narrower by the panel's width.
    _sidePanelTrailingConstraint =
        root->trailingAnchor().constraint(_sidePanelContainer->trailingAnchor(), -kDefaultSidePanelWidth);
    kit::LayoutConstraint::activate({_sidePanelWidth, _sidePanelTrailingConstraint,
                                     _sidePanelContainer->topAnchor().constraint(root->topAnchor()),
                                     _sidePanelContainer->bottomAnchor().constraint(root->bottomAnchor())});
    setView(root);
}

// The order of the steps counts. The model comes before whatever reads it, the children before the
// side panel because the top bar takes over the panel's tab bar, and the callbacks after both
// because they touch those views. The reconnecting view is added later so that it lies above the
// meeting area.
void InMeetingRootViewController::containerSetAndViewDidLoad()
{
    _rdcKeyboardEventListener = std::make_unique<RDCKeyboardEventListener>(view(), container());
    _model = InMeetingRootViewModel::create(container());
    embedChildren();
    hostSidePanel();
    registerForModelCallbacks();
    setUpReconnectingView();
    // Pointer movement over the meeting shows the call controls; leaving starts their shorter countdown.
    _meetingTrackingArea =
        kit::TrackingArea::make(kit::Rect::zero(),
                                kit::trackingMouseMoved | kit::trackingMouseEnteredAndExited |
                                    kit::trackingActiveInKeyWindow | kit::trackingInVisibleRect,
                                shared_from_this());
    // The area is also kept in a member so that `mouseExited` can tell the whole meeting's area
    // from those of views inside it.
    view()->addTrackingArea(_meetingTrackingArea);
}

// The model's wish for focus may have come while the view had no window, when `takeKeyboardFocus`
// can do nothing. Reading the flag again here makes up for that.
void InMeetingRootViewController::viewDidAppear()
{
    ContainerPassingViewController::viewDidAppear();
    if (_model && _model->shouldFocusMicButton()->value())
        takeKeyboardFocus();
}

void InMeetingRootViewController::embedChildren()
{
    // The stage under the top bar; both fill the meeting area.
    _stage = std::make_shared<InMeetingViewController>();
    // Both children receive the panel's container and the meeting container before the loop below
    // asks for their views, so their loading code can already use them.
    _stage->sidePanelContainer = _sidePanelContainer;
    _stage->setContainer(container());
    _top = std::make_shared<InMeetingTopViewController>();
    _top->sidePanelContainer = _sidePanelContainer;
    _top->setContainer(container());
    // The stage is added first and the top bar second, which puts the top bar's view above the
    // stage.
    for (const std::shared_ptr<kit::ViewController>& child :
         std::vector<std::shared_ptr<kit::ViewController>>{_stage, _top}) {
        addChild(child);
        _inMeetingContainer->addSubview(child->view());
        fill(child->view(), _inMeetingContainer);
    }
    // Needs the top bar in place, since the control's host is added through it.
    embedLayoutControl();
}

// Puts the layout control inside a host view of its own. The host carries the position and reports
// hiding, while the control simply fills it.
void InMeetingRootViewController::embedLayoutControl()
{
    auto layouts = container()->resolveRequired<InMeetingLayoutUIManagerProtocol>();
    // At the stage's top right, under the band of the call controls, moved down by the stage's offset;
    // before the side panel's tab bar (which stands at the same edge, and rises with the band as the
    // controls hide), beside the side panel while it is open, never under either.
    _layoutControlContainer = std::make_shared<LayoutControlHost>();
    _layoutControlContainer->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The host has to be in the view tree before its constraints, which refer to views outside it,
    // are activated.
    _top->addOverStage(_layoutControlContainer);
    _layoutControlTop = _layoutControlContainer->topAnchor().constraint(_inMeetingContainer->topAnchor());
    kit::LayoutConstraint::activate({
        _layoutControlTop,
        _layoutControlContainer->trailingAnchor().constraint(_areaWithoutSidePanel->trailingAnchor(),
                                                             -(kSidePanelTabBarWidth + kLayoutControlMargin)),
    });
    _layoutControl = std::make_shared<LayoutControlViewController>();
    _layoutControl->setContainer(container());
    addChild(_layoutControl);
    auto control = _layoutControl->view();
    _layoutControlContainer->addSubview(control);
    fill(control, _layoutControlContainer);
    // The top bar is handed the host and not the control itself, since it is the host that carries
    // the position constraints.
    _top->keepSidebarBannersBelow(_layoutControlContainer);
    // The layout manager is captured weakly, so the stored callback does not prolong its life;
    // once it is gone the control stays where it was.
    _updater.keepUpToDate({layouts->layoutControlsYOffset()}, [this, weakLayouts = std::weak_ptr(layouts)] {
        if (auto strong = weakLayouts.lock()) {
            const auto offset = strong->layoutControlsYOffset()->value();
            // Sums band height, margin and the stage's offset. An offset of 40 counts only with
            // `useOffSet` set; without the flag the same 40 is ignored and the control sits right
            // under the band.
            _layoutControlTop->setConstant(InMeetingTopViewController::kBandHeight + kLayoutControlMargin +
                                           (offset.useOffSet ? offset.yOffSet : 0));
        }
    });
}

// Makes the panel and its tab bar from storyboards looked up by name, so both must be registered
// before the meeting window loads. The panel's view goes into the sliding container, and the tab
// bar's view is handed to the top bar.
void InMeetingRootViewController::hostSidePanel()
{
    const std::string panelName = "SidePanelViewController";
    const std::string tabsName = "SidePanelControlViewController";
    _sidePanel = kit::Storyboard::named(panelName)->instantiateInitialControllerAs<kit::ViewController>();
    _sidePanelTabs = kit::Storyboard::named(tabsName)->instantiateInitialControllerAs<kit::ViewController>();
    for (const auto& child : {_sidePanel, _sidePanelTabs}) {
        // The container is passed before the controller's view is asked for below. A controller
        // that does not take one is embedded all the same.
        if (auto* aware = dynamic_cast<ContainerAware*>(child.get()))
            aware->setContainer(container());
        addChild(child);
    }
    // This is a raw pointer to the same object that `_sidePanel` owns, so it is valid only while
    // that member holds the controller. The slide methods use it without a check, which is why a
    // missing one stops the program here.
    _sidePanelContent = dynamic_cast<SidePanelContent*>(_sidePanel.get());
    if (!_sidePanelContent)
        foundation::fatalError("The side panel's storyboard gives no side panel");
    _sidePanelContainer->addSubview(_sidePanel->view());
    fill(_sidePanel->view(), _sidePanelContainer);
    // The tab bar sits over the meeting area, under the dialogs: the top bar takes it into its place,
    // where it slides and fades with the call controls.
    auto tabs = _sidePanelTabs->view();
    tabs->setTranslatesAutoresizingMaskIntoConstraints(false);
    tabs->widthAnchor().constraint(kSidePanelTabBarWidth)->setActive(true);
    tabs->setHidden(true);
    // From here on the top bar places the tab bar; only its width is fixed in this method.
    _top->sidePanelControls = tabs;
    // The panel slides in from the trailing edge while a tab is open and out when it closes; where it
    // is when embedded it takes at once.
    updateSidePanel(false);
    _updater.keepUpToDate({_model->isSidePanelOpen()}, [this] { updateSidePanel(true); });
}

// Reads the current value instead of toggling, so a repeated call moves the panel towards the same
// end state.
void InMeetingRootViewController::updateSidePanel(bool animated)
{
    if (!_sidePanel)
        return;
    if (_model->isSidePanelOpen()->value())
        showSidePanel(animated);
    else
        hideSidePanel(animated);
}

// Opens the panel by bringing its trailing constraint to 0. Without animation the same steps run
// with a duration of 0, so the completion is used in both cases.
void InMeetingRootViewController::showSidePanel(bool animated)
{
    std::weak_ptr<InMeetingRootViewController> weakSelf =
        std::static_pointer_cast<InMeetingRootViewController>(shared_from_this());
    // Remembered so that the next close knows it is taking away a panel that was on screen and
    // hands the keyboard back.
    _sidePanelWasShown = true;
    // Has to happen before the slide, since the completion of an earlier close left the container
    // hidden.
    _sidePanelContainer->setHidden(false);
    kit::AnimationContext::runAnimationGroup(
        [&](kit::AnimationContext& context) {
            context.setDuration(animated ? kSidePanelSlideSeconds : 0);
            context.setTimingFunction(kit::AnimationTiming::easeOut);
            context.setAllowsImplicitAnimation(true);
            _sidePanelTrailingConstraint->setConstant(0);
            // Laying out inside the group, with implicit animation allowed, is what turns the
            // changed constant into a visible slide. Left to a later layout pass, the panel would
            // jump.
            view()->layoutSubtreeIfNeeded();
            _sidePanelContent->animateCloseButtonIn(kCloseButtonEntranceDelay);
        },
        [weakSelf] {
            // A review that opened the panel goes to the settings once the panel has settled.
            auto self = weakSelf.lock();
            if (!self || !self->_model->blackListedReview()->value())
                return;
            // The reference is locked again when the delay has passed, because the meeting window
            // may have gone in the meantime.
            foundation::DispatchQueue::main().asyncAfter(kBlackListedReviewDelay, [weakSelf] {
                if (auto strong = weakSelf.lock())
                    strong->_model->sidePanelIsOpenReadyForBlackListedDeviceReview();
            });
        });
}

// Slides the panel out by its own width and hides the container only in the completion, so that it
// stays visible on the way.
void InMeetingRootViewController::hideSidePanel(bool animated)
{
    std::weak_ptr<InMeetingRootViewController> weakSelf =
        std::static_pointer_cast<InMeetingRootViewController>(shared_from_this());
    // Only a panel that was on screen hands the keyboard back; the closed panel of a new meeting
    // takes the focus from no one.
    const bool wasShown = std::exchange(_sidePanelWasShown, false);
    kit::AnimationContext::runAnimationGroup(
        [&](kit::AnimationContext& context) {
            context.setDuration(kSidePanelSlideSeconds);
            // Its fixed width: before the first layout the panel's bounds are still empty.
            const kit::CGFloat closed = -_sidePanelWidth->constant();
            // Going through the animator moves the constant over the group's duration, while
            // setting it directly puts the panel beyond the edge at once, as the first call during
            // embedding wants.
            if (animated)
                _sidePanelTrailingConstraint->animator().setConstant(closed);
            else
                _sidePanelTrailingConstraint->setConstant(closed);
            _sidePanelContent->animateCloseButtonOut(0);
        },
        [weakSelf, wasShown] {
            auto self = weakSelf.lock();
            // The panel may have been opened again during the slide. The model's current value
            // decides, so a late completion does not hide a panel that is open once more.
            if (!self || self->_model->isSidePanelOpen()->value())
                return;
            self->_sidePanelContainer->setHidden(true);
            // Push-to-talk works again without a click.
            if (wasShown)
                self->takeKeyboardFocus();
        });
}

// Ties model properties to update methods. Most callbacks read the property again when they run
// and take no value, so they act on the latest state even if several changes came close together.
void InMeetingRootViewController::registerForModelCallbacks()
{
    auto self = std::static_pointer_cast<InMeetingRootViewController>(shared_from_this());
    // Dialogs and moderator prompts are followed separately, because they come from different
    // properties and may be present together; `updateDialogStacking` settles which one is seen.
    _updater.keepUpToDate({_model->currentDialog()}, self, &InMeetingRootViewController::updateDialog);
    _updater.keepUpToDate({_model->modEscalationUIState()}, self,
                          &InMeetingRootViewController::updateModEscalationDialog);
    _updater.keepUpToDate({_model->shouldFocusMicButton()}, [this] {
        if (_model->shouldFocusMicButton()->value())
            takeKeyboardFocus();
    });
    _updater.keepUpToDate({_model->showScreenShareSelect()}, [this] {
        if (_model->showScreenShareSelect()->value())
            showScreenShareSelect();
        else
            hideScreenShareSelect();
    });
    _updater.keepUpToDate({_model->showSharingBorder()}, [this] {
        if (_model->showSharingBorder()->value())
            showScreenSharingBorder();
        else
            hideScreenSharingBorder();
    });
    _updater.keepUpToDate({_model->showSharingIndicator()}, [this] {
        if (_model->showSharingIndicator()->value())
            showScreenSharingIndicator();
        else
            hideScreenSharingIndicator();
    });
    _updater.keepUpToDate({_model->isSharingWindow()}, self,
                          &InMeetingRootViewController::updateWindowSharingUI);
    _updater.keepUpToDate({_model->isAnnotating()}, self, &InMeetingRootViewController::updateAnnotationUI);
    _updater.keepUpToDate({_model->isWhiteboarding()}, self,
                          &InMeetingRootViewController::updateWhiteboardingUI);
    _updater.keepUpToDate({_model->showWidget()}, [this] {
        if (_model->showWidget()->value())
            showWidget();
        else
            hideWidget();
    });
    // While controlling, the pointer takes the shape the other desktop shows.
    _updater.keepUpToDate({_model->cursor()}, [this] {
        // With no cursor given, the pointer keeps the shape it has.
        if (const auto& cursor = _model->cursor()->value())
            cursor->set();
    });
    _updater.keepUpToDate({_model->showRDCToastMessage()}, [this] {
        if (_model->showRDCToastMessage()->value())
            createToast();
        else
            removeToast();
    });
    std::weak_ptr<InMeetingRootViewController> weakSelf = self;
    // This is an event and not a state, so there is no value to read later. The subscription ends
    // with `_lifetime`, and the weak reference covers a controller that is already gone.
    _model->events().showMeetingAlreadyRunning.subscribe(_lifetime, [weakSelf] {
        if (auto strong = weakSelf.lock())
            strong->showMeetingAlreadyRunning();
    });
}

void InMeetingRootViewController::setUpReconnectingView()
{
    _reconnectingView = instantiateFromNib<ReconnectingView>();
    _reconnectingView->setTranslatesAutoresizingMaskIntoConstraints(false);
    view()->addSubview(_reconnectingView);
    kit::LayoutConstraint::activate({_reconnectingView->centerXAnchor().constraint(view()->centerXAnchor()),
                                     _reconnectingView->centerYAnchor().constraint(view()->centerYAnchor())});
    // The model states when the view is hidden and the binding wants to know when it is visible,
    // hence the inversion: hidden = true gives visible = false.
    bindVisibility(_updater, _reconnectingView,
                   talvo::derive(_model->reconnectingUIHidden(), [](bool hidden) { return !hidden; }));
}

// Takes down the old dialog before choosing the new one, so a change from audio selection to none
// simply ends with nothing shown.
void InMeetingRootViewController::updateDialog()
{
    dismissDialog();
    const auto& dialog = _model->currentDialog()->value();
    // These values have no content by design, so they return quietly instead of reaching the
    // warning for a missing presenter.
    if (!dialog || *dialog == InMeetingDialog::waitingForDelay ||
        *dialog == InMeetingDialog::rdcRequestRevoked ||
        *dialog == InMeetingDialog::restartAfterPermissionsChanged)
        return;
    const auto* presenter = InMeetingDialogPresenters::presenterFor(*dialog);
    if (!presenter) {
        LOG_WARNING("In-meeting dialog {} has no content in this build; nothing is shown",
                    static_cast<int>(*dialog));
        return;
    }
    // The dialog lies above the meeting area but is centred in the area beside the side panel, so
    // an open panel shifts its centre.
    _dialogViewController = (*presenter)(*this, container(), _inMeetingContainer, _areaWithoutSidePanel);
    // A dialog that arrives while a moderator prompt is open must start out hidden.
    updateDialogStacking();
}

void InMeetingRootViewController::dismissDialog()
{
    if (!_dialogViewController)
        return;
    // The member is emptied before the dismissal runs, so a call that comes back here meanwhile
    // finds nothing to dismiss. The `app::` prefix is needed because the method of the same name
    // hides the free function.
    app::dismissDialog(*this, std::exchange(_dialogViewController, nullptr));
}

// Replaces the prompt on each change of state. Signing in while the signed-out prompt is open, for
// example, can lead from one prompt directly to the other without passing through `notStarted`.
void InMeetingRootViewController::updateModEscalationDialog()
{
    dismissModEscalationDialog();
    const auto state = _model->modEscalationUIState()->value();
    if (state != ModEscalationUIState::notStarted) {
        if (const auto* presenter = InMeetingDialogPresenters::presenterFor(state))
            _modEscalationDialogViewController =
                (*presenter)(*this, container(), _inMeetingContainer, _areaWithoutSidePanel);
        else
            LOG_WARNING("The moderator prompt has no content in this build; nothing is shown");
    }
    // Also needed when no prompt is left, because this is what brings a covered dialog back.
    updateDialogStacking();
}

void InMeetingRootViewController::dismissModEscalationDialog()
{
    if (!_modEscalationDialogViewController)
        return;
    app::dismissDialog(*this, std::exchange(_modEscalationDialogViewController, nullptr));
}

// A covered dialog is hidden and not dismissed, so its controller and what was entered in it
// survive. Audio selection covered by a passcode prompt reappears as the same dialog when the
// prompt closes.
void InMeetingRootViewController::updateDialogStacking()
{
    if (_dialogViewController)
        _dialogViewController->view()->setHidden(_modEscalationDialogViewController != nullptr);
}

// Shows the toast or, if one is still there, restarts its time on screen.
void InMeetingRootViewController::createToast()
{
    if (_toastMessage) {
        // A toast caught halfway through fading loses its animations and is fully opaque again, so
        // the same view can be used for the new message.
        _toastMessage->layer()->removeAllAnimations();
        _toastMessage->layer()->setOpacity(1);
    } else {
        _toastMessage = RDCToastMessageView::create();
        // The toast has its own updater, which ends with it. The callback uses `_toastMessage`
        // unchecked and so must not outlive the view.
        _toastUpdater = std::make_unique<talvo::TalvoUpdater>();
        _toastUpdater->keepUpToDate({_model->rdcToastMessage()}, [this] {
            // An absent text leaves the last one standing, so the label does not go blank while
            // the toast fades.
            if (const auto& text = _model->rdcToastMessage()->value())
                _toastMessage->messageLabel()->setStringValue(*text);
        });
        _toastMessage->layer()->setCornerRadius(8);
        _toastMessage->setTranslatesAutoresizingMaskIntoConstraints(false);
        view()->addSubview(_toastMessage, kit::WindowOrderingMode::above, _inMeetingContainer.get());
        kit::LayoutConstraint::activate({_toastMessage->centerYAnchor().constraint(view()->centerYAnchor()),
                                         _toastMessage->centerXAnchor().constraint(view()->centerXAnchor())});
    }
    // Clears the mark of an earlier fade; otherwise `removeToast` would take the restarted toast
    // for one already on its way out.
    _toastFading = false;
    animateToastMessage(kToastFadeOutDelay);
}

void InMeetingRootViewController::removeToast()
{
    // A toast already fading keeps fading.
    if (!_toastMessage || _toastFading)
        return;
    // Drops the fade still waiting for its delay, so that the new one can start now.
    _toastMessage->layer()->removeAllAnimations();
    animateToastMessage(0);
}

// Schedules the fade-out and, for a toast that is just appearing, a short bounce. A delay of 0
// stands for removal: the toast is marked as fading and the bounce is left out.
void InMeetingRootViewController::animateToastMessage(double fadeOutDelay)
{
    auto layer = _toastMessage->layer();
    auto fade = kit::BasicAnimation::make("opacity");
    fade->fromValue = 1.0;
    fade->toValue = 0.0;
    // The start is an absolute media time. At time 200 with a delay of 3, the fade begins at 203
    // and the toast stays opaque until then.
    fade->beginTime = foundation::currentMediaTime() + fadeOutDelay;
    fade->duration = kToastFadeDuration;
    fade->timingFunction = kit::TimingFunction::named(kit::TimingFunction::Name::easeOut);
    // Together with the next line this holds the toast at opacity 0 after the fade. Without it the
    // layer would show its own opacity of 1 again for a moment before `animationDidStop` removes
    // the view.
    fade->fillMode = kit::FillMode::forwards;
    fade->isRemovedOnCompletion = false;
    // An animation may hold its delegate strongly, so a weak wrapper keeps a running toast from
    // prolonging the controller's life.
    fade->delegate = std::make_shared<kit::WeakAnimationDelegate<InMeetingRootViewController>>(
        std::static_pointer_cast<InMeetingRootViewController>(shared_from_this()));
    layer->add(fade, "fadeOutMessage");
    if (fadeOutDelay == 0) {
        _toastFading = true;
        return;
    }
    auto spring = kit::SpringAnimation::make("transform.scale");
    spring->fromValue = 1.15;
    spring->toValue = 1.0;
    layer->add(spring, "scaleMessage");
}

// Ends the toast's life once the fade has run out. The bounce is given no delegate, so its end
// does not lead here.
void InMeetingRootViewController::animationDidStop(kit::Animation&, bool finished)
{
    // A fade reported as unfinished leaves the toast alone, as when `createToast` or `removeToast`
    // has cut it short to start another.
    if (!finished || !_toastMessage)
        return;
    _toastMessage->removeFromSuperview();
    _toastMessage = nullptr;
    // Goes together with the view, since its callback writes to the toast's label.
    _toastUpdater.reset();
    _toastFading = false;
}

namespace {
InMeetingRootViewController::ScreenShareSelectFactory& screenShareSelectFactory()
{
    // Allocated once and not deleted, so the factory has no destructor run at program exit and
    // stays usable for code that runs late.
    static auto* factory = new InMeetingRootViewController::ScreenShareSelectFactory;
    return *factory;
}
} // namespace

// Takes effect from the next showing; a selection already open is not rebuilt. Until a factory is
// set, requests to show the selection do nothing.
void InMeetingRootViewController::setScreenShareSelectFactory(ScreenShareSelectFactory factory)
{
    screenShareSelectFactory() = std::move(factory);
}

// Needs a window, the container and a factory, and gives up quietly if one of them is missing.
void InMeetingRootViewController::showScreenShareSelect()
{
    auto* window = view()->window();
    if (!window || !container() || !screenShareSelectFactory())
        return;
    // A new selection replaces one still showing.
    hideScreenShareSelect();
    // The factory takes shared ownership of the window, while the view hands out a plain pointer,
    // so the owning pointer is recovered from the window itself.
    _screenShareSelect = screenShareSelectFactory()(
        container(), std::static_pointer_cast<kit::Window>(window->shared_from_this()));
}

void InMeetingRootViewController::hideScreenShareSelect()
{
    // Moving the selection out first leaves the member empty while the dismissal runs, so a
    // repeated hide does nothing.
    if (auto select = std::move(_screenShareSelect))
        select->dismissScreenSelectUI();
}

namespace {
InMeetingRootViewController::SharingBorderFactory& sharingBorderFactory()
{
    static auto* factory = new InMeetingRootViewController::SharingBorderFactory;
    return *factory;
}
} // namespace

void InMeetingRootViewController::setSharingBorderFactory(SharingBorderFactory factory)
{
    sharingBorderFactory() = std::move(factory);
}

// Unlike the screen selection, a border that is already open is kept and no second one is made.
void InMeetingRootViewController::showScreenSharingBorder()
{
    if (_screenShareBorderWindowController || !container() || !sharingBorderFactory())
        return;
    _screenShareBorderWindowController = sharingBorderFactory()(container());
}

void InMeetingRootViewController::hideScreenSharingBorder()
{
    if (auto border = std::move(_screenShareBorderWindowController))
        border->close();
}

void InMeetingRootViewController::showScreenSharingIndicator()
{
    const std::string name = "ScreenShareIndicatorWindow";
    if (_indicatorWindowController || !container())
        return;
    _indicatorWindowController =
        kit::Storyboard::named(name)->instantiateInitialControllerAs<kit::WindowController>();
    // The content must be able to take the meeting container, without which it could not reach the
    // meeting. A storyboard that breaks this rule stops the program at once.
    auto* content = dynamic_cast<ContainerAware*>(_indicatorWindowController->contentViewController().get());
    if (!content)
        foundation::fatalError(
            "The sharing bar's storyboard has no content that takes the meeting container");
    // Set before the window is shown, so the content has its meeting by the time it appears.
    content->setContainer(container());
    _indicatorWindowController->showWindow(shared_from_this());
}

void InMeetingRootViewController::hideScreenSharingIndicator()
{
    if (auto indicator = std::move(_indicatorWindowController))
        indicator->close();
}

void InMeetingRootViewController::showWidget()
{
    const std::string name = "WidgetWindowController";
    if (_widgetWindowController || !container())
        return;
    _widgetWindowController =
        kit::Storyboard::named(name)->instantiateInitialControllerAs<kit::WindowController>();
    auto* content = dynamic_cast<ContainerAware*>(_widgetWindowController->contentViewController().get());
    if (!content)
        foundation::fatalError("The widget's storyboard has no content that takes the meeting container");
    // Done before the window is shown, so that its first placement can already respect the layout
    // control. A window of another class is shown without this.
    if (auto* widget = dynamic_cast<WidgetWindow*>(_widgetWindowController->window().get()))
        keepWidgetClearOfTheLayoutControl(*widget);
    content->setContainer(container());
    _widgetWindowController->showWindow(shared_from_this());
}

// The widget's first place is this window's top right, where the layout control stands: the control
// stays reachable, the widget goes below it, and follows it as it moves within the window.
void InMeetingRootViewController::keepWidgetClearOfTheLayoutControl(WidgetWindow& widget)
{
    // Only a weak reference goes into the widget's callback, so the widget does not keep the
    // control's view alive after the meeting window has gone.
    std::weak_ptr<kit::View> weakControl = _layoutControl ? _layoutControl->view() : nullptr;
    // Called for the current state each time, not once. The control's bounds are converted to
    // window coordinates and then to the screen, because the widget is a separate window. The list
    // is empty when the control is gone, hidden, or in a window that is not visible.
    widget.setKeepClearAreas([weakControl] {
        std::vector<kit::Rect> areas;
        auto control = weakControl.lock();
        kit::Window* window = control ? control->window() : nullptr;
        // Faded out with the call controls it still counts: a move of the pointer brings it back.
        if (window && window->isVisible() && !control->isHiddenOrHasHiddenAncestor())
            areas.push_back(window->convertRectToScreen(control->convertRectTo(control->bounds(), nullptr)));
        return areas;
    });
    // The observer below relies on these notifications being posted for the host.
    _layoutControlContainer->setPostsFrameChangedNotifications(true);
    std::weak_ptr<kit::Window> weakWidget = std::static_pointer_cast<kit::Window>(widget.shared_from_this());
    auto follow = [weakWidget] {
        if (auto strong = std::dynamic_pointer_cast<WidgetWindow>(weakWidget.lock()))
            strong->keepClearAreasChanged();
    };
    // Kept in a member so that `hideWidget` can end it; assigning it here replaces the observer of
    // an earlier widget.
    _layoutControlMovedObserver = foundation::NotificationCenter::defaultCenter().addObserver(
        std::string(kit::View::frameDidChangeNotification), _layoutControlContainer,
        [follow](const foundation::Notification&) { follow(); });
    // Covers showing and hiding, which the frame observer may miss. The callback stays on the host
    // after the widget closes, and then does nothing, since its weak reference no longer leads to
    // a widget.
    if (auto* host = dynamic_cast<LayoutControlHost*>(_layoutControlContainer.get()))
        host->shownChanged = follow;
}

void InMeetingRootViewController::hideWidget()
{
    // Ended before the window closes, so a layout change during closing does not ask the widget to
    // move.
    _layoutControlMovedObserver.reset();
    if (auto widget = std::move(_widgetWindowController))
        widget->close();
}

// Only the start of window sharing has an effect here; when the flag falls there is nothing to
// take down.
void InMeetingRootViewController::updateWindowSharingUI()
{
    if (_model->isSharingWindow()->value())
        _zelkboard->showWindowSharingNotification();
}

void InMeetingRootViewController::updateAnnotationUI()
{
    updateZelkboardUI(board::WindowType::annotation, _model->isAnnotating()->value());
}

void InMeetingRootViewController::updateWhiteboardingUI()
{
    updateZelkboardUI(board::WindowType::whiteboard, _model->isWhiteboarding()->value());
}

// Starts or ends a drawing session of one kind. Annotation and whiteboard share a single window
// member, so at most one of them is held, and the type decides whether an end applies to it.
void InMeetingRootViewController::updateZelkboardUI(board::WindowType type, bool start)
{
    if (!start) {
        // Only the session of this kind ends: the other kind's window, if that one runs, stays.
        if (!_zelkboardWindowController || _zelkboardWindowController->type() != type)
            return;
        // Without its observer, a window taken down at the model's request does not report an end
        // back to the model.
        _zelkboardSessionEndObserver.reset();
        if (auto drawing = std::move(_zelkboardWindowController))
            drawing->window()->orderOut();
        return;
    }
    // Annotation is drawn on the screen being shared, while a whiteboard opens on the screen that
    // holds the meeting window.
    std::shared_ptr<kit::Screen> screen;
    if (type == board::WindowType::annotation) {
        screen = _model->sharedScreen()->value();
    } else {
        auto* window = view()->window();
        if (!window)
            return;
        screen = window->screen();
    }
    // Without a screen nothing starts, and a session already open is left as it is.
    if (!screen)
        return;
    // A new session replaces the window of one still open.
    if (auto previous = std::move(_zelkboardWindowController))
        previous->window()->orderOut();
    // May yield no controller, so the window is taken from it with a check and the steps below
    // skip a missing one.
    _zelkboardWindowController = _zelkboard->createDrawingWindowController(type, screen);
    auto drawingWindow = _zelkboardWindowController ? _zelkboardWindowController->window() : nullptr;
    if (drawingWindow)
        drawingWindow->makeKeyAndOrderFront();
    std::weak_ptr<InMeetingRootViewController> weakSelf =
        std::static_pointer_cast<InMeetingRootViewController>(shared_from_this());
    // No sender is named, so the notice is accepted from whichever object posts it. Assigning the
    // member drops the observer of the session before.
    _zelkboardSessionEndObserver = foundation::NotificationCenter::defaultCenter().addObserver(
        std::string(board::zelkBoardSessionEndNotificationKey), nullptr,
        [weakSelf](const foundation::Notification&) {
            if (auto self = weakSelf.lock())
                self->zelkboardSessionEnded();
        });
    // The whiteboard's window is itself what gets shared. Annotation needs no such step, as it
    // lies over a screen that is shared already.
    if (type == board::WindowType::whiteboard && drawingWindow)
        _model->share(*drawingWindow);
}

void InMeetingRootViewController::zelkboardSessionEnded()
{
    // Only informs the model; the window is taken down by `updateZelkboardUI` when the matching
    // flag falls.
    _model->annotationOrWhiteboardingEnded();
}

// Makes this controller the first responder, so that the space key reaches `keyDown` and
// push-to-talk works. Does nothing while the view has no window.
void InMeetingRootViewController::takeKeyboardFocus()
{
    if (auto* window = view()->window())
        window->makeFirstResponder(this);
}

// The alert is a sheet on the meeting window, so without a window the message is dropped.
void InMeetingRootViewController::showMeetingAlreadyRunning()
{
    auto* window = view()->window();
    if (!window)
        return;
    auto alert = std::make_shared<kit::Alert>();
    alert->setMessageText(foundation::localized(
        "You are already in a meeting",
        "Shown to the user if they try to start a second meeting while one is already going - title"));
    alert->setInformativeText(
        foundation::localized("Please leave your current meeting before launching a new one.",
                              "Shown to the user if they try to start a second meeting while one is already "
                              "going - detail message"));
    // The completion keeps the alert until it is answered.
    alert->beginSheetModal(*window, [alert](kit::ModalResponse) {});
}

// Space is consumed for push-to-talk and not passed on; other keys continue up the chain, as does
// space while there is no model yet.
void InMeetingRootViewController::keyDown(const kit::Event& event)
{
    if (event.keyCode() == kSpaceKeyCode && _model) {
        _model->startPushToTalk();
        return;
    }
    ContainerPassingViewController::keyDown(event);
}

// Uses the same test as `keyDown`, so the release of the key that started talking also stops it.
void InMeetingRootViewController::keyUp(const kit::Event& event)
{
    if (event.keyCode() == kSpaceKeyCode && _model) {
        _model->stopPushToTalk();
        return;
    }
    ContainerPassingViewController::keyUp(event);
}

// A click that reaches the root dismisses the leave confirmation and is then handled as usual, so
// it is not swallowed.
void InMeetingRootViewController::mouseDown(const kit::Event& event)
{
    if (_model)
        _model->hideLeaveConfirmationDialog();
    ContainerPassingViewController::mouseDown(event);
}

void InMeetingRootViewController::mouseMoved(const kit::Event& event)
{
    ContainerPassingViewController::mouseMoved(event);
    if (_model)
        _model->mouseMoved();
}

void InMeetingRootViewController::mouseExited(const kit::Event& event)
{
    ContainerPassingViewController::mouseExited(event);
    // Only the pointer leaving the meeting counts: a view inside it whose own area the pointer left
    // passes its exit up the responder chain, and that is no reason to hide the controls sooner.
    if (_model && event.trackingArea() && event.trackingArea() == _meetingTrackingArea)
        _model->mouseExited();
}

// The Touch Bar's views need the meeting container, so an early request is logged and answered
// with none.
std::shared_ptr<kit::TouchBar> InMeetingRootViewController::makeTouchBar()
{
    if (!container()) {
        LOG_ERROR(
            "InMeetingRootViewController: the Touch Bar was asked for before the meeting container was set");
        return nullptr;
    }
    return TouchBarInMeetingView::create(container());
}

} // namespace app
