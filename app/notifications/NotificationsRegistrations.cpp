/*
 * Wires the banner services into the app's container and a meeting's container. Registering only
 * stores factories: an object is built when something resolves it, and its factory then resolves
 * what it needs in turn. The meeting factories also ask for the notifier and the device
 * notifications manager, which are registered with the app services, so these have to be reachable
 * from the meeting container. After the meeting registration the two meeting lists are resolved by
 * hand, so that they exist before anyone asks for them.
 */
#include "app/notifications/NotificationsRegistrations.h"

#include "app/join/JoinFlowUIManagerProtocol.h"
#include "app/notifications/DeviceNotificationActionsManager.h"
#include "app/notifications/DeviceNotificationsManager.h"
#include "app/notifications/NotificationDelayManager.h"
#include "app/notifications/NotificationList.h"
#include "app/notifications/NotificationStackViewController.h"
#include "app/notifications/NotificationsViewController.h"
#include "app/notifications/Notifier.h"
#include "app/notifications/OmnipresentNotificationList.h"
#include "app/notifications/SmartMeetingNotificationList.h"
#include "app/services/AppPanelUIManagerProtocol.h"
#include "app/services/EmailPreferenceManagerProtocol.h"
#include "app/services/InMeetingUIServices.h"
#include "app/services/SidePanelUIManagerProtocol.h"
#include "app/services/StreamBroadcastingManagerProtocol.h"
#include "app/share/ContentReceiveReadyManager.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/ServiceRegistration.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/clientcore/CallConnectionManager.h"
#include "frameworks/clientcore/ChatManager.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/GracefulDegradationManager.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/LiveMeetingStateManager.h"
#include "frameworks/clientcore/MediaStatusEventEmitter.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/MuteControlManager.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/clientcore/PairedConnectionManager.h"
#include "frameworks/clientcore/PinningManager.h"
#include "frameworks/clientcore/PrivateChatManager.h"
#include "frameworks/clientcore/ResiliencyManager.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/clientcore/ServerLayoutManager.h"
#include "frameworks/clientcore/SmartMeetingManager.h"
#include "frameworks/common/WorkspaceProtocol.h"

namespace app {

using basecore::addService;
using basecore::ObjectScope;
using basecore::Resolver;

void registerNotificationsServices(basecore::Container& container)
{
    // The hosts embed their stacks by storyboard; they are registered with the services they need.
    registerNotificationsInterfaceFiles();
    // The notifier and the device notifications manager it needs are registered further down. That
    // works because the lambda runs at resolve time; resolving the list in the middle of this
    // method would not find them.
    addService<OmnipresentNotificationList>(container, ObjectScope::container, [](Resolver& r) {
        return OmnipresentNotificationList::create(r.resolveRequired<NotifierProtocol>(),
                                                   r.resolveRequired<clientcore::AVDeviceManagerProtocol>(),
                                                   r.resolveRequired<EmailPreferenceManagerProtocol>(),
                                                   r.resolveRequired<common::WorkspaceProtocol>(),
                                                   r.resolveRequired<DeviceNotificationsManagerProtocol>());
    });
    addService<DeviceNotificationsManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return DeviceNotificationsManager::create(r.resolveRequired<clientcore::AVDeviceManagerProtocol>(),
                                                  r.resolveRequired<basecore::UserDefaultsProtocol>());
    });
    // The lists and the stacks have to share one notifier, and the container scope provides that.
    // With a second instance, a banner posted to one would not reach a stack listening to the
    // other.
    addService<NotifierProtocol>(container, ObjectScope::container,
                                 [](Resolver&) { return std::make_shared<Notifier>(); });
    addService<DeviceNotificationActionsManagerProtocol>(container, ObjectScope::container, [](Resolver&) {
        return std::make_shared<DeviceNotificationActionsManager>();
    });
}

