#include "app/maintenance/UpdaterDelegate.h"

namespace app {

void UpdaterDelegate::updaterWillInstallUpdate(const update::AppcastItem&)
{
    if (auto d = delegate())
        d->updaterWillInstallUpdate();
}

void UpdaterDelegate::updaterWillInstallUpdateOnQuit(const update::AppcastItem&,
                                                     std::function<void()> immediateInstallHandler)
{
    auto d = delegate();
    if (!d)
        return;
    // The status becomes ready before the question, so that a restart finds it.
    d->downloadFinished();
    if (d->shouldImmediatelyInstallUpdateByRestarting() && immediateInstallHandler)
        immediateInstallHandler();
}

void UpdaterDelegate::updaterDidFinishLoadingAppcast(const update::Appcast& appcast)
{
    if (auto d = delegate())
        d->updaterDidFinishLoadingAppcast(appcast);
}

void UpdaterDelegate::updaterDidCancelInstallUpdateOnQuit()
{
    if (auto d = delegate())
        d->updaterDidCancelInstallUpdateOnQuit();
}

void UpdaterDelegate::updaterDidAbortWithError(const foundation::ErrorValue& error)
{
    if (auto d = delegate())
        d->updaterDidAbortWithError(error);
}

void UpdaterDelegate::updaterFailedToDownloadUpdate(const update::AppcastItem&,
                                                    const foundation::ErrorValue& error)
{
    if (auto d = delegate())
        d->updaterFailedToDownloadUpdate(error);
}

void UpdaterDelegate::updaterDidNotFindUpdate()
{
    if (auto d = delegate())
        d->updaterDidNotFindUpdate();
}

void UpdaterDelegate::updaterDidFindValidUpdate(const update::AppcastItem& item)
{
    if (auto d = delegate())
        d->updaterDidFindValidUpdate(item);
}

void UpdaterDelegate::updaterWillDownloadUpdate(const update::AppcastItem&, const std::string&)
{
    if (auto d = delegate())
        d->updaterWillDownloadUpdate();
}

std::optional<std::string> UpdaterDelegate::feedURLStringForUpdater()
{
    if (auto d = delegate())
        return d->feedURLString();
    return std::nullopt;
}

} // namespace app
