/*
 * Drives a ModEscalationUIManager through fakes of its four collaborators, so that sign-in
 * changes, passcode entries and late answers can be played in a chosen order. A test calls the
 * manager, finds the resulting request at the back of the fake join manager's list and answers it
 * by calling onSucceed or onFail itself. It then reads back the state, the failure reason and the
 * tab. The fixture creates no manager: a test has to assign make() to it before state() or
 * reason(), which dereference it.
 */
#include "app/escalation/ModEscalationUIManager.h"

#include "tests/app/escalation/EscalationFakes.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/app/support/SessionFakes.h"

#include <gtest/gtest.h>

using namespace app;
using clientcore::MeetingJoinFailureReason;
using escalationtest::Reason;
using State = ModEscalationUIState;

namespace {

class ModEscalationUIManagerTest : public ::testing::Test {
protected:
    // Left to the tests instead of a SetUp step, because what the manager shows at creation
    // depends on the session and sign-in values set before it.
    std::shared_ptr<ModEscalationUIManager> make()
    {
        return ModEscalationUIManager::create(core, zelk, session, signInUI);
    }
    // Changes the property that the manager follows, so with a prompt open this call alone can
    // switch the prompt or send a token request.
    void signIn(bool signedIn) { session->signedInFlag->setValue(signedIn); }
    State state() const { return manager->state()->value(); }
    Reason reason() const { return manager->joinFailureReason()->value(); }
    // At least one request must have been sent, since back() of an empty container is undefined.
    // Tests that answer a request after a newer one, or after the manager has gone, take a copy of
    // it first.
    escalationtest::FakeZelkJoinManager::Request& lastRequest() { return zelk->requests.back(); }

    std::shared_ptr<apptest::FakeMeetingJoinManager> core =
        std::make_shared<apptest::FakeMeetingJoinManager>();
    std::shared_ptr<escalationtest::FakeZelkJoinManager> zelk =
        std::make_shared<escalationtest::FakeZelkJoinManager>();
    std::shared_ptr<apptest::FakeUserSession> session = std::make_shared<apptest::FakeUserSession>();
    std::shared_ptr<escalationtest::FakeSignInUIManager> signInUI =
        std::make_shared<escalationtest::FakeSignInUIManager>();
    std::shared_ptr<ModEscalationUIManager> manager;
};

} // namespace

TEST_F(ModEscalationUIManagerTest, AtCreationAPromptOpensOnlyForAnEscalationAlreadyUnderWayWithoutRights)
{
    struct Case {
        bool escalating;
        bool hasSession;
        bool moderator;
        bool signedIn;
        State expected;
    };
    // Rows three and four differ only in the sign-in: signed out, both ways are offered; signed
    // in, only the passcode is left. Row two shows that a user who already has the rights gets no
    // prompt.
    const Case cases[] = {
        {false, true, false, false, State::notStarted},
        {true, true, true, false, State::notStarted},
        {true, true, false, false, State::signInOrPasscodePrompt},
        {true, true, false, true, State::passcodeOnlyPrompt},
        {true, false, false, true, State::passcodeOnlyPrompt}, // no session: no moderator either
    };
    for (const auto& c : cases) {
        core->escalating->setValue(c.escalating);
        auto meeting = std::make_shared<apptest::FakeMeetingSession>();
        meeting->moderator->setValue(c.moderator);
        // With hasSession false the meeting built above is dropped and the core holds null, so the
        // manager has no moderator flag to read and must count the user as having no rights.
        core->session->setValue(c.hasSession ? meeting : nullptr);
        signIn(c.signedIn);
        // The inputs have to be complete before this line, as only the state found at creation is
        // checked. The previous row's manager lives until this assignment and may react to the new
        // inputs, but the checks below read the new one.
        manager = make();
        EXPECT_EQ(state(), c.expected) << c.escalating << c.hasSession << c.moderator << c.signedIn;
        EXPECT_EQ(manager->currentTab()->value(), ModEscalationTab::signIn);
        EXPECT_EQ(reason(), std::nullopt);
    }
    // One fake serves the managers of all five rows, so a single count at the end covers them
    // together.
    EXPECT_EQ(signInUI->fraudDismissals, 0) << "no return to notStarted happened";
}

