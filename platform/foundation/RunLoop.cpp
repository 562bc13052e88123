#include "platform/foundation/RunLoop.h"

#include "platform/foundation/Fatal.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/Timer.h"

#include <glib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace foundation {

namespace {

constexpr unsigned modeMask(RunLoopMode mode)
{
    switch (mode) {
    case RunLoopMode::defaultMode:
        return 1u;
    case RunLoopMode::eventTracking:
        return 2u;
    case RunLoopMode::modalPanel:
        return 4u;
    case RunLoopMode::common:
        return 7u;
    }
    return 0u;
}

std::atomic<TestClock*> gTestClock{nullptr};

// A loop that keeps finding work at the same instant is a fault of the code under test, not a reason
// to hang the test run.
constexpr int kMaximumTurnsWithoutWaiting = 1'000'000;

} // namespace

class RunLoop::Impl {
public:
    struct TimerKey {
        MonotonicTime date;
        std::uint64_t sequence;
        auto operator<=>(const TimerKey&) const = default;
    };

    // Blocks: any thread.
    std::mutex blocksMutex;
    std::condition_variable blocksPosted;
    std::deque<std::function<void()>> blocks;

    // Everything below: main thread only.
    std::map<TimerKey, std::shared_ptr<Timer>> timers;
    std::uint64_t nextSequence = 1;
    std::vector<RunLoopMode> modeStack;
    bool stopRequested = false;
    bool stoppingAll = false;
    std::vector<std::pair<ObserverId, std::function<void()>>> observers;
    ObserverId nextObserverId = 1;
    bool runningObservers = false;
    GSource* source = nullptr;

    RunLoopMode currentMode() const
    {
        return modeStack.empty() ? RunLoopMode::defaultMode : modeStack.back();
    }

    bool hasBlocks()
    {
        std::lock_guard lock(blocksMutex);
        return !blocks.empty();
    }

    std::optional<MonotonicTime> nextTimerDate(RunLoopMode mode) const
    {
        for (const auto& [key, timer] : timers) {
            if (timer->_modes & modeMask(mode))
                return key.date;
        }
        return std::nullopt;
    }

    bool hasDueWork(RunLoopMode mode, MonotonicTime now)
    {
        if (hasBlocks())
            return true;
        auto next = nextTimerDate(mode);
        return next && *next <= now;
    }

    void insertTimer(const std::shared_ptr<Timer>& timer)
    {
        timers.emplace(TimerKey{timer->_fireDate, timer->_sequence}, timer);
    }

    void eraseTimer(const Timer& timer) { timers.erase(TimerKey{timer._fireDate, timer._sequence}); }

    // An exception that escapes a timer or a block ends the program here, through std::terminate (and
    // so with a crash report), instead of unwinding through the loop and whatever runs it.
    template <typename Block> static void endingOnException(Block&& block) noexcept { block(); }

    // Fires the timers due now (those scheduled before this turn began), then runs the blocks queued
    // before this turn began. Returns how many it ran.
    int runTurn(RunLoopMode mode, MonotonicTime now)
    {
        int ran = 0;
        const std::uint64_t sequenceLimit = nextSequence;
        for (;;) {
            std::shared_ptr<Timer> due;
            for (const auto& [key, timer] : timers) {
                if (key.date > now)
                    break;
                if ((timer->_modes & modeMask(mode)) && key.sequence < sequenceLimit) {
                    due = timer;
                    break;
                }
            }
            if (!due)
                break;
            eraseTimer(*due);
            if (due->_repeats) {
                // Keep to the original grid, skipping fire dates already missed.
                const auto interval = toDuration(due->_interval);
                auto next = due->_fireDate + interval;
                if (next <= now)
                    next += interval * ((now - next) / interval + 1);
                due->_fireDate = next;
                insertTimer(due);
            }
            endingOnException([&due] { due->fire(); });
            ++ran;
        }

        std::deque<std::function<void()>> turnBlocks;
        {
            std::lock_guard lock(blocksMutex);
            turnBlocks.swap(blocks);
        }
        for (auto& block : turnBlocks) {
            endingOnException(block);
            ++ran;
        }
        return ran;
    }

