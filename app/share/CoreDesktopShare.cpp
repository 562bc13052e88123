/*
 * Shares the given display at once with computer sound off, holding nothing but the content-share
 * manager and an event it does not trigger.
 */
#include "app/share/CoreDesktopShare.h"

#include "frameworks/clientcore/ContentShareManager.h"

namespace app {

CoreDesktopShare::CoreDesktopShare(
    std::shared_ptr<clientcore::ContentShareManagerProtocol> contentShareManager)
    : _contentShareManager(std::move(contentShareManager))
{
}

void CoreDesktopShare::shareScreen(const clientcore::ShareableScreen& screen)
{
    _contentShareManager->share(screen, false);
}

} // namespace app
