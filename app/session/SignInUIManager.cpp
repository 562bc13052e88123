/*
 * Turns events and property changes from the prompt, URL, dashboard, first-meeting, dialog and
 * session managers into two flags that views can follow. Construction only checks and stores the
 * services; wire() then subscribes to them. Requests to show or hide the sign-in view end in
 * showSignInUI() or hideSignInUI(), so the latest one decides.
 */
#include "app/session/SignInUIManager.h"

#include "app/services/DashboardUIManagerProtocol.h"
#include "app/services/FirstTimeMeetingLaunchManagerProtocol.h"
#include "app/services/OutOfMeetingDialogUIManagerProtocol.h"
#include "app/session/SignInPromptManager.h"
#include "app/session/URLLaunchManager.h"
#include "app/session/UserSessionManagerProtocol.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"

namespace app {

std::shared_ptr<SignInUIManager> SignInUIManager::create(Services services)
{
    // Wiring is a separate step because weak_from_this() yields nothing until a shared_ptr owns
    // the object, which is not yet so inside the constructor.
    std::shared_ptr<SignInUIManager> manager(new SignInUIManager(std::move(services)));
    manager->wire();
    return manager;
}

SignInUIManager::SignInUIManager(Services services)
    : _services(std::move(services))
    , _isShowingSignInUI(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _showFraudulentErrorMessage(std::make_shared<talvo::StoredProperty<bool>>(false))
{
    // The URL and dialog managers are left out of this check because they are tested for null
    // where they are used.
    if (!_services.signInPromptManager || !_services.dashboardUIManager ||
        !_services.firstTimeMeetingLaunchManager || !_services.userSessionManager)
        foundation::fatalError("The sign-in UI manager was made without its prompt, dashboard, first-meeting "
                               "or session manager");
    static const bool reflected = foundation::reflectClass(
        "SignInUIManager",
        foundation::StoredProperties<SignInUIManager>()
            .add("isShowingSignInUI", &SignInUIManager::_isShowingSignInUI)
            .add("showFraudulentErrorMessage", &SignInUIManager::_showFraudulentErrorMessage)
            .add("waitingForFTUEToHide", &SignInUIManager::_waitingForFTUEToHide));
    (void)reflected;
}

void SignInUIManager::wire()
{
    std::weak_ptr<SignInUIManager> weakSelf = weak_from_this();
    // Wraps a member function in a closure that holds the manager weakly, so a source does not
    // keep it alive and a call arriving after its end does nothing.
    auto call = [weakSelf](void (SignInUIManager::*method)()) {
        return [weakSelf, method] {
            if (auto self = weakSelf.lock())
                ((*self).*method)();
        };
    };

    _services.signInPromptManager->needsSignInPrompt()->onChange(
        _lifetime, call(&SignInUIManager::showSignInUIIfNeeded));
    if (auto& urlLaunchManager = _services.urlLaunchManager) {
        urlLaunchManager->events().showSignIn.subscribe(_lifetime, call(&SignInUIManager::showSignInUI));
        urlLaunchManager->events().focusMeetingId.subscribe(_lifetime, call(&SignInUIManager::hideSignInUI));
    }
    _services.firstTimeMeetingLaunchManager->events().firstTimeMeetingLaunchTimedOut.subscribe(
        _lifetime, [weakSelf] {
            if (auto self = weakSelf.lock()) {
                // The flag must be set before the update, which returns early without it. With a
                // blocking dialog up it stays set, and the blockingFTUEInProgress handler tries
                // again.
                self->_waitingForFTUEToHide = true;
                self->updateWaitingForFTUEToHide();
            }
        });
    if (auto& dialogs = _services.outOfMeetingDialogUIManager)
        dialogs->blockingFTUEInProgress()->onChange(_lifetime,
                                                    call(&SignInUIManager::updateWaitingForFTUEToHide));
    _services.userSessionManager->events().fraudDetectedSignInFailure.subscribe(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->_showFraudulentErrorMessage->setValue(true);
    });

    // Covers a prompt that is already due at wiring time, without waiting for the property to
    // change.
    showSignInUIIfNeeded();

    {
        auto state = _services.dashboardUIManager->state();
        _updater.keepUpToDate({state}, [weakSelf, state] {
            auto self = weakSelf.lock();
            if (!self)
                return;
            switch (state->value()) {
            case DashboardUIState::transitioningToJoining:
            case DashboardUIState::showingUltimateJoinScreen:
            case DashboardUIState::joining:
                self->hideSignInUI();
                break;
            // These states leave the flag as it is, so coming back from a failed join does not
            // reopen a sign-in view that joining has hidden.
            case DashboardUIState::dashboard:
            case DashboardUIState::joinError:
            case DashboardUIState::transitioningToDashboard:
                break;
            }
        });
    }
}

void SignInUIManager::showSignInUI()
{
    _isShowingSignInUI->setValue(true);
    // This turns needsSignInPrompt false, so the handler it triggers finds nothing due and does
    // not call back in here. It also applies when a URL opened the view, so no automatic prompt
    // follows.
    _services.signInPromptManager->signInPrompted();
}

void SignInUIManager::hideSignInUI()
{
    _isShowingSignInUI->setValue(false);
}

void SignInUIManager::dismissFraudAlertDialog()
{
    _showFraudulentErrorMessage->setValue(false);
}

void SignInUIManager::showSignInUIIfNeeded()
{
    if (_services.signInPromptManager->needsSignInPrompt()->value())
        showSignInUI();
}

void SignInUIManager::updateWaitingForFTUEToHide()
{
    // Without a dialog manager nothing counts as blocking, so a timed-out wait hides the view at
    // once.
    const bool blocking = _services.outOfMeetingDialogUIManager &&
                          _services.outOfMeetingDialogUIManager->blockingFTUEInProgress()->value();
    if (!_waitingForFTUEToHide || blocking)
        return;
    // Makes the hide happen once per timeout; otherwise the end of a later blocking dialog would
    // close a sign-in view opened since.
    _waitingForFTUEToHide = false;
    hideSignInUI();
}

} // namespace app
