#include "frameworks/clientcore/AVDeviceManager.h"

#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

#include <algorithm>

namespace clientcore {

namespace {
constexpr DeviceType kTypes[] = {DeviceType::camera, DeviceType::speaker, DeviceType::microphone};

std::shared_ptr<AVDevice> makeDevice(const char* identifier, const char* name, DeviceType type,
                                     AVDeviceKind kind)
{
    auto device = std::make_shared<AVDevice>(identifier, name, "Simulated");
    device->setDeviceType(type);
    device->setType(kind);
    device->setIsBuiltIn(true);
    device->setIsDefault(true);
    return device;
}

// Devices compare by value (the same device), not by pointer: lists from the media layer are new objects.
bool contains(const AVDeviceList& list, const std::shared_ptr<AVDevice>& device)
{
    return std::any_of(list.begin(), list.end(), [&](const auto& d) { return *d == *device; });
}
} // namespace

AVDeviceManager::AVDeviceManager(std::shared_ptr<DevicePreferenceDelegateProtocol> delegate)
    : _delegate(std::move(delegate))
{
    for (auto type : kTypes) {
        _lists[type] = std::make_shared<talvo::StoredProperty<AVDeviceList>>(
            AVDeviceList{}, [](const AVDeviceList& a, const AVDeviceList& b) {
                return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                                  [](const auto& x, const auto& y) { return *x == *y; });
            });
        _none[type] = talvo::derive(_lists[type], [](const AVDeviceList& list) { return list.empty(); });
        _selected[type] = std::make_shared<talvo::StoredProperty<std::shared_ptr<AVDevice>>>(nullptr);
    }
    _noAudio = talvo::derive(_none[DeviceType::microphone], _none[DeviceType::speaker],
                             [](bool mic, bool speaker) { return mic || speaker; });
    static const bool reflected = foundation::reflectClass(
        "AVDeviceManager",
        foundation::StoredProperties<AVDeviceManager>()
            .add("cameraDevices", [](const AVDeviceManager& m) { return m.cameraDevices(); })
            .add("microphoneDevices", [](const AVDeviceManager& m) { return m.microphoneDevices(); })
            .add("speakerDevices", [](const AVDeviceManager& m) { return m.speakerDevices(); })
            .add("selectedCamera", [](const AVDeviceManager& m) { return m.selectedCamera(); })
            .add("selectedMicrophone", [](const AVDeviceManager& m) { return m.selectedMicrophone(); })
            .add("selectedSpeaker", [](const AVDeviceManager& m) { return m.selectedSpeaker(); })
            .add("noCameraAvailable", [](const AVDeviceManager& m) { return m.noCameraAvailable(); })
            .add("noMicrophoneAvailable", [](const AVDeviceManager& m) { return m.noMicrophoneAvailable(); })
            .add("noSpeakerAvailable", [](const AVDeviceManager& m) { return m.noSpeakerAvailable(); }));
    (void)reflected;
}

std::shared_ptr<AVDeviceManager>
AVDeviceManager::create(std::shared_ptr<DevicePreferenceDelegateProtocol> delegate,
                        AVDeviceList initialDevices)
{
    auto manager = std::shared_ptr<AVDeviceManager>(new AVDeviceManager(std::move(delegate)));
    if (manager->_delegate)
        manager->_delegate->setDevicePreferenceDelegator(manager);
    for (const auto& device : initialDevices) {
        if (!device->deviceType()) {
            LOG_WARNING("Devices: \"{}\" has no device type and is left out", device->name());
            continue;
        }
        auto list = manager->_lists[*device->deviceType()]->value();
        list.push_back(device);
        manager->_lists[*device->deviceType()]->setValue(std::move(list));
    }
    for (auto type : kTypes) {
        const auto& list = manager->_lists[type]->value();
        if (list.empty())
            continue;
        auto preferred = std::find_if(list.begin(), list.end(), [](const auto& d) { return d->isDefault(); });
        manager->_selected[type]->setValue(preferred != list.end() ? *preferred : list.front());
    }
    return manager;
}