    void runObservers()
    {
        if (runningObservers)
            return;
        runningObservers = true;
        // Observers may add or remove observers while they run: walk a snapshot of the ids.
        std::vector<ObserverId> ids;
        ids.reserve(observers.size());
        for (const auto& entry : observers)
            ids.push_back(entry.first);
        for (ObserverId id : ids) {
            for (auto& [observerId, observer] : observers) {
                if (observerId == id) {
                    auto call = observer;
                    call();
                    break;
                }
            }
        }
        runningObservers = false;
    }

    // Runs turns and observers until nothing is due at the current time.
    int runUntilIdle(RunLoopMode mode, MonotonicTime now)
    {
        int ran = 0;
        for (int turns = 0;; ++turns) {
            if (turns > kMaximumTurnsWithoutWaiting)
                fatalError("The run loop keeps finding work and never becomes idle");
            int turnRan = runTurn(mode, now);
            ran += turnRan;
            if (turnRan == 0) {
                runObservers();
                if (!hasDueWork(mode, now))
                    return ran;
            }
        }
    }

    // Drops every timer and queued block, for a test clock taking over or handing back the loop.
    void clear()
    {
        for (auto& [key, timer] : timers) {
            timer->_valid = false;
            timer->_runLoop = nullptr;
            timer->_modes = 0;
        }
        auto dropped = std::move(timers);
        timers.clear();
        std::deque<std::function<void()>> droppedBlocks;
        {
            std::lock_guard lock(blocksMutex);
            droppedBlocks.swap(blocks);
        }
        modeStack.clear();
        stopRequested = false;
        stoppingAll = false;
    }

    // GLib source that runs the loop's turns inside the default main context.
    struct Source {
        GSource base;
        RunLoop::Impl* impl;
    };

    static gboolean prepare(GSource* source, gint* timeout)
    {
        auto& impl = *reinterpret_cast<Source*>(source)->impl;
        const auto mode = impl.currentMode();
        const auto now = monotonicNow();
        if (!impl.hasDueWork(mode, now)) {
            impl.runObservers(); // the loop is about to wait
        }
        if (impl.hasDueWork(mode, now)) {
            *timeout = 0;
            return TRUE;
        }
        if (auto next = impl.nextTimerDate(mode)) {
            const auto wait = std::chrono::duration<double, std::milli>(*next - now).count();
            *timeout = static_cast<gint>(std::clamp(std::ceil(wait), 0.0, 24.0 * 3600 * 1000));
        } else {
            *timeout = -1;
        }
        return FALSE;
    }

    static gboolean check(GSource* source)
    {
        auto& impl = *reinterpret_cast<Source*>(source)->impl;
        return impl.hasDueWork(impl.currentMode(), monotonicNow());
    }

    static gboolean dispatch(GSource* source, GSourceFunc, gpointer)
    {
        auto& impl = *reinterpret_cast<Source*>(source)->impl;
        impl.runTurn(impl.currentMode(), monotonicNow());
        return G_SOURCE_CONTINUE;
    }

    void ensureSource()
    {
        if (source)
            return;
        static GSourceFuncs funcs = {prepare, check, dispatch, nullptr, nullptr, nullptr};
        source = g_source_new(&funcs, sizeof(Source));
        reinterpret_cast<Source*>(source)->impl = this;
        g_source_set_can_recurse(source, TRUE); // blocks may run nested loops (menus, modal panels)
        g_source_set_name(source, "corvana run loop");
        g_source_attach(source, g_main_context_default());
    }
};

RunLoop::RunLoop()
    : _impl(std::make_unique<Impl>())
{
}
RunLoop::~RunLoop() = default;

RunLoop& RunLoop::main()
{
    static auto* mainLoop = new RunLoop; // lives to the end of the process: blocks may arrive at exit
    return *mainLoop;
}

RunLoop& RunLoop::current()
{
    precondition(isMainThread(),
                 "RunLoop::current() called off the main thread; only the main thread has a run loop");
    return main();
}

RunLoopMode RunLoop::currentMode() const
{
    return _impl->currentMode();
}

void RunLoop::add(const std::shared_ptr<Timer>& timer, RunLoopMode mode)
{
    precondition(isMainThread(), "timers are scheduled on the main thread");
    if (!timer || !timer->_valid)
        return;
    precondition(timer->_runLoop == nullptr || timer->_runLoop == this, "a timer belongs to one run loop");
    if (timer->_runLoop == nullptr) {
        timer->_runLoop = this;
        timer->_sequence = _impl->nextSequence++;
        _impl->insertTimer(timer);
    }
    timer->_modes |= modeMask(mode);
    wakeUp();
}

