/*
 * Links two sources of state to the application's windows: whether this participant shares
 * anything, and whether someone controls this computer. Nothing calls the monitor after create();
 * start() registers the listeners, which then act on the application state by themselves for as
 * long as the monitor lives.
 */
#include "app/share/ContentShareStateMonitor.h"

#include "app/services/ApplicationStateProtocol.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/RDCControlleeManager.h"

namespace app {

std::shared_ptr<ContentShareStateMonitor> ContentShareStateMonitor::create(
    std::shared_ptr<clientcore::ContentShareManagerProtocol> contentShareManager,
    std::shared_ptr<ApplicationStateProtocol> applicationState,
    std::shared_ptr<clientcore::RDCControlleeManagerProtocol> rdcControlleeManager)
{
    auto monitor = std::make_shared<ContentShareStateMonitor>(
        std::move(contentShareManager), std::move(applicationState), std::move(rdcControlleeManager));
    // The listeners hold the monitor weakly through weak_from_this(), which works only once the
    // shared_ptr made above owns it.
    monitor->start();
    return monitor;
}

ContentShareStateMonitor::ContentShareStateMonitor(
    std::shared_ptr<clientcore::ContentShareManagerProtocol> contentShareManager,
    std::shared_ptr<ApplicationStateProtocol> applicationState,
    std::shared_ptr<clientcore::RDCControlleeManagerProtocol> rdcControlleeManager)
    : _contentShareManager(std::move(contentShareManager))
    , _applicationState(std::move(applicationState))
    , _rdcControlleeManager(std::move(rdcControlleeManager))
{
}

void ContentShareStateMonitor::start()
{
    std::weak_ptr<ContentShareStateMonitor> weakSelf = weak_from_this();
    auto sharing = _contentShareManager->isSharingAnything();
    sharing->onChange(_lifetime, [weakSelf, sharing] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        // Starting sends just the main window back, while ending brings the whole application
        // forward.
        if (sharing->value())
            self->_applicationState->pushMainWindowToBackground();
        else
            self->_applicationState->pushApplicationToForeground();
    });
    // The controllee manager may be null. The share listener above is already in place by then, so
    // only the reaction to being controlled is left out.
    if (!_rdcControlleeManager)
        return;
    auto state = _rdcControlleeManager->state();
    state->onChange(_lifetime, [weakSelf, state] {
        auto self = weakSelf.lock();
        // Any other control state is ignored here.
        if (self && state->value() == clientcore::RDCControlleeState::beingControlled)
            self->_applicationState->pushMainWindowToBackground();
    });
}

} // namespace app
