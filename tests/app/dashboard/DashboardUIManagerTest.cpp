/*
 * Runs a real DashboardUIManager against a fake core and a fake ultimate join screen and checks
 * the state it lands in, the join failure reason it holds and the warnings it logs. Input reaches
 * it by three roads: the core's meeting state and failure event, the screen's showing property,
 * and direct calls on the manager. Two tables cross each trigger with the six states, using
 * reach() to get to the starting state. The other tests walk longer sequences, where the result
 * depends on what came before. Entering a meeting takes effect a turn later, so those tests must
 * run the clock before they look.
 */
#include "app/dashboard/DashboardUIManager.h"

#include "app/join/UltimateJoinScreenUIManagerProtocol.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using app::DashboardUIState;
using clientcore::MeetingJoinFailureReason;
using clientcore::MeetingState;
using State = DashboardUIState;

// The manager and the test hold the same `showing` property, so a test switches the screen by
// setting it. The call back from the manager is counted in `done` and does not turn `showing` off.
class FakeUltimateJoinScreen final : public app::UltimateJoinScreenUIManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<bool>> isShowingUltimateJoinScreen() const override
    {
        return showing;
    }
    void ultimateJoinScreenDone() override { ++done; }
    std::shared_ptr<talvo::StoredProperty<bool>> showing = apptest::stored(false);
    int done = 0;
};

// This order is the column order of both tables. The results are read by plain index, with no
// range check, so a new state needs a new value at the same place in every row.
const std::vector<State> kAllStates = {
    State::dashboard, State::transitioningToJoining,  State::showingUltimateJoinScreen, State::joining,
    State::joinError, State::transitioningToDashboard};

// Gives the raw text of the state, which is also what the manager puts at the end of its
// invalid-state warnings, so the expected warnings are built with it.
std::string name(State state)
{
    return std::string(app::kDashboardUIStates.rawValue(state));
}

class DashboardUIManagerTest : public ::testing::Test {
protected:
    DashboardUIManagerTest()
    {
        // The member initialisers below have already run by now, so the core and the screen exist
        // when the manager is created.
        manager = app::DashboardUIManager::create(core, ultimate, basecore::DefaultsStore::standard());
    }

    // Drives the machine into `target` by the road a join takes.
    void reach(State target)
    {
        // Expects a manager resting in `dashboard` with an idle core. The later cases build on the
        // earlier ones: `transitioningToDashboard` goes through `joinError`, `joining` and
        // `transitioningToJoining`. The core is left at `joining` for the two joining states, at
        // `preparingJoin` for the ultimate screen and at `idle` for the rest.
        switch (target) {
        case State::dashboard:
            return;
        case State::transitioningToJoining:
            core->state->setValue(MeetingState::joining);
            return;
        case State::showingUltimateJoinScreen:
            // With the screen on, `preparingJoin` is enough to start the exit, and the end of the
            // exit then picks the screen rather than `joining`.
            ultimate->showing->setValue(true);
            core->state->setValue(MeetingState::preparingJoin);
            manager->transitionToJoiningComplete();
            // The state outlives the property: it stays at the screen although `showing` is off
            // again. Tests can therefore turn the property on afterwards as a real change.
            ultimate->showing->setValue(false);
            return;
        case State::joining:
            reach(State::transitioningToJoining);
            manager->transitionToJoiningComplete();
            return;
        case State::joinError:
            reach(State::joining);
            // The reason must be one that has a message. One without, such as `passcodeRequired`,
            // would skip `joinError` and go straight to `transitioningToDashboard`.
            core->joinEvents.joinFailed.trigger(MeetingJoinFailureReason::meetingLocked);
            // The core goes idle after the failure and the error stays up, so a later `joining` is
            // a real change of the meeting state.
            core->state->setValue(MeetingState::idle);
            return;
        case State::transitioningToDashboard:
            reach(State::joinError);
            manager->errorAcknowledged();
            return;
        }
    }
    void fresh()
    {
        // Both fakes are replaced along with the manager, so no meeting state, queued state or
        // failure reason carries over from the previous table cell. The clock is kept.
        core = std::make_shared<apptest::FakeMeetingJoinManager>();
        ultimate = std::make_shared<FakeUltimateJoinScreen>();
        manager = app::DashboardUIManager::create(core, ultimate, basecore::DefaultsStore::standard());
    }
    State state() const { return manager->state()->value(); }

    // Declared first, so the clock exists before the manager is built and is destroyed after it.
    foundation::TestClock clock;
    std::shared_ptr<apptest::FakeMeetingJoinManager> core =
        std::make_shared<apptest::FakeMeetingJoinManager>();
    std::shared_ptr<FakeUltimateJoinScreen> ultimate = std::make_shared<FakeUltimateJoinScreen>();
    std::shared_ptr<app::DashboardUIManager> manager;
};

