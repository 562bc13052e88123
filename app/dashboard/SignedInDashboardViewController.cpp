/*
 * Builds the signed-in dashboard in code and keeps its layout in step with the view model, the
 * meeting panel's selection and the dashboard state. `loadView` makes the containers and the pairs
 * of constraints that are swapped later; `viewDidLoad` relies on them to embed the child
 * controllers, then subscribes to the properties. From there, property changes drive the name, the
 * calendar card and the session sheet, while state changes widen or narrow the stage. Appearing
 * and disappearing report visibility back to the model. Callbacks that outlive the call that made
 * them hold the controller or its views weakly.
 */
#include "app/dashboard/SignedInDashboardViewController.h"

#include "app/calendar/Meeting_Auth/CalendarDialogs.h"
#include "app/calendar/Meeting_Auth/CalendarSelectionViewController.h"
#include "app/calendar/Meeting_Auth/FetchingMeetingsDialog.h"
#include "app/calendar/Meeting_Auth/GoogleCalendarExtensionPrompt.h"
#include "app/calendar/Meeting_Auth/OutlookPermissionDialogViewController.h"
#include "app/calendar/Meeting_Detail/MeetingListNavigationViewController.h"
#include "app/dashboard/DashboardDeviceSelectionViewController.h"
#include "app/dashboard/DashboardLoadingViewController.h"
#include "app/dashboard/DashboardLoadingViewModel.h"
#include "app/dashboard/DashboardMuteControlViewController.h"
#include "app/dashboard/DashboardSelfView.h"
#include "app/dashboard/DisconnectReasonViewController.h"
#include "app/dashboard/PersonalMeetingViewController.h"
#include "app/dashboard/SessionExpiredPrompt.h"
#include "app/dashboard/SignedInDashboardViewModel.h"
#include "app/devices/CoachingDialogPresenter.h"
#include "app/joinui/DashboardJoinViewController.h"
#include "app/maintenance/FeedbackSurveyViewController.h"
#include "app/services/ContainerProvider.h"
#include "app/touchbar/TouchBarDashboardView.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/GradientViews.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "app/ui/foundation/ViewAnimations.h"
#include "app/video/Self_View/UniversalSelfViewController.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/Accessibility.h"
#include "platform/kit/Window.h"
#include "platform/kit/alerts/Alert.h"
#include "platform/kit/animation/AnimationContext.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

namespace {
// The self view's size and its gap to the mute controls under it.
constexpr kit::CGFloat kSelfViewWidth = 240;
// 240 by 135 is a 16:9 shape, so the width and the height have to change together to keep it.
constexpr kit::CGFloat kSelfViewHeight = 135;
constexpr kit::CGFloat kSelfViewGap = 12;
// The left column: the card, the meeting panel and the join panel, the panel taking what is left.
constexpr kit::CGFloat kColumnMargin = 20;
constexpr kit::CGFloat kColumnGap = 16;
} // namespace

void SignedInDashboardViewController::registerStoryboard()
{
    DisconnectReasonViewController::registerStoryboard();
    FeedbackSurveyViewController::registerStoryboard();
    CalendarSelectionViewController::registerStoryboard();
    FetchingMeetingsDialogViewController::registerStoryboard();
    GoogleCalendarExtensionPromptViewController::registerStoryboard();
    MeetingListNavigationViewController::registerStoryboard();
    const std::string name(StoryboardName);
    // A repeated call leaves the existing registration alone. The nested registrations come before
    // this check, so they are called again each time.
    if (kit::Storyboard::isRegistered(name))
        return;
    // The storyboard and its one scene share the same name, and the factory makes a new controller
    // each time it is called.
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<SignedInDashboardViewController>();
                       }}}});
}

void SignedInDashboardViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {960, 540}});
    auto background = std::make_shared<QVXGradientView>();
    // The loop and the constraints below use inherited containers such as `selfViewContainer` and
    // `loadingContainer`, which this method does not create itself, so this call has to come
    // before them.
    makePreMeetingViews();
    nameLabel = kit::TextField::labelWithString(std::string());
    nameLabel->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 28));
    nameLabel->setTextColor(kit::Color::white());
    nameLabel->setAccessibilityIdentifier("Signed-In User");
    personalMeetingContainer = std::make_shared<kit::View>();
    personalMeetingContainer->setWantsLayer(true);
    joinContainer = std::make_shared<kit::View>();
    joinContainer->setWantsLayer(true);
    meetingPanelContainer = std::make_shared<kit::View>();
    meetingPanelContainer->setWantsLayer(true);
    meetingPanelContainer->layer()->setCornerRadius(4);
    meetingPanelContainer->layer()->setMasksToBounds(true);
    meetingPanelContainer->layer()->setBackgroundColor(Colors::darkKnight());
    // The right-hand area, beside the cards, in which the name, the self view and the controls are
    // centred. It stands beside where the cards rest (`cardsLane`), not beside the cards themselves,
    // which the device drawer slides out and back.
    auto stage = std::make_shared<kit::View>();
    auto cardsLane = std::make_shared<kit::View>();
    // The lane only lends its edges to the stage. A hidden view still takes part in constraint
    // layout, so it can be invisible and of zero height and still mark where the cards end.
    cardsLane->setHidden(true);
    // Subviews are drawn in the order they are added, so the background comes first and the
    // drawer's container ends above the others in this list. Translation of autoresizing masks is
    // off for each of them; otherwise constraints made from their frames would compete with the
    // ones activated below.
    for (const std::shared_ptr<kit::View>& view :
         {std::shared_ptr<kit::View>(background), stage, cardsLane, personalMeetingContainer,
          meetingPanelContainer, joinContainer, std::shared_ptr<kit::View>(nameLabel), selfViewContainer,
          dimmableSelfViewOverlay, loadingContainer, dashboardMuteControlsContainer, deviceSelectionContainer,
          drawerContainer}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    fillTo(background, root);
    // The dialogs are stacked above this mark, over everything else; it has no size and takes no click.
    constexpr kit::CGFloat kCardsLeading =
        DashboardDeviceSelectionViewController::leftObjectOpenLeadingConstraint;
    // The lane's leading constraint uses the same constant, so the card and the lane begin at the
    // same edge. Changing this constraint later carries the meeting panel and the join panel
    // along, while the lane and the stage beside it stay put.
    personalMeetingLeadingConstraint =
        personalMeetingContainer->leadingAnchor().constraint(root->leadingAnchor(), kCardsLeading);
    meetingPanelTopToPersonalMeeting =
        meetingPanelContainer->topAnchor().constraint(personalMeetingContainer->bottomAnchor(), kColumnGap);
    joinTopToMeetingPanel =
        joinContainer->topAnchor().constraint(meetingPanelContainer->bottomAnchor(), kColumnGap);
    // While a meeting's page shows, the panel takes the column's whole height.
    meetingPanelTopToSuperview =
        meetingPanelContainer->topAnchor().constraint(root->topAnchor(), kColumnMargin);
    // The constant is negative because it is added to the root's bottom edge. In a root 540 high,
    // this and the top constraint above let the panel run from 20 to 520, a height of 500. Both
    // are left out of the activation list, as the dashboard starts with the list layout.
    meetingPanelBottomToSuperview =
        meetingPanelContainer->bottomAnchor().constraint(root->bottomAnchor(), -kColumnMargin);
    // Beside the cards on the dashboard; the whole window's width while a join has put the column away.
    stageBesideCards = stage->leadingAnchor().constraint(cardsLane->trailingAnchor(), 20);
    // Stays inactive until `dashboardStateChanged` swaps it with the one above. The two must not
    // be active together, because they would hold the stage's leading edge at two different
    // places.
    stageAlone = stage->leadingAnchor().constraint(root->leadingAnchor());
    // The join screen takes the name's place while it shows; where the stage is too short for its
    // buttons and consent above the self view, it rises into the room above (rather than squeeze the
    // consent's lines, which resist at the default high priority).
    auto loadingTop = loadingContainer->topAnchor().constraint(nameLabel->topAnchor());
    // 740 is just under 750, the default high priority, so this alignment gives way before the
    // content does. The required constraints below still keep the join screen at least 16 from the
    // root's top and 16 above the self view.
    loadingTop->setPriority(740);
    // The right-hand side is stacked from the bottom up. In a root 540 high the mute controls end
    // at 476; if they are 40 high, they start at 436, the self view runs from 289 to 424 and the
    // join screen ends at 273. On the left, the meeting panel has no height of its own: it
    // stretches between the card, held at the top, and the join panel, held at the bottom.
    kit::LayoutConstraint::activate({
        personalMeetingLeadingConstraint,
        personalMeetingContainer->topAnchor().constraint(root->topAnchor(), kColumnMargin),
        meetingPanelContainer->leadingAnchor().constraint(personalMeetingContainer->leadingAnchor()),
        meetingPanelContainer->widthAnchor().constraint(personalMeetingContainer->widthAnchor()),
        meetingPanelTopToPersonalMeeting,
        joinContainer->leadingAnchor().constraint(personalMeetingContainer->leadingAnchor()),
        joinTopToMeetingPanel,
        joinContainer->bottomAnchor().constraint(root->bottomAnchor(), -kColumnMargin),
        cardsLane->leadingAnchor().constraint(root->leadingAnchor(), kCardsLeading),
        cardsLane->widthAnchor().constraint(personalMeetingContainer->widthAnchor()),
        cardsLane->topAnchor().constraint(root->topAnchor()),
        cardsLane->heightAnchor().constraint(0),
        stageBesideCards,
        stage->trailingAnchor().constraint(root->trailingAnchor()),
        stage->topAnchor().constraint(root->topAnchor()),
        stage->bottomAnchor().constraint(root->bottomAnchor()),
        nameLabel->centerXAnchor().constraint(stage->centerXAnchor()),
        nameLabel->topAnchor().constraint(root->topAnchor(), 96),
        loadingContainer->centerXAnchor().constraint(stage->centerXAnchor()),
        loadingTop,
        loadingContainer->topAnchor().constraintGreaterThanOrEqual(root->topAnchor(), 16),
        loadingContainer->widthAnchor().constraint(360),
        loadingContainer->bottomAnchor().constraint(selfViewContainer->topAnchor(), -16),
        selfViewContainer->centerXAnchor().constraint(stage->centerXAnchor()),
        selfViewContainer->bottomAnchor().constraint(dashboardMuteControlsContainer->topAnchor(),
                                                     -kSelfViewGap),
        selfViewContainer->widthAnchor().constraint(kSelfViewWidth),
        selfViewContainer->heightAnchor().constraint(kSelfViewHeight),
        dashboardMuteControlsContainer->centerXAnchor().constraint(stage->centerXAnchor()),
        dashboardMuteControlsContainer->bottomAnchor().constraint(root->bottomAnchor(), -64),
    });
    placePreMeetingViews(root);
    setView(root);
}

