/*
 * Leaving a meeting runs from the dialog's model through the leave manager to the join manager,
 * and these tests check which request comes out at the end. A participant's request goes out at
 * once, while a moderator's attempt only opens the confirmation, and the choices made there become
 * an optional number of seconds. Most tests use fakes that record requests; the last one leaves a
 * real meeting to check the limit set by the core.
 */
#include "tests/app/support/InMeetingFixture.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/support/foundation/LogCapture.h"

#include "app/inmeeting/InMeeting_Stage/LeaveMeetingConfirmationDialogViewModel.h"
#include "app/inmeeting/InMeeting_Stage/LeaveMeetingUIManager.h"
#include "frameworks/clientcore/Enumerations.h"

#include <gtest/gtest.h>

using inmeetingtest::stored;

namespace {

class LeaveMeetingTest : public testing::Test {
protected:
    std::shared_ptr<apptest::FakeMeetingSession> session = std::make_shared<apptest::FakeMeetingSession>();
    std::shared_ptr<apptest::FakeMeetingJoinManager> joinManager =
        std::make_shared<apptest::FakeMeetingJoinManager>();
    std::shared_ptr<inmeetingtest::FakePrimaryControls> controls =
        std::make_shared<inmeetingtest::FakePrimaryControls>();
    // Members are built in declaration order, so the session, join manager and controls must stand
    // above the manager, and the model that takes the manager below it.
    std::shared_ptr<app::LeaveMeetingUIManager> manager =
        std::make_shared<app::LeaveMeetingUIManager>(session, joinManager, controls);
    app::LeaveMeetingConfirmationDialogViewModel model{manager};
};

} // namespace

TEST_F(LeaveMeetingTest, AParticipantLeavesAtOnceWithoutAsking)
{
    manager->attemptToLeave();
    ASSERT_EQ(joinManager->leaveRequests.size(), 1u);
    EXPECT_EQ(joinManager->leaveRequests[0].session, session);
    // No value means that only this user leaves. It differs from 0, which ends the meeting for
    // everyone right away.
    EXPECT_FALSE(joinManager->leaveRequests[0].seconds);
    EXPECT_FALSE(manager->leaveMeetingConfirmationDialogVisible()->value());
    EXPECT_FALSE(model.dialogVisible()->value());
}

TEST_F(LeaveMeetingTest, AModeratorIsAskedAndTheCallControlsStayShownMeanwhile)
{
    session->moderator->setValue(true);
    EXPECT_FALSE(controls->forcedShown());
    manager->attemptToLeave();
    // A second attempt while the dialog is open neither leaves nor closes it.
    manager->attemptToLeave();
    EXPECT_TRUE(joinManager->leaveRequests.empty());
    EXPECT_TRUE(model.dialogVisible()->value());
    EXPECT_TRUE(controls->forcedShown());
    manager->cancel();
    EXPECT_FALSE(model.dialogVisible()->value());
    EXPECT_FALSE(controls->forcedShown());
}

TEST_F(LeaveMeetingTest, TheChoiceDecidesWhenTheMeetingEndsForEveryone)
{
    struct Choice {
        const char* name;
        std::optional<int> minutes; // picked in the dropdown, which ticks the box
        bool untickAfter;
        std::optional<int> seconds;
    };
    const Choice choices[] = {
        {"box unticked: leave, the meeting goes on", std::nullopt, false, std::nullopt},
        {"now", 0, false, 0},
        {"15 minutes", 15, false, 900},
        {"30 minutes", 30, false, 1800},
        {"picked, then unticked", 15, true, std::nullopt},
    };
    session->moderator->setValue(true);
    for (const auto& choice : choices) {
        joinManager->leaveRequests.clear();
        // The previous round left the popover open with its choices. This resets both, so each
        // case starts unticked with 0 minutes selected.
        model.cancel();
        manager->attemptToLeave();
        if (choice.minutes) {
            // The dropdown works in minutes and the request in seconds: 15 becomes 15 * 60 = 900.
            // A pick of 0 still gives a value, 0, and not an empty one.
            model.selectKickoutDelay(*choice.minutes);
            model.updateCheckBoxChecked(true);
        }
        // Unticking wins over the picked delay: with 15 selected the request carries no seconds.
        if (choice.untickAfter)
            model.toggleDelayOptInCheckbox();
        model.leave();
        ASSERT_EQ(joinManager->leaveRequests.size(), 1u) << choice.name;
        EXPECT_EQ(joinManager->leaveRequests[0].seconds, choice.seconds) << choice.name;
        // Leave keeps the popover: the meeting's end takes it away.
        EXPECT_TRUE(model.dialogVisible()->value()) << choice.name;
    }
}

TEST_F(LeaveMeetingTest, CancelResetsTheChoicesAndABackgroundClickKeepsThem)
{
    ASSERT_EQ(model.kickoutDelayEntries()->value().size(), 6u);
    EXPECT_EQ(model.kickoutDelayEntries()->value()[3]->title, "15 minutes");
    EXPECT_EQ(model.selectedDelayKickout()->value(), app::SimpleDropdownValue(0));
    session->moderator->setValue(true);
    manager->attemptToLeave();
    model.selectKickoutDelay(20);
    model.updateCheckBoxChecked(true);
    // Cancelling on the manager only hides the dialog, so 20 and the tick survive. The model's
    // cancel, used below after reopening, also puts them back to 0 and unticked.
    manager->cancel(); // the background click
    EXPECT_EQ(model.selectedDelayKickout()->value(), app::SimpleDropdownValue(20));
    EXPECT_TRUE(model.dropEveryoneChecked()->value());
    manager->attemptToLeave();
    model.cancel();
    EXPECT_FALSE(model.dialogVisible()->value());
    EXPECT_EQ(model.selectedDelayKickout()->value(), app::SimpleDropdownValue(0));
    EXPECT_FALSE(model.dropEveryoneChecked()->value());
}

class LeaveRealMeetingTest : public inmeetingtest::InMeetingFixture {};

TEST_F(LeaveRealMeetingTest, AParticipantWhoIsNoModeratorCannotEndTheMeetingForEveryone)
{
    ASSERT_TRUE(join());
    auto leave = container->resolveRequired<app::LeaveMeetingUIManagerProtocol>();
    // The capture must exist before the call, or the warning would be missed.
    testsupport::LogCapture log;
    // Whatever the caller asks, the core only lets this participant go.
    leave->leaveMeetingWithModeratorKickoutDelay(0);
    clock.advance(1000);
    EXPECT_EQ(joinManager->meetingState()->value(), clientcore::MeetingState::idle);
    EXPECT_TRUE(log.contains(foundation::LogLevel::warning, "only a moderator can end the meeting"));
}
