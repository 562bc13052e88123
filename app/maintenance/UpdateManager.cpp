#include "app/maintenance/UpdateManager.h"

#include "app/maintenance/ReleaseChannel.h"
#include "app/maintenance/SoftwareUpdaterWrapper.h"
#include "app/maintenance/VersionComparator.h"
#include "app/services/ApplicationStateProtocol.h"
#include "app/services/UserDefaultsKeys.h"
#include "frameworks/basecore/AppOwnerFeatureManager.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/common/BundleProtocol.h"
#include "frameworks/common/FileManagerProtocol.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/ErrorValue.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyValue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/StandardPaths.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/Timer.h"

#include <algorithm>

namespace app {

namespace {

constexpr const char* kReleaseChannelErrorDomain = "ReleaseChannelError";
constexpr const char* kUpdateLocationErrorDomain = "UpdateLocationError";

foundation::ErrorValue releaseChannelError()
{
    return foundation::ErrorValue(kReleaseChannelErrorDomain, 1,
                                  foundation::localized("Failed to fetch update configuration"));
}

bool isForcedUpdate(const std::string& current, const std::optional<std::string>& minimum)
{
    if (!minimum)
        return false;
    auto comparison = VersionComparator::compare(current, *minimum);
    return comparison && comparison->result == VersionComparisonResult::older;
}

} // namespace

std::shared_ptr<UpdateManager>
UpdateManager::create(std::shared_ptr<basecore::UserDefaultsProtocol> defaults,
                      std::shared_ptr<SoftwareUpdaterWrapperProtocol> updater,
                      std::shared_ptr<ApplicationStateProtocol> applicationState,
                      std::shared_ptr<common::BundleProtocol> bundle,
                      std::shared_ptr<basecore::AppOwnerFeatureManagerProtocol> features,
                      std::shared_ptr<common::FileManagerProtocol> fileManager)
{
    auto manager =
        std::make_shared<UpdateManager>(std::move(defaults), std::move(updater), std::move(applicationState),
                                        std::move(bundle), std::move(features), std::move(fileManager));
    manager->setUp();
    return manager;
}

UpdateManager::UpdateManager(std::shared_ptr<basecore::UserDefaultsProtocol> defaults,
                             std::shared_ptr<SoftwareUpdaterWrapperProtocol> updater,
                             std::shared_ptr<ApplicationStateProtocol> applicationState,
                             std::shared_ptr<common::BundleProtocol> bundle,
                             std::shared_ptr<basecore::AppOwnerFeatureManagerProtocol> features,
                             std::shared_ptr<common::FileManagerProtocol> fileManager)
    : _defaults(std::move(defaults))
    , _updater(std::move(updater))
    , _applicationState(std::move(applicationState))
    , _bundle(std::move(bundle))
    , _appOwnerFeatureManager(std::move(features))
    , _fileManager(std::move(fileManager))
    , _deferUpdates(std::make_shared<talvo::ConnectableProperty<bool>>(false))
    , _updateStatus(std::make_shared<talvo::StoredProperty<UpdateStatuses>>(UpdateStatuses::noUpdate))
    , _displayStatusToUser(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _latestApplicationVersion(
          std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt))
    , _minimumApplicationVersion(
          std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt))
    , _releaseNotes(std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt))
    , _currentApplicationVersion(
          std::make_shared<talvo::StoredProperty<std::string>>(_bundle->versionString()))
    , _applicationName(std::make_shared<talvo::StoredProperty<std::string>>(_bundle->displayName()))
{
    static const bool reflected = foundation::reflectClass(
        "UpdateManager", foundation::StoredProperties<UpdateManager>()
                             .add("defaultScheduledTime", &UpdateManager::_defaultScheduledTime)
                             .add("currentScheduledTime", &UpdateManager::_currentScheduledTime)
                             .add("scheduledDate", &UpdateManager::_scheduledDate)
                             .add("deferUpdates", &UpdateManager::_deferUpdates)
                             .add("updateDeferred", &UpdateManager::_updateDeferred)
                             .add("currentFeedURL", &UpdateManager::_currentFeedURL)
                             .add("updateStatus", &UpdateManager::_updateStatus)
                             .add("displayStatusToUser", &UpdateManager::_displayStatusToUser)
                             .add("latestApplicationVersion", &UpdateManager::_latestApplicationVersion)
                             .add("minimumApplicationVersion", &UpdateManager::_minimumApplicationVersion)
                             .add("releaseNotes", &UpdateManager::_releaseNotes)
                             .add("performUpdatesInBackground", &UpdateManager::_performUpdatesInBackground)
                             .add("allowUpdates", &UpdateManager::_allowUpdates)
                             .add("updateInProgress", &UpdateManager::_updateInProgress)
                             .add("currentApplicationVersion", &UpdateManager::_currentApplicationVersion)
                             .add("forcedUpdateAvailable", &UpdateManager::_forcedUpdateAvailable)
                             .add("applicationName", &UpdateManager::_applicationName));
    (void)reflected;
}

