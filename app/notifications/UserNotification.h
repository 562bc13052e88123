#pragma once

#include "app/services/NotificationLocation.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/kit/drawing/Color.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kit {
class Image;
class MotionAnimation;
} // namespace kit

namespace app {

using NotificationCallback = std::function<void()>;

// The action button of a banner. Without `text` the button is an icon without background; without
// `action` a click is logged and does nothing. `animatedDismiss` closes the banner with a confirmation
// animation after the action, `useLoadingAnimation` (with it) shows a spinner ending in a success mark.
struct NotificationAction {
    std::optional<std::string> text;
    std::shared_ptr<kit::Image> icon;
    bool animatedDismiss = false;
    NotificationCallback action;
    bool useLoadingAnimation = false;
};

// What closing a banner with its close button does (besides removing the banner).
struct CloseNotificationAction {
    NotificationCallback action;
};

// One banner as the lists build it and the stacks show it. Every field but `location` and `animation`
// is reactive, so a list may change a posted banner and the banner follows. Identity is the object:
// nothing compares or merges notifications. Subclassed by the device banners. Main thread only.
class UserNotification {
public:
    // The initial values; the lists name the ones they need.
    struct Fields {
        NotificationLocation location = NotificationLocation::outOfMeeting;
        // Seconds; none: stays until closed, acted on or withdrawn; 0 or less: goes at once.
        std::optional<int> timeout;
        std::string primaryText;
        kit::Color primaryTextColor = kit::Color::black();
        std::optional<std::string> secondaryText;
        std::optional<std::string> confirmationText;
        bool participantIsEntering = false;
        std::shared_ptr<kit::MotionAnimation> animation;
        std::shared_ptr<kit::Image> icon;
        NotificationCallback wholeNotificationAction;
        std::optional<NotificationAction> buttonAction;
        bool needLoadingSpinner = false;
        std::optional<CloseNotificationAction> closeAction;
        bool showActionButtonOnHover = false;
        std::optional<ContextualLocation> contextualLocation;
    };

    explicit UserNotification(Fields fields);
    virtual ~UserNotification();
    UserNotification(const UserNotification&) = delete;
    UserNotification& operator=(const UserNotification&) = delete;

    const NotificationLocation location;
    const std::shared_ptr<talvo::StoredProperty<std::optional<int>>> timeout;
    const std::shared_ptr<talvo::StoredProperty<std::string>> primaryText;
    const std::shared_ptr<talvo::StoredProperty<kit::Color>> primaryTextColor;
    const std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> secondaryText;
    const std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> confirmationText;
    // While true the banner stays whatever its timeout; each change to true runs `animation`.
    const std::shared_ptr<talvo::StoredProperty<bool>> participantIsEntering;
    std::shared_ptr<kit::MotionAnimation> animation;
    const std::shared_ptr<talvo::StoredProperty<std::shared_ptr<kit::Image>>> icon;
    // The properties holding actions notify on every assignment.
    const std::shared_ptr<talvo::StoredProperty<NotificationCallback>> wholeNotificationAction;
    const std::shared_ptr<talvo::StoredProperty<std::optional<NotificationAction>>> buttonAction;
    const std::shared_ptr<talvo::StoredProperty<bool>> needLoadingSpinner;
    const std::shared_ptr<talvo::StoredProperty<bool>> showActionButtonOnHover;
    const std::shared_ptr<talvo::StoredProperty<std::optional<CloseNotificationAction>>> closeAction;
    const std::shared_ptr<talvo::StoredProperty<std::optional<ContextualLocation>>> contextualLocation;
};

} // namespace app
