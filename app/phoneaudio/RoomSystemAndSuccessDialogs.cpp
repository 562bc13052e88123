/*
 * Builds and drives two dialogs: one that pairs a room system by a five-box code, and one that
 * reports a finished audio choice. In both, loadView creates the views and fixed constraints, and
 * containerSetAndViewDidLoad then creates the view model and binds it to those views, so the order
 * cannot be swapped. In the pairing dialog, text flows from the boxes into the model's passcode,
 * while focus takes a detour: handlers write the wanted tag to the model, and an observer of that
 * tag moves the first responder. A shared edit flag keeps the end-editing callback from undoing
 * such a move. The success dialog swaps its spinner for a check mark once, when the model makes
 * the mark visible.
 */
#include "app/phoneaudio/RoomSystemAndSuccessDialogs.h"

#include "app/phoneaudio/PhoneDialogParts.h"
#include "app/ui/controls/CloseButton.h"
#include "app/ui/controls/RoomSystemTextField.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/controls/SpinnerButton.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/controls/WaveAnimation.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/LayerAnchoring.h"
#include "app/ui/foundation/SpinnerAnimation.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/Text.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/MotionAnimation.h"
#include "platform/kit/layers/MotionAnimator.h"
#include "platform/kit/layers/MotionProperty.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

namespace app {

namespace {

} // namespace

// ---- Room-system pairing --------------------------------------------------------------------------

void JoinWithRoomSystemDialogViewController::loadView()
{
    // A function-local static is initialised once, so the class is registered on the first load
    // and later instances skip it. The cast to void below only silences the unused variable.
    static const bool reflected =
        foundation::reflectClass("JoinWithRoomSystemDialogViewController",
                                 foundation::StoredProperties<JoinWithRoomSystemDialogViewController>().add(
                                     "model", &JoinWithRoomSystemDialogViewController::_model));
    (void)reflected;
    auto card =
        makePhoneDialogCard({440, 330}, foundation::localized("Pair with a room system", "dialog title"));
    auto title = makePhoneDialogLabel(foundation::localized("Pair with a room system", "dialog title"),
                                      "ProximaNova-Semibold", 20, kit::Color::fromBytes(45, 52, 64));
    auto instructions =
        makePhoneDialogLabel(foundation::localized("Call this address from the room system:", "pairing"),
                             "ProximaNova-Regular", 13, kit::Color::fromBytes(86, 98, 113));
    _ipAddressLabel = makePhoneDialogLabel("", "ProximaNova-Semibold", 16, kit::Color::fromBytes(45, 52, 64));
    auto codeCaption = makePhoneDialogLabel(foundation::localized("Then enter the code it shows:", "pairing"),
                                            "ProximaNova-Regular", 13, kit::Color::fromBytes(86, 98, 113));
    _passCodeTextFieldsSuperView = std::make_shared<kit::View>();
    _passCodeTextFieldsSuperView->setTranslatesAutoresizingMaskIntoConstraints(false);
    std::shared_ptr<kit::View> previous;
    // Tags run from 1 to 5 and are how the model and this controller name a box. Changing the
    // count also means changing the upper limit of 5 in controlTextDidChange.
    for (int tag = 1; tag <= 5; ++tag) {
        auto box = RoomSystemTextField::create();
        box->setTag(tag);
        box->setEditable(true);
        box->setAlignment(kit::TextAlignment::center);
        box->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 22));
        box->setTranslatesAutoresizingMaskIntoConstraints(false);
        box->setDelegate(this);
        box->setAccessibilityLabel(foundation::localized("Pairing code character", "accessibility") + " " +
                                   std::to_string(tag));
        _passCodeTextFieldsSuperView->addSubview(box);
        // The row view has no size of its own: its top and bottom are tied to each box, which
        // makes it 48 high. The first box starts at the row's leading edge and each later one 10
        // after its neighbour.
        kit::LayoutConstraint::activate({
            box->widthAnchor().constraint(44),
            box->heightAnchor().constraint(48),
            box->topAnchor().constraint(_passCodeTextFieldsSuperView->topAnchor()),
            _passCodeTextFieldsSuperView->bottomAnchor().constraint(box->bottomAnchor()),
            previous ? box->leadingAnchor().constraint(previous->trailingAnchor(), 10)
                     : box->leadingAnchor().constraint(_passCodeTextFieldsSuperView->leadingAnchor()),
        });
        previous = box;
    }
    // Ties the row's end to the last box, giving a width of 5 × 44 + 4 × 10 = 260. Without it the
    // row's width would be open and centring it in the card would not centre the boxes.
    _passCodeTextFieldsSuperView->trailingAnchor().constraint(previous->trailingAnchor())->setActive(true);
    _errorLabel = makePhoneDialogLabel("", "ProximaNova-Regular", 12, Colors::watermelon());
    _pairButton = SpinnerButton::create();
    _pairButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    _closeButton = SimpleButton::make<DialogCloseButton>();
    _closeButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    _closeButton->accessibilityLabel->connect(
        std::optional<std::string>(foundation::localized("Close", "The close button of a dialog")));
    // The views join the card before the constraints below are activated, because those relate
    // them to the card and to one another and need a common ancestor.
    for (const std::shared_ptr<kit::View>& view : std::vector<std::shared_ptr<kit::View>>{
             title, instructions, _ipAddressLabel, codeCaption, _passCodeTextFieldsSuperView, _errorLabel,
             _pairButton, _closeButton})
        card->addSubview(view);
    // Starts collapsed at zero height and is kept in a member so that shouldShowPairingFailedError
    // can open it. The pair button hangs from the label's bottom edge, so it moves down by the
    // same amount.
    _invalidPairCodeHeightConstraint = _errorLabel->heightAnchor().constraint(0);
    kit::LayoutConstraint::activate({
        title->topAnchor().constraint(card->topAnchor(), 28),
        title->centerXAnchor().constraint(card->centerXAnchor()),
        _closeButton->topAnchor().constraint(card->topAnchor(), 12),
        card->trailingAnchor().constraint(_closeButton->trailingAnchor(), 12),
        _closeButton->widthAnchor().constraint(24),
        _closeButton->heightAnchor().constraint(24),
        instructions->topAnchor().constraint(title->bottomAnchor(), 16),
        instructions->centerXAnchor().constraint(card->centerXAnchor()),
        _ipAddressLabel->topAnchor().constraint(instructions->bottomAnchor(), 4),
        _ipAddressLabel->centerXAnchor().constraint(card->centerXAnchor()),
        codeCaption->topAnchor().constraint(_ipAddressLabel->bottomAnchor(), 14),
        codeCaption->centerXAnchor().constraint(card->centerXAnchor()),
        _passCodeTextFieldsSuperView->topAnchor().constraint(codeCaption->bottomAnchor(), 10),
        _passCodeTextFieldsSuperView->centerXAnchor().constraint(card->centerXAnchor()),
        _errorLabel->topAnchor().constraint(_passCodeTextFieldsSuperView->bottomAnchor(), 6),
        _errorLabel->centerXAnchor().constraint(card->centerXAnchor()),
        _invalidPairCodeHeightConstraint,
        _pairButton->topAnchor().constraint(_errorLabel->bottomAnchor(), 14),
        _pairButton->centerXAnchor().constraint(card->centerXAnchor()),
        _pairButton->widthAnchor().constraint(240),
        _pairButton->heightAnchor().constraint(40),
    });
    setView(card);
}

