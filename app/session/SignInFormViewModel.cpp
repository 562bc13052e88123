/*
 * Drives the sign-in form as a small state machine whose step (user name, password or single
 * sign-on) belongs to the user session manager. The form mirrors that step and derives button
 * titles, colours, enabled states and messages from it and from the typed text. The submit button
 * calls next(), which acts on the current step; results come back through callbacks and property
 * changes, which set the validating state of the two fields. The generic model holds this logic,
 * and the derived model adds instruction text, cluster selection visibility and the
 * forgotten-password page. Both must be made through create(), which connects the change handlers
 * after construction.
 */
#include "app/session/SignInFormViewModel.h"

#include "app/services/ClusterSelectionUIManagerProtocol.h"
#include "app/services/UserDefaultsManager.h"
#include "app/session/ClusterSelectionViewModel.h"
#include "app/session/SignInUIManager.h"
#include "app/session/UserSessionManagerProtocol.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/OutOfMeetingClusterProviderProtocol.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/TextCompare.h"

namespace app {

namespace {

using Kind = SignInState::Kind;
using ColorSet = GenericSignInFormViewModel::ColorSet;

// Treats a missing text and an empty one alike. Nothing is trimmed, so a single space counts as
// present.
bool present(const std::optional<std::string>& text)
{
    return text && !text->empty();
}

} // namespace

// Construction takes two steps because weak_from_this() yields an empty pointer until a shared_ptr
// owns the object. Handlers connected in the constructor would never manage to lock the model and
// would do nothing.
std::shared_ptr<GenericSignInFormViewModel>
GenericSignInFormViewModel::create(const std::shared_ptr<basecore::Container>& container)
{
    std::shared_ptr<GenericSignInFormViewModel> model(new GenericSignInFormViewModel(container));
    model->setUpHandlers();
    return model;
}

GenericSignInFormViewModel::~GenericSignInFormViewModel() = default;

// Order matters here: the stored and mirrored properties come first, because the derived ones
// below take them as sources when they are created.
GenericSignInFormViewModel::GenericSignInFormViewModel(const std::shared_ptr<basecore::Container>& container)
{
    auto defaultsManager = container->resolveRequired<UserDefaultsManagerProtocol>();
    // The cluster choice starts from the login cluster kept in the user defaults.
    _clusterSelectionViewModel = ClusterSelectionViewModel::create(true, defaultsManager->loginCluster());
    _username = std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt);
    _password = std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt);
    _usernameValidatingState =
        std::make_shared<talvo::StoredProperty<ValidatingTextFieldState>>(ValidatingTextFieldState::none);
    _passwordValidatingState =
        std::make_shared<talvo::StoredProperty<ValidatingTextFieldState>>(ValidatingTextFieldState::none);
    _submitButtonAnimationReadyToStop = std::make_shared<talvo::StoredProperty<bool>>(false);
    _singleSignOnFailed = std::make_shared<talvo::StoredProperty<bool>>(false);

    _userSession = container->resolveRequired<basecore::UserSessionProtocol>();
    _userSessionManager = container->resolveRequired<UserSessionManagerProtocol>();
    _signInUIManager = container->resolveRequired<SignInUIManagerProtocol>();
    _workspace = container->resolveRequired<common::WorkspaceProtocol>();

    // These two mirror properties owned by the session and its manager. The form never sets them;
    // it asks the manager to act and then reacts to the change.
    _isSignedIn = talvo::PassThroughProperty<bool>::create(_userSession->signedIn());
    _signInState = talvo::PassThroughProperty<SignInState>::create(_userSessionManager->signInState());
    // Needs both texts, whatever the step. signInWithPassword() relies on it before dereferencing
    // them, while the submit button has its own rule for each step.
    _isValid = talvo::DerivedProperty<bool>::create(
        _username, _password,
        [](const std::optional<std::string>& username, const std::optional<std::string>& password) {
            return present(username) && present(password);
        });
    // An accepted password is displayed as none, so the field shows no mark for success;
    // validating and invalid pass through unchanged.
    _passwordValidatingStateForDisplay = talvo::DerivedProperty<ValidatingTextFieldState>::create(
        _passwordValidatingState, [](ValidatingTextFieldState state) {
            return state == ValidatingTextFieldState::valid ? ValidatingTextFieldState::none : state;
        });
    // Only the invalid state produces a message. The others give an empty string, so editing the
    // field, which resets its state to none, also clears the text.
    _usernameValidationText = talvo::DerivedProperty<std::string>::create(
        _usernameValidatingState, [](ValidatingTextFieldState state) {
            return state == ValidatingTextFieldState::invalid
                       ? foundation::localized("Email or username is incorrect",
                                               "sign in - username validation failed")
                       : std::string();
        });
    _passwordValidationText = talvo::DerivedProperty<std::string>::create(
        _passwordValidatingState, [](ValidatingTextFieldState state) {
            return state == ValidatingTextFieldState::invalid
                       ? foundation::localized("Password is incorrect",
                                               "sign in - password validation failed")
                       : std::string();
        });

    // The password is visible in the needPassword step only, so it is hidden both before the user
    // name is checked and during single sign-on.
    _passwordHidden = talvo::DerivedProperty<bool>::create(
        _signInState, [](const SignInState& state) { return !state.is(Kind::needPassword); });
    _passwordHiddenKVO = talvo::makeKvoCompatible(_passwordHidden);

    // The titles match what next() does in each step: during single sign-on the button reads
    // Cancel because next() then goes back.
    _submitButtonTitle = talvo::DerivedProperty<std::optional<std::string>>::create(
        _signInState, [](const SignInState& state) -> std::optional<std::string> {
            switch (state.kind()) {
            case Kind::needUsername:
                return foundation::Text::uppercased(
                    foundation::localized("Next", "button for submitting username for login"));
            case Kind::needPassword:
                return foundation::Text::uppercased(foundation::localized("Sign In"));
            case Kind::needSSO:
                return foundation::Text::uppercased(foundation::localized("Cancel"));
            }
            // Reached only by a kind outside the cases above. A newly added kind needs a case
            // here, in the enabled rule and in next() and back().
            return std::nullopt;
        });
    // Captured by value below, since the lambda outlives this constructor.
    const kit::Color disabled = kit::Color::white(1, 0.15);
    _submitButtonBackgroundColor =
        talvo::DerivedProperty<ColorSet>::create(_signInState, [disabled](const SignInState& state) {
            // During single sign-on the fill is clear and the border below turns white, so Cancel
            // appears as an outline. In the other steps the button is green without a border. The
            // second entry of the set is the disabled colour.
            if (state.is(Kind::needSSO))
                return ColorSet{kit::Color::clear(), disabled, kit::Color::clear(), kit::Color::clear()};
            return ColorSet{Colors::green(), disabled, Colors::green(), Colors::green()};
        });
    _submitButtonBorderColor =
        talvo::DerivedProperty<ColorSet>::create(_signInState, [](const SignInState& state) {
            if (state.is(Kind::needSSO))
                return ColorSet{kit::Color::white(), std::nullopt, kit::Color::white(), kit::Color::white()};
            return ColorSet::all(std::nullopt);
        });
    // Only the text that the current step asks for counts. With "bob" typed and no password, the
    // button is enabled in needUsername and disabled in needPassword. Cancelling single sign-on is
    // possible at any time.
    _submitButtonEnabled = talvo::DerivedProperty<bool>::create(
        _signInState, _username, _password,
        [](const SignInState& state, const std::optional<std::string>& username,
           const std::optional<std::string>& password) {
            switch (state.kind()) {
            case Kind::needUsername:
                return present(username);
            case Kind::needPassword:
                return present(password);
            case Kind::needSSO:
                return true;
            }
            return false;
        });
    _submitButtonLoadingState = talvo::DerivedProperty<LoadingButtonState>::create(
        _usernameValidatingState, _passwordValidatingState, _submitButtonAnimationReadyToStop,
        [](ValidatingTextFieldState username, ValidatingTextFieldState password, bool readyToStop) {
            // The user name's state takes precedence: unless it is valid, the button shows no
            // loading, whatever the password's state.
            if (username != ValidatingTextFieldState::valid)
                return LoadingButtonState::notLoading;
            switch (password) {
            case ValidatingTextFieldState::validating:
                return LoadingButtonState::loading;
            case ValidatingTextFieldState::valid:
                // An accepted password alone doesn't end the animation. With both fields valid and
                // the flag false the result is loading; once the flag turns true it becomes
                // loadedSuccess.
                return readyToStop ? LoadingButtonState::loadedSuccess : LoadingButtonState::loading;
            case ValidatingTextFieldState::invalid:
            case ValidatingTextFieldState::none:
                break;
            }
            return LoadingButtonState::notLoading;
        });
    // A function-local static is initialised once, so the class is described on the first
    // construction and later instances skip it. A property added to the model has to be listed
    // here to be part of that description.
    static const bool reflected = foundation::reflectClass(
        "GenericSignInFormViewModel",
        foundation::StoredProperties<GenericSignInFormViewModel>()
            .add("isSignedIn", &GenericSignInFormViewModel::_isSignedIn)
            .add("signInState", &GenericSignInFormViewModel::_signInState)
            .add("username", &GenericSignInFormViewModel::_username)
            .add("password", &GenericSignInFormViewModel::_password)
            .add("isValid", &GenericSignInFormViewModel::_isValid)
            .add("usernameValidatingState", &GenericSignInFormViewModel::_usernameValidatingState)
            .add("passwordValidatingState", &GenericSignInFormViewModel::_passwordValidatingState)
            .add("passwordValidatingStateForDisplay",
                 &GenericSignInFormViewModel::_passwordValidatingStateForDisplay)
            .add("usernameValidationText", &GenericSignInFormViewModel::_usernameValidationText)
            .add("passwordValidationText", &GenericSignInFormViewModel::_passwordValidationText)
            .add("lastValidatedUsername", &GenericSignInFormViewModel::_lastValidatedUsername)
            .add("passwordHidden", &GenericSignInFormViewModel::_passwordHidden)
            .add("passwordHiddenKVO", &GenericSignInFormViewModel::_passwordHiddenKVO)
            .add("submitButtonTitle", &GenericSignInFormViewModel::_submitButtonTitle)
            .add("submitButtonBackgroundColor", &GenericSignInFormViewModel::_submitButtonBackgroundColor)
            .add("submitButtonBorderColor", &GenericSignInFormViewModel::_submitButtonBorderColor)
            .add("submitButtonEnabled", &GenericSignInFormViewModel::_submitButtonEnabled)
            .add("submitButtonAnimationReadyToStop",
                 &GenericSignInFormViewModel::_submitButtonAnimationReadyToStop)
            .add("submitButtonLoadingState", &GenericSignInFormViewModel::_submitButtonLoadingState)
            .add("singleSignOnFailed", &GenericSignInFormViewModel::_singleSignOnFailed));
    (void)reflected;
}

