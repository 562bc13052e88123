/*
 * Builds the Debug tab's view by hand, with fixed frames stacked from the upper edge down, and
 * ties its controls to the model. loadView creates the controls and viewDidLoad binds them, so the
 * control members stay null until loadView has run. Data goes both ways: a click on a check box
 * writes its state to a model property, and a change of that property sets the check box again
 * through _updater. The two push buttons call the model, whose flags then come back to enable the
 * reset button and to show or hide the two hints.
 */
#include "app/preferences/Preferences/DebugPreferencesViewController.h"

#include "app/preferences/Preferences/DebugPreferencesViewModel.h"
#include "app/ui/foundation/Colors.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/menus/MenuItem.h"
#include "platform/kit/text/Font.h"

#include <mutex>

namespace app {

namespace {
// The frames in loadView are worked out for this size; the autoresizing masks take over when the
// view is resized.
constexpr kit::CGFloat kWidth = 560;
constexpr kit::CGFloat kHeight = 362;
constexpr kit::CGFloat kLeft = 40;
} // namespace

// Hands over to the other constructor, so the class is registered on this path too, and create()
// gives a model that is already started.
DebugPreferencesViewController::DebugPreferencesViewController()
    : DebugPreferencesViewController(DebugPreferencesViewModel::create())
{
}

DebugPreferencesViewController::DebugPreferencesViewController(
    std::shared_ptr<DebugPreferencesViewModel> model)
    : _model(std::move(model))
{
    registerReflection();
}

void DebugPreferencesViewController::registerReflection()
{
    // Both constructors come here, but the class is registered once per process. call_once also
    // makes a second caller wait until the first registration is complete.
    static std::once_flag once;
    std::call_once(once, [] {
        foundation::ClassRegistry::shared().registerClass<DebugPreferencesViewController>(
            "DebugPreferencesViewController");
        // The pointer names a private member, which is allowed because this lambda stands inside a
        // member function.
        foundation::Reflection::registerStoredProperties(
            foundation::StoredProperties<DebugPreferencesViewController>().add(
                "model", &DebugPreferencesViewController::_model));
    });
}

// Keeps a running offset, top, measured down from the upper edge, while frame origins count up
// from the lower edge. Each control's y is therefore kHeight - top - height, and top must be
// advanced after each row or the next one lands on it.
void DebugPreferencesViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {kWidth, kHeight}});
    root->setAccessibilityIdentifier("Debug Preferences");
    kit::CGFloat top = 24;
    auto place = [&](const std::shared_ptr<kit::View>& view, kit::CGFloat height, kit::CGFloat after) {
        // For the first check box top is 24 and height 20, so y is 362 - 24 - 20 = 318 and the
        // width is 560 - 2 * 40 = 480. Afterwards top is 24 + 20 + 6 = 50.
        view->setFrame({{kLeft, kHeight - top - height}, {kWidth - 2 * kLeft, height}});
        // The margin below the view is the one that gives, so rows keep their distance from the
        // upper edge when the height changes.
        view->setAutoresizingMask(kit::viewMinYMargin | kit::viewWidthSizable);
        root->addSubview(view);
        top += height + after;
    };
    auto checkbox = [&](const char* title, const char* identifier,
                        const std::shared_ptr<talvo::StoredProperty<bool>>& property) {
        // The handler holds the property and not the controller, so it makes no ownership cycle
        // with the button that the controller keeps.
        auto button = kit::Button::checkbox(
            foundation::localized(title, "Debug prefs switch"), [property](kit::Control& sender) {
                property->setValue(static_cast<kit::Button&>(sender).state() == kit::ControlStateValue::on);
            });
        button->setAccessibilityIdentifier(identifier);
        place(button, 20, 6);
        return button;
    };
    clusterMenusCheckbox = checkbox("Show cluster selection menus", "Cluster Menus Checkbox",
                                    _model->showClusterSelectionDialogs());
    verboseLogsCheckbox =
        checkbox("Enable verbose logs", "Verbose Logs Checkbox", _model->enableVerboseLogs());
    // The titles of the audio and video boxes follow model labels bound in viewDidLoad, as their
    // wording depends on the meeting state.
    audioDebugLogsCheckbox = checkbox("", "Audio Debug Logs Checkbox", _model->enableAudioDebugLogs());
    videoDebugLogsCheckbox = checkbox("", "Video Debug Logs Checkbox", _model->enableVideoDebugLogs());
    disableRenderingCheckbox =
        checkbox("Disable rendering", "Disable Rendering Checkbox", _model->disableRendering());
    frameLoggingCheckbox =
        checkbox("Enable frame logging", "Frame Logging Checkbox", _model->enableFrameLogging());
    videoMetadataCheckbox =
        checkbox("Show video metadata on tiles", "Video Metadata Checkbox", _model->enableVideoMetadata());
    // Seven rows of 26 points took top from 24 to 206; this gap starts the buttons at 220.
    top += 14;

    // shared_from_this needs a controller already owned by a shared_ptr, so loadView must not run
    // from a constructor. The pointer is weak because the controller owns the buttons and they own
    // these handlers; a strong one would keep all of them alive.
    std::weak_ptr<DebugPreferencesViewController> weakSelf =
        std::static_pointer_cast<DebugPreferencesViewController>(shared_from_this());
    createStateDumpButton = kit::Button::withTitle(foundation::localized("Create State Dump", "Debug prefs"),
                                                   [weakSelf](kit::Control&) {
                                                       if (auto self = weakSelf.lock())
                                                           self->onClickCreateStateDump();
                                                   });
    createStateDumpButton->setAccessibilityIdentifier("Create State Dump Button");
    createStateDumpButton->setFrame({{kLeft, kHeight - top - 28}, {170, 28}});
    createStateDumpButton->setAutoresizingMask(kit::viewMinYMargin);
    root->addSubview(createStateDumpButton);
    stateDumpSavedLabel = kit::TextField::labelWithString(
        foundation::localized("State dump saved in the logs folder.", "Debug prefs dump saved"));
    // The hint begins at 40 + 182 = 222, 12 points right of the 170 wide button, and its width of
    // 298 ends at the right margin. With top at 220 its y is 118 against the button's 114, which
    // puts it about midway up the button.
    stateDumpSavedLabel->setFrame({{kLeft + 182, kHeight - top - 24}, {kWidth - kLeft * 2 - 182, 18}});
    stateDumpSavedLabel->setAutoresizingMask(kit::viewMinYMargin);
    stateDumpSavedLabel->setAccessibilityIdentifier("State Dump Saved Label");
    root->addSubview(stateDumpSavedLabel);
    // The button's height of 28 and a gap of 8.
    top += 36;
    resetAppStateButton = kit::Button::withTitle(foundation::localized("Reset App State", "Debug prefs"),
                                                 [weakSelf](kit::Control&) {
                                                     if (auto self = weakSelf.lock())
                                                         self->onClickResetAppState();
                                                 });
    resetAppStateButton->setAccessibilityIdentifier("Reset App State Button");
    resetAppStateButton->setFrame({{kLeft, kHeight - top - 28}, {170, 28}});
    resetAppStateButton->setAutoresizingMask(kit::viewMinYMargin);
    root->addSubview(resetAppStateButton);
    restartApplicationLabel = kit::TextField::labelWithString(
        foundation::localized("Restart the application to finish.", "Debug prefs restart hint"));
    restartApplicationLabel->setFrame({{kLeft + 182, kHeight - top - 24}, {kWidth - kLeft * 2 - 182, 18}});
    restartApplicationLabel->setAutoresizingMask(kit::viewMinYMargin);
    root->addSubview(restartApplicationLabel);
    for (const auto& label : {stateDumpSavedLabel, restartApplicationLabel}) {
        label->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 12));
        label->setTextColor(Colors::fiftyShadesDarker());
    }
    setView(root);
}

