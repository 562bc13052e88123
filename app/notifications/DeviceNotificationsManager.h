#pragma once

#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/clientcore/AVDevice.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace basecore {
class UserDefaultsProtocol;
}
namespace clientcore {
class AVDeviceManagerProtocol;
}

namespace app {

using DeviceList = std::vector<std::shared_ptr<clientcore::AVDevice>>;

// Which core event announced a new device.
enum class DeviceAddedNotificationEvents : std::uint8_t { deviceAdded = 0, pairedDeviceAdded = 1 };

class DeviceNotificationsManagerEvents final {
public:
    using DeviceEvent = basecore::EventWithMetadata<std::shared_ptr<clientcore::AVDevice>>;
    // A camera, or a single microphone or speaker, was selected automatically.
    DeviceEvent deviceAutoselection;
    // A device and its paired device were selected together; the payload came first in the batch.
    DeviceEvent pairedMicAndSpeakerAutoSelection;
    // A built-in microphone and a built-in speaker were selected together; the one first in the batch.
    DeviceEvent builtInMicAndSpeakerAutoSelection;
    // A new device that is not on the do-not-disturb list.
    DeviceEvent deviceAdded;
    // A new device with a paired device, not on the do-not-disturb list.
    DeviceEvent pairedDeviceAdded;
};

// Batched device news and the do-not-disturb list of added devices.
class DeviceNotificationsManagerProtocol {
public:
    virtual ~DeviceNotificationsManagerProtocol() = default;
    virtual const DeviceNotificationsManagerEvents& events() const = 0;
    // The devices whose added-device banner the user closed, in order, duplicates kept; it only grows.
    virtual std::shared_ptr<const talvo::Property<DeviceList>> doNotDisturbDeviceLists() const = 0;
    // Puts the device on the list, and for `pairedDeviceAdded` its paired device too.
    virtual void markNotificationAsDoNotDisturb(const std::shared_ptr<clientcore::AVDevice>& device,
                                                DeviceAddedNotificationEvents event) = 0;
};

// Between the core's device manager and the banner lists. Automatic selections that arrive within
// 50 ms of each other form one batch, announced with as few events as the batch allows (a camera; a
// device with its paired device; a built-in microphone with a built-in speaker; a single device).
// Added devices on the do-not-disturb list are not announced (an info line is logged instead).
//
// The list is stored under "doNotDisturbNotificationListsForAddedDevices" as a keyed archive of the
// devices after every change and read at construction; the archive is read as an array of devices
// only, so any other stored value (another class, corrupt data, not data at all) leaves the list
// empty. Main thread only; the batch runs on the main queue.
class DeviceNotificationsManager final : public DeviceNotificationsManagerProtocol,
                                         public std::enable_shared_from_this<DeviceNotificationsManager> {
    struct Token {
        explicit Token() = default;
    };

public:
    static constexpr int debounceDelay = 50;

    static std::shared_ptr<DeviceNotificationsManager>
    create(std::shared_ptr<clientcore::AVDeviceManagerProtocol> avDeviceManager,
           std::shared_ptr<basecore::UserDefaultsProtocol> userDefaults);
    DeviceNotificationsManager(Token, std::shared_ptr<clientcore::AVDeviceManagerProtocol> avDeviceManager,
                               std::shared_ptr<basecore::UserDefaultsProtocol> userDefaults);

    const DeviceNotificationsManagerEvents& events() const override { return _events; }
    std::shared_ptr<const talvo::Property<DeviceList>> doNotDisturbDeviceLists() const override
    {
        return _doNotDisturbDeviceLists;
    }
    void markNotificationAsDoNotDisturb(const std::shared_ptr<clientcore::AVDevice>& device,
                                        DeviceAddedNotificationEvents event) override;

private:
    void start();
    void triggerDeviceAutoSelectionNotifications();
    void conditionallyTriggerDeviceAddedNotifications(const std::shared_ptr<clientcore::AVDevice>& device);
    void
    conditionallyTriggerPairedDeviceAddedNotifications(const std::shared_ptr<clientcore::AVDevice>& device);
    bool isOnDoNotDisturbList(const clientcore::AVDevice& device) const;
    void saveNewDoNotDisturbListsToDefaults();
    DeviceList unarchivedDevices() const;

    std::shared_ptr<clientcore::AVDeviceManagerProtocol> _avDeviceManager;
    std::shared_ptr<basecore::UserDefaultsProtocol> _userDefaults;
    std::function<void()> _debouncedSendAutoSelectionNotification;
    std::shared_ptr<talvo::StoredProperty<DeviceList>> _doNotDisturbDeviceLists;
    DeviceNotificationsManagerEvents _events;
    DeviceList _autoSelectedNotificationLists;
    talvo::TalvoUpdater _updater;
    talvo::Lifetime _lifetime;
};

} // namespace app
