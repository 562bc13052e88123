/*
 * Builds the moderator passcode entry and ties it to its view model: a field, an error label and a
 * spinner button stacked in one narrow column. loadView makes the controls, viewDidLoad creates
 * the model from the container and connects them to its properties, and viewDidAppear moves the
 * focus and pins the field's height. Typed text reaches the model through the field's delegate
 * call, a click starts the escalation, and the outcome comes back through the model's properties.
 * The callbacks hold the controller weakly, because the controls that store them belong to it.
 */
#include "app/escalation/ModEscalationPasscodeViewController.h"

#include "app/escalation/ModEscalationPasscodeViewModel.h"
#include "app/escalation/ModEscalationTextField.h"
#include "app/ui/controls/OneLineTextFieldDelegate.h"
#include "app/ui/controls/QVXLabel.h"
#include "app/ui/controls/SpinnerButton.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/Colors.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

namespace {

constexpr kit::CGFloat kWidth = 320;
constexpr kit::CGFloat kButtonHeight = 40;

} // namespace

void ModEscalationPasscodeViewController::registerStoryboard()
{
    const std::string name(NibName);
    // A repeated call ends here, so a caller needs no check of its own.
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           // The controller must be born in a shared_ptr: viewDidLoad and
                           // viewDidAppear call shared_from_this, which throws for an object that
                           // no shared_ptr owns.
                           return std::make_shared<ModEscalationPasscodeViewController>();
                       }}}});
}

ModEscalationPasscodeViewController::ModEscalationPasscodeViewController() = default;

// If loadView never ran there is no field to detach. Otherwise the field can outlive this object
// when something else still holds it, and it would then call a destroyed delegate.
ModEscalationPasscodeViewController::~ModEscalationPasscodeViewController()
{
    // The field holds its delegate as a plain pointer.
    if (passcodeField)
        passcodeField->textField()->setDelegate(nullptr);
}

// The constraints form one unbroken chain from the root's top to its bottom, so the content sets
// the height and the 150 here is just a starting frame. With a field 36 high and a label 15 high
// the root becomes 36 + 8 + 15 + 16 + 40 = 115. Dropping a link from the chain leaves the height
// undefined.
void ModEscalationPasscodeViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {kWidth, 150}});
    passcodeField = ModEscalationTextField::create();
    errorLabel = kit::TextField::wrappingLabelWithString(std::string());
    errorLabel->setTextColor(Colors::red());
    errorLabel->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 12));
    // A wrapping label needs a width to work out how many lines it takes. With it, a long error
    // grows downwards and pushes the button along.
    errorLabel->setPreferredMaxLayoutWidth(kWidth);
    startButton = SpinnerButton::create();
    for (const std::shared_ptr<kit::View>& view :
         std::initializer_list<std::shared_ptr<kit::View>>{passcodeField, errorLabel, startButton}) {
        // Constraints made from the autoresizing mask would conflict with the ones below. The
        // views must also be in the root before activation, since a constraint needs a common
        // ancestor.
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    kit::LayoutConstraint::activate({
        passcodeField->topAnchor().constraint(root->topAnchor()),
        passcodeField->leadingAnchor().constraint(root->leadingAnchor()),
        passcodeField->trailingAnchor().constraint(root->trailingAnchor()),
        errorLabel->topAnchor().constraint(passcodeField->bottomAnchor(), 8),
        errorLabel->leadingAnchor().constraint(root->leadingAnchor()),
        errorLabel->trailingAnchor().constraint(root->trailingAnchor()),
        startButton->topAnchor().constraint(errorLabel->bottomAnchor(), 16),
        startButton->centerXAnchor().constraint(root->centerXAnchor()),
        startButton->heightAnchor().constraint(kButtonHeight),
        startButton->bottomAnchor().constraint(root->bottomAnchor()),
        root->widthAnchor().constraint(kWidth),
    });
    setView(root);
}