UpdateManager::~UpdateManager()
{
    if (_currentlyScheduledTimer)
        _currentlyScheduledTimer->invalidate();
}

void UpdateManager::setUp()
{
    _minimumApplicationVersion->setValue(_defaults->string(UserDefaultsKeys::MinimumApplicationVersion));
    _updateInProgress = talvo::DerivedProperty<bool>::create(_updateStatus, [](UpdateStatuses status) {
        switch (status) {
        case UpdateStatuses::searchingForUpdate:
        case UpdateStatuses::updateFound:
        case UpdateStatuses::confirmingUpdate:
        case UpdateStatuses::updateDownloading:
        case UpdateStatuses::updateReady:
        case UpdateStatuses::updateInstalling:
            return true;
        default:
            return false;
        }
    });
    _forcedUpdateAvailable = talvo::DerivedProperty<bool>::create(
        _currentApplicationVersion, _minimumApplicationVersion,
        [](const std::string& current, const std::optional<std::string>& minimum) {
            return isForcedUpdate(current, minimum);
        });

    std::weak_ptr<UpdateManager> weakSelf = weak_from_this();
    _deferUpdates->onChange(_lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        if (self && self->_updateDeferred && !self->_deferUpdates->value())
            self->checkForUpdate(false);
    });
    _minimumApplicationVersion->onChange(_lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        if (const auto& minimum = self->_minimumApplicationVersion->value())
            self->_defaults->set(foundation::PropertyValue(*minimum),
                                 UserDefaultsKeys::MinimumApplicationVersion);
        else
            self->_defaults->removeObject(UserDefaultsKeys::MinimumApplicationVersion);
    });
    _appOwnerFeatureManager->featureEnabled(basecore::AppOwnerFeature::foregroundMajorUpdates)
        .subscribe(_lifetime, [weakSelf](const bool& enabled) {
            if (auto self = weakSelf.lock(); self && enabled)
                self->_performUpdatesInBackground = false;
        });

    _updater->setUpUpdater();
    _updater->setDelegateDelegate(std::static_pointer_cast<UpdaterDelegateDelegate>(shared_from_this()));
    _updater->setAutomaticallyDownloadsUpdates(false);
    readAllowUpdates();
}

void UpdateManager::readAllowUpdates()
{
    bool allow = true;
    if (auto stored = _defaults->object(kAllowUpdatesKey)) {
        if (const bool* value = stored->boolean())
            allow = *value;
        else if (const std::string* text = stored->string())
            allow = foundation::boolValueOfText(*text);
        else if (const std::int64_t* number = stored->integer())
            allow = *number != 0;
    }
    setAllowUpdates(allow);
}

void UpdateManager::setAllowUpdates(bool allowUpdates)
{
    _allowUpdates = allowUpdates;
    auto stored = _defaults->object(kAllowUpdatesKey);
    const bool* storedBoolean = stored ? stored->boolean() : nullptr;
    if (!storedBoolean || *storedBoolean != allowUpdates)
        _defaults->set(foundation::PropertyValue(allowUpdates), kAllowUpdatesKey);
}

// Checks

void UpdateManager::checkForUpdate(bool userInitiated)
{
    removeUpdateCache();
    _displayStatusToUser->setValue(userInitiated);
    _updateStatus->setValue(UpdateStatuses::searchingForUpdate);
    determineReleaseChannelInfo();
}