void JoinWithRoomSystemDialogViewController::containerSetAndViewDidLoad()
{
    // Dereferences the container, so this must not run before one is set. Everything below reads
    // the new model.
    _model = JoinWithRoomSystemDialogViewModel::create(*container());
    // Read once, unlike the error message on the next line, which is bound and follows the model.
    _ipAddressLabel->setStringValue(_model->roomSystemIPAddress());
    _updater.bind(_errorLabel, &kit::TextField::setStringValue, _model->errorMessage());
    auto& inner = *_pairButton->button();
    inner.setFont(kit::Font::requiredNamed("ProximaNova-Bold", 14));
    inner.paddingX = 10;
    inner.updateTextFontAndAlignment();
    inner.text->connect(_model->pairRoomSystemButtonText());
    inner.enabledProperty->connect(_model->enablePairWithRoomSystem());
    _pairButton->loadingState->connect(_model->pairWithRoomSystemLoadingState());
    // The carriage return makes the Return key press this button.
    inner.setKeyEquivalent("\r");
    auto self = std::static_pointer_cast<JoinWithRoomSystemDialogViewController>(shared_from_this());
    inner.setTarget(self, &JoinWithRoomSystemDialogViewController::pairRoomSystemClicked);
    inner.accessibilityLabel->connect(
        std::optional<std::string>(foundation::localized("Pair with Room System", "")));
    _closeButton->setTarget(self, &JoinWithRoomSystemDialogViewController::closeButtonClicked);

    // The observers below are held by _updater, a member of this controller. Capturing a strong
    // pointer in them would form a cycle and keep the dialog alive.
    std::weak_ptr<JoinWithRoomSystemDialogViewController> weakSelf = self;
    // Walks the boxes in the order loadView added them and skips subviews of other types. That
    // order matters, because the passcode is later joined in the order of _passCodeTextFields.
    for (const auto& subview : _passCodeTextFieldsSuperView->subviews()) {
        auto box = std::dynamic_pointer_cast<RoomSystemTextField>(subview);
        if (!box)
            continue;
        const int tag = box->tag();
        // The error state wins over focus. With focus on 3 and no error, box 3 gets the paradise
        // colour and the other four martinGrey; in the error state all five turn watermelon. The
        // tag is captured by value, so the closure does not hold the box.
        box->borderColor()->connect(talvo::DerivedProperty<kit::Color>::create(
            _model->textFieldTagInFocus(), _model->textFieldState(),
            [tag](int focus, RoomSystemTextFieldPairedState state) {
                if (state == RoomSystemTextFieldPairedState::error)
                    return Colors::watermelon();
                return focus == tag ? Colors::paradise() : Colors::martinGrey();
            }));
        _passCodeTextFields.push_back(box);
    }
    auto focus = _model->textFieldTagInFocus();
    // The one place that turns the model's focus tag into real keyboard focus. A tag without a
    // box, such as 0 or 6, finds nothing and leaves the first responder alone, as does a box that
    // is not yet in a window.
    _updater.keepUpToDate({focus}, [weakSelf, focus] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        auto box = self->nextToBeHighlightedTextField(focus->value());
        if (box && box->window())
            box->window()->makeFirstResponder(box.get());
    });
    auto failed = _model->roomSystemPairingFailed();
    _updater.keepUpToDate({failed}, [weakSelf, failed] {
        if (auto self = weakSelf.lock())
            self->shouldShowPairingFailedError(failed->value());
    });
}

