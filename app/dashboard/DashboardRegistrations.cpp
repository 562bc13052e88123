/*
 * Registers the dashboard manager, the disconnect reason manager and the mute control manager,
 * each under its protocol type, in container scope and with a factory that resolves its
 * dependencies. The services they depend on, such as the meeting join manager, are not registered
 * here and must be available when a factory runs.
 */
#include "app/dashboard/DashboardRegistrations.h"

#include "app/dashboard/DashboardUIManager.h"
#include "app/dashboard/DisconnectReasonUIManager.h"
#include "app/dashboard/OutOfMeetingMuteControlUIManager.h"
#include "app/join/UltimateJoinScreenUIManagerProtocol.h"
#include "app/services/MediaPermissionDialogServices.h"
#include "app/services/OutOfMeetingMuteManagerProtocol.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/ServiceRegistration.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/clientcore/PermissionManager.h"

namespace app {

using basecore::addService;
using basecore::ObjectScope;
using basecore::Resolver;

void registerDashboardServices(basecore::Container& container)
{
    // Resolving into locals fixes the order: join manager first, then join screen. Written as call
    // arguments, the two would be resolved in an unspecified order.
    addService<DashboardUIManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto meetingJoinManager = r.resolveRequired<clientcore::MeetingJoinManagerProtocol>();
        auto ultimateJoinScreen = r.resolveRequired<UltimateJoinScreenUIManagerProtocol>();
        return DashboardUIManager::create(std::move(meetingJoinManager), std::move(ultimateJoinScreen),
                                          r.resolveRequired<basecore::UserDefaultsProtocol>());
    });
    addService<DisconnectReasonUIManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return DisconnectReasonUIManager::create(r.resolveRequired<clientcore::MeetingJoinManagerProtocol>());
    });
    // The first four dependencies are resolved in the order written; the join manager, resolved
    // inside the call, always comes last. This is the protocol that
    // DashboardMuteControlViewModel::servicesFrom asks for.
    addService<OutOfMeetingMuteControlUIManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto muteManager = r.resolveRequired<OutOfMeetingMuteManagerProtocol>();
        auto permissionManager = r.resolveRequired<clientcore::PermissionManagerProtocol>();
        auto dialogs = r.resolveRequired<MediaPermissionsDialogUIManagerProtocol>();
        auto devices = r.resolveRequired<clientcore::AVDeviceManagerProtocol>();
        return std::make_shared<OutOfMeetingMuteControlUIManager>(
            std::move(muteManager), std::move(permissionManager), std::move(dialogs), devices,
            r.resolveRequired<clientcore::MeetingJoinManagerProtocol>());
    });
}

} // namespace app
