#pragma once

#include "app/maintenance/UpdaterDelegate.h"
#include "app/services/UpdateManagerProtocol.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/Calendar.h"

#include <memory>
#include <optional>
#include <string>

namespace basecore {
class AppOwnerFeatureManagerProtocol;
class UserDefaultsProtocol;
} // namespace basecore
namespace common {
class BundleProtocol;
class FileManagerProtocol;
} // namespace common
namespace foundation {
class Timer;
}

namespace app {

class ApplicationStateProtocol;
class ReleaseChannelProvider;
class SoftwareUpdaterWrapperProtocol;

// Decides whether, when and how the application updates itself: checks the appcast feed of the
// release channel, keeps the minimum version the feed demands (persisted under
// "minimumApplicationVersion"), and applies the policy. A check the user starts shows its outcome and
// asks before installing; one the application starts stays silent unless the running version is below
// the minimum (a forced update) or a major update arrives after the owner switched silent major updates
// off. Silent flows install when the application quits, visible ones install and relaunch at once.
// Checks run at launch, from the menu, and daily at 18:00 local time.
//
// Made by `create`; the container sets the release-channel provider right after. Main thread only.
class UpdateManager final : public UpdateManagerProtocol,
                            public UpdaterDelegateDelegate,
                            public std::enable_shared_from_this<UpdateManager> {
public:
    static constexpr int kDefaultScheduledHour = 18;
    static constexpr int kDefaultScheduledMinute = 0;
    static constexpr double kTolerance = 900;
    static constexpr const char* kAllowUpdatesKey = "allowUpdates";
    // The software updater's folder inside the application's caches.
    static constexpr const char* kUpdateCacheFolderName = "updates";
    // The feed asked for before any channel is known; it names no real host.
    static constexpr const char* kPlaceholderFeedURL = "https://feed.invalid/none.appcast";

    static std::shared_ptr<UpdateManager>
    create(std::shared_ptr<basecore::UserDefaultsProtocol> defaults,
           std::shared_ptr<SoftwareUpdaterWrapperProtocol> updater,
           std::shared_ptr<ApplicationStateProtocol> applicationState,
           std::shared_ptr<common::BundleProtocol> bundle,
           std::shared_ptr<basecore::AppOwnerFeatureManagerProtocol> features,
           std::shared_ptr<common::FileManagerProtocol> fileManager);
    ~UpdateManager() override;

    void setReleaseChannelProvider(std::weak_ptr<ReleaseChannelProvider> provider)
    {
        _releaseChannelProvider = std::move(provider);
    }

    // UpdateManagerProtocol
    std::shared_ptr<const talvo::Property<UpdateStatuses>> updateStatus() const override
    {
        return _updateStatus;
    }
    std::shared_ptr<const talvo::Property<bool>> updateInProgress() const override
    {
        return _updateInProgress;
    }
    std::shared_ptr<const talvo::Property<bool>> forcedUpdateAvailable() const override
    {
        return _forcedUpdateAvailable;
    }
    std::shared_ptr<const talvo::Property<bool>> displayStatusToUser() const override
    {
        return _displayStatusToUser;
    }
    std::shared_ptr<const talvo::Property<std::string>> applicationName() const override
    {
        return _applicationName;
    }
    std::shared_ptr<const talvo::Property<std::string>> currentApplicationVersion() const override
    {
        return _currentApplicationVersion;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>>
    latestApplicationVersion() const override
    {
        return _latestApplicationVersion;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> releaseNotes() const override
    {
        return _releaseNotes;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> minimumApplicationVersion() const
    {
        return _minimumApplicationVersion;
    }
    const UpdateManagerEvents& events() const override { return _events; }
    const std::shared_ptr<talvo::ConnectableProperty<bool>>& deferUpdates() const override
    {
        return _deferUpdates;
    }
    void checkForUpdate() override { checkForUpdate(false); }
    void checkForOrInstallUpdate() override;
    void confirmUpdate() override;
    void rejectUpdate() override;

    void checkForUpdate(bool userInitiated);
    bool allowUpdates() const { return _allowUpdates; }
    // Also stores the value under "allowUpdates" when it is not that Boolean already.
    void setAllowUpdates(bool allowUpdates);
    bool performUpdatesInBackground() const { return _performUpdatesInBackground; }

    // The daily check: arms the one timer for the next 18:00 local time.
    void scheduleUpdateCheck() override;
    void checkForUpdateFromTimer();
    // The components the armed timer was made from; none before the first arming.
    const std::optional<foundation::DateComponents>& currentScheduledTime() const
    {
        return _currentScheduledTime;
    }
    // The date the armed timer fires at; none when no timer is armed.
    std::optional<foundation::Date> scheduledFireDate() const;
    // The next 18:00 after `now` in `calendar` (the same day before 18:00, else the next day), with
    // the seconds of `now`.
    static foundation::DateComponents nextDefaultScheduleTime(const foundation::Calendar& calendar,
                                                              foundation::Date now);

    // UpdaterDelegateDelegate
    void downloadFinished() override;
    bool shouldImmediatelyInstallUpdateByRestarting() override;
    void updaterWillInstallUpdate() override;
    void updaterDidCancelInstallUpdateOnQuit() override;
    void updaterDidFinishLoadingAppcast(const update::Appcast& appcast) override;
    void updaterDidAbortWithError(const foundation::ErrorValue& error) override;
    void updaterFailedToDownloadUpdate(const foundation::ErrorValue& error) override;
    void updaterDidNotFindUpdate() override;
    void updaterDidFindValidUpdate(const update::AppcastItem& item) override;
    void updaterWillDownloadUpdate() override;
    std::optional<std::string> feedURLString() override;

    UpdateManager(std::shared_ptr<basecore::UserDefaultsProtocol> defaults,
                  std::shared_ptr<SoftwareUpdaterWrapperProtocol> updater,
                  std::shared_ptr<ApplicationStateProtocol> applicationState,
                  std::shared_ptr<common::BundleProtocol> bundle,
                  std::shared_ptr<basecore::AppOwnerFeatureManagerProtocol> features,
                  std::shared_ptr<common::FileManagerProtocol> fileManager);

private:
    void setUp();
    void readAllowUpdates();
    void removeUpdateCache();
    void determineReleaseChannelInfo();
    void releaseChannelDetermined();
    void updateFoundInResponseToSearch(const std::string& version);
    void triggerHeadlessUpdate();
    bool isMarketingOrMajorUpdate(const std::string& version) const;
    void scheduleNextUpdateCheck(std::optional<foundation::DateComponents> components);

    std::optional<foundation::DateComponents> _defaultScheduledTime;
    std::shared_ptr<basecore::UserDefaultsProtocol> _defaults;
    std::shared_ptr<SoftwareUpdaterWrapperProtocol> _updater;
    std::shared_ptr<ApplicationStateProtocol> _applicationState;
    std::shared_ptr<common::BundleProtocol> _bundle;
    std::shared_ptr<basecore::AppOwnerFeatureManagerProtocol> _appOwnerFeatureManager;
    std::shared_ptr<common::FileManagerProtocol> _fileManager;
    std::weak_ptr<ReleaseChannelProvider> _releaseChannelProvider;
    std::shared_ptr<foundation::Timer> _currentlyScheduledTimer;
    std::optional<foundation::DateComponents> _currentScheduledTime;
    std::optional<foundation::Date> _scheduledDate;
    std::shared_ptr<talvo::ConnectableProperty<bool>> _deferUpdates;
    bool _updateDeferred = false;
    std::optional<std::string> _currentFeedURL;
    std::shared_ptr<talvo::StoredProperty<UpdateStatuses>> _updateStatus;
    std::shared_ptr<talvo::StoredProperty<bool>> _displayStatusToUser;
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> _latestApplicationVersion;
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> _minimumApplicationVersion;
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> _releaseNotes;
    bool _performUpdatesInBackground = true;
    bool _allowUpdates = true;
    std::shared_ptr<talvo::Property<bool>> _updateInProgress;
    std::shared_ptr<talvo::StoredProperty<std::string>> _currentApplicationVersion;
    std::shared_ptr<talvo::Property<bool>> _forcedUpdateAvailable;
    std::shared_ptr<talvo::StoredProperty<std::string>> _applicationName;
    UpdateManagerEvents _events;
    talvo::Lifetime _lifetime;
};

} // namespace app