// The order of the steps matters. The model has to exist before the pre-meeting controls and the
// subscriptions use it, the meeting panel before its selection is observed, and the session prompt
// before the updater that calls it is installed.
void SignedInDashboardViewController::viewDidLoad()
{
    // A function-local static is initialised once, so the class is registered for reflection on
    // the first load and not again for later instances.
    static const bool reflected =
        foundation::reflectClass("SignedInDashboardViewController",
                                 foundation::StoredProperties<SignedInDashboardViewController>().add(
                                     "model", &SignedInDashboardViewController::_model));
    (void)reflected;
    DashboardViewController::viewDidLoad();
    childViewsRelativePositionView = drawerContainer;
    view()->setAccessibilityIdentifier("Signed-In Dashboard");
    // A container set on this controller takes precedence; `appContainer()` serves when there is
    // none. The model and the three child controllers then share the one chosen here.
    auto container = this->container() ? this->container() : appContainer();
    _model = SignedInDashboardViewModel::create(SignedInDashboardViewModel::servicesFrom(*container));

    _personalMeeting = std::make_shared<PersonalMeetingViewController>(container);
    const auto& card = _personalMeeting->view();
    card->setTranslatesAutoresizingMaskIntoConstraints(false);
    personalMeetingContainer->addSubview(card);
    // `loadView` gives this container neither a width nor a height, so with the card filling it
    // the card's own layout decides both. The meeting panel and the lane copy that width, which
    // means that a wider card also narrows the stage.
    fillTo(card, personalMeetingContainer);
    addChild(_personalMeeting);

    _joinPanel = std::make_shared<DashboardJoinViewController>(container);
    const auto& panel = _joinPanel->view();
    panel->setTranslatesAutoresizingMaskIntoConstraints(false);
    joinContainer->addSubview(panel);
    fillTo(panel, joinContainer);
    addChild(_joinPanel);

    _meetingPanel = std::make_shared<MeetingListNavigationViewController>(container);
    const auto& meetings = _meetingPanel->view();
    meetings->setTranslatesAutoresizingMaskIntoConstraints(false);
    meetingPanelContainer->addSubview(meetings);
    fillTo(meetings, meetingPanelContainer);
    addChild(_meetingPanel);

    setUpMeetingDetailResizingBehavior();

    embedPreMeetingControls(container, personalMeetingLeadingConstraint, _model,
                            _model->avAccessAlertContainerPlacementOffsets());

    auto name = container->resolveRequired<basecore::UserSessionProtocol>()->fullName();
    // The update holds the label weakly and the name property strongly: the property can be read
    // for as long as the update exists, and a label that has gone is skipped.
    std::weak_ptr<kit::TextField> label = nameLabel;
    _updater.keepUpToDate({name}, [label, name] {
        if (auto field = label.lock())
            field->setStringValue(name->value());
    });

    // These are five of the six storyboards that `registerStoryboard` registers, so registration
    // has to come before the view loads. The sixth belongs to the meeting panel embedded above.
    addDialog(std::string(DisconnectReasonViewController::Storyboard));
    addDialog(std::string(FeedbackSurveyViewController::Storyboard));
    addDialog(std::string(FetchingMeetingsDialogViewController::StoryboardName));
    addDialog(std::string(CalendarSelectionViewController::Storyboard));
    addDialog(std::string(GoogleCalendarExtensionPromptViewController::StoryboardName));

    std::weak_ptr<SignedInDashboardViewModel> weakModel = _model;
    // The callback reaches the model through a weak pointer, so the prompt does not keep the model
    // alive; closing the sheet after the model has gone does nothing further.
    _sessionExpiredPrompt =
        std::make_shared<SessionExpiredPrompt>(_model->needForceLogoutPrompt(), [weakModel] {
            if (auto model = weakModel.lock())
                model->forceLogoutPromptAcknowledged();
        });
    // `shared_from_this` throws unless a `shared_ptr` already owns the controller, so the view
    // must not be loaded from a constructor or on an instance made without one.
    std::weak_ptr<SignedInDashboardViewController> weakSelf =
        std::static_pointer_cast<SignedInDashboardViewController>(shared_from_this());
    _updater.keepUpToDate({_model->needForceLogoutPrompt()}, [weakSelf] {
        // With no window the pointer passed is null and the prompt does nothing; the flag stays
        // true, so `viewDidAppear` can try again.
        if (auto self = weakSelf.lock())
            self->_sessionExpiredPrompt->showIfOwed(self->view()->window());
    });
    _updater.keepUpToDate({_model->currentCalendarDialog()}, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->updateCalendarDialog();
    });
}