TEST_F(ModEscalationUIManagerTest, StartingPicksThePromptBySignInAndIsIgnoredWhileOneIsOpen)
{
    manager = make();
    manager->startModeratorEscalationFlow();
    EXPECT_EQ(state(), State::signInOrPasscodePrompt);
    manager->escalate("1", [] {});
    // The refusal leaves a reason and an open prompt behind, which is the situation the second
    // start has to leave alone.
    lastRequest().onFail(MeetingJoinFailureReason::invalidPasscode);
    manager->startModeratorEscalationFlow();
    EXPECT_EQ(state(), State::signInOrPasscodePrompt);
    EXPECT_EQ(reason(), MeetingJoinFailureReason::invalidPasscode) << "a start while open keeps the reason";

    // Cancelling comes before the sign-in on purpose: with the prompt still open, signing in would
    // send a token request and the count below would be 2.
    manager->cancel();
    signIn(true);
    EXPECT_TRUE(zelk->requests.size() == 1) << "signing in with no prompt open sends nothing";
    manager->startModeratorEscalationFlow();
    EXPECT_EQ(state(), State::passcodeOnlyPrompt);
    EXPECT_EQ(reason(), std::nullopt) << "a start from notStarted clears the reason";
}

TEST_F(ModEscalationUIManagerTest, PasscodeRequestsPassTheTextUnchangedAndAnswerAsTheTableSays)
{
    manager = make();
    manager->startModeratorEscalationFlow();
    int fails = 0;
    manager->escalate("", [&] { ++fails; });
    ASSERT_EQ(zelk->requests.size(), 1u);
    EXPECT_FALSE(lastRequest().withToken);
    EXPECT_EQ(lastRequest().passcode, "") << "an empty passcode is sent as it is";

    // The caller's callback runs even though no reason is given, so a caller can rely on it to
    // learn of any refusal.
    lastRequest().onFail(std::nullopt);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(state(), State::signInOrPasscodePrompt) << "a refusal keeps the prompt";
    EXPECT_EQ(reason(), std::nullopt) << "no reason from the core: none to show";

    // The blanks must arrive in the request; trimming would show up here as "9876".
    manager->escalate(" 9876 ", [&] { ++fails; });
    EXPECT_EQ(lastRequest().passcode, " 9876 ");
    lastRequest().onFail(MeetingJoinFailureReason::invalidPasscode);
    EXPECT_EQ(reason(), MeetingJoinFailureReason::invalidPasscode);
    EXPECT_EQ(fails, 2);

    manager->escalate("9876", [&] { ++fails; });
    // Read before the request is answered, so it is the sending and not the success that removes
    // the earlier invalidPasscode.
    EXPECT_EQ(reason(), std::nullopt) << "cleared before sending";
    lastRequest().onSucceed();
    EXPECT_EQ(state(), State::notStarted);
    EXPECT_EQ(fails, 2);
    // Two refusals and one success give one dismissal: it belongs to the return to notStarted, not
    // to each answer.
    EXPECT_EQ(signInUI->fraudDismissals, 1);
}