AVDeviceList AVDeviceManager::simulatedDevices()
{
    return {makeDevice("sim-camera-0", "Simulated Camera", DeviceType::camera, AVDeviceKind::camera),
            makeDevice("sim-microphone-0", "Simulated Microphone", DeviceType::microphone,
                       AVDeviceKind::microphone),
            makeDevice("sim-speaker-0", "Simulated Speaker", DeviceType::speaker, AVDeviceKind::speaker)};
}

void AVDeviceManager::select(const std::shared_ptr<AVDevice>& device, DeviceType type)
{
    if (!device || device->deviceType() != type || !contains(_lists[type]->value(), device)) {
        LOG_WARNING("Devices: a device that is not available was selected; the selection stays");
        return;
    }
    _selected[type]->setValue(device);
    if (_delegate)
        _delegate->deviceWasSelected(device, type);
}

void AVDeviceManager::autoSelect(const std::shared_ptr<AVDevice>& device, DeviceType type, Announce announce)
{
    _selected[type]->setValue(device);
    if (device && announce == Announce::yes)
        _events.deviceAutoSelected.trigger(device);
}

void AVDeviceManager::devicesAdded(const AVDeviceList& devices)
{
    addDevices(devices, Announce::yes);
}

void AVDeviceManager::devicesFound(const AVDeviceList& devices)
{
    addDevices(devices, Announce::no);
}

void AVDeviceManager::addDevices(const AVDeviceList& devices, Announce announce)
{
    std::map<DeviceType, AVDeviceList> added;
    for (const auto& device : devices) {
        if (!device->deviceType())
            continue;
        auto type = *device->deviceType();
        auto list = _lists[type]->value();
        if (contains(list, device))
            continue;
        list.push_back(device);
        _lists[type]->setValue(std::move(list));
        added[type].push_back(device);
        if (announce == Announce::no)
            continue;
        // A headset plugged in brings both halves at once: it is news once, by its first half.
        const auto& paired = device->pairedDevice();
        if (paired && contains(devices, paired) &&
            std::find(devices.begin(), devices.end(), device) >
                std::find_if(devices.begin(), devices.end(), [&](const auto& d) { return *d == *paired; }))
            continue;
        if (device->hasPairedDevice())
            _events.pairedDeviceAdded.trigger(device);
        else
            _events.deviceAdded.trigger(device);
    }
    for (const auto& [type, list] : added) {
        std::shared_ptr<AVDevice> choice;
        if (_delegate) {
            _delegate->updatePairedDevices(_lists[type]->value(), type);
            choice = _delegate->deviceToAutoSelectInResponseToAddition(list, type);
        }
        if (!choice && !_selected[type]->value())
            choice = list.front();
        if (choice)
            autoSelect(choice, type, announce);
    }
}

void AVDeviceManager::deviceRemoved(const std::shared_ptr<AVDevice>& device)
{
    if (!device || !device->deviceType())
        return;
    auto type = *device->deviceType();
    auto list = _lists[type]->value();
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& d) { return *d == *device; });
    if (found == list.end())
        return;
    auto removed = *found;
    list.erase(found);
    _lists[type]->setValue(list);
    _events.deviceRemoved.trigger(removed);
    if (list.empty()) {
        _selected[type]->setValue(nullptr);
        _events.noDevicesAvailableAfterRemovingDevice.trigger(removed);
        _events.noDevicesAvailable.trigger(type);
        return;
    }
    auto selected = _selected[type]->value();
    if (selected && *selected == *removed) {
        std::shared_ptr<AVDevice> choice =
            _delegate ? _delegate->deviceToAutoSelectInResponseToCurrentDeviceNoLongerValid(type) : nullptr;
        if (!choice || !contains(list, choice))
            choice = list.front();
        autoSelect(choice, type);
    }
}

} // namespace clientcore
