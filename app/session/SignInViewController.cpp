/*
 * Builds the sign-in screen in code, binds its controls to SignInViewModel and the form logic
 * behind it, and turns the user's input into calls on them. loadView makes the views and
 * constraints; viewDidLoad then makes the model and connects the two, so the set-up methods rely
 * on both having run in that order. Typed text reaches the form through controlTextDidChange,
 * clicks go to the model, and state comes back through connected properties, _updater callbacks
 * and the form's signInState, which moves the submit button and the focus. Stored closures reach
 * the controller through weak pointers, so they don't keep a closed screen alive.
 */
#include "app/session/SignInViewController.h"

#include "app/preferences/OutOfMeetingDialogPresenter.h"
#include "app/services/ContainerProvider.h"
#include "app/services/DashboardUIManagerProtocol.h"
#include "app/services/JoinErrorMessages.h"
#include "app/session/ClusterSelectionViewModel.h"
#include "app/session/SignInFormViewModel.h"
#include "app/session/SignInFraudAlertDialogViewController.h"
#include "app/session/SignInUIManager.h"
#include "app/session/SignInViewModel.h"
#include "app/ui/controls/HypertextLabel.h"
#include "app/ui/controls/LoadingButton.h"
#include "app/ui/controls/OneLineTextFieldDelegate.h"
#include "app/ui/controls/QVXCustomizableTextField.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/controls/SimpleDropdown.h"
#include "app/ui/controls/SimpleDropdownEntry.h"
#include "app/ui/controls/UnderlinedButton.h"
#include "app/ui/controls/ValidatingTextField.h"
#include "app/ui/foundation/DialogViewController.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/Window.h"
#include "platform/kit/alerts/Alert.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

namespace app {

namespace {

using Kind = SignInState::Kind;

// Shared by the fields, the submit button and the notice; the instruction line's width is a
// multiple of it.
constexpr kit::CGFloat kColumnWidth = 320;
// Gap above the submit button, whichever field it currently hangs from.
constexpr kit::CGFloat kSubmitSpacing = 28;
// The logo's mark and word mark as big as the title bar's (its picture ends with its word mark).
constexpr kit::Size kLogoSize{73, 18};
constexpr kit::CGFloat kClusterURLFieldHeight = 24;

// One colour for all button states, so a link's label looks the same whatever state the button is
// in.
ButtonStateSet<kit::Color> allWhite()
{
    return ButtonStateSet<kit::Color>::all(kit::Color::white());
}

} // namespace

// The one name serves as both the storyboard's name and the key of its single entry. A second call
// finds the name registered and returns.
void SignInViewController::registerStoryboard()
{
    const std::string name(StoryboardName);
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           // The controller has to be owned by a shared_ptr: viewDidLoad, the
                           // set-up methods and viewDidAppear call shared_from_this(), which
                           // throws for an object that no shared_ptr owns.
                           return std::make_shared<SignInViewController>();
                       }}}});
}

SignInViewController::SignInViewController() = default;

// The fields exist only once loadView has run, so each is checked for a controller whose view was
// never loaded. The outlets are public shared pointers, so a field can outlive this object and
// would then call a dead delegate.
SignInViewController::~SignInViewController()
{
    // The fields hold their delegate as a plain pointer.
    if (usernameField)
        usernameField->textField()->setDelegate(nullptr);
    if (passwordField)
        passwordField->textField()->setDelegate(nullptr);
    if (clusterURLField)
        clusterURLField->setDelegate(nullptr);
}

