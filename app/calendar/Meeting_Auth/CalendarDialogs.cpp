/*
 * Fills the common calendar card once its nib has loaded: each `viewDidLoad()` runs the base
 * first, then chooses the icon, layout, sizes and texts. A card with buttons also creates its
 * model, stores it in the controller and gives the buttons actions that hold the model weakly. Two
 * helpers do this for the cards that differ mainly in wording, one for failed connections and one
 * for signing in to Office 365 again. The helpers reach the card through its outlets, so they work
 * only after the base call.
 */
#include "app/calendar/Meeting_Auth/CalendarDialogs.h"

#include "app/ui/controls/CloseButton.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/StockDialogSupport.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

namespace app {

using stockdialog::required;

namespace {

// Calls `method` of the controller's model from `button`, while both exist.
template <typename Model>
void wire(const std::weak_ptr<SimpleButton>& button, const std::shared_ptr<Model>& model,
          void (Model::*method)())
{
    // The action keeps a weak pointer, so a button does not prolong the model's life: once the
    // model is gone, `lock()` yields null and a click does nothing. During a call `strong` holds
    // the model, even if the click closes the card and frees its controller.
    std::weak_ptr<Model> weak = model;
    required(button, "button")->setAction([weak, method](kit::Control&) {
        if (auto strong = weak.lock())
            ((*strong).*method)();
    });
}

// Gives the blue button the type `wire()` takes. The result is weak, so the button must be kept
// alive by the view it sits in.
std::weak_ptr<SimpleButton> blueOf(const CalendarDialogViewController& card)
{
    return std::static_pointer_cast<SimpleButton>(required(card.blueSubmitButton, "blueSubmitButton"));
}

std::weak_ptr<SimpleButton> closeOf(const CalendarDialogViewController& card)
{
    // The outlet is first converted to `CloseButton` and then cast to the `SimpleButton` that
    // `wire()` expects; the cast is not checked at run time.
    auto close = std::static_pointer_cast<SimpleButton>(
        std::shared_ptr<CloseButton>(required(card.closeButton, "closeButton")));
    // Asking for the close button also shows it, so a card that never calls this helper leaves its
    // visibility as the nib and the layout set it.
    close->setHidden(false);
    return close;
}

void setIcon(const CalendarDialogViewController& card, const char* name)
{
    required(card.dialogImageView, "dialogImageView")->setImage(kit::Image::named(name));
}

// The grey of the failure cards' secondary button.
kit::Color failureGrey()
{
    return kit::Color::fromBytes(74, 74, 74);
}

// The primary button's text in white whatever its state, redrawn at once.
void whitePrimaryText(const CalendarDialogViewController& card)
{
    auto blue = required(card.blueSubmitButton, "blueSubmitButton");
    blue->textColor->connect(ButtonStateSet<kit::Color>::all(kit::Color::white()));
    blue->setNeedsDisplay(true);
}

// A failure card: the alert icon, the title and "Try again" / "Cancel".
template <typename Controller, typename Model>
void failureCard(Controller& card, const std::shared_ptr<Model>& model, std::string title)
{
    // `Controller` and `Model` are template parameters because the two failure cards have
    // different model types; a model only needs `tryAgain()` and `cancel()` without arguments.
    setIcon(card, "calendar_alert");
    card.setDialogType(CalendarDialogType::titleWithButtons);
    card.setWidth(350);
    card.setTitle(std::move(title));
    // The third argument is the blue button's accessibility identifier, not its title: the button
    // reads "TRY AGAIN" in English but is found as "Connect to calendar".
    card.setButtonTitles("Try again", "Cancel", "Connect to calendar");
    auto blue = required(card.blueSubmitButton, "blueSubmitButton");
    // `all()` gives one colour to every button state, so this card's blue button does not change
    // its background when hovered, pressed or disabled.
    blue->backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(Colors::highlightBlue()));
    whitePrimaryText(card);
    required(card.simpleButton, "simpleButton")
        ->textColor->connect(ButtonStateSet<kit::Color>::all(failureGrey()));
    wire(blueOf(card), model, &Model::tryAgain);
    wire(card.simpleButton, model, &Model::cancel);
}

} // namespace

// This card has no model and wires nothing, since the `titleOnly` layout leaves it without
// buttons; it goes away when the flow moves on.
void GoogleCalendarSuccessViewController::viewDidLoad()
{
    CalendarDialogViewController::viewDidLoad();
    setIcon(*this, "checkmark");
    makeIconDisc(Colors::green());
    setWidth(300);
    setDialogType(CalendarDialogType::titleOnly);
    setTitle(foundation::localized("Connected to calendar!", ""));
}

void O365CalendarSuccessViewController::viewDidLoad()
{
    CalendarDialogViewController::viewDidLoad();
    setIcon(*this, "checkmark");
    makeIconDisc(Colors::green());
    setWidth(300);
    setDialogType(CalendarDialogType::titleOnly);
    setTitle(foundation::localized("Connected to calendar!", ""));
}

