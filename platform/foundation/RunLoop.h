#pragma once

#include "platform/foundation/Time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace foundation {

class Timer;

// The modes a run loop runs in. `common` is not a mode of its own: adding a timer for it adds it to
// every mode. Timers in `defaultMode` alone do not fire while the loop runs in `eventTracking` (a
// menu or a drag is being tracked); blocks of the main queue run in every mode.
enum class RunLoopMode { defaultMode, eventTracking, modalPanel, common };

// The main thread's run loop: timers, blocks of the main dispatch queue and observers that run when
// the loop is about to wait (layout and display passes).
//
// In the programs the loop is driven by the GLib main context, so toolkit events, D-Bus and our timers
// share one loop. In tests a `TestClock` drives it on virtual time instead.
//
// Main thread only, except `perform` and `wakeUp`, which any thread may call.
class RunLoop final {
public:
    using ObserverId = std::uint64_t;

    // The main thread's run loop.
    static RunLoop& main();
    // The calling thread's run loop. Only the main thread has one; asking on another thread is a
    // programming error.
    static RunLoop& current();

    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // The mode the innermost running loop runs in; `defaultMode` when the loop is not running.
    RunLoopMode currentMode() const;

    // Schedules a timer in a mode (or, for `common`, in every mode). Adding a timer again for another
    // mode adds that mode. The run loop keeps the timer until it is invalidated.
    void add(const std::shared_ptr<Timer>& timer, RunLoopMode mode);

    // Queues a block for the next turn of the loop, in every mode, in FIFO order. Any thread.
    void perform(std::function<void()> block);

    // Runs the loop in the default mode until `stop()`.
    void run();
    // Runs the loop in `mode` until `limit` (monotonic) or `stop()`. Calls nest: a block or timer may
    // run the loop again, in another mode, as a menu does while it tracks the mouse. Returns false when
    // the loop had nothing that could ever wake it.
    bool runMode(RunLoopMode mode, std::optional<MonotonicTime> limit);
    // Makes the innermost `run`/`runMode` return after the current turn.
    void stop();
    // Makes every running `run`/`runMode`, nested or not, return after the current turn, and any loop
    // started meanwhile return at once: the program is leaving its loop. Once the outermost loop has
    // returned, loops run normally again.
    void stopAll();
    // From `stopAll` until the outermost loop has returned. A nested loop that waits for something (a
    // tracking loop, a modal panel) ends on it instead of waiting for what will not come.
    bool isStoppingAll() const;

    // Observers run, in the order added, each time the loop is about to wait for work.
    ObserverId addObserver(std::function<void()> observer);
    void removeObserver(ObserverId id);

    // Wakes a waiting loop. Any thread.
    void wakeUp();

    // The loop's clock: virtual under a test clock, else the monotonic clock.
    MonotonicTime now() const;

    class Impl;
    Impl& impl() { return *_impl; }

private:
    RunLoop();
    ~RunLoop();
    std::unique_ptr<Impl> _impl;
};

} // namespace foundation
