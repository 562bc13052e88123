/*
 * Tests the delay that holds back a new participant's streams for the first seconds of a meeting.
 * The manager limits the streams through the shared enablement gate until its timer ends, the
 * delay is skipped or the manager is released. A test clock moves the time, and the captured log
 * tells a finished delay from a skipped one.
 */
#include "app/join/JoinDelayManager.h"

#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/StreamEnablementManager.h"
#include "platform/foundation/TestClock.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using foundation::LogLevel;

class JoinDelayManagerTest : public ::testing::Test {
protected:
    // Gives the session a start time of now, so a timer started at once runs for the plain four
    // seconds.
    std::shared_ptr<app::JoinDelayManager> make()
    {
        session->startedAt = foundation::wallClockNow();
        return std::make_shared<app::JoinDelayManager>(session, gate);
    }
    bool allFlows() const
    {
        auto applied = gate->appliedStreams();
        return applied->sendAudio && applied->receiveAudio && applied->sendVideo && applied->receiveVideo;
    }
    // Checks the three held streams as well as the open one, so a gate that lets everything
    // through doesn't pass.
    bool onlyIncomingVideo() const
    {
        auto applied = gate->appliedStreams();
        return !applied->sendAudio && !applied->receiveAudio && !applied->sendVideo && applied->receiveVideo;
    }

    // Declared first, so the clock is in place before the other members are built and goes away
    // after them.
    foundation::TestClock clock;
    testsupport::LogCapture log;
    std::shared_ptr<apptest::FakeMeetingSession> session = std::make_shared<apptest::FakeMeetingSession>();
    std::shared_ptr<clientcore::StreamEnablementManager> gate =
        std::make_shared<clientcore::StreamEnablementManager>();
};

TEST_F(JoinDelayManagerTest, TheDelayHoldsAllButIncomingVideoForFourSeconds)
{
    auto manager = make();
    EXPECT_FALSE(manager->delayDone()->value());
    EXPECT_TRUE(onlyIncomingVideo());
    clock.advance(10000);
    EXPECT_FALSE(manager->delayDone()->value()) << "without a timer it waits";

    // The start time is renewed because one that lies in the past would lengthen the wait.
    session->startedAt = foundation::wallClockNow();
    manager->startDelayTimer();
    clock.advance(3999);
    EXPECT_FALSE(manager->delayDone()->value());
    clock.advance(1);
    EXPECT_TRUE(manager->delayDone()->value());
    EXPECT_TRUE(allFlows());
    EXPECT_TRUE(log.contains(LogLevel::info, "Join delay done"));
    // A delay that is over stays over.
    manager->startDelayTimer();
    EXPECT_TRUE(manager->delayDone()->value());
}

TEST_F(JoinDelayManagerTest, ASessionTimestampInThePastLengthensTheWait)
{
    auto manager = make();
    // One second of age is added to the delay: 4000 + 1000 = 5000 ms, so 4999 is still too early.
    session->startedAt = foundation::wallClockNow() - std::chrono::seconds(1);
    manager->startDelayTimer();
    clock.advance(4999);
    EXPECT_FALSE(manager->delayDone()->value());
    clock.advance(1);
    EXPECT_TRUE(manager->delayDone()->value());
}

TEST_F(JoinDelayManagerTest, ASkipEndsTheDelayAndCancelsTheTimer)
{
    auto manager = make();
    manager->startDelayTimer();
    clock.advance(1000);
    manager->skipJoinDelay();
    EXPECT_TRUE(manager->delayDone()->value());
    EXPECT_TRUE(allFlows());
    EXPECT_TRUE(log.contains(LogLevel::info, "Join delay skipped"));
    clock.advance(10000);
    EXPECT_FALSE(log.contains("Join delay done")) << "the cancelled timer never fires";
    manager->skipJoinDelay();
    EXPECT_TRUE(manager->delayDone()->value());
}

TEST_F(JoinDelayManagerTest, StartingAgainLeavesOnlyTheSecondTimer)
{
    auto manager = make();
    manager->startDelayTimer();
    clock.advance(2000);
    // With the start renewed at 2000 ms, the second timer is due at 6000. The first would have
    // ended the delay at 4000.
    session->startedAt = foundation::wallClockNow();
    manager->startDelayTimer();
    clock.advance(2000);
    EXPECT_FALSE(manager->delayDone()->value()) << "the first timer was cancelled";
    clock.advance(2000);
    EXPECT_TRUE(manager->delayDone()->value());
    EXPECT_EQ(log.messages(LogLevel::info), (std::vector<std::string>{"Join delay done"}));
}

TEST_F(JoinDelayManagerTest, ReleasingTheManagerUnregistersItsStreamsAndALateTimerOnlyLogs)
{
    auto manager = make();
    manager->startDelayTimer();
    EXPECT_TRUE(onlyIncomingVideo());
    // The timer is still pending here. When it fires it finds no manager, and only the log line
    // remains.
    manager.reset();
    EXPECT_TRUE(allFlows()) << "nothing holds the streams back any more";
    clock.advance(5000);
    EXPECT_TRUE(log.contains(LogLevel::info, "Join delay done"));
}

} // namespace