void O365NetworkErrorViewController::viewDidLoad()
{
    CalendarDialogViewController::viewDidLoad();
    // The nib's own image, in a circle.
    makeIconDisc(std::nullopt);
    setWidth(350);
    setDialogType(CalendarDialogType::titleOnly);
    // The font is set on the title field directly, for this card alone. The text carries its own
    // line break, so it takes at least two lines at any width.
    required(titleText, "titleText")->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 16));
    setTitle(foundation::localized("We cannot login to Outlook at this time.\nPlease try again later.", ""));
}

void GoogleCalendarFailureViewController::viewDidLoad()
{
    // The static initialiser registers the class once, when the first card of this type loads, and
    // later cards skip it. It sits in a member function because `_model` is private and its member
    // pointer can be formed only with access to the class.
    static const bool reflected =
        foundation::reflectClass("GoogleCalendarFailureViewController",
                                 foundation::StoredProperties<GoogleCalendarFailureViewController>().add(
                                     "model", &GoogleCalendarFailureViewController::_model));
    (void)reflected;
    CalendarDialogViewController::viewDidLoad();
    // The model must be in `_model` before the buttons are wired. They keep only weak pointers, so
    // a model held by a local variable alone would die at the end of this method and leave both
    // buttons dead.
    _model = std::make_shared<GoogleCalendarFailureViewModel>();
    failureCard(*this, _model, foundation::localized("We could not connect to your Google Calendar.", ""));
}

void O365CalendarFailureViewController::viewDidLoad()
{
    CalendarDialogViewController::viewDidLoad();
    _model = std::make_shared<O365CalendarFailureViewModel>();
    // Takes the same path as the Google card; the model type is deduced from `_model`, so `wire()`
    // binds this model's own `tryAgain()` and `cancel()`.
    failureCard(*this, _model, foundation::localized("We could not connect to your Outlook Calendar.", ""));
}

void OutlookLaunchPromptViewController::viewDidLoad()
{
    static const bool reflected =
        foundation::reflectClass("OutlookLaunchPromptViewController",
                                 foundation::StoredProperties<OutlookLaunchPromptViewController>().add(
                                     "model", &OutlookLaunchPromptViewController::_model));
    (void)reflected;
    CalendarDialogViewController::viewDidLoad();
    _model = std::make_shared<OutlookLaunchPromptViewModel>();
    setWidth(350);
    setIcon(*this, "calendar_alert");
    setDialogType(CalendarDialogType::titleWithButtons);
    setTitle(
        foundation::localized("Corvana requires Outlook to be open in order to import your calendar.", ""));
    // Title and identifier start from the same words, but only the title is upper-cased: "LAUNCH
    // OUTLOOK" on the button, "Launch Outlook" as the English identifier.
    setButtonTitles("Launch Outlook", "Cancel", "Launch Outlook");
    auto blue = required(blueSubmitButton, "blueSubmitButton");
    // The padding is assigned before `updateTextFontAndAlignment()`, so that the refresh of the
    // button's text comes after the change.
    blue->paddingX = 24;
    blue->updateTextFontAndAlignment();
    wire(blueOf(*this), _model, &OutlookLaunchPromptViewModel::launchOutlook);
    wire(simpleButton, _model, &OutlookLaunchPromptViewModel::cancel);
}

void CalendarReenableAdviceViewController::viewDidLoad()
{
    static const bool reflected =
        foundation::reflectClass("CalendarReenableAdviceViewController",
                                 foundation::StoredProperties<CalendarReenableAdviceViewController>().add(
                                     "model", &CalendarReenableAdviceViewController::_model));
    (void)reflected;
    CalendarDialogViewController::viewDidLoad();
    _model = std::make_shared<CalendarReenableAdviceViewModel>();
    // The nib's picture of the Calendar preferences stays below the title.
    setIcon(*this, "calendar_alert");
    // The one layout here that keeps the large picture. No width is set either, so the panel keeps
    // the one from the nib.
    setDialogType(CalendarDialogType::titleWithImageAndButtons);
    setTitle(foundation::localized("You can connect your calendar at any time in preferences.", ""));
    setButtonTitles("OK, Got It!", "Go Back", "OK, Got It!");
    wire(blueOf(*this), _model, &CalendarReenableAdviceViewModel::gotIt);
    wire(simpleButton, _model, &CalendarReenableAdviceViewModel::cancel);
}

