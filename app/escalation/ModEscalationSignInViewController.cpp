/*
 * Shows the sign-in steps of the moderator escalation and lets the model's sign-in state steer
 * them. viewDidLoad creates the model, wires the two text fields and the button, and lets model
 * properties decide whether the password and the error are visible. Edits go into the model
 * through the delegate call, and the button asks it for the next step. When the state changes,
 * signInStateChanged moves the focus to the field now needed or opens the single sign-on page.
 * Focus also works the other way: entering the user name on a later step sends the model back.
 */
#include "app/escalation/ModEscalationSignInViewController.h"

#include "app/escalation/ModEscalationSignInViewModel.h"
#include "app/escalation/ModEscalationTextField.h"
#include "app/ui/controls/OneLineTextFieldDelegate.h"
#include "app/ui/controls/QVXCustomizableTextField.h"
#include "app/ui/controls/SpinnerButton.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/DynamicVisibilityStackView.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

namespace {

using Kind = SignInState::Kind;
constexpr kit::CGFloat kWidth = 320;

// Notifications carry their sender as an untyped pointer, so only addresses can be compared. The
// field is converted to its kit::View base before that, as a base part may lie at another address
// than the whole object.
bool isObject(const foundation::Notification& notification, const std::shared_ptr<kit::TextField>& field)
{
    return notification.object.get() == static_cast<const void*>(static_cast<kit::View*>(field.get()));
}

} // namespace

void ModEscalationSignInViewController::registerStoryboard()
{
    const std::string name(NibName);
    // Registration happens on the first call; later ones leave the existing entry alone.
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           // The shared_ptr is required: the set-up methods call shared_from_this,
                           // which throws for an object without a shared owner.
                           return std::make_shared<ModEscalationSignInViewController>();
                       }}}});
}

ModEscalationSignInViewController::ModEscalationSignInViewController() = default;

// Both fields point back to this object as their delegate and may be held elsewhere for longer.
// They are null when the view was never loaded.
ModEscalationSignInViewController::~ModEscalationSignInViewController()
{
    if (usernameField)
        usernameField->textField()->setDelegate(nullptr);
    if (passwordField)
        passwordField->textField()->setDelegate(nullptr);
}

// The stack is pinned to all four edges of the root, so the root's height follows the stack and
// the 220 is just a starting frame. A stack is used here because the password and the error come
// and go.
void ModEscalationSignInViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {kWidth, 220}});
    stackView = std::make_shared<DynamicVisibilityStackView>();
    stackView->setOrientation(kit::LayoutOrientation::vertical);
    stackView->setAlignment(kit::LayoutAttribute::centerX);
    stackView->setSpacing(12);
    usernameField = ModEscalationTextField::create();
    passwordField = ModEscalationSecureTextField::create();
    errorLabel = kit::TextField::wrappingLabelWithString(std::string());
    errorLabel->setTextColor(Colors::red());
    errorLabel->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 12));
    // The label needs a width to wrap at before it can report the height of a long message.
    errorLabel->setPreferredMaxLayoutWidth(kWidth);
    startButton = SpinnerButton::create();
    stackView->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(stackView);
    // The order of this list is the order on screen, from top to bottom.
    for (const std::shared_ptr<kit::View>& view : std::initializer_list<std::shared_ptr<kit::View>>{
             usernameField, passwordField, errorLabel, startButton}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        stackView->addView(view, kit::StackViewGravity::top);
    }
    // The stack centres its views and does not stretch them, so the fields and the error label get
    // the full width by constraints of their own. The button has only its height fixed and stays
    // as wide as its content.
    kit::LayoutConstraint::activate({
        stackView->topAnchor().constraint(root->topAnchor()),
        stackView->leadingAnchor().constraint(root->leadingAnchor()),
        stackView->trailingAnchor().constraint(root->trailingAnchor()),
        stackView->bottomAnchor().constraint(root->bottomAnchor()),
        usernameField->widthAnchor().constraint(root->widthAnchor()),
        passwordField->widthAnchor().constraint(root->widthAnchor()),
        errorLabel->widthAnchor().constraint(root->widthAnchor()),
        startButton->heightAnchor().constraint(40),
        root->widthAnchor().constraint(kWidth),
    });
    setView(root);
}

