/*
 * Builds the panel that asks which calendar the user has, without a nib, and ties it to its view
 * model. `loadView()` creates the controls and their layout; `viewDidLoad()` then creates the
 * model and binds it, so actions must cope with a model that does not exist yet. A click on a
 * radio button travels as a tag through `serviceForTag()` to the model, and the model's properties
 * come back through `_updater` to set what the controls show. The model thus holds the choice, and
 * the buttons only mirror it.
 */
#include "app/calendar/Meeting_Auth/CalendarSelectionViewController.h"

#include "app/calendar/Meeting_Auth/CalendarPanel.h"
#include "app/calendar/Meeting_Auth/CalendarSelectionViewModel.h"
#include "app/services/ContainerProvider.h"
#include "app/ui/controls/InfoButton.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/StockDialogSupport.h"
#include "app/ui/foundation/VisibilityBindings.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

namespace app {

using common::CalendarService;

void CalendarSelectionViewController::registerStoryboard()
{
    // One name serves for the storyboard and for the single controller in it. A repeated call
    // returns early and keeps the first registration; the factory makes a new controller each time
    // it runs.
    const std::string name(Storyboard);
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<CalendarSelectionViewController>();
                       }}}});
}

CalendarService CalendarSelectionViewController::serviceForTag(int tag)
{
    switch (tag) {
    case kGoogleTag:
        return CalendarService::GoogleCalendar;
    case kOutlookTag:
        return CalendarService::MicrosoftOutlook;
    case kNoCalendarTag:
        return CalendarService::none;
    default:
        LOG_WARNING("unknown calendar service {}", tag);
        return CalendarService::none;
    }
}

