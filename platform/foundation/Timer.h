#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Time.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace foundation {

// A timer of the main run loop. A scheduled timer is kept by its run loop until it is invalidated; a
// one-shot timer invalidates itself after it fires. A repeating timer that fell behind fires once and
// then keeps to its original grid of fire dates, skipping the ones it missed.
//
// The block is what the timer keeps alive: capture a strong reference to keep a target, a weak one
// (see `WeakTimer`) to let it go.
class Timer final : public std::enable_shared_from_this<Timer> {
public:
    using Block = std::function<void(Timer&)>;

    // A timer that fires `interval` seconds from now, not yet scheduled.
    static std::shared_ptr<Timer> make(TimeInterval interval, bool repeats, Block block);
    // A timer that first fires at `fireDate` (monotonic), then every `interval` when it repeats.
    static std::shared_ptr<Timer> make(MonotonicTime fireDate, TimeInterval interval, bool repeats,
                                       Block block);

    // A timer scheduled on the current run loop in the default mode.
    static std::shared_ptr<Timer> scheduledTimer(TimeInterval interval, bool repeats, Block block);

    // Fires now: runs the block, and invalidates a one-shot timer. Does not move a repeating timer's
    // schedule.
    void fire();
    void invalidate();
    bool isValid() const { return _valid; }

    MonotonicTime fireDate() const { return _fireDate; }
    // Moves the next fire date of a valid timer.
    void setFireDate(MonotonicTime fireDate);
    TimeInterval timeInterval() const { return _interval; }
    bool repeats() const { return _repeats; }

    // How late the timer may fire, which lets the system group wake-ups. Fired on time here.
    TimeInterval tolerance() const { return _tolerance; }
    void setTolerance(TimeInterval tolerance) { _tolerance = tolerance; }

    Timer(MonotonicTime fireDate, TimeInterval interval, bool repeats, Block block);

private:
    friend class RunLoop;
    MonotonicTime _fireDate;
    TimeInterval _interval;
    TimeInterval _tolerance = 0;
    bool _repeats;
    bool _valid = true;
    Block _block;
    RunLoop* _runLoop = nullptr;
    unsigned _modes = 0;         // bit per mode the timer is scheduled in
    std::uint64_t _sequence = 0; // orders timers with equal fire dates by scheduling
};

} // namespace foundation
