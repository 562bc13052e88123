/*
 * Runs the two dialogs a meeting shows when audio fails: one for a stuck audio thread, one for
 * missing devices. For each, `containerSetAndViewDidLoad` builds a view model from the meeting's
 * container, and `viewDidLoad` fills the stock dialog's fields and wires its buttons to that
 * model. The model has to exist before the wiring starts. Clicks go to the model, which asks a UI
 * manager to dismiss the dialog and then hands over to the join flow or the restart manager; the
 * controllers do not close themselves.
 */
#include "app/devices/AudioDeviceDialogs.h"

#include "app/devices/CoachingAnalytics.h"
#include "app/join/JoinFlowUIManagerProtocol.h"
#include "app/services/MediaPermissionDialogServices.h"
#include "app/services/RestartMeetingLaunchManagerProtocol.h"
#include "app/ui/controls/CloseButton.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/StockDialogSupport.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

#include <functional>
#include <optional>

namespace app {

using stockdialog::required;

namespace {

// The dialog's close button in its top right corner; `closed` runs on its click.
void addCloseButton(kit::View& dialog, std::function<void()> closed)
{
    // Autoresizing is switched off so that the four constraints below alone place the button. The
    // trailing constant is negative because it counts from the dialog's right edge inwards: in a
    // dialog 400 points wide the button spans 364 to 388.
    auto close = SimpleButton::make<DialogCloseButton>();
    close->setTranslatesAutoresizingMaskIntoConstraints(false);
    close->accessibilityLabel->connect(
        std::optional<std::string>(foundation::localized("Close", "The close button of a dialog")));
    // The callback moves into the action, so whatever it captured lives as long as the button
    // keeps that action.
    close->setAction([closed = std::move(closed)](kit::Control&) { closed(); });
    dialog.addSubview(close);
    kit::LayoutConstraint::activate({
        close->topAnchor().constraint(dialog.topAnchor(), 12),
        close->trailingAnchor().constraint(dialog.trailingAnchor(), -12),
        close->widthAnchor().constraint(24),
        close->heightAnchor().constraint(24),
    });
}

} // namespace

AudioThreadDeadlockDialogViewModel::AudioThreadDeadlockDialogViewModel(basecore::Container& container)
    : _audioThreadDeadlockDialogUIManager(
          container.resolveRequired<AudioThreadDeadlockDialogUIManagerProtocol>())
    , _joinFlowUIManager(container.resolveRequired<JoinFlowUIManagerProtocol>())
    , _restartManager(container.resolveRequired<RestartMeetingLaunchManagerProtocol>())
    , _analytics(container.resolveRequired<basecore::Analytics>())
{
}

void AudioThreadDeadlockDialogViewModel::closeButtonClicked()
{
    // Closing counts as the choice to go on without audio, so it has an event of its own; a click
    // on the underlay is recorded the same way.
    trackEvent(*_analytics, AppAnalyticsEvent::zelkMicBugContinueWithNoAudio);
    _audioThreadDeadlockDialogUIManager->dismissDialog();
}

void AudioThreadDeadlockDialogViewModel::switchToPhoneAudioClicked()
{
    trackEvent(*_analytics, AppAnalyticsEvent::zelkMicBugContinueWithPhone);
    _audioThreadDeadlockDialogUIManager->dismissDialog();
    _joinFlowUIManager->switchToPhoneAudio();
}

void AudioThreadDeadlockDialogViewModel::restartApplicationClicked()
{
    trackEvent(*_analytics, AppAnalyticsEvent::zelkMicBugRestart);
    _audioThreadDeadlockDialogUIManager->dismissDialog();
    // The restart stays last: a step placed after it could be lost with the process.
    _restartManager->restartIntoMeeting();
}

void AudioThreadDeadlockDialogViewController::containerSetAndViewDidLoad()
{
    // The container is dereferenced untested, so it must be set by now. A second call would
    // replace `_model`, but buttons that are already wired keep the model they captured.
    _model = std::make_shared<AudioThreadDeadlockDialogViewModel>(*container());
}

void AudioThreadDeadlockDialogViewController::viewDidLoad()
{
    // The static's initialiser registers the class once per process, however many dialogs are
    // opened; the cast to void only marks the variable as used.
    static const bool reflected =
        foundation::reflectClass("AudioThreadDeadlockDialogViewController",
                                 foundation::StoredProperties<AudioThreadDeadlockDialogViewController>().add(
                                     "model", &AudioThreadDeadlockDialogViewController::_model));
    (void)reflected;
    DualButtonDialogViewController::viewDidLoad();
    // Checked after the base call, so the model may be created while that call runs but no later.
    // The button actions below dereference it without a test.
    foundation::precondition(_model != nullptr,
                             "the audio-thread dialog is given the meeting's container first");
    required(dialogImageView, "dialogImageView")->setImage(kit::Image::named("no_mic_icon"));
    required(actualMessageText, "actualMessageText")
        ->setStringValue(foundation::localized("Your computer's audio has stopped working",
                                               "Title of the dialog shown when the audio thread is stuck"));
    required(disclaimerMessageText, "disclaimerMessageText")
        ->setStringValue(foundation::localized(
            "Restart Corvana to fix it and return to this meeting, or continue with your phone for audio.",
            "Explanation of the dialog shown when the audio thread is stuck"));
    auto restart = required(blueSubmitButton, "blueSubmitButton");
    auto phone = required(graySubmitButton, "graySubmitButton");
    restart->text->connect(stockdialog::buttonTitle(
        foundation::localized("Restart to fix", "button instructing the user to restart the application")));
    phone->text->connect(stockdialog::buttonTitle(
        foundation::localized("Use Phone Audio", "The user needs to join by phone")));
    restart->setAccessibilityIdentifier("Restart To Fix Button");
    phone->setAccessibilityIdentifier("Use Phone Audio Button");
    // The actions capture the model and not the controller, so the buttons, which the controller's
    // view holds, do not keep the controller alive in turn.
    auto model = _model;
    restart->setAction([model](kit::Control&) { model->restartApplicationClicked(); });
    phone->setAction([model](kit::Control&) { model->switchToPhoneAudioClicked(); });
    addCloseButton(*view(), [model] { model->closeButtonClicked(); });
}

void AudioThreadDeadlockDialogViewController::underlayClicked()
{
    // The model is absent until the container is set; a click before that does nothing.
    if (_model)
        _model->underlayClicked();
}

NoAvailableDevicesDialogViewModel::NoAvailableDevicesDialogViewModel(basecore::Container& container)
    : _deviceManager(container.resolveRequired<clientcore::AVDeviceManagerProtocol>())
    , _noAvailableDevicesUIManager(container.resolveRequired<NoAvailableDevicesUIManagerProtocol>())
    , _joinFlowUIManager(container.resolveRequired<JoinFlowUIManagerProtocol>())
{
    auto noMicrophone = _deviceManager->noMicrophoneAvailable();
    auto noSpeaker = _deviceManager->noSpeakerAvailable();
    // Both texts derive from the same two flags, so they follow devices that come and go while the
    // dialog is up. With a microphone present and no speaker, the flags are false and true and the
    // title is "No speakers detected".
    _titleText = talvo::DerivedProperty<std::string>::create(
        noMicrophone, noSpeaker, [](bool microphone, bool speaker) {
            // The double case has to come first: the microphone test below would also match it and
            // leave the speakers unmentioned.
            if (microphone && speaker)
                return foundation::localized("No microphone or speakers detected", "");
            if (microphone)
                return foundation::localized("No microphone detected", "");
            if (speaker)
                return foundation::localized("No speakers detected", "");
            // With nothing missing the text is empty; this does not dismiss the dialog.
            return std::string();
        });
    // Takes the same cases in the same order as the title, so that both name the same devices. A
    // change to one chain needs the same change in the other.
    _secondaryText = talvo::DerivedProperty<std::string>::create(
        noMicrophone, noSpeaker, [](bool microphone, bool speaker) {
            if (microphone && speaker)
                return foundation::localized(
                    "We can't detect a microphone or speakers on your computer. Please connect a "
                    "headset or dial in with a phone.",
                    "");
            if (microphone)
                return foundation::localized("We can't detect a microphone on your computer. Please connect "
                                             "a headset or dial in with a phone.",
                                             "");
            if (speaker)
                return foundation::localized("We can't detect speakers on your computer. Please connect a "
                                             "headset or dial in with a phone.",
                                             "");
            return std::string();
        });
    static const bool reflected = foundation::reflectClass(
        "NoAvailableDevicesDialogViewModel",
        foundation::StoredProperties<NoAvailableDevicesDialogViewModel>()
            .add("titleText", &NoAvailableDevicesDialogViewModel::_titleText)
            .add("secondaryText", &NoAvailableDevicesDialogViewModel::_secondaryText));
    (void)reflected;
}

void NoAvailableDevicesDialogViewModel::closeButtonClicked()
{
    _noAvailableDevicesUIManager->dismissDialog();
}

void NoAvailableDevicesDialogViewModel::usePhoneAudioClicked()
{
    // The dialog is dismissed before the switch to phone audio, as in the stuck-audio dialog, but
    // no analytics event is recorded here.
    _noAvailableDevicesUIManager->dismissDialog();
    _joinFlowUIManager->switchToPhoneAudio();
}

void NoAvailableDevicesDialogViewController::containerSetAndViewDidLoad()
{
    _model = std::make_shared<NoAvailableDevicesDialogViewModel>(*container());
}

void NoAvailableDevicesDialogViewController::viewDidLoad()
{
    static const bool reflected =
        foundation::reflectClass("NoAvailableDevicesDialogViewController",
                                 foundation::StoredProperties<NoAvailableDevicesDialogViewController>().add(
                                     "model", &NoAvailableDevicesDialogViewController::_model));
    (void)reflected;
    SingleButtonDialogViewController::viewDidLoad();
    // The base call must have left a model behind, because its two text properties are read below
    // as well as its actions.
    foundation::precondition(_model != nullptr,
                             "the no-devices dialog is given the meeting's container first");
    required(dialogImageView, "dialogImageView")->setImage(kit::Image::named("no_mic_icon"));
    // Only the font is set here; the wording depends on the missing devices and comes from
    // `updateTextFields`.
    required(actualMessageText, "actualMessageText")
        ->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 16));
    auto button = required(okayButton, "okayButton");
    button->text->connect(stockdialog::buttonTitle(
        foundation::localized("Use Phone Audio", "The user needs to join by phone")));
    button->setAccessibilityIdentifier("Use Phone Audio Button");
    auto model = _model;
    button->setAction([model](kit::Control&) { model->usePhoneAudioClicked(); });
    addCloseButton(*view(), [model] { model->closeButtonClicked(); });
    // One callback watches both properties, so a change of either rewrites both fields. It
    // captures `this`, and `_updater` is a member, so the two belong to the same controller.
    _updater.keepUpToDate({_model->titleText(), _model->secondaryText()}, [this] { updateTextFields(); });
}

void NoAvailableDevicesDialogViewController::updateTextFields()
{
    required(actualMessageText, "actualMessageText")->setStringValue(_model->titleText()->value());
    required(disclaimerMessageText, "disclaimerMessageText")
        ->setStringValue(_model->secondaryText()->value());
    // The new texts can differ in length from the old ones, so the view is laid out again.
    view()->setNeedsLayout(true);
}

void NoAvailableDevicesDialogViewController::underlayClicked()
{
    // A click beside the dialog takes the close button's path, and is ignored while there is no
    // model yet.
    if (_model)
        _model->closeButtonClicked();
}

} // namespace app