void CalendarSelectionViewController::loadView()
{
    auto panel = CalendarPanel::make(
        420,
        foundation::localized("Which calendar do you use for your meetings?", "Calendar selection title"),
        "Calendar Selection");
    // `shared_from_this()` needs a controller already owned by a `shared_ptr`, as the storyboard
    // factory provides. The actions below hold it weakly because the controller owns the view
    // whose buttons own the actions; strong pointers would form a cycle and keep the whole panel
    // alive.
    std::weak_ptr<CalendarSelectionViewController> weak =
        std::static_pointer_cast<CalendarSelectionViewController>(shared_from_this());
    // The helper captures by reference and is used only inside this method. The action it creates
    // outlives the method, so that one copies `weak` and `tag`.
    auto radio = [&](const char* english, int tag) {
        auto button = kit::Button::radioButton(foundation::localized(english, "Calendar selection choice"),
                                               [weak, tag](kit::Control&) {
                                                   if (auto self = weak.lock())
                                                       self->onSelectRadioButton(tag);
                                               });
        button->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 14));
        button->setAccessibilityIdentifier(foundation::localized(english, "Calendar selection choice"));
        return button;
    };
    googleRadioButton = radio("Google Calendar", kGoogleTag);
    outlookRadioButton = radio("Outlook", kOutlookTag);
    noCalendarRadioButton = radio("I don't use a calendar", kNoCalendarTag);
    auto googleLogo = std::make_shared<kit::ImageView>();
    googleLogo->setImage(kit::Image::named("calendar_service_google"));
    outlookLogoImageView = std::make_shared<kit::ImageView>();
    outlookLogoImageView->setImage(kit::Image::named("calendar_service_outlook"));
    outlookInfoButton = InfoButton::create();
    okButton = BlueSubmitButton::create();
    okButton->text->connect(std::optional<std::string>(stockdialog::buttonTitle("Continue")));
    okButton->paddingX = 42;
    okButton->updateTextFontAndAlignment();
    okButton->setAccessibilityIdentifier("Continue");
    // `_model` is checked as well as the controller, because it stays null until `viewDidLoad()`
    // has run; a click before that is ignored.
    okButton->setAction([weak](kit::Control&) {
        if (auto self = weak.lock(); self && self->_model)
            self->_model->next();
    });
    cancelButton = SimpleButton::create();
    cancelButton->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 13));
    cancelButton->updateTextFontAndAlignment();
    // A clear background in every state leaves only the text visible, so postponing looks like a
    // plain link under the blue button.
    cancelButton->backgroundColor->connect(
        ButtonStateSet<std::optional<kit::Color>>::all(kit::Color::clear()));
    cancelButton->text->connect(
        std::optional<std::string>(foundation::localized("Remind me later", "Calendar selection postpone")));
    cancelButton->textColor->connect(ButtonStateSet<kit::Color>::all(Colors::fiftyShadesDarker()));
    cancelButton->setAccessibilityIdentifier("Remind me later");
    cancelButton->setAction([weak](kit::Control&) {
        if (auto self = weak.lock(); self && self->_model)
            self->_model->remindMeLater();
    });

    auto& card = *panel.card;
    // The list names its element type because it mixes image views and several button types. The
    // views must join the card before the constraints are activated, and with autoresizing
    // translation left on, their frames would add constraints that conflict with these.
    for (const std::shared_ptr<kit::View>& view : std::vector<std::shared_ptr<kit::View>>{
             googleLogo, googleRadioButton, outlookLogoImageView, outlookRadioButton, outlookInfoButton,
             noCalendarRadioButton, okButton, cancelButton}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        card.addSubview(view);
    }
    // The rows follow from these sizes: with the Google logo's top at 0, the Outlook logo starts
    // at 32 + 16 = 48 and ends at 80. The last choice has no logo, so it hangs 16 + 8 = 24 below
    // that, at 104.
    constexpr double logoSize = 32;
    constexpr double rowGap = 16;
    // Both logos start 96 points from the card's edge, so the three radio buttons line up at 96 +
    // 32 + 12 = 140. The final constraint puts the card's bottom 20 points below the postpone
    // button and so gives the card the height that `CalendarPanel` leaves open.
    kit::LayoutConstraint::activate({
        googleLogo->topAnchor().constraint(panel.title->bottomAnchor(), 24),
        googleLogo->leadingAnchor().constraint(card.leadingAnchor(), 96),
        googleLogo->widthAnchor().constraint(logoSize),
        googleLogo->heightAnchor().constraint(logoSize),
        googleRadioButton->leadingAnchor().constraint(googleLogo->trailingAnchor(), 12),
        googleRadioButton->centerYAnchor().constraint(googleLogo->centerYAnchor()),
        outlookLogoImageView->topAnchor().constraint(googleLogo->bottomAnchor(), rowGap),
        outlookLogoImageView->leadingAnchor().constraint(googleLogo->leadingAnchor()),
        outlookLogoImageView->widthAnchor().constraint(logoSize),
        outlookLogoImageView->heightAnchor().constraint(logoSize),
        outlookRadioButton->leadingAnchor().constraint(googleRadioButton->leadingAnchor()),
        outlookRadioButton->centerYAnchor().constraint(outlookLogoImageView->centerYAnchor()),
        outlookInfoButton->leadingAnchor().constraint(outlookRadioButton->trailingAnchor(), 8),
        outlookInfoButton->centerYAnchor().constraint(outlookRadioButton->centerYAnchor()),
        outlookInfoButton->widthAnchor().constraint(16),
        outlookInfoButton->heightAnchor().constraint(16),
        noCalendarRadioButton->topAnchor().constraint(outlookLogoImageView->bottomAnchor(), rowGap + 8),
        noCalendarRadioButton->leadingAnchor().constraint(googleRadioButton->leadingAnchor()),
        okButton->topAnchor().constraint(noCalendarRadioButton->bottomAnchor(), 28),
        okButton->centerXAnchor().constraint(card.centerXAnchor()),
        okButton->heightAnchor().constraint(40),
        cancelButton->topAnchor().constraint(okButton->bottomAnchor(), 8),
        cancelButton->centerXAnchor().constraint(card.centerXAnchor()),
        cancelButton->heightAnchor().constraint(28),
        card.bottomAnchor().constraint(cancelButton->bottomAnchor(), 20),
    });
    // Starts hidden, so the panel does not cover the dashboard before the model's visibility is
    // bound in `viewDidLoad()`.
    panel.root->setHidden(true);
    setView(panel.root);
}

