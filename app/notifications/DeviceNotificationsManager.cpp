/*
 * Turns the core's device events into banner events and keeps the stored do-not-disturb list.
 * Automatic selections gather in `_autoSelectedNotificationLists` and are sorted into events when
 * the debouncer fires; added devices are checked against the list and passed on at once. A change
 * of the list is written to the defaults by the observer of `_doNotDisturbDeviceLists`, so
 * `markNotificationAsDoNotDisturb` does not save by itself. `start` makes the subscriptions and
 * needs a shared pointer to own the object, which is why `create` calls it after construction.
 */
#include "app/notifications/DeviceNotificationsManager.h"

#include "app/devices/AVDeviceDisplayName.h"
#include "app/services/UserDefaultsKeys.h"
#include "frameworks/basecore/Debouncer.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/Log.h"

#include <algorithm>

namespace app {

using clientcore::AVDevice;
using clientcore::DeviceType;

namespace {
// Tells the list property whether a new value is a change. It compares by value and order: [A, B]
// and [B, A] differ, while new objects equal to the old ones do not. Entries must not be null.
bool sameDevices(const DeviceList& a, const DeviceList& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return *x == *y; });
}

bool contains(const DeviceList& list, const AVDevice& device)
{
    return std::any_of(list.begin(), list.end(), [&](const auto& d) { return *d == device; });
}

// A device without a type matches nothing, as an empty optional never equals a `DeviceType`.
bool containsBuiltInDevice(const DeviceList& batch, DeviceType type)
{
    return std::any_of(batch.begin(), batch.end(),
                       [&](const auto& d) { return d->deviceType() == type && d->isBuiltIn(); });
}

// Takes out one entry only, so a duplicate stays; a device that is not in the list changes
// nothing.
void removeFirst(DeviceList& list, const AVDevice& device)
{
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& d) { return *d == device; });
    if (found != list.end())
        list.erase(found);
}
} // namespace

std::shared_ptr<DeviceNotificationsManager>
DeviceNotificationsManager::create(std::shared_ptr<clientcore::AVDeviceManagerProtocol> avDeviceManager,
                                   std::shared_ptr<basecore::UserDefaultsProtocol> userDefaults)
{
    auto manager = std::make_shared<DeviceNotificationsManager>(Token{}, std::move(avDeviceManager),
                                                                std::move(userDefaults));
    manager->start();
    return manager;
}

DeviceNotificationsManager::DeviceNotificationsManager(
    Token, std::shared_ptr<clientcore::AVDeviceManagerProtocol> avDeviceManager,
    std::shared_ptr<basecore::UserDefaultsProtocol> userDefaults)
    : _avDeviceManager(std::move(avDeviceManager))
    , _userDefaults(std::move(userDefaults))
    , _doNotDisturbDeviceLists(std::make_shared<talvo::StoredProperty<DeviceList>>(DeviceList{}, sameDevices))
{
    // The static makes the registration run once, however many managers are built.
    static const bool reflected = foundation::reflectClass(
        "DeviceNotificationsManager",
        foundation::StoredProperties<DeviceNotificationsManager>()
            .add("doNotDisturbDeviceLists", &DeviceNotificationsManager::_doNotDisturbDeviceLists)
            .add("autoSelectedNotificationLists",
                 &DeviceNotificationsManager::_autoSelectedNotificationLists));
    (void)reflected;
}

void DeviceNotificationsManager::start()
{
    std::weak_ptr<DeviceNotificationsManager> weak = weak_from_this();
    // Selections at 0, 30 and 60 ms make one batch, sent about 50 ms after the last. A call that
    // comes after the manager is gone does nothing.
    _debouncedSendAutoSelectionNotification =
        basecore::Debouncer::debounce<>(debounceDelay, foundation::DispatchQueue::main(), [weak] {
            if (auto self = weak.lock())
                self->triggerDeviceAutoSelectionNotifications();
        });
    // Must come before the observer below is attached; set later, a restored list with entries
    // would count as a change and be written straight back.
    _doNotDisturbDeviceLists->setValue(unarchivedDevices());

    const auto& core = _avDeviceManager->events();
    core.deviceAutoSelected.subscribe(_lifetime, [weak](const std::shared_ptr<AVDevice>& device) {
        auto self = weak.lock();
        if (!self || !device)
            return;
        self->_autoSelectedNotificationLists.push_back(device);
        self->_debouncedSendAutoSelectionNotification();
    });
    core.deviceAdded.subscribe(_lifetime, [weak](const std::shared_ptr<AVDevice>& device) {
        if (auto self = weak.lock(); self && device)
            self->conditionallyTriggerDeviceAddedNotifications(device);
    });
    core.pairedDeviceAdded.subscribe(_lifetime, [weak](const std::shared_ptr<AVDevice>& device) {
        if (auto self = weak.lock(); self && device)
            self->conditionallyTriggerPairedDeviceAddedNotifications(device);
    });
    _updater.onTransition(_doNotDisturbDeviceLists,
                          [this](const std::optional<DeviceList>& previous, const DeviceList&) {
                              // The first call reports the value read at start: nothing to write yet.
                              if (previous)
                                  saveNewDoNotDisturbListsToDefaults();
                          });
}

