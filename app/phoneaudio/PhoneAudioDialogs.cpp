/*
 * Builds the phone audio dialog and the panes shown inside it: two forms of dial-in and one for
 * being called. Each controller works in two stages: loadView creates the views and constraints
 * without data, then containerSetAndViewDidLoad makes the view model from the container and
 * connects it to those views. Model values reach the views through property connections and the
 * updater, while clicks, typing and dropdown choices go back as calls on the model. The dialog
 * owns the panes as child controllers, passes them its own container and switches between them by
 * hiding their views. Closures that outlive the call hold the controller weakly, so they do not
 * keep it alive.
 */
#include "app/phoneaudio/PhoneAudioDialogs.h"

#include "app/phoneaudio/PhoneDialogParts.h"
#include "app/phoneaudio/PhoneNumberDropdowns.h"
#include "app/ui/controls/CloseButton.h"
#include "app/ui/controls/QVXTextField.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/controls/TabButton.h"
#include "app/ui/controls/UnderlinedButton.h"
#include "app/ui/foundation/Colors.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/NumberFormatter.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/GradientLayer.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ClipView.h"
#include "platform/kit/views/ScrollView.h"
#include "platform/kit/views/StackView.h"

namespace app {

namespace {

// Shared by the panes and the dialog's tab area, so a pane pinned to that area keeps the width it
// was built with. Captioned rows take 40 less, which is 320.
constexpr kit::CGFloat kTabWidth = 360;
// The underlined buttons' line: their 14-point text needs 17 points.
constexpr kit::CGFloat kUnderlinedHeight = 18;

// Detaching hidden views is what the dial-in panes rely on: a hidden row gives up its height and
// its gap, so the rows below close up without any constraint changes.
std::shared_ptr<kit::StackView> verticalStack(kit::CGFloat spacing)
{
    auto stack = std::make_shared<kit::StackView>();
    stack->setOrientation(kit::LayoutOrientation::vertical);
    stack->setAlignment(kit::LayoutAttribute::centerX);
    stack->setSpacing(spacing);
    stack->setDetachesHiddenViews(true);
    stack->setTranslatesAutoresizingMaskIntoConstraints(false);
    return stack;
}

// The trailing and bottom constraints run from outer to inner, so a positive inset shrinks inner
// on all four sides: an inset of 10 in a 100-point-wide outer leaves inner 80 wide. Callers add
// inner to outer first and turn off its autoresizing translation, because the constraints need a
// common ancestor and must not compete with generated ones.
void pin(const std::shared_ptr<kit::View>& inner, kit::View& outer, kit::CGFloat inset = 0)
{
    kit::LayoutConstraint::activate({
        inner->topAnchor().constraint(outer.topAnchor(), inset),
        inner->leadingAnchor().constraint(outer.leadingAnchor(), inset),
        outer.trailingAnchor().constraint(inner->trailingAnchor(), inset),
        outer.bottomAnchor().constraint(inner->bottomAnchor(), inset),
    });
}

// A caption over a value, as the dial-in tabs show their codes.
std::shared_ptr<kit::View> captionedValue(const std::string& caption,
                                          const std::shared_ptr<kit::TextField>& value)
{
    // The box has no height of its own. Its top holds the first label and its bottom follows the
    // value, so the text decides how tall the row is.
    auto box = std::make_shared<kit::View>();
    box->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Priority 1000 makes the text height required, so a crowded stack cannot squash the line.
    value->setContentCompressionResistancePriority(1000, kit::LayoutOrientation::vertical);
    box->addSubview(value);
    if (caption.empty()) {
        // Without a caption no title view is made and the value moves up to the top edge. The
        // second partner phone number uses this to sit under the first without a heading.
        kit::LayoutConstraint::activate({value->topAnchor().constraint(box->topAnchor())});
    } else {
        auto title =
            makePhoneDialogLabel(caption, "ProximaNova-Semibold", 11, kit::Color::fromBytes(140, 150, 160));
        title->setContentCompressionResistancePriority(1000, kit::LayoutOrientation::vertical);
        box->addSubview(title);
        kit::LayoutConstraint::activate({
            title->topAnchor().constraint(box->topAnchor()),
            title->centerXAnchor().constraint(box->centerXAnchor()),
            value->topAnchor().constraint(title->bottomAnchor(), 2),
        });
    }
    // These hold with or without a caption. The fixed width gives all rows the same centre line
    // however long their values are.
    kit::LayoutConstraint::activate({
        value->centerXAnchor().constraint(box->centerXAnchor()),
        box->bottomAnchor().constraint(value->bottomAnchor()),
        box->widthAnchor().constraint(kTabWidth - 40),
    });
    return box;
}

// Checks the phone number field while the user types, so a rejected edit never becomes the field's
// text.
class IntegerFormatter final : public kit::Formatter {
public:
    // The unnamed parameter is the slot for an error description. It is left untouched, so a
    // refused edit carries no message.
    bool isPartialStringValid(std::string_view partial, std::string*) const override
    {
        return isPartialIntegerValid(std::string(partial));
    }
};

// The scroll area's document reads from the top down.
class FlippedView final : public kit::View {
public:
    using kit::View::View;
    // With a flipped origin, y is 0 at the top and grows as the user scrolls down, which
    // checkScrollViewisAtBottom depends on.
    bool isFlipped() const override { return true; }
};

} // namespace

// The view must be layer-backed before layer() is used, or there would be nothing to add the
// gradient to.
GradientFadeView::GradientFadeView()
{
    setWantsLayer(true);
    // One gradient layer, made once, that takes the view's bounds with it at every layout.
    _gradient = std::make_shared<kit::GradientLayer>();
    // Both stops are white and differ only in alpha, so the fade loses opacity without shifting in
    // colour.
    _gradient->setColors({kit::Color::white(), kit::Color::white().withAlphaComponent(0)});
    // The first fifth is solid white and the rest fades out. At the 40-point height used by the
    // partner pane, that is 8 solid points and 32 fading ones.
    _gradient->setLocations({0.2, 1.0});
    layer()->addSublayer(_gradient);
}

// A sublayer does not follow its view's size by itself. Only the frame is set here and no layer is
// added, so repeated layouts leave the sublayer count unchanged.
void GradientFadeView::layout()
{
    _gradient->setFrame(bounds());
}

// ---- Dial-in --------------------------------------------------------------------------------------

void PSTNDialInViewController::loadView()
{
    // A function-local static runs its initializer once, so the class is registered on the first
    // load and not again for later instances. The cast to void below keeps the otherwise unread
    // flag from raising a warning.
    static const bool reflected = foundation::reflectClass(
        "PSTNDialInViewController", foundation::StoredProperties<PSTNDialInViewController>().add(
                                        "model", &PSTNDialInViewController::_model));
    (void)reflected;
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {kTabWidth, 220}});
    // Rows are 10 points apart by default. The gap after the meeting ID is replaced once the model
    // is known.
    _stack = verticalStack(10);
    root->addSubview(_stack);
    pin(_stack, *root);
    _numberDropdown = DialInNumberDropdown::create(kit::Rect{{0, 0}, {280, 40}});
    _numberDropdown->setTranslatesAutoresizingMaskIntoConstraints(false);
    _numberDropdown->setAccessibilityLabel(foundation::localized("Dial-in number", "accessibility"));
    _phoneNumberLabel =
        makePhoneDialogLabel("", "ProximaNova-Semibold", 20, kit::Color::fromBytes(45, 52, 64));
    _phoneNumberLabel->setAccessibilityLabel(foundation::localized("Number to dial", "accessibility"));
    _meetingDescriptionLabel = makePhoneDialogLabel("", "ProximaNova-Regular", 13);
    _pairingCodeLabel = makePhoneDialogLabel("", "ProximaNova-Semibold", 22, Colors::paradise());
    _pairingCodeLabel->setAccessibilityLabel(foundation::localized("Pairing code", "accessibility"));
    _pairingCodeContainer =
        captionedValue(foundation::localized("PAIRING CODE", "caption"), _pairingCodeLabel);
    _meetingIDLabel = makePhoneDialogLabel("", "ProximaNova-Semibold", 16, kit::Color::fromBytes(45, 52, 64));
    _meetingIDContainer = captionedValue(foundation::localized("MEETING ID", "meeting id"), _meetingIDLabel);
    _passcodeLabel = makePhoneDialogLabel("", "ProximaNova-Semibold", 16, kit::Color::fromBytes(45, 52, 64));
    _passcodeContainer =
        captionedValue(foundation::localized("PARTICIPANT PASSCODE", "participant passcode"), _passcodeLabel);
    // The element type is spelled out because the views have different static types, which a bare
    // list could not unify. The order here is the order on screen, from top to bottom.
    for (const std::shared_ptr<kit::View>& view : std::vector<std::shared_ptr<kit::View>>{
             _numberDropdown, _phoneNumberLabel, _meetingDescriptionLabel, _pairingCodeContainer,
             _meetingIDContainer, _passcodeContainer})
        _stack->addArrangedSubview(view);
    kit::LayoutConstraint::activate(
        {_numberDropdown->widthAnchor().constraint(280), _numberDropdown->heightAnchor().constraint(40)});
    setView(root);
}