void GenericSignInFormViewModel::setUpHandlers()
{
    // Handlers hold the model weakly. The model owns the properties and the properties hold the
    // handlers, so a strong capture would form a cycle and keep the model alive.
    std::weak_ptr<GenericSignInFormViewModel> weakSelf = weak_from_this();
    // Depends on the step still being needSSO when signedIn turns true; if the step had been reset
    // first, the UI would stay open.
    _isSignedIn->onChange(_lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        // A finished single sign-on closes the sign-in UI; after a password the view closes it itself.
        if (self && self->_isSignedIn->value() && self->_signInState->value().is(Kind::needSSO))
            self->_signInUIManager->hideSignInUI();
    });
    _username->onChange(_lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        // An edit makes the earlier verdict and the failed single sign-on message out of date, so
        // both are cleared first.
        self->_usernameValidatingState->setValue(ValidatingTextFieldState::none);
        self->_singleSignOnFailed->setValue(false);
        // Past the first step, a name other than the checked one cancels the attempt. If "bob" was
        // checked and the field becomes "bobby", the form goes back; setting "bob" again leaves
        // the step alone.
        if (!self->_signInState->value().is(Kind::needUsername) &&
            self->_username->value() != self->_lastValidatedUsername)
            self->back();
    });
    // Clears both fields because a refused password sign-in marks both invalid, so typing a new
    // password has to remove both messages.
    _password->onChange(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock()) {
            self->_passwordValidatingState->setValue(ValidatingTextFieldState::none);
            self->_usernameValidatingState->setValue(ValidatingTextFieldState::none);
        }
    });
    // Leaving needUsername is how the form learns that the name was accepted, hence valid here. A
    // return to needUsername is skipped, and back() resets the name's state itself.
    _signInState->onChange(_lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        if (!self || self->_signInState->value().is(Kind::needUsername))
            return;
        self->_usernameValidatingState->setValue(ValidatingTextFieldState::valid);
        self->_passwordValidatingState->setValue(ValidatingTextFieldState::none);
    });
    // Sets the flag behind the "did not finish" instruction text. It stays set until the user name
    // is edited or a new sign-in starts.
    _userSessionManager->events().singleSignOnFailed.subscribe(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock()) {
            self->_usernameValidatingState->setValue(ValidatingTextFieldState::none);
            self->_singleSignOnFailed->setValue(true);
        }
    });
}

