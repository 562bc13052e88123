/*
 * Builds the dashboard's device panel and wires it to one DeviceSelectionViewModel. loadView
 * creates the views and their layout, then viewDidLoad connects the model's properties to the
 * dropdowns and sends the dropdowns' events back to the model. The not-detected popups are
 * separate windows driven by the model's visibility flags: a flag's change leads to redrawPopup,
 * which fills, sizes and places the window. Callbacks hold the model, the dropdowns and the
 * controller weakly, so a stored callback doesn't keep its owner alive.
 */
#include "app/devices/DeviceSelectionViewController.h"

#include "app/devices/CameraFakeDropdown.h"
#include "app/devices/MicrophoneSelectionDropdown.h"
#include "app/devices/NoDevicesDetectedViewController.h"
#include "app/devices/SpeakerSelectionDropdown.h"
#include "app/ui/foundation/ImageHelpers.h"
#include "app/ui/foundation/PopupWindow.h"
#include "frameworks/basecore/Container.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

#include <utility>

namespace app {

namespace {

constexpr kit::CGFloat kDropdownHeight = 40;

// The autoresizing translation is off because loadView positions the title with explicit
// constraints, which would conflict with generated ones.
std::shared_ptr<kit::TextField> sectionTitle(const std::string& text)
{
    auto title = kit::TextField::labelWithString(text);
    title->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 13));
    title->setTextColor(kit::Color::white());
    title->setTranslatesAutoresizingMaskIntoConstraints(false);
    addShadow(*title, kit::Color::black(), 1, {0, 1});
    return title;
}

// Starts hidden, so no mark shows until viewDidLoad binds its visibility to the model. The label
// is the only text the button carries, as it is otherwise just an image.
std::shared_ptr<kit::Button> missingDeviceIndicator(const std::string& label)
{
    auto button = kit::Button::withImage(kit::Image::named("exclamation_red"));
    button->setBordered(false);
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    button->setAccessibilityLabel(label);
    button->setHidden(true);
    return button;
}

} // namespace

// The initializers rely on the header's declaration order: `_container` comes before `_model`, so
// it is already set when the services are resolved from it. The dashboard source leaves the join
// mode manager unset and lets previews start without the in-meeting permission gates.
DeviceSelectionViewController::DeviceSelectionViewController(std::shared_ptr<basecore::Container> container)
    : _container(std::move(container))
    , _model(DeviceSelectionViewModel::create(
          DeviceSelectionViewModel::servicesFrom(*_container, DeviceSelectionSource::dashboard),
          DeviceSelectionSource::dashboard))
{
    static const bool reflected = foundation::reflectClass(
        "DeviceSelectionViewController", foundation::StoredProperties<DeviceSelectionViewController>().add(
                                             "model", &DeviceSelectionViewController::_model));
    (void)reflected;
}

// The popups are windows of their own and don't close just because the panel's view goes away. If
// viewDidLoad never ran, the list is empty and nothing happens.
DeviceSelectionViewController::~DeviceSelectionViewController()
{
    for (auto& popup : _popups)
        popup.window->close();
}

void DeviceSelectionViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {kWidth, 260}});
    root->setAccessibilityIdentifier("Device Selection");
    cameraTitleText = sectionTitle(foundation::localized("Camera", "device panel section title"));
    microphoneTitleText = sectionTitle(foundation::localized("Microphone", "device panel section title"));
    speakerTitleText = sectionTitle(foundation::localized("Speakers", "device panel section title"));
    cameraDropdown = SimpleDropdown::make<CameraFakeDropdown>(kit::Rect{{0, 0}, {kWidth, kDropdownHeight}});
    cameraDropdown->setAccessibilityIdentifier("Camera Dropdown");
    microphoneDropdown =
        SimpleDropdown::make<MicrophoneSelectionDropdown>(kit::Rect{{0, 0}, {kWidth, kDropdownHeight}});
    microphoneDropdown->setAccessibilityIdentifier("Microphone Dropdown");
    speakerDropdown =
        SimpleDropdown::make<SpeakerSelectionDropdown>(kit::Rect{{0, 0}, {kWidth, kDropdownHeight}});
    speakerDropdown->setAccessibilityIdentifier("Speaker Dropdown");
    noCameraIndicator =
        missingDeviceIndicator(foundation::localized("No camera detected", "missing device mark"));
    noMicrophoneIndicator =
        missingDeviceIndicator(foundation::localized("No microphone detected", "missing device mark"));
    noSpeakerIndicator =
        missingDeviceIndicator(foundation::localized("No speakers detected", "missing device mark"));

    // Constraints are collected first and activated together after the loop, because a constraint
    // between two views needs them to share an ancestor by the time it is activated.
    std::vector<std::shared_ptr<kit::LayoutConstraint>> constraints;
    std::shared_ptr<kit::View> previous;
    const std::pair<std::shared_ptr<kit::TextField>, std::shared_ptr<kit::View>> sections[] = {
        {cameraTitleText, cameraDropdown},
        {microphoneTitleText, microphoneDropdown},
        {speakerTitleText, speakerDropdown}};
    // Runs parallel to `sections`: the same index must mean the same device kind in both arrays,
    // or a mark would sit beside the wrong title.
    const std::shared_ptr<kit::Button> indicators[] = {noCameraIndicator, noMicrophoneIndicator,
                                                       noSpeakerIndicator};
    for (std::size_t index = 0; index < 3; ++index) {
        const auto& [title, dropdown] = sections[index];
        const auto& indicator = indicators[index];
        dropdown->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(title);
        root->addSubview(dropdown);
        root->addSubview(indicator);
        constraints.push_back(title->leadingAnchor().constraint(root->leadingAnchor()));
        // `previous` is null only for the first section, which is pinned to the root's top; later
        // titles start 20 points under the dropdown before them.
        constraints.push_back(previous ? title->topAnchor().constraint(previous->bottomAnchor(), 20)
                                       : title->topAnchor().constraint(root->topAnchor()));
        constraints.push_back(dropdown->topAnchor().constraint(title->bottomAnchor(), 8));
        constraints.push_back(dropdown->leadingAnchor().constraint(root->leadingAnchor()));
        constraints.push_back(dropdown->trailingAnchor().constraint(root->trailingAnchor()));
        constraints.push_back(dropdown->heightAnchor().constraint(kDropdownHeight));
        constraints.push_back(indicator->leadingAnchor().constraint(title->trailingAnchor(), 6));
        constraints.push_back(indicator->centerYAnchor().constraint(title->centerYAnchor()));
        constraints.push_back(indicator->widthAnchor().constraint(16));
        constraints.push_back(indicator->heightAnchor().constraint(16));
        previous = dropdown;
    }
    // Closes the vertical chain, so the content sets the root's height instead of the initial 260.
    // With titles of height h that is 3 × (h + 8 + 40) + 2 × 20, for example 232 when h is 16.
    constraints.push_back(previous->bottomAnchor().constraint(root->bottomAnchor()));
    constraints.push_back(root->widthAnchor().constraint(kWidth));
    kit::LayoutConstraint::activate(constraints);
    setView(root);
}

void DeviceSelectionViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    // Weak, because the callbacks below are stored by views and events; they do nothing once the
    // model is gone.
    std::weak_ptr<DeviceSelectionViewModel> weakModel = _model;

    cameraDropdown->makeTranslucentWhite();
    cameraDropdown->entries->connect(_model->videoDeviceEntries());
    cameraDropdown->selectedValue->connect(_model->selectedVideoDevice());
    // The camera dropdown gets two lists: plain entries above and the entries with live pictures
    // here. It has no valueSelected subscription like the other two, since each preview entry has
    // its own select(), which calls the model's selectVideoDevice.
    cameraDropdown->setCameraEntries(_model->videoDeviceEntriesWithPreview());
    cameraDropdown->events().willOpen.subscribe(_lifetime, [weakModel] {
        if (auto model = weakModel.lock())
            model->cameraSelectionDropdownOpen();
    });
    cameraDropdown->events().didClose.subscribe(_lifetime, [weakModel] {
        if (auto model = weakModel.lock())
            model->cameraSelectionDropdownClose();
    });

    std::weak_ptr<MicrophoneSelectionDropdown> weakMicrophones = microphoneDropdown;
    microphoneDropdown->makeTranslucentWhite();
    microphoneDropdown->entries->connect(_model->audioDeviceEntries());
    microphoneDropdown->selectedValue->connect(_model->selectedAudioDevice());
    // The previews' active flag is raised and lowered by the willOpen and didClose handlers below,
    // by way of the model, so the dropdown follows the model rather than its own open state.
    microphoneDropdown->active->connect(_model->microphonePreviewsActive());
    microphoneDropdown->events().valueSelected.subscribe(
        _lifetime, [weakModel, weakMicrophones](const std::optional<SimpleDropdownValue>& value) {
            auto model = weakModel.lock();
            auto dropdown = weakMicrophones.lock();
            // The event carries only an identifier, so the dropdown looks up the entry's device.
            // For microphones that is the preview object, which selectAudioDevice requires; an
            // unknown value gives null, which the model ignores.
            if (model && dropdown)
                model->selectAudioDevice(dropdown->deviceForValue(value));
        });
    microphoneDropdown->events().willOpen.subscribe(_lifetime, [weakModel] {
        if (auto model = weakModel.lock())
            model->microphoneSelectionDropdownOpen();
    });
    microphoneDropdown->events().didClose.subscribe(_lifetime, [weakModel] {
        if (auto model = weakModel.lock())
            model->microphoneSelectionDropdownClose();
    });

    std::weak_ptr<SpeakerSelectionDropdown> weakSpeakers = speakerDropdown;
    speakerDropdown->makeTranslucentWhite();
    speakerDropdown->entries->connect(_model->speakerDeviceEntries());
    speakerDropdown->selectedValue->connect(_model->selectedSpeakerDevice());
    speakerDropdown->events().valueSelected.subscribe(
        _lifetime, [weakModel, weakSpeakers](const std::optional<SimpleDropdownValue>& value) {
            auto model = weakModel.lock();
            auto dropdown = weakSpeakers.lock();
            if (model && dropdown)
                model->selectSpeakerDevice(dropdown->deviceForValue(value));
        });
    // Plays the sound on the device that the event's value names, without selecting it.
    speakerDropdown->speakerSelectionEvents().playTestSound.subscribe(
        _lifetime, [weakModel, weakSpeakers](const std::optional<SimpleDropdownValue>& value) {
            auto model = weakModel.lock();
            auto dropdown = weakSpeakers.lock();
            if (model && dropdown)
                model->playTestSound(dropdown->deviceForValue(value));
        });

    // shared_from_this works only once a shared_ptr owns the controller, which is why this wiring
    // can't move into the constructor.
    std::weak_ptr<DeviceSelectionViewController> weakSelf =
        std::static_pointer_cast<DeviceSelectionViewController>(shared_from_this());
    _model->events().reviewBlackListedDeviceDashboard.subscribe(_lifetime,
                                                                [weakSelf](clientcore::DeviceType type) {
                                                                    if (auto self = weakSelf.lock())
                                                                        self->openDropdownToReview(type);
                                                                });

    // Pairs each mark with the model method its click calls, so one lambda serves all three. The
    // method pointer is captured by value, as the temporary list is gone after the loop.
    for (auto [indicator, click] :
         {std::pair{noCameraIndicator, &DeviceSelectionViewModel::noCameraIndicatorClicked},
          std::pair{noMicrophoneIndicator, &DeviceSelectionViewModel::noMicrophoneIndicatorClicked},
          std::pair{noSpeakerIndicator, &DeviceSelectionViewModel::noSpeakerIndicatorClicked}}) {
        indicator->setAction([weakModel, click](kit::Control&) {
            if (auto model = weakModel.lock())
                ((*model).*click)();
        });
    }
    // Has to follow loadView, because the popups copy the pointers to the marks created there.
    setupNoDeviceWindows();
    // The null sender means that resizes of any window are reported. The view may not be in a
    // window yet at this point, so there is none to filter by; an unrelated resize only costs a
    // recomputation of the same positions.
    _resizeObservation = foundation::NotificationCenter::defaultCenter().addObserver(
        std::string(kit::Window::didResizeNotification), nullptr,
        [weakSelf](const foundation::Notification&) {
            if (auto self = weakSelf.lock())
                self->windowResized();
        });

    // The model reports that no device is available while the button wants to know whether to
    // hide, hence the negation: none = true shows the mark.
    _updater.bind(
        noCameraIndicator, [](kit::Button& button, bool none) { button.setHidden(!none); },
        _model->noAvailableCameraDevices());
    _updater.bind(
        noMicrophoneIndicator, [](kit::Button& button, bool none) { button.setHidden(!none); },
        _model->noAvailableAudioDevices());
    _updater.bind(
        noSpeakerIndicator, [](kit::Button& button, bool none) { button.setHidden(!none); },
        _model->noAvailableSpeakerDevices());
}

void DeviceSelectionViewController::viewDidDisappear()
{
    kit::ViewController::viewDidDisappear();
    _model->viewDidDisappear();
}

