#pragma once

#include "platform/foundation/Time.h"

#include <functional>
#include <memory>
#include <utility>

namespace foundation {
class Timer;
}

namespace app {

// A scheduled timer whose firing calls a method of a target that it does not keep alive. At the first
// firing after the target has gone, the timer invalidates itself instead, and with it this object.
//
// The timer keeps the `WeakTimer` alive while it is scheduled; nothing keeps the target alive. Callers
// keep the returned timer in a field and may invalidate it themselves. Like every timer of the run loop
// it fires only while the loop runs in its default mode (not during event tracking).
class WeakTimer final {
public:
    // Schedules a timer on the current run loop in its default mode that calls `selector` on `target`
    // every `interval` seconds (once, unless `repeats`).
    template <typename Target>
    static std::shared_ptr<foundation::Timer> scheduledTimer(foundation::TimeInterval interval,
                                                             const std::shared_ptr<Target>& target,
                                                             void (Target::*selector)(), bool repeats)
    {
        std::weak_ptr<Target> weakTarget = target;
        return schedule(interval, repeats, std::make_shared<WeakTimer>([weakTarget, selector] {
                            auto strong = weakTarget.lock();
                            if (!strong)
                                return false;
                            (strong.get()->*selector)();
                            return true;
                        }));
    }

    // Calls the target's method when the target exists and returns true; false when it is gone.
    using Invocation = std::function<bool()>;
    explicit WeakTimer(Invocation invocation)
        : _invocation(std::move(invocation))
    {
    }

    // The timer's action: performs the method on the target, or invalidates `timer` when the target is
    // gone.
    void invoke(foundation::Timer& timer);

private:
    static std::shared_ptr<foundation::Timer> schedule(foundation::TimeInterval interval, bool repeats,
                                                       std::shared_ptr<WeakTimer> weakTimer);

    Invocation _invocation;
};

} // namespace app
