#include "app/services/WeakTimer.h"

#include "platform/foundation/Timer.h"

namespace app {

void WeakTimer::invoke(foundation::Timer& timer)
{
    if (!_invocation())
        timer.invalidate();
}

std::shared_ptr<foundation::Timer> WeakTimer::schedule(foundation::TimeInterval interval, bool repeats,
                                                       std::shared_ptr<WeakTimer> weakTimer)
{
    // The timer's block owns the WeakTimer, and the WeakTimer does not hold the timer: the block gets it
    // as its argument, so there is no cycle to break.
    return foundation::Timer::scheduledTimer(
        interval, repeats,
        [weakTimer = std::move(weakTimer)](foundation::Timer& timer) { weakTimer->invoke(timer); });
}

} // namespace app
