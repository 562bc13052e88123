/*
 * Builds the card's views and layout in code and keeps them in step with the view model. Typed
 * text goes from the field's change notification into the model, and the fields are then refreshed
 * from the model. Pointer events take a similar path: they change the model's hover property, and
 * an observer of that property fades the background. The views are created in `loadView`, and
 * `viewDidLoad` then styles them and connects the observers, so nothing may touch an outlet before
 * the view is loaded.
 */
#include "app/joinui/DashboardJoinViewController.h"

#include "app/join/MeetingStartSources.h"
#include "app/joinui/DashboardJoinViewModel.h"
#include "app/joinui/SecondaryJoinModeMenu.h"
#include "app/services/AnalyticsUtil.h"
#include "app/services/ContainerProvider.h"
#include "app/ui/controls/ComboButton.h"
#include "app/ui/controls/QVXCustomizableTextField.h"
#include "app/ui/controls/QVXFancyTextField.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/controls/TextFieldStateSet.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/Coder.h"
#include "platform/kit/ViewAnimator.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/VisualEffectView.h"

namespace app {

namespace {

// In points. The fields come out 280 wide: 320 less a padding of 20 on either side.
constexpr kit::CGFloat kCardWidth = 320;
constexpr kit::CGFloat kPadding = 20;
constexpr kit::CGFloat kFieldHeight = 44;
constexpr kit::CGFloat kButtonHeight = 40;

// Tells which field sent a notification by comparing addresses. The text field is converted to
// `kit::View*` before `void*` because a base class can sit at a different address within the
// object, and untyped pointers are compared without any adjustment.
bool isField(const foundation::Notification& notification, const std::shared_ptr<QVXFancyTextField>& field)
{
    return notification.object.get() ==
           static_cast<const void*>(static_cast<kit::View*>(field->textField().get()));
}

} // namespace

DashboardJoinViewController::DashboardJoinViewController(std::shared_ptr<basecore::Container> container)
{
    if (!container)
        container = appContainer();
    _model = DashboardJoinViewModel::create(JoinViewViewModel::servicesFrom(*container));
    _analyticsUtil = container->resolveRequired<AnalyticsUtilProtocol>();
    // A function-local static is initialised once, so the first controller registers the class and
    // later ones skip it. The cast to void only keeps the unused variable from raising a warning.
    static const bool reflected = foundation::reflectClass(
        "DashboardJoinViewController", foundation::StoredProperties<DashboardJoinViewController>().add(
                                           "model", &DashboardJoinViewController::_model));
    (void)reflected;
}

// The fields are null when the controller goes away without its view ever having been loaded,
// hence the check.
DashboardJoinViewController::~DashboardJoinViewController()
{
    // The fields hold their delegate as a plain pointer.
    for (const auto& field : {meetingIDField, passcodeField})
        if (field)
            field->textField()->setDelegate(nullptr);
}

void DashboardJoinViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {kCardWidth, 220}});
    blurView = std::make_shared<kit::VisualEffectView>();
    blurView->setMaterial(kit::VisualEffectMaterial::light);
    blurView->setBlendingMode(kit::VisualEffectBlendingMode::withinWindow);
    blurView->setState(kit::VisualEffectState::active);
    headerLabel = kit::TextField::labelWithString(std::string());
    headerLabel->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 12));
    headerLabel->setTextColor(normalColor(72, 80, 92, 1));
    meetingIDField = QVXFancyTextField::create();
    passcodeField = QVXFancyTextField::create();
    passcodeHintLabel = kit::TextField::labelWithString(std::string());
    passcodeHintLabel->setTextColor(normalColor(72, 80, 92, 1));
    passcodeHintLabel->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 12));
    passcodeHintLabel->setHidden(true);
    passcodeHintLabel->setAccessibilityIdentifier("Passcode Hint");
    // The button is built from a coder, which supplies its initial frame of 140 by 40. The layout
    // below fixes its height but not its width.
    kit::Coder coder;
    coder.frame = kit::Rect{{0, 0}, {140, kButtonHeight}};
    coder.translatesAutoresizingMaskIntoConstraints = false;
    joinButton = ComboButton::create(coder);
    // The background comes first in the list so that the views added after it lie in front of it.
    for (const std::shared_ptr<kit::View>& view : std::initializer_list<std::shared_ptr<kit::View>>{
             blurView, headerLabel, meetingIDField, passcodeField, passcodeHintLabel, joinButton}) {
        // Left on, the mask would be turned into constraints of its own, which would conflict with
        // the ones activated below.
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    // Activated only now because both views of a constraint must already share an ancestor.
    // Trailing constants are negative, as they count inwards from the right edge. Downwards the
    // fixed parts add up to 20 + 8 + 44 + 4 + 44 + 20 + 40 = 180, which leaves 40 of the 220 for
    // the header's text and the bottom margin. The button hangs from the passcode field, not from
    // the hint, so showing the hint in the gap between them does not move it.
    kit::LayoutConstraint::activate({
        blurView->leadingAnchor().constraint(root->leadingAnchor()),
        blurView->trailingAnchor().constraint(root->trailingAnchor()),
        blurView->topAnchor().constraint(root->topAnchor()),
        blurView->bottomAnchor().constraint(root->bottomAnchor()),
        headerLabel->topAnchor().constraint(root->topAnchor(), kPadding),
        headerLabel->leadingAnchor().constraint(root->leadingAnchor(), kPadding),
        meetingIDField->topAnchor().constraint(headerLabel->bottomAnchor(), 8),
        meetingIDField->leadingAnchor().constraint(root->leadingAnchor(), kPadding),
        meetingIDField->trailingAnchor().constraint(root->trailingAnchor(), -kPadding),
        meetingIDField->heightAnchor().constraint(kFieldHeight),
        passcodeField->topAnchor().constraint(meetingIDField->bottomAnchor(), 4),
        passcodeField->leadingAnchor().constraint(root->leadingAnchor(), kPadding),
        passcodeField->trailingAnchor().constraint(root->trailingAnchor(), -kPadding),
        passcodeField->heightAnchor().constraint(kFieldHeight),
        passcodeHintLabel->topAnchor().constraint(passcodeField->bottomAnchor(), 2),
        passcodeHintLabel->leadingAnchor().constraint(root->leadingAnchor(), kPadding),
        passcodeHintLabel->trailingAnchor().constraintLessThanOrEqual(root->trailingAnchor(), -kPadding),
        joinButton->topAnchor().constraint(passcodeField->bottomAnchor(), 20),
        joinButton->trailingAnchor().constraint(root->trailingAnchor(), -kPadding),
        joinButton->heightAnchor().constraint(kButtonHeight),
        root->widthAnchor().constraint(kCardWidth),
        root->heightAnchor().constraint(220),
    });
    setView(root);
}

void DashboardJoinViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    // Upper-casing follows the lookup, so the localization key keeps its mixed case.
    headerLabel->setStringValue(
        foundation::Text::uppercased(foundation::localized("Join by Meeting ID", "")));
    setUpTextFields();
    setupJoinButton();
    createTrackingArea();

    // `shared_from_this` works only once a shared_ptr owns the controller, so this wiring could
    // not be done in the constructor.
    std::weak_ptr<DashboardJoinViewController> weakSelf =
        std::static_pointer_cast<DashboardJoinViewController>(shared_from_this());
    _model->hover()->onChange(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->blurView->animator().setAlphaValue(self->_model->hover()->value() ? kHoverAlpha
                                                                                    : kRestingAlpha);
    });
    // Sets the starting opacity directly, without the animator; the observer above takes care of
    // later changes.
    blurView->setAlphaValue(_model->hover()->value() ? kHoverAlpha : kRestingAlpha);

    connectJoinForm(std::static_pointer_cast<DashboardJoinViewController>(shared_from_this()), _lifetime);
}

// Defined here because the conversion to the base class needs the complete view model type, which
// the header only forward-declares.
JoinViewViewModel& DashboardJoinViewController::joinFormModel()
{
    return *_model;
}

void DashboardJoinViewController::setUpTextFields()
{
    // Both fields connect to this one colour property and to the one border set below, so they
    // share their colours. The second border colour is the first with its alpha lowered from 1 to
    // 0.5.
    const auto textColor = std::make_shared<talvo::StoredProperty<kit::Color>>(normalColor(72, 80, 92, 1));
    const auto borderColors = std::make_shared<talvo::StoredProperty<TextFieldStateSet<kit::Color>>>(
        TextFieldStateSet<kit::Color>{textColor->value(), textColor->value().withAlphaComponent(0.5)});
    // The last member of each entry names the other field, which closes the loop between the two.
    const Field fields[] = {
        {meetingIDField,
         foundation::localized("Enter meeting ID", "join as guest - meeting ID text field placeholder"),
         "Meeting ID", passcodeField},
        {passcodeField,
         foundation::localized("Enter passcode (optional)",
                               "join as guest - passcode text field placeholder"),
         "Passcode", meetingIDField},
    };
    // Dark text on the light card, a little more room above and below it.
    setUpFields(fields, *this, [&](QVXFancyTextField& field) {
        field.setTextFieldTopPadding(12);
        field.setTextFieldBottomPadding(12);
        const auto& customizable = field.textFieldAsQVXCustomizable();
        customizable->color()->connect(textColor);
        customizable->setPlaceholderColor(textColor->value().withAlphaComponent(0.5));
        field.bottomBorderColor->connect(borderColors);
    });
    // Comes last so that values the model already holds appear in the prepared fields.
    updateTextFieldsFromModel();
}

