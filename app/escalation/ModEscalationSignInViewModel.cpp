#include "app/escalation/ModEscalationSignInViewModel.h"

#include "app/escalation/ModEscalationPasscodeViewModel.h"
#include "app/session/SignInUIManager.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/URL.h"

namespace app {

bool isSafeSingleSignOnPage(const foundation::URL& page)
{
    const auto& scheme = page.scheme();
    const auto host = page.host();
    if (!scheme || !host || host->empty())
        return false;
    if (*scheme == "https")
        return true;
    return *scheme == "http" &&
           (*host == "127.0.0.1" || *host == "localhost" || *host == "::1" || *host == "[::1]");
}

std::shared_ptr<ModEscalationSignInViewModel>
ModEscalationSignInViewModel::create(const std::shared_ptr<basecore::Container>& container)
{
    std::shared_ptr<ModEscalationSignInViewModel> model(new ModEscalationSignInViewModel(container));
    model->setUpHandlers();
    return model;
}

ModEscalationSignInViewModel::ModEscalationSignInViewModel(
    const std::shared_ptr<basecore::Container>& container)
    : GenericSignInFormViewModel(container)
    , _meetingJoinManager(container->resolveRequired<clientcore::MeetingJoinManagerProtocol>())
{
    _passwordVisible = talvo::derive(passwordHidden(), [](bool hidden) { return !hidden; });
    _startButtonLoadingState = talvo::derive(
        _meetingJoinManager->escalationInProgress(), usernameValidatingState(), passwordValidatingState(),
        [](bool escalating, ValidatingTextFieldState username, ValidatingTextFieldState password) {
            const bool loading = escalating || username == ValidatingTextFieldState::validating ||
                                 password == ValidatingTextFieldState::validating;
            return loading ? SpinnerButtonState::loading : SpinnerButtonState::notLoading;
        });
    _startButtonText = talvo::derive(_startButtonLoadingState, startAsModeratorTitle);
    _startButtonEnabled = talvo::derive(_startButtonLoadingState, [](SpinnerButtonState state) {
        return state != SpinnerButtonState::loading;
    });
    _errorMessage = talvo::derive(_signInUIManager->showFraudulentErrorMessage(), [](bool fraud) {
        return fraud
                   ? std::optional<std::string>(foundation::localized(
                         "Your account is temporarily locked due to possible fraudulent activity. To unlock, "
                         "please check your email.",
                         ""))
                   : std::nullopt;
    });
    _errorMessageVisible = talvo::derive(
        _errorMessage, [](const std::optional<std::string>& message) { return message.has_value(); });
    _errorMessageKVO = talvo::makeKvoCompatible(_errorMessage);
    _errorMessageVisibleKVO = talvo::makeKvoCompatible(_errorMessageVisible);
    static const bool reflected = foundation::reflectClass(
        "ModEscalationSignInViewModel",
        foundation::StoredProperties<ModEscalationSignInViewModel>()
            .add("passwordVisible", &ModEscalationSignInViewModel::_passwordVisible)
            .add("startButtonLoadingState", &ModEscalationSignInViewModel::_startButtonLoadingState)
            .add("startButtonText", &ModEscalationSignInViewModel::_startButtonText)
            .add("startButtonEnabled", &ModEscalationSignInViewModel::_startButtonEnabled)
            .add("errorMessage", &ModEscalationSignInViewModel::_errorMessage)
            .add("errorMessageVisible", &ModEscalationSignInViewModel::_errorMessageVisible)
            .add("errorMessageKVO", &ModEscalationSignInViewModel::_errorMessageKVO)
            .add("errorMessageVisibleKVO", &ModEscalationSignInViewModel::_errorMessageVisibleKVO));
    (void)reflected;
}

bool ModEscalationSignInViewModel::openSingleSignOnPage(const foundation::URL& page)
{
    if (!isSafeSingleSignOnPage(page)) {
        LOG_ERROR("The single sign-on page is neither https nor on this machine; it is not opened (host {})",
                  page.host().value_or(""));
        return false;
    }
    return _workspace->open(page);
}

} // namespace app