// The action of the submit button, chosen by the step at the moment of the call.
void GenericSignInFormViewModel::next()
{
    switch (_signInState->value().kind()) {
    case Kind::needUsername:
        startSignIn();
        return;
    case Kind::needPassword:
        signInWithPassword();
        return;
    case Kind::needSSO:
        back();
        return;
    }
}

// Cancels whatever the session manager has under way for the current step. In needUsername there
// is nothing to cancel, so the fields are left untouched.
void GenericSignInFormViewModel::back()
{
    switch (_signInState->value().kind()) {
    case Kind::needUsername:
        return;
    case Kind::needPassword:
        _userSessionManager->cancelPasswordSignIn();
        break;
    case Kind::needSSO:
        _userSessionManager->cancelSSOSignIn();
        break;
    }
    _usernameValidatingState->setValue(ValidatingTextFieldState::none);
}

void GenericSignInFormViewModel::startSignIn()
{
    _singleSignOnFailed->setValue(false);
    const auto username = _username->value();
    // Without a user name no request is made, and the field is marked invalid at once.
    if (!username) {
        _usernameValidatingState->setValue(ValidatingTextFieldState::invalid);
        return;
    }
    // Recorded before the request, so that by the time the step changes the username handler and
    // signInWithPassword() already compare against the name being checked.
    _lastValidatedUsername = username;
    _usernameValidatingState->setValue(ValidatingTextFieldState::validating);
    std::weak_ptr<GenericSignInFormViewModel> weakSelf = weak_from_this();
    // The callback only ends the validating state by resetting it to none. Acceptance arrives by
    // another way, the step change that setUpHandlers() listens to.
    _userSessionManager->startSignIn(
        *username,
        [weakSelf] {
            if (auto self = weakSelf.lock())
                self->_usernameValidatingState->setValue(ValidatingTextFieldState::none);
        },
        _clusterSelectionViewModel->getClusterForSelection());
}

