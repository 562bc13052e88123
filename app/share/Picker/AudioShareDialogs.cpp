/*
 * Chooses, builds and drives the audio driver dialogs for a cancelled, failed or successful
 * installation. firstAudioShareDialog turns the picker model's flags into a kind, and
 * presentAudioShareDialog makes the matching controller, hands it the container and presents it.
 * The controller creates its view model from that container, so the container must be set before
 * the view loads. The view models derive their wording from the manager's install-or-update flag
 * and pass button clicks back to the manager. A retry always follows a dismissal and is queued on
 * the main queue.
 */
#include "app/share/Picker/AudioShareDialogs.h"

#include "app/services/AppAnalyticsEvent.h"
#include "app/services/ContentShareUIManagerProtocol.h"
#include "app/share/Picker/AppSharingViewModel.h"
#include "app/ui/controls/SubmitButtons.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AnalyticsProperty.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

namespace app {

namespace {

// Applied to text that has already been localized. The lookup has to see the mixed-case key, so
// "Try again" is translated first and the translation is then put in capitals; the reverse order
// would look up a different key.
std::string upper(const std::string& text)
{
    return foundation::Text::uppercased(text);
}

// Retries after the click that dismissed the dialog has been handled.
void retryLater(const std::shared_ptr<ContentShareUIManagerProtocol>& manager)
{
    // The queued block holds the manager weakly, so a pending retry does not prolong its life. If
    // the manager is gone when the block runs, the lock yields null and the retry is dropped.
    std::weak_ptr<ContentShareUIManagerProtocol> weak = manager;
    foundation::DispatchQueue::main().async([weak] {
        // The locked pointer keeps the manager alive for the duration of the call.
        if (auto strong = weak.lock())
            strong->retryAudioDriverInstallation();
    });
}

} // namespace

// Reads the flags as they stand at the time of the call and subscribes to nothing, so a caller
// must ask again after a change. The order of the tests is the priority: cancelled, then error,
// then success. With cancelled false and the other two true the result is error; with none set it
// is nullopt.
std::optional<AudioShareDialogKind> firstAudioShareDialog(const AppSharingViewModel& model)
{
    if (model.showAudioCapturerInstallationCanceledDialog()->value())
        return AudioShareDialogKind::canceled;
    if (model.showAudioCapturerInstallationErrorDialog()->value())
        return AudioShareDialogKind::error;
    if (model.showAudioCapturerInstallationSuccessDialog()->value())
        return AudioShareDialogKind::success;
    return std::nullopt;
}

// Both services are resolved as required. The manager has to be in place before the body runs,
// because both derived texts take their source property from it.
AudioShareCancelDialogViewModel::AudioShareCancelDialogViewModel(basecore::Container& container)
    : _contentShareUIManager(container.resolveRequired<ContentShareUIManagerProtocol>())
    , _analytics(container.resolveRequired<basecore::Analytics>())
{
    // Derived from the flag, not chosen once, so the sentence can follow a change between
    // installing and updating while the dialog is up. The lambda captures nothing and so adds no
    // ownership. The second argument to localized is a note for translators.
    _disclaimer =
        talvo::derive(_contentShareUIManager->audioCapturerUpdatedOrUpdateRequired(), [](bool update) {
            return update
                       ? foundation::localized(
                             "Update the driver so other people in the meeting can hear your computer sound",
                             "Text to convince the user to update the audio driver.")
                       : foundation::localized(
                             "Install the driver so other people in the meeting can hear your computer sound",
                             "Text to convince the user to install the audio driver.");
        });
    _buttonText =
        talvo::derive(_contentShareUIManager->audioCapturerUpdatedOrUpdateRequired(), [](bool update) {
            // Wrapped in an optional because the button's text connection takes optional strings.
            // With the flag true, English gives "UPDATE NOW"; with it false, "INSTALL NOW".
            return std::optional<std::string>(
                upper(update ? foundation::localized("Update Now") : foundation::localized("Install Now")));
        });
    // A function-local static is initialized once, so the class is registered when the first
    // instance is made and later instances skip it. The registration uses member pointers and
    // touches no particular object. The cast to void keeps the otherwise unread variable from
    // causing a warning.
    static const bool reflected =
        foundation::reflectClass("AudioShareCancelDialogViewModel",
                                 foundation::StoredProperties<AudioShareCancelDialogViewModel>()
                                     .add("disclaimer", &AudioShareCancelDialogViewModel::_disclaimer)
                                     .add("buttonText", &AudioShareCancelDialogViewModel::_buttonText));
    (void)reflected;
}

// Dismisses the dialog first and queues the retry last, so a new attempt begins with this dialog
// already told to go and the click handler finished.
void AudioShareCancelDialogViewModel::installButtonClicked()
{
    _contentShareUIManager->dismissAudioCapturerInstallationCanceledDialog();
    _analytics->track(AppAnalyticsEvent::audioInstallationInstallNow);
    retryLater(_contentShareUIManager);
}

// Dismisses and records the choice without queuing a retry, which is what sets it apart from the
// install button.
void AudioShareCancelDialogViewModel::remindMeLaterButtonClicked()
{
    _contentShareUIManager->dismissAudioCapturerInstallationCanceledDialog();
    _analytics->track(AppAnalyticsEvent::audioInstallationCancel);
}

// Needs just the manager: unlike the cancel dialog's model, this one records no analytics events.
AudioShareInstallationErrorViewModel::AudioShareInstallationErrorViewModel(basecore::Container& container)
    : _contentShareUIManager(container.resolveRequired<ContentShareUIManagerProtocol>())
{
    _disclaimer =
        talvo::derive(_contentShareUIManager->audioCapturerUpdatedOrUpdateRequired(), [](bool update) {
            return update ? foundation::localized(
                                "There was an issue updating the driver. We'll continue to share your screen "
                                "without audio.",
                                "Statement that something went wrong with audio driver update.")
                          : foundation::localized("There was an issue installing the driver. We'll continue "
                                                  "to share your screen without "
                                                  "audio.",
                                                  "Statement that something went wrong with installation.");
        });
    static const bool reflected =
        foundation::reflectClass("AudioShareInstallationErrorViewModel",
                                 foundation::StoredProperties<AudioShareInstallationErrorViewModel>().add(
                                     "disclaimer", &AudioShareInstallationErrorViewModel::_disclaimer));
    (void)reflected;
}

// Same order as the install button: dismiss now, retry in a later turn of the main queue.
void AudioShareInstallationErrorViewModel::tryInstallAgainButtonClicked()
{
    _contentShareUIManager->dismissAudioCapturerInstallationErrorDialog();
    retryLater(_contentShareUIManager);
}

// Closes the dialog and leaves the installation alone; no retry is queued and the sharing itself
// is not touched here.
void AudioShareInstallationErrorViewModel::continueButtonClicked()
{
    _contentShareUIManager->dismissAudioCapturerInstallationErrorDialog();
}

AudioShareInstallationSuccessDialogViewModel::AudioShareInstallationSuccessDialogViewModel(
    basecore::Container& container)
    : _contentShareUIManager(container.resolveRequired<ContentShareUIManagerProtocol>())
{
    // The same flag that words the other dialogs picks between "now up to date" and "now
    // installed", so all three agree on whether this was an update.
    _message = talvo::derive(_contentShareUIManager->audioCapturerUpdatedOrUpdateRequired(), [](bool update) {
        return update ? foundation::localized("Audio driver is now up to date.",
                                              "Success dialog text for audio driver update.")
                      : foundation::localized("Audio driver is now installed.",
                                              "Success dialog text for audio driver installation.");
    });
    static const bool reflected = foundation::reflectClass(
        "AudioShareInstallationSuccessDialogViewModel",
        foundation::StoredProperties<AudioShareInstallationSuccessDialogViewModel>().add(
            "message", &AudioShareInstallationSuccessDialogViewModel::_message));
    (void)reflected;
}

// The two-button dialogs.

namespace {

// Strong references to a dialog's outlets, taken once so that viewDidLoad can use them without
// locking and testing each one again.
struct DialogParts {
    std::shared_ptr<kit::ImageView> image;
    std::shared_ptr<kit::TextField> message;
    std::shared_ptr<kit::TextField> disclaimer;
    std::shared_ptr<BlueSubmitButton> primary;
    std::shared_ptr<GreySubmitButton> secondary;
};

// Gathers the outlets and checks what both two-button dialogs rely on, so their viewDidLoad can
// dereference the container and the views without tests of its own. The what argument names the
// dialog in the failure text, as in "The audio driver error dialog needs its container before its
// view loads".
DialogParts parts(DualButtonDialogViewController& dialog, const char* what)
{
    // Aggregate initialization goes by position, so this list must keep the order of the fields in
    // DialogParts. The two text fields have the same type, and swapping them would compile and put
    // each text in the wrong place.
    DialogParts p{dialog.dialogImageView.lock(), dialog.actualMessageText.lock(),
                  dialog.disclaimerMessageText.lock(), dialog.blueSubmitButton.lock(),
                  dialog.graySubmitButton.lock()};
    if (!dialog.container())
        foundation::fatalError(std::string("The ") + what + " needs its container before its view loads");
    if (!p.image || !p.message || !p.disclaimer || !p.primary || !p.secondary)
        foundation::fatalError(std::string("The ") + what + "'s interface file lacks one of its outlets");
    return p;
}

} // namespace

// The order matters: parts verifies the container and outlets, then the model is made from the
// container, then texts are connected, and the button targets, whose handlers use the model, come
// last.
void AudioShareCancelDialogViewController::viewDidLoad()
{
    static const bool reflected =
        foundation::reflectClass("AudioShareCancelDialogViewController",
                                 foundation::StoredProperties<AudioShareCancelDialogViewController>().add(
                                     "model", &AudioShareCancelDialogViewController::_model));
    (void)reflected;
    DualButtonDialogViewController::viewDidLoad();
    auto p = parts(*this, "audio driver cancel dialog");
    // Made here and not in a constructor because the container arrives through setContainer, after
    // the controller has been constructed.
    _model = std::make_shared<AudioShareCancelDialogViewModel>(*container());
    p.image->setImage(kit::Image::named("roster_rdc_error"));
    p.message->setStringValue(
        foundation::localized("Are you sure you want to screen share without computer sound?",
                              "Disclaimer about screen sharing without audio driver installed."));
    // The updater is a member of this controller, so its callback captures a plain this; a strong
    // pointer would make the controller own itself through the updater. The text field is captured
    // by shared pointer because p is a local that ends with this method.
    _updater.keepUpToDate({_model->audioShareDisclaimerMessage()}, [this, disclaimer = p.disclaimer] {
        disclaimer->setStringValue(_model->audioShareDisclaimerMessage()->value());
    });
    // Connected to the model's property, so the caption can change from install to update. The
    // secondary button below gets a fixed string instead.
    p.primary->text->connect(_model->audioShareInstallOrUpdateButtonText());
    p.primary->setAccessibilityIdentifier("Install Button");
    p.secondary->text->connect(std::optional<std::string>(upper(foundation::localized("Remind me later"))));
    p.secondary->setAccessibilityIdentifier("Remind me later Button");
    p.primary->updateTextFontAndAlignment();
    p.secondary->updateTextFontAndAlignment();
    // shared_from_this yields a base class pointer, and the cast restores the type that the
    // handler member pointers belong to. It works only if a shared pointer already owns the
    // controller, as make_shared in presentAudioShareDialog ensures.
    auto self = std::static_pointer_cast<AudioShareCancelDialogViewController>(shared_from_this());
    p.primary->setTarget(self, &AudioShareCancelDialogViewController::installButtonClicked);
    p.secondary->setTarget(self, &AudioShareCancelDialogViewController::remindMeLaterButtonClicked);
}

void AudioShareCancelDialogViewController::installButtonClicked(kit::Control&)
{
    _model->installButtonClicked();
}

void AudioShareCancelDialogViewController::remindMeLaterButtonClicked(kit::Control&)
{
    _model->remindMeLaterButtonClicked();
}

// Follows the same steps as the cancel dialog. Here the message and both captions are fixed, and
// just the disclaimer follows the install-or-update flag.
void AudioShareInstallationErrorDialogViewController::viewDidLoad()
{
    static const bool reflected = foundation::reflectClass(
        "AudioShareInstallationErrorDialogViewController",
        foundation::StoredProperties<AudioShareInstallationErrorDialogViewController>().add(
            "model", &AudioShareInstallationErrorDialogViewController::_model));
    (void)reflected;
    DualButtonDialogViewController::viewDidLoad();
    auto p = parts(*this, "audio driver error dialog");
    _model = std::make_shared<AudioShareInstallationErrorViewModel>(*container());
    p.image->setImage(kit::Image::named("roster_rdc_error"));
    p.message->setStringValue(foundation::localized(
        "Something went wrong", "Statement that something went wrong during audio driver installation."));
    _updater.keepUpToDate({_model->audioShareDisclaimerMessage()}, [this, disclaimer = p.disclaimer] {
        disclaimer->setStringValue(_model->audioShareDisclaimerMessage()->value());
    });
    p.primary->text->connect(std::optional<std::string>(upper(foundation::localized("Try again"))));
    p.primary->setAccessibilityIdentifier("Try again Button");
    p.secondary->text->connect(std::optional<std::string>(upper(foundation::localized("Continue"))));
    p.secondary->setAccessibilityIdentifier("Continue Button");
    p.primary->updateTextFontAndAlignment();
    p.secondary->updateTextFontAndAlignment();
    auto self = std::static_pointer_cast<AudioShareInstallationErrorDialogViewController>(shared_from_this());
    // The primary button leads to a dismissal plus a queued retry, the secondary one to a
    // dismissal alone.
    p.primary->setTarget(self,
                         &AudioShareInstallationErrorDialogViewController::tryInstallAgainButtonClicked);
    p.secondary->setTarget(self, &AudioShareInstallationErrorDialogViewController::continueButtonClicked);
}

void AudioShareInstallationErrorDialogViewController::tryInstallAgainButtonClicked(kit::Control&)
{
    _model->tryInstallAgainButtonClicked();
}

void AudioShareInstallationErrorDialogViewController::continueButtonClicked(kit::Control&)
{
    _model->continueButtonClicked();
}

// Builds the view in code, so there are no outlets to check and no call to parts. It does not
// touch the container or the model; the text is filled in by containerSetAndViewDidLoad.
void AudioShareInstallationSuccessDialogViewController::loadView()
{
    static const bool reflected = foundation::reflectClass(
        "AudioShareInstallationSuccessDialogViewController",
        foundation::StoredProperties<AudioShareInstallationSuccessDialogViewController>().add(
            "model", &AudioShareInstallationSuccessDialogViewController::_model));
    (void)reflected;
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {320, 96}});
    // Layer backing is requested before the layer is used, since the background colour and corner
    // radius below are set on that layer.
    root->setWantsLayer(true);
    root->layer()->setBackgroundColor(kit::Color::white());
    root->layer()->setCornerRadius(8);
    // Starts empty because the wording depends on the model, which does not exist yet at this
    // point.
    _message = kit::TextField::labelWithString("");
    _message->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 16));
    // Without this, constraints generated from the label's frame would compete with the centring
    // constraints below.
    _message->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(_message);
    // The label must already be a subview, because constraints between two views need a common
    // ancestor. The fixed 320 by 96 repeats the size of the root's frame, so change both together;
    // the label's centre lands at 160, 48.
    kit::LayoutConstraint::activate({
        root->widthAnchor().constraint(320),
        root->heightAnchor().constraint(96),
        _message->centerXAnchor().constraint(root->centerXAnchor()),
        _message->centerYAnchor().constraint(root->centerYAnchor()),
    });
    setView(root);
}