void JoinWithRoomSystemDialogViewController::viewDidAppear()
{
    ContainerPassingViewController::viewDidAppear();
    std::weak_ptr<JoinWithRoomSystemDialogViewController> weakSelf =
        std::static_pointer_cast<JoinWithRoomSystemDialogViewController>(shared_from_this());
    // Focus is set in a later turn of the main queue, after the current appearance handling has
    // returned. The dialog may be gone by then, hence the weak pointer, and the emptiness check
    // guards the call to front().
    foundation::DispatchQueue::main().async([weakSelf] {
        auto self = weakSelf.lock();
        if (!self || self->_passCodeTextFields.empty())
            return;
        auto& first = self->_passCodeTextFields.front();
        if (first->window())
            first->window()->makeFirstResponder(first.get());
        // The model is told as well, so that the border colours, which depend on its tag, agree
        // with the box that has the keyboard.
        self->_model->updateInFocusTextFieldTag(1);
    });
}

kit::CGFloat JoinWithRoomSystemDialogViewController::errorRowHeight() const
{
    // Reports the constraint's constant, 0 when collapsed and 20 when a failure is shown. Needs
    // loadView to have run, since the constraint is null before that.
    return _invalidPairCodeHeightConstraint->constant();
}

std::shared_ptr<RoomSystemTextField>
JoinWithRoomSystemDialogViewController::nextToBeHighlightedTextField(int tag) const
{
    std::shared_ptr<RoomSystemTextField> found;
    // Returns null when no box has the tag. Tags are unique, so running on after a match does not
    // change the result.
    for (const auto& box : _passCodeTextFields) {
        if (box->tag() == tag)
            found = box;
    }
    return found;
}

RoomSystemTextField*
JoinWithRoomSystemDialogViewController::boxOf(const foundation::Notification& notification) const
{
    for (const auto& box : _passCodeTextFields) {
        // The comparison is between untyped addresses, and a base subobject may sit at a different
        // address from the whole object. The box is therefore converted to kit::View first, which
        // matches only if the notification's object was also stored as a kit::View pointer.
        if (notification.object.get() == static_cast<const void*>(static_cast<kit::View*>(box.get())))
            return box.get();
    }
    return nullptr;
}

