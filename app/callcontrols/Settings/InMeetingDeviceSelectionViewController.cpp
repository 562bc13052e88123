/*
 * Builds the camera, microphone and speaker controls of the in-meeting settings and connects them
 * to one device model. loadView creates the views and their constraints;
 * containerSetAndViewDidLoad then makes the model and does the wiring, so it relies on those views
 * being there. Entries, selections and visibility flow from the model into the dropdowns, while
 * choices, opening and closing flow back through event subscriptions. Those subscriptions are tied
 * to the controller's lifetime and capture weak pointers, so a callback that finds its target gone
 * does nothing.
 */
#include "app/callcontrols/Settings/InMeetingDeviceSelectionViewController.h"

#include "app/devices/DeviceSelectionViewModel.h"
#include "app/devices/InMeetingDeviceSelectionDropdown.h"
#include "app/ui/foundation/ClickableView.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "app/ui/foundation/VisibilityBindings.h"
#include "app/video/Self_View/UniversalSelfViewController.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/Resolver.h"
#include "frameworks/clientcore/AVDevice.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

namespace {

// These heights and margins add up to the root's initial size. The camera area takes 20 + 158 + 16
// + 8 + 36 = 238 plus its title, the microphone and speaker parts take 16 + 8 + 36 = 60 each plus
// theirs, and the bottom margin takes 20. That makes 378, so three titles 14 high fill the 420
// given in loadView.
constexpr kit::CGFloat kDropdownHeight = 36;
constexpr kit::CGFloat kSelfViewHeight = 158;
constexpr kit::CGFloat kMargin = 20;

// Turns off the constraints made from the autoresizing mask, which would otherwise conflict with
// the explicit ones. Font, colour and case come later, from styleTitle.
std::shared_ptr<kit::TextField> sectionTitle(const std::string& text)
{
    auto title = kit::TextField::labelWithString(text);
    title->setTranslatesAutoresizingMaskIntoConstraints(false);
    return title;
}

// Works on the text already in the label, so the label must have its localised title first.
// Upper-casing by language matters for letters such as the Turkish i, which becomes a dotted
// capital.
void styleTitle(kit::TextField& title)
{
    title.setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 11));
    title.setTextColor(kit::Color::fromBytes(161, 178, 194, 1));
    // The localised title, upper-cased by the rules of the user's language.
    title.setStringValue(
        foundation::Text::uppercased(title.stringValue(), foundation::Locale::current().identifier()));
}

// A titled part: its title above its dropdown, inside a container of its own.
std::shared_ptr<kit::View> part(const std::shared_ptr<kit::TextField>& title,
                                const std::shared_ptr<kit::View>& dropdown)
{
    // The container gives the title and dropdown a single height, so one constraint can collapse
    // both together. The camera controls have no such container and sit directly in the root.
    auto container = std::make_shared<kit::View>();
    container->setTranslatesAutoresizingMaskIntoConstraints(false);
    dropdown->setTranslatesAutoresizingMaskIntoConstraints(false);
    container->addSubview(title);
    container->addSubview(dropdown);
    // This is the one vertical constraint here that may give way. The 16 above the title, the 8
    // between the two and the dropdown's 36 are all required, so without the lower priority a zero
    // container height would contradict them. When the part is collapsed, this constraint is
    // broken and the dropdown keeps its size.
    auto bottom = dropdown->bottomAnchor().constraint(container->bottomAnchor());
    bottom->setPriority(kit::LayoutPriority(750));
    kit::LayoutConstraint::activate({
        title->topAnchor().constraint(container->topAnchor(), 16),
        title->leadingAnchor().constraint(container->leadingAnchor()),
        dropdown->topAnchor().constraint(title->bottomAnchor(), 8),
        dropdown->leadingAnchor().constraint(container->leadingAnchor()),
        dropdown->trailingAnchor().constraint(container->trailingAnchor()),
        dropdown->heightAnchor().constraint(kDropdownHeight),
        bottom,
    });
    // In a collapsed part the title and dropdown still extend below the container's zero height.
    // Clipping keeps them from being drawn over whatever follows.
    container->setClipsToBounds(true);
    return container;
}

} // namespace

InMeetingDeviceSelectionViewController::InMeetingDeviceSelectionViewController() = default;
InMeetingDeviceSelectionViewController::~InMeetingDeviceSelectionViewController() = default;

