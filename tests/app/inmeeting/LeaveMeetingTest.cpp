#include "tests/app/support/InMeetingFixture.h"
#include "tests/support/foundation/LogCapture.h"

#include "app/inmeeting/InMeeting_Stage/LeaveMeetingConfirmationDialogViewModel.h"
#include "app/inmeeting/InMeeting_Stage/LeaveMeetingUIManager.h"
#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"

#include <gtest/gtest.h>

using inmeetingtest::stored;

namespace {

// A session whose moderator flag the test sets, and a join manager that records each leave's delay.
class ModeratorSession final : public clientcore::MeetingSessionProtocol {
public:
    bool moderator = false;
    std::shared_ptr<basecore::Container> container() const override { return nullptr; }
    std::string meetingID() const override { return "100200300"; }
    std::optional<std::string> meetingGUID() const override { return std::nullopt; }
    std::optional<std::string> participantGUID() const override { return std::nullopt; }
    foundation::WallTime timestamp() const override { return {}; }
    bool selfIsModerator() const override { return moderator; }
    std::shared_ptr<const talvo::Property<bool>> isModerator() const override { return stored(moderator); }
    std::shared_ptr<const api::ScheduledMeeting> scheduledMeeting() const override { return nullptr; }
    const clientcore::MeetingFeatures& features() const override { return _features; }
    const clientcore::PhoneContactInfo& phoneContactInfo() const override { return _phone; }
    std::string meetingTitle() const override { return {}; }
    std::optional<std::string> meetingJoinLink() const override { return std::nullopt; }
    bool useZivuvoViews() const override { return true; }
    bool confirmBeforeLeaving() const override { return false; }
    bool muteAudioByDefault() const override { return false; }
    bool muteVideoByDefault() const override { return false; }

private:
    clientcore::MeetingFeatures _features{};
    clientcore::PhoneContactInfo _phone{};
};

class RecordingJoinManager final : public clientcore::MeetingJoinManagerProtocol {
public:
    struct Leave {
        std::shared_ptr<clientcore::MeetingSessionProtocol> session;
        std::optional<int> seconds;
    };
    std::vector<Leave> leaves;

    std::shared_ptr<const talvo::Property<clientcore::MeetingState>> meetingState() const override
    {
        return _state;
    }
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::MeetingSessionProtocol>>>
    currentMeetingSession() const override
    {
        return _session;
    }
    std::shared_ptr<basecore::Container> currentMeetingContainer() const override { return nullptr; }
    std::shared_ptr<const talvo::Property<std::optional<clientcore::JoinMode>>>
    currentJoinMode() const override
    {
        return _joinMode;
    }
    std::shared_ptr<const talvo::Property<std::optional<clientcore::MeetingStartSource>>>
    startSource() const override
    {
        return _source;
    }
    std::shared_ptr<const talvo::Property<bool>> moderatorPresent() const override { return _flag; }
    std::shared_ptr<const talvo::Property<bool>> escalationInProgress() const override { return _flag; }
    void setMeetingContainerDelegate(std::weak_ptr<clientcore::MeetingContainerDelegate>) override {}
    const clientcore::MeetingJoinManagerEvents& events() const override { return _events; }
    void join(clientcore::JoinInformation, std::function<void()>) override {}
    void leave() override { leaves.push_back({nullptr, std::nullopt}); }
    void leave(const std::shared_ptr<clientcore::MeetingSessionProtocol>& session,
               std::optional<int> seconds) override
    {
        leaves.push_back({session, seconds});
    }
    void changeJoinMode(clientcore::ClientJoinMode) override {}
    void
    escalateToModerator(const std::string&, std::function<void()>,
                        std::function<void(std::optional<clientcore::MeetingJoinFailureReason>)>) override
    {
    }
    void escalateToModeratorWithUserToken(
        std::function<void()>,
        std::function<void(std::optional<clientcore::MeetingJoinFailureReason>)>) override
    {
    }
    void addJoinHoldCondition(std::shared_ptr<const talvo::Property<bool>>) override {}
    void removeJoinHoldCondition(const std::shared_ptr<const talvo::Property<bool>>&) override {}

private:
    std::shared_ptr<talvo::StoredProperty<clientcore::MeetingState>> _state =
        stored(clientcore::MeetingState::inMeeting);
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<clientcore::MeetingSessionProtocol>>> _session =
        stored(std::shared_ptr<clientcore::MeetingSessionProtocol>());
    std::shared_ptr<talvo::StoredProperty<std::optional<clientcore::JoinMode>>> _joinMode =
        stored(std::optional<clientcore::JoinMode>());
    std::shared_ptr<talvo::StoredProperty<std::optional<clientcore::MeetingStartSource>>> _source =
        stored(std::optional<clientcore::MeetingStartSource>());
    std::shared_ptr<talvo::StoredProperty<bool>> _flag = stored(false);
    clientcore::MeetingJoinManagerEvents _events;
};

class LeaveMeetingTest : public testing::Test {
protected:
    std::shared_ptr<ModeratorSession> session = std::make_shared<ModeratorSession>();
    std::shared_ptr<RecordingJoinManager> joinManager = std::make_shared<RecordingJoinManager>();
    std::shared_ptr<inmeetingtest::FakePrimaryControls> controls =
        std::make_shared<inmeetingtest::FakePrimaryControls>();
    std::shared_ptr<app::LeaveMeetingUIManager> manager =
        std::make_shared<app::LeaveMeetingUIManager>(session, joinManager, controls);
    app::LeaveMeetingConfirmationDialogViewModel model{manager};
};

} // namespace

