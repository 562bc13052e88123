/*
 * Builds a queue entry that shares ownership of its notification but refers to its delegate only
 * weakly.
 */
#include "app/notifications/MeetingStatusNotification.h"

#include "app/notifications/UserNotification.h"

namespace app {

MeetingStatusNotification::MeetingStatusNotification(
    Token, std::weak_ptr<MeetingStatusNotificationDelegate> delegate, std::shared_ptr<UserNotification> data)
    : delegate(std::move(delegate))
    , data(std::move(data))
{
}

} // namespace app
