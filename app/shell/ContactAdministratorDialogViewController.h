#pragma once

#include "app/ui/controls/SingleButtonDialogViewController.h"

#include <memory>
#include <string>

namespace kit {
class Control;
}

namespace app {

class ApplicationStateProtocol;

// What the contact-administrator dialog does: quit the application.
class ContactAdministratorDialogViewModel final {
public:
    explicit ContactAdministratorDialogViewModel(std::shared_ptr<ApplicationStateProtocol> applicationState);
    // With the application state of the app-scope container (a wiring fault when missing).
    static std::shared_ptr<ContactAdministratorDialogViewModel> fromAppContainer();

    void okayButtonClicked();

private:
    std::shared_ptr<ApplicationStateProtocol> _applicationState;
};

// The blocking dialog that tells the user this version is no longer supported: the exclamation image,
// the message, no disclaimer and one button, QUIT, which quits. A click beside it does nothing; it is
// never dismissed otherwise. Loads the stock one-button nib. Main thread only.
class ContactAdministratorDialogViewController final : public SingleButtonDialogViewController {
public:
    explicit ContactAdministratorDialogViewController(std::string nibName = std::string(NibName));
    ContactAdministratorDialogViewController(std::string nibName,
                                             std::shared_ptr<ContactAdministratorDialogViewModel> model);

    void viewDidLoad() override;
    void okayButtonClicked(kit::Control& sender);

private:
    std::shared_ptr<ContactAdministratorDialogViewModel> _model;
};

} // namespace app