// Needs both the views from loadView and a container, since it fills the first from a model built
// on the second.
void PSTNDialInViewController::containerSetAndViewDidLoad()
{
    // The model is stored before anything subscribes, because the dropdown handler below reaches
    // it through the controller.
    _model = std::make_shared<PSTNDialInViewModel>(*container());
    auto dropdownModel = _model->numberDropdownModel();
    _numberDropdown->entries->connect(dropdownModel->numberEntriesProperty());
    _numberDropdown->selectedValue->connect(dropdownModel->selectedNumber());
    // The controller owns the dropdown and the dropdown's event holds the handler, so a strong
    // pointer in the handler would close an ownership cycle.
    std::weak_ptr<PSTNDialInViewController> weakSelf =
        std::static_pointer_cast<PSTNDialInViewController>(shared_from_this());
    // A choice is turned back into a number by the dropdown model and handed to the view model.
    // The handler sets no label itself: the number label follows the model's phoneNumber property
    // through the binding below.
    _numberDropdown->events().valueSelected.subscribe(
        _lifetime, [weakSelf](const std::optional<SimpleDropdownValue>& value) {
            if (auto self = weakSelf.lock())
                self->_model->select(self->_model->numberDropdownModel()->numberFor(value));
        });
    _numberDropdown->layer()->setBorderWidth(1);
    _updater.bind(_phoneNumberLabel, &kit::TextField::setStringValue, _model->phoneNumber());
    _updater.bind(_pairingCodeLabel, &kit::TextField::setStringValue, _model->pairingCode());
    // These three values are copied once, unlike the bound number and pairing code above, so a
    // later change in the model would not reach the labels.
    _meetingIDLabel->setStringValue(_model->meetingID());
    _passcodeLabel->setStringValue(_model->participantPasscode());
    _meetingDescriptionLabel->setStringValue(_model->meetingDescriptionLabel());
    // The pairing code and the meeting ID with its passcode exclude each other. With pairing on,
    // only the code shows. With it off and a passcode of 1234, both ID and passcode show; with an
    // empty passcode, only the ID does.
    const bool pairing = _model->isPSTNPairingEnabled();
    _pairingCodeContainer->setHidden(!pairing);
    _meetingIDContainer->setHidden(pairing);
    _passcodeContainer->setHidden(pairing || _model->participantPasscode().empty());
    // The value is 14 in exactly the case where the passcode row is visible, and 0 otherwise. It
    // replaces the stack's 10-point gap after the meeting ID, so its condition has to stay in step
    // with the one that hides the passcode.
    _passcodeTop = !_model->participantPasscode().empty() && !pairing ? 14 : 0;
    _stack->setCustomSpacing(_passcodeTop, *_meetingIDContainer);
}

