#pragma once

#include "frameworks/common/HelperApplicationService.h"

#include <filesystem>
#include <memory>

namespace foundation {
class FileWatcher;
}

namespace common {

class ApplicationControlProtocol;
class FileManagerProtocol;

// Ends a helper program once the application it belongs to is removed.
class HelperApplicationUninstallManagerProtocol {
public:
    virtual ~HelperApplicationUninstallManagerProtocol() = default;
    // Whether the application beside the helper is still installed.
    virtual bool isApplicationInstalled() const = 0;
};

// Watches the installed application's folder (`watchedFolder`, the one holding the application's
// program `applicationProgram`) with the desktop's file monitor. When a change leaves the folder without
// that program, the application was removed: the helper is deconfigured, so it no longer starts at
// log-in, and quits through the application control. A folder that cannot be watched is logged and the
// helper runs on.
class HelperApplicationUninstallManager final
    : public HelperApplicationUninstallManagerProtocol,
      public std::enable_shared_from_this<HelperApplicationUninstallManager> {
public:
    static constexpr const char* kApplicationProgram = "corvana";

    static std::shared_ptr<HelperApplicationUninstallManager>
    create(HelperApplicationType helperApplicationType, std::filesystem::path watchedFolder,
           std::shared_ptr<FileManagerProtocol> fileManager,
           std::shared_ptr<ApplicationControlProtocol> applicationControl,
           std::shared_ptr<HelperApplicationServiceProtocol> helperApplicationService);

    HelperApplicationUninstallManager(
        HelperApplicationType helperApplicationType, std::filesystem::path watchedFolder,
        std::shared_ptr<FileManagerProtocol> fileManager,
        std::shared_ptr<ApplicationControlProtocol> applicationControl,
        std::shared_ptr<HelperApplicationServiceProtocol> helperApplicationService);
    ~HelperApplicationUninstallManager() override;

    bool isApplicationInstalled() const override;
    const std::filesystem::path& watchedFolder() const { return _watchedFolder; }
    // What a change in the folder leads to; the watcher calls it.
    void folderChanged();

private:
    HelperApplicationType _type;
    std::filesystem::path _watchedFolder;
    std::shared_ptr<FileManagerProtocol> _fileManager;
    std::shared_ptr<ApplicationControlProtocol> _applicationControl;
    std::shared_ptr<HelperApplicationServiceProtocol> _helperApplicationService;
    std::shared_ptr<foundation::FileWatcher> _watcher;
    bool _quitting = false;
};

} // namespace common
