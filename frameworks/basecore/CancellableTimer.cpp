#include "frameworks/basecore/CancellableTimer.h"

#include "platform/foundation/DispatchQueue.h"

#include <atomic>
#include <mutex>

namespace basecore {

struct CancellableTimer::State {
    std::mutex mutex;
    Callback callback;
    bool cancelled = false;
    bool fired = false;
};

CancellableTimer::CancellableTimer(std::shared_ptr<State> state)
    : _state(std::move(state))
{
}

std::shared_ptr<CancellableTimer> CancellableTimer::runAfter(double seconds, foundation::DispatchQueue& queue,
                                                             Callback callback)
{
    auto state = std::make_shared<State>();
    state->callback = std::move(callback);
    auto fire = [state] {
        Callback callback;
        {
            std::lock_guard lock(state->mutex);
            if (state->cancelled || state->fired)
                return;
            state->fired = true;
            callback = std::move(state->callback);
        }
        callback();
    };
    if (seconds > 0)
        queue.asyncAfter(seconds, std::move(fire));
    else
        queue.async(std::move(fire));
    return std::make_shared<CancellableTimer>(std::move(state));
}

std::shared_ptr<CancellableTimer>
CancellableTimer::runAfterMS(int milliseconds, foundation::DispatchQueue& queue, Callback callback)
{
    return runAfter(milliseconds / 1000.0, queue, std::move(callback));
}

void CancellableTimer::cancel()
{
    Callback dropped;
    std::lock_guard lock(_state->mutex);
    if (_state->fired)
        return;
    _state->cancelled = true;
    // The callback may hold its owner; let it go now rather than when the queue gets to the block.
    dropped = std::move(_state->callback);
}

bool CancellableTimer::isCancelled() const
{
    std::lock_guard lock(_state->mutex);
    return _state->cancelled;
}

bool CancellableTimer::hasFired() const
{
    std::lock_guard lock(_state->mutex);
    return _state->fired;
}

} // namespace basecore
