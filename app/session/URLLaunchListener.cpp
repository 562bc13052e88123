#include "app/session/URLLaunchListener.h"

#include "app/session/LaunchURL.h"
#include "platform/foundation/Log.h"

namespace app {

std::shared_ptr<URLLaunchListener> URLLaunchListener::create()
{
    std::shared_ptr<URLLaunchListener> listener(new URLLaunchListener());
    LOG_INFO("Listening for protocol launch");
    return listener;
}

void URLLaunchListener::handleGetURLEvent(const std::optional<std::string>& directObject)
{
    LOG_INFO("Got protocol URL launch");
    if (!directObject)
        return;
    auto launch = LaunchURL::split(*directObject);
    if (!launch)
        return;
    LOG_INFO("Protocol URL launch parsed successfully");

    // While the queue is being replayed, a new launch waits behind the queued ones to keep their order.
    if (auto delegate = _delegate.lock(); delegate && !_replaying) {
        delegate->onUrlLaunch(launch->action, launch->data, launch->params);
        return;
    }
    if (_deferredEvents.size() >= kMaxDeferredLaunches) {
        LOG_WARNING("Too many protocol launches waiting for the app to start; dropping the oldest");
        _deferredEvents.pop_front();
    }
    // The queued launch looks up the delegate when it runs, and does nothing once the listener is gone.
    std::weak_ptr<URLLaunchListener> weakSelf = weak_from_this();
    _deferredEvents.push_back([weakSelf, launch = std::move(*launch)] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        if (auto delegate = self->_delegate.lock())
            delegate->onUrlLaunch(launch.action, launch.data, launch.params);
    });
}

void URLLaunchListener::setDelegateAndHandleDeferredEvents(
    const std::shared_ptr<URLLaunchListenerDelegate>& delegate)
{
    _delegate = delegate;
    if (_replaying)
        return;
    _replaying = true;
    // Launches stay queued when there is no live delegate to take them.
    while (!_deferredEvents.empty() && !_delegate.expired()) {
        auto event = std::move(_deferredEvents.front());
        _deferredEvents.pop_front();
        event();
    }
    _replaying = false;
}

} // namespace app