void RunLoop::perform(std::function<void()> block)
{
    {
        std::lock_guard lock(_impl->blocksMutex);
        _impl->blocks.push_back(std::move(block));
    }
    _impl->blocksPosted.notify_all();
    wakeUp();
}

void RunLoop::run()
{
    runMode(RunLoopMode::defaultMode, std::nullopt);
}

bool RunLoop::runMode(RunLoopMode mode, std::optional<MonotonicTime> limit)
{
    precondition(isMainThread(), "the run loop runs on the main thread");
    precondition(mode != RunLoopMode::common, "a run loop runs in one mode, not in the common modes");
    auto& impl = *_impl;
    impl.modeStack.push_back(mode);
    impl.stopRequested = false;
    bool couldWake = true;

    if (TestClock* clock = gTestClock.load()) {
        for (;;) {
            impl.runUntilIdle(mode, clock->now());
            if (impl.stopRequested || impl.stoppingAll)
                break;
            auto next = impl.nextTimerDate(mode);
            if (!next) {
                if (limit && *limit > clock->now())
                    clock->setNow(*limit);
                couldWake = limit.has_value();
                break;
            }
            if (limit && *next > *limit) {
                clock->setNow(std::max(clock->now(), *limit));
                impl.runUntilIdle(mode, clock->now());
                break;
            }
            clock->setNow(std::max(clock->now(), *next));
        }
    } else {
        impl.ensureSource();
        // The limit source only wakes the loop; the clock decides when the limit has passed.
        GSource* limitSource = nullptr;
        if (limit) {
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*limit - monotonicNow());
            limitSource = g_timeout_source_new(static_cast<guint>(std::max<long long>(0, wait.count())));
            g_source_set_callback(
                limitSource, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr, nullptr);
            g_source_attach(limitSource, g_main_context_default());
        }
        while (!impl.stopRequested && !impl.stoppingAll && !(limit && monotonicNow() >= *limit))
            g_main_context_iteration(g_main_context_default(), TRUE);
        if (limitSource) {
            g_source_destroy(limitSource);
            g_source_unref(limitSource);
        }
    }

    impl.stopRequested = false;
    impl.modeStack.pop_back();
    if (impl.modeStack.empty())
        impl.stoppingAll = false;
    return couldWake;
}

void RunLoop::stop()
{
    _impl->stopRequested = true;
    wakeUp();
}

void RunLoop::stopAll()
{
    _impl->stoppingAll = !_impl->modeStack.empty();
    wakeUp();
}

bool RunLoop::isStoppingAll() const
{
    return _impl->stoppingAll;
}

RunLoop::ObserverId RunLoop::addObserver(std::function<void()> observer)
{
    const ObserverId id = _impl->nextObserverId++;
    _impl->observers.emplace_back(id, std::move(observer));
    return id;
}

void RunLoop::removeObserver(ObserverId id)
{
    auto& observers = _impl->observers;
    std::erase_if(observers, [id](const auto& entry) { return entry.first == id; });
}

void RunLoop::wakeUp()
{
    if (gTestClock.load())
        return; // the test clock runs blocks when the test asks; `runUntil` waits on the condition
    g_main_context_wakeup(g_main_context_default());
}

MonotonicTime RunLoop::now() const
{
    return monotonicNow();
}

// Timer

Timer::Timer(MonotonicTime fireDate, TimeInterval interval, bool repeats, Block block)
    // A repeating timer with no interval would fire endlessly; the platform uses a tenth of a millisecond.
    : _fireDate(fireDate)
    , _interval(repeats && interval <= 0 ? 0.0001 : interval)
    , _repeats(repeats)
    , _block(std::move(block))
{
}

std::shared_ptr<Timer> Timer::make(TimeInterval interval, bool repeats, Block block)
{
    return std::make_shared<Timer>(monotonicNow() + toDuration(std::max(0.0, interval)), interval, repeats,
                                   std::move(block));
}