// Makes every view and activates the fixed constraints, but connects nothing to the model, which
// doesn't exist until viewDidLoad. The submit button gets its height, width and horizontal centre
// here and no top: that comes from one of two alternative constraints, switched by
// updateNextButtonPositioning.
void SignInViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {1024, 576}});
    brandingLogo = std::make_shared<kit::ImageView>();
    instructionLabel = kit::TextField::labelWithString(std::string());
    usernameField = ValidatingTextField::create();
    passwordField = ValidatingSecureTextField::create();
    nextButton = LoadingButton::create();
    forgotPasswordButton = UnderlinedButton::create();
    guestButton = UnderlinedButton::create();
    gdprLabel = HypertextLabel::create();
    clusterDropdown = SimpleDropdown::create(kit::Rect{{0, 0}, {140, 28}});
    clusterURLField = std::make_shared<kit::TextField>();
    clusterURLField->setEditable(true);
    clusterURLField->setPlaceholderString("https://");
    // A light box like the selector above it: the kit's plain field would be dark text on the black screen.
    clusterURLField->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 13));
    clusterURLField->setBezeled(true);
    clusterURLField->setDrawsBackground(true);
    clusterURLField->setBackgroundColor(kit::Color::white());
    clusterURLField->setTextColor(kit::Color::black());
    clusterURLField->setVerticallyCentered(true);

    instructionLabel->setTextColor(kit::Color::white());
    instructionLabel->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 16));
    instructionLabel->setAlignment(kit::TextAlignment::center);
    gdprLabel->setAlignment(kit::TextAlignment::center);
    gdprLabel->setTextColor(kit::Color::white(1, 0.7));
    gdprLabel->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 11));
    // The notice wraps within the column.
    gdprLabel->setLineBreakMode(kit::LineBreakMode::byWordWrapping);
    // Zero lifts the limit on the number of lines. As the label is pinned by its bottom edge, a
    // longer translation grows upwards, away from the edge of the window.
    gdprLabel->setMaximumNumberOfLines(0);
    gdprLabel->setPreferredMaxLayoutWidth(kColumnWidth);

    const std::vector<std::shared_ptr<kit::View>> column = {
        brandingLogo,         instructionLabel, usernameField, passwordField,   nextButton,
        forgotPasswordButton, guestButton,      gdprLabel,     clusterDropdown, clusterURLField};
    // Views must be in the tree before the constraints between them and the root are activated
    // below. Turning off the autoresizing translation keeps their initial frames from becoming
    // constraints that compete with these.
    for (const auto& view : column) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    auto column320 = [&](const std::shared_ptr<kit::View>& view) {
        return std::vector<std::shared_ptr<kit::LayoutConstraint>>{
            view->centerXAnchor().constraint(root->centerXAnchor()),
            view->widthAnchor().constraint(kColumnWidth)};
    };
    // The layout hangs from the user-name field, whose centre is 40 above the root's: at the
    // initial height of 576 that is 288 - 40 = 248 from the top. The instruction line and the logo
    // stack upwards from it and the password field and links downwards, while the notice is tied
    // to the bottom edge and the cluster controls to the top right corner.
    std::vector<std::shared_ptr<kit::LayoutConstraint>> constraints = {
        brandingLogo->centerXAnchor().constraint(root->centerXAnchor()),
        brandingLogo->widthAnchor().constraint(kLogoSize.width),
        brandingLogo->heightAnchor().constraint(kLogoSize.height),
        brandingLogo->bottomAnchor().constraint(instructionLabel->topAnchor(), -24),
        instructionLabel->bottomAnchor().constraint(usernameField->topAnchor(), -24),
        usernameField->centerYAnchor().constraint(root->centerYAnchor(), -40),
        passwordField->topAnchor().constraint(usernameField->bottomAnchor(), 16),
        nextButton->heightAnchor().constraint(60),
        forgotPasswordButton->topAnchor().constraint(nextButton->bottomAnchor(), 12),
        guestButton->topAnchor().constraint(forgotPasswordButton->bottomAnchor(), 8),
        gdprLabel->bottomAnchor().constraint(root->bottomAnchor(), -24),
        clusterDropdown->topAnchor().constraint(root->topAnchor(), 20),
        clusterDropdown->trailingAnchor().constraint(root->trailingAnchor(), -20),
        clusterDropdown->widthAnchor().constraint(140),
        clusterURLField->topAnchor().constraint(clusterDropdown->bottomAnchor(), 8),
        clusterURLField->trailingAnchor().constraint(root->trailingAnchor(), -20),
        clusterURLField->widthAnchor().constraint(240),
        clusterURLField->heightAnchor().constraint(kClusterURLFieldHeight),
    };
    // The instruction line is wider than the fields, so that it stays on one line.
    constraints.push_back(instructionLabel->centerXAnchor().constraint(root->centerXAnchor()));
    // 320 * 1.6 = 512 wide, centred, so it reaches 96 beyond the fields on each side.
    constraints.push_back(instructionLabel->widthAnchor().constraint(kColumnWidth * 1.6));
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{usernameField, passwordField, nextButton, gdprLabel})
        for (auto& c : column320(view))
            constraints.push_back(c);
    constraints.push_back(forgotPasswordButton->centerXAnchor().constraint(root->centerXAnchor()));
    constraints.push_back(guestButton->centerXAnchor().constraint(root->centerXAnchor()));
    kit::LayoutConstraint::activate(constraints);

    // Created but left inactive: whether it or its user-name counterpart applies depends on the
    // form, which isn't there yet.
    nextButtonToPasswordField =
        nextButton->topAnchor().constraint(passwordField->bottomAnchor(), kSubmitSpacing);
    setView(root);
}

