/*
 * Runs a real RDCControllerUIManager over fakes and core managers. The tests feed it through the
 * presenter, the bystander session, the core's controlling flag and events and the background
 * flag. They then read its dialog flags and what the fakes recorded. A request for control either
 * reaches the core at once or raises a question that holds it. Recorded calls pile up within one
 * fixture, so later expectations in a test include the earlier entries.
 */
#include "ShareFakes.h"

#include "app/share/RDCControllerUIManager.h"
#include "frameworks/clientcore/Participant.h"

#include <gtest/gtest.h>

namespace {

using namespace sharetest;

// The guid doubles as the name. The brask guid is set separately, so that passing nullopt gives a
// participant without one, which the table below calls "without identity".
std::shared_ptr<clientcore::Participant> participant(const std::string& guid,
                                                     std::optional<std::string> brask)
{
    auto p = std::make_shared<clientcore::Participant>(
        guid, guid, clientcore::ParticipantEndpointType::currentApp, false);
    p->braskGuid()->setValue(std::move(brask));
    return p;
}

// Members are initialised in the order of their declaration, and the manager takes the six others,
// so it has to stay last.
struct ControllerFixture {
    std::shared_ptr<FakeRDCControllerManager> core = std::make_shared<FakeRDCControllerManager>();
    std::shared_ptr<clientcore::RDCBystanderManager> bystander =
        std::make_shared<clientcore::RDCBystanderManager>();
    std::shared_ptr<FakeApplicationState> application = std::make_shared<FakeApplicationState>();
    std::shared_ptr<clientcore::ContentReceiveManager> receive =
        std::make_shared<clientcore::ContentReceiveManager>();
    std::shared_ptr<FakePrimaryControls> controls = std::make_shared<FakePrimaryControls>();
    std::shared_ptr<FakeSidePanel> sidePanel = std::make_shared<FakeSidePanel>();
    std::shared_ptr<app::RDCControllerUIManager> manager =
        app::RDCControllerUIManager::create({core, bystander, application, receive, controls, sidePanel});
};

// One row of the request table. presenterHasID has no effect when presenterID is absent, as no
// presenter is set then.
struct RequestCase {
    const char* name;
    bool sessionRunning;
    std::optional<std::string> presenterID; // absent: nothing received
    bool presenterHasID;
    std::optional<std::string> requestedID;
    // "request" means the core is called at once and neither dialog shows. The other two mean that
    // the core hears nothing and just the matching dialog is up.
    const char* expected; // "request", "hijack" or "inProgress"
};

TEST(RDCControllerUIManager, requestRules)
{
    // What decides is whether the brask guids are equal, not the guids. "b-iris" against "b-henry"
    // asks first; a presenter "henry" with "b-henry" against a request for "henry" without one
    // asks too; two absent ones count as equal, so the request goes out although "iris" and
    // "henry" differ. A running session comes before this comparison.
    const RequestCase cases[] = {
        {"nothing received", false, std::nullopt, false, "b-henry", "request"},
        {"the presenter itself", false, "henry", true, "b-henry", "request"},
        {"content of another", false, "iris", true, "b-henry", "hijack"},
        {"a session runs, even with content of another", true, "iris", true, "b-henry", "inProgress"},
        {"a session runs, nothing received", true, std::nullopt, false, "b-henry", "inProgress"},
        {"presenter without identity", false, "iris", false, "b-henry", "hijack"},
        {"requested without identity", false, "henry", true, std::nullopt, "hijack"},
        {"neither has an identity", false, "iris", false, std::nullopt, "request"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each row keeps recorded calls and raised flags from leaking into the
        // next.
        ControllerFixture f;
        if (c.sessionRunning)
            f.bystander->setSession("x", "y");
        if (c.presenterID) {
            // Turns "henry" into "b-henry", the same value as requestedID in the table, so that
            // row compares equal.
            auto idOf = [&](const std::string& guid) { return std::optional<std::string>("b-" + guid); };
            f.receive->setPresenter(
                participant(*c.presenterID, c.presenterHasID ? idOf(*c.presenterID) : std::nullopt));
        }
        // This is a different object from the presenter even in the row "the presenter itself", so
        // that row passes by equal ids and not by equal pointers.
        auto henry = participant("henry", c.requestedID);
        f.manager->requestControl(henry);

        const std::string expected = c.expected;
        EXPECT_EQ(f.core->calls, expected == "request" ? std::vector<std::string>{"request henry"}
                                                       : std::vector<std::string>{});
        // Both flags are checked for each row, so raising the wrong dialog, or both, fails as
        // well.
        EXPECT_EQ(f.manager->showRDCControllerHijackDialog()->value(), expected == "hijack");
        EXPECT_EQ(f.manager->showControlInProgressDialog()->value(), expected == "inProgress");
    }
}

TEST(RDCControllerUIManager, theTakeOverHoldsTheRequestUntilAnswered)
{
    ControllerFixture f;
    // "b-iris" differs from the "b-henry" requested below, which is what makes the manager ask
    // before it sends.
    f.receive->setPresenter(participant("iris", "b-iris"));
    auto henry = participant("henry", "b-henry");

    f.manager->requestControl(henry);
    f.manager->continueRequestControl();
    EXPECT_FALSE(f.manager->showRDCControllerHijackDialog()->value());
    EXPECT_EQ(f.core->calls, std::vector<std::string>{"request henry"});
    f.manager->continueRequestControl(); // nothing held any more
    EXPECT_EQ(f.core->calls.size(), 1u);

    // Cancelling withdraws at the core too, even though nothing went out.
    f.manager->requestControl(henry);
    f.manager->cancelRequest();
    EXPECT_FALSE(f.manager->showRDCControllerHijackDialog()->value());
    // The second request was held and never sent, so the list has one "request henry", from the
    // first round, followed by the cancel.
    EXPECT_EQ(f.core->calls, (std::vector<std::string>{"request henry", "cancel"}));

    // Content stopping while the question is up drops it.
    f.manager->requestControl(henry);
    f.receive->setPresenter(nullptr);
    EXPECT_FALSE(f.manager->showRDCControllerHijackDialog()->value());
}

TEST(RDCControllerUIManager, dialogFlagsFollowTheCoreAndTheirDismissals)
{
    ControllerFixture f;
    auto henry = participant("henry", "b-henry");

    // No request was made beforehand: the manager has to take the participant to ask again from
    // the event itself.
    f.core->events_.requestDenied.trigger(henry);
    EXPECT_TRUE(f.manager->showControlDeniedDialog()->value());
    f.manager->rerequestDeniedControl(); // every rule again, then the denied dialog closes
    EXPECT_EQ(f.core->calls, std::vector<std::string>{"request henry"});
    EXPECT_FALSE(f.manager->showControlDeniedDialog()->value());

    f.core->events_.rdcRevoked.trigger();
    EXPECT_TRUE(f.manager->showControlRevokedDialog()->value());
    // The list holds one entry after a denial and a revocation, so it is the revocation that
    // brings the application forward.
    EXPECT_EQ(f.application->calls, std::vector<std::string>{"foreground"});
    f.manager->dismissControlRevokedDialog();
    EXPECT_FALSE(f.manager->showControlRevokedDialog()->value());

    f.bystander->setSession("x", "y");
    f.manager->requestControl(henry);
    EXPECT_TRUE(f.manager->showControlInProgressDialog()->value());
    f.bystander->setSession(std::nullopt, std::nullopt); // closes by itself when the session ends
    EXPECT_FALSE(f.manager->showControlInProgressDialog()->value());
}

TEST(RDCControllerUIManager, callControlsArePinnedOrKeptDownWhileControllingAndResetAfter)
{
    ControllerFixture f;
    // Creating the manager registers one observable of each kind with the controls. The assertions
    // stop the test before front() would be called on an empty list.
    ASSERT_EQ(f.controls->shown.size(), 1u);
    ASSERT_EQ(f.controls->hidden.size(), 1u);
    auto shown = f.controls->shown.front();
    auto hidden = f.controls->hidden.front();
    EXPECT_FALSE(shown->value());
    EXPECT_FALSE(hidden->value());

    // Controlling starts with the controls down: hidden turns true without a call to the setter.
    f.core->controlling_->setValue(true);
    EXPECT_TRUE(hidden->value());
    f.manager->setShowControlsWhileControlling(true);
    EXPECT_TRUE(shown->value());
    EXPECT_FALSE(hidden->value());
    EXPECT_TRUE(f.sidePanel->switches.empty()); // showing opens nothing
    f.manager->setShowControlsWhileControlling(false);
    // Going from shown to hidden closes the side panel. The list was still empty after the start
    // of controlling, so that start switched nothing.
    EXPECT_EQ(f.sidePanel->switches, std::vector<app::SidePanelTab>{app::SidePanelTab::closed});

    f.manager->setShowControlsWhileControlling(true);
    f.core->controlling_->setValue(false); // the next session starts with the controls down
    EXPECT_FALSE(f.manager->showControlsWhileControlling()->value());

    // The manager must take its two observables back when it goes. The local pointers keep the
    // values alive, but the fake's lists are what counts here.
    f.manager.reset();
    EXPECT_TRUE(f.controls->shown.empty());
    EXPECT_TRUE(f.controls->hidden.empty());
}

TEST(RDCControllerUIManager, goingToTheBackgroundReleasesEverythingHeldComingBackSendsNothing)
{
    ControllerFixture f;
    // Building the manager in the foreground sends nothing, so the one event expected next comes
    // from the change to the background.
    EXPECT_TRUE(f.core->sent.empty());
    f.application->inBackground->setValue(true);
    ASSERT_EQ(f.core->sent.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<clientcore::RDCReleaseAll>(f.core->sent.front()));
    f.application->inBackground->setValue(false);
    // Still one event: the release goes out on the way to the background and is not repeated on
    // the way back.
    EXPECT_EQ(f.core->sent.size(), 1u);
}

} // namespace
