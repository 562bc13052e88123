#include "app/notifications/BaseNotificationList.h"

#include "app/notifications/Notifier.h"
#include "app/notifications/UserNotification.h"
#include "platform/foundation/DispatchQueue.h"

namespace app {

BaseNotificationList::BaseNotificationList(std::shared_ptr<NotifierProtocol> notifier)
    : _notifier(std::move(notifier))
{
}

BaseNotificationList::~BaseNotificationList() = default;

void BaseNotificationList::post(const std::shared_ptr<UserNotification>& notification)
{
    _notifier->notify(notification);
}

void BaseNotificationList::addCondition(const std::shared_ptr<const talvo::Property<bool>>& condition,
                                        std::function<std::shared_ptr<UserNotification>()> build)
{
    struct Rule {
        std::weak_ptr<UserNotification> current;
    };
    auto rule = std::make_shared<Rule>();
    std::weak_ptr<BaseNotificationList> weakList = weak_from_this();
    std::weak_ptr<const talvo::Property<bool>> weakCondition = condition;
    auto handler = [weakList, weakCondition, rule, build = std::move(build)] {
        auto list = weakList.lock();
        auto property = weakCondition.lock();
        if (!list || !property)
            return;
        if (property->value()) {
            auto notification = build();
            rule->current = notification;
            foundation::DispatchQueue::main().async([weakList, notification] {
                if (auto owner = weakList.lock())
                    owner->_notifier->notifyPersistent(notification);
            });
        } else {
            if (auto current = rule->current.lock())
                current->timeout->setValue(0);
            rule->current.reset();
        }
    };
    condition->onChange(_lifetime, handler);
    handler();
}

} // namespace app
