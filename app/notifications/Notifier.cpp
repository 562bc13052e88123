/*
 * Sends each notification to one of four places chosen by its location. A transient post triggers
 * that place's event at once. A persistent post is appended to that place's stored list and stays
 * there until the list is cleared. The two private lookups, one for events and one for lists, use
 * the same mapping, so posting, clearing and the getters agree on what belongs to a location.
 */
#include "app/notifications/Notifier.h"

#include "app/notifications/UserNotification.h"

namespace app {

namespace {
std::shared_ptr<PersistentNotifications> makeList()
{
    return std::make_shared<PersistentNotifications>(UserNotificationList{}, talvo::withoutEquality);
}
} // namespace

Notifier::Notifier()
    : _meetingInfoPersistentNotifications(makeList())
    , _callControlPersistentNotifications(makeList())
    , _sidebarPersistentNotifications(makeList())
    , _outOfMeetingPersistentNotifications(makeList())
{
}

void Notifier::notify(const std::shared_ptr<UserNotification>& notification)
{
    if (notification)
        event(notification->location).trigger(notification);
}

void Notifier::notifyPersistent(const std::shared_ptr<UserNotification>& notification)
{
    if (!notification)
        return;
    const auto& list = persistent(notification->location);
    // Copies the list, appends, and stores the copy back, since observers react to an assignment
    // and not to a change inside the vector. A list [A] becomes [A, B] in a single notification.
    // Posting the same object twice keeps it twice.
    auto value = list->value();
    value.push_back(notification);
    list->setValue(std::move(value));
}

void Notifier::clearPersistentNotifications(NotificationLocation location)
{
    persistent(location)->setValue({});
}

const NotificationEvent& Notifier::getNotificationEventForLocation(NotificationLocation location) const
{
    // The cast lets the const getter share the one switch. The result refers into `_events`, so it
    // must not be used after this notifier is gone.
    return const_cast<Notifier*>(this)->event(location);
}

std::shared_ptr<const PersistentNotifications>
Notifier::getPersistentNotificationsPropertyForLocation(NotificationLocation location) const
{
    return persistent(location);
}

NotificationEvent& Notifier::event(NotificationLocation location)
{
    switch (location) {
    case NotificationLocation::meetingInfo:
        return _events.meetingInformationNotificationReceived;
    case NotificationLocation::callControl:
        return _events.callControlNotificationReceived;
    case NotificationLocation::sidebar:
        return _events.sidebarNotificationReceived;
    case NotificationLocation::outOfMeeting:
        break;
    }
    // Placed after the switch so that every path returns; a value that matches no case also ends
    // up here.
    return _events.outOfMeetingNotificationReceived;
}

const std::shared_ptr<PersistentNotifications>& Notifier::persistent(NotificationLocation location) const
{
    switch (location) {
    case NotificationLocation::meetingInfo:
        return _meetingInfoPersistentNotifications;
    case NotificationLocation::callControl:
        return _callControlPersistentNotifications;
    case NotificationLocation::sidebar:
        return _sidebarPersistentNotifications;
    case NotificationLocation::outOfMeeting:
        break;
    }
    return _outOfMeetingPersistentNotifications;
}

} // namespace app
