/*
 * Builds the prompt that asks how to connect to audio, and the model behind it. A click on a
 * tile's radio button stores a choice in the model; three properties derived from that one stored
 * value then drive the two radio buttons and the enabled state of the save button. Saving passes
 * from the button through the controller to the model, which gives the choice to the UI manager.
 * The view is built in two steps: loadView creates the frame, the empty tile container and the
 * button, and viewDidLoad fills the container and wires everything to the model, so it relies on
 * loadView having run.
 */
#include "app/preferences/AudioSelectionPreferenceDialog.h"

#include "app/services/AudioSelectionPreferenceUIManagerProtocol.h"
#include "app/services/ContainerProvider.h"
#include "app/ui/controls/AudioOptionTiles.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

namespace {

// Together these set the narrowest dialog: two tiles and the gap make 200 + 16 + 200 = 416, and
// the margin of 36 on both sides brings the root to at least 488.
struct Metrics {
    static constexpr kit::CGFloat margin = 36;
    static constexpr kit::CGFloat tileWidth = 200;
    static constexpr kit::CGFloat tileGap = 16;
    static constexpr kit::CGFloat buttonHeight = 44;
};

using Selection = std::optional<AudioSelectionPreference>;

} // namespace

// Delegates to the constructor below, so the properties and the reflection entry are set up in one
// place. A null container falls back to the application's own.
AudioSelectionPreferenceDialogViewModel::AudioSelectionPreferenceDialogViewModel(
    std::shared_ptr<basecore::Container> container)
    : AudioSelectionPreferenceDialogViewModel(
          (container ? container : appContainer())
              ->resolveRequired<AudioSelectionPreferenceUIManagerProtocol>())
{
}

// Takes the manager directly, without a container lookup. The selection starts empty, so all three
// derived properties start false and nothing can be saved until a tile is clicked.
AudioSelectionPreferenceDialogViewModel::AudioSelectionPreferenceDialogViewModel(
    std::shared_ptr<AudioSelectionPreferenceUIManagerProtocol> audioSelectionPreferenceUIManager)
    : _audioSelectionPreferenceUIManager(std::move(audioSelectionPreferenceUIManager))
    , _audioSelection(std::make_shared<talvo::StoredProperty<Selection>>(std::nullopt))
{
    // Read-only view of the stored property, shared as the source of the three derivations below.
    // They have no state of their own to set: changing _audioSelection is the way to change them.
    std::shared_ptr<const talvo::Property<Selection>> selection = _audioSelection;
    _canContinue = talvo::derive(selection, [](const Selection& value) { return value.has_value(); });
    // An empty optional compares unequal to a plain value, so with no choice both this and the
    // phone property are false. With a choice of computer this one is true and the phone one
    // false; the two can't be true together.
    _computerOptionSelected = talvo::derive(
        selection, [](const Selection& value) { return value == AudioSelectionPreference::computer; });
    _phoneOptionSelected = talvo::derive(
        selection, [](const Selection& value) { return value == AudioSelectionPreference::phone; });
    // A function-local static runs its initializer once per process, so the class is registered by
    // the first model built and later models skip it. A new stored property that reflection should
    // list has to be added to this chain.
    static const bool reflected = foundation::reflectClass(
        "AudioSelectionPreferenceDialogViewModel",
        foundation::StoredProperties<AudioSelectionPreferenceDialogViewModel>()
            .add("audioSelection", &AudioSelectionPreferenceDialogViewModel::_audioSelection)
            .add("canContinue", &AudioSelectionPreferenceDialogViewModel::_canContinue)
            .add("computerOptionSelected", &AudioSelectionPreferenceDialogViewModel::_computerOptionSelected)
            .add("phoneOptionSelected", &AudioSelectionPreferenceDialogViewModel::_phoneOptionSelected));
    (void)reflected;
}

// Hands out the stored property as const, so outside code can observe the choice but has to go
// through setAudioSelection to change it.
std::shared_ptr<const talvo::Property<Selection>>
AudioSelectionPreferenceDialogViewModel::audioSelection() const
{
    return _audioSelection;
}

void AudioSelectionPreferenceDialogViewModel::setAudioSelection(AudioSelectionPreference selection)
{
    // Replaces any earlier choice, which is what makes the two radio buttons exclusive: choosing
    // phone after computer turns the computer property false in the same step.
    _audioSelection->setValue(selection);
}