void CalendarSelectionViewController::viewDidLoad()
{
    // Registers the class for reflection once per process, on the first load; later instances find
    // `reflected` already initialised.
    static const bool reflected =
        foundation::reflectClass("CalendarSelectionViewController",
                                 foundation::StoredProperties<CalendarSelectionViewController>().add(
                                     "model", &CalendarSelectionViewController::_model));
    (void)reflected;
    ContainerPassingViewController::viewDidLoad();
    // The dashboard hands its container on when it has one; otherwise the app's.
    auto container = this->container() ? this->container() : appContainer();
    // Everything below reads properties of this model, so it has to be created before the first
    // binding.
    _model = CalendarSelectionViewModel::create(CalendarSelectionViewModel::servicesFrom(*container));
    bindVisibility(_updater, view(), _model->dialogIsVisible());
    // The panel stays in the dashboard and is shown by un-hiding: each showing asks once more whether the
    // account may use Office 365. A panel shown from the start has its model's own first question.
    std::weak_ptr<CalendarSelectionViewModel> weakModel = _model;
    _updater.onTransition(_model->dialogIsVisible(),
                          [weakModel](const std::optional<bool>& previous, bool visible) {
                              // The first report has no previous value and is skipped: empty to
                              // true asks nothing, false to true asks again, and true to false
                              // does nothing. The weak pointer keeps this observer from holding
                              // the model whose property it watches.
                              auto model = weakModel.lock();
                              if (model && previous && visible)
                                  model->refreshO365Eligibility();
                          });
    // The Continue button follows `canContinue()` from here on, so no other code in this class
    // needs to enable or disable it.
    okButton->enabledProperty->connect(talvo::PassThroughProperty<bool>::create(_model->canContinue()));
    outlookInfoButton->addCustomTooltip(
        std::make_shared<talvo::StoredProperty<std::string>>(_model->outlookInstalledTooltip()),
        ArrowDirection::down, view(),
        std::vector<kit::LayoutAttribute>{kit::LayoutAttribute::leading, kit::LayoutAttribute::trailing,
                                          kit::LayoutAttribute::top, kit::LayoutAttribute::bottom},
        150);
    auto enabled = _model->outlookRadioButtonEnabled();
    auto alpha = _model->outlookLogoAlpha();
    auto info = _model->outlookInfoAlertVisible();
    auto choice = _model->calendarService();
    // One callback serves all four properties and rewrites every control whichever of them
    // changed, so the controls cannot show a mix of old and new state. It copies the property
    // pointers but takes a plain `this`, which relies on `_updater` belonging to this controller
    // and ending with it.
    _updater.keepUpToDate({enabled, alpha, info, choice}, [this, enabled, alpha, info, choice] {
        outlookRadioButton->setEnabled(enabled->value());
        outlookLogoImageView->setAlphaValue(alpha->value());
        outlookInfoButton->setHidden(!info->value());
        // The radio buttons show the model's choice, also when it withdraws one.
        const auto chosen = choice->value();
        auto show = [&](const std::shared_ptr<kit::Button>& button, CalendarService service) {
            // A button is on only when its own service equals the chosen value, so at most one is
            // on. Choosing Outlook gives off, on, off; `CalendarService::none` is a choice with
            // its own button.
            button->setState(chosen == service ? kit::ControlStateValue::on : kit::ControlStateValue::off);
        };
        show(googleRadioButton, CalendarService::GoogleCalendar);
        show(outlookRadioButton, CalendarService::MicrosoftOutlook);
        show(noCalendarRadioButton, CalendarService::none);
    });
}

// Only passes the choice to the model and sets no button state itself; the states follow from the
// update callback in `viewDidLoad()`. Before the model exists the call does nothing.
void CalendarSelectionViewController::onSelectRadioButton(int tag)
{
    if (_model)
        _model->setCalendarService(serviceForTag(tag));
}

} // namespace app