// The order matters. The model comes first because each set-up method reads it, and setUpButtons
// has to run before updateNextButtonPositioning because it creates the second of the two
// constraints that method switches between.
void SignInViewController::viewDidLoad()
{
    // A function-local static, so the class is described to reflection once per process although a
    // new controller is made for each showing of the screen.
    static const bool reflected = foundation::reflectClass(
        "SignInViewController",
        foundation::StoredProperties<SignInViewController>().add("model", &SignInViewController::_model));
    (void)reflected;
    ContainerPassingViewController::viewDidLoad();
    // The same choice is made for the fraud alert's content, so the screen and its dialog resolve
    // their services from the same container.
    auto container = this->container() ? this->container() : appContainer();
    _model = std::make_shared<SignInViewModel>(*container, SignInFormViewModel::create(container));
    _firstRunDialogs = std::make_unique<OutOfMeetingDialogPresenter>(shared_from_this(), container);

    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(kit::Color(0, 0, 0, 1));

    setUpTextFields();
    setUpButtons();
    setupGDPRLabel();
    setUpClusterSelector();
    bindVisibility();

    auto self = std::static_pointer_cast<SignInViewController>(shared_from_this());
    std::weak_ptr<SignInViewController> weakSelf = self;
    // Signing in moves on by state changes, and this callback handles the side effects that a
    // plain binding can't express: focus, the button's position and opening the provider's page.
    _model->signInFormViewModel()->signInState()->onChange(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->signInStateChanged();
    });
    // onChange reports later changes, so the button's first position is set by hand; until then it
    // has no active top constraint.
    updateNextButtonPositioning();
    _updater.keepUpToDate({_model->joinTransitionState()}, self, &SignInViewController::updateState);
    _updater.keepUpToDate({_model->showFraudDetectedUserAlert()}, self,
                          &SignInViewController::showFraudAlertDuringSignInError);
    _updater.keepUpToDate({_model->brandingLogo()}, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->brandingLogo->setImage(self->_model->brandingLogo()->value());
    });
}

// Connects both fields to the form in the direction form to view (validation state) and makes this
// controller their delegate for the direction view to form, which controlTextDidChange handles.
void SignInViewController::setUpTextFields()
{
    const auto& form = _model->signInFormViewModel();
    usernameField->validatingState->connect(form->usernameValidatingState());
    passwordField->validatingState->connect(form->passwordValidatingStateForDisplay());
    // The user-name field shows no check mark, only the cross.
    usernameField->icon->connect(ValidatingTextFieldStateSet<std::shared_ptr<kit::Image>>{
        nullptr, nullptr, nullptr, kit::Image::named("textfield_x")});
    // Neither field gets a loading animation; progress is shown on the submit button, through the
    // loading state connected in setUpButtons.
    usernameField->setLoadingAnimation(nullptr);
    passwordField->setLoadingAnimation(nullptr);

    auto& username = *usernameField->textField();
    auto& password = *passwordField->textField();
    username.setDelegate(this);
    password.setDelegate(this);
    username.setFont(kit::Font::requiredNamed("ProximaNova-Regular", 14));
    password.setFont(kit::Font::requiredNamed("ProximaNova-Regular", 14));
    username.setPlaceholderString(
        foundation::localized("Enter your username or email", "sign in - username text field placeholder"));
    password.setPlaceholderString(
        foundation::localized("Enter your password", "sign in - password text field placeholder"));
    usernameField->textFieldAsQVXCustomizable()->updateTextFontAndAlignment();
    passwordField->textFieldAsQVXCustomizable()->updateTextFontAndAlignment();
    username.setAccessibilityIdentifier(foundation::localized("Username"));
    password.setAccessibilityIdentifier(foundation::localized("Password"));
    // The two fields point at each other, so Tab goes round between them.
    username.setNextKeyView(&password);
    password.setNextKeyView(&username);

    std::weak_ptr<SignInViewController> weakSelf =
        std::static_pointer_cast<SignInViewController>(shared_from_this());
    // Clears the field and the form's value together so that they agree. The value is set last and
    // to nullopt, which differs from deleting the text by hand: controlTextDidChange then stores
    // an empty string.
    usernameField->onIconButtonClicked = [weakSelf] {
        if (auto self = weakSelf.lock()) {
            self->usernameField->textField()->setStringValue(std::string());
            self->_model->signInFormViewModel()->username()->setValue(std::nullopt);
        }
    };
    passwordField->onIconButtonClicked = [weakSelf] {
        if (auto self = weakSelf.lock()) {
            self->passwordField->textField()->setStringValue(std::string());
            self->_model->signInFormViewModel()->password()->setValue(std::nullopt);
        }
    };
    // Going into the user-name field on a later step goes back to the user name.
    usernameField->textFieldAsQVXCustomizable()->setOnBecomeFirstResponder([weakSelf] {
        auto self = weakSelf.lock();
        // The state check also stops a loop. When signInStateChanged puts the focus here on
        // returning to the user name, the state is already needUsername, so back() isn't called
        // again.
        if (self && !self->_model->signInFormViewModel()->signInState()->value().is(Kind::needUsername))
            self->_model->signInFormViewModel()->back();
    });
}