void UpdateManager::determineReleaseChannelInfo()
{
    auto provider = _releaseChannelProvider.lock();
    std::weak_ptr<UpdateManager> weakSelf = weak_from_this();
    auto failed = [weakSelf] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        LOG_WARNING("Failed to determine release channel, aborting update");
        self->_updateStatus->setValue(UpdateStatuses::noUpdate);
        if (self->_displayStatusToUser->value())
            self->_events.notifyUserUpdateFailed.trigger(releaseChannelError());
    };
    if (!provider) {
        failed();
        return;
    }
    provider->getReleaseChannel(
        [weakSelf](const std::optional<ReleaseChannel>& channel) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            const bool display = self->_displayStatusToUser->value();
            if (!channel) {
                LOG_INFO("Release channel not set, acting as if there is no update");
                self->_updateStatus->setValue(UpdateStatuses::noUpdate);
                if (display)
                    self->_events.notifyUserNoUpdateAvailable.trigger();
                return;
            }
            if (channel->name == "noupdate") {
                self->_updateStatus->setValue(UpdateStatuses::noUpdate);
                if (self->_forcedUpdateAvailable->value()) {
                    LOG_INFO("Release channel is noupdate, forced update available, notifying user");
                    if (display)
                        self->_events.notifyUserUpdateRequiredByAdministrator.trigger();
                } else {
                    LOG_INFO("Release channel is noupdate, acting as if there is no update");
                    if (display)
                        self->_events.notifyUserNoUpdateAvailable.trigger();
                }
                return;
            }
            self->_currentFeedURL = channel->baseURL + ".appcast";
            self->releaseChannelDetermined();
        },
        failed);
}

void UpdateManager::releaseChannelDetermined()
{
    LOG_INFO("Updating from manifest {}", *_currentFeedURL);
    _updater->checkForUpdateInformation();
    scheduleUpdateCheck();
}

void UpdateManager::checkForOrInstallUpdate()
{
    if (_updateInProgress->value() && _updateStatus->value() == UpdateStatuses::updateReady) {
        _applicationState->restartApplicationToInstallUpdate();
        return;
    }
    checkForUpdate(true);
}

void UpdateManager::confirmUpdate()
{
    if (_updateStatus->value() == UpdateStatuses::confirmingUpdate)
        triggerHeadlessUpdate();
}

void UpdateManager::rejectUpdate()
{
    if (_updateStatus->value() == UpdateStatuses::confirmingUpdate)
        _updateStatus->setValue(UpdateStatuses::noUpdate);
}

// The policy

void UpdateManager::updaterDidFinishLoadingAppcast(const update::Appcast& appcast)
{
    std::optional<std::string> minimum;
    if (!appcast.items.empty()) {
        const auto& properties = appcast.items.front().propertiesDictionary;
        if (auto found = properties.find("qvx:minVersion"); found != properties.end())
            minimum = found->second;
    }
    _minimumApplicationVersion->setValue(minimum);
    if (minimum)
        LOG_INFO("Minimum version is set: {}", *minimum);
    else
        LOG_INFO("No minimum version is set");
}

void UpdateManager::updaterDidFindValidUpdate(const update::AppcastItem& item)
{
    LOG_INFO("Did find valid update {}", item.versionString);
    if (_updateStatus->value() != UpdateStatuses::searchingForUpdate)
        return;
    _updateStatus->setValue(UpdateStatuses::updateFound);
    _releaseNotes->setValue(_performUpdatesInBackground ? std::nullopt : item.itemDescription);
    updateFoundInResponseToSearch(item.versionString);
}