// ---- Partner-integrated dial-in -------------------------------------------------------------------

void PSTNDialInPartnerIntegratedViewController::loadView()
{
    static const bool reflected = foundation::reflectClass(
        "PSTNDialInPartnerIntegratedViewController",
        foundation::StoredProperties<PSTNDialInPartnerIntegratedViewController>().add(
            "model", &PSTNDialInPartnerIntegratedViewController::_model));
    (void)reflected;
    // Only the fixed frame is made here: the scroll view and the fade over it. The rows depend on
    // model values and are added once the container is set.
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {kTabWidth, 220}});
    auto scroll = std::make_shared<kit::ScrollView>(kit::Rect{{0, 0}, {kTabWidth, 220}});
    scroll->setHasVerticalScroller(true);
    scroll->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(scroll);
    pin(scroll, *root);
    // The member is held as a more general type. The static casts elsewhere back to ScrollView are
    // valid because this is the only assignment, so another kind of view must not be stored here.
    _scrollView = scroll;
    _bottomGradient = std::make_shared<GradientFadeView>();
    _bottomGradient->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Added after the scroll view so that it draws over the scrolling rows. It is a sibling and
    // not part of the document, so it stays at the bottom edge while the content moves.
    root->addSubview(_bottomGradient);
    kit::LayoutConstraint::activate({
        _bottomGradient->leadingAnchor().constraint(root->leadingAnchor()),
        root->trailingAnchor().constraint(_bottomGradient->trailingAnchor()),
        root->bottomAnchor().constraint(_bottomGradient->bottomAnchor()),
        _bottomGradient->heightAnchor().constraint(40),
        root->heightAnchor().constraint(220),
        root->widthAnchor().constraint(kTabWidth),
    });
    setView(root);
}

// Gives 0 before loadView has made the fade view or when that view has no layer. Afterwards it
// counts the fade's sublayers, which layout does not add to.
std::size_t PSTNDialInPartnerIntegratedViewController::gradientLayerCount() const
{
    return _bottomGradient && _bottomGradient->layer() ? _bottomGradient->layer()->sublayers().size() : 0;
}

// Builds the rows from the model, measures them, places them in the scroll view and then watches
// for scrolling. The measuring has to come after the last row is added.
void PSTNDialInPartnerIntegratedViewController::containerSetAndViewDidLoad()
{
    _model = std::make_shared<PSTNDialInPartnerIntegratedViewModel>(*container());
    auto& m = *_model;
    auto stack = verticalStack(10);
    // The insets become part of the stack's fitting height, so the document has 10 points above
    // the first row and 30 below the last.
    stack->setEdgeInsets({10, 0, 30, 0});
    // Every row is added, and one that should not show is hidden instead of skipped. The stack
    // detaches it, so it takes no height. Visibility is decided once here and is not tied to later
    // model changes.
    auto rowOf = [&](const std::string& caption, const std::string& value, bool visible) {
        auto box = captionedValue(caption, makePhoneDialogLabel(value, "ProximaNova-Semibold", 16,
                                                                kit::Color::fromBytes(45, 52, 64)));
        box->setHidden(!visible);
        stack->addArrangedSubview(box);
        return box;
    };
    rowOf(foundation::localized("DIAL IN", "caption"), m.phoneNumberOne, true);
    rowOf("", m.phoneNumberTwo, m.isPhoneNumberTwoContainerVisible);
    // The button is made to look like plain text: its background is clear in every state and its
    // corners are square. The font is set before updateTextFontAndAlignment is called to apply it.
    auto link = SimpleButton::create();
    link->text->connect(std::optional<std::string>(upperCased(foundation::localized("See All Numbers", ""))));
    link->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 11));
    link->textColor->connect(ButtonStateSet<kit::Color>::all(Colors::primaryButtonBlueNormal()));
    link->backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(kit::Color::clear()));
    link->cornerRadius = CornerRadius::manual(0);
    link->updateTextFontAndAlignment();
    link->setTranslatesAutoresizingMaskIntoConstraints(false);
    link->setHidden(!m.isSeeAllNumbersVisible);
    std::weak_ptr<PSTNDialInPartnerIntegratedViewController> weakSelf =
        std::static_pointer_cast<PSTNDialInPartnerIntegratedViewController>(shared_from_this());
    link->setTarget(weakSelf.lock(), &PSTNDialInPartnerIntegratedViewController::openAllNumbers);
    stack->addArrangedSubview(link);
    link->heightAnchor().constraint(20)->setActive(true);
    rowOf(m.meetingIDLabel, m.meetingID, m.isMeetingIDVisible);
    rowOf(m.moderatorPasscodeLabel, m.moderatorPasscode, m.isModeratorPasscodeVisible);
    rowOf(m.participantPasscodeLabel, m.participantPasscode, m.isParticipantPasscodeVisible);
    // This label is kept in a member and bound because the pairing code can change while the pane
    // is open. The other rows get their text once, when they are built.
    _pairingCodeLabel = makePhoneDialogLabel("", "ProximaNova-Semibold", 22, Colors::paradise());
    _pairingCodeLabel->setAccessibilityLabel(foundation::localized("Pairing code", "accessibility"));
    stack->addArrangedSubview(captionedValue(m.pairingCodeLabel, _pairingCodeLabel));
    _updater.bind(_pairingCodeLabel, &kit::TextField::setStringValue, m.pairingCode());
    // The document takes the stack's fitting height; the stack fills it.
    const auto height = stack->fittingSize().height;
    auto document = std::make_shared<FlippedView>(kit::Rect{{0, 0}, {kTabWidth, height}});
    document->addSubview(stack);
    pin(stack, *document);
    // Kept so the fade checks can compare the document's full height with the visible part.
    _documentView = document;
    std::static_pointer_cast<kit::ScrollView>(_scrollView)->setDocumentView(document);
    auto clip = std::static_pointer_cast<kit::ScrollView>(_scrollView)->contentView();
    // Scrolling moves the clip view's bounds. Without this switch the clip view would post nothing
    // and the observer below would not run.
    clip->setPostsBoundsChangedNotifications(true);
    // The observer is limited to this clip view, so other scroll views do not trigger the check.
    // The returned token is kept in a member for as long as the controller needs the observation.
    _boundsObserver = foundation::NotificationCenter::defaultCenter().addObserver(
        std::string(kit::View::boundsDidChangeNotification), clip,
        [weakSelf](const foundation::Notification&) {
            if (auto self = weakSelf.lock())
                self->checkScrollViewisAtBottom();
        });
}

