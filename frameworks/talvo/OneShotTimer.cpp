#include "frameworks/talvo/OneShotTimer.h"

#include "platform/foundation/Timer.h"

namespace talvo::detail {

OneShotTimer::~OneShotTimer()
{
    cancel();
}

void OneShotTimer::start(int milliseconds, std::function<void()> block)
{
    cancel();
    _timer = foundation::Timer::scheduledTimer(static_cast<double>(milliseconds) / 1000.0, false,
                                               [block = std::move(block)](foundation::Timer&) { block(); });
}

void OneShotTimer::cancel()
{
    if (_timer) {
        _timer->invalidate();
        _timer.reset();
    }
}

bool OneShotTimer::isPending() const
{
    return _timer && _timer->isValid();
}

} // namespace talvo::detail