// Asks the model to move focus one box back or forward, starting from the box being edited. From
// box 3 it requests 2 or 4. If no box is being edited, or there is no window, it starts from 1.
// The result is not limited here, so going back from box 1 requests 0.
void JoinWithRoomSystemDialogViewController::focusNextTextField(bool goToPrevious)
{
    int tag = 1;
    auto* window = view()->window();
    for (const auto& box : _passCodeTextFields) {
        // While a field is being edited, the first responder is its field editor and not the field
        // itself, so the editor is what has to be compared.
        auto* editor = box->currentEditor();
        if (window && editor && window->firstResponder() == static_cast<kit::Responder*>(editor))
            tag = box->tag();
    }
    // Must be set before the tag changes. Moving the first responder ends editing in the old box,
    // and controlTextDidEndEditing would otherwise write the old tag back to the model.
    _textfieldEdited = true;
    _model->updateInFocusTextFieldTag(goToPrevious ? tag - 1 : tag + 1);
}

// Decides whether Delete has already done its work. If box 3 holds "7", the first Delete empties
// it and controlTextDidChange sets the flag, so this only clears the flag and focus stays. A
// second Delete changes no text, finds the flag clear and moves to box 2.
void JoinWithRoomSystemDialogViewController::autoFocusTextFieldDuringDelete()
{
    if (_textfieldEdited)
        _textfieldEdited = false;
    else
        focusNextTextField(true);
}

// Works on key up because the field has handled the key press by then, so the flag already tells
// whether Delete changed any text. The event goes on to the base class for every key, handled here
// or not.
void JoinWithRoomSystemDialogViewController::keyUp(const kit::Event& event)
{
    switch (event.keyCode()) {
    case kLeftArrow:
        focusNextTextField(true);
        break;
    case kRightArrow:
        focusNextTextField(false);
        break;
    case kDelete:
        autoFocusTextFieldDuringDelete();
        break;
    default:
        break;
    }
    ContainerPassingViewController::keyUp(event);
}

void JoinWithRoomSystemDialogViewController::controlTextDidBeginEditing(const foundation::Notification&)
{
    // Marks the session as an edit, so that its end does not report this box as the one in focus.
    _textfieldEdited = true;
}

// Keeps a box to one character, refreshes the passcode and moves focus onward. An emptied box
// refreshes the passcode but keeps the focus, leaving the step back to the next Delete.
void JoinWithRoomSystemDialogViewController::controlTextDidChange(
    const foundation::Notification& notification)
{
    auto* box = boxOf(notification);
    if (!box)
        return;
    _textfieldEdited = true;
    std::string text = box->stringValue();
    if (text.empty()) {
        updatePasscodeFromTextFieldInput();
        return;
    }
    if (foundation::Text::utf16Length(text) > 1) {
        // A character typed behind the one in the box replaces it.
        auto first = foundation::Text::decodeScalar(text, 0);
        // Typing 7 behind 4 gives "47", which becomes "7". The cut uses the first character's byte
        // length because the string is indexed in bytes; the fallback of 1 makes sure something is
        // removed when decoding reports a length of zero.
        box->setStringValue(text.substr(first.byteLength == 0 ? 1 : first.byteLength));
    }
    // Box 2 leads to 3, while box 5 stays at 5 and never asks for a sixth.
    const int target = std::min(box->tag() + 1, 5);
    // The passcode goes out before the focus tag, since changing the tag can move the first
    // responder and set off the end-editing callback.
    updatePasscodeFromTextFieldInput();
    _model->updateInFocusTextFieldTag(target);
}

// Reports the box to the model only when no typing or requested move was flagged. The flag is
// cleared in either case, even if the notification matches no box, so the next editing session
// starts fresh.
void JoinWithRoomSystemDialogViewController::controlTextDidEndEditing(
    const foundation::Notification& notification)
{
    auto* box = boxOf(notification);
    if (box && !_textfieldEdited)
        _model->updateInFocusTextFieldTag(box->tag());
    _textfieldEdited = false;
}

// Joins the boxes in order, with empty ones adding nothing: "1", "" and "3" followed by two empty
// boxes give "13". The model receives the whole code each time, not a single changed character.
void JoinWithRoomSystemDialogViewController::updatePasscodeFromTextFieldInput()
{
    std::string code;
    for (const auto& box : _passCodeTextFields)
        code += box->stringValue();
    _model->updatePasscode(code);
}

