#pragma once

#include <memory>

namespace update {
class SoftwareUpdater;
}

namespace app {

class UpdaterDelegate;
class UpdaterDelegateDelegate;

// The update manager's only way to the software updater.
class SoftwareUpdaterWrapperProtocol {
public:
    virtual ~SoftwareUpdaterWrapperProtocol() = default;

    virtual bool automaticallyDownloadsUpdates() const = 0;
    virtual void setAutomaticallyDownloadsUpdates(bool automaticallyDownloads) = 0;
    // `delegate` hears the updater's reports from now on; held weakly.
    virtual void setDelegateDelegate(std::weak_ptr<UpdaterDelegateDelegate> delegate) = 0;
    // Reads the feed and reports, downloading nothing.
    virtual void checkForUpdateInformation() = 0;
    // Downloads and prepares the update without the updater's windows (automatic downloads on).
    virtual void checkForUpdatesInBackground() = 0;
    // The same check with automatic downloads off.
    virtual void checkForUpdatesInForeground() = 0;
    // Makes the wrapper's delegate the updater's.
    virtual void setUpUpdater() = 0;
};

// Over the program's shared software updater, taken once at construction. Without one every
// operation does nothing and the download switch reads false.
class SoftwareUpdaterWrapper final : public SoftwareUpdaterWrapperProtocol {
public:
    SoftwareUpdaterWrapper();
    explicit SoftwareUpdaterWrapper(std::shared_ptr<update::SoftwareUpdater> updater);
    ~SoftwareUpdaterWrapper() override;

    bool automaticallyDownloadsUpdates() const override;
    void setAutomaticallyDownloadsUpdates(bool automaticallyDownloads) override;
    void setDelegateDelegate(std::weak_ptr<UpdaterDelegateDelegate> delegate) override;
    void checkForUpdateInformation() override;
    void checkForUpdatesInBackground() override;
    void checkForUpdatesInForeground() override;
    void setUpUpdater() override;

private:
    std::shared_ptr<update::SoftwareUpdater> _updater;
    std::shared_ptr<UpdaterDelegate> _delegate;
};

} // namespace app
