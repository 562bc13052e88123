/*
 * Derives what the moderator dialog's sign-in tab shows from the application's general sign-in
 * form. The constructor combines the form's field states with the core's escalation flag and the
 * fraud flag, and hands the results to the state shared with the passcode tab. Pages of the
 * identity provider take a separate path: their scheme and host are checked before the workspace
 * is asked to open them.
 */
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
    // A page without a scheme or with a missing or empty host is refused, https included. The test
    // must stay first, because the comparisons below dereference both values.
    if (!scheme || !host || host->empty())
        return false;
    if (*scheme == "https")
        return true;
    // Plain http passes for these exact host strings alone, so a longer name that merely starts
    // with "localhost" fails. The IPv6 loopback address is listed with and without brackets to
    // match either form of host.
    return *scheme == "http" &&
           (*host == "127.0.0.1" || *host == "localhost" || *host == "::1" || *host == "[::1]");
}

std::shared_ptr<ModEscalationSignInViewModel>
ModEscalationSignInViewModel::create(const std::shared_ptr<basecore::Container>& container)
{
    std::shared_ptr<ModEscalationSignInViewModel> model(new ModEscalationSignInViewModel(container));
    // The handlers are set up once the shared pointer owns the model. The constructor is private,
    // so callers cannot get a model that skipped this step.
    model->setUpHandlers();
    return model;
}

ModEscalationSignInViewModel::ModEscalationSignInViewModel(
    const std::shared_ptr<basecore::Container>& container)
    : GenericSignInFormViewModel(container)
    , _meetingJoinManager(container->resolveRequired<clientcore::MeetingJoinManagerProtocol>())
{
    _passwordVisible = talvo::derive(passwordHidden(), [](bool hidden) { return !hidden; });
    // One busy source is enough: with no escalation running and the password idle, a user name in
    // `validating` still gives `loading`.
    auto loading = talvo::derive(
        _meetingJoinManager->escalationInProgress(), usernameValidatingState(), passwordValidatingState(),
        [](bool escalating, ValidatingTextFieldState username, ValidatingTextFieldState password) {
            const bool loading = escalating || username == ValidatingTextFieldState::validating ||
                                 password == ValidatingTextFieldState::validating;
            return loading ? SpinnerButtonState::loading : SpinnerButtonState::notLoading;
        });
    // Without the fraud flag the message is absent rather than empty, and that absence is what
    // hides the error label.
    auto message = talvo::derive(_signInUIManager->showFraudulentErrorMessage(), [](bool fraud) {
        return fraud
                   ? std::optional<std::string>(foundation::localized(
                         "Your account is temporarily locked due to possible fraudulent activity. To unlock, "
                         "please check your email.",
                         ""))
                   : std::nullopt;
    });
    // Must run in the constructor, since the getters registered below dereference these
    // properties.
    showStartButtonAndError(std::move(loading), std::move(message));
    // The static makes the registration happen at the first construction only. The button and
    // error properties are private to the shared tab state, so they are read through its accessors
    // instead of member pointers.
    static const bool reflected = foundation::reflectClass(
        "ModEscalationSignInViewModel",
        foundation::StoredProperties<ModEscalationSignInViewModel>()
            .add("passwordVisible", &ModEscalationSignInViewModel::_passwordVisible)
            .addReactive(
                "startButtonLoadingState",
                [](const ModEscalationSignInViewModel& m) { return m.startButtonLoadingState()->value(); })
            .addReactive("startButtonText",
                         [](const ModEscalationSignInViewModel& m) { return m.startButtonText()->value(); })
            .addReactive(
                "startButtonEnabled",
                [](const ModEscalationSignInViewModel& m) { return m.startButtonEnabled()->value(); })
            .addReactive("errorMessage",
                         [](const ModEscalationSignInViewModel& m) { return m.errorMessage()->value(); })
            .addReactive("errorMessageVisible", [](const ModEscalationSignInViewModel& m) {
                return m.errorMessageVisible()->value();
            }));
    (void)reflected;
}

bool ModEscalationSignInViewModel::openSingleSignOnPage(const foundation::URL& page)
{
    if (!isSafeSingleSignOnPage(page)) {
        // Logs the host alone, which keeps the page's path and query out of the log.
        LOG_ERROR("The single sign-on page is neither https nor on this machine; it is not opened (host {})",
                  page.host().value_or(""));
        return false;
    }
    return _workspace->open(page);
}

} // namespace app