// Needs both the container, which it dereferences, and the label made in loadView. The dialog has
// no buttons, so no targets are set and nothing in this controller dismisses it.
void AudioShareInstallationSuccessDialogViewController::containerSetAndViewDidLoad()
{
    _model = std::make_shared<AudioShareInstallationSuccessDialogViewModel>(*container());
    _updater.keepUpToDate({_model->audioShareInstallationOrUpdateSuccessMessage()}, [this] {
        _message->setStringValue(_model->audioShareInstallationOrUpdateSuccessMessage()->value());
    });
}

// Creates a fresh controller on every call and returns what presentDialog gives back. In each case
// the container is set before presenting, because loading the view of a two-button dialog without
// one ends in fatalError.
std::shared_ptr<DialogViewController>
presentAudioShareDialog(kit::ViewController& presenter, AudioShareDialogKind kind,
                        const std::shared_ptr<basecore::Container>& container)
{
    // There is no default label, so a compiler can warn when a new kind is added without a case
    // here.
    switch (kind) {
    case AudioShareDialogKind::canceled: {
        auto dialog = std::make_shared<AudioShareCancelDialogViewController>();
        dialog->setContainer(container);
        return presentDialog(presenter, dialog);
    }
    case AudioShareDialogKind::error: {
        auto dialog = std::make_shared<AudioShareInstallationErrorDialogViewController>();
        dialog->setContainer(container);
        return presentDialog(presenter, dialog);
    }
    case AudioShareDialogKind::success: {
        auto dialog = std::make_shared<AudioShareInstallationSuccessDialogViewController>();
        dialog->setContainer(container);
        return presentDialog(presenter, dialog);
    }
    }
    // Reached only if kind holds a value outside the three cases, since each case returns.
    return nullptr;
}

} // namespace app
