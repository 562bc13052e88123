/*
 * Tells the user that this app version is no longer supported and quits the application when the
 * single button is clicked. The controller fills the nib's controls once the view has loaded and
 * passes the click to its model, which asks the application state to quit.
 */
#include "app/shell/ContactAdministratorDialogViewController.h"

#include "app/services/ApplicationStateProtocol.h"
#include "app/services/ContainerProvider.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/StockDialogSupport.h"
#include "frameworks/basecore/Container.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/views/ImageView.h"

namespace app {

ContactAdministratorDialogViewModel::ContactAdministratorDialogViewModel(
    std::shared_ptr<ApplicationStateProtocol> applicationState)
    : _applicationState(std::move(applicationState))
{
    // The member is tested, not the parameter, which is empty after the move.
    if (!_applicationState)
        foundation::fatalError("The contact-administrator dialog needs the application state");
}

// The app container must already offer the application state when this is called.
std::shared_ptr<ContactAdministratorDialogViewModel> ContactAdministratorDialogViewModel::fromAppContainer()
{
    return std::make_shared<ContactAdministratorDialogViewModel>(
        appContainer()->resolveRequired<ApplicationStateProtocol>());
}

// The quit is only requested here, so the click handler returns before termination starts.
void ContactAdministratorDialogViewModel::okayButtonClicked()
{
    _applicationState->quitApplication();
}

// Takes the model from the app container; the other constructor accepts one from the caller.
ContactAdministratorDialogViewController::ContactAdministratorDialogViewController(std::string nibName)
    : ContactAdministratorDialogViewController(std::move(nibName),
                                               ContactAdministratorDialogViewModel::fromAppContainer())
{
}

ContactAdministratorDialogViewController::ContactAdministratorDialogViewController(
    std::string nibName, std::shared_ptr<ContactAdministratorDialogViewModel> model)
    : SingleButtonDialogViewController(std::move(nibName))
    , _model(std::move(model))
{
    static const bool reflected =
        foundation::reflectClass("ContactAdministratorDialogViewController",
                                 foundation::StoredProperties<ContactAdministratorDialogViewController>().add(
                                     "model", &ContactAdministratorDialogViewController::_model));
    (void)reflected;
}

void ContactAdministratorDialogViewController::viewDidLoad()
{
    // The base class runs first, then the outlets are locked. The local pointers keep the three
    // controls alive until the end of this method, and a missing one stops the program before any
    // control is changed.
    SingleButtonDialogViewController::viewDidLoad();
    auto image = dialogImageView.lock();
    auto button = okayButton.lock();
    auto message = actualMessageText.lock();
    if (!image || !button || !message)
        foundation::fatalError("The contact-administrator dialog's nib left an outlet unset");
    image->setImage(kit::Image::named("notification_exclamation"));
    button->text->connect(stockdialog::buttonTitle("Quit"));
    message->setStringValue(foundation::localized(
        "This app version is no longer supported. Please contact your administrator.",
        "Dialog text when administrator help is required to continue using application"));
    // The action is a member of this class, so the pointer from shared_from_this is cast to this
    // type. The controller must be owned by a shared pointer by the time its view loads.
    button->setTarget(std::static_pointer_cast<ContactAdministratorDialogViewController>(shared_from_this()),
                      &ContactAdministratorDialogViewController::okayButtonClicked);
    hideDisclaimerMessageText();
}

void ContactAdministratorDialogViewController::okayButtonClicked(kit::Control& /*sender*/)
{
    _model->okayButtonClicked();
}

} // namespace app