// No scrolling has happened when the pane first appears, so the fade's starting state is worked
// out here. The bottom check runs second and its result stands; it includes the case where
// everything fits.
void PSTNDialInPartnerIntegratedViewController::viewDidAppear()
{
    ContainerPassingViewController::viewDidAppear();
    checkScrollViewisAtTallest();
    checkScrollViewisAtBottom();
    std::static_pointer_cast<kit::ScrollView>(_scrollView)->flashScrollers();
}

// Compares heights only: a 180-point document in a 220-point area hides the fade, and a 300-point
// one shows it wherever it is scrolled.
void PSTNDialInPartnerIntegratedViewController::checkScrollViewisAtTallest()
{
    auto scroll = std::static_pointer_cast<kit::ScrollView>(_scrollView);
    _bottomGradient->setHidden(scroll->documentVisibleRect().size.height >=
                               _documentView->frame().size.height);
}

void PSTNDialInPartnerIntegratedViewController::checkScrollViewisAtBottom()
{
    auto scroll = std::static_pointer_cast<kit::ScrollView>(_scrollView);
    auto visible = scroll->documentVisibleRect();
    // The document is flipped: its end is reached when the visible rectangle's origin is the
    // document's height less the visible height. Content that fits never fades.
    const bool fits = visible.size.height >= _documentView->frame().size.height;
    // With a 300-point document and 220 visible, the limit is 300 - 220 = 80. At y = 50 the fade
    // shows, because rows remain below; at y = 80 it hides. Using at-or-past instead of equality
    // also covers scrolling that overshoots the end.
    _bottomGradient->setHidden(fits ||
                               visible.origin.y >= _documentView->frame().size.height - visible.size.height);
}

void PSTNDialInPartnerIntegratedViewController::openAllNumbers(kit::Control&)
{
    _model->openAllNumbersURLForPartner();
}

// ---- Call me --------------------------------------------------------------------------------------

