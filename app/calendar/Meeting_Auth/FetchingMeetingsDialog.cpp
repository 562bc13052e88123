/*
 * Shows a waiting panel with a spinner while the calendar flow reports that meetings are being
 * fetched, and adds a line of text once the fetch is slow. The view model combines the flow's
 * visibility with the meeting manager's slow event and loading state. The controller builds the
 * views hidden in loadView(), then creates the model in viewDidLoad() and binds the views to it,
 * so the views have to exist before the bindings. Nothing here starts or stops a fetch; it only
 * reflects one.
 */
#include "app/calendar/Meeting_Auth/FetchingMeetingsDialog.h"

#include "app/calendar/Meeting_Auth/CalendarPanel.h"
#include "app/services/CalendarAuthUIManagerProtocol.h"
#include "app/services/ContainerProvider.h"
#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/SpinnerAnimation.h"
#include "app/ui/foundation/VisibilityBindings.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/common/UpcomingMeetingManager.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

FetchingMeetingsDialogViewModel::FetchingMeetingsDialogViewModel(
    std::shared_ptr<CalendarAuthUIManagerProtocol> calendarAuthUIManager,
    std::shared_ptr<common::UpcomingMeetingManagerProtocol> upcomingMeetingManager)
    : _upcoming(std::move(upcomingMeetingManager))
{
    // The second check uses the member because its parameter was moved into it; the flow is not
    // stored, only its visibility property is used.
    foundation::precondition(calendarAuthUIManager && _upcoming,
                             "FetchingMeetingsDialogViewModel: its services");
    _dialogIsVisible =
        talvo::PassThroughProperty<bool>::create(calendarAuthUIManager->isFetchingMeetingsVisible());
    // The callbacks below capture this shared pointer instead of the view model, so the property
    // they write to stays valid for as long as they exist. The member's default initializer has
    // already created it at this point.
    auto slow = _slow;
    _upcoming->events().updatingMeetingsDurationExceededSlowThreshold.subscribe(
        _lifetime, [slow] { slow->setValue(true); });
    auto loading = _upcoming->isUpdating();
    // Resets the flag when loading ends. In a slow fetch, loading is true, the event sets slow to
    // true, and loading turning false sets it back, so the next fetch does not begin with the old
    // message showing.
    _updater.keepUpToDate({loading}, [slow, loading] {
        if (!loading->value())
            slow->setValue(false);
    });
    static const bool reflected = foundation::reflectClass(
        "FetchingMeetingsDialogViewModel",
        foundation::StoredProperties<FetchingMeetingsDialogViewModel>()
            .add("dialogIsVisible", &FetchingMeetingsDialogViewModel::_dialogIsVisible)
            .add("slow", &FetchingMeetingsDialogViewModel::_slow));
    (void)reflected;
}

// Delegates to the constructor above, so the precondition and the subscriptions are the same
// whichever way the model is made.
FetchingMeetingsDialogViewModel::FetchingMeetingsDialogViewModel(basecore::Container& container)
    : FetchingMeetingsDialogViewModel(container.resolveRequired<CalendarAuthUIManagerProtocol>(),
                                      container.resolveRequired<common::UpcomingMeetingManagerProtocol>())
{
}

void FetchingMeetingsDialogViewController::registerStoryboard()
{
    const std::string name(StoryboardName);
    // Makes repeated calls harmless: the first registration stays and later calls return here.
    if (kit::Storyboard::isRegistered(name))
        return;
    // One name serves for the storyboard and its single scene, and each run of the factory makes a
    // new controller.
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<FetchingMeetingsDialogViewController>();
                       }}}});
}

// Builds the views only and touches no model, since that does not exist until viewDidLoad(). The
// spinner and the message are kept in members because the bindings there need them.
void FetchingMeetingsDialogViewController::loadView()
{
    auto panel =
        CalendarPanel::make(340, foundation::localized("Fetching your meetings…", "Calendar fetching title"),
                            "Fetching Meetings");
    loadingSpinner = std::make_shared<SpinnerAnimation>();
    loadingSpinner->strokeColor = Colors::highlightBlue();
    loadingSpinner->tracerColor = Colors::highlightBlue().withAlphaComponent(0.2);
    loadingSpinner->width = 40;
    loadingSpinner->height = 40;
    slowMessage = kit::TextField::wrappingLabelWithString(
        foundation::localized("This is taking longer than usual.", "Calendar fetching is slow"));
    slowMessage->setAlignment(kit::TextAlignment::center);
    slowMessage->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 12));
    slowMessage->setTextColor(Colors::fiftyShadesDarker());
    slowMessage->setPreferredMaxLayoutWidth(292);
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{loadingSpinner, slowMessage}) {
        // The positions come from the constraints below, so the automatic ones are turned off;
        // both views also have to be in the card before constraints tie them to it.
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        panel.card->addSubview(view);
    }
    // One vertical chain from the title to the card's bottom: the spinner begins 20 below the
    // title and is 40 high, so the message begins 20 + 40 + 12 = 72 below it. The card ends 24
    // under the message, so a translation that wraps to more lines makes the card taller.
    kit::LayoutConstraint::activate({
        loadingSpinner->topAnchor().constraint(panel.title->bottomAnchor(), 20),
        loadingSpinner->centerXAnchor().constraint(panel.card->centerXAnchor()),
        loadingSpinner->widthAnchor().constraint(40),
        loadingSpinner->heightAnchor().constraint(40),
        slowMessage->topAnchor().constraint(loadingSpinner->bottomAnchor(), 12),
        slowMessage->centerXAnchor().constraint(panel.card->centerXAnchor()),
        panel.card->bottomAnchor().constraint(slowMessage->bottomAnchor(), 24),
    });
    // Starts hidden, so the panel does not show before viewDidLoad() has bound it to the model.
    panel.root->setHidden(true);
    setView(panel.root);
}

void FetchingMeetingsDialogViewController::viewDidLoad()
{
    static const bool reflected =
        foundation::reflectClass("FetchingMeetingsDialogViewController",
                                 foundation::StoredProperties<FetchingMeetingsDialogViewController>().add(
                                     "model", &FetchingMeetingsDialogViewController::_model));
    (void)reflected;
    ContainerPassingViewController::viewDidLoad();
    // The dashboard hands its container on when it has one; otherwise the app's.
    auto container = this->container() ? this->container() : appContainer();
    // Created here and not in the constructor, because a container may be handed to the controller
    // after it is made.
    _model = std::make_shared<FetchingMeetingsDialogViewModel>(*container);
    bindVisibility(_updater, view(), _model->dialogIsVisible());
    // Independent of the panel's own binding: the message can be switched on while the panel is
    // hidden, and then shows only when the panel does.
    bindVisibility(_updater, slowMessage, _model->slowMeetingLoadingThresholdExceededMessageIsVisible());
    auto visible = _model->dialogIsVisible();
    // Capturing this is tied to the updater being a member of the controller. The spinner read
    // here was created in loadView().
    _updater.keepUpToDate({visible}, [this, visible] {
        if (visible->value())
            loadingSpinner->start();
        else
            loadingSpinner->stop();
    });
}

} // namespace app