TEST_F(LeaveMeetingTest, AParticipantLeavesAtOnceWithoutAsking)
{
    manager->attemptToLeave();
    ASSERT_EQ(joinManager->leaves.size(), 1u);
    EXPECT_EQ(joinManager->leaves[0].session, session);
    EXPECT_FALSE(joinManager->leaves[0].seconds);
    EXPECT_FALSE(manager->leaveMeetingConfirmationDialogVisible()->value());
    EXPECT_FALSE(model.dialogVisible()->value());
}

TEST_F(LeaveMeetingTest, AModeratorIsAskedAndTheCallControlsStayShownMeanwhile)
{
    session->moderator = true;
    EXPECT_FALSE(controls->forcedShown());
    manager->attemptToLeave();
    manager->attemptToLeave();
    EXPECT_TRUE(joinManager->leaves.empty());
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
    session->moderator = true;
    for (const auto& choice : choices) {
        joinManager->leaves.clear();
        model.cancel();
        manager->attemptToLeave();
        if (choice.minutes) {
            model.selectKickoutDelay(*choice.minutes);
            model.updateCheckBoxChecked(true);
        }
        if (choice.untickAfter)
            model.toggleDelayOptInCheckbox();
        model.leave();
        ASSERT_EQ(joinManager->leaves.size(), 1u) << choice.name;
        EXPECT_EQ(joinManager->leaves[0].seconds, choice.seconds) << choice.name;
        // Leave keeps the popover: the meeting's end takes it away.
        EXPECT_TRUE(model.dialogVisible()->value()) << choice.name;
    }
}

TEST_F(LeaveMeetingTest, CancelResetsTheChoicesAndABackgroundClickKeepsThem)
{
    ASSERT_EQ(model.kickoutDelayEntries()->value().size(), 6u);
    EXPECT_EQ(model.kickoutDelayEntries()->value()[3]->title, "15 minutes");
    EXPECT_EQ(model.selectedDelayKickout()->value(), app::SimpleDropdownValue(0));
    session->moderator = true;
    manager->attemptToLeave();
    model.selectKickoutDelay(20);
    model.updateCheckBoxChecked(true);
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
    testsupport::LogCapture log;
    // Whatever the caller asks, the core only lets this participant go.
    leave->leaveMeetingWithModeratorKickoutDelay(0);
    clock.advance(1000);
    EXPECT_EQ(joinManager->meetingState()->value(), clientcore::MeetingState::idle);
    EXPECT_TRUE(log.contains(foundation::LogLevel::warning, "only a moderator can end the meeting"));
}
