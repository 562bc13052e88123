/*
 * Passes the alert button's click on to the sign-in UI manager, which is resolved once at
 * construction and held for the model's lifetime.
 */
#include "app/session/SignInFraudAlertDialogViewModel.h"

#include "app/session/SignInUIManager.h"
#include "frameworks/basecore/Container.h"

namespace app {

SignInFraudAlertDialogViewModel::SignInFraudAlertDialogViewModel(basecore::Container& container)
    : _signInUIManager(container.resolveRequired<SignInUIManagerProtocol>())
{
}

void SignInFraudAlertDialogViewModel::okayClicked()
{
    _signInUIManager->dismissFraudAlertDialog();
}

} // namespace app
