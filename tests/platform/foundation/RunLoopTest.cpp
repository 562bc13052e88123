#include "platform/foundation/RunLoop.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/Timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace foundation;
using namespace std::chrono_literals;

TEST(RunLoopTest, MainQueueBlocksRunInOrderOnTheNextTurn)
{
    TestClock clock;
    std::vector<int> order;
    DispatchQueue::main().async([&] {
        order.push_back(1);
        // Queued while a block runs: runs after the blocks already queued.
        DispatchQueue::main().async([&] { order.push_back(4); });
    });
    DispatchQueue::main().async([&] { order.push_back(2); });
    DispatchQueue::main().async([&] { order.push_back(3); });
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(clock.runUntilIdle(), 4);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST(RunLoopTest, DelayedBlocksRunAtTheirTimeInOrderOfDeadline)
{
    TestClock clock;
    std::vector<std::string> order;
    DispatchQueue::main().asyncAfter(0.5, [&] { order.push_back("0.5 s"); });
    DispatchQueue::main().asyncAfter(0.1, [&] { order.push_back("0.1 s"); });
    DispatchQueue::main().asyncAfter(0.1, [&] { order.push_back("0.1 s again"); });
    DispatchQueue::main().asyncAfter(0.0000001, [&] { order.push_back("one turn"); });

    clock.runUntilIdle();
    EXPECT_TRUE(order.empty()) << "100 ns is still in the future";
    clock.advance(99);
    EXPECT_EQ(order, (std::vector<std::string>{"one turn"}));
    clock.advance(1);
    EXPECT_EQ(order, (std::vector<std::string>{"one turn", "0.1 s", "0.1 s again"}));
    clock.advance(400);
    EXPECT_EQ(order.back(), "0.5 s");
}

TEST(RunLoopTest, TimersSeeTheirOwnFireDateAsTheTime)
{
    TestClock clock;
    const auto start = clock.now();
    std::vector<std::chrono::milliseconds> seen;
    for (int delay : {300, 100, 200})
        Timer::scheduledTimer(delay / 1000.0, false, [&](Timer&) {
            seen.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(monotonicNow() - start));
        });
    clock.advance(1000);
    EXPECT_EQ(seen, (std::vector<std::chrono::milliseconds>{100ms, 200ms, 300ms}));
    EXPECT_EQ(clock.now() - start, 1000ms);
}

TEST(RunLoopTest, DefaultModeTimersWaitWhileTheLoopTracksEvents)
{
    TestClock clock;
    std::vector<std::string> fired;
    Timer::scheduledTimer(0.1, false, [&](Timer&) { fired.push_back("default"); });
    auto common = Timer::make(0.1, false, [&](Timer&) { fired.push_back("common"); });
    RunLoop::main().add(common, RunLoopMode::common);
    DispatchQueue::main().asyncAfter(0.05, [&] { fired.push_back("main queue"); });

    // A menu tracks the mouse for half a second.
    clock.advance(500, RunLoopMode::eventTracking);
    EXPECT_EQ(fired, (std::vector<std::string>{"main queue", "common"}));
    clock.runUntilIdle(RunLoopMode::defaultMode);
    EXPECT_EQ(fired, (std::vector<std::string>{"main queue", "common", "default"}));
}

TEST(RunLoopTest, NestedRunModeReturnsAtItsLimitOrWhenStopped)
{
    TestClock clock;
    std::vector<std::string> events;
    Timer::scheduledTimer(0.1, false, [&](Timer&) {
        events.push_back("enter tracking");
        // A menu opened by the timer runs the loop in the tracking mode until it is dismissed.
        auto dismiss = Timer::make(0.2, false, [&](Timer&) {
            events.push_back("dismiss");
            RunLoop::main().stop();
        });
        RunLoop::main().add(dismiss, RunLoopMode::eventTracking);
        EXPECT_TRUE(RunLoop::main().runMode(RunLoopMode::eventTracking, std::nullopt));
        EXPECT_EQ(RunLoop::main().currentMode(), RunLoopMode::defaultMode);
        events.push_back("left tracking");
    });
    clock.advance(1000);
    EXPECT_EQ(events, (std::vector<std::string>{"enter tracking", "dismiss", "left tracking"}));

    const auto before = clock.now();
    EXPECT_TRUE(RunLoop::main().runMode(RunLoopMode::defaultMode, before + 250ms));
    EXPECT_EQ(clock.now() - before, 250ms);
}

TEST(RunLoopTest, ObserversRunWhenTheLoopIsAboutToWait)
{
    TestClock clock;
    std::vector<std::string> events;
    auto id = RunLoop::main().addObserver([&] { events.push_back("about to wait"); });
    DispatchQueue::main().async([&] { events.push_back("block"); });
    clock.runUntilIdle();
    EXPECT_EQ(events, (std::vector<std::string>{"block", "about to wait"}));
    RunLoop::main().removeObserver(id);
    events.clear();
    clock.runUntilIdle();
    EXPECT_TRUE(events.empty());
}

TEST(RunLoopTest, BlocksPostedFromOtherThreadsRunOnTheMainThread)
{
    TestClock clock;
    DispatchQueue background("com.corvananet.Zelk.test");
    bool ranOnMain = false;
    bool done = false;
    background.async([&] {
        DispatchQueue::main().async([&] {
            ranOnMain = DispatchQueue::currentLabel() == "com.apple.main-thread";
            done = true;
        });
    });
    EXPECT_TRUE(clock.runUntil([&] { return done; }));
    EXPECT_TRUE(ranOnMain);
}

TEST(RunLoopTest, WallClockFollowsVirtualTime)
{
    TestClock clock;
    clock.setWallClock(WallTime(1'700'000'000s));
    clock.advance(1500);
    EXPECT_EQ(wallClockNow(), WallTime(1'700'000'001'500ms));
}

// The real-time driver, over the GLib main context the toolkit shares.
TEST(RunLoopRealTimeTest, RunsTimersAndBlocksAndStops)
{
    std::vector<std::string> events;
    // The loop stops once all three have arrived, whatever order the machine's load gives the two
    // that race (the background thread's post and the delayed block).
    auto record = [&](std::string event) {
        events.push_back(std::move(event));
        if (events.size() == 3)
            RunLoop::main().stop();
    };
    const auto start = std::chrono::steady_clock::now();
    DispatchQueue::main().async([&] { record("block"); });
    DispatchQueue::main().asyncAfter(0.02, [&] {
        EXPECT_GE(std::chrono::steady_clock::now() - start, 20ms);
        record("after 20 ms");
    });
    DispatchQueue background("com.corvananet.Zelk.test.realtime");
    background.async([&] { DispatchQueue::main().async([&] { record("from background"); }); });
    auto watchdog = Timer::scheduledTimer(5, false, [](Timer&) { RunLoop::main().stop(); });
    RunLoop::main().run();
    watchdog->invalidate();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events.front(), "block") << "a block queued before the loop runs comes first";
}

TEST(RunLoopRealTimeTest, RunModeReturnsAtItsLimit)
{
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(RunLoop::main().runMode(RunLoopMode::defaultMode, monotonicNow() + 30ms));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 30ms);
}