// Connects the submit button's look and state to the form, gives the three buttons their actions
// and creates the user-name variant of the submit button's top constraint.
void SignInViewController::setUpButtons()
{
    const auto& form = _model->signInFormViewModel();
    const auto& submit = nextButton->button();
    submit->enabledProperty->connect(form->submitButtonEnabled());
    submit->text->connect(form->submitButtonTitle());
    submit->backgroundColor->connect(form->submitButtonBackgroundColor());
    submit->borderColor->connect(form->submitButtonBorderColor());
    nextButton->loadingState->connect(form->submitButtonLoadingState());
    submit->textColor->connect(ButtonStateSet<kit::Color>{kit::Color::white(), kit::Color::white(1, 0.5),
                                                          kit::Color::white(), kit::Color::white()});
    submit->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 13));
    auto self = std::static_pointer_cast<SignInViewController>(shared_from_this());
    std::weak_ptr<SignInViewController> weakSelf = self;
    submit->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->next();
    });
    // Return acts as a click on the submit button, so it goes through next() like the mouse does.
    submit->setKeyEquivalent("\r");
    submit->updateTextFontAndAlignment();

    // The animation and the form wait for each other. At readyToStop the form is told that it may
    // finish; once the button is at rest, a successful sign-in closes the screen. Hiding the UI
    // earlier would cut the success animation short.
    nextButton->animationState()->onChange(_lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        switch (self->nextButton->animationState()->value()) {
        case LoadingAnimationState::readyToStop:
            self->_model->signInFormViewModel()->submitButtonAnimationReadyToStop()->setValue(true);
            break;
        case LoadingAnimationState::notAnimating:
            // A password sign-in closes the sign-in UI once its success animation has ended.
            if (self->_model->signInFormViewModel()->isSignedIn()->value()) {
                LOG_INFO("The sign-in button's success animation has ended; closing the sign-in screen");
                self->_model->signInUIManager()->hideSignInUI();
            }
            break;
        case LoadingAnimationState::animating:
            break;
        }
    });

    // Takes its constant from the password variant, so the gap is 28 in both positions and has to
    // be changed in one place only.
    nextButtonToUsernameField = nextButton->topAnchor().constraint(usernameField->bottomAnchor(),
                                                                   nextButtonToPasswordField->constant());

    // Shared set-up for the two text links. It captures by reference because it is used only
    // inside this method; the action it stores copies weakSelf and the member pointer, since that
    // closure lives on with the button.
    auto link = [&](const std::shared_ptr<UnderlinedButton>& button, const char* english, kit::CGFloat size,
                    void (SignInViewController::*action)()) {
        // Localized first and put in capitals afterwards, so the lookup uses the English text as
        // written here and translations needn't be in capitals.
        button->text->connect(foundation::Text::uppercased(foundation::localized(english)));
        button->backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(std::nullopt));
        button->textColor->connect(allWhite());
        button->setFont(kit::Font::requiredNamed("ProximaNova-Regular", size));
        button->setAction([weakSelf, action](kit::Control&) {
            if (auto self = weakSelf.lock())
                ((*self).*action)();
        });
        button->updateTextFontAndAlignment();
    };
    link(forgotPasswordButton, "Forgot your password?", 12, &SignInViewController::forgotPassword);
    link(guestButton, "Join as Guest", 14, &SignInViewController::joinAsGuest);
}

