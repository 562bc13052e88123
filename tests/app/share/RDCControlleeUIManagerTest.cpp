/*
 * Follows a remote control request through RDCControlleeUIManager: the question to the user, the
 * accessibility permission, the choice of a display, the control itself and its end. The core and
 * the permission manager are real, while the share flow, application state and permission
 * authority are fakes. A test raises a request on the core, answers it through the manager, and
 * then compares the core's state, the dialog flags and the recorded calls. An acceptance can stay
 * open for a while, so many cases check what may complete it and what must drop it.
 */
#include "ShareFakes.h"

#include "app/share/RDCControlleeUIManager.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/clientcore/ScreenEnumerator.h"
#include "tests/app/support/ContentShareFakes.h"
#include "tests/app/support/RecordingAnalytics.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace sharetest;
using clientcore::PermissionsGrantStatus;
using clientcore::RDCControlleeState;

// Each call makes a new object, so tests that withdraw a request or compare the participant keep
// the pointer. The guid doubles as the second argument, which lets a test expect "henry" as text.
std::shared_ptr<clientcore::Participant> participant(const std::string& guid)
{
    return std::make_shared<clientcore::Participant>(guid, guid,
                                                     clientcore::ParticipantEndpointType::currentApp, false);
}

// Wires the manager to its collaborators, with one display and the permission granted unless a
// test says otherwise. The enumerator reads screens through this on each request, so a test can
// replace the list after construction, but the fixture must not be copied or moved.
struct ControlleeFixture {
    std::shared_ptr<talvo::StoredProperty<bool>> sharingScreen =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<clientcore::RDCControlleeManager> core =
        std::make_shared<clientcore::RDCControlleeManager>(sharingScreen);
    std::shared_ptr<apptest::FakeContentShareUIManager> share =
        std::make_shared<apptest::FakeContentShareUIManager>();
    std::shared_ptr<FakeApplicationState> application = std::make_shared<FakeApplicationState>();
    std::vector<clientcore::ShareableScreen> screens{{0, "Display 1"}};
    std::shared_ptr<FakePermissionAuthority> authority = std::make_shared<FakePermissionAuthority>();
    std::shared_ptr<clientcore::PermissionManager> permissions;
    std::shared_ptr<apptest::RecordingAnalytics> analytics = std::make_shared<apptest::RecordingAnalytics>();
    std::shared_ptr<app::RDCControlleeUIManager> manager;

    explicit ControlleeFixture(PermissionsGrantStatus accessibility = PermissionsGrantStatus::granted)
    {
        // Recorded before the permission manager is created, so that it starts out with this
        // status.
        authority->statuses[clientcore::PermissionsDevice::accessibility] = accessibility;
        permissions = clientcore::PermissionManager::create(authority);
        manager = app::RDCControlleeUIManager::create(
            {core, share, application,
             std::make_shared<clientcore::ScreenEnumerator>([this] { return screens; }), permissions,
             analytics});
    }
    // Changing the authority alone goes unnoticed; the refresh makes the permission manager read
    // the new status and tell those who wait for it.
    void grantAccessibility()
    {
        authority->statuses[clientcore::PermissionsDevice::accessibility] = PermissionsGrantStatus::granted;
        permissions->refreshPermissionStatus();
    }
};

TEST(RDCControlleeUIManager, anIncomingRequestShowsItsDialogAndBringsTheAppForward)
{
    ControlleeFixture f;
    f.core->controlRequested(participant("henry"));
    EXPECT_TRUE(f.manager->showControlRequestedDialog()->value());
    EXPECT_EQ(f.application->calls, std::vector<std::string>{"foreground"});
}

// What the share flow puts up when asked for the display pick.
enum class Pick { overlays, takeOverQuestion, nothing };

