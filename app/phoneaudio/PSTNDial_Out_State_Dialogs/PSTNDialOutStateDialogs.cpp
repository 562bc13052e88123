/*
 * Builds and runs the dialogs shown while a call-me request is in progress or has failed. Each
 * controller works in stages: loadView() creates the card and its controls without any call data,
 * and containerSetAndViewDidLoad() creates the view model from the container, fills in texts and
 * connects the button. The calling dialog adds a third stage, starting its wave once the view has
 * appeared. Calling and connecting share one implementation, which branches on the virtual
 * connecting(). Clicks are passed to the view model, and no code here closes a dialog.
 */
#include "app/phoneaudio/PSTNDial_Out_State_Dialogs/PSTNDialOutStateDialogs.h"

#include "app/phoneaudio/PhoneDialogParts.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/controls/WaveAnimation.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/SpinnerAnimation.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

namespace {

} // namespace

// Leaves the number and subtitle empty, as the model that supplies the number does not exist yet.
// Every control that containerSetAndViewDidLoad() uses must be created here.
void PSTNDialOutCallingViewController::loadView()
{
    // A function-local static registers the class once, at the first load, however many dialogs
    // are opened. The connecting subclass runs this code too and shares the registration.
    static const bool reflected =
        foundation::reflectClass("PSTNDialOutCallingViewController",
                                 foundation::StoredProperties<PSTNDialOutCallingViewController>().add(
                                     "model", &PSTNDialOutCallingViewController::_model));
    (void)reflected;
    // The same text goes to the card and to the visible title label, so both change together.
    const auto title = connecting() ? foundation::localized("Connecting…", "dial-out dialog title")
                                    : foundation::localized("Calling…", "dial-out dialog title");
    auto card = makePhoneDialogCard({380, 330}, title);
    _waveAnimation = WaveAnimation::create(kit::Rect{{0, 0}, {120, 120}});
    // Without this, constraints derived from the initial frame would compete with the explicit
    // ones below.
    _waveAnimation->setTranslatesAutoresizingMaskIntoConstraints(false);
    _titleLabel = makePhoneDialogLabel(title, "ProximaNova-Semibold", 20, kit::Color::fromBytes(45, 52, 64));
    _numberLabel = makePhoneDialogLabel("", "ProximaNova-Regular", 16, kit::Color::fromBytes(86, 98, 113));
    // Tells assistive technology what the number means, since the label's own text is just the
    // digits.
    _numberLabel->setAccessibilityLabel(foundation::localized("Number being called", "accessibility"));
    _subtitleLabel = kit::TextField::wrappingLabelWithString("");
    _subtitleLabel->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 12));
    _subtitleLabel->setTextColor(kit::Color::fromBytes(86, 98, 113));
    _subtitleLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    _subtitleLabel->setAlignment(kit::TextAlignment::center);
    // Matches the 300-point width constraint below. The label works out its wrapped height from
    // this value, so change the two together or the text may be clipped or leave a gap.
    _subtitleLabel->setPreferredMaxLayoutWidth(300);
    _cancelCallButton = PinkSubmitButton::create();
    _cancelCallButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The views join the card before any constraint is activated, because a constraint between two
    // views needs a common ancestor. The element type is spelled out since the list mixes several
    // control classes.
    for (const std::shared_ptr<kit::View>& view : std::vector<std::shared_ptr<kit::View>>{
             _waveAnimation, _titleLabel, _numberLabel, _subtitleLabel, _cancelCallButton})
        card->addSubview(view);
    // Content is stacked from the top and the button is pinned to the bottom. In a card 330 high
    // the title starts at 20 + 120 + 8 = 148 and the button at 330 - 24 - 40 = 266, leaving 118
    // for three labels and the gaps of 6 and 8. A longer subtitle translation has to fit there, as
    // nothing ties the subtitle to the button.
    kit::LayoutConstraint::activate({
        _waveAnimation->topAnchor().constraint(card->topAnchor(), 20),
        _waveAnimation->centerXAnchor().constraint(card->centerXAnchor()),
        _waveAnimation->widthAnchor().constraint(120),
        _waveAnimation->heightAnchor().constraint(120),
        _titleLabel->topAnchor().constraint(_waveAnimation->bottomAnchor(), 8),
        _titleLabel->centerXAnchor().constraint(card->centerXAnchor()),
        _numberLabel->topAnchor().constraint(_titleLabel->bottomAnchor(), 6),
        _numberLabel->centerXAnchor().constraint(card->centerXAnchor()),
        _subtitleLabel->topAnchor().constraint(_numberLabel->bottomAnchor(), 8),
        _subtitleLabel->centerXAnchor().constraint(card->centerXAnchor()),
        _subtitleLabel->widthAnchor().constraint(300),
        card->bottomAnchor().constraint(_cancelCallButton->bottomAnchor(), 24),
        _cancelCallButton->centerXAnchor().constraint(card->centerXAnchor()),
        _cancelCallButton->widthAnchor().constraint(200),
        _cancelCallButton->heightAnchor().constraint(40),
    });
    // The spinner exists just for the connecting form; elsewhere the pointer stays null. Added
    // after the wave, it is drawn on top, centred with (120 - 32) / 2 = 44 points on each side.
    if (connecting()) {
        _loadingSpinner = std::make_shared<SpinnerAnimation>(kit::Rect{{0, 0}, {32, 32}});
        _loadingSpinner->setTranslatesAutoresizingMaskIntoConstraints(false);
        card->addSubview(_loadingSpinner);
        kit::LayoutConstraint::activate({
            _loadingSpinner->centerXAnchor().constraint(_waveAnimation->centerXAnchor()),
            _loadingSpinner->centerYAnchor().constraint(_waveAnimation->centerYAnchor()),
            _loadingSpinner->widthAnchor().constraint(32),
            _loadingSpinner->heightAnchor().constraint(32),
        });
    }
    setView(card);
}