void GenericSignInFormViewModel::signInWithPassword()
{
    if (_username->value() != _lastValidatedUsername) {
        // The user name changed after it was checked: check the new one from the start.
        back();
        // next() looks at the step again, so this reaches startSignIn() only if back() has already
        // brought the step to needUsername. Were it still needPassword, next() would lead straight
        // back here.
        next();
        return;
    }
    // One missing text marks both fields invalid and sends nothing. Passing this check also
    // guarantees that both optionals hold a value when they are dereferenced below.
    if (!_isValid->value()) {
        _passwordValidatingState->setValue(ValidatingTextFieldState::invalid);
        _usernameValidatingState->setValue(ValidatingTextFieldState::invalid);
        return;
    }
    // Cleared for each attempt, so a flag left true by an earlier one can't show loadedSuccess
    // before its time.
    _submitButtonAnimationReadyToStop->setValue(false);
    _passwordValidatingState->setValue(ValidatingTextFieldState::validating);
    _usernameValidatingState->setValue(ValidatingTextFieldState::validating);
    std::weak_ptr<GenericSignInFormViewModel> weakSelf = weak_from_this();
    // Gives both fields the same outcome, since the failure callback carries no hint of which text
    // was wrong. Each callback gets its own copy of the lambda, and with only a weak pointer
    // inside, an answer that arrives after the form is gone does nothing.
    auto settle = [weakSelf](ValidatingTextFieldState state) {
        if (auto self = weakSelf.lock()) {
            self->_passwordValidatingState->setValue(state);
            self->_usernameValidatingState->setValue(state);
        }
    };
    _userSessionManager->signIn(
        *_username->value(), *_password->value(), [settle] { settle(ValidatingTextFieldState::valid); },
        [settle] { settle(ValidatingTextFieldState::invalid); },
        _clusterSelectionViewModel->getClusterForSelection());
}

