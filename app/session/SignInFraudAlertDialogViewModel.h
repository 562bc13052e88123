#pragma once

#include <memory>

namespace basecore {
class Container;
}

namespace app {

class SignInUIManagerProtocol;

// The fraud alert's logic: its button clears the sign-in UI manager's fraud flag.
class SignInFraudAlertDialogViewModel final {
public:
    // Resolves the sign-in UI manager; a missing registration stops the program.
    explicit SignInFraudAlertDialogViewModel(basecore::Container& container);

    // Clears the sign-in UI manager's fraud flag; the sign-in view then takes the dialog down.
    void okayClicked();

private:
    std::shared_ptr<SignInUIManagerProtocol> _signInUIManager;
};

} // namespace app
