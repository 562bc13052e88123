/*
 * Remembers which cameras, microphones and speakers the user prefers and answers which device to
 * select when devices come, go or are reordered. Each device type has its own priority list, which
 * is filled from the user defaults at construction and written back whenever its previous devices
 * change. The core reports selections and additions here; the answers combine the list with the
 * devices present at that moment, read from a device manager that is held weakly and set after
 * construction. Until that manager is set, selections are not learned and no device is proposed.
 */
#include "app/devices/DevicePreferenceManager.h"

#include "app/devices/AVDeviceDisplayName.h"
#include "app/services/UserDefaultsKeys.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/Log.h"

#include <algorithm>

namespace app {

namespace {

namespace Keys = UserDefaultsKeys::DeviceSelection;

// Loading and saving both loop over this array, so a type left out would be neither restored nor
// stored.
constexpr DeviceType kAllTypes[] = {DeviceType::camera, DeviceType::speaker, DeviceType::microphone};

// The user defaults keys of one device type. The learned list is the one written today; selected
// and preferred are read only when no learned list can be, and are then removed.
struct TypeKeys {
    std::string_view learned;
    std::string_view selected;
    std::string_view preferred;
};

TypeKeys keysFor(DeviceType type)
{
    switch (type) {
    case DeviceType::camera:
        return {Keys::PreviousCamerasBySelection, Keys::SelectedCameras, Keys::PreferredCameras};
    case DeviceType::microphone:
        return {Keys::PreviousMicrophonesBySelection, Keys::SelectedMicrophones, Keys::PreferredMicrophones};
    case DeviceType::speaker:
        // Speakers leave the switch for the return below it, so that the function ends in a return
        // whatever the value.
        break;
    }
    return {Keys::PreviousSpeakersBySelection, Keys::SelectedSpeakers, Keys::PreferredSpeakers};
}

std::string_view typeName(DeviceType type)
{
    return clientcore::kDeviceTypeAnalyticsValues.rawValue(type);
}

// The device list archived under `key`; nothing when the key is absent, holds no data, or the data is
// not an archive of devices (a damaged file or another program's value).
std::optional<AVDeviceList> readList(const basecore::UserDefaultsProtocol& defaults, std::string_view key)
{
    auto data = defaults.data(key);
    if (!data)
        return std::nullopt;
    auto decoded = foundation::KeyedUnarchiver::unarchivedArrayOfObjects<AVDevice>(*data);
    if (!decoded) {
        LOG_WARNING("Device lists: \"{}\" holds no list of devices and counts as absent", key);
        return std::nullopt;
    }
    AVDeviceList devices;
    // Null elements are dropped, so callers may dereference each device. An archive without
    // devices gives an empty list, which still counts as present, unlike nullopt.
    for (auto& device : *decoded)
        if (device)
            devices.push_back(std::move(device));
    return devices;
}

AVDeviceList presentDevices(const clientcore::AVDeviceManagerProtocol& manager, DeviceType type)
{
    return manager.devices(type)->value();
}

// Configured devices are known by name and type alone; the order of the names is kept.
AVDeviceList devicesNamed(const std::vector<std::string>& names, DeviceType type)
{
    AVDeviceList devices;
    for (const auto& name : names) {
        auto device = std::make_shared<AVDevice>("", name, "");
        device->setDeviceType(type);
        devices.push_back(std::move(device));
    }
    return devices;
}

} // namespace

DevicePreferenceManager::DevicePreferenceManager(
    std::shared_ptr<basecore::UserDefaultsProtocol> defaults,
    std::shared_ptr<DevicePriorityListProtocol> cameraPriorityList,
    std::shared_ptr<DevicePriorityListProtocol> microphonePriorityList,
    std::shared_ptr<DevicePriorityListProtocol> speakerPriorityList)
    : _defaults(std::move(defaults))
    , _cameraPriorityList(std::move(cameraPriorityList))
    , _microphonePriorityList(std::move(microphonePriorityList))
    , _speakerPriorityList(std::move(speakerPriorityList))
{
    // Loading comes before the subscriptions that save: the other way round, lists not yet filled
    // could be written over the stored ones.
    loadFromUserDefaults();
    _prioritizedCameras = talvo::passThrough(_cameraPriorityList->priorityList());
    _prioritizedMicrophones = talvo::passThrough(_microphonePriorityList->priorityList());
    _prioritizedSpeakers = talvo::passThrough(_speakerPriorityList->priorityList());
    // One subscription per type, so a change to the microphones rewrites the microphone key alone.
    // The lambdas hold a plain this and rely on the updater being a member of the same object.
    for (auto type : kAllTypes)
        _updater.keepUpToDate({priorityList(type).previousDevices()},
                              [this, type] { savePreviousDevicesToUserDefaults(type); });
    static const bool reflected = foundation::reflectClass(
        "DevicePreferenceManager",
        foundation::StoredProperties<DevicePreferenceManager>()
            .add("prioritizedCameras", &DevicePreferenceManager::_prioritizedCameras)
            .add("prioritizedMicrophones", &DevicePreferenceManager::_prioritizedMicrophones)
            .add("prioritizedSpeakers", &DevicePreferenceManager::_prioritizedSpeakers));
    (void)reflected;
}

// The three lists are dereferenced without a check, here and in the constructor, so none of them
// may be null.
DevicePriorityListProtocol& DevicePreferenceManager::priorityList(DeviceType type) const
{
    switch (type) {
    case DeviceType::camera:
        return *_cameraPriorityList;
    case DeviceType::microphone:
        return *_microphonePriorityList;
    case DeviceType::speaker:
        break;
    }
    return *_speakerPriorityList;
}

void DevicePreferenceManager::loadFromUserDefaults()
{
    for (auto type : kAllTypes) {
        const auto keys = keysFor(type);
        auto& list = priorityList(type);
        // A readable learned list wins even when it is empty, and the older keys are then left
        // untouched.
        if (auto learned = readList(*_defaults, keys.learned)) {
            list.initialize(std::move(*learned));
            continue;
        }
        auto selected = readList(*_defaults, keys.selected);
        auto preferred = readList(*_defaults, keys.preferred);
        // One readable list is enough to migrate; the other counts as empty. With neither, the
        // priority list is not initialized at all.
        if (selected || preferred)
            list.initializeMigrated(selected.value_or(AVDeviceList{}), preferred.value_or(AVDeviceList{}));
        // Both keys go even if they could not be read, so the next load does not migrate them
        // again.
        _defaults->removeObject(keys.selected);
        _defaults->removeObject(keys.preferred);
    }
}

void DevicePreferenceManager::savePreviousDevicesToUserDefaults(DeviceType type)
{
    const auto& devices = priorityList(type).previousDevices()->value();
    _defaults->set(foundation::PropertyValue(foundation::KeyedArchiver::archivedData(devices)),
                   keysFor(type).learned);
}

void DevicePreferenceManager::setDevicePreferenceDelegator(
    const std::weak_ptr<clientcore::AVDeviceManagerProtocol>& manager)
{
    _avDeviceManager = manager;
}

void DevicePreferenceManager::updatePairedDevices(const AVDeviceList& devices, DeviceType type)
{
    // Pairing links microphones with speakers, so cameras have nothing to update.
    if (type == DeviceType::camera)
        return;
    priorityList(type).updatePairedDevices(devices);
}

void DevicePreferenceManager::deviceWasSelected(const std::shared_ptr<AVDevice>& device, DeviceType type)
{
    auto manager = _avDeviceManager.lock();
    if (!device || !manager) {
        LOG_WARNING("Device policy: a {} selection arrived before the device manager and is not learned",
                    typeName(type));
        return;
    }
    LOG_INFO("Prioritizing {} device {}", typeName(type), displayName(*device));
    // The list also gets the devices present right now, so the choice can be ranked against what
    // the user could have picked instead.
    priorityList(type).prioritize(device, presentDevices(*manager, type));
}

std::shared_ptr<AVDevice>
DevicePreferenceManager::deviceToAutoSelectInResponseToAddition(const AVDeviceList& devices, DeviceType type)
{
    auto manager = _avDeviceManager.lock();
    if (!manager) {
        LOG_WARNING("Device policy: asked about added {} devices before the device manager; none",
                    typeName(type));
        return nullptr;
    }
    // Lower ranks are handled first. The blacklist is tested before the default flag, so a
    // blacklisted default device gets 2, not 0. Devices must not be null.
    auto rank = [](const std::shared_ptr<AVDevice>& device) {
        if (device->isBlacklisted())
            return 2;
        return device->isDefault() ? 0 : 1;
    };
    // Within a rank the core's order stands, so the same additions give the same choice.
    AVDeviceList ordered = devices;
    // For example, a plain device, the default and a blacklisted one arriving in that order are
    // handled as default, plain, blacklisted.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
    std::shared_ptr<AVDevice> result;
    // Every addition goes through the decision, because that is also what enters an unknown device
    // into the priority list.
    for (const auto& device : ordered)
        result = decisionForAddedDevice(device, type, *manager);
    return result;
}

// Decides for one added device and updates the priority list on the way, so asking twice can give
// different answers: the first call makes the device known and the second takes the known branch.
// Null means that nothing should be selected because of this addition.
std::shared_ptr<AVDevice>
DevicePreferenceManager::decisionForAddedDevice(const std::shared_ptr<AVDevice>& device, DeviceType type,
                                                clientcore::AVDeviceManagerProtocol& manager)
{
    LOG_VERBOSE("Determining whether to auto-select {} device {}...", typeName(type), displayName(*device));
    auto& list = priorityList(type);
    const auto present = presentDevices(manager, type);
    std::shared_ptr<AVDevice> result;
    if (list.contains(device)) {
        // The answer need not be the added device: if a known webcam returns while a higher ranked
        // one is present, the higher ranked one is returned.
        result = list.highestPriority(present);
        LOG_INFO("{} is already in the priority list, using highest priority device {}", displayName(*device),
                 displayNameOrNone(result));
    } else {
        const bool builtIn = currentDeviceIsBuiltIn(*device, type, manager);
        // A missing microphone or speaker also opens the way for a new headset, since there is no
        // complete choice of the user's to override.
        const bool audioIncomplete =
            !manager.selectedMicrophone()->value() || !manager.selectedSpeaker()->value();
        // An unknown device is taken only if it has a paired half, is not blacklisted, and
        // replaces built-in or missing audio. A headset plugged into a laptop on its built-in
        // microphone and speaker qualifies; with an external microphone and speaker selected it
        // does not.
        if (device->hasPairedDevice() && !device->isBlacklisted() && (builtIn || audioIncomplete)) {
            LOG_INFO("{} meets the criteria for limited first-time headset auto-selection",
                     displayName(*device));
            // Ranked before it is returned, so that it is known, with its priority, when it is
            // next plugged in.
            list.prioritize(device, present);
            result = device;
        } else {
            LOG_INFO("{} will not be auto-selected", displayName(*device));
            // Recorded although it is not selected, so its next arrival is judged by the priority
            // list instead of as a first time.
            list.add(device);
        }
    }
    LOG_INFO("Best {} device to auto-select after {} was added would be: {}", typeName(type),
             displayName(*device), displayNameOrNone(result));
    return result;
}

// Tells whether the current selection may give way to the added device. For audio both halves
// count: the half of the given type must be built in, and the other must be built in or already
// belong to the added device.
bool DevicePreferenceManager::currentDeviceIsBuiltIn(const AVDevice& device, DeviceType type,
                                                     const clientcore::AVDeviceManagerProtocol& manager) const
{
    auto builtIn = [](const std::shared_ptr<AVDevice>& d) { return d && d->isBuiltIn(); };
    // A headset arrives as two devices. Once its microphone is selected, the microphone is no
    // longer built in; recognizing it as the pair of the added speaker lets the speaker follow
    // instead of being refused.
    auto belongsToAdded = [&](const std::shared_ptr<AVDevice>& d) {
        return d && d->pairedDevice() && *d->pairedDevice() == device;
    };
    const auto camera = manager.selectedCamera()->value();
    const auto microphone = manager.selectedMicrophone()->value();
    const auto speaker = manager.selectedSpeaker()->value();
    switch (type) {
    case DeviceType::camera:
        return builtIn(camera);
    case DeviceType::speaker:
        return builtIn(speaker) && (builtIn(microphone) || belongsToAdded(microphone));
    case DeviceType::microphone:
        break;
    }
    return builtIn(microphone) && (builtIn(speaker) || belongsToAdded(speaker));
}

// Looks for a replacement in three steps, each used only when the one before finds nothing: the
// best ranked device present, the default device, then the first device present. The last two skip
// blacklisted devices, and null is returned when no step finds one.
std::shared_ptr<AVDevice>
DevicePreferenceManager::deviceToAutoSelectInResponseToCurrentDeviceNoLongerValid(DeviceType type)
{
    LOG_VERBOSE("Determining best {} to auto-select...", typeName(type));
    auto manager = _avDeviceManager.lock();
    if (!manager) {
        LOG_WARNING("Device policy: asked about a lost {} before the device manager; none", typeName(type));
        return nullptr;
    }
    const auto present = presentDevices(*manager, type);
    std::shared_ptr<AVDevice> result = priorityList(type).highestPriority(present);
    if (result) {
        LOG_INFO("Highest priority device to maybe auto-select: {}", result->name());
    } else {
        auto found = std::find_if(present.begin(), present.end(),
                                  [](const auto& d) { return d->isDefault() && !d->isBlacklisted(); });
        if (found != present.end()) {
            result = *found;
            LOG_INFO("Default device to maybe auto-select: {}", result->name());
        } else {
            // The core's order decides here: with a blacklisted device first, then two plain ones,
            // the first plain one is taken.
            found = std::find_if(present.begin(), present.end(),
                                 [](const auto& d) { return !d->isBlacklisted(); });
            if (found != present.end()) {
                result = *found;
                LOG_INFO("Device to maybe auto-select: {}", result->name());
            } else {
                LOG_INFO("Device to maybe auto-select: none (no non-blacklisted devices)");
            }
        }
    }
    LOG_INFO("Best {} device to auto-select would be: {}", typeName(type), displayNameOrNone(result));
    return result;
}

void DevicePreferenceManager::loadFromConfigFile(const std::vector<std::string>& preferredCameras,
                                                 const std::vector<std::string>& preferredMicrophones,
                                                 const std::vector<std::string>& preferredSpeakers)
{
    // Configured names go in through a call of their own, apart from the lists restored from the
    // user defaults.
    _cameraPriorityList->initializeConfigFilePreferredDevices(
        devicesNamed(preferredCameras, DeviceType::camera));
    _microphonePriorityList->initializeConfigFilePreferredDevices(
        devicesNamed(preferredMicrophones, DeviceType::microphone));
    _speakerPriorityList->initializeConfigFilePreferredDevices(
        devicesNamed(preferredSpeakers, DeviceType::speaker));
}

bool DevicePreferenceManager::linkMicrophoneAndSpeaker() const
{
    // Read on each call, so a changed setting counts from the next removal or reorder.
    return _defaults->boolForKey(UserDefaultsKeys::LinkMicrophoneAndSpeaker);
}

void DevicePreferenceManager::removeFromPriorityList(const std::shared_ptr<AVDevice>& device, DeviceType type)
{
    if (!device)
        return;
    LOG_INFO("Removing {} device {} from priority list", typeName(type), displayName(*device));
    priorityList(type).remove(device);
    const auto& paired = device->pairedDevice();
    // Without a paired half, or with linking off, the other half keeps its place in its own list.
    if (!paired || !linkMicrophoneAndSpeaker())
        return;
    if (type == DeviceType::microphone) {
        LOG_INFO("Removing linked speaker from priority list: {}", displayName(*paired));
        // Goes straight to the other list: calling removeFromPriorityList for the paired device
        // could lead back to this one through its own pairing.
        _speakerPriorityList->remove(paired);
    } else if (type == DeviceType::speaker) {
        LOG_INFO("Removing linked microphone from priority list: {}", displayName(*paired));
        _microphonePriorityList->remove(paired);
    }
}

void DevicePreferenceManager::reOrderDeviceList(AVDeviceList devices, DeviceType type)
{
    // The new order has to be stored first, because the selection below asks the same list for its
    // best device.
    priorityList(type).reorder(std::move(devices));
    conditionallyAutoSelectDeviceAfterReorder(type);
}

// Makes the selection follow a reorder. If the built-in microphone is selected and the user moves
// a connected headset above it, the headset's microphone is selected, and with linking on its
// speaker too.
void DevicePreferenceManager::conditionallyAutoSelectDeviceAfterReorder(DeviceType type)
{
    auto manager = _avDeviceManager.lock();
    if (!manager)
        return;
    // Only devices present count, so moving an unplugged device to the top selects the best one
    // that is connected.
    auto head = priorityList(type).highestPriority(presentDevices(*manager, type));
    if (!head)
        return;
    // False when nothing is selected, so a reorder can replace a selection but never makes the
    // first one. Devices are compared by value, since the list and the core may hold different
    // objects for one device.
    auto differs = [&](const std::shared_ptr<AVDevice>& selected) {
        return selected && !(*selected == *head);
    };
    switch (type) {
    case DeviceType::camera:
        if (differs(manager->selectedCamera()->value()))
            manager->selectCamera(head);
        return;
    case DeviceType::speaker:
        if (!differs(manager->selectedSpeaker()->value()))
            return;
        manager->selectSpeaker(head);
        // The microphone follows only when the speaker really changed; a reorder that keeps the
        // selected speaker on top returns above and leaves both alone.
        if (head->pairedDevice() && linkMicrophoneAndSpeaker())
            manager->selectMicrophone(head->pairedDevice());
        return;
    case DeviceType::microphone:
        if (!differs(manager->selectedMicrophone()->value()))
            return;
        manager->selectMicrophone(head);
        // Mirrors the speaker case: the paired speaker follows a newly selected microphone only
        // while linking is on.
        if (head->pairedDevice() && linkMicrophoneAndSpeaker())
            manager->selectSpeaker(head->pairedDevice());
        return;
    }
}

} // namespace app