void PSTNDialOutViewController::loadView()
{
    static const bool reflected = foundation::reflectClass(
        "PSTNDialOutViewController", foundation::StoredProperties<PSTNDialOutViewController>().add(
                                         "model", &PSTNDialOutViewController::_model));
    (void)reflected;
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {kTabWidth, 220}});
    // The box draws the one border around the dropdown, divider, flag, country code and input. The
    // input has no border or background of its own, so together they look like a single field.
    auto box = std::make_shared<kit::View>();
    box->setTranslatesAutoresizingMaskIntoConstraints(false);
    box->setWantsLayer(true);
    box->layer()->setBorderWidth(1);
    // A starting colour. The model's border colour takes its place through the updater once the
    // model is connected.
    box->layer()->setBorderColor(Colors::highlightPink());
    box->layer()->setCornerRadius(3);
    _numberInputBackgroundView = box;
    _numberDropdown = DialOutNumberDropdown::create(kit::Rect{{0, 0}, {60, 40}});
    _numberDropdown->setTranslatesAutoresizingMaskIntoConstraints(false);
    _numberDropdown->setAccessibilityLabel(foundation::localized("Country", "accessibility"));
    _divider = std::make_shared<kit::View>();
    _divider->setTranslatesAutoresizingMaskIntoConstraints(false);
    _divider->setWantsLayer(true);
    _divider->layer()->setBackgroundColor(Colors::martinGrey());
    _flagEmoji = makePhoneDialogLabel("", "ProximaNova-Regular", 22);
    _countryCodeLabel = makePhoneDialogLabel("", "ProximaNova-Regular", 16, Colors::dialogInputTextGray());
    auto input = QVXTextField::create();
    input->setEditable(true);
    input->setBordered(false);
    input->setDrawsBackground(false);
    input->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 16));
    input->setTextColor(Colors::dialogInputTextGray());
    input->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The formatter refuses bad edits as they are typed, while the delegate set next reports
    // accepted text to controlTextDidChange. Both are needed for the model to receive filtered
    // input.
    input->setFormatter(std::make_shared<IntegerFormatter>());
    input->setDelegate(this);
    input->setAccessibilityLabel(foundation::localized("Phone number", "accessibility"));
    _numberInput = input;
    for (const std::shared_ptr<kit::View>& view : std::vector<std::shared_ptr<kit::View>>{
             _numberDropdown, _divider, _flagEmoji, _countryCodeLabel, _numberInput})
        box->addSubview(view);
    _callMeButton = BlueSubmitButton::create();
    _callMeButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    _errorMessageLabel =
        makePhoneDialogLabel(foundation::localized("There has been an error", "Error message"),
                             "ProximaNova-Regular", 12, Colors::watermelon());
    root->addSubview(box);
    root->addSubview(_errorMessageLabel);
    root->addSubview(_callMeButton);
    // These constraints are kept in members because containerSetAndViewDidLoad and the error
    // updater change them later. Changing a constant keeps the chain of anchors intact, whereas
    // removing a view from it would break the layout.
    _numberDropdownWidth = _numberDropdown->widthAnchor().constraint(60);
    _dividerWidth = _divider->widthAnchor().constraint(1);
    _numberInputWidth = _numberInput->widthAnchor().constraint(180);
    _flagWidth = _flagEmoji->widthAnchor().constraint(0);
    _errorTop = _errorMessageLabel->topAnchor().constraint(box->bottomAnchor(), 0);
    // Left out of the activation list below. The error updater switches it on when there is no
    // message and off when there is one.
    _errorZeroHeight = _errorMessageLabel->heightAnchor().constraint(0);
    // The box has no width constraint: the chain from its leading to its trailing edge sets it. At
    // first that is 60 + 1 + 4 + 0 + 6 + 4 + 180 + 8 = 263 points plus the country code's own
    // width. Downwards, the button hangs 20 points under the error label, so a message pushes it
    // lower.
    kit::LayoutConstraint::activate({
        box->topAnchor().constraint(root->topAnchor(), 20),
        box->centerXAnchor().constraint(root->centerXAnchor()),
        box->heightAnchor().constraint(40),
        _numberDropdown->leadingAnchor().constraint(box->leadingAnchor()),
        _numberDropdown->topAnchor().constraint(box->topAnchor()),
        _numberDropdown->bottomAnchor().constraint(box->bottomAnchor()),
        _numberDropdownWidth,
        _divider->leadingAnchor().constraint(_numberDropdown->trailingAnchor()),
        _divider->topAnchor().constraint(box->topAnchor(), 8),
        box->bottomAnchor().constraint(_divider->bottomAnchor(), 8),
        _dividerWidth,
        _flagEmoji->leadingAnchor().constraint(_divider->trailingAnchor(), 4),
        _flagEmoji->centerYAnchor().constraint(box->centerYAnchor(), 2),
        _flagWidth,
        _countryCodeLabel->leadingAnchor().constraint(_flagEmoji->trailingAnchor(), 6),
        _countryCodeLabel->centerYAnchor().constraint(box->centerYAnchor()),
        _numberInput->leadingAnchor().constraint(_countryCodeLabel->trailingAnchor(), 4),
        _numberInput->centerYAnchor().constraint(box->centerYAnchor()),
        _numberInputWidth,
        box->trailingAnchor().constraint(_numberInput->trailingAnchor(), 8),
        _errorTop,
        _errorMessageLabel->centerXAnchor().constraint(root->centerXAnchor()),
        _callMeButton->topAnchor().constraint(_errorMessageLabel->bottomAnchor(), 20),
        _callMeButton->centerXAnchor().constraint(root->centerXAnchor()),
        _callMeButton->widthAnchor().constraint(200),
        _callMeButton->heightAnchor().constraint(40),
    });
    setView(root);
}

