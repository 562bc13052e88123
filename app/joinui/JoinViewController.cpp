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

// Every line break becomes one space: the fields hold one line.
std::string joinedLines(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            result.push_back(' ');
        } else {
            result.push_back(c);
        }
    }
    return result;
}

bool isField(const foundation::Notification& notification, const std::shared_ptr<QVXFancyTextField>& field)
{
    return field && notification.object.get() ==
                        static_cast<const void*>(static_cast<kit::View*>(field->textField().get()));
}

} // namespace

void JoinViewController::registerStoryboard()
{
    const std::string name(WindowStoryboard);
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<JoinViewController>();
                       }}}});
}

JoinViewController::JoinViewController()
{
    static const bool reflected = foundation::reflectClass(
        "JoinViewController",
        foundation::StoredProperties<JoinViewController>().add("model", &JoinViewController::_model));
    (void)reflected;
}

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

    for (const std::shared_ptr<kit::View>& view :
         {std::shared_ptr<kit::View>(meetingIDField), std::shared_ptr<kit::View>(passcodeField),
          std::shared_ptr<kit::View>(nameField), std::shared_ptr<kit::View>(passcodeHintLabel),
          std::shared_ptr<kit::View>(joinButton)}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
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
    _model = JoinViewViewModel::create(JoinViewViewModel::servicesFrom(*container));
    _analyticsUtil = container->resolveRequired<AnalyticsUtilProtocol>();

    setUpTextFields();
    setupJoinButton();

    std::weak_ptr<JoinViewController> weakSelf =
        std::static_pointer_cast<JoinViewController>(shared_from_this());
    _model->events().focusMeetingId.subscribe(_lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        auto& field = *self->meetingIDField->textField();
        if (auto* window = self->view()->window())
            window->makeFirstResponder(&field);
        field.selectText();
    });
    _model->events().passcodeNeeded.subscribe(
        _lifetime, [weakSelf](const clientcore::MeetingJoinFailureReason& reason) {
            if (auto self = weakSelf.lock())
                askForPasscode(*self->view(), *self->passcodeHintLabel, *self->passcodeField, reason);
        });
    if (!_model->events().mergeJoinButtons)
        foundation::fatalError("The join form needs the merge-join-buttons feature");
    _model->events().mergeJoinButtons->subscribe(_lifetime, [weakSelf](const bool& merge) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        if (merge) {
            self->joinButton->mergeButtons();
            self->_secondaryJoinModeMenu->includeAllJoinModes();
        } else {
            self->unmergeJoinButtons();
        }
    });
}

void JoinViewController::setUpTextFields()
{
    struct FieldSetUp {
        std::shared_ptr<QVXFancyTextField> field;
        std::string placeholder;
        const char* identifier;
        std::shared_ptr<QVXFancyTextField> next;
    };
    const FieldSetUp fields[] = {
        {meetingIDField,
         foundation::localized("Enter meeting ID", "join as guest - meeting ID text field placeholder"),
         "Meeting ID", passcodeField},
        {passcodeField,
         foundation::localized("Passcode (optional)", "join as guest - passcode text field placeholder"),
         "Passcode", nameField},
        {nameField, foundation::localized("Enter name", "join as guest - name text field placeholder"),
         "Participant Name", nullptr},
    };
    for (const auto& setUp : fields) {
        auto& inner = *setUp.field->textField();
        inner.setDelegate(this);
        setUp.field->hideLabel();
        inner.setFont(kit::Font::requiredNamed("ProximaNova-Regular", 16));
        inner.setPlaceholderString(setUp.placeholder);
        setUp.field->textFieldAsQVXCustomizable()->updateTextFontAndAlignment();
        inner.setAccessibilityIdentifier(foundation::localized(setUp.identifier, ""));
        if (setUp.next)
            inner.setNextKeyView(setUp.next->textField().get());
    }
}

void JoinViewController::setupJoinButton()
{
    joinButton->configureAsDefaultGreenButton();
    std::weak_ptr<JoinViewController> weakSelf =
        std::static_pointer_cast<JoinViewController>(shared_from_this());
    joinButton->mainButton->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->joinClicked();
    });
    joinButton->popoverButton->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->popoverButtonClicked();
    });
    joinButton->mainButton->setKeyEquivalent("\r");
    _secondaryJoinModeMenu->delegate = std::static_pointer_cast<SecondaryJoinModesListItemDelegate>(
        std::static_pointer_cast<JoinViewController>(shared_from_this()));
    joinButton->mainButton->enabledProperty->connect(_model->joinButtonEnabled());
    joinButton->popoverButton->enabledProperty->connect(_model->joinButtonEnabled());
    joinButton->mainButton->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 16));
    // The main part is as wide as its title and this room beside it: the pill spans the fields.
    joinButton->mainButton->paddingX = kJoinTitlePadding;
    joinButton->mainButton->updateTextFontAndAlignment();
    joinButton->setAccessibilityPrefix("Join View");
    joinButton->separatingLineColor->connect(talvo::derive(_model->joinButtonEnabled(), [](bool enabled) {
        return std::optional<kit::Color>(enabled ? kit::Color::white() : kit::Color::white(1, 0.6));
    }));
}

void JoinViewController::unmergeJoinButtons()
{
    joinButton->unmergeButtons();
    _secondaryJoinModeMenu->joinModeOptions->setValue(usualSecondaryJoinModes());
}

void JoinViewController::updateTextFieldsFromModel()
{
    showTextUnlessShown(*meetingIDField, _model->meetingID()->value().value_or(""));
    showTextUnlessShown(*passcodeField, _model->passcode()->value().value_or(""));
    showTextUnlessShown(*nameField, _model->name()->value());
}

void JoinViewController::viewWillAppear()
{
    ContainerPassingViewController::viewWillAppear();
    updateTextFieldsFromModel();
}

void JoinViewController::viewDidAppear()
{
    ContainerPassingViewController::viewDidAppear();
    _model->viewDidAppear();
}

void JoinViewController::joinMeeting(ZelkJoinMode joinMode)
{
    _analyticsUtil->trackMeetingTimeZero(_model->meetingID()->value().value_or(""),
                                         MeetingStartSources::meetingID().rawValue());
    passcodeHintLabel->setHidden(true);
    _model->joinMeeting(joinMode);
}

void JoinViewController::controlTextDidChange(const foundation::Notification& notification)
{
    if (isField(notification, meetingIDField)) {
        _model->setMeetingID(joinedLines(meetingIDField->textField()->stringValue()));
    } else if (isField(notification, passcodeField)) {
        _model->setPasscode(passcodeField->textField()->stringValue());
        passcodeHintLabel->setHidden(true);
    } else if (isField(notification, nameField)) {
        _model->setName(joinedLines(nameField->textField()->stringValue()));
    }
    updateTextFieldsFromModel();
}

bool JoinViewController::control(kit::Control&, kit::TextView&, std::string_view command)
{
    return OneLineTextFieldDelegate::ignoreNewlines(command);
}

} // namespace app