void ModEscalationPasscodeViewController::viewDidLoad()
{
    // A function-local static is initialised once, so the class is described to reflection at the
    // first load and not again for later instances.
    static const bool reflected =
        foundation::reflectClass("ModEscalationPasscodeViewController",
                                 foundation::StoredProperties<ModEscalationPasscodeViewController>().add(
                                     "model", &ModEscalationPasscodeViewController::_model));
    (void)reflected;
    ContainerPassingViewController::viewDidLoad();
    foundation::precondition(container() != nullptr,
                             "the passcode tab is given the meeting's container first");
    // The model comes before everything below: setUpPasscodeField and the handlers dereference it
    // without a check.
    _model = ModEscalationPasscodeViewModel::create(container());
    setUpPasscodeField();

    const auto& button = startButton->button();
    button->paddingX = 44;
    button->text->connect(_model->startButtonText());
    button->enabledProperty->connect(_model->startButtonEnabled());
    startButton->loadingState->connect(_model->startButtonLoadingState());
    std::weak_ptr<ModEscalationPasscodeViewController> weakSelf =
        std::static_pointer_cast<ModEscalationPasscodeViewController>(shared_from_this());
    button->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->startAsModerator();
    });
    // Return runs the same action as a click, so both go through startAsModerator.
    button->setKeyEquivalent("\r");
    button->updateTextFontAndAlignment();

    // One handler serves both properties and reads both afresh, so it does not matter which of
    // them changes first. A missing message becomes an empty text, while the visible flag alone
    // decides whether the label is hidden.
    const auto showError = [weakSelf] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        self->errorLabel->setStringValue(self->_model->errorMessage()->value().value_or(std::string()));
        self->errorLabel->setHidden(!self->_model->errorMessageVisible()->value());
    };
    _model->errorMessage()->onChange(_lifetime, showError);
    _model->errorMessageVisible()->onChange(_lifetime, showError);
    // The label is brought in line with the model at once, as a failure reason may already be
    // stored in the manager when this view loads.
    showError();
}

void ModEscalationPasscodeViewController::setUpPasscodeField()
{
    passcodeField->validatingState->connect(_model->passcodeValidatingState());
    passcodeField->label()->text->connect(_model->passcodeValidationText());
    auto& field = *passcodeField->textField();
    field.setPlaceholderString(foundation::localized("Enter moderator passcode", ""));
    field.setAccessibilityIdentifier(foundation::localized("Moderator passcode", ""));
    field.setDelegate(this);
    std::weak_ptr<ModEscalationPasscodeViewController> weakSelf =
        std::static_pointer_cast<ModEscalationPasscodeViewController>(shared_from_this());
    // Clearing with the icon leaves the model with no passcode at all, and a start then marks the
    // field without sending. Deleting the characters by hand leaves an empty text instead, which
    // is sent.
    passcodeField->onIconButtonClicked = [weakSelf] {
        if (auto self = weakSelf.lock()) {
            self->passcodeField->textField()->setStringValue(std::string());
            self->_model->setPasscode(std::nullopt);
        }
    };
}

void ModEscalationPasscodeViewController::viewDidAppear()
{
    ContainerPassingViewController::viewDidAppear();
    // The focus goes once the whole view is in the window: its subviews learn of the window after it.
    std::weak_ptr<ModEscalationPasscodeViewController> weakSelf =
        std::static_pointer_cast<ModEscalationPasscodeViewController>(shared_from_this());
    foundation::DispatchQueue::main().async([weakSelf] {
        auto self = weakSelf.lock();
        // The view can disappear between the request and this block, for example on a quick tab
        // switch, and must not take the focus then.
        if (!self || !self->isAppeared())
            return;
        if (auto* window = self->view()->window())
            window->makeFirstResponder(self->passcodeField->textField().get());
    });
    // The field keeps the height it first appeared with; later appearances add no second constraint. A
    // tab that a switch has just added is laid out first, so that it never keeps the empty height it
    // had before its first layout.
    view()->layoutSubtreeIfNeeded();
    const auto height = passcodeField->frame().height();
    // A field without a height is not pinned, as that would collapse it for good; the next
    // appearance measures again.
    if (height <= 0)
        return;
    if (passcodeFieldHeight) {
        passcodeFieldHeight->setConstant(height);
        return;
    }
    passcodeFieldHeight = passcodeField->heightAnchor().constraint(height);
    kit::LayoutConstraint::activate({passcodeFieldHeight});
}

void ModEscalationPasscodeViewController::startAsModerator()
{
    _model->startAsModerator();
}

void ModEscalationPasscodeViewController::controlTextDidChange(const foundation::Notification& notification)
{
    const auto& field = passcodeField->textField();
    // Identity is compared by address. The field is converted to its kit::View base first, because
    // a base part may lie at another address than the whole object.
    if (notification.object.get() != static_cast<const void*>(static_cast<kit::View*>(field.get())))
        return;
    _model->setPasscode(field->stringValue());
}

bool ModEscalationPasscodeViewController::control(kit::Control&, kit::TextView&, std::string_view command)
{
    return OneLineTextFieldDelegate::ignoreNewlines(command);
}

} // namespace app