// ---- The sign-in view's form ----

std::shared_ptr<SignInFormViewModel>
SignInFormViewModel::create(const std::shared_ptr<basecore::Container>& container)
{
    // Has its own create() because the base one would construct a GenericSignInFormViewModel. The
    // inherited handlers are connected once the derived constructor has finished.
    std::shared_ptr<SignInFormViewModel> model(new SignInFormViewModel(container));
    model->setUpHandlers();
    return model;
}

// The base constructor has already run, so the inherited properties used as sources below exist.
SignInFormViewModel::SignInFormViewModel(const std::shared_ptr<basecore::Container>& container)
    : GenericSignInFormViewModel(container)
    , _outOfMeetingClusterProvider(
          container->resolveRequired<basecore::OutOfMeetingClusterProviderProtocol>())
    , _clusterSelectionUIManager(container->resolveRequired<ClusterSelectionUIManagerProtocol>())
{
    _showClusterSelectionDropdown =
        talvo::makeKvoCompatible(_clusterSelectionUIManager->clusterMenusVisible());
    // The running browser step outranks an earlier failure. After a failure in needUsername the
    // retry text shows; startSignIn() clears the flag and the general invitation returns until the
    // step becomes needSSO.
    _instructionText = talvo::DerivedProperty<std::string>::create(
        signInState(), singleSignOnFailed(), [](const SignInState& state, bool failed) {
            if (state.is(Kind::needSSO))
                return foundation::localized("To finish signing in, use your browser",
                                             "SSO sign in instructions");
            if (failed)
                return foundation::localized(
                    "Signing in through your browser did not finish. Please try again.",
                    "SSO sign in failed");
            return foundation::localized("Sign in for the best video conferencing experience",
                                         "Sign in instructions");
        });
    _instructionTextKVO = talvo::makeKvoCompatible(_instructionText);
    // The cluster can be picked only while the user name is being asked for. Both requests send
    // the current choice, so hiding it afterwards keeps the password from going to a different
    // cluster than the name did.
    _clusterHidden = talvo::DerivedProperty<bool>::create(
        signInState(), [](const SignInState& state) { return !state.is(Kind::needUsername); });
    _clusterHiddenKVO = talvo::makeKvoCompatible(_clusterHidden);
    // Follows the password field: the link appears in the needPassword step only.
    _forgotPasswordHidden = talvo::makeKvoCompatible(passwordHidden());
    static const bool reflected = foundation::reflectClass(
        "SignInFormViewModel",
        foundation::StoredProperties<SignInFormViewModel>()
            .add("showClusterSelectionDropdown", &SignInFormViewModel::_showClusterSelectionDropdown)
            .add("instructionText", &SignInFormViewModel::_instructionText)
            .add("instructionTextKVO", &SignInFormViewModel::_instructionTextKVO)
            .add("clusterHidden", &SignInFormViewModel::_clusterHidden)
            .add("clusterHiddenKVO", &SignInFormViewModel::_clusterHiddenKVO)
            .add("forgotPasswordHidden", &SignInFormViewModel::_forgotPasswordHidden));
    (void)reflected;
}

// Returns the UI manager's own property, the same source that the dropdown flag above is made
// from.
std::shared_ptr<const talvo::Property<bool>> SignInFormViewModel::clusterMenusVisible() const
{
    return _clusterSelectionUIManager->clusterMenusVisible();
}

void SignInFormViewModel::forgotPassword()
{
    // The cluster is read at the moment of the call from the out-of-meeting provider, not from the
    // form's own selection, and the page is addressed relative to that cluster's web URL.
    const auto cluster = _outOfMeetingClusterProvider->cluster()->value();
    _workspace->open(cluster.webURL().appendingPathComponent("forgot_password"));
}

} // namespace app
