/*
 * Signs in to the running app through its own sign-in screen, with a password and by single
 * sign-on, and checks both dashboards as laid out. The constructor installs the REST side over the
 * fixture's service, launches the app and loads a sign-in screen on the app's container. From
 * there a test fills in the form, presses on, and runs the clock until the session reports the
 * expected state.
 */
#include "ShellFixture.h"

#include "app/dashboard/SignedInDashboardViewController.h"
#include "app/dashboard/SignedOutDashboardViewController.h"
#include "app/session/SignInFormViewModel.h"
#include "app/session/SignInUIManager.h"
#include "app/session/SignInViewController.h"
#include "app/session/SignInViewModel.h"
#include "app/ui/controls/LoadingButton.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/video/Self_View/UniversalSelfViewController.h"
#include "frameworks/api/HTTPHelpers.h"
#include "frameworks/basecore/RoomManager.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "frameworks/simservice/rest/SimRESTService.h"
#include "platform/foundation/URLProtocol.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/WindowController.h"
#include "platform/kit/controls/TextField.h"
#include "tests/app/support/ScreenCheck.h"
#include "tests/support/common/RecordingWorkspace.h"

using namespace shelltest;

namespace {

using testsupport::RecordingWorkspace;

// The whole sign-in road of the running app over the simulated service's REST side: the sign-in
// screen drives the form, the form the session manager, and a single sign-on's answer comes back as a
// URL through the URL-launch listener and manager.
class SignInRoadTest : public ShellFixture {
protected:
    SignInRoadTest()
    {
        rest = simservice::SimRESTService::create(service);
        rest->loadAppClients(*simservice::SimRESTService::defaultAppClientsPath());
        // Installed before the launch and over the same service that makeContainer hands to the
        // app, so REST requests and meetings are answered from one world.
        rest->install();
        // No helper daemon answers on its loopback endpoint.
        noDaemon = foundation::URLProtocol::registerHandler(
            std::nullopt, "127.0.0.1",
            [](const std::shared_ptr<foundation::URLProtocolResponder>& responder) {
                // With this answer from the loopback address a single sign-on comes back by URL,
                // which the single sign-on test relies on.
                responder->respond(503);
            });

        app::AppDelegate::Options options;
        options.arguments = std::vector<std::string>{};
        options.configureLogging = false;
        // The neighbours stay out because these tests need the program's own session manager; the
        // fake one runs no sign-in.
        options.makeContainer = [this] { return makeContainer(false); };
        delegate = std::make_shared<app::AppDelegate>(std::move(options));
        kit::Application::shared().setDelegate(delegate);
        delegate->applicationDidFinishLaunching();
        auto container = delegate->container();
        // Put in before the sign-in screen is built, so that the pages the app opens are collected
        // in workspace->opened.
        container->registerService<common::WorkspaceProtocol>(
            [this](basecore::Resolver&) { return workspace; });
        session = container->resolveRequired<basecore::UserSessionProtocol>();
        signInUI = container->resolveRequired<app::SignInUIManagerProtocol>();
        // The standard defaults are shared by the suite's tests: start from a signed-out session (the
        // sign-out brings the prompt back).
        if (session->signedIn()->value())
            container->resolveRequired<app::UserSessionManagerProtocol>()->signOut();

        view = std::make_shared<app::SignInViewController>();
        // The container goes in before the view loads, and the form is read from the model only
        // after both.
        view->setContainer(container);
        view->loadViewIfNeeded();
        form = view->model()->signInFormViewModel();
    }
    // Runs before the base destructor, while the service and the clock still stand. A session left
    // signed in could be met by the next test in the shared defaults.
    ~SignInRoadTest() override
    {
        if (session->signedIn()->value())
            delegate->container()->resolveRequired<app::UserSessionManagerProtocol>()->signOut();
        if (delegate->windowController)
            delegate->windowController->close();
    }

    // Serves checks that something did not happen, where runUntil would have no condition to wait
    // for. The first run handles what is pending, the advance passes the service's answer delay,
    // and the second run handles the answers.
    void settle()
    {
        clock.runUntilIdle();
        clock.advance(static_cast<int>(service->answerDelay() * 1000) + 1);
        clock.runUntilIdle();
    }