TEST(RDCControlleeUIManager, displaysDecideHowTheFlowSharesTheAcceptedDesktop)
{
    struct Case {
        const char* name;
        std::vector<clientcore::ShareableScreen> screens;
        Pick pick;
        std::vector<std::string> flowCalls;
        RDCControlleeState after;
    };
    // With one display the flow is never asked to open, so Pick plays no part. With none,
    // Pick::overlays shows that the refusal comes before the flow is called, as the empty call
    // list confirms.
    const Case cases[] = {
        {"one display: chosen at once",
         {{0, "Display 1"}},
         Pick::nothing,
         {"screenSelected 0"},
         RDCControlleeState::acceptedAwaitingShare},
        {"two displays: the pick",
         {{0, "A"}, {1, "B"}},
         Pick::overlays,
         {"startScreenSelectionFlow"},
         RDCControlleeState::acceptedAwaitingShare},
        {"two displays, the take-over question first",
         {{0, "A"}, {1, "B"}},
         Pick::takeOverQuestion,
         {"startScreenSelectionFlow"},
         RDCControlleeState::acceptedAwaitingShare},
        {"two displays, the flow does not open: refused",
         {{0, "A"}, {1, "B"}},
         Pick::nothing,
         {"startScreenSelectionFlow"},
         RDCControlleeState::noSession},
        {"no display: refused", {}, Pick::overlays, {}, RDCControlleeState::noSession},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ControlleeFixture f;
        f.screens = c.screens;
        // Acts out the flow's reaction inside the call itself, so that by the time
        // startScreenSelectionFlow returns one of the two flags is up. If neither is, the manager
        // takes it that the flow did not open and refuses the request. It has to be installed
        // before grantControl.
        f.share->onCall = [&f, pick = c.pick](const std::string& call) {
            if (call != "startScreenSelectionFlow")
                return;
            if (pick == Pick::overlays)
                f.share->selectingFlag->setValue(true);
            if (pick == Pick::takeOverQuestion)
                f.share->hijack->setValue(true);
        };
        f.core->controlRequested(participant("henry"));
        f.manager->grantControl();
        EXPECT_EQ(f.share->calls, c.flowCalls);
        // An accepted request stops at acceptedAwaitingShare even when the display was chosen at
        // once, because the fake only records the choice and sharingScreen stays false.
        EXPECT_EQ(f.core->state()->value(), c.after);
        EXPECT_FALSE(f.manager->showControlRequestedDialog()->value());
    }
}