void ModEscalationSignInViewController::viewDidLoad()
{
    // Being a function-local static, this describes the class to reflection once, however many
    // controllers are loaded.
    static const bool reflected =
        foundation::reflectClass("ModEscalationSignInViewController",
                                 foundation::StoredProperties<ModEscalationSignInViewController>().add(
                                     "model", &ModEscalationSignInViewController::_model));
    (void)reflected;
    ContainerPassingViewController::viewDidLoad();
    foundation::precondition(container() != nullptr,
                             "the sign-in tab is given the meeting's container first");
    // Everything below reads the model, so it has to be created before the fields are set up.
    _model = ModEscalationSignInViewModel::create(container());
    setUpTextFields();
    // Visibility is left to the stack: the model says when a password is wanted and when there is
    // an error, and no code here hides or shows these two views itself.
    stackView->addVisibility(_model->passwordVisible(), passwordField);
    stackView->addVisibility(_model->errorMessageVisible(), errorLabel);
    _model->errorMessage()->onChange(_lifetime, [this] {
        errorLabel->setStringValue(_model->errorMessage()->value().value_or(std::string()));
    });
    // The subscription covers later changes; this line puts in the message the model already has.
    errorLabel->setStringValue(_model->errorMessage()->value().value_or(std::string()));

    const auto& button = startButton->button();
    button->paddingX = 44;
    button->text->connect(_model->startButtonText());
    button->enabledProperty->connect(_model->startButtonEnabled());
    startButton->loadingState->connect(_model->startButtonLoadingState());
    std::weak_ptr<ModEscalationSignInViewController> weakSelf =
        std::static_pointer_cast<ModEscalationSignInViewController>(shared_from_this());
    // The button belongs to the controller, so a strong capture in its action would keep both
    // alive forever.
    button->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->next();
    });
    button->setKeyEquivalent("\r");
    button->updateTextFontAndAlignment();

    // Later steps are handled from here. The first focus does not depend on a state change:
    // viewDidAppear sets it.
    _model->signInState()->onChange(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->signInStateChanged();
    });
}

// Needs the model and both fields, as each field is connected to the model and the key order
// refers from one to the other.
void ModEscalationSignInViewController::setUpTextFields()
{
    std::weak_ptr<ModEscalationSignInViewController> weakSelf =
        std::static_pointer_cast<ModEscalationSignInViewController>(shared_from_this());
    // Three of the four states show no picture, so the icon appears in the remaining one alone.
    // The set is used for the user name; the password field keeps the icons it was created with.
    const auto onlyInvalidIcon = ValidatingTextFieldStateSet<std::shared_ptr<kit::Image>>{
        nullptr, nullptr, nullptr, kit::Image::named("textfield_!")};

    usernameField->validatingState->connect(_model->usernameValidatingState());
    auto& username = *usernameField->textField();
    username.setPlaceholderString(foundation::localized("Enter your username or email", ""));
    username.setAccessibilityIdentifier(foundation::localized("Username", ""));
    username.setDelegate(this);
    // Together with the password's next key view this closes a loop: Tab goes from the user name
    // to the password and from there back again.
    username.setNextKeyView(passwordField->textField().get());
    usernameField->icon->connect(onlyInvalidIcon);
    usernameField->setLoadingAnimation(nullptr);
    usernameField->onIconButtonClicked = [weakSelf] {
        if (auto self = weakSelf.lock()) {
            self->usernameField->textField()->setStringValue(std::string());
            self->_model->username()->setValue(std::nullopt);
        }
    };
    // Going into the user name on a later step goes back to the user name.
    usernameField->textFieldAsQVXCustomizable()->setOnBecomeFirstResponder([weakSelf] {
        // The state check stops the focus and the state from chasing each other. On the password
        // step a click here calls back(), the state becomes needUsername, and signInStateChanged
        // focuses this field again; the check then fails and nothing more happens.
        auto self = weakSelf.lock();
        if (self && !self->_model->signInState()->value().is(Kind::needUsername))
            self->_model->back();
    });

    passwordField->validatingState->connect(_model->passwordValidatingStateForDisplay());
    passwordField->setLoadingAnimation(nullptr);
    auto& password = *passwordField->textField();
    password.setPlaceholderString(foundation::localized("Enter your password", ""));
    password.setAccessibilityIdentifier(foundation::localized("Password", ""));
    password.setDelegate(this);
    password.setNextKeyView(&username);
    // The field's text is not connected to the model, so both are emptied by hand. Clearing just
    // the field would leave the old password in the model, to be used by the next attempt.
    passwordField->onIconButtonClicked = [weakSelf] {
        if (auto self = weakSelf.lock()) {
            self->passwordField->textField()->setStringValue(std::string());
            self->_model->password()->setValue(std::nullopt);
        }
    };
}