// Needs the container to be set, because the model is built from it; that is why this work is not
// done in loadView().
void PSTNDialOutCallingViewController::containerSetAndViewDidLoad()
{
    _model = std::make_shared<PSTNDialOutCallingViewModel>(*container());
    // Read once, so the label does not follow later changes in the model. Code "+1" and number
    // "202.555.0123" give "+1 202.555.0123".
    _numberLabel->setStringValue(_model->countryCode() + " " + _model->phoneNumber());
    // While connecting, the hint to check the number would be out of place, so the subtitle stays
    // empty; its constraints remain and the layout is the same.
    if (!connecting())
        _subtitleLabel->setStringValue(foundation::localized(
            "Please verify your phone number and try again if your phone is not ringing.",
            "Check again message"));
    if (_loadingSpinner)
        _loadingSpinner->start();
    // Upper-casing comes after the lookup, so the translation key stays "Cancel Call" and the
    // translated text is what gets capitalised.
    _cancelCallButton->text->connect(
        std::optional<std::string>(upperCased(foundation::localized("Cancel Call", "Cancel Call"))));
    // The cast recovers the type that the handler belongs to. It is also valid for the connecting
    // subclass, which inherits the handler. shared_from_this() requires the controller to be owned
    // by a shared_ptr.
    _cancelCallButton->setTarget(
        std::static_pointer_cast<PSTNDialOutCallingViewController>(shared_from_this()),
        &PSTNDialOutCallingViewController::onClickCancelCall);
}

void PSTNDialOutCallingViewController::viewDidAppear()
{
    ContainerPassingViewController::viewDidAppear();
    _waveAnimation->animate(true);
}

// _model is set before the button gets its target, so a click cannot arrive while it is null.
void PSTNDialOutCallingViewController::onClickCancelCall(kit::Control&)
{
    _model->onClickCancelCall();
}

// Title and text are final here, so they stay local and the card keeps them alive; the button is a
// member because its caption and target are set later.
void PSTNDialOutDisconnectedViewController::loadView()
{
    static const bool reflected =
        foundation::reflectClass("PSTNDialOutDisconnectedViewController",
                                 foundation::StoredProperties<PSTNDialOutDisconnectedViewController>().add(
                                     "model", &PSTNDialOutDisconnectedViewController::_model));
    (void)reflected;
    const auto title = foundation::localized("Call disconnected", "dial-out dialog title");
    auto card = makePhoneDialogCard({380, 200}, title);
    auto titleLabel =
        makePhoneDialogLabel(title, "ProximaNova-Semibold", 20, kit::Color::fromBytes(45, 52, 64));
    auto text = makePhoneDialogLabel(
        foundation::localized("We could not connect your phone to the meeting.", "dial-out dialog"),
        "ProximaNova-Regular", 13, kit::Color::fromBytes(86, 98, 113));
    _tryAgainButton = BlueSubmitButton::create();
    _tryAgainButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{titleLabel, text, _tryAgainButton})
        card->addSubview(view);
    // In a card 200 high the button starts at 200 - 28 - 40 = 132 and the title at 32, so title,
    // gap and text share 100 points.
    kit::LayoutConstraint::activate({
        titleLabel->topAnchor().constraint(card->topAnchor(), 32),
        titleLabel->centerXAnchor().constraint(card->centerXAnchor()),
        text->topAnchor().constraint(titleLabel->bottomAnchor(), 12),
        text->centerXAnchor().constraint(card->centerXAnchor()),
        card->bottomAnchor().constraint(_tryAgainButton->bottomAnchor(), 28),
        _tryAgainButton->centerXAnchor().constraint(card->centerXAnchor()),
        _tryAgainButton->widthAnchor().constraint(200),
        _tryAgainButton->heightAnchor().constraint(40),
    });
    setView(card);
}

// The model comes first, as the click handler dereferences it without a check.
void PSTNDialOutDisconnectedViewController::containerSetAndViewDidLoad()
{
    _model = std::make_shared<PSTNDialOutDisconnectedViewModel>(*container());
    _tryAgainButton->text->connect(
        std::optional<std::string>(upperCased(foundation::localized("Try Again", "Try Again"))));
    _tryAgainButton->setTarget(
        std::static_pointer_cast<PSTNDialOutDisconnectedViewController>(shared_from_this()),
        &PSTNDialOutDisconnectedViewController::onClickTryAgain);
}

void PSTNDialOutDisconnectedViewController::onClickTryAgain(kit::Control&)
{
    _model->onClickTryAgain();
}

} // namespace app
