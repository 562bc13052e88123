/*
 * Builds the tab's views in code and binds them to the view model, so that the screen follows the
 * model's properties. loadView creates and lays out the controls with empty title and button
 * texts; viewDidLoad then registers bindings with _updater that fill them. Clicks go to the model,
 * which asks its services for the change; the new state comes back through the same bindings.
 * Changes to the two connect buttons pass through later(), which defers them to the main queue.
 * The controller must already be owned by a shared_ptr when its view loads, because loadView and
 * later() call shared_from_this().
 */
#include "app/preferences/Preferences/CalendarPreferencesViewController.h"

#include "app/preferences/Preferences/CalendarPreferencesViewModel.h"
#include "app/ui/controls/InfoButton.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/SpinnerAnimation.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

namespace app {

using common::CalendarService;

CalendarPreferencesViewController::CalendarPreferencesViewController(
    std::shared_ptr<CalendarPreferencesViewModel> model)
    : _model(std::move(model))
{
    // Checks the member, not the parameter, which has been moved from by now and is null.
    foundation::precondition(_model != nullptr, "CalendarPreferencesViewController: a model");
    // The function-local static makes the registration run once per process, on the first
    // construction, however many controllers are made.
    static const bool reflected =
        foundation::reflectClass("CalendarPreferencesViewController",
                                 foundation::StoredProperties<CalendarPreferencesViewController>().add(
                                     "model", &CalendarPreferencesViewController::_model));
    (void)reflected;
}

CalendarPreferencesViewController::~CalendarPreferencesViewController() = default;

// Sets every outlet that viewDidLoad and the bindings later use without a null check, so a control
// removed here must be removed there too.
void CalendarPreferencesViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {520, 260}});
    root->setAccessibilityIdentifier("Calendar Preferences");
    titleLabel = kit::TextField::labelWithString(std::string());
    titleLabel->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 16));
    titleLabel->setTextColor(Colors::fiftyShadesDarker());
    // Makes the logo and name label for one service. `image` names the picture and `name` is the
    // key of the localized text. Neither view is added to the tree here; the second loop below
    // does that.
    auto row = [&](const char* image, const char* name) {
        auto logo = std::make_shared<kit::ImageView>();
        logo->setImage(kit::Image::named(image));
        auto label =
            kit::TextField::labelWithString(foundation::localized(name, "Calendar prefs service name"));
        label->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 14));
        label->setTextColor(Colors::fiftyShadesDarker());
        return std::pair{logo, label};
    };
    auto [googleLogo, googleName] = row("calendar_service_google", "Google Calendar");
    auto [outlookLogo, outlookName] = row("calendar_service_outlook", "Microsoft Outlook");
    // Kept as an outlet because its opacity is bound to the model. The Google logo and both name
    // labels never change after this method, so they stay local.
    outlookLogoImageView = outlookLogo;
    // The controller owns the buttons and the buttons own their handlers, so a strong pointer in a
    // handler would form a cycle and keep the controller alive for good.
    std::weak_ptr<CalendarPreferencesViewController> weak =
        std::static_pointer_cast<CalendarPreferencesViewController>(shared_from_this());
    // Both connect buttons start without a title; the label bindings in viewDidLoad supply
    // "Connect" or "Disconnect".
    googleConnectButton = kit::Button::withTitle(std::string(), [weak](kit::Control&) {
        if (auto self = weak.lock())
            self->onClickGoogleCalendarButton();
    });
    googleConnectButton->setAccessibilityIdentifier("Google Calendar Connect Button");
    outlookConnectButton = kit::Button::withTitle(std::string(), [weak](kit::Control&) {
        if (auto self = weak.lock())
            self->onClickOutlookCalendarButton();
    });
    outlookConnectButton->setAccessibilityIdentifier("Outlook Connect Button");
    outlookInfoButton = InfoButton::create();
    // Groups the spinner and its label so that a single hidden flag shows or hides both.
    fetchingMeetingsContainer = std::make_shared<kit::View>();
    outlookFetchingMeetingsSpinner = std::make_shared<SpinnerAnimation>();
    outlookFetchingMeetingsSpinner->strokeColor = Colors::highlightBlue();
    outlookFetchingMeetingsSpinner->tracerColor = Colors::highlightBlue().withAlphaComponent(0.2);
    outlookFetchingMeetingsSpinner->strokeWidth = 2;
    outlookFetchingMeetingsSpinner->width = 16;
    outlookFetchingMeetingsSpinner->height = 16;
    outlookFetchingMeetingsLabel = kit::TextField::labelWithString(
        foundation::localized("Fetching meetings…", "Calendar prefs fetching"));
    outlookFetchingMeetingsLabel->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 12));
    outlookFetchingMeetingsLabel->setTextColor(Colors::fiftyShadesDarker());

    // These two go into the container and not into the root, so they move and hide with it. Both
    // loops come before the constraints are activated, so that every constrained view is already
    // in the root's tree.
    for (const std::shared_ptr<kit::View>& view : std::vector<std::shared_ptr<kit::View>>{
             outlookFetchingMeetingsSpinner, outlookFetchingMeetingsLabel}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        fetchingMeetingsContainer->addSubview(view);
    }
    for (const std::shared_ptr<kit::View>& view : std::vector<std::shared_ptr<kit::View>>{
             titleLabel, googleLogo, googleName, googleConnectButton, outlookLogo, outlookName,
             outlookInfoButton, outlookConnectButton, fetchingMeetingsContainer}) {
        // Without this, constraints generated from the view's frame would compete with the
        // explicit ones below.
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    // Each row hangs from the one above: the Outlook logo starts 24 below the 32 high Google logo,
    // so the second row begins 56 below the first. The fetching container shares the trailing edge
    // and centre line of the Outlook button, so either can take the other's place. The container
    // has no size of its own: the label gives its height, and its width is 16 for the spinner, 8
    // for the gap and the label's width.
    kit::LayoutConstraint::activate({
        titleLabel->topAnchor().constraint(root->topAnchor(), 32),
        titleLabel->leadingAnchor().constraint(root->leadingAnchor(), 40),
        googleLogo->topAnchor().constraint(titleLabel->bottomAnchor(), 28),
        googleLogo->leadingAnchor().constraint(titleLabel->leadingAnchor()),
        googleLogo->widthAnchor().constraint(32),
        googleLogo->heightAnchor().constraint(32),
        googleName->leadingAnchor().constraint(googleLogo->trailingAnchor(), 12),
        googleName->centerYAnchor().constraint(googleLogo->centerYAnchor()),
        googleConnectButton->trailingAnchor().constraint(root->trailingAnchor(), -40),
        googleConnectButton->centerYAnchor().constraint(googleLogo->centerYAnchor()),
        googleConnectButton->widthAnchor().constraint(110),
        outlookLogo->topAnchor().constraint(googleLogo->bottomAnchor(), 24),
        outlookLogo->leadingAnchor().constraint(googleLogo->leadingAnchor()),
        outlookLogo->widthAnchor().constraint(32),
        outlookLogo->heightAnchor().constraint(32),
        outlookName->leadingAnchor().constraint(outlookLogo->trailingAnchor(), 12),
        outlookName->centerYAnchor().constraint(outlookLogo->centerYAnchor()),
        outlookInfoButton->leadingAnchor().constraint(outlookName->trailingAnchor(), 8),
        outlookInfoButton->centerYAnchor().constraint(outlookName->centerYAnchor()),
        outlookInfoButton->widthAnchor().constraint(16),
        outlookInfoButton->heightAnchor().constraint(16),
        outlookConnectButton->trailingAnchor().constraint(googleConnectButton->trailingAnchor()),
        outlookConnectButton->centerYAnchor().constraint(outlookLogo->centerYAnchor()),
        outlookConnectButton->widthAnchor().constraint(110),
        fetchingMeetingsContainer->trailingAnchor().constraint(googleConnectButton->trailingAnchor()),
        fetchingMeetingsContainer->centerYAnchor().constraint(outlookLogo->centerYAnchor()),
        outlookFetchingMeetingsSpinner->leadingAnchor().constraint(
            fetchingMeetingsContainer->leadingAnchor()),
        outlookFetchingMeetingsSpinner->centerYAnchor().constraint(
            fetchingMeetingsContainer->centerYAnchor()),
        outlookFetchingMeetingsSpinner->widthAnchor().constraint(16),
        outlookFetchingMeetingsSpinner->heightAnchor().constraint(16),
        outlookFetchingMeetingsLabel->leadingAnchor().constraint(
            outlookFetchingMeetingsSpinner->trailingAnchor(), 8),
        outlookFetchingMeetingsLabel->trailingAnchor().constraint(
            fetchingMeetingsContainer->trailingAnchor()),
        outlookFetchingMeetingsLabel->topAnchor().constraint(fetchingMeetingsContainer->topAnchor()),
        outlookFetchingMeetingsLabel->bottomAnchor().constraint(fetchingMeetingsContainer->bottomAnchor()),
    });
    // Hidden from the start, because the binding that decides its visibility applies its value
    // only on a later turn of the main queue.
    fetchingMeetingsContainer->setHidden(true);
    setView(root);
}

