#pragma once

#include "app/session/SignInState.h"
#include "app/ui/controls/ButtonStateSet.h"
#include "app/ui/controls/LoadingButton.h"
#include "app/ui/controls/ValidatingTextField.h"
#include "frameworks/talvo/KvoCompatibleProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/Property.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/kit/drawing/Color.h"

#include <memory>
#include <optional>
#include <string>

namespace basecore {
class Container;
class OutOfMeetingClusterProviderProtocol;
class UserSessionProtocol;
} // namespace basecore
namespace common {
class WorkspaceProtocol;
}

namespace app {

class ClusterSelectionUIManagerProtocol;
class ClusterSelectionViewModel;
class SignInUIManagerProtocol;
class UserSessionManagerProtocol;

// The user-name / password / single-sign-on steps shared by every sign-in form, without views: what
// the form shows (the password field, the submit button's title, colours, enabled and loading states,
// each field's validation state) follows the session manager's `signInState`, and the user's actions
// (submit, back, typing) become calls on the session manager. The step itself is the manager's; the
// form only asks for changes.
//
// A single sign-on whose answer could not be finished brings the form back to the user name with
// `singleSignOnFailed` set (and the user-name field invalid) until the user types or submits again.
//
// Main thread only; every closure the model registers holds it weakly.
class GenericSignInFormViewModel : public std::enable_shared_from_this<GenericSignInFormViewModel> {
public:
    using ColorSet = ButtonStateSet<std::optional<kit::Color>>;

    // Resolves the session, the session manager, the sign-in UI manager, the workspace and the
    // defaults manager from `container`; a missing one stops the program.
    static std::shared_ptr<GenericSignInFormViewModel>
    create(const std::shared_ptr<basecore::Container>& container);
    virtual ~GenericSignInFormViewModel();

    // The submit action of the current step.
    void next();
    // Leaves the password or single-sign-on step; nothing at the user name.
    void back();

    // Inputs set by views.
    const std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>>& username() const
    {
        return _username;
    }
    const std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>>& password() const
    {
        return _password;
    }
    const std::shared_ptr<talvo::StoredProperty<bool>>& submitButtonAnimationReadyToStop() const
    {
        return _submitButtonAnimationReadyToStop;
    }

