#pragma once

#include "app/session/SignInFraudAlertDialogViewModel.h"
#include "app/ui/controls/SingleButtonDialogViewController.h"

#include <memory>

namespace kit {
class Control;
}

namespace app {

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
