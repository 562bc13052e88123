/*
 * Fills the inherited one-button dialog with the account-locked wording, image and button style,
 * and sends the button's click to the view model. The set-up happens in viewDidLoad, and a click
 * then runs through okayClicked to the model, which hands it to the sign-in UI manager.
 */
#include "app/session/SignInFraudAlertDialogViewController.h"

#include "app/services/ContainerProvider.h"
#include "app/session/SignInUIManager.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/basecore/Container.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

namespace app {

void SignInFraudAlertDialogViewController::viewDidLoad()
{
    // A function-local static is initialised once, so the class is registered a single time
    // however many of these dialogs load.
    static const bool reflected =
        foundation::reflectClass("SignInFraudAlertDialogViewController",
                                 foundation::StoredProperties<SignInFraudAlertDialogViewController>().add(
                                     "model", &SignInFraudAlertDialogViewController::_model));
    (void)reflected;
    SingleButtonDialogViewController::viewDidLoad();
    // The model is made here and not in the constructor, so model() returns null until the view
    // has loaded.
    auto container = this->container() ? this->container() : appContainer();
    _model = std::make_shared<SignInFraudAlertDialogViewModel>(*container);

    // The locked pointers keep the four controls alive until set-up ends; one null among them is
    // enough to stop the program.
    auto headline = actualMessageText.lock();
    auto explanation = disclaimerMessageText.lock();
    auto image = dialogImageView.lock();
    auto button = okayButton.lock();
    if (!headline || !explanation || !image || !button)
        foundation::fatalError("The fraud alert's interface file lacks one of its outlets");

    headline->setTextColor(Colors::fiftyShadesDarker());
    explanation->setTextColor(Colors::fiftyShadesDarker());
    image->setImage(kit::Image::named("account_lock"));
    headline->setStringValue(foundation::localized("Account Locked"));
    explanation->setStringValue(
        foundation::localized("Your account is temporarily locked due to possible fraudulent activity. To "
                              "unlock, please check your email."));
    // Uppercasing comes after the lookup, so the key stays "Got It!" and an untranslated title
    // reads "GOT IT!".
    button->text->connect(foundation::Text::uppercased(foundation::localized("Got It!")));
    button->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 14));
    button->updateTextFontAndAlignment();
    auto self = std::static_pointer_cast<SignInFraudAlertDialogViewController>(shared_from_this());
    button->setTarget(self, &SignInFraudAlertDialogViewController::okayClicked);
}

void SignInFraudAlertDialogViewController::okayClicked(kit::Control&)
{
    // Null before viewDidLoad has run; a click is then ignored.
    if (_model)
        _model->okayClicked();
}

} // namespace app