void InMeetingDeviceSelectionViewController::loadView()
{
    // Registered once for the class, on the first load of any instance. The member pointer reaches
    // a private field, so the registration has to sit inside a member function.
    static const bool reflected =
        foundation::reflectClass("InMeetingDeviceSelectionViewController",
                                 foundation::StoredProperties<InMeetingDeviceSelectionViewController>().add(
                                     "model", &InMeetingDeviceSelectionViewController::_model));
    (void)reflected;
    // The width is 280 + 2 * 20 = 320, which leaves the dropdowns exactly kWidth between the side
    // margins.
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {kWidth + 2 * kMargin, 420}});
    root->setAccessibilityIdentifier("Device Selection");
    _selfViewContainer = std::make_shared<ClickableView>();
    _selfViewContainer->setTranslatesAutoresizingMaskIntoConstraints(false);
    _selfViewContainer->setAccessibilityIdentifier("Settings Self View");
    _cameraLabel = sectionTitle(foundation::localized("Camera", "title of the camera part of the settings"));
    _micLabel =
        sectionTitle(foundation::localized("Microphone", "title of the microphone part of the settings"));
    _speakerLabel =
        sectionTitle(foundation::localized("Speaker", "title of the speaker part of the settings"));
    const kit::Rect dropdownFrame{{0, 0}, {kWidth, kDropdownHeight}};
    _cameraDropdown = SimpleDropdown::make<InMeetingCameraFakeDropdown>(dropdownFrame);
    _cameraDropdown->setAccessibilityIdentifier("Camera Dropdown");
    // Set here because the camera dropdown does not go through part(), which does the same for the
    // microphone and speaker dropdowns.
    _cameraDropdown->setTranslatesAutoresizingMaskIntoConstraints(false);
    _microphoneDropdown = SimpleDropdown::make<InMeetingMicrophoneSelectionDropdown>(dropdownFrame);
    _microphoneDropdown->setAccessibilityIdentifier("Microphone Dropdown");
    _speakerDropdown = SimpleDropdown::make<InMeetingSpeakerSelectionDropdown>(dropdownFrame);
    _speakerDropdown->setAccessibilityIdentifier("Speaker Dropdown");
    _audioSelectionContainer = part(_micLabel, _microphoneDropdown);
    _speakerSelectionContainer = part(_speakerLabel, _speakerDropdown);
    // The views must be in the root before the constraints below are activated, because a
    // constraint needs its two views to share an ancestor.
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{_selfViewContainer, _cameraLabel, _cameraDropdown,
                                                 _audioSelectionContainer, _speakerSelectionContainer})
        root->addSubview(view);
    // The constraints form one chain from the root's top to its bottom. Each part hangs from the
    // bottom of the one above, so when the microphone part collapses the speaker part moves up
    // against the camera dropdown. The parts have no gap constant of their own because the 16
    // above each title is inside the container.
    kit::LayoutConstraint::activate({
        _selfViewContainer->topAnchor().constraint(root->topAnchor(), kMargin),
        _selfViewContainer->leadingAnchor().constraint(root->leadingAnchor(), kMargin),
        _selfViewContainer->trailingAnchor().constraint(root->trailingAnchor(), -kMargin),
        _selfViewContainer->heightAnchor().constraint(kSelfViewHeight),
        _cameraLabel->topAnchor().constraint(_selfViewContainer->bottomAnchor(), 16),
        _cameraLabel->leadingAnchor().constraint(root->leadingAnchor(), kMargin),
        _cameraDropdown->topAnchor().constraint(_cameraLabel->bottomAnchor(), 8),
        _cameraDropdown->leadingAnchor().constraint(root->leadingAnchor(), kMargin),
        _cameraDropdown->trailingAnchor().constraint(root->trailingAnchor(), -kMargin),
        _cameraDropdown->heightAnchor().constraint(kDropdownHeight),
        _audioSelectionContainer->topAnchor().constraint(_cameraDropdown->bottomAnchor()),
        _audioSelectionContainer->leadingAnchor().constraint(root->leadingAnchor(), kMargin),
        _audioSelectionContainer->trailingAnchor().constraint(root->trailingAnchor(), -kMargin),
        _speakerSelectionContainer->topAnchor().constraint(_audioSelectionContainer->bottomAnchor()),
        _speakerSelectionContainer->leadingAnchor().constraint(root->leadingAnchor(), kMargin),
        _speakerSelectionContainer->trailingAnchor().constraint(root->trailingAnchor(), -kMargin),
        _speakerSelectionContainer->bottomAnchor().constraint(root->bottomAnchor(), -kMargin),
    });
    setView(root);
}