// Needs the controls from loadView, since the actions below use them directly.
void DebugPreferencesViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    auto bind = [this](const std::shared_ptr<kit::Button>& button,
                       std::shared_ptr<const talvo::Property<bool>> value) {
        // The action shares ownership of the button and the property, so neither can go while the
        // subscription lasts.
        _updater.keepUpToDate({value}, [button, value] {
            button->setState(value->value() ? kit::ControlStateValue::on : kit::ControlStateValue::off);
        });
    };
    bind(clusterMenusCheckbox, _model->showClusterSelectionDialogs());
    bind(verboseLogsCheckbox, _model->enableVerboseLogs());
    bind(audioDebugLogsCheckbox, _model->enableAudioDebugLogs());
    bind(videoDebugLogsCheckbox, _model->enableVideoDebugLogs());
    bind(disableRenderingCheckbox, _model->disableRendering());
    bind(frameLoggingCheckbox, _model->enableFrameLogging());
    bind(videoMetadataCheckbox, _model->enableVideoMetadata());
    auto audioLabel = _model->enableAudioDebugLogsLabel();
    // These actions hold a plain this. That works because _updater is the last member and so is
    // destroyed first, before the controls that the actions touch.
    _updater.keepUpToDate({audioLabel},
                          [this, audioLabel] { audioDebugLogsCheckbox->setTitle(audioLabel->value()); });
    auto videoLabel = _model->enableVideoDebugLogsLabel();
    _updater.keepUpToDate({videoLabel},
                          [this, videoLabel] { videoDebugLogsCheckbox->setTitle(videoLabel->value()); });
    // This flag and the two below go one way, from model to view; the clicks change them inside
    // the model.
    auto resetEnabled = _model->resetAppStateButtonEnabled();
    _updater.keepUpToDate({resetEnabled},
                          [this, resetEnabled] { resetAppStateButton->setEnabled(resetEnabled->value()); });
    auto dumpHidden = _model->stateDumpSavedLabelHidden();
    _updater.keepUpToDate({dumpHidden},
                          [this, dumpHidden] { stateDumpSavedLabel->setHidden(dumpHidden->value()); });
    auto restartHidden = _model->restartApplicationLabelHidden();
    _updater.keepUpToDate({restartHidden}, [this, restartHidden] {
        restartApplicationLabel->setHidden(restartHidden->value());
    });
}

void DebugPreferencesViewController::viewDidAppear()
{
    // The view may have no window, in which case the first responder is left alone. Taking the
    // focus also relies on acceptsFirstResponder returning true.
    kit::ViewController::viewDidAppear();
    // The tab host keeps hearing its keys while this tab is shown.
    if (auto* window = view()->window())
        window->makeFirstResponder(this);
}

void DebugPreferencesViewController::onClickCreateStateDump()
{
    // Nothing is shown from here: the hint appears when the model clears
    // stateDumpSavedLabelHidden.
    _model->onClickCreateStateDump();
}

void DebugPreferencesViewController::onClickResetAppState()
{
    _model->onClickResetAppState();
}

} // namespace app
