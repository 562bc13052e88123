#pragma once

#include "app/notifications/MeetingStatusNotification.h"
#include "app/notifications/NotificationLocation.h"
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
class NotificationStackViewController final : public kit::ViewController, public ContainerAware {
public:
    static constexpr std::string_view StoryboardName = "NotificationStackViewController";
    static constexpr int kMaxActiveNotifications = 4;
    static void registerStoryboard();

    NotificationStackViewController();
    ~NotificationStackViewController() override;

    std::optional<NotificationLocation> location;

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

// For hosts, in their segue preparation: when the destination is a notification stack, sets its
// location from the identifier, which must be one of `allowed` ("MeetingInfo", "CallControl",
// "Sidebar", "OutOfMeeting"); any other stops the program with "Unexpected
// NotificationStackViewController". Other destinations are left alone. Returns whether it was a stack.
bool prepareNotificationStack(const kit::StoryboardSegue& segue,
                              const std::vector<std::string_view>& allowed);

// Whether the container offers what a stack needs (the notifier and the e-mail preference manager);
// hosts built without them (tests of other screens) show no stack.
bool notificationStacksAvailable(basecore::Container& container);

// A stack for `host` under the embed identifier, added to `into` at its top and as wide as it (`into`
// is as tall as the banners): the segue runs through the host's `prepare`, which hands it the
// location (and, for a container-passing host, the container), then the view loads.
std::shared_ptr<NotificationStackViewController>
embedNotificationStack(kit::ViewController& host, const std::string& identifier,
                       const std::shared_ptr<kit::View>& into);

} // namespace app
