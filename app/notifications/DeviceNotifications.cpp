/*
 * Builds two families of device banner. The short-lived ones get everything in their constructor,
 * where the event kind picks texts, icon and actions. The new-device ones are made in two steps,
 * construction and then `setUp`, which watches the current devices and the do-not-disturb list and
 * installs the close action. Withdrawal runs through one value: when the device becomes current or
 * is listed, the timeout is set to 0. Closing puts the device on the list, so it comes back
 * through the same watcher.
 */
#include "app/notifications/DeviceNotifications.h"

#include "app/devices/AVDeviceDisplayName.h"
#include "app/devices/DevicePreferenceManager.h"
#include "app/notifications/DeviceNotificationActionsManager.h"
#include "app/notifications/DeviceTexts.h"
#include "app/services/ContainerProvider.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AnalyticsProperty.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/AVDeviceManager.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/TextCompare.h"
#include "platform/foundation/TextFormat.h"
#include "platform/kit/drawing/Image.h"

#include <algorithm>

namespace app {

using clientcore::AVDevice;
using clientcore::DeviceType;

namespace {
// Applies through `baseFields` only; `addedFields` sets no timeout, so a new-device banner is not
// given this limit.
constexpr int kDeviceNotificationTimeout = 6;

// Gives null for a missing name, so a device without an icon name gets a null icon and no image is
// looked up.
std::shared_ptr<kit::Image> image(const std::optional<std::string>& name)
{
    return name ? kit::Image::named(*name) : nullptr;
}

// Holds what the kinds of `DeviceNotification` share; the constructor's switch fills in the rest
// once the base class is built.
UserNotification::Fields baseFields(NotificationLocation location)
{
    UserNotification::Fields fields;
    fields.location = location;
    fields.timeout = kDeviceNotificationTimeout;
    fields.primaryTextColor = Colors::darkKnight();
    return fields;
}

// Lets the switch name a device that may be null: the text is then empty.
std::string name(const std::shared_ptr<AVDevice>& device)
{
    return device ? displayName(*device) : std::string();
}
} // namespace

DeviceNotification::DeviceNotification(std::shared_ptr<AVDevice> device, NotificationLocation location,
                                       DeviceNotificationEvents event)
    : DeviceNotification(std::move(device), location, event,
                         appContainer()->resolveRequired<DeviceNotificationActionsManagerProtocol>())
{
}

DeviceNotification::DeviceNotification(
    std::shared_ptr<AVDevice> device, NotificationLocation location, DeviceNotificationEvents event,
    std::shared_ptr<DeviceNotificationActionsManagerProtocol> actionsManager)
    : UserNotification(baseFields(location))
    , deviceNotificationManager(std::move(actionsManager))
    , device(std::move(device))
    , event(event)
{
    // The parameter `device` was moved into the member and is empty here, so the cases must read
    // `this->device`.
    switch (event) {
    case DeviceNotificationEvents::deviceAutoSelected: {
        primaryText->setValue(name(this->device));
        secondaryText->setValue(foundation::localized("Auto Selected"));
        icon->setValue(this->device ? image(autoSelectedIconName(*this->device)) : nullptr);
        // The manager lives as long as the app; the banner is not needed to reach it.
        wholeNotificationAction->setValue([manager = std::weak_ptr(deviceNotificationManager)] {
            // The stored action does not keep the manager alive; a click after the manager is gone
            // does nothing.
            if (auto strong = manager.lock())
                strong->editDevices();
        });
        break;
    }
    // Stands for two devices at once, so the texts are fixed and `device` is not read.
    case DeviceNotificationEvents::builtInMicAndSpeakerAutoSelected:
        primaryText->setValue(foundation::localized("Built-in Microphone and Speaker"));
        secondaryText->setValue(foundation::localized("Microphone + Speaker Selected"));
        icon->setValue(kit::Image::named("notification_combined_speakerAndmic"));
        break;
    case DeviceNotificationEvents::pairedMicAndSpeakerAutoSelected:
        primaryText->setValue(name(this->device));
        secondaryText->setValue(foundation::localized("Headset Selected"));
        icon->setValue(kit::Image::named("notification_headset"));
        break;
    case DeviceNotificationEvents::noDevicesAvailable:
        icon->setValue(kit::Image::named("notification_exclamation"));
        closeAction->setValue(CloseNotificationAction{});
        break;
    case DeviceNotificationEvents::noDevicesAvailableAfterRemovingDevice:
        primaryText->setValue(this->device ? noDeviceMessage(*this->device) : std::string());
        // `%@` takes the device name, so a device shown as "USB Mic" gives "USB Mic Was Removed"
        // in English.
        secondaryText->setValue(foundation::Text::format(
            foundation::localized("%@ Was Removed", "device removed notification"), name(this->device)));
        icon->setValue(kit::Image::named("notification_exclamation"));
        closeAction->setValue(CloseNotificationAction{});
        break;
    }
}

OmniDeviceAddedNotification::Services OmniDeviceAddedNotification::Services::fromAppContainer()
{
    auto container = appContainer();
    // The values must follow the order of the fields in `Services`, as they are matched by
    // position.
    return {container->resolveRequired<clientcore::AVDeviceManagerProtocol>(),
            container->resolveRequired<basecore::Analytics>(),
            container->resolveRequired<DeviceNotificationsManagerProtocol>()};
}

namespace {
UserNotification::Fields addedFields(const AVDevice& device, NotificationLocation location)
{
    UserNotification::Fields fields;
    fields.location = location;
    fields.primaryText = displayName(device);
    fields.primaryTextColor = Colors::darkKnight();
    fields.secondaryText = detectedMessage(device);
    fields.icon = image(defaultIconName(device));
    fields.closeAction = CloseNotificationAction{};
    return fields;
}
} // namespace

// The base class is built first, so `*device` is read before the pointer is moved into
// `deviceInNotification`. The device must not be null.
OmniDeviceAddedNotification::OmniDeviceAddedNotification(Token, std::shared_ptr<AVDevice> device,
                                                         NotificationLocation location,
                                                         DeviceAddedNotificationEvents event,
                                                         Services services)
    : UserNotification(addedFields(*device, location))
    , avDeviceManager(std::move(services.avDeviceManager))
    , analytics(std::move(services.analytics))
    , deviceNotificationsManager(std::move(services.deviceNotificationsManager))
    , deviceInNotification(std::move(device))
    , kind(event)
{
}

std::shared_ptr<OmniDeviceAddedNotification>
OmniDeviceAddedNotification::create(std::shared_ptr<AVDevice> device, NotificationLocation location,
                                    DeviceAddedNotificationEvents event, Services services)
{
    // `setUp` needs `weak_from_this`, which is empty until a shared pointer owns the object, so it
    // cannot run in the constructor. `Token` is protected, which keeps code outside the class
    // family from building a banner that skips this step.
    auto notification = std::make_shared<OmniDeviceAddedNotification>(Token{}, std::move(device), location,
                                                                      event, std::move(services));
    notification->setUp();
    return notification;
}

void OmniDeviceAddedNotification::setUp()
{
    observerForChanges();
    setupCloseButtonAction();
}

// The handlers hold a plain `this`, as `_updater` is a member of the same banner. The updater's
// first call carries the present value and the previous value is ignored here, so a device that is
// already current has its timeout set to 0 during `setUp`.
void OmniDeviceAddedNotification::observerForChanges()
{
    // Each becomes a withdrawal: the timeout turns 0 and the banner goes.
    auto withdrawWhenCurrent =
        [this](const std::shared_ptr<const talvo::Property<std::shared_ptr<AVDevice>>>& current) {
            _updater.onTransition(current, [this](const std::optional<std::shared_ptr<AVDevice>>&,
                                                  const std::shared_ptr<AVDevice>& device) {
                // Compares the devices themselves and not the pointers, so another object that
                // equals this device counts as well. Null means that no device is current and is
                // skipped.
                if (device && *device == *deviceInNotification)
                    timeout->setValue(0);
            });
        };
    withdrawWhenCurrent(avDeviceManager->selectedCamera());
    withdrawWhenCurrent(avDeviceManager->selectedMicrophone());
    withdrawWhenCurrent(avDeviceManager->selectedSpeaker());
    // This also completes the close button's path: its action lists the device, the list changes,
    // and this handler sets the timeout to 0. A second banner for an equal device is withdrawn by
    // the same change.
    _updater.onTransition(deviceNotificationsManager->doNotDisturbDeviceLists(),
                          [this](const std::optional<DeviceList>&, const DeviceList& list) {
                              if (std::any_of(list.begin(), list.end(),
                                              [&](const auto& d) { return *d == *deviceInNotification; }))
                                  timeout->setValue(0);
                          });
}

void OmniDeviceAddedNotification::setupCloseButtonAction()
{
    // The action is stored inside the banner, so a shared pointer captured in it would keep the
    // banner alive through a cycle; the weak one avoids that.
    std::weak_ptr<OmniDeviceAddedNotification> weak = weak_from_this();
    closeAction->setValue(CloseNotificationAction{[weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // `self` keeps the banner alive through both calls, although the second can lead to its
        // own withdrawal while this still runs.
        self->trackDeviceEvent(AppAnalyticsEvent::deviceSelectedClose, false);
        self->deviceNotificationsManager->markNotificationAsDoNotDisturb(self->deviceInNotification,
                                                                         self->kind);
    }});
}

// Builds the properties for both events; closing passes false and so sends no `selection_method`.
// A device without a type is sent with an empty `device_type`, so the key is present either way.
void OmniDeviceAddedNotification::trackDeviceEvent(const AppAnalyticsEvent& event, bool withSelectionMethod)
{
    const auto& device = *deviceInNotification;
    const auto type = device.deviceType();
    std::vector<basecore::AnalyticsProperty> properties{
        {"device_type", std::string(type ? clientcore::kDeviceTypeAnalyticsValues.rawValue(*type) : "")},
        {"device_name", device.name()},
        {"device_id", device.identifier()},
        {"device_selected_source", "notification"},
    };
    if (withSelectionMethod)
        properties.emplace_back("selection_method", "Manual");
    properties.emplace_back("is_device_blacklisted", device.isBlacklisted());
    analytics->track(event, properties);
}

DeviceAddedNotification::DeviceAddedNotification(Token token, std::shared_ptr<AVDevice> device,
                                                 NotificationLocation location,
                                                 DeviceAddedNotificationEvents event, Services services)
    : OmniDeviceAddedNotification(token, std::move(device), location, event, std::move(services))
{
}

// Hides the base `create` in order to build the derived type, with the same rule that `setUp`
// comes after shared ownership. The button is not part of it: `setupButtonAction` is a separate
// call.
std::shared_ptr<DeviceAddedNotification> DeviceAddedNotification::create(
    std::shared_ptr<AVDevice> device, NotificationLocation location, DeviceAddedNotificationEvents event,
    std::shared_ptr<DevicePreferenceManagerProtocol> devicePreferenceManager, Services services)
{
    auto notification = std::make_shared<DeviceAddedNotification>(Token{}, std::move(device), location, event,
                                                                  std::move(services));
    notification->devicePreferenceManager = std::move(devicePreferenceManager);
    notification->setUp();
    return notification;
}

void DeviceAddedNotification::setupButtonAction()
{
    // The base class supplies `shared_from_this`, so the pointer is cast to the derived type to
    // reach `select`. The call throws `std::bad_weak_ptr` if no shared pointer owns the banner.
    std::weak_ptr<DeviceAddedNotification> weak =
        std::static_pointer_cast<DeviceAddedNotification>(shared_from_this());
    NotificationAction action;
    // The lookup key stays "Use" and the translated text is uppercased afterwards, so English
    // shows "USE".
    action.text = foundation::Text::uppercased(foundation::localized("Use"));
    action.animatedDismiss = true;
    action.useLoadingAnimation = true;
    action.action = [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        self->select(self->deviceInNotification);
        // The kind decides, not just the presence of a partner: a microphone announced by
        // `deviceAdded` is selected alone, while one announced by `pairedDeviceAdded` with a
        // speaker as partner leads to `selectMicrophone` and then `selectSpeaker`.
        if (self->kind == DeviceAddedNotificationEvents::pairedDeviceAdded &&
            self->deviceInNotification->pairedDevice())
            self->select(self->deviceInNotification->pairedDevice());
        // Recorded once, for the device in the banner, even when its partner was selected as well.
        self->trackDeviceEvent(AppAnalyticsEvent::deviceSelected, true);
        // Read back from the manager after the selection, so the log tells what the manager holds
        // and not what was asked for; either may be null.
        const auto& microphone = self->avDeviceManager->selectedMicrophone()->value();
        const auto& speaker = self->avDeviceManager->selectedSpeaker()->value();
        LOG_INFO(
            "Devices: selected from the new-device banner; the current microphone is \"{}\", the current "
            "speaker \"{}\"",
            microphone ? microphone->name() : std::string("none"),
            speaker ? speaker->name() : std::string("none"));
    };
    buttonAction->setValue(std::move(action));
}

// The type of the device passed in picks the call, so each half of a pair goes to its own slot.
// Once the manager reports the device as current, the watcher from `observerForChanges` withdraws
// the banner.
void DeviceAddedNotification::select(const std::shared_ptr<AVDevice>& device)
{
    // Without a type there is no slot to fill, so nothing is selected.
    const auto type = device->deviceType();
    if (!type)
        return;
    switch (*type) {
    case DeviceType::camera:
        avDeviceManager->selectCamera(device);
        break;
    case DeviceType::microphone:
        avDeviceManager->selectMicrophone(device);
        break;
    case DeviceType::speaker:
        avDeviceManager->selectSpeaker(device);
        break;
    }
}

} // namespace app
