#pragma once

#include "app/services/NotificationLocation.h"
#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <vector>

namespace app {

class UserNotification;

using UserNotificationList = std::vector<std::shared_ptr<UserNotification>>;
using NotificationEvent = basecore::EventWithMetadata<std::shared_ptr<UserNotification>>;
using PersistentNotifications = talvo::StoredProperty<UserNotificationList>;

// One event per place; only the stack of that place that is subscribed hears it.
class NotifierEvents final {
public:
    NotificationEvent meetingInformationNotificationReceived;
    NotificationEvent callControlNotificationReceived;
    NotificationEvent sidebarNotificationReceived;
    NotificationEvent outOfMeetingNotificationReceived;
};

// The application-wide poster of banners. It keeps no queue and draws nothing: `notify` hands a banner
// to the stack of its place that listens now (none: the banner is lost), `notifyPersistent` parks it
// in its place's list until a stack of that place collects it. Main thread only: whatever a post sets
// off runs inside the call.
class NotifierProtocol {
public:
    virtual ~NotifierProtocol() = default;
    virtual void notify(const std::shared_ptr<UserNotification>& notification) = 0;
    // Appends to the list of the notification's place: one change of the list per call.
    virtual void notifyPersistent(const std::shared_ptr<UserNotification>& notification) = 0;
    // Always an assignment, so observers hear it also when the list was empty.
    virtual void clearPersistentNotifications(NotificationLocation location) = 0;
    virtual const NotificationEvent& getNotificationEventForLocation(NotificationLocation location) const = 0;
    virtual std::shared_ptr<const PersistentNotifications>
    getPersistentNotificationsPropertyForLocation(NotificationLocation location) const = 0;
};

class Notifier final : public NotifierProtocol {
public:
    Notifier();

    void notify(const std::shared_ptr<UserNotification>& notification) override;
    void notifyPersistent(const std::shared_ptr<UserNotification>& notification) override;
    void clearPersistentNotifications(NotificationLocation location) override;
    const NotificationEvent& getNotificationEventForLocation(NotificationLocation location) const override;
    std::shared_ptr<const PersistentNotifications>
    getPersistentNotificationsPropertyForLocation(NotificationLocation location) const override;

    const NotifierEvents& events() const { return _events; }

private:
    NotificationEvent& event(NotificationLocation location);
    const std::shared_ptr<PersistentNotifications>& persistent(NotificationLocation location) const;

    // Created without element equality: every assignment notifies.
    std::shared_ptr<PersistentNotifications> _meetingInfoPersistentNotifications;
    std::shared_ptr<PersistentNotifications> _callControlPersistentNotifications;
    std::shared_ptr<PersistentNotifications> _sidebarPersistentNotifications;
    std::shared_ptr<PersistentNotifications> _outOfMeetingPersistentNotifications;
    NotifierEvents _events;
};

} // namespace app
