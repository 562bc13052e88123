/*
 * Sorts the banners of one location into two lists, one shown and one waiting. Events and
 * persistent notifications from the notifier are both wrapped as MeetingStatusNotification and
 * pass through add, which picks the list by the room left. When an entry reports its end through
 * onDestroy, it leaves the active list first, and the oldest waiting entry then goes through add
 * again. Both lists are replaced as whole values, so observers of the properties get a complete
 * list each time.
 */
#include "app/notifications/NotificationStackViewModel.h"

#include "app/notifications/Notifier.h"
#include "app/notifications/UserNotification.h"
#include "app/services/ContainerProvider.h"
#include "app/services/EmailPreferenceManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/TalvoReflection.h"

namespace app {

std::shared_ptr<NotificationStackViewModel> NotificationStackViewModel::create(NotificationLocation location,
                                                                               int maxActiveNotifications)
{
    auto container = appContainer();
    return create(location, maxActiveNotifications, container->resolveRequired<NotifierProtocol>(),
                  container->resolveRequired<EmailPreferenceManagerProtocol>());
}

std::shared_ptr<NotificationStackViewModel>
NotificationStackViewModel::create(NotificationLocation location, int maxActiveNotifications,
                                   std::shared_ptr<NotifierProtocol> notifier,
                                   std::shared_ptr<EmailPreferenceManagerProtocol> emailPreferenceManager)
{
    // Two steps are needed: weak_from_this is still empty inside the constructor, and start needs
    // it for the subscription and for the entries it makes.
    auto model = std::make_shared<NotificationStackViewModel>(
        Token{}, std::move(notifier), std::move(emailPreferenceManager), maxActiveNotifications);
    model->start(location);
    return model;
}

NotificationStackViewModel::NotificationStackViewModel(
    Token, std::shared_ptr<NotifierProtocol> notifier,
    std::shared_ptr<EmailPreferenceManagerProtocol> emailPreferenceManager, int maxActiveNotifications)
    : _notifier(std::move(notifier))
    , _emailPreferenceManager(std::move(emailPreferenceManager))
    , _maxActiveNotifications(maxActiveNotifications)
    , _activeQueue(std::make_shared<talvo::StoredProperty<MeetingStatusNotificationList>>(
          MeetingStatusNotificationList{}))
    , _standbyQueue(std::make_shared<talvo::StoredProperty<MeetingStatusNotificationList>>(
          MeetingStatusNotificationList{}))
{
    static const bool reflected = foundation::reflectClass(
        "NotificationStackViewModel",
        foundation::StoredProperties<NotificationStackViewModel>()
            .add("maxActiveNotifications", &NotificationStackViewModel::_maxActiveNotifications)
            .add("activeQueue", &NotificationStackViewModel::_activeQueue)
            .add("standbyQueue", &NotificationStackViewModel::_standbyQueue)
            .add("collecting", &NotificationStackViewModel::_collecting));
    (void)reflected;
}

void NotificationStackViewModel::start(NotificationLocation location)
{
    std::weak_ptr<NotificationStackViewModel> weak = weak_from_this();
    // Holds the model weakly, so an event that arrives after its end is dropped.
    _notifier->getNotificationEventForLocation(location).subscribe(
        _lifetime, [weak](const std::shared_ptr<UserNotification>& notification) {
            if (auto self = weak.lock())
                self->add(self->createMeetingStatusNotification(notification));
        });
    _updater.keepUpToDate({_notifier->getPersistentNotificationsPropertyForLocation(location)},
                          [this, location] { collectPersistent(location); });
    if (location == NotificationLocation::outOfMeeting)
        _emailPreferenceManager->shouldRequireEmailMarketingAcknowledgement();
}

void NotificationStackViewModel::collectPersistent(NotificationLocation location)
{
    // Clearing the list is itself a change of it: the run it causes has nothing to do.
    if (_collecting)
        return;
    _collecting = true;
    // This is a copy, so neither the observers that add sets off nor the clearing below can change
    // the list under the loop.
    const auto list = _notifier->getPersistentNotificationsPropertyForLocation(location)->value();
    for (const auto& notification : list) {
        // A missing timeout means the notification is kept: none and 5 are both added, 0 and -1
        // are skipped.
        const auto& timeout = notification->timeout->value();
        if (timeout && *timeout <= 0)
            continue;
        add(createMeetingStatusNotification(notification));
    }
    // The whole list goes, the skipped entries included, so none is collected twice.
    _notifier->clearPersistentNotifications(location);
    _collecting = false;
}

std::shared_ptr<MeetingStatusNotification> NotificationStackViewModel::createMeetingStatusNotification(
    const std::shared_ptr<UserNotification>& notification)
{
    // The queues own the entry, and the entry is handed only a weak pointer back, so the two do
    // not keep each other alive.
    return std::make_shared<MeetingStatusNotification>(MeetingStatusNotification::Token{}, weak_from_this(),
                                                       notification);
}

void NotificationStackViewModel::add(const std::shared_ptr<MeetingStatusNotification>& notification)
{
    // With a maximum of 4, sizes 0 to 3 let the entry in and a fifth one waits; a maximum of 0
    // sends everything to standby.
    if (static_cast<int>(_activeQueue->value().size()) < _maxActiveNotifications) {
        auto active = _activeQueue->value();
        active.push_back(notification);
        _activeQueue->setValue(std::move(active));
    } else {
        auto standby = _standbyQueue->value();
        standby.push_back(notification);
        _standbyQueue->setValue(std::move(standby));
    }
}

void NotificationStackViewModel::onDestroy(const std::shared_ptr<MeetingStatusNotification>& notification)
{
    auto active = _activeQueue->value();
    std::erase(active, notification);
    _activeQueue->setValue(std::move(active));
    // Must follow the shorter list's setValue: with 4 of 4 still active, add would see a full list
    // and put the entry at the back of standby again.
    promoteNextStandbyNotification();
}

void NotificationStackViewModel::promoteNextStandbyNotification()
{
    auto standby = _standbyQueue->value();
    if (standby.empty())
        return;
    auto next = standby.front();
    standby.erase(standby.begin());
    // Published before add, so the entry is never seen in both lists at once.
    _standbyQueue->setValue(std::move(standby));
    add(next);
}

} // namespace app
