#include "ShareFakes.h"

#include "app/share/RDCControlleeUIManager.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/clientcore/ScreenEnumerator.h"
#include "tests/app/support/RecordingAnalytics.h"

#include <gtest/gtest.h>

namespace {

using namespace sharetest;
using clientcore::PermissionsGrantStatus;
using clientcore::RDCControlleeState;

std::shared_ptr<clientcore::Participant> participant(const std::string& guid)
{
    return std::make_shared<clientcore::Participant>(guid, guid,
                                                     clientcore::ParticipantEndpointType::currentApp, false);
}

struct ControlleeFixture {
    std::shared_ptr<talvo::StoredProperty<bool>> sharingScreen =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<clientcore::RDCControlleeManager> core =
        std::make_shared<clientcore::RDCControlleeManager>(sharingScreen);
    std::shared_ptr<FakeDesktopShare> share = std::make_shared<FakeDesktopShare>();
    std::shared_ptr<RecordingApplicationState> application = std::make_shared<RecordingApplicationState>();
    std::vector<clientcore::ShareableScreen> screens{{0, "Display 1"}};
    std::shared_ptr<FakePermissionAuthority> authority = std::make_shared<FakePermissionAuthority>();
    std::shared_ptr<clientcore::PermissionManager> permissions;
    std::shared_ptr<apptest::RecordingAnalytics> analytics = std::make_shared<apptest::RecordingAnalytics>();
    std::shared_ptr<app::RDCControlleeUIManager> manager;

    explicit ControlleeFixture(PermissionsGrantStatus accessibility = PermissionsGrantStatus::granted)
    {
        authority->accessibility = accessibility;
        permissions = clientcore::PermissionManager::create(authority);
        manager = app::RDCControlleeUIManager::create(
            {core, share, application,
             std::make_shared<clientcore::ScreenEnumerator>([this] { return screens; }), permissions,
             analytics});
    }
    void grantAccessibility()
    {
        authority->accessibility = PermissionsGrantStatus::granted;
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

TEST(RDCControlleeUIManager, displaysDecideHowTheAcceptedDesktopIsShared)
{
    struct Case {
        const char* name;
        std::vector<clientcore::ShareableScreen> screens;
        bool selectionOpens;
        std::vector<std::string> shareCalls;
        RDCControlleeState after;
    };
    const Case cases[] = {
        {"one display: at once",
         {{0, "Display 1"}},
         true,
         {"share Display 1"},
         RDCControlleeState::acceptedAwaitingShare},
        {"two displays: the pick",
         {{0, "A"}, {1, "B"}},
         true,
         {"pick"},
         RDCControlleeState::acceptedAwaitingShare},
        {"two displays, the pick cannot open: refused",
         {{0, "A"}, {1, "B"}},
         false,
         {"pick"},
         RDCControlleeState::noSession},
        {"no display: refused", {}, true, {}, RDCControlleeState::noSession},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ControlleeFixture f;
        f.screens = c.screens;
        f.share->selectionOpens = c.selectionOpens;
        f.core->controlRequested(participant("henry"));
        f.manager->grantControl();
        EXPECT_EQ(f.share->calls, c.shareCalls);
        EXPECT_EQ(f.core->state()->value(), c.after);
        EXPECT_FALSE(f.manager->showControlRequestedDialog()->value());
    }
}

TEST(RDCControlleeUIManager, cancellingTheDisplayPickRefusesTheControl)
{
    ControlleeFixture f;
    f.screens = {{0, "A"}, {1, "B"}};
    f.core->controlRequested(participant("henry"));
    f.manager->grantControl();
    ASSERT_EQ(f.core->state()->value(), RDCControlleeState::acceptedAwaitingShare);
    f.share->cancelled.trigger();
    EXPECT_EQ(f.core->state()->value(), RDCControlleeState::noSession);
    EXPECT_EQ(f.core->controller()->value(), nullptr);
    EXPECT_FALSE(f.manager->showControlEndedDialog()->value());
}

TEST(RDCControlleeUIManager, withoutThePermissionTheAcceptanceWaitsAndCompletesByItself)
{
    ControlleeFixture f(PermissionsGrantStatus::denied);
    auto henry = participant("henry");
    f.core->controlRequested(henry);
    f.manager->grantControl();
    EXPECT_TRUE(f.manager->showPermissionDialog()->value());
    EXPECT_FALSE(f.manager->showControlRequestedDialog()->value());
    EXPECT_EQ(f.core->state()->value(), RDCControlleeState::noSession);
    EXPECT_EQ(f.analytics->events, std::vector<std::string>{"MacOSRDCCoaching"});

    f.manager->openSystemPreferenceForRDC();
    EXPECT_EQ(f.authority->panesOpened, 1);
    f.grantAccessibility();
    EXPECT_FALSE(f.manager->showPermissionDialog()->value());
    EXPECT_EQ(f.core->controller()->value(), henry);
    EXPECT_EQ(f.share->calls, std::vector<std::string>{"share Display 1"});
    EXPECT_EQ(f.analytics->events,
              (std::vector<std::string>{"MacOSRDCCoaching", "MacOSRDCSystemPreferences"}));
}

TEST(RDCControlleeUIManager, aHeldAcceptanceIsNeverGivenToAnotherRequester)
{
    // The requester withdraws while the permission is obtained; the next one is asked afresh.
    {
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
        f.grantAccessibility();
        EXPECT_EQ(f.core->controller()->value(), nullptr);
        EXPECT_TRUE(f.manager->showControlRequestedDialog()->value());
        f.manager->dismissRequestCancelledDialog();
        EXPECT_FALSE(f.manager->showRequestCancelledDialog()->value());
        EXPECT_EQ(f.manager->requestCancelledParticipant()->value(), nullptr);
    }
    // Another participant's request takes the place of the held one: the permission dialog gives way.
    {
        ControlleeFixture f(PermissionsGrantStatus::denied);
        f.core->controlRequested(participant("henry"));
        f.manager->grantControl();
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
    f.manager->denyControl();
    EXPECT_TRUE(f.analytics->events.empty());
    EXPECT_EQ(f.core->requester()->value(), nullptr);
    EXPECT_FALSE(f.manager->showRequestCancelledDialog()->value()); // a refusal is no withdrawal

    f.core->controlRequested(participant("iris"));
    f.manager->grantControl();
    f.manager->denyControl();
    EXPECT_FALSE(f.manager->showPermissionDialog()->value());
    EXPECT_EQ(f.analytics->events, (std::vector<std::string>{"MacOSRDCCoaching", "MacOSRDCCoachingDenied"}));
    EXPECT_EQ(f.core->requester()->value(), nullptr);
}

TEST(RDCControlleeUIManager, theEndOfControlRaisesItsDialogAndTheControllerLeavingEndsIt)
{
    ControlleeFixture f;
    f.sharingScreen->setValue(true);
    auto henry = participant("henry");
    f.core->controlRequested(henry);
    f.manager->grantControl();
    ASSERT_EQ(f.core->state()->value(), RDCControlleeState::beingControlled);
    EXPECT_EQ(f.manager->currentController()->value(), std::optional<std::string>("henry"));

    f.core->participantLeft(henry);
    EXPECT_EQ(f.manager->currentController()->value(), std::nullopt);
    EXPECT_TRUE(f.manager->showControlEndedDialog()->value());
    f.manager->dismissControlEndedDialog();
    EXPECT_FALSE(f.manager->showControlEndedDialog()->value());
}

} // namespace
