#pragma once

#include "platform/update/Appcast.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace foundation {
class ErrorValue;
}

namespace update {

// What a software updater reports and asks while it checks, downloads and installs. Reports arrive on
// the main thread.
class SoftwareUpdaterDelegate {
public:
    virtual ~SoftwareUpdaterDelegate() = default;

    // Whether the user should be asked before the updater checks on its own.
    virtual bool updaterShouldPromptForPermissionToCheckForUpdates() = 0;
    // The updater is about to install `item` now.
    virtual void updaterWillInstallUpdate(const AppcastItem& item) = 0;
    // `item` is downloaded, checked and unpacked; it will be installed when the program quits.
    // `immediateInstallHandler` installs it at once and relaunches the program; it acts once.
    virtual void updaterWillInstallUpdateOnQuit(const AppcastItem& item,
                                                std::function<void()> immediateInstallHandler) = 0;
    virtual void updaterDidFinishLoadingAppcast(const Appcast& appcast) = 0;
    virtual void updaterDidCancelInstallUpdateOnQuit() = 0;
    virtual void updaterDidAbortWithError(const foundation::ErrorValue& error) = 0;
    virtual void updaterFailedToDownloadUpdate(const AppcastItem& item,
                                               const foundation::ErrorValue& error) = 0;
    // Whether the relaunch after an installation should wait for a later action.
    virtual bool updaterShouldPostponeRelaunch() = 0;
    virtual void updaterDidNotFindUpdate() = 0;
    virtual void updaterDidFindValidUpdate(const AppcastItem& item) = 0;
    virtual void updaterWillDownloadUpdate(const AppcastItem& item, const std::string& url) = 0;
    // The feed to read; none stops the check with an error.
    virtual std::optional<std::string> feedURLStringForUpdater() = 0;
};

// A program's software updater: reads the feed the delegate names, and with automatic downloads on
// fetches, checks and prepares the newest item, installing it when the program quits.
class SoftwareUpdater {
public:
    virtual ~SoftwareUpdater() = default;

    // The program's updater; null until the program installs one.
    static std::shared_ptr<SoftwareUpdater> shared();
    static void setShared(std::shared_ptr<SoftwareUpdater> updater);

    // Held weakly.
    virtual void setDelegate(std::weak_ptr<SoftwareUpdaterDelegate> delegate) = 0;
    virtual bool automaticallyDownloadsUpdates() const = 0;
    virtual void setAutomaticallyDownloadsUpdates(bool automaticallyDownloads) = 0;
    // Reads the feed and reports what it offers, downloading nothing.
    virtual void checkForUpdateInformation() = 0;
    // Reads the feed and, with automatic downloads on, fetches and prepares the update without windows.
    virtual void checkForUpdatesInBackground() = 0;
};

} // namespace update
