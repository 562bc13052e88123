/*
 * Shows the user's saved video and audio choice as a picture, two labels and a prompt that links
 * to the preferences. The controller builds empty views in `loadView`, reads the three preferences
 * once in `viewDidLoad` and hands them to a new model, which turns them into an image name and two
 * strings. `setupUI` then copies those into the views and wires the buttons, so it needs both the
 * views and the model to exist. Clicks travel back from view to controller to model, which records
 * the reminder as shown or opens the preferences.
 */
#include "app/preferences/PreferenceReminderDialog.h"

#include "app/services/AppAnalyticsEvent.h"
#include "app/services/FTUEManagerProtocol.h"
#include "app/services/OutOfMeetingMuteManagerProtocol.h"
#include "app/services/PreferencesDisplayManagerProtocol.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/Property.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

namespace app {

namespace {

// In points. The prompt gets the width less a margin on both sides: 400 - 2 * 28 = 344.
struct Metrics {
    static constexpr kit::CGFloat width = 400;
    static constexpr kit::CGFloat margin = 28;
    static constexpr kit::CGFloat pictureWidth = 180;
    static constexpr kit::CGFloat pictureHeight = 100;
    static constexpr kit::CGFloat buttonHeight = 40;
};

} // namespace

// ---- Model ----

PreferenceReminderDialogViewModel::Services
PreferenceReminderDialogViewModel::servicesFrom(basecore::Container& container)
{
    // Filled by position, so the order here has to follow the order of the fields in `Services`.
    return {container.resolveRequired<FTUEManagerProtocol>(),
            container.resolveRequired<PreferencesDisplayManagerProtocol>(),
            container.resolveRequired<basecore::Analytics>()};
}

// The strings are worked out once, from the arguments alone, so a preference that changes later
// leaves an existing model as it was.
PreferenceReminderDialogViewModel::PreferenceReminderDialogViewModel(
    Services services, bool videoMutePreference, bool audioMutePreference,
    AudioSelectionPreference audioSelectionPreference)
    : _s(std::move(services))
    , _preferenceImageName(
          imageForPreferences(videoMutePreference, audioMutePreference, audioSelectionPreference))
    , _audioPreferenceString(audioPreferenceLabelFor(audioMutePreference, audioSelectionPreference))
    , _videoPreferenceString(videoPreferenceLabelFor(videoMutePreference))
{
    // A function-local static runs its initializer once, so the first instance registers the class
    // and later ones skip it. The cast to void only quiets the unused-variable warning.
    static const bool reflected = foundation::reflectClass(
        "PreferenceReminderDialogViewModel",
        foundation::StoredProperties<PreferenceReminderDialogViewModel>()
            .add("preferenceImageName", &PreferenceReminderDialogViewModel::_preferenceImageName)
            .add("audioPreferenceString", &PreferenceReminderDialogViewModel::_audioPreferenceString)
            .add("videoPreferenceString", &PreferenceReminderDialogViewModel::_videoPreferenceString));
    (void)reflected;
}

// Audio mute picks a picture only for computer audio. Any other selection, including `ask` and
// `unasked`, takes one of the two phone pictures, which differ by video alone.
std::string
PreferenceReminderDialogViewModel::imageForPreferences(bool videoMutePreference, bool audioMutePreference,
                                                       AudioSelectionPreference audioSelectionPreference)
{
    if (audioSelectionPreference == AudioSelectionPreference::computer) {
        // The row is video and the column is audio, with 1 meaning muted, so the numbers in the
        // names run down the columns. Video muted with audio on reads `images[1][0]`, which is
        // "video-computer-audio-2".
        static constexpr const char* images[2][2] = {{"video-computer-audio-1", "video-computer-audio-3"},
                                                     {"video-computer-audio-2", "video-computer-audio-4"}};
        return images[videoMutePreference ? 1 : 0][audioMutePreference ? 1 : 0];
    }
    return videoMutePreference ? "video-phone-audio-2" : "video-phone-audio-1";
}

std::string PreferenceReminderDialogViewModel::videoPreferenceLabelFor(bool videoMutePreference)
{
    // The second argument is a note for translators; the first is the text itself.
    return videoMutePreference ? foundation::localized("Video: Off", "Video Preference Off")
                               : foundation::localized("Video: On", "Video Preference On");
}

std::string
PreferenceReminderDialogViewModel::audioPreferenceLabelFor(bool audioMutePreference,
                                                           AudioSelectionPreference audioSelectionPreference)
{
    // There is no default case, so a compiler that checks switches over enums can point out a
    // newly added value. `ask` and `unasked` leave the switch and share the text below it.
    switch (audioSelectionPreference) {
    case AudioSelectionPreference::computer:
        return audioMutePreference
                   ? foundation::localized("Computer Audio: Off", "Computer Audio Preference Off")
                   : foundation::localized("Computer Audio: On", "Computer Audio Preference On");
    case AudioSelectionPreference::phone:
        // The mute preference is ignored here: phone audio reads the same whether it is true or
        // false.
        return foundation::localized("Phone Audio", "Phone Audio Preference");
    case AudioSelectionPreference::ask:
    case AudioSelectionPreference::unasked:
        break;
    }
    return foundation::localized("Audio not set", "No audio preference selected");
}

// The close button, the confirm button and a click on the underlay all record the same flag, so
// the reminder counts as shown whichever way the user leaves it. The model touches no view.
void PreferenceReminderDialogViewModel::exitClicked()
{
    _s.ftueManager->setFTUEShown(true, FTUELocation::preferenceRemind);
}

void PreferenceReminderDialogViewModel::gotItClicked()
{
    _s.ftueManager->setFTUEShown(true, FTUELocation::preferenceRemind);
}

void PreferenceReminderDialogViewModel::underlayClicked()
{
    _s.ftueManager->setFTUEShown(true, FTUELocation::preferenceRemind);
}

// Following the link does not set the shown flag; only the three handlers above do.
void PreferenceReminderDialogViewModel::preferencesLinkClicked()
{
    _s.preferencesDisplayManager->showPreferences();
    _s.analytics->track(AppAnalyticsEvent::preferenceReminderClicked);
}

// ---- Prompt ----

PreferenceReminderDialogTextView::PreferenceReminderDialogTextView()
{
    setAlignment(kit::TextAlignment::center);
    setEditable(false);
    // Text views follow link clicks in selectable text, so this stays on although the prompt
    // cannot be edited.
    setSelectable(true);
}

// With scrolling off the event is dropped here and the base class never sees it, so the prompt
// stays still inside its fixed height.
void PreferenceReminderDialogTextView::scrollWheel(const kit::Event& event)
{
    if (scrollEnabled)
        kit::TextView::scrollWheel(event);
}

// ---- Controller ----

PreferenceReminderDialogViewController::PreferenceReminderDialogViewController(
    std::shared_ptr<basecore::Container> container)
    : _container(std::move(container))
    , _outOfMeetingMuteManager(_container->resolveRequired<OutOfMeetingMuteManagerProtocol>())
    , _audioSelectionPreferenceManager(_container->resolveRequired<AudioSelectionPreferenceManagerProtocol>())
{
    // Makes `model` readable by name. It is null until `viewDidLoad` has run.
    static const bool reflected =
        foundation::reflectClass("PreferenceReminderDialogViewController",
                                 foundation::StoredProperties<PreferenceReminderDialogViewController>().add(
                                     "model", &PreferenceReminderDialogViewController::_model));
    (void)reflected;
}

// The text view holds this controller as a plain pointer and is itself shared, so it may outlive
// the controller; the pointer is cleared first. The text view is null if `loadView` never ran.
PreferenceReminderDialogViewController::~PreferenceReminderDialogViewController()
{
    if (preferencePromptTextView)
        preferencePromptTextView->setDelegate(nullptr);
}

void PreferenceReminderDialogViewController::loadView()
{
    auto root = std::make_shared<RoundedBackgroundFillView>();
    root->setAccessibilityIdentifier("Preference Reminder");
    preferencesContainerView = std::make_shared<kit::View>();
    videoAudioPreferenceImage = std::make_shared<kit::ImageView>();
    videoAudioPreferenceImage->setImageScaling(kit::ImageScaling::scaleProportionallyUpOrDown);
    videoAudioPreferenceImage->setAccessibilityIdentifier("Preference Reminder Picture");
    // Both labels start empty; `setupUI` fills them from the model.
    videoPreferenceLabel = kit::TextField::labelWithString(std::string());
    computerAudioPreferenceLabel = kit::TextField::labelWithString(std::string());
    for (const auto& label : {videoPreferenceLabel, computerAudioPreferenceLabel}) {
        label->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 14));
        label->setTextColor(Colors::darkGrey());
    }
    separatorPipeView = std::make_shared<kit::View>();
    preferencePromptTextView = std::make_shared<PreferenceReminderDialogTextView>();
    exitButton = kit::Button::withImage(kit::Image::requiredNamed("close"));
    exitButton->setBordered(false);
    exitButton->setAccessibilityIdentifier("Close Preference Reminder");
    gotItButton = SimpleButton::create();

    // The picture and the label row go into the inner container, which is centred as one block.
    // Views must be in the hierarchy before the constraints below are activated, as a constraint
    // needs a common ancestor for its two views.
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{videoAudioPreferenceImage, videoPreferenceLabel,
                                                 separatorPipeView, computerAudioPreferenceLabel}) {
        // Otherwise the autoresizing mask would add constraints of its own that conflict with the
        // explicit ones.
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        preferencesContainerView->addSubview(view);
    }
    for (const std::shared_ptr<kit::View>& view : std::vector<std::shared_ptr<kit::View>>{
             preferencesContainerView, preferencePromptTextView, exitButton, gotItButton}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    const auto& box = preferencesContainerView;
    // The vertical chain runs unbroken from the top of the root to its bottom, so the height
    // follows from the content: 28 + 100 + 12 + label + 16 + 54 + 16 + 40 + 28, or 294 plus the
    // label height. The label row sets the container's width, with at least the picture's 180.
    // Labels of 60 and 80 with the 25 of separator and gaps make 165, so the row is stretched by
    // 15.
    kit::LayoutConstraint::activate({
        root->widthAnchor().constraint(Metrics::width),
        exitButton->topAnchor().constraint(root->topAnchor(), 12),
        exitButton->trailingAnchor().constraint(root->trailingAnchor(), -12),
        exitButton->widthAnchor().constraint(16),
        exitButton->heightAnchor().constraint(16),
        box->topAnchor().constraint(root->topAnchor(), Metrics::margin),
        box->centerXAnchor().constraint(root->centerXAnchor()),
        videoAudioPreferenceImage->topAnchor().constraint(box->topAnchor()),
        videoAudioPreferenceImage->centerXAnchor().constraint(box->centerXAnchor()),
        videoAudioPreferenceImage->widthAnchor().constraint(Metrics::pictureWidth),
        videoAudioPreferenceImage->heightAnchor().constraint(Metrics::pictureHeight),
        videoPreferenceLabel->topAnchor().constraint(videoAudioPreferenceImage->bottomAnchor(), 12),
        videoPreferenceLabel->leadingAnchor().constraint(box->leadingAnchor()),
        separatorPipeView->leadingAnchor().constraint(videoPreferenceLabel->trailingAnchor(), 12),
        separatorPipeView->centerYAnchor().constraint(videoPreferenceLabel->centerYAnchor()),
        separatorPipeView->widthAnchor().constraint(1),
        separatorPipeView->heightAnchor().constraint(16),
        computerAudioPreferenceLabel->leadingAnchor().constraint(separatorPipeView->trailingAnchor(), 12),
        computerAudioPreferenceLabel->centerYAnchor().constraint(videoPreferenceLabel->centerYAnchor()),
        computerAudioPreferenceLabel->trailingAnchor().constraint(box->trailingAnchor()),
        box->widthAnchor().constraintGreaterThanOrEqual(Metrics::pictureWidth),
        box->bottomAnchor().constraint(videoPreferenceLabel->bottomAnchor()),
        preferencePromptTextView->topAnchor().constraint(box->bottomAnchor(), 16),
        preferencePromptTextView->leadingAnchor().constraint(root->leadingAnchor(), Metrics::margin),
        preferencePromptTextView->trailingAnchor().constraint(root->trailingAnchor(), -Metrics::margin),
        preferencePromptTextView->heightAnchor().constraint(54),
        gotItButton->topAnchor().constraint(preferencePromptTextView->bottomAnchor(), 16),
        gotItButton->centerXAnchor().constraint(root->centerXAnchor()),
        gotItButton->heightAnchor().constraint(Metrics::buttonHeight),
        gotItButton->bottomAnchor().constraint(root->bottomAnchor(), -Metrics::margin),
    });
    setView(root);
}

void PreferenceReminderDialogViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    // The cast is unchecked and relies on `loadView` having installed exactly this type as the
    // root.
    auto root = std::static_pointer_cast<RoundedBackgroundFillView>(view());
    root->setBackgroundColor(kit::Color::white());
    root->setCornerRadius(4);
    // A snapshot: the values are read once and not observed. All three must be set before the
    // model is built, which dereferences them.
    _videoMutePreference = _outOfMeetingMuteManager->defaultVideoMuted()->value();
    _audioMutePreference = _outOfMeetingMuteManager->defaultAudioMuted()->value();
    _audioSelectionPreference = _audioSelectionPreferenceManager->audioSelectionPreference()->value();
    _model = std::make_shared<PreferenceReminderDialogViewModel>(
        PreferenceReminderDialogViewModel::servicesFrom(*_container), *_videoMutePreference,
        *_audioMutePreference, *_audioSelectionPreference);
    setupUI();
}

// Meant to run once per controller. A second call would append the prompt again and add a second
// tracking area to the close button.
void PreferenceReminderDialogViewController::setupUI()
{
    videoAudioPreferenceImage->setImage(kit::Image::requiredNamed(_model->preferenceImageName()));
    videoPreferenceLabel->setStringValue(_model->videoPreferenceString());
    computerAudioPreferenceLabel->setStringValue(_model->audioPreferenceString());

    gotItButton->backgroundColor->connect(
        ButtonStateSet<std::optional<kit::Color>>::all(Colors::highlightBlue()));
    // Uppercased after translation, so translators work with the normal spelling: "Got it!"
    // becomes "GOT IT!".
    gotItButton->text->connect(
        std::optional<std::string>(foundation::Text::uppercased(foundation::localized("Got it!"))));
    gotItButton->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 14));
    gotItButton->textColor->connect(ButtonStateSet<kit::Color>::all(kit::Color::white()));
    gotItButton->textLeadingPadding = 0;
    gotItButton->paddingX = 32;
    gotItButton->updateTextFontAndAlignment();

    // The layer has to be requested before it can be coloured; without one the separator stays
    // uncoloured.
    separatorPipeView->setWantsLayer(true);
    if (auto layer = separatorPipeView->layer())
        layer->setBackgroundColor(Colors::lightMutedGrey());

    const std::string prompt = foundation::localized("We will remember this as your preferred video & audio "
                                                     "preference for your future meetings. To change "
                                                     "these settings, go to Preferences.",
                                                     "Preference Reminder Prompt");
    // Translated apart from the prompt, so a translation must use the very same word in both, or
    // no link is made.
    const std::string linkWord = foundation::localized(
        "Preferences", "link text, must be a substring of the preference reminder prompt 'To change these "
                       "settings, go to Preferences.'");
    kit::TextAttributes body;
    body.foregroundColor = Colors::mutedGrey();
    body.font = kit::Font::requiredNamed("ProximaNova-Regular", 13);
    kit::MutableAttributedString text(prompt, body);
    // The search is case-sensitive and takes the first match: in the English text the earlier
    // "preference" is passed over and the closing "Preferences" is found. An empty word would
    // match at position 0, hence the check. Without a match the prompt appears as plain text.
    if (const auto at = prompt.find(linkWord); !linkWord.empty() && at != std::string::npos) {
        // `find` counts bytes while the attributed string counts UTF-16 units. An "é" before the
        // word takes two bytes in UTF-8 but one unit, so the byte position would lie one too far.
        // If the range cannot be converted, the link is left out.
        if (auto range = foundation::Text::utf16Range(prompt, {at, linkWord.size()})) {
            kit::TextAttributes link;
            link.font = kit::Font::requiredNamed("ProximaNova-Bold", 13);
            link.underlineStyle = kit::UnderlineStyle::single;
            link.link = std::string(kPreferencesLink);
            text.addAttributes(link, *range);
        }
    }
    // Stored as a plain pointer; the destructor takes it back.
    preferencePromptTextView->setDelegate(this);
    // The link's colour is set on the view as a whole, while its font and underline belong to the
    // range above.
    kit::TextAttributes linkLook;
    linkLook.foregroundColor = Colors::highlightBlue();
    preferencePromptTextView->setLinkTextAttributes(linkLook);
    preferencePromptTextView->scrollEnabled = false;
    preferencePromptTextView->appendAttributedString(text);

    // The controller owns the buttons and the buttons own their actions, so a strong capture would
    // form a cycle and keep all of them alive. `shared_from_this` needs a controller already held
    // by a shared pointer, which rules out doing this in the constructor.
    std::weak_ptr<PreferenceReminderDialogViewController> weakSelf =
        std::static_pointer_cast<PreferenceReminderDialogViewController>(shared_from_this());
    exitButton->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->exitClicked();
    });
    gotItButton->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->gotItClicked();
    });
    // Its rectangle follows the button's bounds, which the layout has not given it yet.
    exitButton->addTrackingArea(kit::TrackingArea::make(
        kit::Rect::zero(),
        kit::trackingActiveInKeyWindow | kit::trackingMouseEnteredAndExited | kit::trackingInVisibleRect,
        shared_from_this()));
}

