#include "ShellFixture.h"

#include "app/inmeeting/InMeeting_Root/InMeetingRootViewController.h"
#include "app/services/InMeetingUIServices.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/clientcore/MediaDeviceFeed.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/RDCBystanderManager.h"
#include "frameworks/clientcore/RDCControllerManager.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/clientcore/VideoAbsenceManager.h"
#include "frameworks/simservice/rest/SimRESTService.h"
#include "platform/foundation/URLProtocol.h"
#include "platform/kit/controllers/WindowController.h"

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace shelltest;

namespace {

// The program's own main window and its screens over the app container: a meeting joined by its
// link shows the real in-meeting root, and leaving it must let every object of that meeting go.
class MeetingLeavesNothingTest : public ShellFixture {
protected:
    MeetingLeavesNothingTest()
        : ShellFixture(Screens::program)
    {
        rest = simservice::SimRESTService::create(service);
        rest->loadAppClients(*simservice::SimRESTService::defaultAppClientsPath());
        rest->install();
        // No helper daemon answers on its loopback endpoint.
        noDaemon = foundation::URLProtocol::registerHandler(
            std::nullopt, "127.0.0.1",
            [](const std::shared_ptr<foundation::URLProtocolResponder>& responder) {
                responder->respond(503);
            });
        app::AppDelegate::Options options;
        options.arguments = std::vector<std::string>{};
        options.configureLogging = false;
        options.makeContainer = [this] { return makeContainer(false); };
        delegate = std::make_shared<app::AppDelegate>(std::move(options));
        kit::Application::shared().setDelegate(delegate);
        delegate->applicationDidFinishLaunching();
        joinManager = delegate->container()->resolveRequired<clientcore::MeetingJoinManagerProtocol>();
        clock.advance(1000);
        clock.runUntilIdle();
    }
    ~MeetingLeavesNothingTest() override
    {
        if (session()->signedIn()->value())
            delegate->container()->resolveRequired<app::UserSessionManagerProtocol>()->signOut();
        if (delegate->windowController)
            delegate->windowController->close();
    }

    std::shared_ptr<basecore::UserSessionProtocol> session() const
    {
        return delegate->container()->resolveRequired<basecore::UserSessionProtocol>();
    }

    // Alice signs in with her password, as the sign-in screen has her do.
    bool signIn()
    {
        auto manager = delegate->container()->resolveRequired<app::UserSessionManagerProtocol>();
        const auto cluster = basecore::Cluster::fromCluster(basecore::KnownClusterType::production);
        manager->startSignIn(
            "alice@corvana.example", [] {}, cluster);
        if (!advanceUntil(
                [&] { return manager->signInState()->value().is(app::SignInState::Kind::needPassword); }))
            return false;
        manager->signIn(
            "alice@corvana.example", "alice-demo-pass", [] {}, [] {}, cluster);
        return advanceUntil([&] { return session()->signedIn()->value(); });
    }

    static std::shared_ptr<app::InMeetingRootViewController>
    findRoot(const std::shared_ptr<kit::ViewController>& controller)
    {
        if (!controller)
            return nullptr;
        if (auto root = std::dynamic_pointer_cast<app::InMeetingRootViewController>(controller))
            return root;
        for (const auto& child : controller->children())
            if (auto root = findRoot(child))
                return root;
        return nullptr;
    }

    std::shared_ptr<app::InMeetingRootViewController> shownRoot() const
    {
        return delegate->windowController ? findRoot(delegate->windowController->contentViewController())
                                          : nullptr;
    }

    // Joins by the meeting's link, as a browser hands it over, and waits until the root shows.
    bool joinByLink(const std::string& meetingID)
    {
        delegate->applicationOpenURLs({"qvxb://meet/id/" + meetingID});
        return advanceUntil([&] {
            return joinManager->meetingState()->value() == clientcore::MeetingState::inMeeting &&
                   shownRoot() != nullptr;
        });
    }

    // Moves the test clock on in steps of a tenth of a second, at most a minute, until `done`.
    bool advanceUntil(const std::function<bool()>& done)
    {
        for (int step = 0; step < 600 && !done(); ++step) {
            clock.advance(100);
            // And what other threads (the service's REST side) hand back meanwhile.
            clock.runUntil(done, std::chrono::milliseconds(10));
        }
        return done();
    }

    // The meeting's objects by name, held weakly.
    std::vector<std::pair<std::string, std::weak_ptr<void>>> meetingObjects()
    {
        std::vector<std::pair<std::string, std::weak_ptr<void>>> objects;
        auto session = joinManager->currentMeetingSession()->value();
        auto container = session->container();
        objects.emplace_back("session", session);
        objects.emplace_back("container", container);
        objects.emplace_back("in-meeting root", shownRoot());
        auto roster = container->resolveRequired<clientcore::RosterManagerProtocol>();
        objects.emplace_back("roster", roster);
        for (const auto& participant : roster->participants()->value())
            objects.emplace_back("participant " + participant->name()->value().value_or("?"), participant);
        objects.emplace_back("video absence manager",
                             container->resolveRequired<clientcore::VideoAbsenceManagerProtocol>());
        objects.emplace_back("remote control manager",
                             container->resolveRequired<clientcore::RDCControllerManagerProtocol>());
        objects.emplace_back("remote control bystander manager",
                             container->resolveRequired<clientcore::RDCBystanderManagerProtocol>());
        objects.emplace_back("widget self view manager",
                             container->resolveRequired<app::WidgetSelfViewUIManagerProtocol>());
        return objects;
    }

    std::shared_ptr<simservice::SimRESTService> rest;
    foundation::URLProtocol::Registration noDaemon;
    std::shared_ptr<app::AppDelegate> delegate;
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> joinManager;
};

TEST_F(MeetingLeavesNothingTest, EachMeetingsObjectsGoWhenItIsLeft)
{
    struct Meeting {
        const char* meetingID;
        bool signedIn;
    };
    for (const auto& [meetingID, signedIn] :
         {Meeting{"100200300", false}, Meeting{"400500600", false}, Meeting{"100200300", true},
          Meeting{"400500600", true}, Meeting{"100200300", true}}) {
        SCOPED_TRACE(std::string(meetingID) + (signedIn ? ", signed in" : ", as a guest"));
        if (signedIn && !session()->signedIn()->value()) {
            ASSERT_TRUE(signIn());
        }
        ASSERT_TRUE(joinByLink(meetingID));
        clock.advance(2000); // the meeting runs: video, the roster, the self view
        clock.runUntilIdle();
        auto objects = meetingObjects();
        ASSERT_GT(objects.size(), 9u) << "the roster has its participants";
        EXPECT_GT(clientcore::LocalMicrophoneLevel::interestCount(), 0)
            << "the meeting measures the microphone";

        delegate->applicationOpenURLs({"qvxb://end"});
        ASSERT_TRUE(advanceUntil(
            [&] { return joinManager->meetingState()->value() == clientcore::MeetingState::idle; }));
        clock.advance(1000);
        clock.runUntilIdle();
        EXPECT_FALSE(shownRoot()) << "the dashboard is back";
        for (const auto& [name, object] : objects)
            EXPECT_TRUE(object.expired()) << name << " is kept after the meeting";
        EXPECT_EQ(clientcore::LocalMicrophoneLevel::interestCount(), 0)
            << "nothing measures the microphone after the meeting";
    }
}

} // namespace
