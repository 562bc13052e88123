#include "app/maintenance/UpdateRegistrations.h"

#include "app/join/ZelkMeetingJoinManagerProtocol.h"
#include "app/maintenance/HelperApplicationMananger.h"
#include "app/maintenance/OstrelUpdateManager.h"
#include "app/maintenance/ReleaseChannelManager.h"
#include "app/maintenance/SoftwareUpdaterWrapper.h"
#include "app/maintenance/UpdateManager.h"
#include "app/services/AnalyticsUtil.h"
#include "app/services/ApplicationStateProtocol.h"
#include "frameworks/api/UserAuthenticationService.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AppOwnerFeatureManager.h"
#include "frameworks/basecore/AppOwnerManager.h"
#include "frameworks/basecore/ServiceRegistration.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/common/BundleProtocol.h"
#include "frameworks/common/FileManagerProtocol.h"
#include "frameworks/common/HelperApplicationService.h"
#include "platform/update/StandardSoftwareUpdater.h"

namespace app {

using basecore::addService;
using basecore::ObjectScope;
using basecore::Resolver;

namespace {

// The container's file manager, except that a program in a build tree or in a prefix shared with
// other programs counts as not writable: an update never replaces a build or a shared prefix.
class InstallationFileManager final : public common::FileManagerProtocol {
public:
    explicit InstallationFileManager(std::shared_ptr<common::FileManagerProtocol> files)
        : _files(std::move(files))
    {
    }
    std::optional<foundation::Data> contents(const std::filesystem::path& path) const override
    {
        return _files->contents(path);
    }
    std::optional<nlohmann::json> jsonContents(const std::filesystem::path& path) const override
    {
        return _files->jsonContents(path);
    }
    bool fileExists(const std::filesystem::path& path) const override { return _files->fileExists(path); }
    bool isWritableFile(const std::filesystem::path& path) const override
    {
        const auto installed = update::StandardSoftwareUpdater::installedFolderFor(path);
        return !update::StandardSoftwareUpdater::isBuildTree(path) &&
               update::StandardSoftwareUpdater::isOwnInstalledFolder(installed) &&
               _files->isWritableFile(installed);
    }
    foundation::FileResult createDirectory(const std::filesystem::path& path) const override
    {
        return _files->createDirectory(path);
    }
    foundation::FileResult removeItem(const std::filesystem::path& path) const override
    {
        return _files->removeItem(path);
    }
    std::optional<std::vector<std::string>>
    contentsOfDirectory(const std::filesystem::path& path) const override
    {
        return _files->contentsOfDirectory(path);
    }

private:
    std::shared_ptr<common::FileManagerProtocol> _files;
};

} // namespace

void registerUpdateServices(basecore::Container& container)
{
    addService<SoftwareUpdaterWrapperProtocol>(container, ObjectScope::container, [](Resolver&) {
        return std::make_shared<SoftwareUpdaterWrapper>();
    });
    addService<ReleaseChannelProvider>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<ReleaseChannelManager>(r.resolveRequired<basecore::AppOwnerManagerProtocol>(),
                                                       r.resolveRequired<basecore::UserDefaultsProtocol>());
    });
    addService<UpdateManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto manager = UpdateManager::create(
            r.resolveRequired<basecore::UserDefaultsProtocol>(),
            r.resolveRequired<SoftwareUpdaterWrapperProtocol>(),
            r.resolveRequired<ApplicationStateProtocol>(), r.resolveRequired<common::BundleProtocol>(),
            r.resolveRequired<basecore::AppOwnerFeatureManagerProtocol>(),
            std::make_shared<InstallationFileManager>(r.resolveRequired<common::FileManagerProtocol>()));
        manager->setReleaseChannelProvider(r.resolveRequired<ReleaseChannelProvider>());
        return manager;
    });
    addService<HelperApplicationManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<HelperApplicationMananger>(
            r.resolveRequired<basecore::UserDefaultsProtocol>(),
            r.resolveRequired<common::HelperApplicationServiceProtocol>());
    });
}

void registerMigrationServices(basecore::Container& container)
{
    addService<OstrelUpdateManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        OstrelUpdateManager::Services services;
        services.userDefaults = r.resolveRequired<basecore::UserDefaultsProtocol>();
        services.fileManager = r.resolveRequired<common::FileManagerProtocol>();
        services.userSession = r.resolveRequired<basecore::UserSessionProtocol>();
        services.zelkMeetingJoinManager = r.resolveRequired<ZelkMeetingJoinManagerProtocol>();
        services.analyticsUtil = r.resolveRequired<AnalyticsUtilProtocol>();
        services.analytics = r.resolveRequired<basecore::Analytics>();
        services.userAuthenticationService = r.resolveRequired<api::UserAuthenticationServiceProtocol>();
        return OstrelUpdateManager::create(std::move(services));
    });
}

} // namespace app
