#pragma once

#include "app/notifications/UserNotification.h"
#include "app/services/NotificationLocation.h"
#include "app/ui/controls/LoadingButton.h"
#include "frameworks/basecore/Event.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>
#include <string>

namespace basecore {
class CancellableTimer;
class Container;
} // namespace basecore
namespace kit {
class Image;
class MotionAnimation;
} // namespace kit

namespace app {

class MeetingStatusNotification;

// The display form of a banner's action button; compared by identity.
class NotificationsViewModelButton final {
public:
    NotificationsViewModelButton(std::optional<std::string> text, std::shared_ptr<kit::Image> icon,
                                 bool animatedDismiss, NotificationCallback action, bool useLoadingAnimation);

    const std::optional<std::string> text;
    const std::shared_ptr<kit::Image> icon;
    const bool animatedDismiss;
    const NotificationCallback action;
    const bool useLoadingAnimation;
};

class NotificationsViewModelEvents final {
public:
    // Run the icon animation now.
    basecore::Event animateIconCheckmark;
};

// One banner's state: its texts, icon and buttons from the notification (following later changes),
// how long it lives and its action button's loading state.
//
// A banner is `alive` while its time has not run out, the pointer is over it, or the notification's
// `participantIsEntering` holds. The timer runs `timeout` × `timeScale` seconds (none: no timer) and is
// restarted with the full timeout whenever the timeout changes and when the pointer leaves; it is not
// stopped when the pointer enters. Main thread only; the timer fires on the main queue.
class NotificationsViewModel final : public std::enable_shared_from_this<NotificationsViewModel> {
    struct Token {
        explicit Token() = default;
    };

public:
    // The container is not used; the wrapper is held strongly.
    static std::shared_ptr<NotificationsViewModel>
    create(const std::shared_ptr<basecore::Container>& container,
           std::shared_ptr<MeetingStatusNotification> notification);
    NotificationsViewModel(Token, std::shared_ptr<MeetingStatusNotification> notification);
    ~NotificationsViewModel();

    float timeScale = 1.0F;

    const NotificationLocation location;
    std::shared_ptr<const talvo::Property<bool>> beingHoveredOver() const { return _beingHoveredOver; }
    std::shared_ptr<const talvo::Property<bool>> alive() const { return _alive; }
    std::shared_ptr<const talvo::Property<std::string>> primaryText() const { return _primaryText; }
    std::shared_ptr<const talvo::Property<kit::Color>> primaryTextColor() const { return _primaryTextColor; }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> secondaryText() const
    {
        return _secondaryText;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> confirmationText() const
    {
        return _confirmationText;
    }
    std::shared_ptr<const talvo::Property<bool>> secondaryTextVisible() const
    {
        return _secondaryTextVisible;
    }
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> icon() const { return _icon; }
    const NotificationsViewModelEvents& events() const { return _events; }
    std::shared_ptr<const talvo::Property<NotificationCallback>> wholeAction() const { return _wholeAction; }
    std::shared_ptr<const talvo::Property<std::shared_ptr<NotificationsViewModelButton>>> buttonAction() const
    {
        return _buttonAction;
    }
    std::shared_ptr<const talvo::Property<bool>> cancelButtonVisible() const { return _cancelButtonVisible; }
    std::shared_ptr<const talvo::Property<bool>> actionButtonVisible() const { return _actionButtonVisible; }
    std::shared_ptr<const talvo::Property<bool>> participantIsEntering() const;
    std::shared_ptr<const talvo::Property<LoadingButtonState>> actionButtonLoadingState() const
    {
        return _actionButtonLoadingState;
    }
    // The animation for the icon, taken from the notification each time `participantIsEntering` turns true.
    const std::shared_ptr<kit::MotionAnimation>& animation() const { return _animation; }
    // The running timer's delay in milliseconds, none without a timer.
    std::optional<int> timerMilliseconds() const { return _timerMilliseconds; }

    // Stops the timer and marks the time as run out.
    void removeNotification();
    // The banner's view has gone: stops the timer and tells the stack.
    void onDestroyed();
    void mouseEntered();
    void mouseExited();
    // Runs the notification's close action, if it has one.
    void cancelButtonSelection();
    void startLoadingAnimation();
    void stopLoadingAnimation();

    // How many milliseconds a timeout gives at a time scale, in 32-bit floating point as the timer takes it.
    static int milliseconds(int timeoutSeconds, float timeScale);

private:
    void start();
    void startTimer();
    void cancelTimer();

    std::shared_ptr<MeetingStatusNotification> _notificationInformation;
    std::shared_ptr<UserNotification> _notification;
    std::shared_ptr<talvo::StoredProperty<bool>> _timeLeft =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _beingHoveredOver =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<const talvo::Property<bool>> _alive;
    std::shared_ptr<talvo::ConnectableProperty<std::string>> _primaryText;
    std::shared_ptr<talvo::ConnectableProperty<kit::Color>> _primaryTextColor;
    std::shared_ptr<talvo::ConnectableProperty<std::optional<std::string>>> _secondaryText;
    std::shared_ptr<talvo::ConnectableProperty<std::optional<std::string>>> _confirmationText;
    std::shared_ptr<const talvo::Property<bool>> _secondaryTextVisible;
    std::shared_ptr<talvo::ConnectableProperty<std::shared_ptr<kit::Image>>> _icon;
    NotificationsViewModelEvents _events;
    std::shared_ptr<talvo::ConnectableProperty<NotificationCallback>> _wholeAction;
    std::shared_ptr<const talvo::Property<std::shared_ptr<NotificationsViewModelButton>>> _buttonAction;
    std::shared_ptr<const talvo::Property<bool>> _cancelButtonVisible;
    std::shared_ptr<const talvo::Property<bool>> _actionButtonVisible;
    std::shared_ptr<basecore::CancellableTimer> _destructionTimeout;
    std::optional<int> _timerMilliseconds;
    std::shared_ptr<kit::MotionAnimation> _animation;
    std::shared_ptr<talvo::StoredProperty<LoadingButtonState>> _actionButtonLoadingState =
        std::make_shared<talvo::StoredProperty<LoadingButtonState>>(LoadingButtonState::notLoading);
    talvo::Lifetime _lifetime;
};

} // namespace app
