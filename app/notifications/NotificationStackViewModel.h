#pragma once

#include "app/notifications/MeetingStatusNotification.h"
#include "app/services/NotificationLocation.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <vector>

namespace app {

class EmailPreferenceManagerProtocol;
class NotifierProtocol;

using MeetingStatusNotificationList = std::vector<std::shared_ptr<MeetingStatusNotification>>;

// The queues of one place's stack: it hears the notifier's banners of its place and collects the
// place's persistent ones (dropping those whose timeout is 0 or less, then clearing the list), keeps
// at most `maxActiveNotifications` entries active, oldest first, and the rest waiting; each banner that
// goes lets exactly one waiting entry move up. The out-of-meeting stack also asks the e-mail preference
// manager, once, whether its invitation is due. Main thread only.
class NotificationStackViewModel final : public MeetingStatusNotificationDelegate,
                                         public std::enable_shared_from_this<NotificationStackViewModel> {
    struct Token {
        explicit Token() = default;
    };

public:
    // Resolves the notifier and the e-mail preference manager from the app container (a wiring fault
    // stops the program).
    static std::shared_ptr<NotificationStackViewModel> create(NotificationLocation location,
                                                              int maxActiveNotifications);
    static std::shared_ptr<NotificationStackViewModel>
    create(NotificationLocation location, int maxActiveNotifications,
           std::shared_ptr<NotifierProtocol> notifier,
           std::shared_ptr<EmailPreferenceManagerProtocol> emailPreferenceManager);

    NotificationStackViewModel(Token, std::shared_ptr<NotifierProtocol> notifier,
                               std::shared_ptr<EmailPreferenceManagerProtocol> emailPreferenceManager,
                               int maxActiveNotifications);

    void add(const std::shared_ptr<MeetingStatusNotification>& notification);
    void onDestroy(const std::shared_ptr<MeetingStatusNotification>& notification) override;

    // Compared by identity: observers hear only real changes.
    std::shared_ptr<const talvo::Property<MeetingStatusNotificationList>> activeQueue() const
    {
        return _activeQueue;
    }
    std::shared_ptr<const talvo::Property<MeetingStatusNotificationList>> standbyQueue() const
    {
        return _standbyQueue;
    }
    int maxActiveNotifications() const { return _maxActiveNotifications; }

private:
    void start(NotificationLocation location);
    void collectPersistent(NotificationLocation location);
    std::shared_ptr<MeetingStatusNotification>
    createMeetingStatusNotification(const std::shared_ptr<UserNotification>& notification);
    void promoteNextStandbyNotification();

    std::shared_ptr<NotifierProtocol> _notifier;
    std::shared_ptr<EmailPreferenceManagerProtocol> _emailPreferenceManager;
    int _maxActiveNotifications;
    std::shared_ptr<talvo::StoredProperty<MeetingStatusNotificationList>> _activeQueue;
    std::shared_ptr<talvo::StoredProperty<MeetingStatusNotificationList>> _standbyQueue;
    bool _collecting = false;
    talvo::TalvoUpdater _updater;
    talvo::Lifetime _lifetime;
};

} // namespace app