    std::shared_ptr<simservice::SimRESTService> rest;
    foundation::URLProtocol::Registration noDaemon;
    std::shared_ptr<RecordingWorkspace> workspace = std::make_shared<RecordingWorkspace>();
    std::shared_ptr<app::AppDelegate> delegate;
    std::shared_ptr<basecore::UserSessionProtocol> session;
    std::shared_ptr<app::SignInUIManagerProtocol> signInUI;
    std::shared_ptr<app::SignInViewController> view;
    std::shared_ptr<app::SignInFormViewModel> form;
};

// The first step goes through next() and the second through a click on the button, so both ways
// forward are used. The password is filled in only after the form has answered the username with
// needPassword.
TEST_F(SignInRoadTest, APasswordSignInFromTheScreen)
{
    ASSERT_TRUE(signInUI->isShowingSignInUI()->value()) << "nobody is signed in: the prompt is due";
    form->username()->setValue("alice@corvana.example");
    view->next();
    ASSERT_TRUE(clock.runUntil(
        [&] { return form->signInState()->value().is(app::SignInState::Kind::needPassword); }));
    form->password()->setValue("alice-demo-pass");
    view->nextButton->button()->performClick();
    ASSERT_TRUE(clock.runUntil([&] { return session->signedIn()->value(); }));
    EXPECT_EQ(form->usernameValidatingState()->value(), app::ValidatingTextFieldState::valid);
    EXPECT_EQ(session->cluster()->value(),
              basecore::Cluster::fromCluster(basecore::KnownClusterType::production));
}

TEST_F(SignInRoadTest, ASingleSignOnAnswerComesBackAsAURLAndMustCarryTheAttemptsState)
{
    form->username()->setValue("bob@corvana.example");
    view->next();
    ASSERT_TRUE(clock.runUntil([&] { return !workspace->opened.empty(); }))
        << "the identity provider's page opens";
    auto redirect = rest->completeSingleSignOn(workspace->opened.front(), "bob@corvana.example");
    ASSERT_TRUE(redirect);
    const auto answer = redirect->absoluteString();
    ASSERT_EQ(answer.rfind("qvxb://oauth/sso?", 0), 0u) << "without the daemon the answer comes by URL";

    // A forged answer with another state value signs nobody in.
    auto query = api::queryDictionary(*redirect);
    // Keeps the real access token and replaces the state, which shows that a good token alone is
    // not enough.
    const std::string forged = "qvxb://oauth/sso?access_token=" + query["access_token"] + "&state=forged";
    delegate->applicationOpenURLs({forged});
    settle();
    EXPECT_FALSE(session->signedIn()->value());

    // The genuine answer must still work after the forged one, so a refused URL may not use up the
    // waiting attempt.
    delegate->applicationOpenURLs({answer});
    ASSERT_TRUE(clock.runUntil([&] { return session->signedIn()->value(); }));
    EXPECT_FALSE(signInUI->isShowingSignInUI()->value())
        << "a finished single sign-on closes the sign-in screen";
}

// Both dashboards of the default world, laid out in the main window's size, to look at: the guest's,
// and Alice's with her personal room once she has signed in.
TEST_F(SignInRoadTest, EachDashboardOfTheDefaultWorld)
{
    auto container = delegate->container();
    // At the main window's usual size and at its smallest.
    auto show = [&](const std::shared_ptr<kit::ViewController>& dashboard, const std::string& name) {
        dashboard->loadViewIfNeeded();
        for (const auto& [size, suffix] :
             {std::pair{kit::Size{1420, 800}, ""}, {kit::Size{960, 540}, "-small"}}) {
            auto window = kit::Window::make({{0, 0}, size});
            window->setContentView(dashboard->view());
            dashboard->viewWillAppear();
            dashboard->viewDidAppear();
            // Gives timers started by the appearance half a second to come due; the layout
            // follows, so that it takes in what they changed.
            clock.advance(500);
            clock.runUntilIdle();
            window->layoutIfNeeded();
            apptest::checkScreen(window, name + suffix);
            dashboard->viewDidDisappear();
            window->setContentView(nullptr);
            window->close();
        }
    };

    app::SignedOutDashboardViewController::registerStoryboard();
    app::SignedInDashboardViewController::registerStoryboard();
    auto guest = std::make_shared<app::SignedOutDashboardViewController>();
    guest->setContainer(container);
    show(guest, "dashboard-guest");
    EXPECT_TRUE(guest->accessTooltip()->view()->isHiddenOrHasHiddenAncestor())
        << "its first appearance asked for access, which this desktop grants: no tooltip";
    ASSERT_TRUE(guest->selfView());
    EXPECT_TRUE(guest->selfView()->model()) << "the self view has its container and meeting type";

    form->username()->setValue("alice@corvana.example");
    view->next();
    ASSERT_TRUE(clock.runUntil(
        [&] { return form->signInState()->value().is(app::SignInState::Kind::needPassword); }));
    form->password()->setValue("alice-demo-pass");
    view->nextButton->button()->performClick();
    ASSERT_TRUE(clock.runUntil([&] { return session->signedIn()->value(); }));
    auto rooms = container->resolveRequired<basecore::RoomManagerProtocol>();
    // Being signed in does not yet mean that the room is known, so Alice's dashboard is built only
    // once the meeting ID is there; otherwise the checked screen could lack it.
    ASSERT_TRUE(clock.runUntil([&] { return rooms->meetingID()->value().has_value(); }));

    auto alice = std::make_shared<app::SignedInDashboardViewController>();
    alice->setContainer(container);
    show(alice, "dashboard-alice");
    EXPECT_EQ(alice->nameLabel->stringValue(), "Alice Andersen");
    ASSERT_TRUE(alice->selfView());
    EXPECT_TRUE(alice->selfView()->model());
}

} // namespace