// Combines the panel's two selections into one flag and lays the column out again when it changes.
// It reads the panel's model, so `_meetingPanel` must have been made first.
void SignedInDashboardViewController::setUpMeetingDetailResizingBehavior()
{
    const auto& panelModel = _meetingPanel->model();
    auto showing = talvo::derive(panelModel->selectedUpcomingMeeting(), panelModel->selectedRecentMeeting(),
                                 [](const std::optional<common::UpcomingMeeting>& upcoming,
                                    const std::optional<common::RecentMeeting>& recent) {
                                     // One selection is enough: an upcoming meeting with no recent
                                     // one gives true, and only two empty selections give false.
                                     // Moving from an upcoming meeting to a recent one keeps the
                                     // flag true as long as one of them is set throughout.
                                     return upcoming.has_value() || recent.has_value();
                                 });
    _showingMeetingDetail = showing;
    std::weak_ptr<SignedInDashboardViewController> weakSelf =
        std::static_pointer_cast<SignedInDashboardViewController>(shared_from_this());
    showing->onChange(_lifetime, [weakSelf] {
        // One turn later, when the panel has switched to the page or back.
        foundation::DispatchQueue::main().async([weakSelf] {
            // The layout reads the flag when this block runs, not when the change was announced. A
            // page opened and closed within the same turn therefore ends in the list layout.
            if (auto self = weakSelf.lock())
                self->updateMeetingDetailLayout();
        });
    });
}

