#include "app/notifications/NotificationsRegistrations.h"

#include "app/notifications/DeviceNotificationActionsManager.h"
#include "app/notifications/DeviceNotificationsManager.h"
#include "app/notifications/NotificationStackViewController.h"
#include "app/notifications/NotificationsViewController.h"
#include "app/notifications/Notifier.h"
#include "app/notifications/OmnipresentNotificationList.h"
#include "app/services/EmailPreferenceManagerProtocol.h"
#include "frameworks/basecore/ServiceRegistration.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/common/WorkspaceProtocol.h"

namespace app {

using basecore::addService;
using basecore::ObjectScope;
using basecore::Resolver;

void registerNotificationsServices(basecore::Container& container)
{
    // The hosts embed their stacks by storyboard; they are registered with the services they need.
    registerNotificationsInterfaceFiles();
    addService<OmnipresentNotificationList>(container, ObjectScope::container, [](Resolver& r) {
        return OmnipresentNotificationList::create(r.resolveRequired<NotifierProtocol>(),
                                                   r.resolveRequired<clientcore::AVDeviceManagerProtocol>(),
                                                   r.resolveRequired<EmailPreferenceManagerProtocol>(),
                                                   r.resolveRequired<common::WorkspaceProtocol>(),
                                                   r.resolveRequired<DeviceNotificationsManagerProtocol>());
    });
    addService<DeviceNotificationsManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return DeviceNotificationsManager::create(r.resolveRequired<clientcore::AVDeviceManagerProtocol>(),
                                                  r.resolveRequired<basecore::UserDefaultsProtocol>());
    });
    addService<NotifierProtocol>(container, ObjectScope::container,
                                 [](Resolver&) { return std::make_shared<Notifier>(); });
    addService<DeviceNotificationActionsManagerProtocol>(container, ObjectScope::container, [](Resolver&) {
        return std::make_shared<DeviceNotificationActionsManager>();
    });
}

void registerNotificationsInterfaceFiles()
{
    NotificationsViewController::registerStoryboard();
    NotificationStackViewController::registerStoryboard();
    setNotificationStackCheck(notificationStacksAvailable);
}

} // namespace app
