/*
 * Checks when the loading spinner runs. A table sets the dashboard state, the full-screen flag,
 * the meeting state and the join-flow state on a fresh manager and compares the resulting value; a
 * second test takes one manager through a series of changes and counts the notifications. The
 * meeting state reaches the manager through the fake join manager's property, the other inputs
 * through the manager itself.
 */
#include "MainWindowFakes.h"

#include "app/shell/LoadingSpinnerUIManager.h"
#include "platform/foundation/TestClock.h"

#include <gtest/gtest.h>

#include <string>

using app::DashboardUIState;
using app::JoinFlowUIState;
using clientcore::MeetingState;
using namespace mainwintest;

namespace {

// One row of the table: the four inputs and, in spins, the value expected once all of them are
// set.
struct SpinnerCase {
    DashboardUIState dashboard;
    bool fullScreen;
    MeetingState meeting;
    JoinFlowUIState joinFlow;
    bool spins;
};

class LoadingSpinnerUIManagerTest : public testing::TestWithParam<SpinnerCase> {
protected:
    foundation::TestClock clock;
    std::shared_ptr<FakeMeetingJoinManager> joinManager = std::make_shared<FakeMeetingJoinManager>();
    // Has to stand after joinManager: members are initialised in the order of declaration, and the
    // manager is built from it.
    app::LoadingSpinnerUIManager manager{joinManager};
};

TEST_P(LoadingSpinnerUIManagerTest, DecidesFromTheFourInputs)
{
    const auto& c = GetParam();
    manager.trackDashBoardState(c.dashboard);
    manager.setIsInMeetingTransitionAnimationStateFullScreen(c.fullScreen);
    joinManager->state->setValue(c.meeting);
    // The inputs are set one after another, so the manager passes through mixed states on the way;
    // only the value after this last one is compared.
    manager.joinFlowUIState()->connect(c.joinFlow);
    EXPECT_EQ(manager.runLoadingSpinner()->value(), c.spins);
}

constexpr auto D = DashboardUIState::dashboard;
constexpr auto TJ = DashboardUIState::transitioningToJoining;
constexpr auto J = DashboardUIState::joining;
constexpr auto idle = MeetingState::idle;
constexpr auto in = MeetingState::inMeeting;

INSTANTIATE_TEST_SUITE_P(
    Table, LoadingSpinnerUIManagerTest,
    testing::Values(
        // Going into or in joining, with no join-flow dialog: on, whatever the meeting and full screen.
        SpinnerCase{TJ, false, idle, JoinFlowUIState::waitingForDelay, true},
        SpinnerCase{J, false, in, JoinFlowUIState::done, true},
        SpinnerCase{J, true, idle, JoinFlowUIState::waitingForDelay, true},
        // A join-flow dialog under way wins over everything.
        SpinnerCase{TJ, true, in, JoinFlowUIState::audioSelection, false},
        SpinnerCase{J, false, in, JoinFlowUIState::phoneSelection, false},
        SpinnerCase{J, false, in, JoinFlowUIState::confirming, false},
        SpinnerCase{TJ, false, idle, JoinFlowUIState::continueWithNoAudio, false},
        SpinnerCase{D, true, in, JoinFlowUIState::pairingRoomSystem, false},
        // The stage's full-screen phase spins only while a meeting is under way.
        SpinnerCase{D, true, in, JoinFlowUIState::done, true},
        SpinnerCase{D, true, MeetingState::joining, JoinFlowUIState::waitingForDelay, true},
        SpinnerCase{D, true, idle, JoinFlowUIState::done, false},
        SpinnerCase{D, false, in, JoinFlowUIState::done, false},
        // Other dashboard states without the full-screen phase: off.
        SpinnerCase{DashboardUIState::showingUltimateJoinScreen, false, in, JoinFlowUIState::done, false},
        SpinnerCase{DashboardUIState::joinError, false, in, JoinFlowUIState::done, false},
        SpinnerCase{DashboardUIState::transitioningToDashboard, false, in, JoinFlowUIState::waitingForDelay,
                    false},
        SpinnerCase{DashboardUIState::joinError, true, in, JoinFlowUIState::done, true}),
    [](const testing::TestParamInfo<SpinnerCase>& info) {
        const auto& c = info.param;
        // The index at the end keeps the names unique, which gtest requires, even for rows the
        // rest of the name can't tell apart: any meeting state but idle is written as Meeting_, so
        // joining and inMeeting look the same.
        return std::string(app::kDashboardUIStates.rawValue(c.dashboard)) +
               (c.fullScreen ? "_FullScreen_" : "_") + (c.meeting == idle ? "Idle_" : "Meeting_") +
               std::string(app::kJoinFlowUIStates.rawValue(c.joinFlow)) + "_" + std::to_string(info.index);
    });

TEST(LoadingSpinnerUIManager, StartsOffAndFollowsTheJoinFlowItWasLastConnectedTo)
{
    talvo::Lifetime lifetime;
    foundation::TestClock clock;
    auto joinManager = std::make_shared<FakeMeetingJoinManager>();
    app::LoadingSpinnerUIManager manager(joinManager);
    EXPECT_EQ(manager.joinFlowUIState()->value(), JoinFlowUIState::waitingForDelay);
    EXPECT_EQ(manager.dashBoardState()->value(), DashboardUIState::dashboard);
    EXPECT_FALSE(manager.runLoadingSpinner()->value());

    // Counting starts after the initial value has been checked, so it covers only what the steps
    // below cause.
    int changes = 0;
    manager.runLoadingSpinner()->onChange(lifetime, [&changes] { ++changes; });
    manager.trackDashBoardState(DashboardUIState::joining);
    EXPECT_TRUE(manager.runLoadingSpinner()->value());

    auto firstMeeting = stored(JoinFlowUIState::waitingForDelay);
    // From here the manager follows a property rather than a fixed value. The property still holds
    // waitingForDelay, so the spinner stays on and no change is counted.
    manager.joinFlowUIState()->connect(firstMeeting);
    firstMeeting->setValue(JoinFlowUIState::audioSelection);
    EXPECT_FALSE(manager.runLoadingSpinner()->value());

    // A later meeting's join flow takes over; the first one is no longer heard.
    auto secondMeeting = stored(JoinFlowUIState::done);
    manager.joinFlowUIState()->connect(secondMeeting);
    EXPECT_TRUE(manager.runLoadingSpinner()->value());
    firstMeeting->setValue(JoinFlowUIState::confirming);
    EXPECT_TRUE(manager.runLoadingSpinner()->value());
    // The three changes are on at joining, off at audioSelection and on again when the second flow
    // is connected at done. Setting confirming on the first flow adds none.
    EXPECT_EQ(changes, 3);
}

} // namespace
