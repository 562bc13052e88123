/*
 * Drives moderator escalation from a guest's join to the service's answer, with simulated time
 * deciding when that answer arrives. One test has a wrong passcode refused and then the right one
 * accepted; the other cancels while the request is still pending. Requests only start the work, so
 * each outcome is read after answer() has moved the clock.
 */
#include "ShellFixture.h"

#include "app/escalation/ModEscalationUIManagerProtocol.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"

using namespace shelltest;

namespace {

using app::ModEscalationUIState;
using clientcore::MeetingJoinFailureReason;

// A guest in the default world's 300400500 (participant passcode 4321, moderator passcode 9876) asks for
// moderator rights through the meeting's escalation manager, over the real join managers and the
// simulated service.
class ModeratorEscalationRoadTest : public ShellFixture {
protected:
    void answer()
    {
        // The delay is in seconds and the clock in milliseconds. The extra millisecond makes up
        // for the cast cutting off fractions and carries the clock past the deadline: a delay of
        // 0.25 s advances it by 251.
        clock.advance(static_cast<int>(service->answerDelay() * 1000) + 1);
        clock.runUntilIdle();
    }
};

} // namespace

TEST_F(ModeratorEscalationRoadTest, AGuestBecomesModeratorWithTheModeratorPasscode)
{
    auto delegate = startUp({});
    auto joinManager = delegate->container()->resolveRequired<clientcore::MeetingJoinManagerProtocol>();
    auto info = information("300400500");
    info.passcode = "4321";
    bool joined = false;
    joinManager->join(info, [&joined] { joined = true; });
    answer();
    ASSERT_TRUE(joined);
    auto meeting = joinManager->currentMeetingContainer();
    ASSERT_NE(meeting, nullptr);
    auto session = joinManager->currentMeetingSession()->value();
    ASSERT_NE(session, nullptr);
    // The participant passcode must not already give the rights, or the escalation below would
    // prove nothing.
    ASSERT_FALSE(session->isModerator()->value());

    auto escalation = meeting->resolveRequired<app::ModEscalationUIManagerProtocol>();
    escalation->startModeratorEscalationFlow();
    EXPECT_EQ(escalation->state()->value(), ModEscalationUIState::signInOrPasscodePrompt) << "a guest";

    // One counter serves both attempts: it reaches 1 with the wrong passcode and must stay there
    // with the right one, as the callback is for refusals only.
    int refusals = 0;
    escalation->escalate("4321", [&refusals] { ++refusals; });
    // Progress shows as soon as the request is made, before the clock moves.
    EXPECT_TRUE(joinManager->escalationInProgress()->value());
    answer();
    EXPECT_EQ(refusals, 1) << "the participant passcode gives no rights";
    EXPECT_EQ(escalation->joinFailureReason()->value(), MeetingJoinFailureReason::invalidPasscode);
    // Back at the prompt, the guest can try again without starting the flow anew.
    EXPECT_EQ(escalation->state()->value(), ModEscalationUIState::signInOrPasscodePrompt);
    EXPECT_FALSE(joinManager->escalationInProgress()->value());

    escalation->escalate("9876", [&refusals] { ++refusals; });
    answer();
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(escalation->state()->value(), ModEscalationUIState::notStarted);
    // This is the session taken before the escalation, so the rights must arrive on the same
    // object.
    EXPECT_TRUE(session->isModerator()->value());
    joinManager->leave();
    clock.runUntilIdle();
}

TEST_F(ModeratorEscalationRoadTest, AnAnswerAfterCancelLeavesThePromptClosed)
{
    auto delegate = startUp({});
    auto joinManager = delegate->container()->resolveRequired<clientcore::MeetingJoinManagerProtocol>();
    auto info = information("300400500");
    info.passcode = "4321";
    joinManager->join(info, [] {});
    answer();
    auto meeting = joinManager->currentMeetingContainer();
    ASSERT_NE(meeting, nullptr);
    auto escalation = meeting->resolveRequired<app::ModEscalationUIManagerProtocol>();
    escalation->startModeratorEscalationFlow();
    int refusals = 0;
    escalation->escalate("0000", [&refusals] { ++refusals; });
    escalation->cancel();
    // The clock still has to pass the answer's delay; otherwise the checks below would hold merely
    // because nothing had arrived yet.
    answer();
    EXPECT_EQ(refusals, 0);
    EXPECT_EQ(escalation->joinFailureReason()->value(), std::nullopt);
    EXPECT_EQ(escalation->state()->value(), ModEscalationUIState::notStarted);
    joinManager->leave();
    clock.runUntilIdle();
}
