/*
 * Builds the General tab's controls in code and ties them to the view model. loadView creates the
 * controls and their click actions, and viewDidLoad then fills in their states, so it relies on
 * loadView having run. The check boxes work both ways: a click writes a model property, and
 * _updater keeps the box in step with that property. The radio buttons are read from the model
 * once, and after that they change only through clicks.
 */
#include "app/preferences/Preferences/GeneralPreferencesViewController.h"

#include "app/preferences/Preferences/GeneralPreferencesViewModel.h"
#include "app/ui/foundation/Colors.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/menus/MenuItem.h"
#include "platform/kit/text/Font.h"

namespace app {

namespace {

constexpr kit::CGFloat kWidth = 560;
constexpr kit::CGFloat kHeight = 362;
// Used as the margin on both sides: with the width of 560, rows without an indent run from 40 to
// 520.
constexpr kit::CGFloat kLeft = 40;

kit::ControlStateValue stateOf(bool on)
{
    return on ? kit::ControlStateValue::on : kit::ControlStateValue::off;
}

std::shared_ptr<kit::TextField> sectionLabel(const std::string& text)
{
    auto label = kit::TextField::labelWithString(text);
    label->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 14));
    label->setTextColor(Colors::fiftyShadesDarker());
    return label;
}

} // namespace

GeneralPreferencesViewController::GeneralPreferencesViewController()
    : GeneralPreferencesViewController(GeneralPreferencesViewModel::create())
{
}

GeneralPreferencesViewController::GeneralPreferencesViewController(
    std::shared_ptr<GeneralPreferencesViewModel> model)
    : _model(std::move(model))
{
    // A function-local static, so the class is registered once, when the first controller is
    // constructed.
    static const bool reflected =
        foundation::reflectClass("GeneralPreferencesViewController",
                                 foundation::StoredProperties<GeneralPreferencesViewController>().add(
                                     "model", &GeneralPreferencesViewController::_model));
    (void)reflected;
}

void GeneralPreferencesViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {kWidth, kHeight}});
    root->setAccessibilityIdentifier("General Preferences");
    // shared_from_this needs a shared_ptr to own the controller already, so loadView must not be
    // called from the constructor. The actions hold the controller weakly because it owns the
    // buttons, and a strong capture would keep both alive in a cycle.
    std::weak_ptr<GeneralPreferencesViewController> weakSelf =
        std::static_pointer_cast<GeneralPreferencesViewController>(shared_from_this());
    kit::CGFloat top = 28;
    // Stacks views from the top down although y is measured from the bottom. top is the height
    // used so far: the first label, 20 high at top 28, gets y = 362 - 28 - 20 = 314, and top
    // becomes 28 + 20 + 8 = 56, which puts the check box at y = 286. The order of the calls is
    // therefore the order on screen.
    auto place = [&](const std::shared_ptr<kit::View>& view, kit::CGFloat indent, kit::CGFloat height,
                     kit::CGFloat after) {
        view->setFrame({{kLeft + indent, kHeight - top - height}, {kWidth - 2 * kLeft - indent, height}});
        view->setAutoresizingMask(kit::viewMinYMargin | kit::viewWidthSizable);
        root->addSubview(view);
        top += height + after;
    };

    place(sectionLabel(foundation::localized("Menu bar", "General prefs section - menu bar")), 0, 20, 8);
    menuletCheckbox =
        kit::Button::checkbox(foundation::localized("Show Corvana in the menu bar", "General prefs menulet"));
    menuletCheckbox->setAccessibilityIdentifier("Show Menulet Checkbox");
    // Copies the box's own state instead of flipping the stored value, so the model ends up
    // matching what the box shows.
    menuletCheckbox->setAction([weakSelf](kit::Control& sender) {
        if (auto self = weakSelf.lock())
            self->_model->showMenulet()->setValue(static_cast<kit::Button&>(sender).state() ==
                                                  kit::ControlStateValue::on);
    });
    place(menuletCheckbox, 8, 20, 22);

    place(sectionLabel(foundation::localized("Audio connection", "General prefs section - audio")), 0, 20, 8);
    // The tag is how the shared click handler tells the buttons apart, so the numbers passed below
    // must match the cases in onSelectAudioSelectionRadioButton.
    auto radio = [&](const char* title, int tag, const char* identifier) {
        auto button = kit::Button::radioButton(foundation::localized(title, "General prefs audio option"));
        button->setTag(tag);
        button->setAccessibilityIdentifier(identifier);
        button->setAction([weakSelf](kit::Control& sender) {
            if (auto self = weakSelf.lock())
                self->onSelectAudioSelectionRadioButton(static_cast<kit::Button&>(sender));
        });
        place(button, 8, 20, 6);
        return button;
    };
    computerAudioSelectionRadioButton = radio("Use computer audio", 1, "Computer Audio Radio Button");
    phoneAudioSelectionRadioButton = radio("Use phone audio", 2, "Phone Audio Radio Button");
    alwaysAskSelectionRadioButton = radio("Always ask", 3, "Always Ask Radio Button");
    // Each radio button leaves a gap of 6 below it, so this brings the space before the next
    // section to 22, the same as after the menu bar section.
    top += 16;

    place(sectionLabel(foundation::localized("When joining a meeting", "General prefs section - mutes")), 0,
          20, 8);
    audioMuteCheckbox = kit::Button::checkbox(
        foundation::localized("Mute my microphone", "General prefs default audio mute"));
    audioMuteCheckbox->setAccessibilityIdentifier("Default Audio Mute Checkbox");
    audioMuteCheckbox->setAction([weakSelf](kit::Control& sender) {
        if (auto self = weakSelf.lock())
            self->_model->defaultAudioMuteState()->setValue(static_cast<kit::Button&>(sender).state() ==
                                                            kit::ControlStateValue::on);
    });
    place(audioMuteCheckbox, 8, 20, 6);
    videoMuteCheckbox = kit::Button::checkbox(
        foundation::localized("Turn off my camera", "General prefs default video mute"));
    videoMuteCheckbox->setAccessibilityIdentifier("Default Video Mute Checkbox");
    videoMuteCheckbox->setAction([weakSelf](kit::Control& sender) {
        if (auto self = weakSelf.lock())
            self->_model->defaultVideoMuteState()->setValue(static_cast<kit::Button&>(sender).state() ==
                                                            kit::ControlStateValue::on);
    });
    place(videoMuteCheckbox, 8, 20, 0);
    setView(root);
}

void GeneralPreferencesViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    initAudioSelectionRadioButtons();
    auto menulet = _model->showMenulet();
    _updater.keepUpToDate({menulet},
                          [this, menulet] { menuletCheckbox->setState(stateOf(menulet->value())); });
    auto audio = _model->defaultAudioMuteState();
    _updater.keepUpToDate({audio}, [this, audio] { audioMuteCheckbox->setState(stateOf(audio->value())); });
    auto video = _model->defaultVideoMuteState();
    _updater.keepUpToDate({video}, [this, video] { videoMuteCheckbox->setState(stateOf(video->value())); });
    // The default mutes apply to joins that use the computer's audio, or ask for it.
    auto computer = _model->computerAudioMuteStateEnabled();
    auto ask = _model->askMeAudioMuteStateEnabled();
    // The box is disabled only when both values are false. Its tick is not touched here and keeps
    // following the stored default.
    _updater.keepUpToDate({computer, ask}, [this, computer, ask] {
        audioMuteCheckbox->setEnabled(computer->value() || ask->value());
    });
}

void GeneralPreferencesViewController::viewDidAppear()
{
    kit::ViewController::viewDidAppear();
    if (auto* window = view()->window())
        window->makeFirstResponder(this);
}

// Each button is compared separately, so a preference that equals none of the three values leaves
// them all off.
void GeneralPreferencesViewController::initAudioSelectionRadioButtons()
{
    const auto preference = _model->audioSelectionPreference()->value();
    computerAudioSelectionRadioButton->setState(stateOf(preference == AudioSelectionPreference::computer));
    phoneAudioSelectionRadioButton->setState(stateOf(preference == AudioSelectionPreference::phone));
    alwaysAskSelectionRadioButton->setState(stateOf(preference == AudioSelectionPreference::ask));
}

void GeneralPreferencesViewController::onSelectAudioSelectionRadioButton(kit::Button& sender)
{
    std::optional<AudioSelectionPreference> preference;
    switch (sender.tag()) {
    case 1:
        preference = AudioSelectionPreference::computer;
        break;
    case 2:
        preference = AudioSelectionPreference::phone;
        break;
    case 3:
        preference = AudioSelectionPreference::ask;
        break;
    default:
        // An unknown tag returns before the buttons or the model change, which also means the
        // optional has a value wherever it is dereferenced below.
        LOG_WARNING("Unexpected audio selection (tag = {})", sender.tag());
        return;
    }
    // Sets all three buttons, so exactly the clicked one is on whatever their states were. A click
    // on the phone button gives off, on, off, and the model then receives the phone preference.
    for (auto* button : {computerAudioSelectionRadioButton.get(), phoneAudioSelectionRadioButton.get(),
                         alwaysAskSelectionRadioButton.get()})
        button->setState(stateOf(button == &sender));
    _model->setAudioSelectionPreference(*preference);
}

} // namespace app