// Switches the failure display both ways. The row's height opens to 20 or closes to 0, while the
// message text arrives separately through its binding. The state is set on each box and also on
// the model, because the border colours are derived from the model's copy.
void JoinWithRoomSystemDialogViewController::shouldShowPairingFailedError(bool failed)
{
    _invalidPairCodeHeightConstraint->setConstant(failed ? 20 : 0);
    const auto state =
        failed ? RoomSystemTextFieldPairedState::error : RoomSystemTextFieldPairedState::normal;
    for (const auto& box : _passCodeTextFields)
        box->state = state;
    _model->updateTextFieldState(state);
}

void JoinWithRoomSystemDialogViewController::pairRoomSystemClicked(kit::Control&)
{
    // Nothing is returned here; the outcome comes back through the loading state and the
    // pairing-failed property observed above.
    _model->pairWithRoomSystem();
}

void JoinWithRoomSystemDialogViewController::closeButtonClicked(kit::Control&)
{
    _model->dismissDialog();
}

// ---- Audio-selection success ----------------------------------------------------------------------

void AudioSelectionSuccessDialogViewController::loadView()
{
    static const bool reflected = foundation::reflectClass(
        "AudioSelectionSuccessDialogViewController",
        foundation::StoredProperties<AudioSelectionSuccessDialogViewController>().add(
            "model", &AudioSelectionSuccessDialogViewController::_model));
    (void)reflected;
    auto card = makePhoneDialogCard({380, 300}, foundation::localized("Audio connected", "dialog title"));
    _loadingView = std::make_shared<kit::View>();
    _loadingView->setTranslatesAutoresizingMaskIntoConstraints(false);
    _loadingView->setWantsLayer(true);
    _waveAnimation = WaveAnimation::create(kit::Rect{{0, 0}, {140, 140}});
    _waveAnimation->setTranslatesAutoresizingMaskIntoConstraints(false);
    _loadingSpinner = std::make_shared<SpinnerAnimation>(kit::Rect{{0, 0}, {32, 32}});
    _loadingSpinner->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Only the wave and the spinner live inside _loadingView. The icon, check mark and message are
    // added to the card instead, so fading out _loadingView leaves them visible.
    _loadingView->addSubview(_waveAnimation);
    _loadingView->addSubview(_loadingSpinner);
    _connectionIcon = kit::ImageView::imageView(nullptr);
    _connectionIcon->setTranslatesAutoresizingMaskIntoConstraints(false);
    _checkmark = kit::ImageView::imageView(kit::Image::named("green_checkmark"));
    _checkmark->setTranslatesAutoresizingMaskIntoConstraints(false);
    _checkmark->setAccessibilityRole(kit::AccessibilityRole::image);
    _checkmark->setAccessibilityLabel(foundation::localized("Connected", "accessibility"));
    _messageLabel = kit::TextField::wrappingLabelWithString("");
    _messageLabel->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 15));
    _messageLabel->setTextColor(kit::Color::fromBytes(45, 52, 64));
    _messageLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    _messageLabel->setAlignment(kit::TextAlignment::center);
    // Equal to the label's width constraint below, so the wrapped height is worked out for the
    // width really used. Change both together.
    _messageLabel->setPreferredMaxLayoutWidth(320);
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{_loadingView, _connectionIcon, _checkmark, _messageLabel})
        card->addSubview(view);
    // The 32-high spinner sits at the bottom of the 140-high loading view, so its centre is 16
    // above that edge, 124 from the top. The check mark's centre uses the same offset of -16,
    // which makes it appear exactly where the spinner was.
    kit::LayoutConstraint::activate({
        _loadingView->topAnchor().constraint(card->topAnchor(), 20),
        _loadingView->centerXAnchor().constraint(card->centerXAnchor()),
        _loadingView->widthAnchor().constraint(140),
        _loadingView->heightAnchor().constraint(140),
        _waveAnimation->topAnchor().constraint(_loadingView->topAnchor()),
        _waveAnimation->leadingAnchor().constraint(_loadingView->leadingAnchor()),
        _waveAnimation->widthAnchor().constraint(140),
        _waveAnimation->heightAnchor().constraint(140),
        _loadingSpinner->centerXAnchor().constraint(_loadingView->centerXAnchor()),
        _loadingSpinner->bottomAnchor().constraint(_loadingView->bottomAnchor()),
        _loadingSpinner->widthAnchor().constraint(32),
        _loadingSpinner->heightAnchor().constraint(32),
        _connectionIcon->centerXAnchor().constraint(_loadingView->centerXAnchor()),
        _connectionIcon->centerYAnchor().constraint(_loadingView->centerYAnchor(), -10),
        _connectionIcon->widthAnchor().constraint(64),
        _connectionIcon->heightAnchor().constraint(64),
        _checkmark->centerXAnchor().constraint(_loadingView->centerXAnchor()),
        _checkmark->centerYAnchor().constraint(_loadingView->bottomAnchor(), -16),
        _checkmark->widthAnchor().constraint(28),
        _checkmark->heightAnchor().constraint(28),
        _messageLabel->topAnchor().constraint(_loadingView->bottomAnchor(), 20),
        _messageLabel->centerXAnchor().constraint(card->centerXAnchor()),
        _messageLabel->widthAnchor().constraint(320),
    });
    setView(card);
}

