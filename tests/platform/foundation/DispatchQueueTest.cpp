/*
 * Checks the order, concurrency, delay and lifetime rules of DispatchQueue with blocks that write
 * to locals captured by reference. Those locals live on the test's stack, so a test waits for its
 * blocks through a sync call, a future or a counter before it reads results or returns. Several
 * waits are bounded at five seconds, so a lost block shows up there as a failed expectation
 * instead of a hang.
 */
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using namespace foundation;
using namespace std::chrono_literals;

TEST(DispatchQueueTest, SerialQueueRunsBlocksOneAtATimeInOrderOffTheMainThread)
{
    DispatchQueue queue("com.corvananet.Zelk.bufferDelegates");
    std::vector<int> order;
    // Overlap probe: fetch_add returns the value before the addition, so a block that starts while
    // another sits between its add and its sub reads 1 and records the overlap.
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    std::atomic<bool> onMain{false};
    for (int i = 0; i < 200; ++i) {
        queue.async([&, i] {
            if (running.fetch_add(1) != 0)
                overlapped = true;
            if (isMainThread())
                onMain = true;
            // The vector has no lock: it relies on the serial queue running one block at a time,
            // and the test reads it after the sync below.
            order.push_back(i);
            running.fetch_sub(1);
        });
    }
    std::string label;
    // On a serial queue this block waits behind the 200 earlier ones, so the return of sync means
    // they have all run.
    queue.sync([&] { label = DispatchQueue::currentLabel(); });
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(order[i], i);
    EXPECT_FALSE(overlapped);
    EXPECT_FALSE(onMain);
    EXPECT_EQ(label, "com.corvananet.Zelk.bufferDelegates");
}

TEST(DispatchQueueTest, ConcurrentQueueRunsBlocksAtTheSameTime)
{
    DispatchQueue queue("com.corvananet.Zelk.test.concurrent", DispatchQueue::Attributes::concurrent);
    std::promise<void> bothRunning;
    std::atomic<int> arrived{0};
    std::shared_future<void> gate = bothRunning.get_future().share();
    std::atomic<int> finished{0};
    for (int i = 0; i < 2; ++i) {
        queue.async([&] {
            // Just the second arrival reads 1, so the promise is set once; setting it twice would
            // throw.
            if (arrived.fetch_add(1) == 1)
                bothRunning.set_value();
            // Each block waits for the other: only concurrent execution lets both finish.
            gate.wait_for(5s);
            finished.fetch_add(1);
        });
    }
    EXPECT_EQ(gate.wait_for(5s), std::future_status::ready);
    // The gate opens while the blocks still use the captured locals. Counting both finishes keeps
    // the test from returning under them.
    while (finished.load() < 2)
        std::this_thread::sleep_for(1ms);
}

TEST(DispatchQueueTest, BackgroundDelaysRunInDeadlineOrder)
{
    DispatchQueue queue("com.corvananet.Zelk.test.delays");
    std::mutex mutex;
    std::vector<int> order;
    std::promise<void> done;
    const auto start = std::chrono::steady_clock::now();
    // The longer delay is submitted first, so running in submission order would give 2, 1 and
    // fail.
    queue.asyncAfter(0.04, [&] {
        std::lock_guard lock(mutex);
        order.push_back(2);
        done.set_value();
    });
    queue.asyncAfter(0.01, [&] {
        std::lock_guard lock(mutex);
        order.push_back(1);
    });
    ASSERT_EQ(done.get_future().wait_for(5s), std::future_status::ready);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 40ms);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(DispatchQueueTest, QueuedBlocksRunAfterTheQueueIsReleased)
{
    std::promise<void> ran;
    {
        DispatchQueue queue("com.corvananet.Zelk.test.released");
        // The queue object leaves scope without waiting for the 10 ms delay; the promise is
        // declared outside that scope so that it outlives the queue.
        queue.asyncAfter(0.01, [&] { ran.set_value(); });
    }
    EXPECT_EQ(ran.get_future().wait_for(5s), std::future_status::ready);
}

TEST(DispatchQueueTest, GlobalQueuesAndMainSyncFromTheMainThread)
{
    std::promise<bool> offMain;
    DispatchQueue::global(DispatchQueue::QualityOfService::utility).async([&] {
        offMain.set_value(!isMainThread());
    });
    EXPECT_TRUE(offMain.get_future().get());

    bool ran = false;
    // Waiting for the main thread from the main thread would deadlock, so this returns only if the
    // block is run without such a wait.
    DispatchQueue::main().sync([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(DispatchQueue::main().isMainQueue());
}
