#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/controls/TextFieldDelegate.h"

#include <memory>
#include <string_view>

namespace kit {
class ImageView;
class LayoutConstraint;
class TextField;
} // namespace kit

namespace app {

class HypertextLabel;
class SimpleDropdown;
class LoadingButton;
class OutOfMeetingDialogPresenter;
class SignInViewModel;
class UnderlinedButton;
class ValidatingSecureTextField;
class ValidatingTextField;

// The sign-in screen that fills the main window while the sign-in UI manager says so: on black, the
// logo, the instruction line, the user-name and password fields, the submit button, the
// forgot-password and join-as-guest links and the data-protection notice. Its behaviour is the form
// logic's; this view wires the controls to it, handles keyboard and focus, opens the identity
// provider's page on the single-sign-on step and shows the fraud alert while it is due.
//
// The main window makes it from the storyboard `StoryboardName` anew each time it shows it. Its
// container is the one it was handed, else the app container through the application's delegate.
// Main thread only.
class SignInViewController final : public ContainerPassingViewController, private kit::TextFieldDelegate {
public:
    static constexpr std::string_view StoryboardName = "SignInViewController";
    // Makes the storyboard known (once) so that the main window can make the view.
    static void registerStoryboard();

    SignInViewController();
    ~SignInViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewDidDisappear() override;

    // Actions.
    void next();
    void forgotPassword();
    void joinAsGuest();

    const std::shared_ptr<SignInViewModel>& model() const { return _model; }

    // ---- Outlets ----
    std::shared_ptr<kit::ImageView> brandingLogo;
    std::shared_ptr<kit::TextField> instructionLabel;
    std::shared_ptr<ValidatingTextField> usernameField;
    std::shared_ptr<ValidatingSecureTextField> passwordField;
    std::shared_ptr<LoadingButton> nextButton;
    std::shared_ptr<UnderlinedButton> forgotPasswordButton;
    std::shared_ptr<UnderlinedButton> guestButton;
    std::shared_ptr<HypertextLabel> gdprLabel;
    // The cluster selector, on the user-name step while cluster menus are offered: the built-in
    // clusters and "Other", which shows the field for a custom cluster's web URL.
    std::shared_ptr<SimpleDropdown> clusterDropdown;
    std::shared_ptr<kit::TextField> clusterURLField;
    std::shared_ptr<kit::LayoutConstraint> nextButtonToPasswordField;
    std::shared_ptr<kit::LayoutConstraint> nextButtonToUsernameField;
    // The dialog host of the fraud alert while it shows.
    std::shared_ptr<kit::ViewController> signInFraudAlertDialogViewController;

private:
    void setUpTextFields();
    void setUpButtons();
    void setupGDPRLabel();
    void bindVisibility();
    void setUpClusterSelector();
    void signInStateChanged();
    void updateNextButtonPositioning();
    void showFraudAlertDuringSignInError();
    // Follows the dashboards' state machine while the sign-in view is the window's content.
    void updateState();
    void showJoinErrorAlert();
    void focus(kit::TextField& field);

    void controlTextDidChange(const foundation::Notification& notification) override;
    bool control(kit::Control& control, kit::TextView& textView, std::string_view command) override;

    std::shared_ptr<SignInViewModel> _model;
    talvo::TalvoUpdater _updater;
    std::unique_ptr<OutOfMeetingDialogPresenter> _firstRunDialogs;
    talvo::Lifetime _lifetime;
};

} // namespace app