void UpdateManager::updateFoundInResponseToSearch(const std::string& version)
{
    if (!_fileManager->isWritableFile(_bundle->bundlePath())) {
        LOG_INFO("Error: Found update version {} but unable to install due to permissions", version);
        _updateStatus->setValue(UpdateStatuses::updateUnavailable);
        if (_displayStatusToUser->value()) {
            // An update that cannot be installed here is a failure to tell, never "up to date"; a forced
            // one needs an administrator.
            if (_forcedUpdateAvailable->value())
                _events.notifyUserUpdateRequiredByAdministrator.trigger();
            else
                _events.notifyUserUpdateFailed.trigger(foundation::ErrorValue(
                    kUpdateLocationErrorDomain, 1,
                    foundation::localized("An update is available, but Corvana cannot replace itself where "
                                          "it is installed.")));
        }
        return;
    }
    _latestApplicationVersion->setValue(version);
    if (_deferUpdates->value()) {
        _updateDeferred = true;
        _updateStatus->setValue(UpdateStatuses::noUpdate);
        return;
    }
    if (_forcedUpdateAvailable->value()) {
        _displayStatusToUser->setValue(true);
        _updateStatus->setValue(UpdateStatuses::confirmingUpdate);
        LOG_INFO("Forced update - Foreground update");
        return;
    }
    if (_displayStatusToUser->value()) {
        _updateStatus->setValue(UpdateStatuses::confirmingUpdate);
        LOG_INFO("User initiated update - Foreground update");
        return;
    }
    if (isMarketingOrMajorUpdate(version)) {
        if (_performUpdatesInBackground) {
            triggerHeadlessUpdate();
            LOG_INFO("Major update - Background update due to feature enablement");
        } else {
            _displayStatusToUser->setValue(true);
            _updateStatus->setValue(UpdateStatuses::confirmingUpdate);
            LOG_INFO("Major update - Foreground update");
        }
        return;
    }
    triggerHeadlessUpdate();
    LOG_INFO("Minor Update - Background update");
}

bool UpdateManager::isMarketingOrMajorUpdate(const std::string& version) const
{
    auto comparison = VersionComparator::compare(version, _currentApplicationVersion->value());
    return comparison && comparison->result == VersionComparisonResult::newer &&
           comparison->differentComponentIndex <= 1;
}

void UpdateManager::triggerHeadlessUpdate()
{
    if (!_allowUpdates) {
        LOG_INFO("Updates are disabled. Skipping update.");
        _updateStatus->setValue(UpdateStatuses::noUpdate);
        return;
    }
    LOG_INFO("Performing update");
    _updateStatus->setValue(UpdateStatuses::updateDownloading);
    _updater->checkForUpdatesInBackground();
}

// Reports of the software updater

std::optional<std::string> UpdateManager::feedURLString()
{
    return _currentFeedURL ? *_currentFeedURL : std::string(kPlaceholderFeedURL);
}

void UpdateManager::updaterDidNotFindUpdate()
{
    LOG_INFO("Did not find update");
    _updateStatus->setValue(UpdateStatuses::updateUnavailable);
    if (_displayStatusToUser->value())
        _events.notifyUserNoUpdateAvailable.trigger();
}

void UpdateManager::updaterWillDownloadUpdate()
{
    LOG_INFO("Will download update");
}

void UpdateManager::updaterFailedToDownloadUpdate(const foundation::ErrorValue& error)
{
    LOG_INFO("Failed to download update with error message: {}", error.localizedDescription());
}

void UpdateManager::downloadFinished()
{
    LOG_INFO("Updater has update it will install on quit");
    _updateStatus->setValue(UpdateStatuses::updateReady);
}

bool UpdateManager::shouldImmediatelyInstallUpdateByRestarting()
{
    return _displayStatusToUser->value();
}

void UpdateManager::updaterWillInstallUpdate()
{
    LOG_INFO("Going to install update");
    _updateStatus->setValue(UpdateStatuses::updateInstalling);
    _defaults->set(foundation::PropertyValue(true), UserDefaultsKeys::RestartedAfterUpdate);
}

void UpdateManager::updaterDidCancelInstallUpdateOnQuit()
{
    LOG_INFO("Updater cancelled update scheduled to be installed on quit");
    _updateStatus->setValue(UpdateStatuses::noUpdate);
    _defaults->set(foundation::PropertyValue(false), UserDefaultsKeys::RestartedAfterUpdate);
}

void UpdateManager::updaterDidAbortWithError(const foundation::ErrorValue& error)
{
    LOG_INFO("Aborted with error: {}", error.localizedDescription());
    _updateStatus->setValue(UpdateStatuses::updateError);
    _defaults->set(foundation::PropertyValue(false), UserDefaultsKeys::RestartedAfterUpdate);
    if (_displayStatusToUser->value())
        _events.notifyUserUpdateFailed.trigger(error);
}

// The package's cache