// Runs after the model has changed its state. The two text steps move the focus, while the single
// sign-on step leaves it where it is, because the user carries on in the page that opens.
void ModEscalationSignInViewController::signInStateChanged()
{
    const auto state = _model->signInState()->value();
    switch (state.kind()) {
    case Kind::needUsername:
        focus(*usernameField->textField());
        break;
    case Kind::needPassword:
        focus(*passwordField->textField());
        break;
    case Kind::needSSO:
        // The address is optional; without one no page opens and the state stands as it is.
        if (state.identityProviderURL())
            _model->openSingleSignOnPage(*state.identityProviderURL());
        break;
    }
}

// A view that is not in a window has nothing to give the focus to, so the call then does nothing.
void ModEscalationSignInViewController::focus(kit::TextField& field)
{
    if (auto* window = view()->window())
        window->makeFirstResponder(&field);
}

// Each appearance focuses the user name, whatever the step. Showing the tab again on the password
// step therefore also triggers the field's focus handler, which takes the model back to the user
// name.
void ModEscalationSignInViewController::viewDidAppear()
{
    ContainerPassingViewController::viewDidAppear();
    // The focus goes once the whole view is in the window: its subviews learn of the window after it.
    std::weak_ptr<ModEscalationSignInViewController> weakSelf =
        std::static_pointer_cast<ModEscalationSignInViewController>(shared_from_this());
    foundation::DispatchQueue::main().async([weakSelf] {
        auto self = weakSelf.lock();
        // The tab may have been left before this block runs, and a view that is gone must not take
        // the focus.
        if (self && self->isAppeared())
            self->focus(*self->usernameField->textField());
    });
}

// The same call serves every step; what comes next is for the model to decide.
void ModEscalationSignInViewController::next()
{
    _model->next();
}

void ModEscalationSignInViewController::controlTextDidChange(const foundation::Notification& notification)
{
    // Changing "ann" to "anna" stores "anna", sets the model's password to nullopt and empties the
    // password field. An edit of the password touches nothing but the password.
    if (isObject(notification, usernameField->textField())) {
        _model->username()->setValue(usernameField->textField()->stringValue());
        // A changed user name never keeps an old password.
        _model->password()->setValue(std::nullopt);
        // The visible text is emptied along with the model's value; otherwise the field would
        // still show characters that the model no longer has.
        passwordField->textField()->setStringValue(std::string());
    } else if (isObject(notification, passwordField->textField())) {
        // Deleting the last character stores an empty text here, whereas the field's icon stores
        // nullopt.
        _model->password()->setValue(passwordField->textField()->stringValue());
    }
}

// Both fields share this handler, so the one-line rule for newline commands applies to the user
// name and the password alike.
bool ModEscalationSignInViewController::control(kit::Control&, kit::TextView&, std::string_view command)
{
    return OneLineTextFieldDelegate::ignoreNewlines(command);
}

} // namespace app
