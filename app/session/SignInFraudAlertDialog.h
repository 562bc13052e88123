#pragma once

#include "app/ui/controls/SingleButtonDialogViewController.h"

#include <memory>

namespace basecore {
class Container;
}
namespace kit {
class Control;
}

namespace app {

class SignInUIManagerProtocol;

class SignInFraudAlertDialogViewModel final {
public:
    // Resolves the sign-in UI manager; a missing registration stops the program.
    explicit SignInFraudAlertDialogViewModel(basecore::Container& container);

    // Clears the sign-in UI manager's fraud flag; the sign-in view then takes the dialog down.
    void okayClicked();

private:
    std::shared_ptr<SignInUIManagerProtocol> _signInUIManager;
};

// Tells the user that the account is locked after a sign-in the service refused for possible fraud.
// The button does not close the dialog itself: it clears the flag, and the sign-in view, which follows
// the flag, dismisses it. Its model comes from the container it was handed, else from the app container.
class SignInFraudAlertDialogViewController final : public SingleButtonDialogViewController {
public:
    SignInFraudAlertDialogViewController() = default;

    void viewDidLoad() override;

    const std::shared_ptr<SignInFraudAlertDialogViewModel>& model() const { return _model; }

private:
    void okayClicked(kit::Control& sender);

    std::shared_ptr<SignInFraudAlertDialogViewModel> _model;
};

} // namespace app