// Rows are triggers, columns the state they arrive in; no value means the warning and no change.
TEST_F(DashboardUIManagerTest, TheOperationsAndTheJoinFailureFollowTheirTable)
{
    struct Row {
        const char* trigger;
        // Captures the fixture and not a manager, so it acts on whichever manager and core fresh()
        // made last.
        std::function<void()> fire;
        std::vector<std::optional<State>> results; // in the order of kAllStates
        // Only the start of the warning; the name of the state is appended when it is compared.
        const char* warning;
    };
    const std::optional<State> none;
    // The two failure rows differ only in whether the reason has a message: with one the three
    // joining states go to `joinError`, without one directly to the return animation. A value
    // equal to its own column, such as `joining` for transitionToJoiningComplete, means accepted
    // without a warning, which is not the same as `none`. The last row has a value in every
    // column, so its warning text is not read.
    const std::vector<Row> rows = {
        {"transitionToJoiningComplete",
         [this] { manager->transitionToJoiningComplete(); },
         {none, State::joining, State::joining, State::joining, none, none},
         "Called transitionToJoiningComplete in invalid state "},
        {"join failed without a message",
         [this] { core->joinEvents.joinFailed.trigger(MeetingJoinFailureReason::passcodeRequired); },
         {none, State::transitioningToDashboard, State::transitioningToDashboard,
          State::transitioningToDashboard, none, none},
         "Called joinFailed in invalid state "},
        {"join failed with a message",
         [this] { core->joinEvents.joinFailed.trigger(MeetingJoinFailureReason::meetingNotFound); },
         {none, State::joinError, State::joinError, State::joinError, none, none},
         "Called joinFailed in invalid state "},
        {"errorAcknowledged",
         [this] { manager->errorAcknowledged(); },
         {none, none, none, none, State::transitioningToDashboard, none},
         "Called errorAcknowledged in invalid state "},
        {"transitionToDashboardComplete",
         [this] { manager->transitionToDashboardComplete(); },
         {none, none, none, none, none, State::dashboard},
         "Called transitionToDashboardComplete in invalid state "},
        {"ultimateJoinScreenComplete",
         [this] { manager->ultimateJoinScreenComplete(); },
         {State::joining, State::joining, State::joining, State::joining, State::joining, State::joining},
         ""},
    };
    for (const auto& row : rows) {
        for (std::size_t column = 0; column < kAllStates.size(); ++column) {
            const auto from = kAllStates[column];
            SCOPED_TRACE(std::string(row.trigger) + " in " + name(from));
            fresh();
            reach(from);
            // Checks the road itself first, so that a broken reach() is not mistaken for a wrong
            // result of the trigger.
            ASSERT_EQ(state(), from);
            // Opened after reach(), so that only what the trigger logs is compared.
            testsupport::LogCapture log;
            row.fire();
            const auto& expected = row.results[column];
            EXPECT_EQ(state(), expected.value_or(from));
            // A refused call must log exactly one warning. For errorAcknowledged in `joining` that
            // is the row's text followed by the name of `joining`.
            if (!expected)
                EXPECT_EQ(log.messages(foundation::LogLevel::warning),
                          (std::vector<std::string>{row.warning + name(from)}));
            else
                EXPECT_TRUE(log.messages(foundation::LogLevel::warning).empty());
        }
    }
}