void registerNotificationsMeetingServices(basecore::Container& container)
{
    using namespace clientcore;
    // The services travel in a struct filled by name. A field added to Services has to be filled
    // here as well, since the compiler does not report one that is left unset.
    addService<NotificationList>(container, ObjectScope::container, [](Resolver& r) {
        NotificationList::Services services;
        services.notifier = r.resolveRequired<NotifierProtocol>();
        services.rosterManager = r.resolveRequired<RosterManagerProtocol>();
        services.muteManager = r.resolveRequired<MuteManagerProtocol>();
        services.contentShareManager = r.resolveRequired<ContentShareManagerProtocol>();
        services.chatManager = r.resolveRequired<ChatManagerProtocol>();
        services.liveMeetingStateManager = r.resolveRequired<LiveMeetingStateManagerProtocol>();
        services.gracefulDegradationManager = r.resolveRequired<GracefulDegradationManagerProtocol>();
        services.avDeviceManager = r.resolveRequired<AVDeviceManagerProtocol>();
        services.joinModeManager = r.resolveRequired<JoinModeManagerProtocol>();
        services.meetingSession = r.resolveRequired<MeetingSessionProtocol>();
        services.serverLayoutManager = r.resolveRequired<ServerLayoutManagerProtocol>();
        services.pairedConnectionManager = r.resolveRequired<PairedConnectionManagerProtocol>();
        // Not registered in this method or among the app services above: the share services must
        // have added it before the list is resolved.
        services.contentReceiveReadyManager = r.resolveRequired<ContentReceiveReadyManagerProtocol>();
        services.streamBroadcastingManager = r.resolveRequired<StreamBroadcastingManagerProtocol>();
        services.mediaStatusEventEmitter = r.resolveRequired<MediaStatusEventEmitterProtocol>();
        services.resiliencyManager = r.resolveRequired<ResiliencyManagerProtocol>();
        services.joinFlowUIManager = r.resolveRequired<JoinFlowUIManagerProtocol>();
        services.analytics = r.resolveRequired<basecore::Analytics>();
        // Resolving it here also builds the delay manager, if nothing has done so yet, before the
        // list itself exists.
        services.notificationDelayManager = r.resolveRequired<NotificationDelayManagerProtocol>();
        services.pinningManager = r.resolveRequired<PinningManagerProtocol>();
        services.privateChatManager = r.resolveRequired<PrivateChatManagerProtocol>();
        services.chatUIManager = r.resolveRequired<ChatUIManagerProtocol>();
        services.sidePanelUIManager = r.resolveRequired<SidePanelUIManagerProtocol>();
        services.deviceNotificationsManager = r.resolveRequired<DeviceNotificationsManagerProtocol>();
        return NotificationList::create(std::move(services));
    });
    // Each of the six services is required, so a missing one stops the program when the list is
    // made, which is at the eager step below and not at the first smart-meeting event.
    addService<SmartMeetingNotificationList>(container, ObjectScope::container, [](Resolver& r) {
        return SmartMeetingNotificationList::create(
            r.resolveRequired<NotifierProtocol>(), r.resolveRequired<SmartMeetingManagerProtocol>(),
            r.resolveRequired<HighlightUIManagerProtocol>(), r.resolveRequired<RosterManagerProtocol>(),
            r.resolveRequired<SidePanelUIManagerProtocol>(), r.resolveRequired<AppPanelUIManagerProtocol>());
    });
    // Registered after the list that uses it, which is fine because factories run later. This
    // factory asks for neither meeting list, so resolving it from inside the list's factory does
    // not directly call back into that one.
    addService<NotificationDelayManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return NotificationDelayManager::create(r.resolveRequired<MuteManagerProtocol>(),
                                                r.resolveRequired<MeetingSessionProtocol>(),
                                                r.resolveRequired<MuteControlManagerProtocol>(),
                                                r.resolveRequired<CallConnectionManagerProtocol>(),
                                                r.resolveRequired<JoinFlowUIManagerProtocol>());
    });
}

// Call it once the meeting services and everything their factories ask for are registered; a
// missing one stops the program here.
void initEagerNotificationsMeetingObjects(basecore::Container& container)
{
    // The returned pointer is dropped, so the list lives on only because its container scope keeps
    // it.
    container.resolveRequired<NotificationList>();
    container.resolveRequired<SmartMeetingNotificationList>();
}

void registerNotificationsInterfaceFiles()
{
    // Only registers how to build the controllers; no view is made yet. The banner's registration
    // checks its name first, so a repeat call changes nothing there.
    NotificationsViewController::registerStoryboard();
    NotificationStackViewController::registerStoryboard();
}

} // namespace app
