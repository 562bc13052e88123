#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Time.h"

#include <atomic>
#include <chrono>
#include <functional>

namespace foundation {

// Drives the main run loop on virtual time while it exists, for deterministic tests. Constructing one
// empties the main run loop (timers, queued blocks and observers of earlier tests); destroying it
// empties it again and gives the loop back to real time.
//
// Nothing runs by itself: `runUntilIdle()` runs what is due now, `advance()` moves time forward and
// runs each timer at its own fire date, in order, with the queued blocks of each turn after it.
class TestClock final {
public:
    TestClock();
    ~TestClock();
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    MonotonicTime now() const;

    // Sets the wall-clock time that corresponds to the current virtual time.
    void setWallClock(WallTime wallTime);

    // Runs queued blocks, due timers and about-to-wait observers until nothing more is due now.
    // Returns the number of blocks and timers it ran.
    int runUntilIdle(RunLoopMode mode = RunLoopMode::defaultMode);

    // Moves virtual time forward, firing every timer due on the way at its own fire date.
    void advance(std::chrono::nanoseconds duration, RunLoopMode mode = RunLoopMode::defaultMode);
    void advance(int milliseconds, RunLoopMode mode = RunLoopMode::defaultMode)
    {
        advance(std::chrono::milliseconds(milliseconds), mode);
    }

    // Waits in real time, at most `timeout`, for blocks that other threads post to the main queue, and
    // runs them, until `done` returns true. Returns `done()`.
    bool runUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

private:
    friend MonotonicTime monotonicNow();
    friend WallTime wallClockNow();
    friend class RunLoop;
    void setNow(MonotonicTime now);
    // Read from any thread: background work may ask the time while the test advances it.
    std::atomic<long long> _nowNanoseconds;
    std::atomic<long long> _wallOffsetNanoseconds;
};

} // namespace foundation
