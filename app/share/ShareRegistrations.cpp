/*
 * Connects content sharing and remote control to a meeting container and to the in-meeting
 * interface. The container gets one factory for each service, and each factory pulls its
 * dependencies from the resolver when the service is made. The interface part takes no container,
 * because what it registers is shared by successive meetings. The eager step resolves a service
 * from the first part, so it has to run after registerShareMeetingServices on the same container.
 */
#include "app/share/ShareRegistrations.h"

#include "app/inmeeting/InMeeting_Root/InMeetingRootViewController.h"
#include "app/join/JoinDelayManagerProtocol.h"
#include "app/services/ApplicationStateProtocol.h"
#include "app/services/ContentShareUIManagerProtocol.h"
#include "app/services/InMeetingUIServices.h"
#include "app/services/RDCControlleeUIManagerProtocol.h"
#include "app/services/RDCControllerUIManagerProtocol.h"
#include "app/services/SidePanelUIManagerProtocol.h"
#include "app/share/Border/ScreenShareBorderController.h"
#include "app/share/ContentReceiveReadyManager.h"
#include "app/share/ContentReceiveUIManager.h"
#include "app/share/ContentShareStateMonitor.h"
#include "app/share/Indicator/ScreenShareIndicatorViewController.h"
#include "app/share/RDCControlleeUIManager.h"
#include "app/share/RDCControllerUIManager.h"
#include "app/share/Received/InMeetingContentViewController.h"
#include "app/share/RemoteControl/RDCDialogs.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/Resolver.h"
#include "frameworks/basecore/ServiceRegistration.h"
#include "frameworks/clientcore/CallConnectionManager.h"
#include "frameworks/clientcore/ContentReceiveManager.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/clientcore/RDCBystanderManager.h"
#include "frameworks/clientcore/RDCControlleeManager.h"
#include "frameworks/clientcore/RDCControllerManager.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/clientcore/ScreenEnumerator.h"
#include "platform/kit/controllers/WindowController.h"

namespace app {

using basecore::addService;
using basecore::ObjectScope;
using basecore::Resolver;

void registerShareMeetingServices(basecore::Container& container)
{
    // Container scope gives the users of one meeting container the same instance, which matters
    // because these services hold state that several screens follow. The monitor combines the
    // share manager, the application state and the controlled side of remote control.
    addService<ContentShareStateMonitorProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return ContentShareStateMonitor::create(
            r.resolveRequired<clientcore::ContentShareManagerProtocol>(),
            r.resolveRequired<ApplicationStateProtocol>(),
            r.resolveRequired<clientcore::RDCControlleeManagerProtocol>());
    });
    // Depends on the connection, the join delay and the roster as well as the received content, so
    // all four services must be resolvable in the meeting container by the time this one is made.
    addService<ContentReceiveReadyManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return ContentReceiveReadyManager::create(
            r.resolveRequired<clientcore::CallConnectionManagerProtocol>(),
            r.resolveRequired<JoinDelayManagerProtocol>(),
            r.resolveRequired<clientcore::RosterManagerProtocol>(),
            r.resolveRequired<clientcore::ContentReceiveManagerProtocol>());
    });
    addService<ContentReceiveUIManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return ContentReceiveUIManager::create(
            r.resolveRequired<clientcore::ContentReceiveManagerProtocol>());
    });
    // The braces fill one dependency bundle by position, so the entries must stay in the order in
    // which the bundle declares its fields.
    addService<RDCControllerUIManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return RDCControllerUIManager::create({
            r.resolveRequired<clientcore::RDCControllerManagerProtocol>(),
            r.resolveRequired<clientcore::RDCBystanderManagerProtocol>(),
            r.resolveRequired<ApplicationStateProtocol>(),
            r.resolveRequired<clientcore::ContentReceiveManagerProtocol>(),
            r.resolveRequired<PrimaryControlUIManagerProtocol>(),
            r.resolveRequired<SidePanelUIManagerProtocol>(),
        });
    });
    // This is the one factory here that needs the ContentShareUIManagerProtocol. This function
    // does not register it, so the container must get it from another registration before the
    // first resolve.
    addService<RDCControlleeUIManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return RDCControlleeUIManager::create({
            r.resolveRequired<clientcore::RDCControlleeManagerProtocol>(),
            r.resolveRequired<ContentShareUIManagerProtocol>(),
            r.resolveRequired<ApplicationStateProtocol>(),
            r.resolveRequired<clientcore::ScreenEnumeratorProtocol>(),
            r.resolveRequired<clientcore::PermissionManagerProtocol>(),
            r.resolveRequired<basecore::Analytics>(),
        });
    });
}

void registerShareInterfaceFiles()
{
    InMeetingContentViewController::registerStoryboard();
    registerRDCDialogs();
    // While this participant shares, the meeting window's root shows the sharing bar and the border
    // round the shared display.
    ScreenShareIndicatorViewController::registerStoryboard();
    // The root keeps one factory for the whole program and passes in the meeting container on each
    // call. Capturing a container here instead would tie every later border to the first meeting.
    InMeetingRootViewController::setSharingBorderFactory(
        [](std::shared_ptr<basecore::Container> meeting) -> std::shared_ptr<kit::WindowController> {
            // The local reference ends when the lambda returns, so the returned window controller
            // is the only thing handed to the caller.
            auto border = std::make_shared<ScreenShareBorderController>(meeting);
            return border->createWindowWithController();
        });
}

void initEagerShareMeetingObjects(basecore::Container& container)
{
    // The result is dropped on purpose: resolving creates the monitor, and its container scope
    // keeps it alive. Without this call it would start only when some other code first asked for
    // it.
    container.resolveRequired<ContentShareStateMonitorProtocol>();
}

} // namespace app
