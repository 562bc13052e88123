/*
 * Wires the sharing services into two dependency containers, one for the app and one for a
 * meeting. The app-scope function supplies the helper client, the audio driver and the audio
 * capturer manager. The meeting-scope factory resolves the first and last of these again, so its
 * resolver must be able to reach the app's registrations. Building the meeting's share manager
 * also starts the desktop capture runner, which ties the capture to that manager being resolved.
 */
#include "app/share/Flow/ShareFlowRegistrations.h"

#include "app/inmeeting/InMeeting_Root/InMeetingRootViewController.h"
#include "app/maintenance/PrivilegedHelperXPCClient.h"
#include "app/services/ApplicationStateProtocol.h"
#include "app/share/Flow/AudioCapturerManager.h"
#include "app/share/Flow/ContentShareUIManager.h"
#include "app/share/Flow/ShareableDesktop.h"
#include "app/share/Picker/ScreenShareOverlays.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/ServiceRegistration.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/CallConnectionManager.h"
#include "frameworks/clientcore/ContentReceiveManager.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/ShareableWindowListManager.h"
#include "frameworks/common/FileManagerProtocol.h"
#include "platform/foundation/Bundle.h"
#include "platform/media/VirtualAudioOutput.h"

namespace app {

using basecore::addService;
using basecore::ObjectScope;
using basecore::Resolver;

namespace {

// Optional, and handed to the driver service as it is: nothing here checks that a folder was
// found.
std::optional<std::filesystem::path> resourceFolder()
{
    return foundation::Bundle::main()->resourcePath();
}

} // namespace

void registerShareFlowServices(basecore::Container& container)
{
    // While the user chooses what to share, the meeting window's root shows the picker and the
    // screens' overlays.
    InMeetingRootViewController::setScreenShareSelectFactory(
        [](std::shared_ptr<basecore::Container> meeting, std::shared_ptr<kit::Window> window)
            -> std::unique_ptr<InMeetingRootViewController::ScreenShareSelect> {
            // The caller owns the returned controller, while the container and window pointers are
            // moved into it.
            return std::make_unique<ScreenShareSelectMetaController>(std::move(meeting), std::move(window));
        });
    // The install folder given here and the one given to the audio driver below come from the same
    // function. Change them together, or the helper would install into one folder while the driver
    // service works with another.
    addService<PrivilegedHelperXPCClientProtocol>(container, ObjectScope::container, [](Resolver&) {
        return PrivilegedHelperXPCClient::create(
            PrivilegedHelperXPCClient::standardConfiguration(AudioDriver::defaultInstallFolder(), [] {
                // Captures nothing, so the callback can run long after this registration has
                // returned.
                return media::VirtualAudioOutput::reload("corvana_audio", "Corvana Audio");
            }));
    });
    addService<AudioDriverProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<AudioDriver>(r.resolveRequired<common::FileManagerProtocol>(),
                                             resourceFolder(), AudioDriver::defaultInstallFolder());
    });
    // Container scope means the helper resolved here is the same instance that the meeting's share
    // manager gets.
    addService<AudioCapturerManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<AudioCapturerManager>(r.resolveRequired<PrivilegedHelperXPCClientProtocol>(),
                                                      r.resolveRequired<AudioDriverProtocol>());
    });
}

void registerShareFlowMeetingServices(basecore::Container& container)
{
    // Must stay in this function: the factory below starts the capture runner, which is registered
    // by this call.
    registerShareableDesktop(container);
    addService<ContentShareUIManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        // Filled completely before the manager exists, so a missing registration shows up while it
        // is built and not in the middle of a share.
        ContentShareUIManager::Services services;
        services.contentShareManager = r.resolveRequired<clientcore::ContentShareManagerProtocol>();
        services.meetingSession = r.resolveRequired<clientcore::MeetingSessionProtocol>();
        services.callConnectionManager = r.resolveRequired<clientcore::CallConnectionManagerProtocol>();
        services.shareableWindowListManager =
            r.resolveRequired<clientcore::ShareableWindowListManagerProtocol>();
        services.applicationState = r.resolveRequired<ApplicationStateProtocol>();
        services.analytics = r.resolveRequired<basecore::Analytics>();
        services.contentReceiveManager = r.resolveRequired<clientcore::ContentReceiveManagerProtocol>();
        services.audioCapturerManager = r.resolveRequired<AudioCapturerManagerProtocol>();
        services.privilegedHelperXPCClient = r.resolveRequired<PrivilegedHelperXPCClientProtocol>();
        services.defaults = r.resolveRequired<basecore::UserDefaultsProtocol>();
        // Whatever the flow shares is captured from the desktop.
        startShareableDesktopCapture(r);
        // Comes after the capture runner has been started, so the runner already watches the
        // meeting core when the manager begins its work.
        return ContentShareUIManager::create(std::move(services));
    });
}

} // namespace app