// The callbacks capture a raw `this` and are registered with _updater. That is the last member
// declared, so it is destroyed first, while the outlets the callbacks touch still exist. Each
// callback also holds a shared pointer to the property it reads.
void CalendarPreferencesViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    // The tooltip takes a property, so the fixed text is wrapped in one; the model sets that text
    // once, in its constructor.
    outlookInfoButton->addCustomTooltip(
        std::make_shared<talvo::StoredProperty<std::string>>(_model->outlookInstalledTooltip()),
        ArrowDirection::down, view(),
        std::vector<kit::LayoutAttribute>{kit::LayoutAttribute::leading, kit::LayoutAttribute::trailing,
                                          kit::LayoutAttribute::top, kit::LayoutAttribute::bottom});
    outlookInfoButton->setHidden(true);

    // The title, logo opacity and info button are set directly in their callbacks; only the button
    // bindings below are deferred.
    auto title = _model->titleLabel();
    _updater.keepUpToDate({title}, [this, title] { titleLabel->setStringValue(title->value()); });
    auto alpha = _model->outlookLogoAlpha();
    _updater.keepUpToDate({alpha}, [this, alpha] { outlookLogoImageView->setAlphaValue(alpha->value()); });
    auto info = _model->outlookInfoAlertVisible();
    // The property says visible while the view takes hidden, hence the negation.
    _updater.keepUpToDate({info}, [this, info] { outlookInfoButton->setHidden(!info->value()); });

    auto googleEnabled = _model->googleCalendarButtonIsEnabled();
    _updater.keepUpToDate({googleEnabled}, [this, googleEnabled] {
        // The value is read when the callback runs and copied into the deferred step. The main
        // queue keeps its order, so a change to true followed by one to false is applied as two
        // steps and ends at false.
        later([value = googleEnabled->value()](auto& self) { self.googleConnectButton->setEnabled(value); });
    });
    auto googleLabel = _model->googleCalendarButtonLabel();
    _updater.keepUpToDate({googleLabel}, [this, googleLabel] {
        later([value = googleLabel->value()](auto& self) { self.googleConnectButton->setTitle(value); });
    });
    auto outlookEnabled = _model->outlookCalendarButtonIsEnabled();
    _updater.keepUpToDate({outlookEnabled}, [this, outlookEnabled] {
        later(
            [value = outlookEnabled->value()](auto& self) { self.outlookConnectButton->setEnabled(value); });
    });
    auto outlookLabel = _model->outlookCalendarButtonLabel();
    _updater.keepUpToDate({outlookLabel}, [this, outlookLabel] {
        later([value = outlookLabel->value()](auto& self) { self.outlookConnectButton->setTitle(value); });
    });
    auto fetching = _model->outlookFetchingMeetingsContainerIsVisible();
    _updater.keepUpToDate({fetching}, [this, fetching] {
        const bool visible = fetching->value();
        // The spinner starts or stops at once; only the change of visibility waits for the queue.
        if (visible)
            outlookFetchingMeetingsSpinner->start();
        else
            outlookFetchingMeetingsSpinner->stop();
        later([visible](auto& self) {
            // The container must be set first, because the next line reads its state back to give
            // the button the opposite one. With `visible` true the container's hidden flag becomes
            // false and the button's becomes true, so exactly one of them shows.
            self.fetchingMeetingsContainer->setHidden(!visible);
            self.outlookConnectButton->setHidden(!self.fetchingMeetingsContainer->isHidden());
        });
    });
}

