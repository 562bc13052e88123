#pragma once

#include "app/notifications/BaseNotificationList.h"
#include "frameworks/clientcore/AVDevice.h"
#include "frameworks/clientcore/Enumerations.h"

#include <memory>

namespace clientcore {
class AVDeviceManagerProtocol;
}
namespace common {
class WorkspaceProtocol;
}

namespace app {

class DeviceNotificationsManagerProtocol;
class EmailPreferenceManagerProtocol;
class UserNotification;

// The app's own banner list, from start-up to shutdown: device news (missing devices, new devices with
// USE, automatic selections) and the e-mail preference invitation, all for the dashboard's stack.
// Every rule posts with `notify`, so a banner posted while the dashboard's stack is not there is lost.
// A new-device banner is withdrawn when a device with its identifier is removed. Main thread only.
class OmnipresentNotificationList final : public BaseNotificationList {
    struct Token {
        explicit Token() = default;
    };

public:
    static std::shared_ptr<OmnipresentNotificationList>
    create(std::shared_ptr<NotifierProtocol> notifier,
           std::shared_ptr<clientcore::AVDeviceManagerProtocol> avDeviceManager,
           std::shared_ptr<EmailPreferenceManagerProtocol> emailPreferenceManager,
           std::shared_ptr<common::WorkspaceProtocol> workspace,
           std::shared_ptr<DeviceNotificationsManagerProtocol> deviceNotificationsManager);

    OmnipresentNotificationList(
        Token, std::shared_ptr<NotifierProtocol> notifier,
        std::shared_ptr<clientcore::AVDeviceManagerProtocol> avDeviceManager,
        std::shared_ptr<EmailPreferenceManagerProtocol> emailPreferenceManager,
        std::shared_ptr<common::WorkspaceProtocol> workspace,
        std::shared_ptr<DeviceNotificationsManagerProtocol> deviceNotificationsManager);

    // The builders, one per rule.
    std::shared_ptr<UserNotification> noDevicesAvailable(const clientcore::DeviceType& deviceType);
    std::shared_ptr<UserNotification>
    noDevicesAvailableAfterRemovingDevice(const std::shared_ptr<clientcore::AVDevice>& device);
    std::shared_ptr<UserNotification> emailPreferenceAcknowledgementRequired();
    std::shared_ptr<UserNotification> deviceAdded(const std::shared_ptr<clientcore::AVDevice>& device);
    std::shared_ptr<UserNotification> pairedDeviceAdded(const std::shared_ptr<clientcore::AVDevice>& device);
    std::shared_ptr<UserNotification> deviceAutoSelected(const std::shared_ptr<clientcore::AVDevice>& device);
    std::shared_ptr<UserNotification>
    builtInMicandSpeakerAutoSelected(const std::shared_ptr<clientcore::AVDevice>& device);
    std::shared_ptr<UserNotification>
    pairedMicandSpeakerAutoSelected(const std::shared_ptr<clientcore::AVDevice>& device);

private:
    void registerRules();
    std::shared_ptr<UserNotification> addedDeviceBanner(const std::shared_ptr<clientcore::AVDevice>& device,
                                                        bool paired);
    void registerForDismissingDeviceNotification(const std::shared_ptr<clientcore::AVDevice>& device,
                                                 const std::shared_ptr<UserNotification>& notification);

    std::shared_ptr<EmailPreferenceManagerProtocol> _emailPreferenceManager;
    std::shared_ptr<common::WorkspaceProtocol> _workspace;
    std::shared_ptr<clientcore::AVDeviceManagerProtocol> _avDeviceManager;
    std::shared_ptr<DeviceNotificationsManagerProtocol> _deviceNotificationsManager;
    talvo::Lifetime _dismissals;
};

} // namespace app
