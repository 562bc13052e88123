#pragma once

#include "platform/update/SoftwareUpdater.h"

#include <memory>
#include <optional>
#include <string>

namespace app {

// What the update manager hears from the software updater, in a simpler form.
class UpdaterDelegateDelegate {
public:
    virtual ~UpdaterDelegateDelegate() = default;

    virtual void downloadFinished() = 0;
    virtual bool shouldImmediatelyInstallUpdateByRestarting() = 0;
    virtual void updaterWillInstallUpdate() = 0;
    virtual void updaterDidCancelInstallUpdateOnQuit() = 0;
    virtual void updaterDidFinishLoadingAppcast(const update::Appcast& appcast) = 0;
    virtual void updaterDidAbortWithError(const foundation::ErrorValue& error) = 0;
    virtual void updaterFailedToDownloadUpdate(const foundation::ErrorValue& error) = 0;
    virtual void updaterDidNotFindUpdate() = 0;
    virtual void updaterDidFindValidUpdate(const update::AppcastItem& item) = 0;
    virtual void updaterWillDownloadUpdate() = 0;
    virtual std::optional<std::string> feedURLString() = 0;
};

// The software updater's delegate: answers its permission and relaunch questions with no and hands
// every report on to `delegate` (held weakly). Without a delegate reports are dropped, no immediate
// installation is wanted and there is no feed.
class UpdaterDelegate final : public update::SoftwareUpdaterDelegate {
public:
    std::shared_ptr<UpdaterDelegateDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(std::weak_ptr<UpdaterDelegateDelegate> delegate) { _delegate = std::move(delegate); }

    bool updaterShouldPromptForPermissionToCheckForUpdates() override { return false; }
    void updaterWillInstallUpdate(const update::AppcastItem& item) override;
    void updaterWillInstallUpdateOnQuit(const update::AppcastItem& item,
                                        std::function<void()> immediateInstallHandler) override;
    void updaterDidFinishLoadingAppcast(const update::Appcast& appcast) override;
    void updaterDidCancelInstallUpdateOnQuit() override;
    void updaterDidAbortWithError(const foundation::ErrorValue& error) override;
    void updaterFailedToDownloadUpdate(const update::AppcastItem& item,
                                       const foundation::ErrorValue& error) override;
    bool updaterShouldPostponeRelaunch() override { return false; }
    void updaterDidNotFindUpdate() override;
    void updaterDidFindValidUpdate(const update::AppcastItem& item) override;
    void updaterWillDownloadUpdate(const update::AppcastItem& item, const std::string& url) override;
    std::optional<std::string> feedURLStringForUpdater() override;

private:
    std::weak_ptr<UpdaterDelegateDelegate> _delegate;
};

} // namespace app