void CalendarPreferencesViewController::viewWillAppear()
{
    kit::ViewController::viewWillAppear();
    // Runs each time the tab is about to appear. The model asks for the eligibility only while it
    // is still undetermined, so repeated visits are cheap once it is known.
    _model->refreshO365Eligibility();
}

// Says only which calendar was clicked; the model chooses between connecting and disconnecting
// from the connected service, not from the button's title.
void CalendarPreferencesViewController::onClickGoogleCalendarButton()
{
    _model->onClickServiceButton(CalendarService::GoogleCalendar);
}

void CalendarPreferencesViewController::onClickOutlookCalendarButton()
{
    // Also used while Office 365 is the connected service, since the model treats both Outlook
    // values as one choice.
    _model->onClickServiceButton(CalendarService::MicrosoftOutlook);
}

// Needs a living shared owner at the time of the call, so it cannot be used from the constructor
// or destructor. The queued block holds the controller weakly: it does not prolong its life, and
// does nothing if it has gone.
void CalendarPreferencesViewController::later(std::function<void(CalendarPreferencesViewController&)> apply)
{
    std::weak_ptr<CalendarPreferencesViewController> weak =
        std::static_pointer_cast<CalendarPreferencesViewController>(shared_from_this());
    foundation::DispatchQueue::main().async([weak, apply = std::move(apply)] {
        // The locked pointer keeps the controller alive until `apply` returns, so the reference
        // passed to it stays valid throughout.
        if (auto self = weak.lock())
            apply(*self);
    });
}

} // namespace app