// Needs both the container and the view made in loadView. The self view becomes a child controller
// as well as a subview, so this controller owns it along with its view.
void InMeetingDeviceSelectionViewController::embedSelfView()
{
    const std::string name(SelfViewStoryboardName);
    auto selfView =
        kit::Storyboard::named(name)->instantiateInitialControllerAs<UniversalSelfViewController>();
    // The meeting type and container are handed over before the view is asked for, so that
    // whatever the child does when its view is made can rely on both.
    selfView->setMeetingType(MeetingType::InMeetingBig);
    selfView->setContainer(container());
    addChild(selfView);
    auto view = selfView->view();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    _selfViewContainer->addSubview(view);
    fillTo(view, _selfViewContainer);
}

void InMeetingDeviceSelectionViewController::containerSetAndViewDidLoad()
{
    // Comes first because every binding below reads from the model. The container is dereferenced
    // here, so it must be set by now. The same source goes to the services and to the model, and
    // the two should stay in step.
    _model = DeviceSelectionViewModel::create(
        DeviceSelectionViewModel::servicesFrom(*container(), DeviceSelectionSource::in_meeting_settings),
        DeviceSelectionSource::in_meeting_settings);
    embedSelfView();
    for (const auto& title : {_cameraLabel, _micLabel, _speakerLabel})
        if (title)
            styleTitle(*title);
    // The camera menu's previews cover the self view and the closed camera dropdown while it is open.
    const auto cameraAreaShown = _model->showCameraDropDown();
    bindVisibility(_updater, _selfViewContainer, cameraAreaShown);
    bindVisibility(_updater, _cameraLabel, cameraAreaShown);
    bindVisibility(_updater, _cameraDropdown, cameraAreaShown);

    // The callbacks hold weak pointers because they are stored with the objects they use: a strong
    // pointer to a dropdown inside its own event would keep that dropdown alive.
    std::weak_ptr<DeviceSelectionViewModel> weakModel = _model;
    std::weak_ptr<InMeetingCameraFakeDropdown> weakCamera = _cameraDropdown;
    _cameraDropdown->entries->connect(_model->videoDeviceEntries());
    _cameraDropdown->selectedValue->connect(_model->selectedVideoDevice());
    _cameraDropdown->viewToCoverImmediatelyOnAnimation = _selfViewContainer;
    // The camera dropdown gets two lists: the plain entries connected above and these entries with
    // previews for its menu.
    _cameraDropdown->setCameraEntries(_model->videoDeviceEntriesWithPreview());
    _cameraDropdown->events().valueSelected.subscribe(
        _lifetime, [weakModel, weakCamera](const std::optional<SimpleDropdownValue>& value) {
            auto model = weakModel.lock();
            auto dropdown = weakCamera.lock();
            // The dropdown turns the chosen value back into a device. The result is passed on even
            // when the value stands for no device, unlike the test sound below, which checks
            // first.
            if (model && dropdown)
                model->selectVideoDevice(dropdown->deviceForValue(value));
        });
    // Opening and closing are reported as a pair, so the model can tell when the menu is in use.
    // Dropping either one would leave it with a stale state.
    _cameraDropdown->events().willOpen.subscribe(_lifetime, [weakModel] {
        if (auto model = weakModel.lock())
            model->cameraSelectionDropdownOpen();
    });
    _cameraDropdown->events().didClose.subscribe(_lifetime, [weakModel] {
        if (auto model = weakModel.lock())
            model->cameraSelectionDropdownClose();
    });

    std::weak_ptr<InMeetingMicrophoneSelectionDropdown> weakMicrophones = _microphoneDropdown;
    _microphoneDropdown->entries->connect(_model->audioDeviceEntries());
    _microphoneDropdown->selectedValue->connect(_model->selectedAudioDevice());
    // The model decides when the microphone previews run; the dropdown only follows this property.
    _microphoneDropdown->active->connect(_model->microphonePreviewsActive());
    _microphoneDropdown->events().valueSelected.subscribe(
        _lifetime, [weakModel, weakMicrophones](const std::optional<SimpleDropdownValue>& value) {
            auto model = weakModel.lock();
            auto dropdown = weakMicrophones.lock();
            if (model && dropdown)
                model->selectAudioDevice(dropdown->deviceForValue(value));
        });
    _microphoneDropdown->events().willOpen.subscribe(_lifetime, [weakModel] {
        if (auto model = weakModel.lock())
            model->microphoneSelectionDropdownOpen();
    });
    _microphoneDropdown->events().didClose.subscribe(_lifetime, [weakModel] {
        if (auto model = weakModel.lock())
            model->microphoneSelectionDropdownClose();
    });

    std::weak_ptr<InMeetingSpeakerSelectionDropdown> weakSpeakers = _speakerDropdown;
    _speakerDropdown->entries->connect(_model->speakerDeviceEntries());
    _speakerDropdown->selectedValue->connect(_model->selectedSpeakerDevice());
    _speakerDropdown->events().valueSelected.subscribe(
        _lifetime, [weakModel, weakSpeakers](const std::optional<SimpleDropdownValue>& value) {
            auto model = weakModel.lock();
            auto dropdown = weakSpeakers.lock();
            if (model && dropdown)
                model->selectSpeakerDevice(dropdown->deviceForValue(value));
        });
    // A row whose value is no device plays nothing.
    _speakerDropdown->speakerSelectionEvents().playTestSound.subscribe(
        _lifetime, [weakModel, weakSpeakers](const std::optional<SimpleDropdownValue>& value) {
            auto model = weakModel.lock();
            auto dropdown = weakSpeakers.lock();
            if (!model || !dropdown)
                return;
            if (auto device = dropdown->deviceForValue(value))
                model->playTestSound(device);
        });

    // A click on the self view takes the same route as a review request for the camera: both call
    // openMenu on the camera dropdown.
    _selfViewContainer->events().clicked.subscribe(_lifetime, [weakCamera] {
        if (auto dropdown = weakCamera.lock())
            dropdown->openMenu();
    });

    // Must run before the two registrations below, because their callbacks dereference the
    // constraints made here.
    createAudioAndSpeakerZeroHeightConstraints();
    _updater.keepUpToDate({_model->audioSelectionContainerHidden()},
                          [this] { setAudioSelectionContainerHeight(); });
    _updater.keepUpToDate({_model->speakerSelectionContainerHidden()},
                          [this] { setSpeakerSelectionContainerHeight(); });

    // shared_from_this requires that a shared pointer already owns the controller. Only a weak
    // pointer is captured, so the model's event does not keep alive the controller that owns the
    // model.
    std::weak_ptr<InMeetingDeviceSelectionViewController> weakSelf =
        std::static_pointer_cast<InMeetingDeviceSelectionViewController>(shared_from_this());
    _model->events().reviewBlackListedDeviceSettings.subscribe(_lifetime,
                                                               [weakSelf](clientcore::DeviceType type) {
                                                                   if (auto self = weakSelf.lock())
                                                                       self->reviewDevice(type);
                                                               });
}