void UpdateManager::removeUpdateCache()
{
    // The cache holds the update being fetched, waiting for quit or being installed.
    switch (_updateStatus->value()) {
    case UpdateStatuses::updateDownloading:
    case UpdateStatuses::updateReady:
    case UpdateStatuses::updateInstalling:
        return;
    default:
        break;
    }
    if (!_bundle->bundleIdentifier())
        return;
    const auto folder = foundation::StandardPaths::appCache() / kUpdateCacheFolderName;
    if (!_fileManager->fileExists(folder))
        return;
    auto items = _fileManager->contentsOfDirectory(folder);
    if (!items) {
        LOG_INFO("Could not list the update cache {}", folder.string());
        return;
    }
    for (const auto& item : *items) {
        if (auto result = _fileManager->removeItem(folder / item); !result) {
            LOG_INFO("Could not empty the update cache: {}", result.description());
            return;
        }
    }
}

// The daily check

foundation::DateComponents UpdateManager::nextDefaultScheduleTime(const foundation::Calendar& calendar,
                                                                  foundation::Date now)
{
    auto components = calendar.dateComponents(
        {foundation::Calendar::Component::year, foundation::Calendar::Component::month,
         foundation::Calendar::Component::day, foundation::Calendar::Component::hour,
         foundation::Calendar::Component::minute, foundation::Calendar::Component::second,
         foundation::Calendar::Component::nanosecond},
        now);
    if (components.hour.value_or(0) > kDefaultScheduledHour - 1) {
        // Tomorrow by the local calendar, so a month's or a year's end carries over.
        if (auto tomorrow = calendar.date(foundation::Calendar::Component::day, 1, now)) {
            auto next = calendar.dateComponents({foundation::Calendar::Component::year,
                                                 foundation::Calendar::Component::month,
                                                 foundation::Calendar::Component::day},
                                                *tomorrow);
            components.year = next.year;
            components.month = next.month;
            components.day = next.day;
        }
    }
    components.hour = kDefaultScheduledHour;
    components.minute = kDefaultScheduledMinute;
    return components;
}

void UpdateManager::scheduleUpdateCheck()
{
    if (!foundation::isMainThread()) {
        // The timer belongs to the main run loop, whichever thread a channel's answer came on.
        std::weak_ptr<UpdateManager> weakSelf = weak_from_this();
        foundation::DispatchQueue::main().async([weakSelf] {
            if (auto self = weakSelf.lock())
                self->scheduleUpdateCheck();
        });
        return;
    }
    _defaultScheduledTime = nextDefaultScheduleTime(foundation::Calendar::current(), foundation::Date::now());
    scheduleNextUpdateCheck(std::nullopt);
}

void UpdateManager::scheduleNextUpdateCheck(std::optional<foundation::DateComponents> components)
{
    if (_currentlyScheduledTimer)
        _currentlyScheduledTimer->invalidate();
    _currentlyScheduledTimer.reset();
    _scheduledDate.reset();
    _currentScheduledTime = components ? components : _defaultScheduledTime;
    if (!_currentScheduledTime)
        return;
    auto date = foundation::Calendar::current().date(*_currentScheduledTime);
    if (!date) {
        LOG_WARNING("Could not compute the time of the next update check");
        return;
    }
    _scheduledDate = date;
    std::weak_ptr<UpdateManager> weakSelf = weak_from_this();
    auto timer = foundation::Timer::make(std::max(0.0, date->timeIntervalSinceNow()), false,
                                         [weakSelf](foundation::Timer&) {
                                             if (auto self = weakSelf.lock())
                                                 self->checkForUpdateFromTimer();
                                         });
    timer->setTolerance(kTolerance);
    foundation::RunLoop::main().add(timer, foundation::RunLoopMode::common);
    _currentlyScheduledTimer = std::move(timer);
}

std::optional<foundation::Date> UpdateManager::scheduledFireDate() const
{
    if (!_currentlyScheduledTimer || !_currentlyScheduledTimer->isValid())
        return std::nullopt;
    return _scheduledDate;
}

void UpdateManager::checkForUpdateFromTimer()
{
    LOG_INFO("Checking for update after timer has fired");
    checkForUpdate(false);
}

} // namespace app