TEST(RDCControlleeUIManager, aPickThatEndsWithoutADisplayRefusesTheControl)
{
    struct Case {
        const char* name;
        Pick pick;
        std::function<void(apptest::FakeContentShareUIManager&)> end;
    };
    // The first two cases end through cancelSelection. The third only lowers the take-over flag,
    // so the manager has to watch the flag itself and can't rely on a cancel call.
    const Case cases[] = {
        {"the overlays are cancelled", Pick::overlays, [](auto& flow) { flow.cancelSelection(); }},
        {"the take-over question is cancelled", Pick::takeOverQuestion,
         [](auto& flow) { flow.cancelSelection(); }},
        {"the take-over question goes away unanswered (the other share ended)", Pick::takeOverQuestion,
         [](auto& flow) { flow.hijack->setValue(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ControlleeFixture f;
        f.screens = {{0, "A"}, {1, "B"}};
        f.share->onCall = [&f, pick = c.pick](const std::string& call) {
            if (call == "startScreenSelectionFlow")
                (pick == Pick::overlays ? f.share->selectingFlag : f.share->hijack)->setValue(true);
        };
        f.core->controlRequested(participant("henry"));
        f.manager->grantControl();
        // Proves that the acceptance was standing before the pick ended, so the noSession below is
        // the result of the ending and not of a request that never got through.
        ASSERT_EQ(f.core->state()->value(), RDCControlleeState::acceptedAwaitingShare);
        c.end(*f.share);
        EXPECT_EQ(f.core->state()->value(), RDCControlleeState::noSession);
        EXPECT_EQ(f.core->controller()->value(), nullptr);
        // Control never started, so there is no end of control to announce.
        EXPECT_FALSE(f.manager->showControlEndedDialog()->value());
    }
}

TEST(RDCControlleeUIManager, aChosenDisplayKeepsTheAcceptanceWhileTheChoiceIsConfirmed)
{
    ControlleeFixture f;
    f.screens = {{0, "A"}, {1, "B"}};
    f.share->onCall = [&f](const std::string& call) {
        if (call == "startScreenSelectionFlow")
            f.share->selectingFlag->setValue(true);
    };
    f.core->controlRequested(participant("henry"));
    f.manager->grantControl();
    // The user picks a display: the overlays go while the flow confirms the choice, then the core
    // shares it and the control starts.
    f.share->state->setValue(app::ContentSelectionState::confirming);
    // The state is already confirming when the flag falls. That order is what sets a chosen
    // display apart from the cancelled pick in the previous test, where the falling flag leads to
    // a refusal.
    f.share->selectingFlag->setValue(false);
    EXPECT_EQ(f.core->state()->value(), RDCControlleeState::acceptedAwaitingShare);
    // The start of sharing is what turns the waiting acceptance into control.
    f.sharingScreen->setValue(true);
    EXPECT_EQ(f.core->state()->value(), RDCControlleeState::beingControlled);
    // The flow going back to rest after control has begun must not be read as an abandoned pick.
    f.share->state->setValue(app::ContentSelectionState::notSelecting);
    EXPECT_EQ(f.core->state()->value(), RDCControlleeState::beingControlled);
}

TEST(RDCControlleeUIManager, withoutThePermissionTheAcceptanceWaitsAndCompletesByItself)
{
    ControlleeFixture f(PermissionsGrantStatus::denied);
    auto henry = participant("henry");
    f.core->controlRequested(henry);
    f.manager->grantControl();
    EXPECT_TRUE(f.manager->showPermissionDialog()->value());
    EXPECT_FALSE(f.manager->showControlRequestedDialog()->value());
    // The core has not been told of the acceptance yet; the manager holds it until the permission
    // arrives.
    EXPECT_EQ(f.core->state()->value(), RDCControlleeState::noSession);
    EXPECT_EQ(f.analytics->events, std::vector<std::string>{"MacOSRDCCoaching"});

    f.manager->openSystemPreferenceForRDC();
    EXPECT_EQ(f.authority->panesOpened, 1);
    // There is no second grantControl: the refreshed status alone completes the held acceptance.
    // The fixture has one display, so it is chosen directly, which gives "screenSelected 0".
    f.grantAccessibility();
    EXPECT_FALSE(f.manager->showPermissionDialog()->value());
    EXPECT_EQ(f.core->controller()->value(), henry);
    EXPECT_EQ(f.share->calls, std::vector<std::string>{"screenSelected 0"});
    EXPECT_EQ(f.analytics->events,
              (std::vector<std::string>{"MacOSRDCCoaching", "MacOSRDCSystemPreferences"}));
}

TEST(RDCControlleeUIManager, whereNoSettingCanGrantControlTheAcceptanceIsRefusedWithoutAsking)
{
    ControlleeFixture f(PermissionsGrantStatus::denied);
    // The status is denied as in the previous test, and only this flag differs. It turns the wait
    // for a permission into an immediate refusal.
    f.authority->grantableInSettings = false;
    auto henry = participant("henry");
    f.core->controlRequested(henry);
    f.manager->grantControl();
    EXPECT_FALSE(f.manager->showPermissionDialog()->value()) << "nothing to open would help";
    EXPECT_FALSE(f.manager->showControlRequestedDialog()->value());
    // Both the controller and the requester are empty, so the request has been answered and is not
    // left pending.
    EXPECT_FALSE(f.core->controller()->value());
    EXPECT_FALSE(f.manager->currentControlRequester()->value()) << "the requester has their answer";
    EXPECT_TRUE(f.share->calls.empty());
    EXPECT_TRUE(f.analytics->events.empty()) << "no coaching was shown";
}

TEST(RDCControlleeUIManager, aHeldAcceptanceIsNeverGivenToAnotherRequester)
{
    // The requester withdraws while the permission is obtained; the next one is asked afresh.
    {
        // Each half has its own fixture, so no held request, dialog or analytics event carries
        // over from one to the other.
        ControlleeFixture f(PermissionsGrantStatus::denied);
        auto henry = participant("henry");
        f.core->controlRequested(henry);
        f.manager->grantControl();
        f.core->requestWithdrawn(henry);
        EXPECT_FALSE(f.manager->showPermissionDialog()->value());
        EXPECT_TRUE(f.manager->showRequestCancelledDialog()->value());
        EXPECT_EQ(f.manager->requestCancelledParticipant()->value(), henry);
        EXPECT_EQ(f.analytics->events, std::vector<std::string>{"MacOSRDCCoaching"});

        f.core->controlRequested(participant("iris"));
        // The permission arrives while another participant is asking. Had the first acceptance
        // survived the withdrawal, iris would gain control here without the user having agreed to
        // it; instead her own dialog is still up.
        f.grantAccessibility();
        EXPECT_EQ(f.core->controller()->value(), nullptr);
        EXPECT_TRUE(f.manager->showControlRequestedDialog()->value());
        // Dismissing clears the remembered participant along with the flag.
        f.manager->dismissRequestCancelledDialog();
        EXPECT_FALSE(f.manager->showRequestCancelledDialog()->value());
        EXPECT_EQ(f.manager->requestCancelledParticipant()->value(), nullptr);
    }
    // Another participant's request takes the place of the held one: the permission dialog gives way.
    {
        ControlleeFixture f(PermissionsGrantStatus::denied);
        f.core->controlRequested(participant("henry"));
        f.manager->grantControl();
        // Nobody withdraws here. The newer request alone has to drop the held acceptance, and the
        // later grant must again leave iris waiting for an answer.
        f.core->controlRequested(participant("iris"));
        EXPECT_FALSE(f.manager->showPermissionDialog()->value());
        f.grantAccessibility();
        EXPECT_EQ(f.core->controller()->value(), nullptr);
        EXPECT_TRUE(f.manager->showControlRequestedDialog()->value());
    }
}

TEST(RDCControlleeUIManager, denyRecordsTheCoachingRefusalOnlyFromThePermissionDialog)
{
    ControlleeFixture f(PermissionsGrantStatus::denied);
    f.core->controlRequested(participant("henry"));
    // The refusal comes from the request dialog, before any coaching was shown, so no event is
    // recorded.
    f.manager->denyControl();
    EXPECT_TRUE(f.analytics->events.empty());
    EXPECT_EQ(f.core->requester()->value(), nullptr);
    EXPECT_FALSE(f.manager->showRequestCancelledDialog()->value()); // a refusal is no withdrawal

    f.core->controlRequested(participant("iris"));
    f.manager->grantControl();
    // The same call now comes while the permission dialog is up, since grantControl found the
    // permission missing. That adds the second event after the one recorded when the dialog
    // appeared.
    f.manager->denyControl();
    EXPECT_FALSE(f.manager->showPermissionDialog()->value());
    EXPECT_EQ(f.analytics->events, (std::vector<std::string>{"MacOSRDCCoaching", "MacOSRDCCoachingDenied"}));
    EXPECT_EQ(f.core->requester()->value(), nullptr);
}

TEST(RDCControlleeUIManager, theEndOfControlRaisesItsDialogAndTheControllerLeavingEndsIt)
{
    ControlleeFixture f;
    // Sharing is already on, so accepting leads straight to control with no display to pick.
    f.sharingScreen->setValue(true);
    auto henry = participant("henry");
    f.core->controlRequested(henry);
    f.manager->grantControl();
    ASSERT_EQ(f.core->state()->value(), RDCControlleeState::beingControlled);
    EXPECT_EQ(f.manager->currentController()->value(), std::optional<std::string>("henry"));

    // The controller leaving is enough to end the control. Because it had really begun, the ended
    // dialog appears, unlike after a pick that came to nothing.
    f.core->participantLeft(henry);
    EXPECT_EQ(f.manager->currentController()->value(), std::nullopt);
    EXPECT_TRUE(f.manager->showControlEndedDialog()->value());
    f.manager->dismissControlEndedDialog();
    EXPECT_FALSE(f.manager->showControlEndedDialog()->value());
}

} // namespace