// The double braces mark the parts of the sentence that become links. A click reports the link's
// index, which goes unchanged to handleGDPR and is matched there against GDPRHypertext, so the
// links and that enum have to stay in step.
void SignInViewController::setupGDPRLabel()
{
    gdprLabel->config->connect(HypertextLabelConfig(
        foundation::localized("By continuing, I confirm that I have read and I understand the {{Terms of "
                              "Service}} and {{Privacy Policy}}",
                              "GDPR Terms of Service and Privacy Policy disclaimer - translators please "
                              "leave the characters '{{' '}}' alone")));
    std::weak_ptr<SignInViewController> weakSelf =
        std::static_pointer_cast<SignInViewController>(shared_from_this());
    gdprLabel->events().hypertextSelected.subscribe(_lifetime, [weakSelf](int index) {
        if (auto self = weakSelf.lock())
            self->_model->handleGDPR(index);
    });
}

// Fills the dropdown from the available clusters once and ties its selection to the model. A
// choice makes a round trip: the dropdown reports a value, selectEntry changes the model, and the
// derived property hands the new selection back to the dropdown.
void SignInViewController::setUpClusterSelector()
{
    const auto& selection = _model->signInFormViewModel()->clusterSelectionViewModel();
    std::vector<std::shared_ptr<SimpleDropdownEntry>> entries;
    for (const auto& cluster : selection->availableClusters())
        entries.push_back(
            std::make_shared<SimpleDropdownEntry>(cluster.displayName(), cluster.displayName(), true));
    clusterDropdown->entries->connect(std::move(entries));
    // Derived from the model's selection, so a change made elsewhere in the model shows in the
    // dropdown too.
    clusterDropdown->selectedValue->connect(
        talvo::DerivedProperty<std::optional<SimpleDropdownValue>>::create(
            selection->currentlySelectedCluster(), [](const ClusterForDisplay& cluster) {
                return std::optional<SimpleDropdownValue>(cluster.displayName());
            }));
    // The dropdown reports the choice; the model takes it, and the dropdown follows the model.
    std::weak_ptr<ClusterSelectionViewModel> weakSelection = selection;
    clusterDropdown->events().valueSelected.subscribe(
        _lifetime, [weakSelection](const std::optional<SimpleDropdownValue>& value) {
            auto selection = weakSelection.lock();
            // A cleared selection, or a value without text, can't name a cluster and leaves the
            // model as it is.
            if (!selection || !value || !value->text())
                return;
            // The display name is all that links a dropdown value to its cluster, so the names
            // have to be distinct. A text that matches none changes nothing.
            for (const auto& cluster : selection->availableClusters())
                if (cluster.displayName() == *value->text())
                    selection->selectEntry(cluster);
        });
    // Copied in once, unlike the dropdown's value, which stays connected. From here on, edits go
    // from the field to the model through controlTextDidChange.
    clusterURLField->setStringValue(selection->clusterText());
    clusterURLField->setDelegate(this);
}