TEST_F(DashboardUIManagerTest, TheMeetingStateFollowsItsTable)
{
    struct Row {
        const char* trigger;
        MeetingState meetingState;
        bool ultimateShowing;
        std::vector<std::optional<State>> results; // no value: stays
    };
    const std::optional<State> stays;
    const auto toJoining = State::transitioningToJoining;
    // With the ultimate screen on, preparation starts the exit from any state, and without it
    // changes nothing. `joining` leaves the ultimate screen up, because the join is held behind
    // it. `inMeeting` leads to the dashboard except during the exit animation, where it has to
    // wait for the animation's end.
    const std::vector<Row> rows = {
        {"1 with the ultimate screen",
         MeetingState::preparingJoin,
         true,
         {toJoining, toJoining, toJoining, toJoining, toJoining, toJoining}},
        {"1 without it", MeetingState::preparingJoin, false, {stays, stays, stays, stays, stays, stays}},
        {"2", MeetingState::joining, false, {toJoining, toJoining, stays, toJoining, toJoining, toJoining}},
        {"3, a turn later",
         MeetingState::inMeeting,
         false,
         {State::dashboard, stays, State::dashboard, State::dashboard, State::dashboard, State::dashboard}},
        {"4, leaving", MeetingState::leaving, false, {stays, stays, stays, stays, stays, stays}},
    };
    for (const auto& row : rows) {
        for (std::size_t column = 0; column < kAllStates.size(); ++column) {
            const auto from = kAllStates[column];
            SCOPED_TRACE(std::string(row.trigger) + " in " + name(from));
            fresh();
            reach(from);
            // reach() can leave the core at `joining`, and row "2" would then set the value
            // already there. Going through `idle` makes each row's meeting state a real change,
            // and the assertion below shows that `idle` by itself moves none of the six states.
            core->state->setValue(MeetingState::idle);
            ASSERT_EQ(state(), from);
            testsupport::LogCapture log;
            // Set while the core is still idle, so the meeting state that follows finds the screen
            // already on or off.
            ultimate->showing->setValue(row.ultimateShowing);
            core->state->setValue(row.meetingState);
            // The other meeting states act inside setValue. This one must still show the old state
            // here and moves only when the clock runs the pending turn.
            if (row.meetingState == MeetingState::inMeeting) {
                EXPECT_EQ(state(), from) << "applied on the next turn only";
                clock.runUntilIdle();
            }
            EXPECT_EQ(state(), row.results[column].value_or(from));
            // Unlike a call in the wrong state, a meeting state that changes nothing is normal and
            // logs no warning.
            EXPECT_TRUE(log.messages(foundation::LogLevel::warning).empty());
        }
    }
}

// Leaving at "Join meeting now": the core ends the held session as a cancelled join, which takes the
// dashboard back by its return animation to the join form, and nothing is left joining.
TEST_F(DashboardUIManagerTest, LeavingTheHeldFirstJoinReturnsToTheDashboard)
{
    reach(State::showingUltimateJoinScreen);
    // Held: the session is made and kept short of the meeting while the screen shows.
    core->state->setValue(MeetingState::joining);
    // reach() left the property off. Turning it on again while the state is already the screen
    // must not restart anything.
    ultimate->showing->setValue(true);
    ASSERT_EQ(state(), State::showingUltimateJoinScreen);
    testsupport::LogCapture log;
    core->state->setValue(MeetingState::leaving);
    // `leaving` does not move the state; the cancelled failure that follows does.
    EXPECT_EQ(state(), State::showingUltimateJoinScreen);
    core->joinEvents.joinFailed.trigger(MeetingJoinFailureReason::cancelled);
    core->state->setValue(MeetingState::idle);
    EXPECT_EQ(state(), State::transitioningToDashboard);
    EXPECT_FALSE(manager->joinFailureReason()->value()) << "a cancelled join has no message";
    manager->transitionToDashboardComplete();
    // Runs anything still pending, to show that no late turn moves the state away from the
    // dashboard.
    clock.runUntilIdle();
    EXPECT_EQ(state(), State::dashboard);
    EXPECT_TRUE(log.messages(foundation::LogLevel::warning).empty());
}

TEST_F(DashboardUIManagerTest, TheReasonIsInPlaceWithTheErrorAndClearedByTheAcknowledgement)
{
    reach(State::joining);
    std::optional<MeetingJoinFailureReason> seen;
    talvo::Lifetime lifetime;
    // Reads the reason at the moment the state changes. If the manager set the state first and the
    // reason after it, `seen` would be empty here although a later read would find the reason.
    manager->state()->onChange(lifetime, [&] { seen = manager->joinFailureReason()->value(); });
    core->joinEvents.joinFailed.trigger(MeetingJoinFailureReason::meetingNotFound);
    EXPECT_EQ(seen, MeetingJoinFailureReason::meetingNotFound) << "before the state's observers run";
    manager->errorAcknowledged();
    EXPECT_EQ(manager->joinFailureReason()->value(), std::nullopt);

    fresh();
    reach(State::joining);
    // A reason without a message takes the return animation at once and leaves no reason behind,
    // so there is nothing to acknowledge.
    core->joinEvents.joinFailed.trigger(MeetingJoinFailureReason::invalidPasscode);
    EXPECT_EQ(state(), State::transitioningToDashboard);
    EXPECT_EQ(manager->joinFailureReason()->value(), std::nullopt);
}

