#include "platform/foundation/Timer.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TestClock.h"

#include <gtest/gtest.h>

#include <memory>

using namespace foundation;
using namespace std::chrono_literals;

TEST(TimerTest, OneShotFiresOnceAndInvalidatesItself)
{
    TestClock clock;
    int fired = 0;
    auto timer = Timer::scheduledTimer(1.0, false, [&](Timer&) { ++fired; });
    clock.advance(999);
    EXPECT_EQ(fired, 0);
    clock.advance(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->isValid());
    clock.advance(5000);
    EXPECT_EQ(fired, 1);
}

TEST(TimerTest, RepeatingKeepsItsGridAndSkipsMissedFireDates)
{
    TestClock clock;
    const auto start = clock.now();
    std::vector<std::chrono::milliseconds> fireTimes;
    auto timer = Timer::scheduledTimer(0.1, true, [&](Timer&) {
        fireTimes.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(monotonicNow() - start));
    });
    clock.advance(350);
    EXPECT_EQ(fireTimes, (std::vector<std::chrono::milliseconds>{100ms, 200ms, 300ms}));

    // The loop was busy in another mode for a while: one late firing, then back on the grid.
    fireTimes.clear();
    clock.advance(500, RunLoopMode::eventTracking);
    clock.advance(160);
    EXPECT_EQ(fireTimes, (std::vector<std::chrono::milliseconds>{850ms, 900ms, 1000ms}));
    timer->invalidate();
    clock.advance(1000);
    EXPECT_EQ(fireTimes.size(), 3u);
}

TEST(TimerTest, InvalidateFromItsOwnBlockAndReleaseOfWhatItHeld)
{
    TestClock clock;
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watch = held;
    int fired = 0;
    Timer::scheduledTimer(0.1, true, [&, held = std::move(held)](Timer& timer) {
        ++fired;
        if (fired == 2)
            timer.invalidate();
    });
    clock.advance(1000);
    EXPECT_EQ(fired, 2);
    EXPECT_TRUE(watch.expired()) << "an invalid timer lets go of its block";
}

TEST(TimerTest, FireDateCanMoveAndTimersWithEqualDatesKeepTheirOrder)
{
    TestClock clock;
    std::vector<int> order;
    auto first = Timer::scheduledTimer(0.2, false, [&](Timer&) { order.push_back(1); });
    Timer::scheduledTimer(0.2, false, [&](Timer&) { order.push_back(2); });
    auto third = Timer::scheduledTimer(0.5, false, [&](Timer&) { order.push_back(3); });
    third->setFireDate(clock.now() + 100ms);
    clock.advance(300);
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
}

TEST(TimerTest, ManualFireAndAnUnscheduledTimer)
{
    TestClock clock;
    int fired = 0;
    auto repeating = Timer::scheduledTimer(10, true, [&](Timer&) { ++fired; });
    repeating->fire();
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(repeating->isValid());

    auto unscheduled = Timer::make(0.01, false, [&](Timer&) { ++fired; });
    clock.advance(100);
    EXPECT_EQ(fired, 1) << "a timer fires only once it is added to a run loop";
    unscheduled->setTolerance(900);
    RunLoop::main().add(unscheduled, RunLoopMode::common);
    clock.runUntilIdle(RunLoopMode::eventTracking);
    EXPECT_EQ(fired, 2) << "an overdue timer fires on the next turn";
    EXPECT_EQ(unscheduled->tolerance(), 900);
}