void AudioSelectionPreferenceDialogViewModel::saveAndContinue()
{
    // The value is read once into a local, so the optional that is tested is the one dereferenced.
    // Without a choice the call does nothing, which also covers callers that don't come through
    // the disabled button.
    if (const auto selection = _audioSelection->value(); selection && _canContinue->value())
        _audioSelectionPreferenceUIManager->onClickSaveAndContinue(*selection);
}

// A null model is replaced by a default one, which takes its manager from the application's
// container. The other methods can therefore use _model without a null check.
AudioSelectionPreferenceDialogViewController::AudioSelectionPreferenceDialogViewController(
    std::shared_ptr<AudioSelectionPreferenceDialogViewModel> model)
    : _model(model ? std::move(model) : std::make_shared<AudioSelectionPreferenceDialogViewModel>())
{
    static const bool reflected = foundation::reflectClass(
        "AudioSelectionPreferenceDialogViewController",
        foundation::StoredProperties<AudioSelectionPreferenceDialogViewController>().add(
            "model", &AudioSelectionPreferenceDialogViewController::_model));
    (void)reflected;
}

AudioSelectionPreferenceDialogViewController::~AudioSelectionPreferenceDialogViewController() = default;

// Dereferences the tile, which viewDidLoad creates, so the view has to be loaded before this is
// called. The phone accessor has the same precondition.
const std::shared_ptr<HorizontalDialogRadioButton>&
AudioSelectionPreferenceDialogViewController::computerRadioButton() const
{
    return _computerOption->radioButton();
}

const std::shared_ptr<HorizontalDialogRadioButton>&
AudioSelectionPreferenceDialogViewController::phoneRadioButton() const
{
    return _phoneOption->radioButton();
}

void AudioSelectionPreferenceDialogViewController::loadView()
{
    auto root = std::make_shared<BackgroundFillView>();
    root->setBackgroundColor(kit::Color::white());
    auto title = kit::TextField::labelWithString(
        foundation::localized("How would you like to connect to audio in meetings?"));
    title->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 20));
    title->setTextColor(Colors::darkGrey());
    auto subtitle = kit::TextField::labelWithString(
        foundation::localized("You can change this at any time in Preferences."));
    subtitle->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 14));
    subtitle->setTextColor(Colors::darkGrey());
    // Left empty here. viewDidLoad adds the two tiles, and their constraints then give this
    // container its height and its least width.
    _audioSelections = std::make_shared<kit::View>();
    _saveButton = SimpleButton::create();
    // The views must be in the root before the constraints below are activated, since a constraint
    // between views needs a common ancestor. Turning off the autoresizing translation keeps
    // generated constraints from conflicting with these.
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{title, subtitle, _audioSelections, _saveButton}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    // The vertical chain runs unbroken from the root's top to its bottom, so the content decides
    // the dialog's height: 36 + 8 + 28 + 32 + 44 + 36 = 184 plus the heights of the title,
    // subtitle and tiles. The title and the tile container are centred with a least leading
    // margin, which by symmetry keeps the same margin on the trailing side.
    kit::LayoutConstraint::activate({
        title->topAnchor().constraint(root->topAnchor(), Metrics::margin),
        title->centerXAnchor().constraint(root->centerXAnchor()),
        title->leadingAnchor().constraintGreaterThanOrEqual(root->leadingAnchor(), Metrics::margin),
        subtitle->topAnchor().constraint(title->bottomAnchor(), 8),
        subtitle->centerXAnchor().constraint(root->centerXAnchor()),
        _audioSelections->topAnchor().constraint(subtitle->bottomAnchor(), 28),
        _audioSelections->centerXAnchor().constraint(root->centerXAnchor()),
        _audioSelections->leadingAnchor().constraintGreaterThanOrEqual(root->leadingAnchor(),
                                                                       Metrics::margin),
        _saveButton->topAnchor().constraint(_audioSelections->bottomAnchor(), 32),
        _saveButton->centerXAnchor().constraint(root->centerXAnchor()),
        _saveButton->heightAnchor().constraint(Metrics::buttonHeight),
        _saveButton->bottomAnchor().constraint(root->bottomAnchor(), -Metrics::margin),
    });
    setView(root);
}

void AudioSelectionPreferenceDialogViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    std::weak_ptr<AudioSelectionPreferenceDialogViewModel> weakModel = _model;
    // What differs between the two tiles, so that one loop can build both. `tile` is a reference
    // to the controller's member: copying an Option still leaves it bound there, and assigning
    // through it fills _computerOption or _phoneOption.
    struct Option {
        std::shared_ptr<HorizontalDialogSelectionOptionView>& tile;
        std::string title;
        std::string description;
        OptionImageIndicatorType picture;
        AudioSelectionPreference preference;
        std::shared_ptr<const talvo::Property<bool>> selected;
    };
    for (Option option :
         {Option{_computerOption, foundation::localized("Use computer audio", "title"),
                 foundation::localized("View, listen & talk on computer", "subtitle"),
                 OptionImageIndicatorType::computerOnly, AudioSelectionPreference::computer,
                 _model->computerOptionSelected()},
          Option{_phoneOption, foundation::localized("Use phone audio", "title"),
                 foundation::localized("View on computer, listen & talk on phone", "subtitle"),
                 OptionImageIndicatorType::computerPhone, AudioSelectionPreference::phone,
                 _model->phoneOptionSelected()}}) {
        option.tile = HorizontalDialogSelectionOptionView::create();
        option.tile->configureValues(option.title, option.description, option.picture, false, false, true);
        // The chosen option's radio button is drawn selected.
        option.tile->radioButton()->inSecondaryState->connect(option.selected);
        // The preference is captured by value because `option` is gone after its loop pass. The
        // model is held weakly, so the handler doesn't extend its life, and a click after the
        // model has ended does nothing. The click just stores the choice; the radio button's look
        // follows through the property connected above.
        option.tile->events().radioButtonClicked.subscribe(_lifetime,
                                                           [weakModel, preference = option.preference] {
                                                               if (auto model = weakModel.lock())
                                                                   model->setAudioSelection(preference);
                                                           });
        option.tile->setTranslatesAutoresizingMaskIntoConstraints(false);
        _audioSelections->addSubview(option.tile);
    }
    // Activated after the loop because both tiles must exist and be in the container. The computer
    // tile is pinned to the container's top and bottom, and the phone tile has the same height and
    // centre, so the two line up even when one description wraps to more lines.
    kit::LayoutConstraint::activate({
        _computerOption->leadingAnchor().constraint(_audioSelections->leadingAnchor()),
        _computerOption->widthAnchor().constraint(Metrics::tileWidth),
        _phoneOption->leadingAnchor().constraintGreaterThanOrEqual(_computerOption->trailingAnchor(),
                                                                   Metrics::tileGap),
        _phoneOption->widthAnchor().constraint(Metrics::tileWidth),
        _phoneOption->trailingAnchor().constraint(_audioSelections->trailingAnchor()),
        _computerOption->centerYAnchor().constraint(_audioSelections->centerYAnchor()),
        _phoneOption->centerYAnchor().constraint(_audioSelections->centerYAnchor()),
        _phoneOption->heightAnchor().constraint(_computerOption->heightAnchor()),
        _computerOption->topAnchor().constraint(_audioSelections->topAnchor()),
        _computerOption->bottomAnchor().constraint(_audioSelections->bottomAnchor()),
    });
    _saveButton->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 14));
    // The text is uppercased after localization, so the lookup uses the mixed-case key and the
    // translated result is what gets capitalised.
    _saveButton->text->connect(std::optional<std::string>(
        foundation::Text::uppercased(foundation::localized("Save & Continue", ""))));
    _saveButton->backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>{
        Colors::green(), Colors::translucentGreen(), Colors::green(), Colors::green()});
    _saveButton->textColor->connect(ButtonStateSet<kit::Color>::all(kit::Color::white()));
    _saveButton->paddingX = 32;
    // The button follows the model from here on: disabled while nothing is chosen, enabled from
    // the first click on a radio button.
    _saveButton->enabledProperty->connect(_model->canContinue());
    _saveButton->updateTextFontAndAlignment();
    // The controller owns the button and the button owns its action, so a strong capture would
    // form a cycle that keeps both alive. shared_from_this requires the controller to be owned by
    // a shared_ptr before its view is loaded.
    std::weak_ptr<AudioSelectionPreferenceDialogViewController> weakSelf =
        std::static_pointer_cast<AudioSelectionPreferenceDialogViewController>(shared_from_this());
    _saveButton->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->onSaveClicked();
    });
}

// Does no check of its own; the model ignores the call while there is no choice.
void AudioSelectionPreferenceDialogViewController::onSaveClicked()
{
    _model->saveAndContinue();
}

} // namespace app
