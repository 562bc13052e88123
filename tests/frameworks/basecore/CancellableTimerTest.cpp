#include "frameworks/basecore/CancellableTimer.h"
#include "frameworks/basecore/Debouncer.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/TestClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace basecore;

TEST(CancellableTimerTest, RunsOnceAfterTheDelayInMillisecondsOrSeconds)
{
    foundation::TestClock clock;
    int milliseconds = 0;
    int seconds = 0;
    auto byMS = CancellableTimer::runAfterMS(100, foundation::DispatchQueue::main(), [&] { ++milliseconds; });
    auto bySeconds = CancellableTimer::runAfter(6.0, foundation::DispatchQueue::main(), [&] { ++seconds; });
    clock.advance(99);
    EXPECT_EQ(milliseconds, 0);
    clock.advance(1);
    EXPECT_EQ(milliseconds, 1);
    EXPECT_TRUE(byMS->hasFired());
    clock.advance(5899);
    EXPECT_EQ(seconds, 0);
    clock.advance(1);
    EXPECT_EQ(seconds, 1);
    clock.advance(10000);
    EXPECT_EQ(milliseconds, 1);
    EXPECT_EQ(seconds, 1);
    byMS->cancel(); // after it ran: nothing happens
    EXPECT_FALSE(byMS->isCancelled());
}

TEST(CancellableTimerTest, CancelBeforeTheDelayStopsItAndMayBeRepeated)
{
    foundation::TestClock clock;
    int calls = 0;
    auto timer = CancellableTimer::runAfter(0.5, foundation::DispatchQueue::main(), [&] { ++calls; });
    clock.advance(499);
    timer->cancel();
    timer->cancel();
    clock.advance(1000);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(timer->isCancelled());
    EXPECT_FALSE(timer->hasFired());
}

TEST(CancellableTimerTest, ZeroOrNegativeDelayRunsAtTheNextTurnNotAtOnce)
{
    foundation::TestClock clock;
    std::vector<std::string> order;
    CancellableTimer::runAfterMS(0, foundation::DispatchQueue::main(), [&] { order.push_back("zero"); });
    CancellableTimer::runAfter(-1, foundation::DispatchQueue::main(), [&] { order.push_back("negative"); });
    order.push_back("caller");
    clock.runUntilIdle();
    EXPECT_EQ(order, (std::vector<std::string>{"caller", "zero", "negative"}));
}

TEST(CancellableTimerTest, DroppingTheTimerDoesNotCallItOff)
{
    foundation::TestClock clock;
    int calls = 0;
    CancellableTimer::runAfterMS(20, foundation::DispatchQueue::main(), [&] { ++calls; });
    clock.advance(20);
    EXPECT_EQ(calls, 1);
}

TEST(DebouncerTest, OneCallAfterABurstWithTheLastArguments)
{
    foundation::TestClock clock;
    std::vector<std::pair<int, std::string>> calls;
    auto debounced = Debouncer::debounce<int, std::string>(
        50, foundation::DispatchQueue::main(),
        [&](int number, std::string text) { calls.emplace_back(number, text); });
    debounced(1, "a");
    clock.advance(10);
    debounced(2, "b");
    clock.advance(20);
    debounced(3, "c"); // at 30 ms: the wait restarts
    clock.advance(49);
    EXPECT_TRUE(calls.empty());
    clock.advance(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(3, std::string("c")));

    debounced(4, "d"); // a second burst makes a second call
    clock.advance(50);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].first, 4);
    clock.advance(500);
    EXPECT_EQ(calls.size(), 2u);
}