void SignedInDashboardViewController::updateMeetingDetailLayout()
{
    const bool detail = _showingMeetingDetail->value();
    // In both branches the outgoing pair is switched off before the incoming pair is switched on.
    // With both active, the panel's top would have to be at 20 from the root's top and also below
    // the card, which cannot be satisfied. The card and the join panel keep their other
    // constraints, so they hold their places at the two ends of the column while the panel covers
    // it.
    if (detail) {
        meetingPanelTopToPersonalMeeting->setActive(false);
        joinTopToMeetingPanel->setActive(false);
        meetingPanelTopToSuperview->setActive(true);
        meetingPanelBottomToSuperview->setActive(true);
    } else {
        meetingPanelTopToSuperview->setActive(false);
        meetingPanelBottomToSuperview->setActive(false);
        meetingPanelTopToPersonalMeeting->setActive(true);
        joinTopToMeetingPanel->setActive(true);
    }
    std::weak_ptr<kit::View> root = view();
    std::weak_ptr<kit::View> card = personalMeetingContainer;
    std::weak_ptr<kit::View> join = joinContainer;
    kit::AnimationContext::runAnimationGroup(
        [root, card, join, detail](kit::AnimationContext& context) {
            context.setAllowsImplicitAnimation(true);
            context.setDuration(0.2);
            for (const auto& weak : {card, join})
                if (auto pane = weak.lock())
                    detail ? animateOut(*pane, 0) : animateIn(*pane, 0);
            // The swapped constraints take effect on the views' frames only at a layout pass.
            // Running it inside the group, with implicit animation allowed, makes the panel grow
            // or shrink over the 0.2 seconds instead of jumping.
            if (auto strong = root.lock())
                strong->layoutSubtreeIfNeeded();
        },
        [card, join, detail] {
            // Hiding waits for the group to end so that the fade out can be seen. Hidden panes
            // take no clicks under the enlarged panel, yet keep their part in the layout.
            for (const auto& weak : {card, join})
                if (auto pane = weak.lock())
                    pane->setHidden(detail);
        });
}

// Takes the current card down before reading the new value, so a change straight from one dialog
// to another does not stack two cards. An empty value just leaves the dashboard without a card.
void SignedInDashboardViewController::updateCalendarDialog()
{
    if (_calendarDialogViewController) {
        dismissDialog(*this, _calendarDialogViewController);
        _calendarDialogViewController.reset();
    }
    const auto dialog = _model->currentCalendarDialog()->value();
    if (!dialog)
        return;
    // There is no default case, so a compiler that checks enum switches can point out a new
    // `CalendarDialog` value; without a case here, such a value shows no card.
    switch (*dialog) {
    case CalendarDialog::outlookLaunch:
        _calendarDialogViewController = addDialogFromNib<OutlookLaunchPromptViewController>();
        break;
    case CalendarDialog::calendarReEnableAdvice:
        _calendarDialogViewController = addDialogFromNib<CalendarReenableAdviceViewController>();
        break;
    case CalendarDialog::googleCalendarFailure:
        _calendarDialogViewController = addDialogFromNib<GoogleCalendarFailureViewController>();
        break;
    case CalendarDialog::outlookPermissionCoaching: {
        // The coaching's own card, over the dimmed dashboard through the dialog host.
        auto coaching = std::make_shared<OutlookPermissionDialogViewController>();
        coaching->setContainer(container());
        // The value kept is what `presentDialog` returns, not the coaching controller itself, so
        // that the dismissal at the top of this method acts on what was presented. The container
        // is set first, so it is in place by the time of presentation.
        _calendarDialogViewController = presentDialog(*this, coaching);
        break;
    }
    case CalendarDialog::calendarConnected:
        _calendarDialogViewController = addDialogFromNib<GoogleCalendarSuccessViewController>();
        break;
    case CalendarDialog::o365CalendarFailure:
        _calendarDialogViewController = addDialogFromNib<O365CalendarFailureViewController>();
        break;
    case CalendarDialog::o365MigrationFromOutlook: {
        // One turn later, so that the card of the disconnection it follows has gone.
        std::weak_ptr<SignedInDashboardViewController> weak =
            std::static_pointer_cast<SignedInDashboardViewController>(shared_from_this());
        foundation::DispatchQueue::main().async([weak] {
            auto self = weak.lock();
            // The flow may have moved on during that turn, so both conditions are tested again. If
            // the dialog has become `networkError`, that update has put up its own card and this
            // block does nothing. If two of these blocks are queued, the second finds the first
            // one's card and stops.
            if (self && !self->_calendarDialogViewController &&
                self->_model->currentCalendarDialog()->value() == CalendarDialog::o365MigrationFromOutlook)
                self->_calendarDialogViewController =
                    self->addDialogFromNib<O365MigrationFromOutlookViewController>();
        });
        break;
    }
    case CalendarDialog::o365ShowAddPitchIn:
        _calendarDialogViewController = addDialogFromNib<O365CalendarAddPitchInViewController>();
        break;
    case CalendarDialog::networkError:
        _calendarDialogViewController = addDialogFromNib<O365NetworkErrorViewController>();
        break;
    case CalendarDialog::o365Disconnected:
        _calendarDialogViewController = addDialogFromNib<O365DisconnectedDialogViewController>();
        break;
    }
}

