/*
 * Registers the objects behind the device previews in the container and builds one of them ahead
 * of use. The factories run on resolution, not on registration, so the device manager, permission
 * manager and application state they ask for may be registered later, but must be there before the
 * first resolve. The camera and microphone previews share one capture factory, since it has
 * container scope.
 */
#include "app/devices/DevicePreviewRegistrations.h"

#include "app/devices/AvFoundationFactory.h"
#include "app/devices/CameraPreviewManager.h"
#include "app/devices/MicrophonePreviewManager.h"
#include "app/devices/SpeakerPreviewManager.h"
#include "app/services/ApplicationStateProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/clientcore/PermissionManager.h"

namespace app {

void registerDevicePreviewServices(basecore::Container& container)
{
    container
        .registerWithReflection<AvFoundationFactoryProtocol>(
            [](basecore::Resolver&) { return std::make_shared<AvFoundationFactory>(); })
        .inObjectScope(basecore::ObjectScope::container);
    container
        .registerWithReflection<CameraPreviewManagerProtocol>([](basecore::Resolver& r) {
            // The camera preview receives the permission manager's camera status object rather
            // than the manager itself.
            return CameraPreviewManager::create(
                r.resolveRequired<clientcore::AVDeviceManagerProtocol>(),
                r.resolveRequired<AvFoundationFactoryProtocol>(),
                r.resolveRequired<clientcore::PermissionManagerProtocol>()->cameraStatus());
        })
        .inObjectScope(basecore::ObjectScope::container);
    container
        .registerWithReflection<MicrophonePreviewManagerProtocol>([](basecore::Resolver& r) {
            return MicrophonePreviewManager::create(r.resolveRequired<clientcore::AVDeviceManagerProtocol>(),
                                                    r.resolveRequired<AvFoundationFactoryProtocol>(),
                                                    r.resolveRequired<ApplicationStateProtocol>());
        })
        .inObjectScope(basecore::ObjectScope::container);
    container
        .registerWithReflection<SpeakerPreviewManagerProtocol>(
            [](basecore::Resolver&) { return std::make_shared<SpeakerPreviewManager>(); })
        .inObjectScope(basecore::ObjectScope::container);
}

void initEagerDevicePreviewObjects(basecore::Container& container)
{
    // The result can be dropped because container scope keeps the instance, and later resolves get
    // this same one. registerDevicePreviewServices has to run first.
    container.resolveRequired<MicrophonePreviewManagerProtocol>();
}

} // namespace app
