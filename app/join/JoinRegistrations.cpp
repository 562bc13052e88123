/*
 * Wires the join flow into dependency containers: one function fills the app's container, the
 * other the container of a single meeting. Each registration pairs a protocol with a factory that
 * captures nothing and takes its dependencies from the resolver it is given. The services meet
 * through these protocols: the first-join tracker feeds the ultimate join screen, and the
 * meeting's join delay feeds its audio selection. Most dependencies are not registered here, so
 * they must be resolvable from the same container by the time a factory runs.
 */
#include "app/join/JoinRegistrations.h"

#include "app/join/FirstTimeMeetingJoinManager.h"
#include "app/join/JoinDelayManager.h"
#include "app/join/JoinFlowUIManager.h"
#include "app/join/LoadingSpinnerUIManagerProtocol.h"
#include "app/join/UltimateJoinScreenUIManager.h"
#include "app/join/ZelkMeetingJoinManager.h"
#include "app/services/ApplicationStateProtocol.h"
#include "app/services/AudioSelectionPreferenceManagerProtocol.h"
#include "app/services/CrashReportFacade.h"
#include "app/services/MediaPermissionDialogServices.h"
#include "app/services/OutOfMeetingDialogUIManagerProtocol.h"
#include "app/services/OutOfMeetingMuteManagerProtocol.h"
#include "app/services/UpdateManagerProtocol.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/ServiceRegistration.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/clientcore/PairedConnectionManager.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/clientcore/StreamEnablementManager.h"
#include "frameworks/common/RecentMeetingManager.h"

namespace app {

using basecore::addService;
using basecore::ObjectScope;
using basecore::Resolver;

// Registration order carries no meaning here: the first factory asks for
// `CrashReportFacadeProtocol`, which is registered only after it. This works because a factory
// resolves its dependencies when it runs, not when it is added. Avoid resolving anything directly
// in this function's body, where later registrations do not exist yet.
void registerJoinServices(basecore::Container& container)
{
    addService<ZelkMeetingJoinManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        ZelkMeetingJoinManager::Services services;
        services.meetingJoinManager = r.resolveRequired<clientcore::MeetingJoinManagerProtocol>();
        services.audioSelectionPreferenceManager =
            r.resolveRequired<AudioSelectionPreferenceManagerProtocol>();
        services.outOfMeetingMuteManager = r.resolveRequired<OutOfMeetingMuteManagerProtocol>();
        // Required here, although `ZelkMeetingJoinManager::create` does not check this one service
        // and `joinMeeting` copes with a null update manager.
        services.updateManager = r.resolveRequired<UpdateManagerProtocol>();
        services.recentMeetingManager = r.resolveRequired<common::RecentMeetingManagerProtocol>();
        services.crashReportFacade = r.resolveRequired<CrashReportFacadeProtocol>();
        services.defaults = r.resolveRequired<basecore::UserDefaultsProtocol>();
        services.applicationState = r.resolveRequired<ApplicationStateProtocol>();
        services.analytics = r.resolveRequired<basecore::Analytics>();
        // Goes through `create` because the manager installs its observers only after a
        // `shared_ptr` owns it; constructing it directly would leave it observing nothing.
        return ZelkMeetingJoinManager::create(std::move(services));
    });
    addService<CrashReportFacadeProtocol>(container, ObjectScope::container,
                                          [](Resolver&) { return CrashReportFacade::create(); });
    // The tracker gets the same preference and mute protocols as the join manager above. Its own
    // protocol is what the ultimate join screen's factory below resolves, so dropping this
    // registration breaks that screen too.
    addService<FirstTimeMeetingJoinManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto meetingJoinManager = r.resolveRequired<clientcore::MeetingJoinManagerProtocol>();
        auto defaults = r.resolveRequired<basecore::UserDefaultsProtocol>();
        auto muteManager = r.resolveRequired<OutOfMeetingMuteManagerProtocol>();
        auto preference = r.resolveRequired<AudioSelectionPreferenceManagerProtocol>();
        return std::make_shared<FirstTimeMeetingJoinManager>(
            std::move(meetingJoinManager), std::move(defaults), std::move(muteManager), std::move(preference),
            r.resolveRequired<basecore::Analytics>());
    });
    addService<UltimateJoinScreenUIManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto meetingJoinManager = r.resolveRequired<clientcore::MeetingJoinManagerProtocol>();
        auto firstTimeJoin = r.resolveRequired<FirstTimeMeetingJoinManagerProtocol>();
        auto analytics = r.resolveRequired<basecore::Analytics>();
        // The out-of-meeting dialog chain only once a build has one.
        return UltimateJoinScreenUIManager::create(std::move(meetingJoinManager), std::move(firstTimeJoin),
                                                   std::move(analytics),
                                                   r.resolveRequired<OutOfMeetingDialogUIManagerProtocol>());
    });
}

// Must have run on a meeting's container before that meeting's join success is handled:
// `ZelkMeetingJoinManager::onJoinSuccess` resolves `JoinDelayManagerProtocol` from the current
// meeting's container to start or skip the delay.
void registerJoinMeetingServices(basecore::Container& meetingContainer)
{
    // Built from the meeting's own session and stream enablement, which is why it belongs to the
    // meeting's container and not the app's.
    addService<JoinDelayManagerProtocol>(meetingContainer, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<JoinDelayManager>(
            r.resolveRequired<clientcore::MeetingSessionProtocol>(),
            r.resolveRequired<clientcore::StreamEnablementManagerProtocol>());
    });
    // The join flow's state follows the join delay, so its factory pulls in
    // `JoinDelayManagerProtocol` from the registration above. Services are passed as a struct
    // filled by name, so a newly added field needs its own line here or it stays at its default.
    addService<JoinFlowUIManagerProtocol>(meetingContainer, ObjectScope::container, [](Resolver& r) {
        JoinFlowUIManager::Services services;
        services.joinDelayManager = r.resolveRequired<JoinDelayManagerProtocol>();
        services.joinModeManager = r.resolveRequired<clientcore::JoinModeManagerProtocol>();
        services.pairedConnectionManager = r.resolveRequired<clientcore::PairedConnectionManagerProtocol>();
        services.analytics = r.resolveRequired<basecore::Analytics>();
        services.muteManager = r.resolveRequired<clientcore::MuteManagerProtocol>();
        services.noAvailableDevicesUIManager = r.resolveRequired<NoAvailableDevicesUIManagerProtocol>();
        services.avDeviceManager = r.resolveRequired<clientcore::AVDeviceManagerProtocol>();
        services.defaults = r.resolveRequired<basecore::UserDefaultsProtocol>();
        services.loadingSpinnerUIManager = r.resolveRequired<LoadingSpinnerUIManagerProtocol>();
        services.permissionManager = r.resolveRequired<clientcore::PermissionManagerProtocol>();
        services.inMeetingMediaPermissionDialogUIManager =
            r.resolveRequired<InMeetingMediaPermissionDialogUIManagerProtocol>();
        return JoinFlowUIManager::create(std::move(services));
    });
}

} // namespace app
