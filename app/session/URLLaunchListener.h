#pragma once

#include "app/session/URLLaunchManager.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace app {

// Receives the application's get-URL events (`qvxb` URLs opened by a web page, the single-sign-on
// redirect or the menu-bar helper), splits each into action, data and query (see `LaunchURL`) and hands
// them to its delegate, the URL-launch manager.
//
// A URL that starts the application arrives before the container, and with it the delegate, exists:
// launches that arrive while no delegate lives wait in a queue and are delivered, in arrival order,
// when a delegate is set. The queue holds at most `kMaxDeferredLaunches`; beyond that the oldest is
// dropped with a warning, so a flood of URLs while nobody listens cannot grow memory without end.
//
// Nothing of a URL (its text, data or query, which may carry tokens) is written to the log.
// Main thread only.
class URLLaunchListener final : public std::enable_shared_from_this<URLLaunchListener> {
public:
    static constexpr std::size_t kMaxDeferredLaunches = 16;

    // Logs that the application listens for launches.
    static std::shared_ptr<URLLaunchListener> create();

    // One get-URL event; `directObject` is the event's URL text, absent when the event carried none.
    // Text that is no URL, or a host-less URL without an action, is dropped.
    void handleGetURLEvent(const std::optional<std::string>& directObject);

    // Keeps `delegate` weakly and delivers every queued launch to it, oldest first. Launches that
    // arrive while the delegate lives go to it at once; once it is gone they queue again.
    void setDelegateAndHandleDeferredEvents(const std::shared_ptr<URLLaunchListenerDelegate>& delegate);

    std::shared_ptr<URLLaunchListenerDelegate> delegate() const { return _delegate.lock(); }
    std::size_t deferredEventCount() const { return _deferredEvents.size(); }

private:
    URLLaunchListener() = default;

    std::weak_ptr<URLLaunchListenerDelegate> _delegate;
    std::deque<std::function<void()>> _deferredEvents;
    bool _replaying = false;
};

} // namespace app
