/*
 * Tests the wait for a first meeting, which ends either when a meeting starts or after 5000 ms.
 * The fixture subscribes to the time-out event, and the tests move a test clock and the fake
 * core's meeting state to see which of the two ends the wait.
 */
#include "app/session/FirstTimeMeetingLaunchManager.h"
#include "tests/app/session/SessionFakes.h"

#include "platform/foundation/TestClock.h"

#include <gtest/gtest.h>

namespace {

using clientcore::MeetingState;

class FirstTimeLaunchTest : public ::testing::Test {
protected:
    FirstTimeLaunchTest()
    {
        manager->events().firstTimeMeetingLaunchTimedOut.subscribe(lifetime, [this] { ++timeouts; });
    }
    bool waiting() const { return manager->waitingForFirstTimeMeetingLaunch()->value(); }

    // Declared before the manager, so it exists when the manager is created and outlives it.
    foundation::TestClock clock;
    std::shared_ptr<sessiontest::FakeMeetingJoinManager> core =
        std::make_shared<sessiontest::FakeMeetingJoinManager>();
    std::shared_ptr<app::FirstTimeMeetingLaunchManager> manager =
        app::FirstTimeMeetingLaunchManager::create(core);
    int timeouts = 0;
    // Declared last and thus destroyed first, before the counter and the manager that its
    // subscription uses.
    talvo::Lifetime lifetime;
};

TEST_F(FirstTimeLaunchTest, WithoutTheWaitNothingHappens)
{
    clock.advance(10000);
    core->state->setValue(MeetingState::preparingJoin);
    EXPECT_FALSE(waiting());
    EXPECT_EQ(timeouts, 0);
}

TEST_F(FirstTimeLaunchTest, NoMeetingTimesOutOnceAfter5000ms)
{
    manager->waitForFirstTimeMeetingLaunch();
    EXPECT_TRUE(waiting());
    // One millisecond short of the limit; the next step of 1 reaches exactly 5000.
    clock.advance(4999);
    EXPECT_TRUE(waiting());
    EXPECT_EQ(timeouts, 0);
    clock.advance(1);
    EXPECT_FALSE(waiting());
    EXPECT_EQ(timeouts, 1);
    // A meeting after the time-out changes nothing.
    core->state->setValue(MeetingState::joining);
    clock.advance(10000);
    EXPECT_FALSE(waiting());
    EXPECT_EQ(timeouts, 1);
}

TEST_F(FirstTimeLaunchTest, AMeetingStartingEndsTheWaitQuietly)
{
    manager->waitForFirstTimeMeetingLaunch();
    clock.advance(2000);
    core->state->setValue(MeetingState::preparingJoin);
    EXPECT_FALSE(waiting());
    // Brings the total to 12000 ms, well past the limit, so a timer left running after the meeting
    // started would be counted.
    clock.advance(10000);
    EXPECT_EQ(timeouts, 0);
}

} // namespace