    // Outputs.
    const std::shared_ptr<ClusterSelectionViewModel>& clusterSelectionViewModel() const
    {
        return _clusterSelectionViewModel;
    }
    std::shared_ptr<const talvo::Property<bool>> isSignedIn() const { return _isSignedIn; }
    std::shared_ptr<const talvo::Property<SignInState>> signInState() const { return _signInState; }
    std::shared_ptr<const talvo::Property<bool>> isValid() const { return _isValid; }
    const std::shared_ptr<talvo::StoredProperty<ValidatingTextFieldState>>& usernameValidatingState() const
    {
        return _usernameValidatingState;
    }
    const std::shared_ptr<talvo::StoredProperty<ValidatingTextFieldState>>& passwordValidatingState() const
    {
        return _passwordValidatingState;
    }
    // The password field never shows the check mark: `valid` is shown as `none`.
    std::shared_ptr<const talvo::Property<ValidatingTextFieldState>> passwordValidatingStateForDisplay() const
    {
        return _passwordValidatingStateForDisplay;
    }
    std::shared_ptr<const talvo::Property<std::string>> usernameValidationText() const
    {
        return _usernameValidationText;
    }
    std::shared_ptr<const talvo::Property<std::string>> passwordValidationText() const
    {
        return _passwordValidationText;
    }
    std::shared_ptr<const talvo::Property<bool>> passwordHidden() const { return _passwordHidden; }
    const std::shared_ptr<talvo::KvoCompatibleProperty>& passwordHiddenKVO() const
    {
        return _passwordHiddenKVO;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> submitButtonTitle() const
    {
        return _submitButtonTitle;
    }
    std::shared_ptr<const talvo::Property<ColorSet>> submitButtonBackgroundColor() const
    {
        return _submitButtonBackgroundColor;
    }
    std::shared_ptr<const talvo::Property<ColorSet>> submitButtonBorderColor() const
    {
        return _submitButtonBorderColor;
    }
    std::shared_ptr<const talvo::Property<bool>> submitButtonEnabled() const { return _submitButtonEnabled; }
    std::shared_ptr<const talvo::Property<LoadingButtonState>> submitButtonLoadingState() const
    {
        return _submitButtonLoadingState;
    }
    std::shared_ptr<const talvo::Property<bool>> singleSignOnFailed() const { return _singleSignOnFailed; }
    const std::shared_ptr<common::WorkspaceProtocol>& workspace() const { return _workspace; }

protected:
    explicit GenericSignInFormViewModel(const std::shared_ptr<basecore::Container>& container);
    // The change handlers; run once by `create` after construction.
    void setUpHandlers();

    std::shared_ptr<basecore::UserSessionProtocol> _userSession;
    std::shared_ptr<UserSessionManagerProtocol> _userSessionManager;
    std::shared_ptr<SignInUIManagerProtocol> _signInUIManager;
    std::shared_ptr<common::WorkspaceProtocol> _workspace;

private:
    void startSignIn();
    void signInWithPassword();

    std::shared_ptr<ClusterSelectionViewModel> _clusterSelectionViewModel;
    std::shared_ptr<const talvo::Property<bool>> _isSignedIn;
    std::shared_ptr<const talvo::Property<SignInState>> _signInState;
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> _username;
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> _password;
    std::shared_ptr<const talvo::Property<bool>> _isValid;
    std::shared_ptr<talvo::StoredProperty<ValidatingTextFieldState>> _usernameValidatingState;
    std::shared_ptr<talvo::StoredProperty<ValidatingTextFieldState>> _passwordValidatingState;
    std::shared_ptr<const talvo::Property<ValidatingTextFieldState>> _passwordValidatingStateForDisplay;
    std::shared_ptr<const talvo::Property<std::string>> _usernameValidationText;
    std::shared_ptr<const talvo::Property<std::string>> _passwordValidationText;
    std::optional<std::string> _lastValidatedUsername;
    std::shared_ptr<const talvo::Property<bool>> _passwordHidden;
    std::shared_ptr<talvo::KvoCompatibleProperty> _passwordHiddenKVO;
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> _submitButtonTitle;
    std::shared_ptr<const talvo::Property<ColorSet>> _submitButtonBackgroundColor;
    std::shared_ptr<const talvo::Property<ColorSet>> _submitButtonBorderColor;
    std::shared_ptr<const talvo::Property<bool>> _submitButtonEnabled;
    std::shared_ptr<talvo::StoredProperty<bool>> _submitButtonAnimationReadyToStop;
    std::shared_ptr<const talvo::Property<LoadingButtonState>> _submitButtonLoadingState;
    std::shared_ptr<talvo::StoredProperty<bool>> _singleSignOnFailed;
    talvo::Lifetime _lifetime;
};

// What only the sign-in view needs beside the steps: the instruction line, whether the cluster
// selector and the forgot-password link show, whether cluster dropdowns are offered at all, and the
// forgot-password page.
class SignInFormViewModel final : public GenericSignInFormViewModel {
public:
    // Also resolves the out-of-meeting cluster provider and the cluster-selection UI manager.
    static std::shared_ptr<SignInFormViewModel> create(const std::shared_ptr<basecore::Container>& container);

    // Opens the out-of-meeting cluster's "/forgot_password" page in the browser.
    void forgotPassword();

    const std::shared_ptr<talvo::KvoCompatibleProperty>& showClusterSelectionDropdown() const
    {
        return _showClusterSelectionDropdown;
    }
    std::shared_ptr<const talvo::Property<std::string>> instructionText() const { return _instructionText; }
    std::shared_ptr<const talvo::Property<bool>> clusterHidden() const { return _clusterHidden; }
    const std::shared_ptr<talvo::KvoCompatibleProperty>& instructionTextKVO() const
    {
        return _instructionTextKVO;
    }
    const std::shared_ptr<talvo::KvoCompatibleProperty>& clusterHiddenKVO() const
    {
        return _clusterHiddenKVO;
    }
    const std::shared_ptr<talvo::KvoCompatibleProperty>& forgotPasswordHidden() const
    {
        return _forgotPasswordHidden;
    }
    // Whether cluster dropdowns are offered at all.
    std::shared_ptr<const talvo::Property<bool>> clusterMenusVisible() const;

private:
    explicit SignInFormViewModel(const std::shared_ptr<basecore::Container>& container);

    std::shared_ptr<basecore::OutOfMeetingClusterProviderProtocol> _outOfMeetingClusterProvider;
    std::shared_ptr<ClusterSelectionUIManagerProtocol> _clusterSelectionUIManager;
    std::shared_ptr<talvo::KvoCompatibleProperty> _showClusterSelectionDropdown;
    std::shared_ptr<const talvo::Property<std::string>> _instructionText;
    std::shared_ptr<talvo::KvoCompatibleProperty> _instructionTextKVO;
    std::shared_ptr<const talvo::Property<bool>> _clusterHidden;
    std::shared_ptr<talvo::KvoCompatibleProperty> _clusterHiddenKVO;
    std::shared_ptr<talvo::KvoCompatibleProperty> _forgotPasswordHidden;
};

} // namespace app