TEST_F(ModEscalationUIManagerTest, SigningInOrOutWhileAPromptIsOpenFollowsTheUser)
{
    manager = make();
    signIn(true);
    manager->startModeratorEscalationFlow();
    ASSERT_EQ(state(), State::passcodeOnlyPrompt);
    // Signing out brings the sign-in choice back into the open prompt, and no request goes out for
    // it.
    signIn(false);
    EXPECT_EQ(state(), State::signInOrPasscodePrompt);
    EXPECT_TRUE(zelk->requests.empty());

    // Signing in with the prompt open sends the token request by itself; nobody calls escalate
    // here.
    signIn(true);
    ASSERT_EQ(zelk->requests.size(), 1u);
    EXPECT_TRUE(lastRequest().withToken);
    EXPECT_EQ(state(), State::signInOrPasscodePrompt) << "the prompt stays until the answer";

    // The user is signed in by now, so offering the sign-in again would lead nowhere and only the
    // passcode remains.
    lastRequest().onFail(MeetingJoinFailureReason::notAuthorizedToStart);
    EXPECT_EQ(state(), State::passcodeOnlyPrompt) << "a refused token falls back to the passcode";
    EXPECT_EQ(reason(), MeetingJoinFailureReason::notAuthorizedToStart);

    // The flag is already true, so it has to drop first for a second sign-in to happen. That
    // sign-in sends a fresh token request, which lastRequest() then names.
    signIn(false);
    signIn(true);
    EXPECT_EQ(reason(), std::nullopt) << "a new token request clears the reason";
    lastRequest().onSucceed();
    EXPECT_EQ(state(), State::notStarted);
}

TEST_F(ModEscalationUIManagerTest, AnswersAfterCancelChangeNothing)
{
    manager = make();
    manager->startModeratorEscalationFlow();
    int fails = 0;
    manager->escalate("1", [&] { ++fails; });
    // Copied, because the sign-in on the next line adds the token request and lastRequest() then
    // means that one.
    auto passcodeRequest = lastRequest();
    signIn(true);
    auto tokenRequest = lastRequest();
    // Both requests are still unanswered here, so the cancel has to cut off two kinds of answer at
    // once.
    manager->cancel();
    EXPECT_EQ(signInUI->fraudDismissals, 1);

    passcodeRequest.onFail(MeetingJoinFailureReason::invalidPasscode);
    tokenRequest.onFail(MeetingJoinFailureReason::notAuthorizedToStart);
    EXPECT_EQ(state(), State::notStarted) << "a late token refusal opens no prompt";
    EXPECT_EQ(reason(), std::nullopt);
    // A cancelled passcode request no longer reports to its caller. This differs from a destroyed
    // manager, where the callback still runs.
    EXPECT_EQ(fails, 0);

    // A new prompt is not closed by the success of a request made before the cancel.
    manager->startModeratorEscalationFlow();
    tokenRequest.onSucceed();
    // The prompt is the passcode-only one because the user is still signed in from before the
    // cancel.
    EXPECT_EQ(state(), State::passcodeOnlyPrompt);
    EXPECT_EQ(signInUI->fraudDismissals, 1);
}

TEST_F(ModEscalationUIManagerTest, TheTabOutlivesPromptsAndCancelKeepsTheReason)
{
    manager = make();
    manager->startModeratorEscalationFlow();
    manager->selectTab(ModEscalationTab::passcode);
    manager->escalate("1", [] {});
    lastRequest().onFail(MeetingJoinFailureReason::invalidPasscode);
    manager->cancel();
    // Cancelling leaves the reason readable; it is the next start from notStarted that clears it.
    EXPECT_EQ(reason(), MeetingJoinFailureReason::invalidPasscode);
    manager->startModeratorEscalationFlow();
    EXPECT_EQ(manager->currentTab()->value(), ModEscalationTab::passcode);
}

TEST_F(ModEscalationUIManagerTest, ACallersOnFailStillRunsWhenTheManagerIsGone)
{
    manager = make();
    manager->startModeratorEscalationFlow();
    bool failed = false;
    manager->escalate("1", [&] { failed = true; });
    // The copy holds the callbacks, so they can be run after the manager has been released.
    auto request = lastRequest();
    // If a pending request's callbacks held a shared pointer to the manager, reset() would not
    // destroy it and expired() would be false.
    std::weak_ptr<ModEscalationUIManager> weak = manager;
    manager.reset();
    ASSERT_TRUE(weak.expired()) << "the request does not keep the manager";
    request.onFail(MeetingJoinFailureReason::invalidPasscode);
    // Neither answer may touch the destroyed manager, so the success path is run as well, although
    // only the failure has something to report.
    request.onSucceed();
    EXPECT_TRUE(failed);
}
