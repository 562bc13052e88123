#pragma once

#include <memory>

namespace app {

class MeetingStatusNotification;
class UserNotification;

// Told by a banner's model that the banner has gone.
class MeetingStatusNotificationDelegate {
public:
    virtual ~MeetingStatusNotificationDelegate() = default;
    virtual void onDestroy(const std::shared_ptr<MeetingStatusNotification>& notification) = 0;
};

// One posted notification in one stack's queues: it carries the notification, knows whether its banner
// is on screen, and lets the banner tell the stack it has gone. Entries compare by identity, so the
// same notification posted twice gets two entries and two banners. Made only by the stack model.
// Main thread only.
class MeetingStatusNotification final {
    struct Token {
        explicit Token() = default;
    };
    friend class NotificationStackViewModel;

public:
    MeetingStatusNotification(Token, std::weak_ptr<MeetingStatusNotificationDelegate> delegate,
                              std::shared_ptr<UserNotification> data);

    const std::weak_ptr<MeetingStatusNotificationDelegate> delegate;
    bool shown = false;
    const std::shared_ptr<UserNotification> data;
};

} // namespace app