// Creates one window per mark and hooks it to its flag. The 10 by 10 frames are placeholders,
// since redrawPopup sizes a window to its content each time it shows it.
void DeviceSelectionViewController::setupNoDeviceWindows()
{
    noCameraWindow = std::make_shared<PopupWindow>(kit::Rect{{0, 0}, {10, 10}});
    noMicrophoneWindow = std::make_shared<PopupWindow>(kit::Rect{{0, 0}, {10, 10}});
    noSpeakerWindow = std::make_shared<PopupWindow>(kit::Rect{{0, 0}, {10, 10}});
    // The callbacks below address popups by their index in this vector, so its order and length
    // must not change after this point. The controllers start null and are made when a popup is
    // first shown.
    _popups = {
        {noCameraWindow, noCameraIndicator, DeviceNotDetectedType::cameraNotDetected,
         _model->noCameraDevicesPopupVisible(), nullptr},
        {noMicrophoneWindow, noMicrophoneIndicator, DeviceNotDetectedType::microphoneNotDetected,
         _model->noAudioDevicesPopupVisible(), nullptr},
        {noSpeakerWindow, noSpeakerIndicator, DeviceNotDetectedType::speakersNotDetected,
         _model->noSpeakerDevicesPopupVisible(), nullptr},
    };
    std::weak_ptr<DeviceSelectionViewController> weakSelf =
        std::static_pointer_cast<DeviceSelectionViewController>(shared_from_this());
    for (std::size_t index = 0; index < _popups.size(); ++index) {
        auto& popup = _popups[index];
        // A popup is closed and shown again many times while shared pointers own it, so closing
        // must not release the window.
        popup.window->setReleasedWhenClosed(false);
        popup.window->setStyleMask(kit::WindowStyleMask::borderless);
        // A clear background on a non-opaque window leaves only the content's own shape visible.
        popup.window->setBackgroundColor(kit::Color{0, 0, 0, 0});
        popup.window->setOpaque(false);
        // A click on the popup shows it afresh while its flag holds, and leaves it closed once it fell.
        popup.window->registerOnClickHandler([weakSelf, index] {
            if (auto self = weakSelf.lock()) {
                self->_popups[index].window->close();
                self->redrawPopup(self->_popups[index]);
            }
        });
        popup.visible->onChange(_lifetime, [weakSelf, index] {
            if (auto self = weakSelf.lock())
                self->redrawPopup(self->_popups[index]);
        });
    }
}

// Brings one window in line with its flag. Showing is a full rebuild: new content, new size,
// attachment to the panel's window, then placement, so it can be repeated for a popup that is
// already up.
void DeviceSelectionViewController::redrawPopup(Popup& popup)
{
    if (!popup.visible->value()) {
        popup.window->close();
        return;
    }
    // Kept in the popup because the window is given only the view; the previous controller is
    // dropped here.
    popup.controller = std::make_shared<NoDevicesDetectedViewController>();
    popup.controller->setDeviceType(popup.type);
    const auto& content = popup.controller->view();
    // Layout must run before fittingSize is read below, or the window could take a size from
    // before the content was laid out.
    content->layoutSubtreeIfNeeded();
    popup.window->setContentView(content);
    popup.window->setFrame({popup.window->frame().origin, content->fittingSize()});
    // As a child, the popup moves along with the panel's window and stays above it. Without a
    // parent window this step is skipped.
    if (auto* window = view()->window())
        window->addChildWindow(popup.window, kit::WindowOrderingMode::above);
    // Comes last because the centring uses the width that was just set.
    updatePopupLocation(popup);
}

// Moves the popup without changing its size: horizontally centred on the mark, with its bottom
// edge on the mark's top edge.
void DeviceSelectionViewController::updatePopupLocation(const Popup& popup)
{
    kit::Rect onScreen;
    if (auto* window = view()->window())
        onScreen =
            window->convertRectToScreen(popup.indicator->convertRectTo(popup.indicator->bounds(), nullptr));
    const kit::Rect frame = popup.window->frame();
    // Screen y grows upwards, so maxY is the mark's top. A mark spanning x 100 to 116 has midX
    // 108; a popup 200 wide then starts at x 8 and ends at 208.
    popup.window->setFrame({{onScreen.midX() - frame.width() / 2, onScreen.maxY()}, frame.size}, true);
}

// Goes through closed popups as well. That only moves them, and redrawPopup places a popup anew
// whenever it is shown.
void DeviceSelectionViewController::windowResized()
{
    for (const auto& popup : _popups)
        updatePopupLocation(popup);
}

// Reached through the model's dashboard review event, which the model triggers only while no
// meeting is going on.
void DeviceSelectionViewController::openDropdownToReview(clientcore::DeviceType type)
{
    switch (type) {
    case clientcore::DeviceType::speaker:
        speakerDropdown->performClick();
        break;
    case clientcore::DeviceType::microphone:
        microphoneDropdown->performClick();
        break;
    case clientcore::DeviceType::camera:
        // The camera's own menu, as a click on it opens.
        cameraDropdown->openMenu();
        break;
    }
}

} // namespace app