// Ties the visibility of the step-dependent controls, and the instruction text, to model
// properties, so signInStateChanged doesn't have to show or hide anything itself.
void SignInViewController::bindVisibility()
{
    const auto& form = _model->signInFormViewModel();
    auto self = std::static_pointer_cast<SignInViewController>(shared_from_this());
    // The callback holds the view weakly but the property strongly: it owns a share in the derived
    // properties made below, which exist only for this purpose. The captured this is used just
    // while bindVisibility runs.
    auto hide = [this](const std::shared_ptr<kit::View>& view,
                       std::shared_ptr<const talvo::Property<bool>> hidden) {
        std::weak_ptr<kit::View> weakView = view;
        _updater.keepUpToDate({hidden}, [weakView, hidden] {
            if (auto view = weakView.lock())
                view->setHidden(hidden->value());
        });
    };
    hide(passwordField, form->passwordHidden());
    hide(forgotPasswordButton, form->passwordHidden());
    hide(guestButton, _model->joinAsGuestHiddenProperty());
    const auto& selection = form->clusterSelectionViewModel();
    // The selector needs both conditions: a step on which the form doesn't hide it, and cluster
    // menus being offered. With hidden = false and offered = false the result is still true, so it
    // stays out of sight.
    auto selectorHidden =
        talvo::DerivedProperty<bool>::create(form->clusterHidden(), form->clusterMenusVisible(),
                                             [](bool hidden, bool offered) { return hidden || !offered; });
    hide(clusterDropdown, selectorHidden);
    // Builds on selectorHidden, so the URL field can't show without the dropdown above it. Of the
    // clusters, one without a clusterType brings the field up; one with a type hides it.
    hide(clusterURLField,
         talvo::DerivedProperty<bool>::create(selectorHidden, selection->currentlySelectedCluster(),
                                              [](bool hidden, const ClusterForDisplay& cluster) {
                                                  return hidden || cluster.clusterType.has_value();
                                              }));
    std::weak_ptr<kit::TextField> label = instructionLabel;
    auto text = form->instructionText();
    _updater.keepUpToDate({text}, [label, text] {
        if (auto field = label.lock())
            field->setStringValue(text->value());
    });
}

// Carries out what entering a step requires. The state is read once into a copy, so the kind and
// the provider's URL belong to the same state even if a call made here changes the form.
void SignInViewController::signInStateChanged()
{
    const auto state = _model->signInFormViewModel()->signInState()->value();
    switch (state.kind()) {
    case Kind::needUsername:
        updateNextButtonPositioning();
        focus(*usernameField->textField());
        break;
    case Kind::needPassword:
        updateNextButtonPositioning();
        focus(*passwordField->textField());
        break;
    // The user continues in the page that the workspace opens, so no field takes the focus.
    // Without a provider URL only the button is placed.
    case Kind::needSSO:
        updateNextButtonPositioning();
        if (state.identityProviderURL())
            _model->signInFormViewModel()->workspace()->open(*state.identityProviderURL());
        break;
    }
}

// Does nothing while the view is in no window, as can happen when the state changes before the
// screen is shown or after it has gone.
void SignInViewController::focus(kit::TextField& field)
{
    if (auto* window = view()->window())
        window->makeFirstResponder(&field);
}

// The submit button hangs 28 below the user-name field while the password is hidden, else 28 below
// the password field. Exactly one of the two constraints is active afterwards; with both active
// the button's top would have two conflicting positions.
void SignInViewController::updateNextButtonPositioning()
{
    // Always deactivate first, so the two never hold at once.
    if (_model->signInFormViewModel()->passwordHidden()->value()) {
        nextButtonToPasswordField->setActive(false);
        nextButtonToUsernameField->setActive(true);
    } else {
        nextButtonToUsernameField->setActive(false);
        nextButtonToPasswordField->setActive(true);
    }
}

// Reacts to two of the dashboard states and leaves the others alone.
void SignInViewController::updateState()
{
    switch (_model->joinTransitionState()->value()) {
    case DashboardUIState::joinError:
        showJoinErrorAlert();
        break;
    case DashboardUIState::transitioningToDashboard:
        // This screen has nothing to play or wait for before the dashboard takes over, so it
        // reports the transition as complete straight away.
        _model->transitionToDashboardComplete();
        break;
    default:
        break;
    }
}

// Shows the failed join as a sheet on this window and acknowledges the error when the sheet ends,
// whichever button ended it. If there is no reason, no message for it or no window, no alert is
// made and nothing is acknowledged here.
void SignInViewController::showJoinErrorAlert()
{
    const auto reason = _model->joinFailureReason()->value();
    if (!reason)
        return;
    const auto message = JoinErrorMessages::get(*reason);
    auto* window = view()->window();
    if (!message || !window)
        return;
    auto alert = std::make_shared<kit::Alert>();
    alert->setMessageText(message->title);
    alert->setInformativeText(message->detail);
    // The completion keeps the alert alive until it ends.
    std::weak_ptr<SignInViewModel> weakModel = _model;
    // The model is held weakly, so a sheet still open when the screen goes away doesn't prolong
    // the model's life; the acknowledgement is then skipped.
    alert->beginSheetModal(*window, [alert, weakModel](kit::ModalResponse) {
        if (auto model = weakModel.lock())
            model->errorAcknowledged();
    });
}