// Connects the model to the views, then narrows the input row to suit the number of countries on
// offer. The constraints it adjusts must already exist from loadView.
void PSTNDialOutViewController::containerSetAndViewDidLoad()
{
    _model = PSTNDialOutViewModel::create(*container());
    // Copied in once as the starting text. From then on the field leads, and each edit is passed
    // to the model by controlTextDidChange.
    _numberInput->setStringValue(_model->phone()->value());
    // Makes the Return key press this button, so a number can be submitted from the keyboard.
    _callMeButton->setKeyEquivalent("\r");
    _callMeButton->text->connect(
        std::optional<std::string>(upperCased(foundation::localized("Call Me", "Call Me"))));
    _callMeButton->enabledProperty->connect(_model->callMeButtonIsEnabled());
    std::weak_ptr<PSTNDialOutViewController> weakSelf =
        std::static_pointer_cast<PSTNDialOutViewController>(shared_from_this());
    _callMeButton->setTarget(weakSelf.lock(), &PSTNDialOutViewController::onClickCallMe);
    auto error = _model->errorMessage();
    // Outside a stack view, a hidden label still takes up its constrained space. With no message
    // the label is therefore forced to zero height and zero gap, which leaves the button 20 points
    // below the box. With a message the height is released to fit the text and the gap becomes 12.
    _updater.keepUpToDate({error}, [weakSelf, error] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        // The error is optional, so it is tested before it is dereferenced. Its presence alone
        // selects the layout.
        if (error->value()) {
            self->_errorMessageLabel->setStringValue(*error->value());
            self->_errorZeroHeight->setActive(false);
            self->_errorTop->setConstant(12);
        } else {
            self->_errorZeroHeight->setActive(true);
            self->_errorTop->setConstant(0);
        }
        self->_errorMessageLabel->setHidden(!error->value());
    });
    auto border = _model->phoneFieldBorderColor();
    _updater.keepUpToDate({border}, [weakSelf, border] {
        if (auto self = weakSelf.lock())
            self->_numberInputBackgroundView->layer()->setBorderColor(border->value());
    });
    _updater.bind(_countryCodeLabel, &kit::TextField::setStringValue, _model->countryCode());
    _updater.bind(_flagEmoji, &kit::TextField::setStringValue, _model->flagEmoji());
    auto dropdownModel = _model->numberDropdownModel();
    _numberDropdown->entries->connect(dropdownModel->numberEntriesProperty());
    _numberDropdown->selectedValue->connect(dropdownModel->selectedNumber());
    // The same round trip as in the dial-in pane: the chosen entry is mapped to a number, the
    // model is told, and the bound flag and country code labels follow the model.
    _numberDropdown->events().valueSelected.subscribe(
        _lifetime, [weakSelf](const std::optional<SimpleDropdownValue>& value) {
            if (auto self = weakSelf.lock())
                self->_model->select(self->_model->numberDropdownModel()->numberFor(value));
        });
    // Read once during setup, so the row's shape is fixed for the life of the pane.
    const auto count = dropdownModel->numberEntries().size();
    // With one country or none there is nothing to choose. The dropdown and divider shrink to zero
    // width and the input grows from 180 to 200 points.
    if (count <= 1) {
        _numberDropdownWidth->setConstant(0);
        _dividerWidth->setConstant(0);
        _numberInputWidth->setConstant(200);
        _numberDropdown->setHidden(true);
    }
    // The flag stands in for the dropdown only when there is exactly one country and it has a
    // flag. Three entries give a 60-point dropdown and no flag; one gives no dropdown and a
    // 41-point flag; none gives neither. In the single-country case the row is 0 + 0 + 4 + 41 + 6
    // + 4 + 200 + 8 = 263 points plus the country code, the same as with a dropdown.
    const bool flagAlone = count == 1 && !_model->flagEmoji()->value().empty();
    _flagWidth->setConstant(flagAlone ? 41 : 0);
    _flagEmoji->setHidden(!flagAlone);
}

// Reads the constraint's constant and not the laid-out frame, so no layout pass is needed first.
// It is 60 with a dropdown and 0 without, and needs loadView to have made the constraint.
kit::CGFloat PSTNDialOutViewController::numberDropdownWidth() const
{
    return _numberDropdownWidth->constant();
}

// Gives 41 when the flag stands alone and 0 otherwise, under the same precondition as
// numberDropdownWidth.
kit::CGFloat PSTNDialOutViewController::flagEmojiContainerWidth() const
{
    return _flagWidth->constant();
}

// Also called directly by the dialog's showTab when this pane is first made, which puts the cursor
// in the number field.
void PSTNDialOutViewController::viewDidAppear()
{
    ContainerPassingViewController::viewDidAppear();
    std::weak_ptr<PSTNDialOutViewController> weakSelf =
        std::static_pointer_cast<PSTNDialOutViewController>(shared_from_this());
    // Focus is requested in a later turn of the main queue. By then the controller may be gone or
    // its view may have no window, so both are checked when the block runs.
    foundation::DispatchQueue::main().async([weakSelf] {
        auto self = weakSelf.lock();
        if (self && self->view()->window())
            self->view()->window()->makeFirstResponder(self->_numberInput.get());
    });
}

void PSTNDialOutViewController::controlTextDidChange(const foundation::Notification& notification)
{
    // The sender is compared by address. Casting to View first matters because a base class part
    // can lie at a different address from the whole object, and two untyped pointers compare equal
    // only if both were taken from the same base.
    if (notification.object.get() == static_cast<const void*>(static_cast<kit::View*>(_numberInput.get())))
        _model->setPhoneNumber(_numberInput->stringValue());
}

void PSTNDialOutViewController::onClickCallMe(kit::Control&)
{
    _model->onClickCallMe();
}

// ---- Phone dialog ---------------------------------------------------------------------------------

