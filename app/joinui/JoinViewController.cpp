/*
 * Builds the join-as-guest form in code and keeps its three fields and its model in step. An edit
 * goes from the field to a setter of the model, which may clean or split the text, and the result
 * is then written back to the fields. `loadView` makes the outlets, and `viewDidLoad` makes the
 * model and connects the two, so nothing here may use the model earlier. Joining itself is left to
 * the JoinForm base.
 */
#include "app/joinui/JoinViewController.h"

#include "app/join/MeetingStartSources.h"
#include "app/joinui/JoinViewViewModel.h"
#include "app/joinui/SecondaryJoinModeMenu.h"
#include "app/services/AnalyticsUtil.h"
#include "app/services/ContainerProvider.h"
#include "app/ui/controls/ComboButton.h"
#include "app/ui/controls/OneLineTextFieldDelegate.h"
#include "app/ui/controls/QVXCustomizableTextField.h"
#include "app/ui/controls/QVXFancyTextField.h"
#include "app/ui/controls/SimpleButton.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/talvo/DerivedProperty.h"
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

constexpr kit::CGFloat kColumnWidth = 320;
constexpr kit::CGFloat kFieldSpacing = 12;
constexpr kit::CGFloat kButtonHeight = 48;
constexpr int kJoinTitlePadding = 110;

// The notification carries an untyped address. A field has several base classes, whose addresses
// may differ, so the field is first turned into a View pointer to compare like with like. A field
// not made yet matches nothing.
bool isField(const foundation::Notification& notification, const std::shared_ptr<QVXFancyTextField>& field)
{
    return field && notification.object.get() ==
                        static_cast<const void*>(static_cast<kit::View*>(field->textField().get()));
}

} // namespace

void JoinViewController::registerStoryboard()
{
    const std::string name(WindowStoryboard);
    // Makes repeated calls harmless: the name is registered once.
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           // Made as a shared pointer because `viewDidLoad` calls
                           // `shared_from_this`, which fails on an object that no shared pointer
                           // owns.
                           return std::make_shared<JoinViewController>();
                       }}}});
}

JoinViewController::JoinViewController()
{
    // A static local, so the class is registered once, when the first controller is constructed.
    static const bool reflected = foundation::reflectClass(
        "JoinViewController",
        foundation::StoredProperties<JoinViewController>().add("model", &JoinViewController::_model));
    (void)reflected;
}

// The fields are null if the view was never loaded, hence the check. They are shared, so one could
// outlive the controller and would then call a delegate that is gone.
JoinViewController::~JoinViewController()
{
    // The fields hold their delegate as a plain pointer.
    for (const auto& field : {meetingIDField, passcodeField, nameField})
        if (field)
            field->textField()->setDelegate(nullptr);
}

void JoinViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {kColumnWidth, 240}});
    meetingIDField = QVXFancyTextField::create();
    passcodeField = QVXFancyTextField::create();
    nameField = QVXFancyTextField::create();
    kit::Coder coder;
    coder.frame = kit::Rect{{0, 0}, {kColumnWidth, kButtonHeight}};
    coder.translatesAutoresizingMaskIntoConstraints = false;
    joinButton = ComboButton::create(coder);
    passcodeHintLabel = kit::TextField::labelWithString(std::string());
    passcodeHintLabel->setTextColor(kit::Color::white());
    passcodeHintLabel->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 12));
    passcodeHintLabel->setHidden(true);
    passcodeHintLabel->setAccessibilityIdentifier("Passcode Hint");

    // All views join the root before the constraints are activated, because a constraint between
    // two views needs a common ancestor.
    for (const std::shared_ptr<kit::View>& view :
         {std::shared_ptr<kit::View>(meetingIDField), std::shared_ptr<kit::View>(passcodeField),
          std::shared_ptr<kit::View>(nameField), std::shared_ptr<kit::View>(passcodeHintLabel),
          std::shared_ptr<kit::View>(joinButton)}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    // The chain from the root's top to its bottom sets the form's height: the three fields plus 12
    // + 12 + 32 + 48 = 104 points. The hint sits inside the 32-point gap above the button, 8
    // points below the name field, and the button is tied to the field and not to the hint.
    // Showing or hiding the hint therefore moves nothing.
    std::vector<std::shared_ptr<kit::LayoutConstraint>> constraints = {
        meetingIDField->topAnchor().constraint(root->topAnchor()),
        passcodeField->topAnchor().constraint(meetingIDField->bottomAnchor(), kFieldSpacing),
        nameField->topAnchor().constraint(passcodeField->bottomAnchor(), kFieldSpacing),
        passcodeHintLabel->topAnchor().constraint(nameField->bottomAnchor(), 8),
        passcodeHintLabel->leadingAnchor().constraint(root->leadingAnchor()),
        joinButton->topAnchor().constraint(nameField->bottomAnchor(), 32),
        joinButton->heightAnchor().constraint(kButtonHeight),
        joinButton->bottomAnchor().constraint(root->bottomAnchor()),
    };
    for (const auto& field : {meetingIDField, passcodeField, nameField}) {
        constraints.push_back(field->leadingAnchor().constraint(root->leadingAnchor()));
        constraints.push_back(field->trailingAnchor().constraint(root->trailingAnchor()));
    }
    // The join button keeps its title's width (its main part hugs it); it stands centred under the fields.
    constraints.push_back(joinButton->centerXAnchor().constraint(root->centerXAnchor()));
    kit::LayoutConstraint::activate(constraints);
    setView(root);
}