namespace {

// The primary button of a card that asks to sign in to Office 365 again.
struct ReconnectButton {
    std::string_view english;
    // The order here is title, comment, identifier, while `setButtonTitles()` takes the identifier
    // before the comment. All are string views, so a swap would compile without a warning. The
    // views do not own their text; the callers pass literals, which outlive the call.
    std::string_view comment;
    std::string_view identifier;
};

// Fills both cards that share `O365ReconnectViewModel`. They differ in title, detail text and blue
// button; the icon, the sizes, the grey button and the two actions are the same.
void reconnectCard(CalendarDialogViewController& card, const std::shared_ptr<O365ReconnectViewModel>& model,
                   std::string title, std::string detail, const ReconnectButton& primary)
{
    setIcon(card, "account_lock");
    card.setDialogType(CalendarDialogType::titleWithDetailTextAndButtons);
    card.setWidth(455);
    // Must follow `setWidth()`, which also sizes the detail text to the panel less its insets.
    // Here the text ends up 375 points wide in a panel of 455, which leaves 80 points, or 40 a
    // side when centred.
    card.setDetailWidth(375);
    card.setTitle(std::move(title));
    card.setDetail(std::move(detail));
    card.setButtonTitles(primary.english, "Disable my calendar", primary.identifier, primary.comment);
    whitePrimaryText(card);
    wire(blueOf(card), model, &O365ReconnectViewModel::connect);
    wire(card.simpleButton, model, &O365ReconnectViewModel::disableCalendar);
}

} // namespace

void O365DisconnectedDialogViewController::viewDidLoad()
{
    CalendarDialogViewController::viewDidLoad();
    // Each card makes a model of its own, so the disconnected and the migration card share the
    // type but no state.
    _model = std::make_shared<O365ReconnectViewModel>();
    reconnectCard(
        *this, _model, foundation::localized("Calendar Disconnected", ""),
        foundation::localized("Corvana cannot show your meetings in the app because our permission was "
                              "revoked. Please login to your Outlook account to reconnect your "
                              "calendar to the app.",
                              ""),
        {"Connect", "Connect to calendar service", "Connect calendar to Outlook"});
}

void O365MigrationFromOutlookViewController::viewDidLoad()
{
    CalendarDialogViewController::viewDidLoad();
    _model = std::make_shared<O365ReconnectViewModel>();
    // The empty comment in the last argument is the same as the default of `setButtonTitles()`:
    // the title "Continue" is localised without a note for translators.
    reconnectCard(
        *this, _model, foundation::localized("Sign-In Required", ""),
        foundation::localized("Our calendar integration has been improved. Please login to your Outlook "
                              "account to reconnect your calendar to the app.",
                              ""),
        {"Continue", "", "Continue migration to O365 from Outlook"});
}

void O365CalendarAddPitchInViewController::viewDidLoad()
{
    CalendarDialogViewController::viewDidLoad();
    _model = std::make_shared<O365CalendarAddPitchInViewModel>();
    setIcon(*this, "audio_selection_success_checkmark");
    required(dialog, "dialog")->setCornerRadius(12);
    // This card styles the blue button itself instead of calling `setButtonTitles()`, which titles
    // both buttons; its layout has a single submit button, so the grey one is neither titled nor
    // wired.
    auto blue = required(blueSubmitButton, "blueSubmitButton");
    blue->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 14));
    blue->paddingX = 24;
    blue->updateTextFontAndAlignment();
    // Comes before the spacing constants below, because a layout collapses unused parts together
    // with the space above them; the values set afterwards are the ones that stay.
    setDialogType(CalendarDialogType::titleWithDetailTextAndSingleSubmitButton);
    setTitle(foundation::localized("Almost done\u2026", ""));
    setDetail(foundation::localized(
        "Can you schedule Corvana meetings in your Outlook Calendar? If not, let's get you setup.",
        "Provides info about setting up the 0365 calendar"));
    required(detailMessage, "detailMessage")->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 13));
    blue->text->connect(std::optional<std::string>(stockdialog::buttonTitle("Setup Scheduling")));
    blue->setAccessibilityIdentifier(foundation::localized("Setup Scheduling", ""));
    // The nib's spacing is replaced on this card's own constraints, so the other cards loaded from
    // the same nib keep theirs.
    required(actualMessageTextTopConstraint, "actualMessageTextTopConstraint")->setConstant(12);
    required(disclaimerMessageTextTopConstraint, "disclaimerMessageTextTopConstraint")->setConstant(18);
    required(actionButtonViewsTopConstraints, "actionButtonViewsTopConstraints")->setConstant(20);
    required(dialogIconsTopConstraint, "dialogIconsTopConstraint")->setConstant(24);
    setWidth(436);
    // As on the reconnect cards, the detail width follows the panel width so that it is not
    // overwritten: 436 less 375 leaves 61 points beside the text.
    setDetailWidth(375);
    required(dialogImageViewWidthConstraint, "dialogImageViewWidthConstraint")->setConstant(48);
    required(dialogImageViewHeightConstraint, "dialogImageViewHeightConstraint")->setConstant(48);
    wire(blueOf(*this), _model, &O365CalendarAddPitchInViewModel::openSetUpSchedulingPage);
    // `closeOf()` reveals the close button before it is wired. Clicks beside the card are ignored
    // by the base, so this button is the way to dismiss the card without starting the setup.
    wire(closeOf(*this), _model, &O365CalendarAddPitchInViewModel::dismissDialogOnCloseAction);
}

} // namespace app
