#pragma once

#include "app/notifications/DeviceNotificationsManager.h"
#include "app/notifications/UserNotification.h"
#include "app/services/AppAnalyticsEvent.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <cstdint>
#include <memory>
#include <string>

namespace basecore {
class Analytics;
}
namespace clientcore {
class AVDeviceManagerProtocol;
} // namespace clientcore

namespace app {

class DeviceNotificationActionsManagerProtocol;
class DevicePreferenceManagerProtocol;

// The kind of a device banner that is not about a new device.
enum class DeviceNotificationEvents : std::uint8_t {
    deviceAutoSelected = 0,
    builtInMicAndSpeakerAutoSelected = 1,
    pairedMicAndSpeakerAutoSelected = 2,
    noDevicesAvailable = 3,
    noDevicesAvailableAfterRemovingDevice = 4,
};

// A banner for an automatic selection or a missing device: 6 seconds, texts and icon by its kind. An
// automatic selection of one device opens the device settings when clicked; the missing-device
// banners have a close button. The actions manager is resolved from the app container.
class DeviceNotification final : public UserNotification {
public:
    DeviceNotification(std::shared_ptr<clientcore::AVDevice> device, NotificationLocation location,
                       DeviceNotificationEvents event);
    DeviceNotification(std::shared_ptr<clientcore::AVDevice> device, NotificationLocation location,
                       DeviceNotificationEvents event,
                       std::shared_ptr<DeviceNotificationActionsManagerProtocol> actionsManager);

    const std::shared_ptr<DeviceNotificationActionsManagerProtocol> deviceNotificationManager;
    const std::shared_ptr<clientcore::AVDevice> device;
    const DeviceNotificationEvents event;
};

// The banner for a new device: it stays until the user closes it or acts on it, or until the device
// becomes a current device or is put on the do-not-disturb list (its timeout is then set to 0).
// Closing it records "deviceSelected_close" and puts the device (for a paired device, both halves) on
// the do-not-disturb list. Its services are resolved from the app container. Made with `create`, as
// its observers and actions hold it weakly.
class OmniDeviceAddedNotification : public UserNotification,
                                    public std::enable_shared_from_this<OmniDeviceAddedNotification> {
public:
    struct Services {
        std::shared_ptr<clientcore::AVDeviceManagerProtocol> avDeviceManager;
        std::shared_ptr<basecore::Analytics> analytics;
        std::shared_ptr<DeviceNotificationsManagerProtocol> deviceNotificationsManager;
        static Services fromAppContainer();
    };

    static std::shared_ptr<OmniDeviceAddedNotification>
    create(std::shared_ptr<clientcore::AVDevice> device, NotificationLocation location,
           DeviceAddedNotificationEvents event, Services services = Services::fromAppContainer());

    const std::shared_ptr<clientcore::AVDeviceManagerProtocol> avDeviceManager;
    const std::shared_ptr<basecore::Analytics> analytics;
    const std::shared_ptr<DeviceNotificationsManagerProtocol> deviceNotificationsManager;
    const std::shared_ptr<clientcore::AVDevice> deviceInNotification;
    const DeviceAddedNotificationEvents kind;

protected:
    struct Token {
        explicit Token() = default;
    };

public:
    OmniDeviceAddedNotification(Token, std::shared_ptr<clientcore::AVDevice> device,
                                NotificationLocation location, DeviceAddedNotificationEvents event,
                                Services services);

protected:
    void setUp();
    void trackDeviceEvent(const AppAnalyticsEvent& event, bool withSelectionMethod);

private:
    void observerForChanges();
    void setupCloseButtonAction();

    talvo::TalvoUpdater _updater;
};

// The new-device banner with its USE button, which makes the device (and for a paired device its
// other half) the current one of its kind and records "deviceSelected".
class DeviceAddedNotification final : public OmniDeviceAddedNotification {
public:
    static std::shared_ptr<DeviceAddedNotification>
    create(std::shared_ptr<clientcore::AVDevice> device, NotificationLocation location,
           DeviceAddedNotificationEvents event,
           std::shared_ptr<DevicePreferenceManagerProtocol> devicePreferenceManager,
           Services services = Services::fromAppContainer());

    DeviceAddedNotification(Token, std::shared_ptr<clientcore::AVDevice> device,
                            NotificationLocation location, DeviceAddedNotificationEvents event,
                            Services services);

    std::shared_ptr<DevicePreferenceManagerProtocol> devicePreferenceManager;

    void setupButtonAction();

private:
    void select(const std::shared_ptr<clientcore::AVDevice>& device);
};

} // namespace app
