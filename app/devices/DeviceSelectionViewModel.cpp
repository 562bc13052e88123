/*
 * Turns the device, preview, permission and join mode services into the properties and actions
 * that a device selection screen binds to. setUp derives entry lists and selected identifiers from
 * the managers, so a device change flows to the screen without calls from here. User choices come
 * back through the select methods, which skip an unchanged choice, tell the device manager and
 * track the choice. Opening and closing a dropdown switches a preview flag that was handed to the
 * preview managers. Objects must come from create, which runs setUp after construction.
 */
#include "app/devices/DeviceSelectionViewModel.h"

#include "app/services/AppAnalyticsEvent.h"
#include "app/services/DeviceNotificationActionsManagerProtocol.h"

#include "app/devices/AVDeviceDisplayName.h"
#include "app/devices/DeviceSelectionUIManager.h"
#include "app/devices/LinkMicrophoneAndSpeakerDeviceManager.h"
#include "app/devices/SpeakerPreviewManager.h"
#include "app/services/MediaPermissionDialogServices.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/Resolver.h"
#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/TextCompare.h"
#include "platform/foundation/TextRange.h"
#include "platform/kit/drawing/Image.h"

#include <algorithm>
#include <utility>

namespace app {

namespace {

using clientcore::AVDevice;
using clientcore::AVDeviceKind;

// No selected device becomes an empty value instead of a dereferenced null. The identifier has the
// same form as the entries' values, so a dropdown can match its selection to a row.
std::optional<SimpleDropdownValue> identifierOf(const std::shared_ptr<AVDevice>& device)
{
    if (!device)
        return std::nullopt;
    return SimpleDropdownValue(device->identifier());
}

// A template because the microphone list holds preview objects while the camera and speaker lists
// hold plain devices. The entries keep the very objects passed in, so a microphone row still leads
// back to its preview. An empty list gives no entries.
template <class Device>
DeviceEntryList entriesFor(const std::vector<std::shared_ptr<Device>>& devices, AVDeviceKind fallback)
{
    std::vector<std::shared_ptr<AVDevice>> plain(devices.begin(), devices.end());
    DeviceEntryList entries;
    for (const auto& device : sortedForDisplay(std::move(plain))) {
        // Stays empty for ordinary devices, so the tooltip and the red mark, both taken from
        // isBlacklisted, appear together.
        std::optional<std::string> tooltip;
        if (device->isBlacklisted())
            tooltip = problemDeviceTooltip();
        entries.push_back(std::make_shared<DeviceSelectionDropdownEntry>(
            device, displayName(*device), kit::Image::named(typeImageName(*device, fallback)),
            device->isBlacklisted(), std::move(tooltip)));
    }
    return entries;
}

} // namespace

// These strings are sent with the selection analytics and read back by
// deviceSelectionSourceFromRawValue, so a change here needs the same change there.
std::string_view rawValue(DeviceSelectionSource source)
{
    return source == DeviceSelectionSource::dashboard ? "dashboard" : "in_meeting_settings";
}

// The match is exact, letter case included; any other text gives an empty result rather than a
// default source.
std::optional<DeviceSelectionSource> deviceSelectionSourceFromRawValue(std::string_view raw)
{
    if (raw == "dashboard")
        return DeviceSelectionSource::dashboard;
    if (raw == "in_meeting_settings")
        return DeviceSelectionSource::in_meeting_settings;
    return std::nullopt;
}

// Takes the list by value, so the caller's list keeps its order while this copy is filtered and
// sorted.
std::vector<std::shared_ptr<AVDevice>> sortedForDisplay(std::vector<std::shared_ptr<AVDevice>> devices)
{
    // Nulls have to go before the sort, because the comparison dereferences both sides.
    devices.erase(std::remove(devices.begin(), devices.end(), nullptr), devices.end());
    std::sort(devices.begin(), devices.end(), [](const auto& a, const auto& b) {
        // Problem devices sink to the end whatever their names: "Zed", a blacklisted "Alpha" and
        // "Beta" come out as Beta, Zed, Alpha. Equal names compare as not less in either
        // direction, as std::sort requires, and their relative order is unspecified.
        if (a->isBlacklisted() != b->isBlacklisted())
            return !a->isBlacklisted();
        // As the user's language sorts, letter case ignored.
        return foundation::Text::localizedCaseInsensitiveCompare(a->name(), b->name()) ==
               foundation::ComparisonResult::orderedAscending;
    });
    return devices;
}

std::string typeImageName(const AVDevice& device, AVDeviceKind fallback)
{
    // The fallback, the kind of list the device is in, counts only when the device has no type of
    // its own. An untyped device in the speaker list gets the speaker image, while a usbAudio
    // device gets the USB image in the microphone and speaker lists alike.
    switch (device.type().value_or(fallback)) {
    case AVDeviceKind::camera:
    case AVDeviceKind::cameraExternal:
        return "device_type_camera";
    case AVDeviceKind::microphone:
    case AVDeviceKind::microphoneExternal:
        return "device_type_microphone";
    case AVDeviceKind::usbCamera:
    case AVDeviceKind::usbAudio:
        return "device_type_usb";
    case AVDeviceKind::speaker:
        return "device_type_speaker";
    case AVDeviceKind::headphones:
        return "device_type_headphones";
    }
    // Reached only by a value that matches none of the cases above.
    return "device_type_camera";
}

std::string problemDeviceTooltip()
{
    return foundation::localized("Corvana recommends using a different device",
                                 "Tooltip for cameras/microphones/speakers that may cause problems");
}

// `parent` must not be null: the body uses the parameter, a strong pointer that hides the member
// of the same name. The member is held weakly, because the model's list owns the entries and a
// strong pointer back would form a cycle.
CameraDropdownEntry::CameraDropdownEntry(const std::shared_ptr<DeviceSelectionViewModel>& parent,
                                         std::string name, std::shared_ptr<kit::View> preview,
                                         std::shared_ptr<AVDevice> avDevice, bool showExclamationIndicator,
                                         std::optional<std::string> exclamationIndicatorTooltip)
    : parent(parent)
    , name(std::move(name))
    , preview(std::move(preview))
    , avDevice(std::move(avDevice))
    , showExclamationIndicator(showExclamationIndicator)
    , exclamationIndicatorTooltip(std::move(exclamationIndicatorTooltip))
{
    // Read through `this` because the parameter of the same name has already been moved from. The
    // copy lets the lambda below work without capturing the entry itself.
    auto device = this->avDevice;
    _isSelected = talvo::derive(parent->deviceManager()->selectedCamera(),
                                [device](const std::shared_ptr<AVDevice>& selected) {
                                    // Compares the devices, not the pointers, so a different
                                    // object for the same camera still counts as selected. With no
                                    // selection or no device the result is false.
                                    return selected && device && *selected == *device;
                                });
}

// Does nothing once the model is gone. Otherwise it takes the usual path, so picking the current
// camera again changes and tracks nothing.
void CameraDropdownEntry::select() const
{
    if (auto model = parent.lock())
        model->selectVideoDevice(avDevice);
}

// Collects everything the model needs up front. For the dashboard joinModeManager stays null, and
// setUp reads that as having no join mode to follow.
DeviceSelectionViewModel::Services DeviceSelectionViewModel::servicesFrom(basecore::Resolver& resolver,
                                                                          DeviceSelectionSource source)
{
    Services services;
    services.deviceManager = resolver.resolveRequired<clientcore::AVDeviceManagerProtocol>();
    services.speakerPreviewManager = resolver.resolveRequired<SpeakerPreviewManagerProtocol>();
    services.microphonePreviewManager = resolver.resolveRequired<MicrophonePreviewManagerProtocol>();
    services.cameraPreviewManager = resolver.resolveRequired<CameraPreviewManagerProtocol>();
    // The join mode exists only in a meeting: the settings tab has it, the dashboard's drawer does not.
    if (source == DeviceSelectionSource::in_meeting_settings)
        services.joinModeManager = resolver.resolveRequired<clientcore::JoinModeManagerProtocol>();
    services.deviceSelectionUIManager = resolver.resolveRequired<DeviceSelectionUIManagerProtocol>();
    services.meetingJoinManager = resolver.resolveRequired<clientcore::MeetingJoinManagerProtocol>();
    services.deviceNotificationManager = resolver.resolveRequired<DeviceNotificationActionsManagerProtocol>();
    services.linkMicrophoneAndSpeakerDeviceManager =
        resolver.resolveRequired<LinkMicrophoneAndSpeakerDeviceManagerProtocol>();
    services.analytics = resolver.resolveRequired<basecore::Analytics>();
    services.noAvailableDevicesUIManager = resolver.resolveRequired<NoAvailableDevicesUIManagerProtocol>();
    return services;
}

// Construction takes two steps because setUp needs weak_from_this, which is empty until a
// shared_ptr owns the object.
std::shared_ptr<DeviceSelectionViewModel> DeviceSelectionViewModel::create(Services services,
                                                                           DeviceSelectionSource source)
{
    std::shared_ptr<DeviceSelectionViewModel> model(
        new DeviceSelectionViewModel(std::move(services), source));
    model->setUp();
    return model;
}

DeviceSelectionViewModel::DeviceSelectionViewModel(Services services, DeviceSelectionSource source)
    : _services(std::move(services))
    , _source(source)
{
    static const bool reflected = foundation::reflectClass(
        "DeviceSelectionViewModel",
        foundation::StoredProperties<DeviceSelectionViewModel>()
            .add("source", &DeviceSelectionViewModel::_source)
            .add("cameraPreviewsActive", &DeviceSelectionViewModel::_cameraPreviewsActive)
            .add("microphonePreviewsActive", &DeviceSelectionViewModel::_microphonePreviewsActive)
            .add("videoDeviceEntries", &DeviceSelectionViewModel::_videoDeviceEntries)
            .add("audioDeviceEntries", &DeviceSelectionViewModel::_audioDeviceEntries)
            .add("speakerDeviceEntries", &DeviceSelectionViewModel::_speakerDeviceEntries)
            .add("videoDeviceEntriesWithPreview", &DeviceSelectionViewModel::_videoDeviceEntriesWithPreview)
            .add("selectedVideoDevice", &DeviceSelectionViewModel::_selectedVideoDevice)
            .add("selectedAudioDevice", &DeviceSelectionViewModel::_selectedAudioDevice)
            .add("selectedSpeakerDevice", &DeviceSelectionViewModel::_selectedSpeakerDevice)
            .add("showCameraDropDown", &DeviceSelectionViewModel::_showCameraDropDown)
            .add("audioSelectionContainerHidden", &DeviceSelectionViewModel::_audioSelectionContainerHidden)
            .add("speakerSelectionContainerHidden",
                 &DeviceSelectionViewModel::_speakerSelectionContainerHidden));
    (void)reflected;
}

// Withdraws the two flags that setUp registered. They must be the same property objects, so the
// flags should not be replaced during the model's life. The microphone flag is removed through
// removeCaptureContributor although it was added as an occlusion-dependent contributor.
DeviceSelectionViewModel::~DeviceSelectionViewModel()
{
    _services.cameraPreviewManager->removeContributor(_cameraPreviewsActive);
    _services.microphonePreviewManager->removeCaptureContributor(_microphonePreviewsActive);
}

std::shared_ptr<const talvo::Property<bool>> DeviceSelectionViewModel::noAvailableCameraDevices() const
{
    return _services.deviceManager->noCameraAvailable();
}

std::shared_ptr<const talvo::Property<bool>> DeviceSelectionViewModel::noAvailableAudioDevices() const
{
    return _services.deviceManager->noMicrophoneAvailable();
}

std::shared_ptr<const talvo::Property<bool>> DeviceSelectionViewModel::noAvailableSpeakerDevices() const
{
    return _services.deviceManager->noSpeakerAvailable();
}

// Shared by the screens through the UI manager; setUp watches it to dismiss the popups.
std::shared_ptr<const talvo::Property<bool>>
DeviceSelectionViewModel::deviceSelectionParentContainerOpen() const
{
    return _services.deviceSelectionUIManager->isDeviceSelectionParentContainerOpen();
}

std::shared_ptr<const talvo::Property<bool>> DeviceSelectionViewModel::noCameraDevicesPopupVisible() const
{
    return _services.noAvailableDevicesUIManager->showNoAvailableCameraDevicesPopup();
}

std::shared_ptr<const talvo::Property<bool>> DeviceSelectionViewModel::noAudioDevicesPopupVisible() const
{
    return _services.noAvailableDevicesUIManager->showNoAvailableAudioDevicesPopup();
}

std::shared_ptr<const talvo::Property<bool>> DeviceSelectionViewModel::noSpeakerDevicesPopupVisible() const
{
    return _services.noAvailableDevicesUIManager->showNoAvailableSpeakerDevicesPopup();
}

// Shows nothing itself: the request goes to the popup manager, and the view controller redraws
// when noCameraDevicesPopupVisible changes. The other two marks work the same way.
void DeviceSelectionViewModel::noCameraIndicatorClicked()
{
    _services.noAvailableDevicesUIManager->toggleNoAvailableCameraDevicesPopup();
}

void DeviceSelectionViewModel::noMicrophoneIndicatorClicked()
{
    _services.noAvailableDevicesUIManager->toggleNoAvailableAudioDevicesPopup();
}

void DeviceSelectionViewModel::noSpeakerIndicatorClicked()
{
    _services.noAvailableDevicesUIManager->toggleNoAvailableSpeakerDevicesPopup();
}

// Uses the dismiss calls rather than the toggles behind the marks, because it runs without
// checking which popups are up.
void DeviceSelectionViewModel::closeAllPopupWindows()
{
    const auto& popups = _services.noAvailableDevicesUIManager;
    popups->dismissNoAvailableCameraDevicesPopup();
    popups->dismissNoAvailableAudioDevicesPopup();
    popups->dismissNoAvailableSpeakerDevicesPopup();
}

// Runs once, from create. The derived properties come first, then the subscriptions and the
// registration with the preview managers, so that whatever reacts to the model finds its
// properties in place.
void DeviceSelectionViewModel::setUp()
{
    const auto& devices = _services.deviceManager;
    _videoDeviceEntries = talvo::derive(devices->cameraDevices(), [](const clientcore::AVDeviceList& list) {
        return entriesFor(list, AVDeviceKind::camera);
    });
    // Built from the previews rather than from the device manager's microphones, because the rows
    // need the preview for their level meters and selectAudioDevice accepts nothing else.
    _audioDeviceEntries = talvo::derive(
        _services.microphonePreviewManager->microphonePreviews(),
        [](const MicrophonePreviewList& list) { return entriesFor(list, AVDeviceKind::microphone); });
    _speakerDeviceEntries =
        talvo::derive(devices->speakerDevices(), [](const clientcore::AVDeviceList& list) {
            return entriesFor(list, AVDeviceKind::speaker);
        });
    std::weak_ptr<DeviceSelectionViewModel> weakSelf = weak_from_this();
    // The lambda is stored in a property that the model owns, so it holds the model weakly; a
    // strong pointer would keep the model alive forever. If the model is gone, the list is empty.
    _videoDeviceEntriesWithPreview = talvo::derive(
        _services.cameraPreviewManager->cameraPreviews(), [weakSelf](const VideoPreviewList& previews) {
            CameraEntryList entries;
            auto self = weakSelf.lock();
            if (!self)
                return entries;
            std::vector<std::shared_ptr<AVDevice>> plain(previews.begin(), previews.end());
            for (const auto& device : sortedForDisplay(std::move(plain))) {
                // The cast back is valid because every element of `plain` came from the preview
                // list, and sorting only filters and reorders the pointers.
                auto preview = std::static_pointer_cast<AVDeviceWithVideoPreview>(device);
                std::optional<std::string> tooltip;
                if (preview->isBlacklisted())
                    tooltip = problemDeviceTooltip();
                entries.push_back(std::make_shared<CameraDropdownEntry>(
                    self, displayName(*preview), preview->preview(), preview->avDevice(),
                    preview->avDevice()->isBlacklisted(), std::move(tooltip)));
            }
            return entries;
        });
    // The selections are published as identifiers, the form in which the dropdowns hold their
    // values.
    _selectedVideoDevice = talvo::derive(devices->selectedCamera(), identifierOf);
    _selectedAudioDevice = talvo::derive(devices->selectedMicrophone(), identifierOf);
    _selectedSpeakerDevice = talvo::derive(devices->selectedSpeaker(), identifierOf);

    if (const auto& joinModes = _services.joinModeManager) {
        // One derived property serves both containers, so the microphone and speaker sections
        // always hide and show together.
        auto hidden = talvo::derive(joinModes->joinMode(), noAvailableAudioDevices(),
                                    [](const clientcore::JoinMode& mode, bool noMicrophone) {
                                        // Hidden only when a microphone is present and the join
                                        // mode allows neither sending nor previewing audio. For
                                        // example, allowAudioSend false with previewSend true
                                        // gives false, so the section shows; without a microphone
                                        // it shows in every mode.
                                        if (noMicrophone || mode.allowAudioSend())
                                            return false;
                                        return !mode.previewSend();
                                    });
        _audioSelectionContainerHidden = hidden;
        _speakerSelectionContainerHidden = hidden;
    } else {
        // Without a join mode nothing can hide the sections, so both stay at false.
        _audioSelectionContainerHidden = std::make_shared<talvo::StoredProperty<bool>>(false);
        _speakerSelectionContainerHidden = std::make_shared<talvo::StoredProperty<bool>>(false);
    }
    // The drawer closing takes the popups with it.
    deviceSelectionParentContainerOpen()->onChange(_lifetime, [weakSelf] {
        // Runs on every change of the flag, so the value is read again and only closing has an
        // effect.
        auto self = weakSelf.lock();
        if (self && !self->deviceSelectionParentContainerOpen()->value())
            self->closeAllPopupWindows();
    });
    // The opposite of the preview flag: cameraSelectionDropdownOpen turns it to false if previews
    // may start, and closing turns it back to true.
    _showCameraDropDown = talvo::derive(_cameraPreviewsActive, [](bool active) { return !active; });

    // The managers receive the flags themselves, so from here on setting a flag in the open and
    // close methods is all it takes to ask for previews. The destructor withdraws both.
    _services.cameraPreviewManager->addContributor(_cameraPreviewsActive);
    _services.microphonePreviewManager->addOcclusionDependentCaptureContributor(_microphonePreviewsActive);

    // The device banners' review requests reach the screen that shows this model.
    if (!_services.deviceNotificationManager)
        foundation::fatalError("The device selection needs the device banners' actions manager");
    // A reference into the manager, which `_services` keeps alive. Of the two requests forwarded
    // below, the first passes a meeting state check and the second goes on unconditionally.
    const auto& banners = _services.deviceNotificationManager->events();
    banners.reviewBlackListedDevice.subscribe(_lifetime, [weakSelf](const clientcore::DeviceType& type) {
        if (auto self = weakSelf.lock())
            self->reviewBlackListedDevice(type);
    });
    banners.reviewBlackListedDeviceSettings.subscribe(_lifetime,
                                                      [weakSelf](const clientcore::DeviceType& type) {
                                                          if (auto self = weakSelf.lock())
                                                              self->reviewBlackListedDeviceSettings(type);
                                                      });
}

// Accepts a plain camera or its preview, and ignores null.
void DeviceSelectionViewModel::selectVideoDevice(const std::shared_ptr<AVDevice>& device)
{
    if (!device)
        return;
    std::shared_ptr<AVDevice> camera = device;
    // A preview is unwrapped, so the device manager and the analytics get the camera itself. A
    // device that is not a preview fails the cast and is used as it is.
    if (auto preview = std::dynamic_pointer_cast<AVDeviceWithVideoPreview>(device))
        camera = preview->avDevice();
    const auto& selected = _services.deviceManager->selectedCamera()->value();
    // Choosing the current camera again stops here, so it causes neither a new selection nor a
    // second event.
    if (selected && *selected == *camera)
        return;
    _services.deviceManager->selectCamera(camera);
    trackDeviceSelectedEvent(*camera);
}

// Accepts only a microphone preview, the kind of object that the microphone entries hold. Null and
// plain devices fail the cast and are ignored.
void DeviceSelectionViewModel::selectAudioDevice(const std::shared_ptr<AVDevice>& device)
{
    auto preview = std::dynamic_pointer_cast<AVDeviceWithMicrophonePreview>(device);
    if (!preview)
        return;
    const auto& selected = _services.deviceManager->selectedMicrophone()->value();
    if (selected && *selected == *preview)
        return;
    _services.deviceManager->selectMicrophone(preview->device());
    // Follows the selection and may bring the speaker along; the link manager decides. Only the
    // microphone the user picked is tracked here, not a speaker that changes with it.
    _services.linkMicrophoneAndSpeakerDeviceManager->conditionallySelectPairedSpeakerDevice(
        preview->device());
    trackDeviceSelectedEvent(*preview);
}

// The counterpart of selectAudioDevice, but it takes the device directly, as speakers have no
// preview. The paired microphone is left to the link manager instead of selectAudioDevice, so one
// choice leads to one tracked event here.
void DeviceSelectionViewModel::selectSpeakerDevice(const std::shared_ptr<AVDevice>& device)
{
    if (!device)
        return;
    const auto& selected = _services.deviceManager->selectedSpeaker()->value();
    if (selected && *selected == *device)
        return;
    _services.deviceManager->selectSpeaker(device);
    _services.linkMicrophoneAndSpeakerDeviceManager->conditionallySelectPairedMicrophoneDevice(device);
    trackDeviceSelectedEvent(*device);
}

// Called by the select methods only after a real change, which is why the selection method is
// fixed as manual. A device without a type is sent with an empty "device_type", so the set of
// properties stays the same for every event.
void DeviceSelectionViewModel::trackDeviceSelectedEvent(const AVDevice& device)
{
    const auto type = device.deviceType();
    _services.analytics->track(
        AppAnalyticsEvent::deviceSelected,
        {
            basecore::AnalyticsProperty(
                "device_type",
                type ? std::string(clientcore::kDeviceTypeAnalyticsValues.rawValue(*type)) : std::string()),
            basecore::AnalyticsProperty("device_name", device.name()),
            basecore::AnalyticsProperty("device_id", device.identifier()),
            basecore::AnalyticsProperty("device_selected_source", std::string(rawValue(_source))),
            basecore::AnalyticsProperty("selection_method", "Manual"),
            basecore::AnalyticsProperty("is_device_blacklisted", device.isBlacklisted()),
        });
}

// The dashboard always starts the previews; in a meeting the permission gate decides. With the
// camera denied and the microphone granted, the gate raises its video event and returns false, so
// the flag stays false and showCameraDropDown stays true.
void DeviceSelectionViewModel::cameraSelectionDropdownOpen()
{
    bool active = true;
    if (_source == DeviceSelectionSource::in_meeting_settings)
        active = _services.deviceSelectionUIManager->onInMeetingCameraDropdownClicked();
    _cameraPreviewsActive->setValue(active);
}

// Clears the flag whatever the gate answered on opening, so a close without a matching preview has
// no effect.
void DeviceSelectionViewModel::cameraSelectionDropdownClose()
{
    _cameraPreviewsActive->setValue(false);
}

// Same scheme as for the camera, with the microphone's gate. In a meeting, asking the gate may
// raise a permission event, so it is asked once per opening.
void DeviceSelectionViewModel::microphoneSelectionDropdownOpen()
{
    bool active = true;
    if (_source == DeviceSelectionSource::in_meeting_settings)
        active = _services.deviceSelectionUIManager->isMicroPhonePreviewActive();
    _microphonePreviewsActive->setValue(active);
}

void DeviceSelectionViewModel::microphoneSelectionDropdownClose()
{
    _microphonePreviewsActive->setValue(false);
}

// Leaves the selected speaker as it is. The check covers a value for which the dropdown found no
// device.
void DeviceSelectionViewModel::playTestSound(const std::shared_ptr<AVDevice>& speaker)
{
    if (speaker)
        _services.speakerPreviewManager->playTestSound(speaker);
}

// Passed on only while no meeting is under way; in any other meeting state the request is dropped,
// not kept for later.
void DeviceSelectionViewModel::reviewBlackListedDevice(clientcore::DeviceType type)
{
    if (_services.meetingJoinManager->meetingState()->value() == clientcore::MeetingState::idle)
        _events.reviewBlackListedDeviceDashboard.trigger(type);
}

// Has no meeting check, unlike the dashboard request, and uses an event of its own, so a screen
// subscribes only to the kind meant for it.
void DeviceSelectionViewModel::reviewBlackListedDeviceSettings(clientcore::DeviceType type)
{
    _events.reviewBlackListedDeviceSettings.trigger(type);
}

} // namespace app