std::shared_ptr<Timer> Timer::make(MonotonicTime fireDate, TimeInterval interval, bool repeats, Block block)
{
    return std::make_shared<Timer>(fireDate, interval, repeats, std::move(block));
}

std::shared_ptr<Timer> Timer::scheduledTimer(TimeInterval interval, bool repeats, Block block)
{
    auto timer = make(interval, repeats, std::move(block));
    RunLoop::current().add(timer, RunLoopMode::defaultMode);
    return timer;
}

void Timer::fire()
{
    if (!_valid)
        return;
    auto keepAlive = shared_from_this();
    // The block may invalidate this timer, which drops the block: call a moved-out copy.
    auto block = std::move(_block);
    if (block)
        block(*this);
    if (_valid && !_block)
        _block = std::move(block);
    if (!_repeats)
        invalidate();
}

void Timer::invalidate()
{
    if (!_valid)
        return;
    _valid = false;
    if (_runLoop) {
        _runLoop->impl().eraseTimer(*this);
        _runLoop = nullptr;
    }
    _modes = 0;
    _block = nullptr; // a timer lets go of what its block captured once it is invalid
}

void Timer::setFireDate(MonotonicTime fireDate)
{
    if (!_valid)
        return;
    if (_runLoop) {
        auto self = shared_from_this();
        _runLoop->impl().eraseTimer(*this);
        _fireDate = fireDate;
        _runLoop->impl().insertTimer(self);
        _runLoop->wakeUp();
    } else {
        _fireDate = fireDate;
    }
}

// Clocks

MonotonicTime monotonicNow()
{
    if (TestClock* clock = gTestClock.load())
        return MonotonicTime(clock->_nowNanoseconds.load());
    return std::chrono::duration_cast<MonotonicTime>(std::chrono::steady_clock::now().time_since_epoch());
}

WallTime wallClockNow()
{
    if (TestClock* clock = gTestClock.load())
        return WallTime(clock->_nowNanoseconds.load() + clock->_wallOffsetNanoseconds.load());
    return std::chrono::duration_cast<WallTime>(std::chrono::system_clock::now().time_since_epoch());
}

// TestClock

TestClock::TestClock()
{
    precondition(isMainThread(), "a test clock drives the main run loop from the main thread");
    precondition(gTestClock.load() == nullptr, "only one test clock at a time");
    // Virtual time starts well away from zero, so that "a while ago" is still a positive time.
    const long long start =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::hours(1)).count();
    _nowNanoseconds = start;
    _wallOffsetNanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count() -
                             start;
    RunLoop::main().impl().clear();
    gTestClock = this;
}

TestClock::~TestClock()
{
    RunLoop::main().impl().clear();
    gTestClock = nullptr;
}

MonotonicTime TestClock::now() const
{
    return MonotonicTime(_nowNanoseconds.load());
}

void TestClock::setNow(MonotonicTime now)
{
    _nowNanoseconds = now.count();
}

void TestClock::setWallClock(WallTime wallTime)
{
    _wallOffsetNanoseconds = wallTime.count() - _nowNanoseconds.load();
}

int TestClock::runUntilIdle(RunLoopMode mode)
{
    auto& impl = RunLoop::main().impl();
    impl.modeStack.push_back(mode);
    int ran = impl.runUntilIdle(mode, now());
    impl.modeStack.pop_back();
    return ran;
}

void TestClock::advance(std::chrono::nanoseconds duration, RunLoopMode mode)
{
    auto& impl = RunLoop::main().impl();
    const MonotonicTime target = now() + duration;
    impl.modeStack.push_back(mode);
    for (;;) {
        impl.runUntilIdle(mode, now());
        auto next = impl.nextTimerDate(mode);
        if (!next || *next > target)
            break;
        setNow(std::max(now(), *next));
    }
    setNow(std::max(now(), target));
    impl.runUntilIdle(mode, now());
    impl.modeStack.pop_back();
}

bool TestClock::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    auto& impl = RunLoop::main().impl();
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        runUntilIdle();
        if (done())
            return true;
        std::unique_lock lock(impl.blocksMutex);
        if (!impl.blocksPosted.wait_until(lock, deadline, [&] { return !impl.blocks.empty(); })) {
            lock.unlock();
            runUntilIdle();
            return done();
        }
    }
}

} // namespace foundation