void JoinViewController::viewDidLoad()
{
    ContainerPassingViewController::viewDidLoad();
    auto container = this->container() ? this->container() : appContainer();
    // The model and the analytics helper come before `connectJoinForm`, which reads the model at
    // once and whose button actions use both.
    _model = JoinViewViewModel::create(JoinViewViewModel::servicesFrom(*container));
    _analyticsUtil = container->resolveRequired<AnalyticsUtilProtocol>();

    setUpTextFields();
    setupJoinButton();
    // The cast goes down to this class first, since JoinForm is a separate base that the pointer
    // from `shared_from_this` does not lead to directly. The constructor would be too early: no
    // shared pointer owns the object yet.
    connectJoinForm(std::static_pointer_cast<JoinViewController>(shared_from_this()), _lifetime);
}

JoinViewViewModel& JoinViewController::joinFormModel()
{
    // Not checked for null: calling this before `viewDidLoad` has made the model is undefined
    // behaviour.
    return *_model;
}

void JoinViewController::setUpTextFields()
{
    // The last column sets the Tab order: meeting ID, passcode, name.
    const Field fields[] = {
        {meetingIDField,
         foundation::localized("Enter meeting ID", "join as guest - meeting ID text field placeholder"),
         "Meeting ID", passcodeField},
        {passcodeField,
         foundation::localized("Passcode (optional)", "join as guest - passcode text field placeholder"),
         "Passcode", nameField},
        {nameField, foundation::localized("Enter name", "join as guest - name text field placeholder"),
         "Participant Name", nullptr},
    };
    setUpFields(fields, *this);
}

void JoinViewController::setupJoinButton()
{
    joinButton->configureAsDefaultGreenButton();
    joinButton->mainButton->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 16));
    // The main part is as wide as its title and this room beside it: the pill spans the fields.
    joinButton->mainButton->paddingX = kJoinTitlePadding;
    // Called once the font and the padding are set, so that it works with both.
    joinButton->mainButton->updateTextFontAndAlignment();
    joinButton->setAccessibilityPrefix("Join View");
}

void JoinViewController::updateTextFieldsFromModel()
{
    // A missing ID or passcode shows as an empty field, which brings the placeholder back.
    showTextUnlessShown(*meetingIDField, _model->meetingID()->value().value_or(""));
    showTextUnlessShown(*passcodeField, _model->passcode()->value().value_or(""));
    showTextUnlessShown(*nameField, _model->name()->value());
}

void JoinViewController::viewWillAppear()
{
    ContainerPassingViewController::viewWillAppear();
    // Shows what the model already holds, such as the ID and passcode of an earlier join, before
    // the form is seen.
    updateTextFieldsFromModel();
}

void JoinViewController::viewDidAppear()
{
    ContainerPassingViewController::viewDidAppear();
    // The model answers by asking for focus in the meeting ID field. That needs the view to be in
    // a window, so it is done here and not in `viewWillAppear`.
    _model->viewDidAppear();
}

void JoinViewController::controlTextDidChange(const foundation::Notification& notification)
{
    if (isField(notification, meetingIDField)) {
        _model->setMeetingID(
            OneLineTextFieldDelegate::joinedLines(meetingIDField->textField()->stringValue()));
    } else if (isField(notification, passcodeField)) {
        // Lines are not joined here as for the other two fields, because the model strips all
        // whitespace from a passcode, newlines included. Typing "12 34" stores "1234", and the
        // refresh below puts that in the field.
        _model->setPasscode(passcodeField->textField()->stringValue());
        passcodeHintLabel->setHidden(true);
    } else if (isField(notification, nameField)) {
        _model->setName(OneLineTextFieldDelegate::joinedLines(nameField->textField()->stringValue()));
    }
    // Refreshes all the fields and not just the edited one, since a link put in the meeting ID
    // field also changes the passcode.
    updateTextFieldsFromModel();
}

bool JoinViewController::control(kit::Control&, kit::TextView&, std::string_view command)
{
    return OneLineTextFieldDelegate::ignoreNewlines(command);
}

} // namespace app