void AudioSelectionSuccessDialogViewController::containerSetAndViewDidLoad()
{
    _model = AudioSelectionSuccessDialogViewModel::create(*container());
    std::weak_ptr<AudioSelectionSuccessDialogViewController> weakSelf =
        std::static_pointer_cast<AudioSelectionSuccessDialogViewController>(shared_from_this());
    auto icon = _model->connectionIcon();
    _updater.keepUpToDate({icon}, [weakSelf, icon] {
        // An empty name clears the image instead of looking one up.
        if (auto self = weakSelf.lock())
            self->_connectionIcon->setImage(icon->value().empty() ? nullptr
                                                                  : kit::Image::named(icon->value()));
    });
    _updater.bind(_messageLabel, &kit::TextField::setStringValue, _model->message());
    // Requested before the observer below is registered, because animateCheckmark can scale the
    // mark only if it has a layer.
    _checkmark->setWantsLayer(true);
    auto visible = _model->checkmarkVisible();
    _updater.keepUpToDate({visible}, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->updateCheckmark();
    });
}

void AudioSelectionSuccessDialogViewController::viewDidAppear()
{
    ContainerPassingViewController::viewDidAppear();
    _waveAnimation->animate(true);
    // The model may make the check mark visible before the dialog appears. The spinner is then
    // already gone and must not be started.
    if (!_spinnerRemoved)
        _loadingSpinner->start();
}

// Shows or hides the mark on every change, but swaps out the spinner only the first time it
// becomes visible. If the mark is later hidden and shown again, it returns without animation and
// the spinner stays away.
void AudioSelectionSuccessDialogViewController::updateCheckmark()
{
    const bool visible = _model->checkmarkVisible()->value();
    _checkmark->setHidden(!visible);
    if (!visible || _spinnerRemoved)
        return;
    _loadingSpinner->stop();
    _loadingSpinner->removeFromSuperview();
    // Acts as a latch: it is never reset, which is what limits the animation to one run and what
    // viewDidAppear checks.
    _spinnerRemoved = true;
    animateCheckmark();
}

// Cross-fades the loading view and the check mark while the mark springs up to full size. Both
// fades use the key "alpha" but act on different views.
void AudioSelectionSuccessDialogViewController::animateCheckmark()
{
    auto& animator = kit::MotionAnimator::shared();
    auto fadeOut = kit::MotionBasicAnimation::make(kit::MotionProperty::viewAlpha());
    fadeOut->setFromValue(1.0);
    fadeOut->setToValue(0.0);
    animator.add(_loadingView, fadeOut, "alpha");
    auto fadeIn = kit::MotionBasicAnimation::make(kit::MotionProperty::viewAlpha());
    fadeIn->setFromValue(0.0);
    fadeIn->setToValue(1.0);
    animator.add(std::static_pointer_cast<kit::View>(_checkmark), fadeIn, "alpha");
    // Without a layer the mark still fades in and only the spring is skipped. Scaling works around
    // the layer's anchor point, so that is centred first; otherwise the mark would drift as it
    // grows from 28 × 0.25 = 7 to 28 across.
    if (auto layer = _checkmark->layer()) {
        centerAnchorPoint(*layer);
        auto spring = kit::MotionSpringAnimation::make(kit::MotionProperty::layerScaleXY());
        spring->setFromValue(kit::Size{0.25, 0.25});
        spring->setToValue(kit::Size{1, 1});
        spring->springBounciness = 16;
        spring->springSpeed = 12;
        animator.add(layer, spring, "scale");
    }
}

} // namespace app
