#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "platform/kit/controls/TextFieldDelegate.h"

#include <memory>
#include <string_view>

namespace kit {
class TextField;
}

namespace app {

class DynamicVisibilityStackView;
class ModEscalationSecureTextField;
class ModEscalationSignInViewModel;
class ModEscalationTextField;
class SpinnerButton;

// The sign-in tab of the moderator dialog: user name, then password (shown only at that step) or the
// identity provider's page in the browser, and "START AS MODERATOR" (Return too). The focus follows the
// step. The container must be handed in before the view loads. Main thread only.
class ModEscalationSignInViewController final : public ContainerPassingViewController,
                                                private kit::TextFieldDelegate {
public:
    static constexpr std::string_view NibName = "ModEscalationSignInViewController";
    static void registerStoryboard();

    ModEscalationSignInViewController();
    ~ModEscalationSignInViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void next();

    const std::shared_ptr<ModEscalationSignInViewModel>& model() const { return _model; }

    // Outlets.
    std::shared_ptr<DynamicVisibilityStackView> stackView;
    std::shared_ptr<ModEscalationTextField> usernameField;
    std::shared_ptr<ModEscalationSecureTextField> passwordField;
    std::shared_ptr<SpinnerButton> startButton;
    std::shared_ptr<kit::TextField> errorLabel;

private:
    void setUpTextFields();
    void signInStateChanged();
    void focus(kit::TextField& field);
    void controlTextDidChange(const foundation::Notification& notification) override;
    bool control(kit::Control& control, kit::TextView& textView, std::string_view command) override;

    std::shared_ptr<ModEscalationSignInViewModel> _model;
    talvo::Lifetime _lifetime;
};

} // namespace app
