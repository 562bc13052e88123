/*
 * Turns device and e-mail preference events into banners for the out-of-meeting place.
 * Registration pairs each source event with a builder method, and the builder's return value is
 * the banner to post. Most device builders only choose an event kind and leave the rest to the
 * device notification class. The added-device builders also subscribe to removals, so that their
 * banner can be withdrawn later. The e-mail builder assembles its banner by hand, with actions
 * that reach back into this list through a weak pointer.
 */
#include "app/notifications/OmnipresentNotificationList.h"

#include "app/devices/DevicePreferenceManager.h"
#include "app/notifications/DeviceNotifications.h"
#include "app/notifications/DeviceTexts.h"
#include "app/notifications/UserNotification.h"
#include "app/services/ContainerProvider.h"
#include "app/services/EmailPreferenceManagerProtocol.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/drawing/Image.h"

namespace app {

using clientcore::AVDevice;

std::shared_ptr<OmnipresentNotificationList> OmnipresentNotificationList::create(
    std::shared_ptr<NotifierProtocol> notifier,
    std::shared_ptr<clientcore::AVDeviceManagerProtocol> avDeviceManager,
    std::shared_ptr<EmailPreferenceManagerProtocol> emailPreferenceManager,
    std::shared_ptr<common::WorkspaceProtocol> workspace,
    std::shared_ptr<DeviceNotificationsManagerProtocol> deviceNotificationsManager)
{
    auto list = std::make_shared<OmnipresentNotificationList>(
        Token{}, std::move(notifier), std::move(avDeviceManager), std::move(emailPreferenceManager),
        std::move(workspace), std::move(deviceNotificationsManager));
    // Registration waits until `make_shared` has returned. The e-mail builder calls
    // `shared_from_this()`, which has no owner to return while the constructor is still running.
    list->registerRules();
    return list;
}

// Public because `make_shared` has to call it, yet `Token` is private to the class, so outside
// code goes through `create` and cannot end up with a list that has no rules.
OmnipresentNotificationList::OmnipresentNotificationList(
    Token, std::shared_ptr<NotifierProtocol> notifier,
    std::shared_ptr<clientcore::AVDeviceManagerProtocol> avDeviceManager,
    std::shared_ptr<EmailPreferenceManagerProtocol> emailPreferenceManager,
    std::shared_ptr<common::WorkspaceProtocol> workspace,
    std::shared_ptr<DeviceNotificationsManagerProtocol> deviceNotificationsManager)
    : BaseNotificationList(std::move(notifier))
    , _emailPreferenceManager(std::move(emailPreferenceManager))
    , _workspace(std::move(workspace))
    , _avDeviceManager(std::move(avDeviceManager))
    , _deviceNotificationsManager(std::move(deviceNotificationsManager))
{
}

// A builder's parameter has to match what its event delivers: a device type for
// `noDevicesAvailable`, nothing for the e-mail rule, a device for the others. A new banner needs
// both a builder and a line here.
void OmnipresentNotificationList::registerRules()
{
    using List = OmnipresentNotificationList;
    const auto& core = _avDeviceManager->events();
    const auto& devices = _deviceNotificationsManager->events();
    addNotification(core.noDevicesAvailable, &List::noDevicesAvailable);
    addNotification(core.noDevicesAvailableAfterRemovingDevice, &List::noDevicesAvailableAfterRemovingDevice);
    addNotification(_emailPreferenceManager->events().requireEmailMarketingAcknowledgement,
                    &List::emailPreferenceAcknowledgementRequired);
    addNotification(devices.deviceAdded, &List::deviceAdded);
    addNotification(devices.pairedDeviceAdded, &List::pairedDeviceAdded);
    addNotification(devices.deviceAutoselection, &List::deviceAutoSelected);
    addNotification(devices.builtInMicAndSpeakerAutoSelection, &List::builtInMicandSpeakerAutoSelected);
    addNotification(devices.pairedMicAndSpeakerAutoSelection, &List::pairedMicandSpeakerAutoSelected);
}

std::shared_ptr<UserNotification>
OmnipresentNotificationList::noDevicesAvailable(const clientcore::DeviceType& deviceType)
{
    // The event names only a kind of device, so there is no device object to pass. The text is
    // therefore derived from the type and set before the banner is returned, which means no stack
    // sees it without that text.
    auto notification = std::make_shared<DeviceNotification>(nullptr, NotificationLocation::outOfMeeting,
                                                             DeviceNotificationEvents::noDevicesAvailable);
    notification->primaryText->setValue(noDeviceMessage(deviceType));
    return notification;
}

std::shared_ptr<UserNotification>
OmnipresentNotificationList::noDevicesAvailableAfterRemovingDevice(const std::shared_ptr<AVDevice>& device)
{
    return std::make_shared<DeviceNotification>(
        device, NotificationLocation::outOfMeeting,
        DeviceNotificationEvents::noDevicesAvailableAfterRemovingDevice);
}

std::shared_ptr<UserNotification> OmnipresentNotificationList::emailPreferenceAcknowledgementRequired()
{
    // No timeout is set, so the banner stays until the user acts on it or closes it.
    UserNotification::Fields fields;
    fields.location = NotificationLocation::outOfMeeting;
    fields.primaryText = foundation::localized(
        "Review email preferences", "A call to action via notification to review email preferences");
    fields.primaryTextColor = Colors::darkKnight();
    fields.secondaryText = foundation::localized(
        "Take me to my settings",
        "Inform users that action taken will redirect to settings for email preferences");
    fields.icon = kit::Image::named("info_alert");
    // The actions are stored inside the banner, so a strong pointer here would keep the whole list
    // alive for as long as someone holds the banner. `shared_from_this()` yields a base class
    // pointer, hence the cast.
    std::weak_ptr<OmnipresentNotificationList> weak =
        std::static_pointer_cast<OmnipresentNotificationList>(shared_from_this());
    NotificationAction go;
    go.text = foundation::Text::uppercased(foundation::localized("Go"));
    go.action = [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // The URL is delivered through a callback, which holds the workspace weakly and does not
        // need the list. If the workspace is gone when the URL arrives, nothing is opened.
        std::weak_ptr<common::WorkspaceProtocol> workspace = self->_workspace;
        self->_emailPreferenceManager->emailMarketingPreferencesURL([workspace](foundation::URL url) {
            if (auto opener = workspace.lock())
                opener->open(url);
        });
        // Runs after the URL has been requested, without checking whether it arrived or was
        // opened.
        self->_emailPreferenceManager->authorizeEmailMarketingAcknowledgement();
    };
    fields.buttonAction = std::move(go);
    // Closing the banner counts as an acknowledgement just as GO does; the difference is that no
    // settings page is opened.
    fields.closeAction = CloseNotificationAction{[weak] {
        if (auto self = weak.lock())
            self->_emailPreferenceManager->authorizeEmailMarketingAcknowledgement();
    }};
    return std::make_shared<UserNotification>(std::move(fields));
}

// Shared by the paired and unpaired rules, which differ only in the event kind. The preference
// manager is looked up in the container for each banner instead of being held as a member. The
// button is set up and the withdrawal registered before the banner is returned, so both are in
// place by the time it is posted.
std::shared_ptr<UserNotification>
OmnipresentNotificationList::addedDeviceBanner(const std::shared_ptr<AVDevice>& device, bool paired)
{
    auto preference = appContainer()->resolveRequired<DevicePreferenceManagerProtocol>();
    auto notification =
        DeviceAddedNotification::create(device, NotificationLocation::outOfMeeting,
                                        paired ? DeviceAddedNotificationEvents::pairedDeviceAdded
                                               : DeviceAddedNotificationEvents::deviceAdded,
                                        std::move(preference));
    notification->setupButtonAction();
    registerForDismissingDeviceNotification(device, notification);
    return notification;
}

std::shared_ptr<UserNotification>
OmnipresentNotificationList::deviceAdded(const std::shared_ptr<AVDevice>& device)
{
    return addedDeviceBanner(device, false);
}

std::shared_ptr<UserNotification>
OmnipresentNotificationList::pairedDeviceAdded(const std::shared_ptr<AVDevice>& device)
{
    return addedDeviceBanner(device, true);
}

// Unlike the added-device banners, this one and the two automatic selection banners below are not
// registered for withdrawal, so this list leaves them alone when the device is removed.
std::shared_ptr<UserNotification>
OmnipresentNotificationList::deviceAutoSelected(const std::shared_ptr<AVDevice>& device)
{
    return std::make_shared<DeviceNotification>(device, NotificationLocation::outOfMeeting,
                                                DeviceNotificationEvents::deviceAutoSelected);
}

std::shared_ptr<UserNotification>
OmnipresentNotificationList::builtInMicandSpeakerAutoSelected(const std::shared_ptr<AVDevice>& device)
{
    return std::make_shared<DeviceNotification>(device, NotificationLocation::outOfMeeting,
                                                DeviceNotificationEvents::builtInMicAndSpeakerAutoSelected);
}

std::shared_ptr<UserNotification>
OmnipresentNotificationList::pairedMicandSpeakerAutoSelected(const std::shared_ptr<AVDevice>& device)
{
    return std::make_shared<DeviceNotification>(device, NotificationLocation::outOfMeeting,
                                                DeviceNotificationEvents::pairedMicAndSpeakerAutoSelected);
}

// Ties a banner to its device by setting the banner's timeout to 0 on removal, which makes it go
// at once. `device` must not be null, because its identifier is read on each removal.
void OmnipresentNotificationList::registerForDismissingDeviceNotification(
    const std::shared_ptr<AVDevice>& device, const std::shared_ptr<UserNotification>& notification)
{
    // The subscriptions live as long as `_dismissals`, a member of the list, so a strong pointer
    // would keep every added-device banner in memory until then. Once the banner is gone, the
    // handler does nothing.
    std::weak_ptr<UserNotification> weakNotification = notification;
    auto withdraw = [weakNotification, device](const std::shared_ptr<AVDevice>& removed) {
        auto banner = weakNotification.lock();
        // Compares identifiers and not pointers, so a different object for the same device still
        // matches. With a banner for device "A", removing "B" changes nothing, while removing "A"
        // sets the timeout to 0.
        if (banner && removed && removed->identifier() == device->identifier())
            banner->timeout->setValue(0);
    };
    const auto& core = _avDeviceManager->events();
    core.deviceRemoved.subscribe(_dismissals, withdraw);
    // Removing the last device has an event of its own, so both are watched. If both reach the
    // same banner, the second merely stores 0 again.
    core.noDevicesAvailableAfterRemovingDevice.subscribe(_dismissals, withdraw);
}

} // namespace app
