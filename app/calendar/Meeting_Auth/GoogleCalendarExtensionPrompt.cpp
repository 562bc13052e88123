/*
 * Offers the browser's calendar extension in a panel that the calendar flow shows and hides. The
 * view model passes the flow's visibility on and sends the button's click back to the flow,
 * keeping no state of its own about the offer. The controller builds the hidden panel in
 * loadView(), and viewDidLoad() creates the model, binds the visibility and paints the disc behind
 * the check mark. The button is wired before the model exists, so its action looks the model up at
 * the time of the click.
 */
#include "app/calendar/Meeting_Auth/GoogleCalendarExtensionPrompt.h"

#include "app/calendar/Meeting_Auth/CalendarPanel.h"
#include "app/services/CalendarAuthUIManagerProtocol.h"
#include "app/services/ContainerProvider.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/StockDialogSupport.h"
#include "app/ui/foundation/VisibilityBindings.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

namespace app {

GoogleCalendarExtensionPromptViewModel::GoogleCalendarExtensionPromptViewModel(
    std::shared_ptr<CalendarAuthUIManagerProtocol> manager)
    : _manager(std::move(manager))
{
    // Has to come before the next statement, which already calls the manager. The member is tested
    // because the parameter was moved from.
    foundation::precondition(_manager != nullptr,
                             "GoogleCalendarExtensionPromptViewModel: the calendar flow");
    // Mirrors the flow's property; this class offers no way to change it, so dismissing the panel
    // is up to the flow.
    _dialogIsVisible = talvo::PassThroughProperty<bool>::create(
        _manager->isGoogleCalendarExtensionInstallationPromptVisible());
    static const bool reflected = foundation::reflectClass(
        "GoogleCalendarExtensionPromptViewModel",
        foundation::StoredProperties<GoogleCalendarExtensionPromptViewModel>().add(
            "dialogIsVisible", &GoogleCalendarExtensionPromptViewModel::_dialogIsVisible));
    (void)reflected;
}

// Only reports the click. The panel is not hidden here; it stays until the flow's visibility
// property turns false.
void GoogleCalendarExtensionPromptViewModel::goToChromeWebStore()
{
    _manager->onClickInstallGoogleCalendarExtension();
}

void GoogleCalendarExtensionPromptViewController::registerStoryboard()
{
    // The registry calls take a string, so the string_view constant is copied into one, used for
    // the storyboard and for its scene.
    const std::string name(StoryboardName);
    // A second call stops here and keeps the factory that is already registered.
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<GoogleCalendarExtensionPromptViewController>();
                       }}}});
}

