/*
 * Ends fake meetings with chosen reasons and checks what a real DisconnectReasonUIManager and the
 * view model on top of it show afterwards. The reason starts in the live meeting state inside the
 * session's container, is kept by the manager, and comes out of the model as a message with a flag
 * to show it. The core's meeting state decides when it may be seen: not during a meeting and not
 * while a new one is being prepared. A test clock measures the seven seconds after which the
 * message goes away.
 */
#include "DashboardModelFakes.h"
#include "app/dashboard/DisconnectReasonUIManager.h"
#include "app/dashboard/DisconnectReasonViewModel.h"
#include "app/services/OutOfMeetingMuteManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/LiveMeetingStateManager.h"
#include "platform/foundation/TestClock.h"
#include "tests/app/support/MeetingCoreFakes.h"

#include <gtest/gtest.h>

namespace {

using clientcore::DisconnectReason;
using clientcore::MeetingState;

class DisconnectReasonTest : public ::testing::Test {
protected:
    // Enters a new meeting and ends it with `reason`, as the core does: the live state reports the reason
    // while the meeting ends, then the core lets the session go and is idle again.
    void meetingEndsWith(DisconnectReason reason)
    {
        // Kept in a local variable as well as registered, so the reason set below lands in the
        // same object that the session's container hands out.
        auto live = std::make_shared<clientcore::LiveMeetingStateManager>(false, nullptr);
        auto session = std::make_shared<apptest::FakeMeetingSession>();
        session->meetingContainer = basecore::Container::create();
        session->meetingContainer->registerService<clientcore::LiveMeetingStateManagerProtocol>(
            [live](basecore::Resolver&) { return live; });
        core->state->setValue(MeetingState::joining);
        core->session->setValue(session);
        core->state->setValue(MeetingState::inMeeting);
        EXPECT_FALSE(manager->showDisconnectReason()->value()) << "nothing shows during a meeting";
        // Must come before the session is cleared: the session's container is the manager's only
        // road to this object.
        live->setDisconnectReason(reason);
        core->state->setValue(MeetingState::leaving);
        core->session->setValue(nullptr);
        core->state->setValue(MeetingState::idle);
    }

    // Declared first, so the clock is there when the manager and the model are built and outlives
    // both. The model in turn needs the manager made before it.
    foundation::TestClock clock;
    std::shared_ptr<apptest::FakeMeetingJoinManager> core =
        std::make_shared<apptest::FakeMeetingJoinManager>();
    std::shared_ptr<app::DisconnectReasonUIManager> manager = app::DisconnectReasonUIManager::create(core);
    std::shared_ptr<app::DisconnectReasonViewModel> model =
        app::DisconnectReasonViewModel::create(std::make_shared<dashtest::SetMute>(), manager);
};

TEST_F(DisconnectReasonTest, EachReasonHasItsMessageAndNotDisconnectedShowsNothing)
{
    // Several reasons share a text: the three timeouts have one and the two moderator endings
    // another. An empty message stands for both no reason and `notDisconnected`.
    const std::pair<std::optional<DisconnectReason>, const char*> cases[] = {
        {std::nullopt, ""},
        {DisconnectReason::notDisconnected, ""},
        {DisconnectReason::disconnected, "The moderator has dropped you"},
        {DisconnectReason::oneParticipantTimeout, "The meeting ended because it's been inactive"},
        {DisconnectReason::moderatorEndsMeeting, "The moderator has ended the meeting"},
        {DisconnectReason::moderatorLeavesMeetingEnds, "The moderator has ended the meeting"},
        {DisconnectReason::waitingRoomTimeoutModerator, "The meeting ended because it's been inactive"},
        {DisconnectReason::waitingRoomTimeoutParticipant, "The meeting ended because it's been inactive"},
    };
    for (const auto& [reason, message] : cases)
        EXPECT_EQ(app::disconnectReasonMessage(reason), message);

    // This meeting did end, so it is the reason and not the meeting state that keeps the view
    // hidden.
    meetingEndsWith(DisconnectReason::notDisconnected);
    EXPECT_FALSE(model->showDisconnectReasonView()->value());
}

TEST_F(DisconnectReasonTest, TheReasonShowsOnceTheMeetingIsOverAndGoesBySevenSecondsLater)
{
    meetingEndsWith(DisconnectReason::moderatorEndsMeeting);
    EXPECT_TRUE(model->showDisconnectReasonView()->value());
    EXPECT_EQ(model->disconnectReasonMessage()->value(), "The moderator has ended the meeting");
    // The two steps bracket the seven seconds: still visible at 6.9 s, gone at 7.1 s.
    clock.advance(6900);
    EXPECT_TRUE(model->showDisconnectReasonView()->value());
    clock.advance(200);
    EXPECT_FALSE(model->showDisconnectReasonView()->value());
    EXPECT_FALSE(manager->lastMeetingDisconnectReason()->value()) << "the dismissal forgets the reason";
}

TEST_F(DisconnectReasonTest, TheDismissalOfAnEarlierShowingLeavesALaterReasonItsFullTime)
{
    meetingEndsWith(DisconnectReason::disconnected);
    // Counted from the first showing: it is dismissed by hand at 3 s, and its own time would run
    // out at 7 s. The second showing begins at 5 s and must last until 12 s. The looks at 7.5 s
    // and 12.1 s tell a leftover dismissal from the right one.
    clock.advance(3000);
    model->dismissDisconnectReasonScreen();
    EXPECT_FALSE(model->showDisconnectReasonView()->value()) << "the button hides it at once";

    clock.advance(2000);
    meetingEndsWith(DisconnectReason::oneParticipantTimeout);
    ASSERT_TRUE(model->showDisconnectReasonView()->value());
    clock.advance(2500); // 7.5 s after the first showing: its dismissal is not this one's
    EXPECT_TRUE(model->showDisconnectReasonView()->value());
    EXPECT_EQ(model->disconnectReasonMessage()->value(), "The meeting ended because it's been inactive");
    clock.advance(4600); // 7.1 s after the second showing
    EXPECT_FALSE(model->showDisconnectReasonView()->value());
}

TEST_F(DisconnectReasonTest, ANewMeetingHidesTheReasonWithoutForgettingIt)
{
    meetingEndsWith(DisconnectReason::disconnected);
    // Preparing a join is enough to hide the message, but the manager keeps the reason. As no
    // meeting is entered, going idle brings the message back.
    core->state->setValue(MeetingState::preparingJoin);
    EXPECT_FALSE(manager->showDisconnectReason()->value());
    EXPECT_EQ(manager->lastMeetingDisconnectReason()->value(), DisconnectReason::disconnected);
    core->state->setValue(MeetingState::idle);
    EXPECT_TRUE(manager->showDisconnectReason()->value()) << "a join that failed shows it again";
}

} // namespace