// Makes one constraint for each collapsible part and keeps it in a field, so it can be switched on
// and off without being rebuilt.
void InMeetingDeviceSelectionViewController::createAudioAndSpeakerZeroHeightConstraints()
{
    _audioSelectionContainerZeroHeightConstraint = zeroHeightConstraint(_audioSelectionContainer);
    _speakerSelectionContainerZeroHeightConstraint = zeroHeightConstraint(_speakerSelectionContainer);
}

// Reads the current value from the model on each call, so repeated calls give the same result.
// Both steps are needed: a hidden view still takes part in layout, so hiding alone would leave an
// empty gap of 60 plus the title's height.
void InMeetingDeviceSelectionViewController::setAudioSelectionContainerHeight()
{
    const bool hidden = _model->audioSelectionContainerHidden()->value();
    _audioSelectionContainerZeroHeightConstraint->setActive(hidden);
    _audioSelectionContainer->setHidden(hidden);
}

// Works as for the microphone part but from its own property, so either part can be collapsed
// while the other stays open.
void InMeetingDeviceSelectionViewController::setSpeakerSelectionContainerHeight()
{
    const bool hidden = _model->speakerSelectionContainerHidden()->value();
    _speakerSelectionContainerZeroHeightConstraint->setActive(hidden);
    _speakerSelectionContainer->setHidden(hidden);
}

// Reached through the model's review event. The speaker and microphone dropdowns are opened by a
// simulated click, the camera one through openMenu. A device type without a case here opens
// nothing.
void InMeetingDeviceSelectionViewController::reviewDevice(clientcore::DeviceType type)
{
    switch (type) {
    case clientcore::DeviceType::speaker:
        _speakerDropdown->performClick();
        break;
    case clientcore::DeviceType::microphone:
        _microphoneDropdown->performClick();
        break;
    case clientcore::DeviceType::camera:
        _cameraDropdown->openMenu();
        break;
    }
}

} // namespace app
