#include "frameworks/common/HelperApplicationUninstallManager.h"

#include "frameworks/common/ApplicationControlProtocol.h"
#include "frameworks/common/FileManagerProtocol.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/FileWatcher.h"
#include "platform/foundation/Log.h"

namespace common {

std::shared_ptr<HelperApplicationUninstallManager> HelperApplicationUninstallManager::create(
    HelperApplicationType helperApplicationType, std::filesystem::path watchedFolder,
    std::shared_ptr<FileManagerProtocol> fileManager,
    std::shared_ptr<ApplicationControlProtocol> applicationControl,
    std::shared_ptr<HelperApplicationServiceProtocol> helperApplicationService)
{
    auto manager = std::make_shared<HelperApplicationUninstallManager>(
        helperApplicationType, std::move(watchedFolder), std::move(fileManager),
        std::move(applicationControl), std::move(helperApplicationService));
    std::weak_ptr<HelperApplicationUninstallManager> weak = manager;
    manager->_watcher =
        foundation::FileWatcher::create(manager->_watchedFolder, foundation::FileWatcher::Events::all(),
                                        [weak](const foundation::FileWatcher::Change&) {
                                            if (auto self = weak.lock())
                                                self->folderChanged();
                                        });
    if (!manager->_watcher)
        LOG_ERROR("The application's folder {} cannot be watched; the helper does not notice a removal",
                  manager->_watchedFolder.string());
    return manager;
}

HelperApplicationUninstallManager::HelperApplicationUninstallManager(
    HelperApplicationType helperApplicationType, std::filesystem::path watchedFolder,
    std::shared_ptr<FileManagerProtocol> fileManager,
    std::shared_ptr<ApplicationControlProtocol> applicationControl,
    std::shared_ptr<HelperApplicationServiceProtocol> helperApplicationService)
    : _type(helperApplicationType)
    , _watchedFolder(std::move(watchedFolder))
    , _fileManager(std::move(fileManager))
    , _applicationControl(std::move(applicationControl))
    , _helperApplicationService(std::move(helperApplicationService))
{
    foundation::precondition(_fileManager && _applicationControl && _helperApplicationService,
                             "HelperApplicationUninstallManager: every collaborator is required");
}

HelperApplicationUninstallManager::~HelperApplicationUninstallManager()
{
    if (_watcher)
        _watcher->cancel();
}

bool HelperApplicationUninstallManager::isApplicationInstalled() const
{
    return _fileManager->fileExists(_watchedFolder / kApplicationProgram);
}

void HelperApplicationUninstallManager::folderChanged()
{
    if (_quitting || isApplicationInstalled())
        return;
    _quitting = true;
    LOG_INFO("The application was removed from {}; the {} quits", _watchedFolder.string(),
             kHelperApplicationTypes.rawValue(_type));
    _helperApplicationService->deconfigureHelper(_type);
    _applicationControl->quitApplication();
}

} // namespace common
