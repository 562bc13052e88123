/*
 * Binds call-control protocols to their concrete classes through factories in container scope, so
 * that users can depend on the protocols alone. The factories capture nothing and take what they
 * need from the resolver they are given. The two functions do not lean on each other: neither
 * group resolves a protocol that the other registers.
 */
#include "app/callcontrols/CallControlsRegistrations.h"

#include "app/callcontrols/Mute/AudioSelectionPreferenceManager.h"
#include "app/callcontrols/Mute/MuteControlUIManager.h"
#include "app/callcontrols/Mute/OutOfMeetingMuteManager.h"
#include "app/callcontrols/Stream_Broadcasting/StreamBroadcastingManager.h"
#include "app/callcontrols/Stream_Broadcasting/StreamBroadcastingUIManager.h"
#include "app/callcontrols/Toolbar/PrimaryControlUIManager.h"
#include "app/join/JoinFlowUIManagerProtocol.h"
#include "app/services/ApplicationStateProtocol.h"
#include "app/services/FirstTimeMeetingLaunchManagerProtocol.h"
#include "app/services/MediaPermissionDialogServices.h"
#include "frameworks/api/SocialMediaGatewayService.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AppOwnerManager.h"
#include "frameworks/basecore/ServiceRegistration.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/LiveMeetingStateManager.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/MuteControlManager.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/clientcore/PairedConnectionManager.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/common/WorkspaceProtocol.h"

namespace app {

using basecore::addService;
using basecore::ObjectScope;
using basecore::Resolver;

// Both factories use resolveRequired(), so a dependency that is not registered stops the program
// when the factory runs instead of passing a null pointer on.
void registerCallControlsServices(basecore::Container& container)
{
    addService<OutOfMeetingMuteManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        // Resolved in statements of their own, these two come before the join manager in a fixed
        // order; inside one argument list C++ would leave the order open.
        auto analytics = r.resolveRequired<basecore::Analytics>();
        auto defaults = r.resolveRequired<basecore::UserDefaultsProtocol>();
        return std::make_shared<OutOfMeetingMuteManager>(
            std::move(analytics), std::move(defaults),
            r.resolveRequired<clientcore::MeetingJoinManagerProtocol>());
    });
    // Goes through the class's create(), not make_shared as above; any wiring done there once a
    // shared_ptr owns the object would be lost by constructing it directly.
    addService<AudioSelectionPreferenceManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto appOwnerManager = r.resolveRequired<basecore::AppOwnerManagerProtocol>();
        auto defaults = r.resolveRequired<basecore::UserDefaultsProtocol>();
        return AudioSelectionPreferenceManager::create(
            std::move(appOwnerManager), std::move(defaults),
            r.resolveRequired<FirstTimeMeetingLaunchManagerProtocol>());
    });
}

void registerCallControlsMeetingServices(basecore::Container& container)
{
    addService<PrimaryControlUIManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        // The two numbers are told apart only by position, so keep them in the order create()
        // declares.
        return PrimaryControlUIManager::create(3150, 1500,
                                               r.resolveRequired<basecore::UserDefaultsProtocol>());
    });
    addService<MuteControlUIManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        // Filled by field name, so the nine services cannot be mixed up by position. A field added
        // to Services must also be assigned here, or it keeps its default value.
        MuteControlUIManager::Services services;
        services.muteControlManager = r.resolveRequired<clientcore::MuteControlManagerProtocol>();
        services.muteManager = r.resolveRequired<clientcore::MuteManagerProtocol>();
        services.joinModeManager = r.resolveRequired<clientcore::JoinModeManagerProtocol>();
        services.pairedConnectionManager = r.resolveRequired<clientcore::PairedConnectionManagerProtocol>();
        services.joinFlowUIManager = r.resolveRequired<JoinFlowUIManagerProtocol>();
        services.avDeviceManager = r.resolveRequired<clientcore::AVDeviceManagerProtocol>();
        services.permissionManager = r.resolveRequired<clientcore::PermissionManagerProtocol>();
        services.inMeetingMediaPermissionDialogUIManager =
            r.resolveRequired<InMeetingMediaPermissionDialogUIManagerProtocol>();
        services.applicationState = r.resolveRequired<ApplicationStateProtocol>();
        return std::make_shared<MuteControlUIManager>(std::move(services));
    });
    addService<StreamBroadcastingManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto session = r.resolveRequired<clientcore::MeetingSessionProtocol>();
        auto workspace = r.resolveRequired<common::WorkspaceProtocol>();
        auto liveState = r.resolveRequired<clientcore::LiveMeetingStateManagerProtocol>();
        auto gateway = r.resolveRequired<api::SocialMediaGatewayServiceProtocol>();
        // Read once, when the factory runs: the manager is given the host and not the defaults, so
        // a later change of this key does not reach it from here. Whatever string() returns goes
        // on as it is, also when the key has no value.
        auto host = r.resolveRequired<basecore::UserDefaultsProtocol>()->string(
            StreamBroadcastingManager::kStartPageHostKey);
        return StreamBroadcastingManager::create(std::move(session), std::move(workspace),
                                                 std::move(liveState), std::move(gateway), std::move(host));
    });
    // Needs no other service, hence the unnamed resolver; the parameter stays so that the lambda
    // has the same signature as the other factories.
    addService<StreamBroadcastingUIManagerProtocol>(container, ObjectScope::container, [](Resolver&) {
        return std::make_shared<StreamBroadcastingUIManager>();
    });
}

} // namespace app