// The stored dialog host doubles as the flag for whether the alert is up. A repeated true finds it
// set and doesn't stack a second dialog; false dismisses it and clears the pointer, without which
// the next alert would never be presented.
void SignInViewController::showFraudAlertDuringSignInError()
{
    if (_model->showFraudDetectedUserAlert()->value()) {
        if (signInFraudAlertDialogViewController)
            return;
        auto content = std::make_shared<SignInFraudAlertDialogViewController>();
        content->setContainer(container() ? container() : appContainer());
        signInFraudAlertDialogViewController = presentDialog(*this, content);
        return;
    }
    if (signInFraudAlertDialogViewController) {
        dismissDialog(*this, signInFraudAlertDialogViewController);
        signInFraudAlertDialogViewController.reset();
    }
}

// Allows the first-run dialogs only while the screen is visible, and puts the cursor in the
// user-name field on a later turn of the main queue.
void SignInViewController::viewDidAppear()
{
    ContainerPassingViewController::viewDidAppear();
    _firstRunDialogs->setActive(true);
    std::weak_ptr<SignInViewController> weakSelf =
        std::static_pointer_cast<SignInViewController>(shared_from_this());
    // The window usually gave its first key view, this field, the editor as it came on screen: editing
    // it again would select what the user has typed meanwhile, tell the field it was entered twice, and
    // take the editor out of the window's layout and put it back.
    foundation::DispatchQueue::main().async([weakSelf] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        auto& field = *self->usernameField->textField();
        auto* window = self->view()->window();
        // Skips the focus call if the field's own editor is already the first responder. In the
        // other cases, with no editor or with the focus elsewhere, the field is given the focus.
        if (!window || !field.currentEditor() || window->firstResponder() != field.currentEditor())
            self->focus(field);
    });
}

void SignInViewController::viewDidDisappear()
{
    ContainerPassingViewController::viewDidDisappear();
    _firstRunDialogs->setActive(false);
}

void SignInViewController::next()
{
    _model->signInFormViewModel()->next();
}

void SignInViewController::forgotPassword()
{
    _model->signInFormViewModel()->forgotPassword();
}

void SignInViewController::joinAsGuest()
{
    _model->joinAsGuest();
}

// The single path from typed text to the form, for all three fields that have this controller as
// delegate. The sender is identified by address, compared as a kit::View pointer because a cast to
// a base class can shift the address.
void SignInViewController::controlTextDidChange(const foundation::Notification& notification)
{
    // The notification's object is the field as a view.
    auto is = [&](const std::shared_ptr<kit::TextField>& field) {
        return notification.object.get() == static_cast<const void*>(static_cast<kit::View*>(field.get()));
    };
    const auto& form = _model->signInFormViewModel();
    if (is(usernameField->textField())) {
        const auto* field = usernameField->textField().get();
        auto text = OneLineTextFieldDelegate::joinedLines(field->stringValue());
        // Written back only when joining the lines changed something, as after pasting several
        // lines; ordinary typing leaves the field's content alone.
        if (text != field->stringValue())
            usernameField->textField()->setStringValue(text);
        form->username()->setValue(text);
        // Editing the user name always clears the password.
        form->password()->setValue(std::nullopt);
        // The visible text has to go along with the form's value, else the password field would
        // show characters that the form no longer holds.
        passwordField->textField()->setStringValue(std::string());
    } else if (notification.object.get() ==
               static_cast<const void*>(static_cast<kit::View*>(clusterURLField.get()))) {
        form->clusterSelectionViewModel()->setClusterText(
            OneLineTextFieldDelegate::joinedLines(clusterURLField->stringValue()));
    } else if (is(passwordField->textField())) {
        const auto* field = passwordField->textField().get();
        auto text = OneLineTextFieldDelegate::joinedLines(field->stringValue());
        if (text != field->stringValue())
            passwordField->textField()->setStringValue(text);
        form->password()->setValue(text);
    }
}

// Applies to every field that has this controller as delegate, since the decision depends on the
// command alone. It works with joinedLines above: this one deals with newline commands, that one
// with line breaks that arrive inside the text.
bool SignInViewController::control(kit::Control&, kit::TextView&, std::string_view command)
{
    return OneLineTextFieldDelegate::ignoreNewlines(command);
}

} // namespace app