TEST_F(DashboardUIManagerTest, AMeetingEnteredDuringTheExitAnimationIsQueued)
{
    reach(State::transitioningToJoining);
    core->state->setValue(MeetingState::inMeeting);
    // The pending turn finds the exit animation still playing, so it queues `dashboard` instead of
    // applying it.
    clock.runUntilIdle();
    EXPECT_EQ(state(), State::transitioningToJoining);
    manager->transitionToJoiningComplete();
    EXPECT_EQ(state(), State::dashboard) << "the queued state, not joining";
    // The queue is used once.
    core->state->setValue(MeetingState::idle);
    // Works without fresh() because the manager is back in `dashboard` and the core is idle. It
    // has to be the same manager, or a queue left over from the first join would go unnoticed.
    reach(State::transitioningToJoining);
    manager->transitionToJoiningComplete();
    EXPECT_EQ(state(), State::joining);
}

// A `dashboard` queued for a join that then fails must not end the next join's exit animation: the
// dashboard would rest idle while that join is still under way.
TEST_F(DashboardUIManagerTest, AQueuedDashboardDoesNotSurviveAFailedJoin)
{
    reach(State::transitioningToJoining);
    core->state->setValue(MeetingState::inMeeting);
    // Run before the failure, so that `dashboard` is already queued when the join fails.
    clock.runUntilIdle();
    core->joinEvents.joinFailed.trigger(MeetingJoinFailureReason::networkError);
    core->state->setValue(MeetingState::idle);
    ASSERT_EQ(state(), State::joinError);
    // Acknowledging and finishing the return brings the same manager back to rest, ready for the
    // second join. A new manager would have no queue to test.
    manager->errorAcknowledged();
    manager->transitionToDashboardComplete();

    core->state->setValue(MeetingState::joining);
    ASSERT_EQ(state(), State::transitioningToJoining);
    manager->transitionToJoiningComplete();
    EXPECT_EQ(state(), State::joining);
}

TEST_F(DashboardUIManagerTest, TheUltimateScreenTurningOnDuringPreparationStartsTheExit)
{
    // Preparation alone is not enough to leave the dashboard; the screen turning on completes the
    // pair. Row "1 with the ultimate screen" covers the opposite order.
    core->state->setValue(MeetingState::preparingJoin);
    EXPECT_EQ(state(), State::dashboard);
    ultimate->showing->setValue(true);
    EXPECT_EQ(state(), State::transitioningToJoining);
    manager->transitionToJoiningComplete();
    EXPECT_EQ(state(), State::showingUltimateJoinScreen);
    core->state->setValue(MeetingState::joining);
    EXPECT_EQ(state(), State::showingUltimateJoinScreen);
    manager->ultimateJoinScreenComplete();
    // Completing the screen does two things: it tells the screen's own manager once and moves the
    // dashboard on to `joining`.
    EXPECT_EQ(ultimate->done, 1);
    EXPECT_EQ(state(), State::joining);
}

// A first join held while the welcome dialog or the audio prompt is up reaches the joining screen with
// the ultimate screen off; answering them turns it on while the core already holds the join past its
// preparation, and the screen with "Join meeting now" must then come, or the join waits for good.
TEST_F(DashboardUIManagerTest, TheUltimateScreenTurningOnWhileTheJoinIsHeldShowsIt)
{
    struct Row {
        State from; // reached by its join's road, which leaves the core in its meeting state
        State expected;
    };
    for (const Row& row : std::vector<Row>{
             {State::joining, State::showingUltimateJoinScreen},
             // The exit animation's end picks the screen by itself.
             {State::transitioningToJoining, State::transitioningToJoining},
             // No join under way: the core is idle.
             {State::dashboard, State::dashboard},
             {State::joinError, State::joinError},
         }) {
        SCOPED_TRACE(name(row.from));
        fresh();
        reach(row.from);
        ultimate->showing->setValue(true);
        EXPECT_EQ(state(), row.expected);
    }

    fresh();
    // Follows the second row above to its end: turning the screen on during the exit changes
    // nothing yet, but transitionToJoiningComplete then chooses the screen instead of `joining`.
    reach(State::transitioningToJoining);
    ultimate->showing->setValue(true);
    manager->transitionToJoiningComplete();
    EXPECT_EQ(state(), State::showingUltimateJoinScreen);

    fresh();
    // The whole road of a held join: joining, the screen, joining again once the screen is
    // complete, and the dashboard once the meeting is entered and the clock has run.
    reach(State::joining);
    ultimate->showing->setValue(true);
    ASSERT_EQ(state(), State::showingUltimateJoinScreen);
    manager->ultimateJoinScreenComplete();
    EXPECT_EQ(ultimate->done, 1);
    EXPECT_EQ(state(), State::joining);
    core->state->setValue(MeetingState::inMeeting);
    clock.runUntilIdle();
    EXPECT_EQ(state(), State::dashboard);
}

} // namespace
