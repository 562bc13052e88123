#include "platform/kit/layers/AnimationTicker.h"

#include "platform/foundation/Fatal.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/Timer.h"

#include <algorithm>

namespace kit {

AnimationTicker& AnimationTicker::shared()
{
    static AnimationTicker ticker;
    return ticker;
}

AnimationTicker::ClientId AnimationTicker::addClient(Handler handler)
{
    foundation::precondition(foundation::isMainThread(), "AnimationTicker used off the main thread");
    ClientId id = _nextId++;
    _clients.push_back({id, std::move(handler), false});
    return id;
}

void AnimationTicker::removeClient(ClientId id)
{
    auto it = std::find_if(_clients.begin(), _clients.end(), [id](const Client& c) { return c.id == id; });
    if (it != _clients.end())
        it->handler = nullptr; // erased after the tick that may be running it
    if (!_ticking)
        std::erase_if(_clients, [](const Client& c) { return !c.handler; });
}

void AnimationTicker::start(ClientId id)
{
    for (Client& client : _clients) {
        if (client.id == id && client.handler) {
            client.running = true;
            ensureFrameTimer();
            return;
        }
    }
}

bool AnimationTicker::isRunning(ClientId id) const
{
    return std::any_of(_clients.begin(), _clients.end(),
                       [id](const Client& c) { return c.id == id && c.running; });
}

bool AnimationTicker::isTicking() const
{
    return std::any_of(_clients.begin(), _clients.end(),
                       [](const Client& c) { return c.running && c.handler; });
}

void AnimationTicker::ensureFrameTimer()
{
    // A test clock empties the run loop when it is made, which invalidates a timer of an earlier test.
    if (_frameTimer && _frameTimer->isValid())
        return;
    _frameTimer = foundation::Timer::make(kFrameInterval, true, [](foundation::Timer&) { shared().tick(); });
    foundation::RunLoop::main().add(_frameTimer, foundation::RunLoopMode::common);
}

void AnimationTicker::wakeAt(foundation::TimeInterval time)
{
    std::erase_if(_wakeTimers, [](const auto& timer) { return !timer->isValid(); });
    foundation::MonotonicTime fireDate = foundation::toDuration(time);
    // Rounding to nanoseconds may land a hair before `time`; the clients allow for it.
    for (const auto& timer : _wakeTimers) {
        if (timer->fireDate() == fireDate)
            return;
    }
    auto timer = foundation::Timer::make(fireDate, 0, false, [](foundation::Timer&) { shared().tick(); });
    foundation::RunLoop::main().add(timer, foundation::RunLoopMode::common);
    _wakeTimers.push_back(std::move(timer));
}

void AnimationTicker::tick()
{
    if (_ticking)
        return; // a handler ran a nested loop; its frames are this one's
    _ticking = true;
    foundation::TimeInterval now = foundation::currentMediaTime();
    // Index loop: a handler may add clients.
    for (std::size_t i = 0; i < _clients.size(); ++i) {
        if (!_clients[i].running || !_clients[i].handler)
            continue;
        Handler handler = _clients[i].handler; // the call may remove the client
        bool more = handler(now);
        if (i < _clients.size() && _clients[i].handler && !more)
            _clients[i].running = false;
    }
    std::erase_if(_clients, [](const Client& c) { return !c.handler; });
    _ticking = false;
    if (!isTicking() && _frameTimer) {
        _frameTimer->invalidate();
        _frameTimer.reset();
    }
}

} // namespace kit
