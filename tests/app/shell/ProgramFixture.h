#pragma once

#include "ShellFixture.h"

#include "app/inmeeting/InMeeting_Root/InMeetingRootViewController.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/simservice/rest/SimRESTService.h"
#include "platform/foundation/URLProtocol.h"
#include "platform/kit/controllers/WindowController.h"
#include "tests/support/foundation/LogCapture.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace shelltest {

// The program's own main window and its screens over the app container and the simulated service's
// REST side, started as `main` starts it: the sign-in screen first, the dashboards after it, a
// meeting joined by its link in the real in-meeting root.
class ProgramFixture : public ShellFixture {
protected:
    // `beforeLaunch` prepares the home (the user defaults) the program starts from.
    explicit ProgramFixture(const std::function<void()>& beforeLaunch = {})
        : ShellFixture(Screens::program)
    {
        if (beforeLaunch)
            beforeLaunch();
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
    ~ProgramFixture() override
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

    // The first controller of type `T` in the tree under `controller`.
    template <typename T>
    static std::shared_ptr<T> findController(const std::shared_ptr<kit::ViewController>& controller)
    {
        if (!controller)
            return nullptr;
        if (auto found = std::dynamic_pointer_cast<T>(controller))
            return found;
        for (const auto& child : controller->children())
            if (auto found = findController<T>(child))
                return found;
        return nullptr;
    }

    // The first controller of type `T` the main window shows.
    template <typename T> std::shared_ptr<T> shown() const
    {
        return delegate->windowController
                   ? findController<T>(delegate->windowController->contentViewController())
                   : nullptr;
    }

    std::shared_ptr<app::InMeetingRootViewController> shownRoot() const
    {
        return shown<app::InMeetingRootViewController>();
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

    // What the program logs from its start on.
    testsupport::LogCapture log;
    std::shared_ptr<simservice::SimRESTService> rest;
    foundation::URLProtocol::Registration noDaemon;
    std::shared_ptr<app::AppDelegate> delegate;
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> joinManager;
};

} // namespace shelltest