void SignedInDashboardViewController::viewDidAppear()
{
    DashboardViewController::viewDidAppear();
    _model->updateVisiblity(true);
    // Key events go to the first responder first, so asking for the root view here keeps typing
    // from landing in a field of one of the panels before the user picks it.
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

std::shared_ptr<kit::TouchBar> SignedInDashboardViewController::makeTouchBar()
{
    return TouchBarDashboardView::create(TouchBarDashboardView::Dashboard::signedIn);
}

std::vector<std::shared_ptr<kit::View>> SignedInDashboardViewController::transitioningViews() const
{
    // The name goes with the column's three containers. The self view and the mute controls are
    // not in the list; they move with the stage in `dashboardStateChanged`.
    return {nameLabel, personalMeetingContainer, meetingPanelContainer, joinContainer};
}

std::shared_ptr<kit::View> SignedInDashboardViewController::slidingView() const
{
    // One view is enough, because the meeting panel and the join panel take their leading edges
    // from the card and follow it.
    return personalMeetingContainer;
}

void SignedInDashboardViewController::dashboardStateChanged(DashboardUIState state)
{
    // The column goes when a join begins and comes back with the dashboard: the name, the self view and
    // the controls move to the middle of what is left, with the column's slide.
    const bool columnAway = state == DashboardUIState::transitioningToJoining ||
                            state == DashboardUIState::showingUltimateJoinScreen ||
                            state == DashboardUIState::joining || state == DashboardUIState::joinError;
    // The null test covers a state that arrives before `loadView` has made the constraints. The
    // active flag of `stageAlone` records the present arrangement, so going from
    // `transitioningToJoining` to `joining` does not swap the constraints or start the slide a
    // second time.
    if (stageAlone && stageAlone->isActive() != columnAway) {
        // Just the two transition states slide. A state such as `joining` reached without the
        // transition gets a duration of 0, which puts the stage in its new place at once.
        const bool animated = state == DashboardUIState::transitioningToJoining ||
                              state == DashboardUIState::transitioningToDashboard;
        // Capturing by reference works because the group's block runs before this call returns.
        // The group in `updateMeetingDetailLayout` also has a completion that runs later, so it
        // captures weak pointers and copies instead.
        kit::AnimationContext::runAnimationGroup([&](kit::AnimationContext& context) {
            context.setDuration(animated ? kStageSlideSeconds : 0);
            context.setTimingFunction(kit::AnimationTiming::easeInEaseOut);
            context.setAllowsImplicitAnimation(true);
            if (columnAway) {
                stageBesideCards->setActive(false);
                stageAlone->setActive(true);
            } else {
                stageAlone->setActive(false);
                stageBesideCards->setActive(true);
            }
            // Moves the views centred in the stage within the animation. In a root 960 wide with
            // the lane ending at 340, the stage starts at 360 and its centre is at 660; alone it
            // is centred at 480, so its contents slide 180 to the left.
            view()->layoutSubtreeIfNeeded();
        });
    }
}

} // namespace app