void PSTNDialogViewController::loadView()
{
    static const bool reflected = foundation::reflectClass(
        "PSTNDialogViewController", foundation::StoredProperties<PSTNDialogViewController>().add(
                                        "model", &PSTNDialogViewController::_model));
    (void)reflected;
    auto card = makePhoneDialogCard({420, 440}, foundation::localized("Phone audio", "dialog title"), false);
    auto title = makePhoneDialogLabel(foundation::localized("Phone audio", "dialog title"),
                                      "ProximaNova-Semibold", 20, kit::Color::fromBytes(45, 52, 64));
    _tabStrip = std::make_shared<kit::View>();
    _tabStrip->setTranslatesAutoresizingMaskIntoConstraints(false);
    _dialInButton = TabButton::create();
    // The tags double as tab numbers: 0 is dial in and 1 is call me. showTab and the model's
    // selected tab use the same values, so they have to change together.
    _dialInButton->setTag(0);
    _dialInButton->text->connect(
        std::optional<std::string>(upperCased(foundation::localized("Dial In", "tab"))));
    _dialInButton->accessibilityLabel->connect(
        std::optional<std::string>(foundation::localized("Dial In tab", "")));
    _callMeButton = TabButton::create();
    _callMeButton->setTag(1);
    _callMeButton->text->connect(
        std::optional<std::string>(upperCased(foundation::localized("Call Me", "tab"))));
    _callMeButton->accessibilityLabel->connect(
        std::optional<std::string>(foundation::localized("Call Me tab", "")));
    for (const auto& button : {_dialInButton, _callMeButton}) {
        button->setTranslatesAutoresizingMaskIntoConstraints(false);
        _tabStrip->addSubview(button);
    }
    _tabArea = std::make_shared<kit::View>();
    _tabArea->setTranslatesAutoresizingMaskIntoConstraints(false);
    _alreadyOnPhoneButton = UnderlinedButton::create();
    _useComputerButton = UnderlinedButton::create();
    _backButton = SimpleButton::create();
    _closeButton = SimpleButton::make<DialogCloseButton>();
    _closeButton->accessibilityLabel->connect(
        std::optional<std::string>(foundation::localized("Close", "The close button of a dialog")));
    _backButton->accessibilityLabel->connect(
        std::optional<std::string>(foundation::localized("Back", "button")));
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{title, _tabStrip, _tabArea, _alreadyOnPhoneButton,
                                                 _useComputerButton, _backButton, _closeButton}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        card->addSubview(view);
    }
    // These three constraints are kept so that a hidden button or tab strip can also give up its
    // space.
    _useComputerTop = _useComputerButton->topAnchor().constraint(_alreadyOnPhoneButton->bottomAnchor(), 12);
    _useComputerHeight = _useComputerButton->heightAnchor().constraint(kUnderlinedHeight);
    _tabStripHeight = _tabStrip->heightAnchor().constraint(36);
    // The views form one chain from the card's top to its bottom. Its fixed parts are 24 + 16 + 36
    // + 12 + 220 + 12 + 18 + 12 + 18 + 24 = 392 points, plus the title's height. Hiding the
    // computer button takes away 30, its height and the gap above it, and dropping the tab strip
    // takes away 36.
    kit::LayoutConstraint::activate({
        title->topAnchor().constraint(card->topAnchor(), 24),
        title->centerXAnchor().constraint(card->centerXAnchor()),
        _closeButton->topAnchor().constraint(card->topAnchor(), 12),
        card->trailingAnchor().constraint(_closeButton->trailingAnchor(), 12),
        _closeButton->widthAnchor().constraint(24),
        _closeButton->heightAnchor().constraint(24),
        _backButton->topAnchor().constraint(card->topAnchor(), 12),
        _backButton->leadingAnchor().constraint(card->leadingAnchor(), 12),
        _backButton->widthAnchor().constraint(24),
        _backButton->heightAnchor().constraint(24),
        _tabStrip->topAnchor().constraint(title->bottomAnchor(), 16),
        _tabStrip->centerXAnchor().constraint(card->centerXAnchor()),
        _tabStripHeight,
        _dialInButton->leadingAnchor().constraint(_tabStrip->leadingAnchor()),
        _dialInButton->topAnchor().constraint(_tabStrip->topAnchor()),
        _dialInButton->bottomAnchor().constraint(_tabStrip->bottomAnchor()),
        _dialInButton->widthAnchor().constraint(120),
        _callMeButton->leadingAnchor().constraint(_dialInButton->trailingAnchor(), 8),
        _callMeButton->topAnchor().constraint(_tabStrip->topAnchor()),
        _callMeButton->bottomAnchor().constraint(_tabStrip->bottomAnchor()),
        _callMeButton->widthAnchor().constraint(120),
        _tabStrip->trailingAnchor().constraint(_callMeButton->trailingAnchor()),
        _tabArea->topAnchor().constraint(_tabStrip->bottomAnchor(), 12),
        _tabArea->centerXAnchor().constraint(card->centerXAnchor()),
        _tabArea->widthAnchor().constraint(kTabWidth),
        _tabArea->heightAnchor().constraint(220),
        _alreadyOnPhoneButton->topAnchor().constraint(_tabArea->bottomAnchor(), 12),
        _alreadyOnPhoneButton->centerXAnchor().constraint(card->centerXAnchor()),
        _alreadyOnPhoneButton->heightAnchor().constraint(kUnderlinedHeight),
        _useComputerTop,
        _useComputerHeight,
        _useComputerButton->centerXAnchor().constraint(card->centerXAnchor()),
        card->bottomAnchor().constraint(_useComputerButton->bottomAnchor(), 24),
    });
    setView(card);
}