// Has to run on a controller owned by a shared pointer, because it calls shared_from_this(); the
// storyboard's factory meets this with make_shared. The check mark and the button go into members,
// while the detail text is only needed here and lives on in the card.
void GoogleCalendarExtensionPromptViewController::loadView()
{
    auto panel = CalendarPanel::make(
        400,
        foundation::localized("Get your meetings in your browser's calendar too", "Calendar extension title"),
        "Calendar Extension");
    auto detail = kit::TextField::wrappingLabelWithString(
        foundation::localized("Add the Corvana calendar extension to your browser to schedule and join "
                              "meetings from your calendar.",
                              "Calendar extension detail"));
    detail->setAlignment(kit::TextAlignment::center);
    detail->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 13));
    detail->setTextColor(Colors::fiftyShadesDarker());
    // Sets the width at which the text wraps, since no width constraint is given for it below.
    detail->setPreferredMaxLayoutWidth(352);
    // The connection itself succeeded: a check mark on a green disc under the title.
    checkmark = std::make_shared<kit::ImageView>();
    checkmark->setImage(kit::Image::requiredNamed("checkmark"));
    // Keeps the image at its own size, so the disc's size can change without stretching the check
    // mark.
    checkmark->setImageScaling(kit::ImageScaling::scaleNone);
    checkmark->setTranslatesAutoresizingMaskIntoConstraints(false);
    panel.card->addSubview(checkmark);
    storeButton = BlueSubmitButton::create();
    // The key is the upper-cased English text, so without a translation the capitals show.
    storeButton->text->connect(
        std::optional<std::string>(foundation::localized(foundation::Text::uppercased("Install Extension"))));
    // The font, colours and padding are all set before updateTextFontAndAlignment() is called;
    // keep new styling above that call too.
    storeButton->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 14));
    // The same colour is given for every button state, and likewise for the text below, so neither
    // changes on hover or press.
    storeButton->backgroundColor->connect(
        ButtonStateSet<std::optional<kit::Color>>::all(Colors::highlightBlue()));
    storeButton->textColor->connect(ButtonStateSet<kit::Color>::all(kit::Color::white()));
    storeButton->paddingX = 24;
    storeButton->updateTextFontAndAlignment();
    storeButton->setAccessibilityIdentifier(
        foundation::localized("Install Corvana Google Calendar Extension from Chrome Web Store"));
    // The controller owns the button and the button owns its action, so a shared pointer in the
    // action would close a cycle and neither would be freed. The cast is needed because
    // shared_from_this() returns a pointer to a base type.
    std::weak_ptr<GoogleCalendarExtensionPromptViewController> weak =
        std::static_pointer_cast<GoogleCalendarExtensionPromptViewController>(shared_from_this());
    storeButton->setAction([weak](kit::Control&) {
        // Two cases are ignored: the controller is already gone, or viewDidLoad() has not yet
        // created the model.
        if (auto self = weak.lock(); self && self->_model)
            self->_model->goToChromeWebStore();
    });
    // Only the detail and the button are added here, as the check mark went into the card above.
    // All three have to be in it before the constraints below are activated.
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{detail, storeButton}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        panel.card->addSubview(view);
    }
    // The chain runs from the title to the card's bottom and so determines the card's height. With
    // a disc of 40, the detail begins 16 + 40 + 16 = 72 below the title; under the detail come 24
    // of space, the 40 high button and 28 of margin. Longer text therefore pushes the button down
    // and makes the card grow.
    kit::LayoutConstraint::activate({
        checkmark->topAnchor().constraint(panel.title->bottomAnchor(), 16),
        checkmark->centerXAnchor().constraint(panel.card->centerXAnchor()),
        checkmark->widthAnchor().constraint(kCheckmarkSize),
        checkmark->heightAnchor().constraint(kCheckmarkSize),
        detail->topAnchor().constraint(checkmark->bottomAnchor(), 16),
        detail->centerXAnchor().constraint(panel.card->centerXAnchor()),
        storeButton->topAnchor().constraint(detail->bottomAnchor(), 24),
        storeButton->centerXAnchor().constraint(panel.card->centerXAnchor()),
        storeButton->heightAnchor().constraint(40),
        panel.card->bottomAnchor().constraint(storeButton->bottomAnchor(), 28),
    });
    // Hidden until the binding in viewDidLoad() takes over, so the offer does not flash up before
    // the flow asks for it.
    panel.root->setHidden(true);
    setView(panel.root);
}

void GoogleCalendarExtensionPromptViewController::viewDidLoad()
{
    static const bool reflected = foundation::reflectClass(
        "GoogleCalendarExtensionPromptViewController",
        foundation::StoredProperties<GoogleCalendarExtensionPromptViewController>().add(
            "model", &GoogleCalendarExtensionPromptViewController::_model));
    (void)reflected;
    ContainerPassingViewController::viewDidLoad();
    // The dashboard hands its container on when it has one; otherwise the app's.
    auto container = this->container() ? this->container() : appContainer();
    // Only the flow is taken from the container; the model needs no other service.
    _model = std::make_shared<GoogleCalendarExtensionPromptViewModel>(
        container->resolveRequired<CalendarAuthUIManagerProtocol>());
    bindVisibility(_updater, view(), _model->dialogIsVisible());
    // Asks for a layer before one is read below; without it the view may have none, and the disc
    // would not be drawn.
    checkmark->setWantsLayer(true);
    if (auto layer = checkmark->layer()) {
        layer->setBackgroundColor(Colors::green());
        // Half the side turns the square into a circle: 40 / 2 = 20. The size constraints in
        // loadView() use the same constant, so changing it keeps the disc round.
        layer->setCornerRadius(kCheckmarkSize / 2);
    }
}

} // namespace app
