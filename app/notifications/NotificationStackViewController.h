#pragma once

#include "app/notifications/MeetingStatusNotification.h"
#include "app/services/NotificationLocation.h"
#include "app/services/NotificationStackEmbedding.h"
#include "app/ui/foundation/ContainerAware.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/controllers/ViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {
class StoryboardSegue;
}

namespace app {

class DynamicVisibilityStackView;
class NotificationStackViewModel;
class NotificationsViewController;

// The place where the banners of one location appear, one below the other, at most four at a time:
// each entry that becomes active gets a banner, faded in after the banners already there. Its host
// sets `location` before the view loads (a stack without one stops the program). Its services come
// from the container it is handed (a meeting's container answers the app's notifier through its
// parent), or from the app container when it is handed none. Main thread only.
class NotificationStackViewController final : public kit::ViewController,
                                              public ContainerAware,
                                              public NotificationLocationReceiver {
public:
    static constexpr std::string_view StoryboardName = kNotificationStackStoryboard;
    static constexpr int kMaxActiveNotifications = 4;
    static void registerStoryboard();

    NotificationStackViewController();
    ~NotificationStackViewController() override;

    std::optional<NotificationLocation> location;
    void setNotificationLocation(NotificationLocation newLocation) override { location = newLocation; }

    const std::shared_ptr<basecore::Container>& container() const override { return _container; }
    void setContainer(std::shared_ptr<basecore::Container> container) override
    {
        _container = std::move(container);
    }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayout() override;

    const std::shared_ptr<NotificationStackViewModel>& model() const { return _model; }
    const std::shared_ptr<DynamicVisibilityStackView>& stackView() const { return _stackView; }
    const std::vector<std::shared_ptr<NotificationsViewController>>& notificationViewControllers() const
    {
        return _notificationViewControllers;
    }

private:
    void addUnshownNotifications();
    void generate(const std::shared_ptr<MeetingStatusNotification>& notification);

    std::shared_ptr<basecore::Container> _container;
    std::shared_ptr<NotificationStackViewModel> _model;
    std::vector<std::shared_ptr<NotificationsViewController>> _notificationViewControllers;
    std::vector<std::shared_ptr<MeetingStatusNotification>> _previousNotifications;
    std::shared_ptr<DynamicVisibilityStackView> _stackView;
    talvo::TalvoUpdater _updater;
};

} // namespace app