// No null check is needed for the button: its action is installed by `setupUI`, after the model
// exists.
void PreferenceReminderDialogViewController::exitClicked()
{
    _model->exitClicked();
}

void PreferenceReminderDialogViewController::gotItClicked()
{
    _model->gotItClicked();
}

// Not wired to any view here, so a caller may reach it before `viewDidLoad` has made the model;
// the click is then ignored.
void PreferenceReminderDialogViewController::underlayClicked()
{
    if (_model)
        _model->underlayClicked();
}

// The controller owns the close button's tracking area, so the pointer entering that button
// arrives here.
void PreferenceReminderDialogViewController::mouseEntered(const kit::Event& event)
{
    kit::ViewController::mouseEntered(event);
    exitButton->setImage(kit::Image::requiredNamed("close_hover"));
}

void PreferenceReminderDialogViewController::mouseExited(const kit::Event& event)
{
    kit::ViewController::mouseExited(event);
    // Restores the image that `loadView` gave the button.
    exitButton->setImage(kit::Image::requiredNamed("close"));
}

// The arguments are ignored because the prompt holds at most one link. Returning true tells the
// text view that the click is handled, so it does not try to open the link itself.
bool PreferenceReminderDialogViewController::textViewClickedOnLink(kit::TextView&, const std::string&,
                                                                   std::size_t)
{
    _model->preferencesLinkClicked();
    return true;
}

} // namespace app