// For a batch of a headset's microphone and its paired speaker, the microphone triggers the pair
// event and both leave `remaining`; the speaker's turn then finds itself gone and sends nothing,
// so two selections give one event.
void DeviceNotificationsManager::triggerDeviceAutoSelectionNotifications()
{
    if (_autoSelectedNotificationLists.empty())
        return;
    // Emptied before any event is sent, so a selection caused by a handler joins the next batch.
    // `batch` stays whole to show what was selected together; `remaining` holds what is not yet
    // announced.
    const DeviceList batch = std::exchange(_autoSelectedNotificationLists, {});
    DeviceList remaining = batch;
    for (const auto& device : batch) {
        // A camera is not matched with a microphone or speaker, so it is announced directly,
        // without a look at `remaining`.
        if (device->deviceType() == DeviceType::camera) {
            _events.deviceAutoselection.trigger(device);
            continue;
        }
        const auto& paired = device->pairedDevice();
        if (paired && contains(batch, *paired) && contains(remaining, *device)) {
            removeFirst(remaining, *paired);
            _events.pairedMicAndSpeakerAutoSelection.trigger(device);
            removeFirst(remaining, *device);
            continue;
        }
        const DeviceType counterpart =
            device->deviceType() == DeviceType::microphone ? DeviceType::speaker : DeviceType::microphone;
        // Built-in devices are matched by type, without needing `pairedDevice`: a built-in speaker
        // followed by a built-in microphone gives one event that carries the speaker.
        if (device->isBuiltIn() && containsBuiltInDevice(batch, counterpart) &&
            contains(remaining, *device)) {
            auto found = std::find_if(remaining.begin(), remaining.end(), [&](const auto& d) {
                return d->deviceType() == counterpart && d->isBuiltIn();
            });
            // The counterpart was found in `batch` but may have left `remaining` already, and
            // erasing `end()` is undefined.
            if (found != remaining.end())
                remaining.erase(found);
            _events.builtInMicAndSpeakerAutoSelection.trigger(device);
            removeFirst(remaining, *device);
            continue;
        }
        // Reached by devices with no match in the batch, and by the second half of a match, which
        // is no longer in `remaining` and is passed over.
        if (contains(remaining, *device)) {
            _events.deviceAutoselection.trigger(device);
            removeFirst(remaining, *device);
        }
    }
}

bool DeviceNotificationsManager::isOnDoNotDisturbList(const AVDevice& device) const
{
    return contains(_doNotDisturbDeviceLists->value(), device);
}

void DeviceNotificationsManager::conditionallyTriggerDeviceAddedNotifications(
    const std::shared_ptr<AVDevice>& device)
{
    if (isOnDoNotDisturbList(*device)) {
        LOG_INFO("Device - {} is added under Do Not Disturb list, not showing user notification",
                 displayName(*device));
        return;
    }
    _events.deviceAdded.trigger(device);
}

void DeviceNotificationsManager::conditionallyTriggerPairedDeviceAddedNotifications(
    const std::shared_ptr<AVDevice>& device)
{
    // Only the announced half is looked up. Closing a paired banner lists both halves, so the
    // check holds whichever half the core names next time.
    if (isOnDoNotDisturbList(*device)) {
        LOG_INFO("Paired Device - {} is added under Do Not Disturb list, not showing user notification",
                 displayName(*device));
        return;
    }
    _events.pairedDeviceAdded.trigger(device);
}

void DeviceNotificationsManager::markNotificationAsDoNotDisturb(const std::shared_ptr<AVDevice>& device,
                                                                DeviceAddedNotificationEvents event)
{
    if (!device)
        return;
    // Works on a copy and sets it once: closing a paired banner for M with partner S turns [A]
    // into [A, M, S] as a single change, so the observer saves once.
    auto list = _doNotDisturbDeviceLists->value();
    list.push_back(device);
    if (event == DeviceAddedNotificationEvents::pairedDeviceAdded && device->pairedDevice())
        list.push_back(device->pairedDevice());
    _doNotDisturbDeviceLists->setValue(std::move(list));
}

// Writes the whole list under one key, so the new archive replaces the previous one.
void DeviceNotificationsManager::saveNewDoNotDisturbListsToDefaults()
{
    auto data = foundation::KeyedArchiver::archivedData(_doNotDisturbDeviceLists->value());
    _userDefaults->set(foundation::PropertyValue(std::move(data)),
                       UserDefaultsKeys::DoNotDisturbNotificationListsForAddedDevices);
}

DeviceList DeviceNotificationsManager::unarchivedDevices() const
{
    auto stored = _userDefaults->object(UserDefaultsKeys::DoNotDisturbNotificationListsForAddedDevices);
    // Nothing stored yet is the normal first run and returns without a log line; only data that
    // cannot be read as devices is warned about.
    if (!stored || !stored->data())
        return {};
    auto devices = foundation::KeyedUnarchiver::unarchivedArrayOfObjects<AVDevice>(*stored->data());
    if (!devices) {
        LOG_WARNING("Devices: the stored do-not-disturb list is not a list of devices and is ignored");
        return {};
    }
    // Calling `value()` on the moved result lets the list be moved out instead of copied.
    return std::move(devices).value();
}

} // namespace app
