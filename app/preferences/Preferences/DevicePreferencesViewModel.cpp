/*
 * Joins each device priority list with the connected devices and the device in use to make table
 * rows, and sends the user's edits back to the managers. _currentDeviceType picks which of the
 * three row lists _currentDevices shows, and the row numbers given to selectRow and
 * reorderDeviceLists index that shown list. Edits are not written into the rows: they go to a
 * manager, and the rows are derived again when its properties change.
 */
#include "app/preferences/Preferences/DevicePreferencesViewModel.h"

#include "app/devices/AVDeviceDisplayName.h"
#include "app/devices/DevicePreferenceManager.h"
#include "app/devices/LinkMicrophoneAndSpeakerDeviceManager.h"
#include "app/services/ContainerProvider.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/TextFormat.h"
#include "platform/kit/text/Font.h"

#include <algorithm>

namespace app {

using clientcore::AVDevice;
using clientcore::AVDeviceList;
using clientcore::DeviceType;

bool AVDeviceConnectedWrapper::operator==(const AVDeviceConnectedWrapper& other) const
{
    // Devices are compared by value when both are present, so rows holding two separate but equal
    // AVDevice objects are equal. If either is null the pointers are compared, which holds only
    // when both are null.
    const bool sameDevice =
        avDevice && other.avDevice ? *avDevice == *other.avDevice : avDevice == other.avDevice;
    return sameDevice && isConnected == other.isConnected &&
           isCurrentSelectedDevice == other.isCurrentSelectedDevice;
}

std::string AVDeviceConnectedWrapper::displayName() const
{
    // Dereferences avDevice without a check, so the row must hold a device; rowsOf ensures this by
    // skipping null entries.
    const auto name = app::displayName(*avDevice);
    if (!isCurrentSelectedDevice)
        return name;
    return foundation::Text::format(
        foundation::localized("%@ (In use)", "Display name of device when in use"), name);
}

kit::Font AVDeviceConnectedWrapper::displayNameFont() const
{
    return kit::Font::requiredNamed(isConnected ? "ProximaNova-Bold" : "ProximaNova-Regular", 13);
}

std::string AVDeviceConnectedWrapper::displayNameTooltip() const
{
    return isConnected
               ? foundation::localized("Device connected", "Used for device tooltip when device is connected")
               : foundation::localized("Device not connected",
                                       "Used for device tooltip when device is not connected");
}

// Makes two full passes, so an identifier match anywhere in the list beats an earlier name match.
// For a device with id 2 named Cam and the candidates (id 1, Cam) and (id 2, Other), the first
// pass returns the second candidate; one pass testing both would stop at the first.
std::shared_ptr<AVDevice> bestMatch(const AVDevice& device, const AVDeviceList& devices)
{
    for (const auto& candidate : devices)
        if (candidate && candidate->identifier() == device.identifier())
            return candidate;
    for (const auto& candidate : devices)
        if (candidate && candidate->name() == device.name())
            return candidate;
    return nullptr;
}

bool isEqualDevice(const AVDevice& device, const std::shared_ptr<AVDevice>& other)
{
    // The name test counts even when the devices differ, so two listed devices with one name are
    // both marked as in use.
    return other && (device == *other || device.name() == other->name());
}

namespace {

// Derives the rows from three inputs, so a change to any of them gives new rows. Rows keep the
// priority order, and a device that is connected but not on the priority list gets no row.
DevicePreferencesViewModel::Rows
rowsOf(std::shared_ptr<const talvo::Property<AVDeviceList>> priority,
       std::shared_ptr<const talvo::Property<AVDeviceList>> connected,
       std::shared_ptr<const talvo::Property<std::shared_ptr<AVDevice>>> current)
{
    return talvo::DerivedProperty<AVDeviceConnectedWrapperList>::create(
        priority, connected, current,
        [](const AVDeviceList& list, const AVDeviceList& connectedDevices,
           const std::shared_ptr<AVDevice>& inUse) {
            AVDeviceConnectedWrapperList rows;
            for (const auto& device : list) {
                if (!device)
                    continue;
                rows.push_back(
                    {device, bestMatch(*device, connectedDevices) != nullptr, isEqualDevice(*device, inUse)});
            }
            return rows;
        });
}

} // namespace

DevicePreferencesViewModel::DevicePreferencesViewModel()
    : DevicePreferencesViewModel(appContainer())
{
}

DevicePreferencesViewModel::DevicePreferencesViewModel(const std::shared_ptr<basecore::Container>& container)
    : _devicePreferenceManager(container->resolveRequired<DevicePreferenceManagerProtocol>())
    , _linkMicrophoneAndSpeakerDeviceManager(
          container->resolveRequired<LinkMicrophoneAndSpeakerDeviceManagerProtocol>())
    , _avDeviceManager(container->resolveRequired<clientcore::AVDeviceManagerProtocol>())
    , _currentDeviceType(std::make_shared<talvo::StoredProperty<DeviceType>>(DeviceType::camera))
    , _selectedDevice(std::make_shared<talvo::StoredProperty<std::shared_ptr<AVDevice>>>(nullptr))
{
    // The order below matters: _currentDevices is built from these three row lists, and the link
    // button's state from _speakerAndMicLinked, so the sources must be set first.
    _prioritizedCameras = rowsOf(_devicePreferenceManager->prioritizedCameras(),
                                 _avDeviceManager->cameraDevices(), _avDeviceManager->selectedCamera());
    _prioritizedMicrophones =
        rowsOf(_devicePreferenceManager->prioritizedMicrophones(), _avDeviceManager->microphoneDevices(),
               _avDeviceManager->selectedMicrophone());
    _prioritizedSpeakers = rowsOf(_devicePreferenceManager->prioritizedSpeakers(),
                                  _avDeviceManager->speakerDevices(), _avDeviceManager->selectedSpeaker());
    _speakerAndMicLinked = talvo::PassThroughProperty<bool>::create(
        _linkMicrophoneAndSpeakerDeviceManager->microphoneAndSpeakersLinked());
    _currentDevices = talvo::DerivedProperty<AVDeviceConnectedWrapperList>::create(
        _currentDeviceType, _prioritizedCameras, _prioritizedMicrophones, _prioritizedSpeakers,
        [](DeviceType type, const AVDeviceConnectedWrapperList& cameras,
           const AVDeviceConnectedWrapperList& microphones, const AVDeviceConnectedWrapperList& speakers) {
            switch (type) {
            case DeviceType::speaker:
                return speakers;
            case DeviceType::microphone:
                return microphones;
            case DeviceType::camera:
                break;
            }
            return cameras;
        });
    _showMicAndSpeakerLinkButton =
        talvo::derive(_currentDeviceType, [](DeviceType type) { return type != DeviceType::camera; });
    _linkSpeakerAndMicButtonStateIsOn =
        talvo::derive(_speakerAndMicLinked, [](bool linked) { return linked; });
    static const bool reflected = foundation::reflectClass(
        "DevicePreferencesViewModel",
        foundation::StoredProperties<DevicePreferencesViewModel>()
            .add("prioritizedCameras", &DevicePreferencesViewModel::_prioritizedCameras)
            .add("prioritizedMicrophones", &DevicePreferencesViewModel::_prioritizedMicrophones)
            .add("prioritizedSpeakers", &DevicePreferencesViewModel::_prioritizedSpeakers)
            .add("speakerAndMicLinked", &DevicePreferencesViewModel::_speakerAndMicLinked)
            .add("showMicAndSpeakerLinkButton", &DevicePreferencesViewModel::_showMicAndSpeakerLinkButton)
            .add("linkSpeakerAndMicButtonStateIsOn",
                 &DevicePreferencesViewModel::_linkSpeakerAndMicButtonStateIsOn)
            .add("currentDevices", &DevicePreferencesViewModel::_currentDevices)
            .add("currentDeviceType", &DevicePreferencesViewModel::_currentDeviceType)
            .add("selectedDevice", &DevicePreferencesViewModel::_selectedDevice));
    (void)reflected;
}

void DevicePreferencesViewModel::selectCurrentDeviceType(DeviceType type)
{
    _currentDeviceType->setValue(type);
}

void DevicePreferencesViewModel::selectRow(std::optional<int> row)
{
    const auto& rows = _currentDevices->value();
    // No row, a negative row and a row past the end all clear the selection, so an outdated row
    // number cannot index outside the list.
    if (!row || *row < 0 || *row >= static_cast<int>(rows.size())) {
        _selectedDevice->setValue(nullptr);
        return;
    }
    // Keeps the device and not its row number, so a later reorder does not change which device is
    // selected.
    _selectedDevice->setValue(rows[static_cast<std::size_t>(*row)].avDevice);
}

// Acts on the device stored by selectRow and does nothing when there is none. The page type tells
// the manager which priority list to change.
void DevicePreferencesViewModel::removeSelectedDevice()
{
    if (auto device = _selectedDevice->value())
        _devicePreferenceManager->removeFromPriorityList(device, _currentDeviceType->value());
}

void DevicePreferencesViewModel::reorderDeviceLists(const foundation::IndexSet& rows, int destination)
{
    auto list = _currentDevices->value();
    if (list.empty() || rows.count() == 0)
        return;
    // The count check above must come first, because last() is dereferenced here.
    const int source = *rows.last();
    if (source < 0 || source >= static_cast<int>(list.size()))
        return;
    auto moved = list[static_cast<std::size_t>(source)];
    list.erase(list.begin() + source);
    // The destination is a gap counted before the row is taken out, so a move down the list needs
    // one less. With A B C D, dragging row 0 to gap 3 gives index 2 and B C A D; dragging row 3 to
    // gap 1 keeps index 1 and gives A D B C.
    int to = source < destination ? destination - 1 : destination;
    // The upper bound is the size after the erase, a valid insert position that means the end of
    // the list.
    to = std::clamp(to, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + to, moved);
    AVDeviceList devices;
    for (const auto& row : list)
        devices.push_back(row.avDevice);
    _devicePreferenceManager->reOrderDeviceList(std::move(devices), _currentDeviceType->value());
}

// Sends the opposite of the current value to the link manager. _speakerAndMicLinked is not set
// here: it passes on the manager's own property, and the button state follows from that.
void DevicePreferencesViewModel::linkMicrophoneAndSpeaker()
{
    _linkMicrophoneAndSpeakerDeviceManager->setMicrophoneAndSpeakersLinked(!_speakerAndMicLinked->value());
}

} // namespace app