// Styles and wires the buttons, creates the dial-in pane and finally shows the starting tab.
// showTab has to come last because it uses the dial-in view without checking that it exists.
void PSTNDialogViewController::containerSetAndViewDidLoad()
{
    _model = std::make_shared<PSTNDialogViewModel>(*container());
    auto self = std::static_pointer_cast<PSTNDialogViewController>(shared_from_this());
    // Applied to both text links so they cannot drift apart in look. As with the partner link, the
    // font is set before the call that applies it.
    auto styleUnderlined = [](SimpleButton& button, const std::string& text) {
        button.text->connect(std::optional<std::string>(text));
        button.setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 14));
        button.textColor->connect(ButtonStateSet<kit::Color>::all(normalColor(86, 98, 113, 1)));
        button.backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(kit::Color::clear()));
        button.cornerRadius = CornerRadius::manual(0);
        button.updateTextFontAndAlignment();
    };
    styleUnderlined(
        *_alreadyOnPhoneButton,
        foundation::localized("I'm already on the phone", "inmeeting audio selection already on phone"));
    styleUnderlined(*_useComputerButton,
                    foundation::localized("Use computer for audio", "inmeeting PSTN use computer audio"));
    _backButton->icon->connect(ButtonStateSet<std::shared_ptr<kit::Image>>{
        kit::Image::named("dialog_back_arrow"), kit::Image::named("dialog_back_arrow"),
        kit::Image::named("dialog_back_arrow_hover"), kit::Image::named("dialog_back_arrow_hover")});
    _backButton->backgroundColor->connect(
        ButtonStateSet<std::optional<kit::Color>>::all(kit::Color::clear()));
    _backButton->cornerRadius = CornerRadius::manual(0);
    _alreadyOnPhoneButton->setTarget(self, &PSTNDialogViewController::onClickAlreadyOnPhone);
    _useComputerButton->setTarget(self, &PSTNDialogViewController::onClickUseComputer);
    _backButton->setTarget(self, &PSTNDialogViewController::onClickBackButton);
    _closeButton->setTarget(self, &PSTNDialogViewController::dialogCloseButtonClicked);

    std::weak_ptr<PSTNDialogViewController> weakSelf = self;
    auto back = _model->isBackButtonVisible();
    // The back button and the computer audio button exclude each other: whichever value the
    // property has, exactly one of them shows. Hiding alone would leave an empty strip, so the
    // computer button's gap and height are set to 0 as well and restored to 12 and 18 when it
    // returns.
    _updater.keepUpToDate({back}, [weakSelf, back] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        const bool computerVisible = !back->value();
        self->_backButton->setHidden(back->value() == false);
        self->_useComputerButton->setHidden(!computerVisible);
        self->_useComputerTop->setConstant(computerVisible ? 12 : 0);
        self->_useComputerHeight->setConstant(computerVisible ? kUnderlinedHeight : 0);
    });
    // Without dial-out there is nothing to switch to, so the strip is collapsed and its buttons
    // get neither a selection nor a target.
    if (!_model->isPSTNDialOutEnabled()) {
        // The zero height replaces the strip's own.
        _tabStripHeight->setConstant(0);
        _tabStrip->setHidden(true);
    } else {
        // Both buttons follow the same selected-tag property, so one change in the model updates
        // the pair.
        _dialInButton->selectedButtonTag->connect(_model->tabButtonSelected());
        _callMeButton->selectedButtonTag->connect(_model->tabButtonSelected());
        _dialInButton->setTarget(self, &PSTNDialogViewController::tabButtonSelected);
        _callMeButton->setTarget(self, &PSTNDialogViewController::tabButtonSelected);
    }
    // Dial in is made at once, whichever tab shows first; call me the first time it shows.
    if (_model->isPartnerIntegrated())
        _dialIn = std::make_shared<PSTNDialInPartnerIntegratedViewController>();
    else
        _dialIn = std::make_shared<PSTNDialInViewController>();
    // The member's type does not expose the container, hence the cast. Its result is used
    // unchecked, so any other pane type created above must also derive from ContainerAware. The
    // container is handed over before the view is first asked for.
    std::dynamic_pointer_cast<ContainerAware>(_dialIn)->setContainer(container());
    addChild(_dialIn);
    _tabArea->addSubview(_dialIn->view());
    _dialIn->view()->setTranslatesAutoresizingMaskIntoConstraints(false);
    pin(_dialIn->view(), *_tabArea);
    // The starting tab comes from the model. If it is 1, the call me pane is built during this
    // call.
    showTab(_model->tabButtonSelected()->value());
}

void PSTNDialogViewController::showTab(int tab)
{
    // The pane is made on its first showing and then kept, so a number typed into it is still
    // there after switching tabs.
    if (tab == 1 && !_dialOut) {
        auto dialOut = std::make_shared<PSTNDialOutViewController>();
        dialOut->setContainer(container());
        _dialOut = dialOut;
        addChild(_dialOut);
        _tabArea->addSubview(_dialOut->view());
        _dialOut->view()->setTranslatesAutoresizingMaskIntoConstraints(false);
        pin(_dialOut->view(), *_tabArea);
        // The pane joins a dialog that may already be on screen, so its appearance step is run by
        // hand. This happens only on creation, not each time the tab is shown again.
        _dialOut->viewDidAppear();
    }
    _shownTab = tab;
    // Visibility follows the tab number alone. The call me view is touched only if it exists, as
    // it may never have been opened.
    _dialIn->view()->setHidden(tab != 0);
    if (_dialOut)
        _dialOut->view()->setHidden(tab != 1);
}

// The model is told first, which updates the button highlights through the connected property. The
// pane is then switched explicitly, because no updater ties the visible pane to that property.
void PSTNDialogViewController::tabButtonSelected(kit::Control& sender)
{
    _model->selectedTabButton(sender.tag());
    showTab(sender.tag());
}

// This handler and the three after it only forward to the model. None of them closes the dialog or
// changes a view here.
void PSTNDialogViewController::onClickAlreadyOnPhone(kit::Control&)
{
    _model->alreadyOnPhone();
}

void PSTNDialogViewController::onClickUseComputer(kit::Control&)
{
    _model->useComputerAudio();
}

void PSTNDialogViewController::onClickBackButton(kit::Control&)
{
    _model->back();
}

void PSTNDialogViewController::dialogCloseButtonClicked(kit::Control&)
{
    _model->dialogCloseButtonClicked();
}

} // namespace app