void DashboardJoinViewController::setupJoinButton()
{
    joinButton->configureAsDefaultBlueButton();
    joinButton->mainButton->text->connect(std::optional<std::string>(
        foundation::Text::uppercased(foundation::localized("Join", "join panel button"))));
    joinButton->mainButton->paddingX = 30;
    joinButton->setAccessibilityPrefix("Dashboard");
}

// With `trackingInVisibleRect` the area follows the visible part of the view, so it need not be
// rebuilt when the bounds change. Pointer events arrive only while the window is key.
void DashboardJoinViewController::createTrackingArea()
{
    _trackingArea = kit::TrackingArea::make(view()->bounds(),
                                            kit::trackingMouseEnteredAndExited |
                                                kit::trackingActiveInKeyWindow | kit::trackingInVisibleRect,
                                            shared_from_this());
    view()->addTrackingArea(_trackingArea);
}

void DashboardJoinViewController::mouseEntered(const kit::Event& event)
{
    // Events can also stem from another tracking area, or carry none; only those of an area owned
    // by this controller may change the hover state.
    if (event.trackingArea() && event.trackingArea()->owner().get() == this)
        _model->mouseEntered();
}

void DashboardJoinViewController::mouseExited(const kit::Event& event)
{
    if (event.trackingArea() && event.trackingArea()->owner().get() == this)
        _model->mouseExited();
}

void DashboardJoinViewController::viewWillAppear()
{
    kit::ViewController::viewWillAppear();
    // The layer has to be requested before it is used, since a view without one has no layer to
    // round.
    blurView->setWantsLayer(true);
    blurView->layer()->setCornerRadius(4);
}

void DashboardJoinViewController::viewDidDisappear()
{
    kit::ViewController::viewDidDisappear();
    // A card that vanishes under the pointer may get no exit event. Without this reset the hover
    // state would stay true and the card would come back at opacity 1.0 instead of 0.9.
    _model->hover()->setValue(false);
}

// A value missing from the model is shown as empty text.
void DashboardJoinViewController::updateTextFieldsFromModel()
{
    showTextUnlessShown(*meetingIDField, _model->meetingID()->value().value_or(""));
    showTextUnlessShown(*passcodeField, _model->passcode()->value().value_or(""));
}

// Whichever field was edited, both are refreshed afterwards, so the screen shows what the model
// holds rather than the raw input. A notification from any other control returns early and changes
// nothing.
void DashboardJoinViewController::controlTextDidChange(const foundation::Notification& notification)
{
    if (isField(notification, meetingIDField))
        _model->setMeetingID(meetingIDField->textField()->stringValue());
    else if (isField(notification, passcodeField))
        _model->setPasscode(passcodeField->textField()->stringValue());
    else
        return;
    updateTextFieldsFromModel();
}

} // namespace app
