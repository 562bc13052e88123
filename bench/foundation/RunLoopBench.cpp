/*
 * Times the main queue and one-shot timers under a test clock, so the figures hold no real waiting
 * for deadlines. An iteration first schedules its work and then has the clock run it, so both
 * scheduling and firing are timed.
 */
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/Timer.h"

#include <benchmark/benchmark.h>

using namespace foundation;

// Posting 100,000 blocks to the main queue and running them.
static void BM_MainQueueBlocks(benchmark::State& state)
{
    TestClock clock;
    const int count = static_cast<int>(state.range(0));
    // One round of 100,000 blocks adds 4,999,950,000, more than 32 bits hold.
    long long sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i)
            DispatchQueue::main().async([&sum, i] { sum += i; });
        clock.runUntilIdle();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MainQueueBlocks)->Arg(100'000)->Unit(benchmark::kMillisecond);

// 10,000 one-shot timers at distinct times, fired in order on the test clock.
static void BM_TimersInOrder(benchmark::State& state)
{
    TestClock clock;
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        int fired = 0;
        // Scheduled latest first: for 10,000 timers the delays go from 10.0 down to 0.001, so the
        // firing order is the reverse of the insertion order.
        for (int i = 0; i < count; ++i)
            Timer::scheduledTimer((count - i) * 0.001, false, [&fired](Timer&) { ++fired; });
        clock.advance(count + 1);
        if (fired != count)
            state.SkipWithError("timers did not all fire");
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TimersInOrder)->Arg(10'000)->Unit(benchmark::kMillisecond);
