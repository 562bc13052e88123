#include "app/maintenance/SoftwareUpdaterWrapper.h"

#include "app/maintenance/UpdaterDelegate.h"
#include "platform/update/SoftwareUpdater.h"

namespace app {

SoftwareUpdaterWrapper::SoftwareUpdaterWrapper()
    : SoftwareUpdaterWrapper(update::SoftwareUpdater::shared())
{
}

SoftwareUpdaterWrapper::SoftwareUpdaterWrapper(std::shared_ptr<update::SoftwareUpdater> updater)
    : _updater(std::move(updater))
    , _delegate(std::make_shared<UpdaterDelegate>())
{
}

SoftwareUpdaterWrapper::~SoftwareUpdaterWrapper() = default;

bool SoftwareUpdaterWrapper::automaticallyDownloadsUpdates() const
{
    return _updater && _updater->automaticallyDownloadsUpdates();
}

void SoftwareUpdaterWrapper::setAutomaticallyDownloadsUpdates(bool automaticallyDownloads)
{
    if (_updater)
        _updater->setAutomaticallyDownloadsUpdates(automaticallyDownloads);
}

void SoftwareUpdaterWrapper::setDelegateDelegate(std::weak_ptr<UpdaterDelegateDelegate> delegate)
{
    _delegate->setDelegate(std::move(delegate));
}

void SoftwareUpdaterWrapper::checkForUpdateInformation()
{
    if (_updater)
        _updater->checkForUpdateInformation();
}

void SoftwareUpdaterWrapper::checkForUpdatesInBackground()
{
    if (!_updater)
        return;
    _updater->setAutomaticallyDownloadsUpdates(true);
    _updater->checkForUpdatesInBackground();
}

void SoftwareUpdaterWrapper::checkForUpdatesInForeground()
{
    if (!_updater)
        return;
    _updater->setAutomaticallyDownloadsUpdates(false);
    _updater->checkForUpdatesInBackground();
}

void SoftwareUpdaterWrapper::setUpUpdater()
{
    if (_updater)
        _updater->setDelegate(_delegate);
}

} // namespace app
