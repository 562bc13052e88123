/*
 * Tells the container how to make the preferences, first-time-hint and branding services. Each
 * registration pairs an interface with a factory, and dependencies are looked up inside the
 * factory, when the service is resolved. Container scope means that one instance is shared by
 * those who resolve it from the same container. Two services build on others registered here: the
 * branding manager uses the image processor and the file manager, and the dialog manager uses the
 * hint manager and the audio-preference manager.
 */
#include "app/preferences/PreferencesRegistrations.h"

#include "app/join/FirstTimeMeetingJoinManagerProtocol.h"
#include "app/preferences/AudioSelectionPreferenceUIManager.h"
#include "app/preferences/Branding/CustomBrandingFileManager.h"
#include "app/preferences/Branding/CustomBrandingImageProcessor.h"
#include "app/preferences/Branding/CustomBrandingManager.h"
#include "app/preferences/FirstTimeHints/FTUEManager.h"
#include "app/preferences/OutOfMeetingDialogUIManager.h"
#include "app/services/FirstTimeMeetingLaunchManagerProtocol.h"
#include "app/services/ImageDownloaderProtocol.h"
#include "frameworks/basecore/AppOwnerManager.h"
#include "frameworks/basecore/ServiceRegistration.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/FeedbackManager.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/common/FileManagerProtocol.h"
#include "platform/foundation/StandardPaths.h"

namespace app {

// The registrations can stand in any order, because a factory runs at resolve time. What must hold
// is that the services named in resolveRequired(), including those this function does not
// register, are in the container before the first resolve that needs them.
void registerPreferencesServices(basecore::Container& container)
{
    basecore::addService<AudioSelectionPreferenceUIManagerProtocol>(
        container, basecore::ObjectScope::container, [](basecore::Resolver& r) {
            return std::make_shared<AudioSelectionPreferenceUIManager>(
                r.resolveRequired<AudioSelectionPreferenceManagerProtocol>());
        });
    basecore::addService<FTUEManagerProtocol>(
        container, basecore::ObjectScope::container, [](basecore::Resolver& r) {
            return std::make_shared<FTUEManager>(r.resolveRequired<basecore::UserDefaultsProtocol>());
        });
    basecore::addService<CustomBrandingFileManagerProtocol>(
        container, basecore::ObjectScope::container, [](basecore::Resolver& r) {
            // The data folder is passed as a function, so the file manager decides when the path
            // is looked up.
            return std::make_shared<CustomBrandingFileManager>(
                r.resolveRequired<common::FileManagerProtocol>(),
                [] { return foundation::StandardPaths::dataHome(); });
        });
    basecore::addService<CustomBrandingImageProcessorProtocol>(
        container, basecore::ObjectScope::container,
        [](basecore::Resolver&) { return std::make_shared<CustomBrandingImageProcessor>(); });
    basecore::addService<CustomBrandingManagerProtocol>(
        container, basecore::ObjectScope::container, [](basecore::Resolver& r) {
            // C++ does not fix the order in which these arguments are evaluated, so the four
            // services may be resolved in any sequence and must not rely on one another having
            // come first.
            return CustomBrandingManager::create(r.resolveRequired<basecore::AppOwnerManagerProtocol>(),
                                                 r.resolveRequired<ImageDownloaderProtocol>(),
                                                 r.resolveRequired<CustomBrandingImageProcessorProtocol>(),
                                                 r.resolveRequired<CustomBrandingFileManagerProtocol>());
        });
    basecore::addService<OutOfMeetingDialogUIManagerProtocol>(
        container, basecore::ObjectScope::container, [](basecore::Resolver& r) {
            // Resolving into locals fixes the order, from the hint manager down to the permission
            // manager; written as call arguments, it would be left to the compiler. The pointers
            // are then moved, as the locals are not used again.
            auto ftueManager = r.resolveRequired<FTUEManagerProtocol>();
            auto launchManager = r.resolveRequired<FirstTimeMeetingLaunchManagerProtocol>();
            auto joinManager = r.resolveRequired<clientcore::MeetingJoinManagerProtocol>();
            auto firstJoinManager = r.resolveRequired<FirstTimeMeetingJoinManagerProtocol>();
            auto promptManager = r.resolveRequired<AudioSelectionPreferenceUIManagerProtocol>();
            auto feedbackManager = r.resolveRequired<clientcore::FeedbackManagerProtocol>();
            auto permissionManager = r.resolveRequired<clientcore::PermissionManagerProtocol>();
            return OutOfMeetingDialogUIManager::create(std::move(ftueManager), std::move(launchManager),
                                                       std::move(joinManager), std::move(firstJoinManager),
                                                       std::move(promptManager), std::move(feedbackManager),
                                                       std::move(permissionManager));
        });
}

} // namespace app
