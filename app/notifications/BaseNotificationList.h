#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/Property.h"

#include <functional>
#include <memory>

namespace app {

class NotifierProtocol;
class UserNotification;

// The base of the lists that turn events and conditions into banners. A list registers its rules in
// its constructor (through `create`), each pairing a trigger with a builder of the list; rules hold the
// list weakly, so a rule never keeps it alive and does nothing once it is gone.
//
// Event rules post with `notify` on the thread of the event (the banner is lost when no stack of its
// place listens); condition rules post with `notifyPersistent` on the next turn of the main queue, so
// a condition that holds before its place exists is still shown there. A condition rule withdraws the
// banner it posted last (by setting its timeout to 0) when the condition turns false. Main thread only.
class BaseNotificationList : public std::enable_shared_from_this<BaseNotificationList> {
public:
    // Banner durations in seconds.
    static constexpr int HighPriorityTimeout = 6;
    static constexpr int LowPriorityTimeout = 3;

    explicit BaseNotificationList(std::shared_ptr<NotifierProtocol> notifier);
    virtual ~BaseNotificationList();

    const std::shared_ptr<NotifierProtocol>& notifier() const { return _notifier; }

protected:
    // An event with a payload: the builder runs first (none: no banner), then a true `suppress` drops it.
    template <typename List, typename T>
    void addNotification(const basecore::EventWithMetadata<T>& event,
                         std::shared_ptr<UserNotification> (List::*builder)(const T&),
                         std::shared_ptr<const talvo::Property<bool>> suppress = nullptr)
    {
        std::weak_ptr<List> weak = std::static_pointer_cast<List>(shared_from_this());
        event.subscribe(_lifetime, [weak, builder, suppress](const T& payload) {
            auto list = weak.lock();
            if (!list)
                return;
            auto notification = (list.get()->*builder)(payload);
            if (!notification || (suppress && suppress->value()))
                return;
            static_cast<BaseNotificationList*>(list.get())->post(notification);
        });
    }

    // An event without payload: a true `suppress` stops before the builder runs.
    template <typename List>
    void addNotification(const basecore::Event& event, std::shared_ptr<UserNotification> (List::*builder)(),
                         std::shared_ptr<const talvo::Property<bool>> suppress = nullptr)
    {
        std::weak_ptr<List> weak = std::static_pointer_cast<List>(shared_from_this());
        event.subscribe(_lifetime, [weak, builder, suppress] {
            auto list = weak.lock();
            if (!list || (suppress && suppress->value()))
                return;
            static_cast<BaseNotificationList*>(list.get())->post((list.get()->*builder)());
        });
    }

    // A condition: a banner for as long as it holds, checked at once and after every change.
    template <typename List>
    void addNotification(const std::shared_ptr<const talvo::Property<bool>>& condition,
                         std::shared_ptr<UserNotification> (List::*builder)())
    {
        std::weak_ptr<List> weak = std::static_pointer_cast<List>(shared_from_this());
        addCondition(condition, [weak, builder]() -> std::shared_ptr<UserNotification> {
            auto list = weak.lock();
            return list ? (list.get()->*builder)() : nullptr;
        });
    }

    // Hands an event's banner to the notifier.
    void post(const std::shared_ptr<UserNotification>& notification);

private:
    void addCondition(const std::shared_ptr<const talvo::Property<bool>>& condition,
                      std::function<std::shared_ptr<UserNotification>()> build);

    std::shared_ptr<NotifierProtocol> _notifier;
    talvo::Lifetime _lifetime;
};

} // namespace app
