/*
 * Registers the device services with a container as factory lambdas, each of which resolves its
 * constructor arguments from the resolver when it runs. The device policy is the exception:
 * makeDevicePreferenceManager builds it ahead of the container, and registerDevicesServices later
 * finds that object again through the core's delegate interface. registerDevicesServices comes
 * first, then initEagerDevicesObjects, which resolves two of its services.
 * registerDevicesMeetingServices adds the meeting's services, one of which depends on a service
 * from the first group.
 */
#include "app/devices/DevicesRegistrations.h"

#include "app/devices/AudioDeviceDialogs.h"
#include "app/devices/AudioThreadDeadlockDialogUIManager.h"
#include "app/devices/DevicePreferenceManager.h"
#include "app/devices/DeviceSelectionUIManager.h"
#include "app/devices/InMeetingMediaPermissionDialogUIManager.h"
#include "app/devices/LinkMicrophoneAndSpeakerDeviceManager.h"
#include "app/devices/MediaPermissionDialogVariants.h"
#include "app/devices/MediaPermissionsDialogUIManager.h"
#include "app/devices/NoAvailableDevicesUIManager.h"
#include "app/devices/NoDevicesDetectedViewController.h"
#include "app/devices/PermissionRefreshManager.h"
#include "app/services/ApplicationStateProtocol.h"
#include "app/services/RestartMeetingLaunchManagerProtocol.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/ServiceRegistration.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/clientcore/GracefulDegradationManager.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "platform/foundation/Fatal.h"

namespace app {

using basecore::addService;
using basecore::ObjectScope;
using basecore::Resolver;

std::shared_ptr<DevicePreferenceManagerProtocol>
makeDevicePreferenceManager(std::shared_ptr<basecore::UserDefaultsProtocol> defaults)
{
    // Three separate list objects are passed, so an entry put in one does not appear in the
    // others.
    return std::make_shared<DevicePreferenceManager>(
        std::move(defaults), std::make_shared<DevicePriorityList>(), std::make_shared<DevicePriorityList>(),
        std::make_shared<DevicePriorityList>());
}

void registerDevicesServices(basecore::Container& container)
{
    // The core holds the policy as its delegate, which the program hands it.
    addService<DevicePreferenceManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        // The resolver knows this object under the core's delegate interface, so the cast is
        // dynamic: it yields null when the delegate is of some other type. Building a new policy
        // here instead would leave the app and the core with two policies that do not share state.
        auto policy = std::dynamic_pointer_cast<DevicePreferenceManagerProtocol>(
            r.resolveRequired<clientcore::DevicePreferenceDelegateProtocol>());
        // Checked when the factory runs, so a wrong delegate shows up here and not later as a null
        // policy in some caller.
        foundation::precondition(policy != nullptr,
                                 "the core's device delegate is the device preference policy");
        return policy;
    });
    addService<LinkMicrophoneAndSpeakerDeviceManagerProtocol>(
        container, ObjectScope::container, [](Resolver& r) {
            return std::make_shared<LinkMicrophoneAndSpeakerDeviceManager>(
                r.resolveRequired<clientcore::AVDeviceManagerProtocol>(),
                r.resolveRequired<basecore::UserDefaultsProtocol>());
        });
    addService<DeviceSelectionUIManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<DeviceSelectionUIManager>(
            r.resolveRequired<clientcore::PermissionManagerProtocol>());
    });
    addService<PermissionRefreshManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<PermissionRefreshManager>(
            r.resolveRequired<clientcore::PermissionManagerProtocol>(),
            r.resolveRequired<ApplicationStateProtocol>());
    });
    addService<MediaPermissionsDialogUIManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<MediaPermissionsDialogUIManager>(
            r.resolveRequired<clientcore::PermissionManagerProtocol>(),
            r.resolveRequired<ApplicationStateProtocol>(), r.resolveRequired<basecore::Analytics>());
    });
    // Takes the permissions dialog manager registered just above, so resolving this service also
    // brings that one into being.
    addService<NoAvailableDevicesUIManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<NoAvailableDevicesUIManager>(
            r.resolveRequired<clientcore::AVDeviceManagerProtocol>(),
            r.resolveRequired<clientcore::MeetingJoinManagerProtocol>(),
            r.resolveRequired<clientcore::PermissionManagerProtocol>(),
            r.resolveRequired<MediaPermissionsDialogUIManagerProtocol>());
    });
    addService<NoAvailableDevicesDialogFlagProtocol>(container, ObjectScope::container, [](Resolver& r) {
        // Resolves the manager instead of constructing one, so the flag and the manager interface
        // are views of one object. The static cast has no runtime check and relies on the two
        // interfaces being related by inheritance.
        return std::static_pointer_cast<NoAvailableDevicesDialogFlagProtocol>(
            r.resolveRequired<NoAvailableDevicesUIManagerProtocol>());
    });
}

// The results are dropped on purpose: resolving is what runs the factories, and these two objects
// must exist even if nobody asks for them. Call it after registerDevicesServices and once the
// device manager, user defaults, permission manager and application state can be resolved.
void initEagerDevicesObjects(basecore::Container& container)
{
    container.resolveRequired<LinkMicrophoneAndSpeakerDeviceManagerProtocol>();
    container.resolveRequired<PermissionRefreshManagerProtocol>();
}

// Uses no container, so it does not depend on the service registrations having run.
void registerDevicesInterfaceFiles()
{
    DialogViewController::registerStoryboardIfNeeded();
    NoDevicesDetectedViewController::registerStoryboard();
}

// The container given here must also reach what registerDevicesServices registered, since the
// coaching factory resolves DeviceSelectionUIManagerProtocol. The join mode, restart and graceful
// degradation managers must be resolvable by the time these factories run.
void registerDevicesMeetingServices(basecore::Container& container)
{
    addService<InMeetingMediaPermissionDialogUIManagerProtocol>(
        container, ObjectScope::container, [](Resolver& r) {
            return InMeetingMediaPermissionDialogUIManager::create(
                r.resolveRequired<clientcore::PermissionManagerProtocol>(),
                r.resolveRequired<clientcore::JoinModeManagerProtocol>(),
                r.resolveRequired<ApplicationStateProtocol>(),
                r.resolveRequired<RestartMeetingLaunchManagerProtocol>(),
                r.resolveRequired<DeviceSelectionUIManagerProtocol>(),
                r.resolveRequired<basecore::Analytics>());
        });
    addService<MediaPermissionDialogFlagsProtocol>(container, ObjectScope::container, [](Resolver& r) {
        // Same pattern as the missing-device flag: the flags interface is answered by the coaching
        // manager itself, so its readers see that manager's state.
        return std::static_pointer_cast<MediaPermissionDialogFlagsProtocol>(
            r.resolveRequired<InMeetingMediaPermissionDialogUIManagerProtocol>());
    });
    addService<AudioThreadDeadlockDialogUIManagerProtocol>(
        container, ObjectScope::container, [](Resolver& r) {
            return AudioThreadDeadlockDialogUIManager::create(
                r.resolveRequired<clientcore::GracefulDegradationManagerProtocol>(),
                r.resolveRequired<basecore::Analytics>());
        });
}

} // namespace app
