#include "app/preferences/PreferencesRegistrations.h"

#include "app/preferences/AudioSelectionPreferenceUIManager.h"
#include "app/preferences/Branding/CustomBrandingFileManager.h"
#include "app/preferences/Branding/CustomBrandingImageProcessor.h"
#include "app/preferences/Branding/CustomBrandingManager.h"
#include "app/preferences/FirstTimeHints/FTUEManager.h"
#include "app/services/ImageDownloaderProtocol.h"
#include "frameworks/basecore/AppOwnerManager.h"
#include "frameworks/basecore/ServiceRegistration.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/common/FileManagerProtocol.h"
#include "platform/foundation/StandardPaths.h"

namespace app {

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
            return std::make_shared<CustomBrandingFileManager>(
                r.resolveRequired<common::FileManagerProtocol>(),
                [] { return foundation::StandardPaths::dataHome(); });
        });
    basecore::addService<CustomBrandingImageProcessorProtocol>(
        container, basecore::ObjectScope::container,
        [](basecore::Resolver&) { return std::make_shared<CustomBrandingImageProcessor>(); });
    basecore::addService<CustomBrandingManagerProtocol>(
        container, basecore::ObjectScope::container, [](basecore::Resolver& r) {
            return CustomBrandingManager::create(r.resolveRequired<basecore::AppOwnerManagerProtocol>(),
                                                 r.resolveRequired<ImageDownloaderProtocol>(),
                                                 r.resolveRequired<CustomBrandingImageProcessorProtocol>(),
                                                 r.resolveRequired<CustomBrandingFileManagerProtocol>());
        });
}

} // namespace app
