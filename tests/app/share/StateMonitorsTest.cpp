/*
 * Checks how sharing and receiving content turn into actions and events of the application. Real
 * core managers are driven through their own setters, and the results are read from a fake's call
 * log, from a list of told events or from observable properties. One group follows the main window
 * going to the background and returning, another the gate that holds back receive events until the
 * meeting is ready, and the last the zoom state that resets when content stops. No clock or queue
 * is run, so each reaction has to arrive within the call that causes it.
 */
#include "ShareFakes.h"

#include "app/share/ContentReceiveReadyManager.h"
#include "app/share/ContentReceiveUIManager.h"
#include "app/share/ContentShareStateMonitor.h"
#include "frameworks/clientcore/Participant.h"

#include <gtest/gtest.h>

namespace {

using clientcore::CallStates;
using sharetest::FakeApplicationState;
using sharetest::FakeJoinDelay;

// Makes a new object at each call, so a test that compares presenters by pointer or sets the same
// one twice keeps the result in a variable.
std::shared_ptr<clientcore::Participant> participant(const std::string& guid,
                                                     const std::string& name = "Henry")
{
    return std::make_shared<clientcore::Participant>(guid, name,
                                                     clientcore::ParticipantEndpointType::currentApp, false);
}

TEST(ContentShareStateMonitor, sendsTheMainWindowBackWhileSharingAndBringsTheAppBackAfter)
{
    auto share = std::make_shared<clientcore::ContentShareManager>(true, [] { return true; });
    // The controlled side reads the share manager's own property, so both see one sharing state
    // here.
    auto controllee = std::make_shared<clientcore::RDCControlleeManager>(share->isSharingScreen());
    auto application = std::make_shared<FakeApplicationState>();
    auto monitor = app::ContentShareStateMonitor::create(share, application, controllee);
    // Creating the monitor while nothing is shared must not touch the main window.
    EXPECT_TRUE(application->calls.empty());

    share->share(clientcore::ShareableScreen{}, false);
    share->stopSharing();
    EXPECT_EQ(application->calls, (std::vector<std::string>{"background", "foreground"}));
}

TEST(ContentShareStateMonitor, beingControlledSendsTheMainWindowBackEvenWithoutAShare)
{
    // Kept apart from the share manager on purpose of the scenario: the controlled side believes a
    // screen is shared while the manager has no share, so the "background" below can come only
    // from being controlled.
    auto sharing = std::make_shared<talvo::StoredProperty<bool>>(true);
    auto share = std::make_shared<clientcore::ContentShareManager>(true, [] { return true; });
    auto controllee = std::make_shared<clientcore::RDCControlleeManager>(sharing);
    auto application = std::make_shared<FakeApplicationState>();
    auto monitor = app::ContentShareStateMonitor::create(share, application, controllee);

    auto henry = participant("henry");
    // The request has to come before accept(), which answers the pending requester.
    controllee->controlRequested(henry);
    controllee->accept(); // the screen is already shared: controlled at once
    ASSERT_EQ(controllee->state()->value(), clientcore::RDCControlleeState::beingControlled);
    EXPECT_EQ(application->calls, std::vector<std::string>{"background"});
    controllee->end();
    // The log is unchanged: when control ends without a share, the application is not brought to
    // the foreground.
    EXPECT_EQ(application->calls, std::vector<std::string>{"background"});
}

// Wires the ready manager to its inputs. The order of the members matters, because the manager's
// initialiser uses the four above it.
struct ReadyFixture {
    std::shared_ptr<clientcore::CallConnectionManager> call =
        std::make_shared<clientcore::CallConnectionManager>();
    std::shared_ptr<FakeJoinDelay> delay = std::make_shared<FakeJoinDelay>();
    std::shared_ptr<clientcore::RosterManager> roster =
        std::make_shared<clientcore::RosterManager>(std::make_shared<clientcore::Participant>(
            "self", "Me", clientcore::ParticipantEndpointType::currentApp, true));
    std::shared_ptr<clientcore::ContentReceiveManager> receive =
        std::make_shared<clientcore::ContentReceiveManager>();
    std::shared_ptr<app::ContentReceiveReadyManager> manager =
        app::ContentReceiveReadyManager::create(call, delay, roster, receive);
    talvo::Lifetime lifetime;
    std::vector<std::string> told;

    // The handlers capture the fixture's address to reach the list, so the fixture must stay where
    // it was built and not be copied or moved.
    ReadyFixture()
    {
        manager->events().startedReceivingSharing.subscribe(lifetime, [this] { told.push_back("started"); });
        manager->events().stoppedReceivingSharing.subscribe(lifetime, [this] { told.push_back("stopped"); });
    }
    // Satisfies the three readiness inputs. The presenter is left alone, so a test decides whether
    // content is being received at that moment.
    void makeReady()
    {
        call->setCallState(CallStates::connected);
        delay->done->setValue(true);
        roster->setReady(true);
    }
};

TEST(ContentReceiveReadyManager, aShareBeforeReadinessIsToldOnceWhenAllThreeInputsHold)
{
    ReadyFixture f;
    f.receive->setPresenter(participant("henry"));
    f.call->setCallState(CallStates::connected);
    f.delay->done->setValue(true);
    // Two of the three inputs hold here, which is not yet enough.
    EXPECT_TRUE(f.told.empty());
    f.roster->setReady(true);
    EXPECT_EQ(f.told, std::vector<std::string>{"started"});

    // Readiness lost and found again while the content is still received: told again.
    f.call->setCallState(CallStates::reconnecting);
    f.call->setCallState(CallStates::connected);
    // The list also shows that losing readiness is not told as a stop: there is no "stopped"
    // between the two starts.
    EXPECT_EQ(f.told, (std::vector<std::string>{"started", "started"}));
}

TEST(ContentReceiveReadyManager, startAndStopAreToldOnlyWhileReady)
{
    ReadyFixture f;
    auto henry = participant("henry");
    f.receive->setPresenter(henry);
    f.receive->setPresenter(nullptr); // stops before readiness: never told
    f.makeReady();
    // Readiness looks at the presenter of the moment and does not replay the start and stop that
    // happened earlier.
    EXPECT_TRUE(f.told.empty());

    f.receive->setPresenter(henry);
    f.receive->setPresenter(nullptr);
    EXPECT_EQ(f.told, (std::vector<std::string>{"started", "stopped"}));
}

TEST(ContentReceiveUIManager, followsThePresenterAndFallsBackToUnzoomedWhenContentStops)
{
    auto receive = std::make_shared<clientcore::ContentReceiveManager>();
    auto manager = app::ContentReceiveUIManager::create(receive);
    auto henry = participant("henry");
    receive->setPresenter(henry);
    EXPECT_EQ(manager->currentPresenter()->value(), henry);

    manager->setZoomed();
    EXPECT_TRUE(manager->zoomed()->value());
    receive->setPresenter(nullptr);
    // The zoom ends with the content, without a call to the manager, so the next presenter does
    // not begin zoomed.
    EXPECT_FALSE(manager->zoomed()->value());
    EXPECT_EQ(manager->currentPresenter()->value(), nullptr);

    // Stopping while not zoomed leaves it unzoomed (the toggle does not run).
    receive->setPresenter(henry);
    receive->setPresenter(nullptr);
    EXPECT_FALSE(manager->zoomed()->value());
}

} // namespace
