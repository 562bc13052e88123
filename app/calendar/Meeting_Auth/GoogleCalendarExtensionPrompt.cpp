#include "app/calendar/Meeting_Auth/GoogleCalendarExtensionPrompt.h"

#include "app/calendar/Meeting_Auth/CalendarAuthUIManagerProtocol.h"
#include "app/calendar/Meeting_Auth/CalendarPanel.h"
#include "app/services/ContainerProvider.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/StockDialogSupport.h"
#include "app/ui/foundation/VisibilityBindings.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

GoogleCalendarExtensionPromptViewModel::GoogleCalendarExtensionPromptViewModel(
    std::shared_ptr<CalendarAuthUIManagerProtocol> manager)
    : _manager(std::move(manager))
{
    foundation::precondition(_manager != nullptr,
                             "GoogleCalendarExtensionPromptViewModel: the calendar flow");
    _dialogIsVisible = talvo::PassThroughProperty<bool>::create(
        _manager->isGoogleCalendarExtensionInstallationPromptVisible());
}

void GoogleCalendarExtensionPromptViewModel::goToChromeWebStore()
{
    _manager->onClickInstallGoogleCalendarExtension();
}

void GoogleCalendarExtensionPromptViewController::registerStoryboard()
{
    const std::string name(StoryboardName);
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<GoogleCalendarExtensionPromptViewController>();
                       }}}});
}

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
    detail->setPreferredMaxLayoutWidth(352);
    storeButton = BlueSubmitButton::create();
    storeButton->text->connect(std::optional<std::string>(stockdialog::buttonTitle("Get the extension")));
    storeButton->paddingX = 24;
    storeButton->updateTextFontAndAlignment();
    storeButton->setAccessibilityIdentifier("Get the extension");
    std::weak_ptr<GoogleCalendarExtensionPromptViewController> weak =
        std::static_pointer_cast<GoogleCalendarExtensionPromptViewController>(shared_from_this());
    storeButton->setAction([weak](kit::Control&) {
        if (auto self = weak.lock(); self && self->_model)
            self->_model->goToChromeWebStore();
    });
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{detail, storeButton}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        panel.card->addSubview(view);
    }
    kit::LayoutConstraint::activate({
        detail->topAnchor().constraint(panel.title->bottomAnchor(), 12),
        detail->centerXAnchor().constraint(panel.card->centerXAnchor()),
        storeButton->topAnchor().constraint(detail->bottomAnchor(), 24),
        storeButton->centerXAnchor().constraint(panel.card->centerXAnchor()),
        storeButton->heightAnchor().constraint(40),
        panel.card->bottomAnchor().constraint(storeButton->bottomAnchor(), 28),
    });
    panel.root->setHidden(true);
    setView(panel.root);
}

void GoogleCalendarExtensionPromptViewController::viewDidLoad()
{
    ContainerPassingViewController::viewDidLoad();
    // The dashboard hands its container on when it has one; otherwise the app's.
    auto container = this->container() ? this->container() : appContainer();
    _model = std::make_shared<GoogleCalendarExtensionPromptViewModel>(
        container->resolveRequired<CalendarAuthUIManagerProtocol>());
    bindVisibility(_updater, view(), _model->dialogIsVisible());
}

} // namespace app
