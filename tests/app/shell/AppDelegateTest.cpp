/*
 * Drives the application delegate through launch, URL hand-over, meetings, menu validation and
 * quitting, on the shell fixture's fakes and manual clock. Work that the delegate defers sits in a
 * queue until the clock runs until idle, so many tests check once before that call and once after
 * it to separate immediate effects from later ones. The results are read from the call log, the
 * recorded analytics, the termination counter and observable properties. The application object is
 * shared by the tests, so settings placed on it are reset or replaced where they would disturb a
 * later check.
 */
#include "ShellFixture.h"

#include "app/services/ContentShareUIManagerProtocol.h"
#include "app/shell/ApplicationState.h"
#include "app/shell/MainMenu.h"
#include "app/shell/MainWindowController.h"
#include "app/shell/MenuViewModel.h"
#include "app/shell/PreferencesDisplayManager.h"
#include "app/shell/TestAppDelegate.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/clientcore/CaptureActivationManager.h"
#include "frameworks/clientcore/ClientCore.h"
#include "frameworks/clientcore/MediaStatusEventEmitter.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/WindowController.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/menus/Menu.h"
#include "platform/kit/menus/MenuItem.h"
#include "tests/app/support/BrandingFakes.h"

#include <algorithm>

using namespace shelltest;

namespace {

using AppDelegateTest = ShellFixture;

// Counts exact matches wherever they stand, so a check does not depend on what else was recorded
// or in which order.
int countOf(const std::vector<std::string>& list, const std::string& item)
{
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

// Window controllers made by the test storyboards, counted.
struct Storyboards {
    // Counts controllers created, not windows open now; closing one does not lower it.
    int preferencesWindows = 0;
};

Storyboards& registerTestStoryboards()
{
    // Static, because the registered factory goes on writing to it after the first test that used
    // it has ended. Tests therefore reset the counts through the returned reference instead of
    // registering again.
    static Storyboards counts;
    static bool registered = false;
    // Keeps the registration to one per process, however many tests ask for the storyboards.
    if (!registered) {
        registered = true;
        kit::Storyboard::registerStoryboard(
            "PreferencesWindowStoryboard",
            {"prefs", {{"prefs", [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                            ++counts.preferencesWindows;
                            return std::make_shared<kit::WindowController>(
                                kit::Window::make(kit::Rect{{0, 0}, {400, 300}}));
                        }}}});
    }
    return counts;
}

} // namespace

TEST_F(AppDelegateTest, StartUpOrderFollowsTheFlagsAndArguments)
{
    // What the start-up calls at once, then what waits for the first frame (headless: the next turn).
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        bool restartedAfterUpdate;
        // The two lists split one log by time: this one holds what is there when startUp()
        // returns, the next what running the queue adds. In the update case that is one entry,
        // then four more.
        CallLog atOnce;
        CallLog afterFirstFrame;
        bool quits;
    } cases[] = {
        {"ordinary",
         {},
         false,
         {},
         {"configureAndStartHelpersIfNeeded", "scheduleUpdateCheck", "checkForUpdate"},
         false},
        {"after an update, first meeting awaited",
         {"corvana", "-firstTimeMeetingLaunch"},
         true,
         {"waitForFirstTimeMeetingLaunch"},
         {"removeOldHelpers", "reconfigureAndRestartHelpers", "scheduleUpdateCheck", "checkForUpdate"},
         false},
        // Quitting at once, it configures the helpers before it goes.
        {"helpers and quit",
         {"corvana", "-launchHelpersAndQuit"},
         false,
         {"configureAndStartHelpersIfNeeded"},
         {},
         true},
        // Only the exact argument counts.
        {"argument with a suffix",
         {"corvana", "-launchHelpersAndQuitNow"},
         false,
         {},
         {"configureAndStartHelpersIfNeeded", "scheduleUpdateCheck", "checkForUpdate"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the log, the counter, the application and the stored
        // settings are put back before each launch.
        log.clear();
        terminations = 0;
        kit::Application::shared().resetForTesting();
        defaults()->set(foundation::PropertyValue(c.restartedAfterUpdate), "restartedAfterUpdate");
        // Removed first, so that finding it later proves that this launch wrote it.
        defaults()->removeObject("NSInitialToolTipDelay");
        auto delegate = startUp(c.arguments);
        // Checked before the queue runs; a step that moved from deferred to immediate would fail
        // here although the final order stayed the same.
        EXPECT_EQ(log, c.atOnce);
        clock.runUntilIdle();
        CallLog expected = c.atOnce;
        // The whole log is compared, not just its tail, so a call that is repeated or lost after
        // the first frame is noticed too.
        expected.insert(expected.end(), c.afterFirstFrame.begin(), c.afterFirstFrame.end());
        EXPECT_EQ(log, expected);
        // The flag is cleared on every launch.
        EXPECT_EQ(defaults()->object("restartedAfterUpdate"), foundation::PropertyValue(false));
        // A launch that only starts the helpers and quits does not get as far as the tooltip
        // setting or the property that defers updates.
        EXPECT_EQ(defaults()->object("NSInitialToolTipDelay").has_value(), !c.quits);
        EXPECT_EQ(delegate->deferUpdates() != nullptr, !c.quits);
        clock.runUntilIdle();
        // The quit is counted after the queue has run, and the other three cases must leave the
        // counter at 0.
        EXPECT_EQ(terminations, c.quits ? 1 : 0);
        EXPECT_EQ(delegate->applicationState()->terminating()->value(), c.quits);
    }
}

TEST_F(AppDelegateTest, StartUpRegistersSuperPropertiesAndTheMeetingContainerDelegate)
{
    defaults()->set(foundation::PropertyValue(true), "firstTimeLeavingMeeting");
    auto delegate = startUp({});
    // The pre-meeting mute state comes first, then the session's signed-out identity: the container
    // makes the session manager, which makes the mute manager.
    const std::vector<basecore::AnalyticsProperty> expected = {
        {"audio_on", true}, {"video_on", true},         {"signed_in", false},
        {"user_id", "*"},   {"client_type", "solvane"}, {"first_time_meeting_experience_completed", true}};
    EXPECT_EQ(analytics->superProperties, expected);
    EXPECT_NE(delegate->container(), nullptr);
    // The container is also reachable through the global accessor, and it must be the same object.
    EXPECT_EQ(app::appContainer(), delegate->container());
    // Taken out again so that the setting does not outlast this test.
    defaults()->removeObject("firstTimeLeavingMeeting");
}

TEST_F(AppDelegateTest, UpdatesWaitForTheFirstMeetingAndWhileAMeetingRuns)
{
    auto delegate = startUp({});
    auto joinManager = delegate->container()->resolveRequired<clientcore::MeetingJoinManagerProtocol>();
    // A reference to the property that the delegate holds, so the delegate has to stay alive while
    // it is read.
    const auto& defer = *delegate->deferUpdates();
    EXPECT_FALSE(defer.value());
    // The update manager holds a property of its own to read; the checks in pairs show that it
    // follows the delegate's.
    EXPECT_FALSE(updateManager->defer->value());

    firstTimeLaunchManager->waitForFirstTimeMeetingLaunch();
    EXPECT_TRUE(defer.value());
    EXPECT_TRUE(updateManager->defer->value());
    // Ends the wait directly in the fake, without a meeting, so the first reason to defer is gone
    // before the second is tested.
    firstTimeLaunchManager->waiting->setValue(false);
    EXPECT_FALSE(updateManager->defer->value());

    joinManager->join(information("100200300"), [] {});
    EXPECT_TRUE(updateManager->defer->value()); // preparing the join is not idle
    // The delay is in seconds and the clock takes milliseconds. The cast drops a fraction and the
    // extra one steps past the due time: 0.5 s gives 501.
    clock.advance(static_cast<int>(service->answerDelay() * 1000) + 1);
    clock.runUntilIdle();
    EXPECT_TRUE(updateManager->defer->value());
    joinManager->leave();
    // Leaving is not finished when leave() returns; time has to pass before the state is idle and
    // updates are released.
    clock.advance(5000);
    clock.runUntilIdle();
    EXPECT_EQ(joinManager->meetingState()->value(), clientcore::MeetingState::idle);
    EXPECT_FALSE(updateManager->defer->value());
}

TEST_F(AppDelegateTest, TerminationPassesTheCoresAnswerOnAndRecordsTheFirstRequestOnce)
{
    auto& application = kit::Application::shared();
    auto delegate = startUp({});
    auto joinManager = delegate->container()->resolveRequired<clientcore::MeetingJoinManagerProtocol>();
    // Asserted, because the answers below depend on a meeting that is really running.
    ASSERT_TRUE(joinAndWait(*joinManager, "100200300"));

    // In a meeting the core leaves first and answers later.
    EXPECT_EQ(delegate->applicationShouldTerminate(), kit::TerminateReply::terminateLater);
    EXPECT_TRUE(delegate->applicationState()->terminating()->value());
    EXPECT_EQ(application.activationPolicy(), kit::ActivationPolicy::accessory);
    EXPECT_TRUE(application.isHidden());
    EXPECT_EQ(countOf(analytics->events, "appQuit"), 1);

    // A second request asks the core again and hides again, but records nothing more.
    application.unhide();
    // This time the request goes through the application, which asks the delegate and then
    // remembers that an answer is outstanding.
    application.terminate();
    EXPECT_TRUE(application.isTerminationPending());
    // The window was unhidden just before, so the hidden state must come from the second request.
    EXPECT_TRUE(application.isHidden());
    EXPECT_EQ(countOf(analytics->events, "appQuit"), 1);
    // Deferred means that nothing has ended yet; the counter moves only after the meeting has
    // wound down.
    EXPECT_EQ(terminations, 0);

    // Once the meeting has wound down the core completes the termination.
    clock.advance(5000);
    clock.runUntilIdle();
    EXPECT_EQ(terminations, 1);

    // Outside a meeting the answer is now.
    EXPECT_EQ(delegate->applicationShouldTerminate(), kit::TerminateReply::terminateNow);
    // Three requests have been made by now and the event is still recorded once.
    EXPECT_EQ(countOf(analytics->events, "appQuit"), 1);
}

// The program's quit: the application asks the delegate, the core leaves the meeting the link joined
// and answers later, and the end of the meeting completes the termination through the application.
TEST_F(AppDelegateTest, AQuitDuringAMeetingEndsTheMeetingAndThenTheProgram)
{
    auto& application = kit::Application::shared();
    auto delegate = startUp({});
    auto joinManager = delegate->container()->resolveRequired<clientcore::MeetingJoinManagerProtocol>();
    struct Case {
        const char* name;
        bool answerArrived; // the service's join answer came before the quit
    } cases[] = {{"joining, answer still on its way", false}, {"in the meeting", true}};
    // One delegate and one join manager serve both cases, so the first has to end idle for the
    // second to be able to join.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        application.resetForTesting();
        // Set after the reset, because terminate() needs the delegate to ask.
        application.setDelegate(delegate);
        terminations = 0;
        if (c.answerArrived)
            ASSERT_TRUE(joinAndWait(*joinManager, "100200300"));
        else
            joinManager->join(information("100200300"), [] {});
        // Makes sure that the quit meets a meeting in progress; with an idle state the checks
        // below would hold without proving anything.
        ASSERT_NE(joinManager->meetingState()->value(), clientcore::MeetingState::idle);

        application.terminate();
        // Long enough for the join answer of the first case to fall due while the quit is already
        // pending. That answer must not bring the meeting back.
        clock.advance(static_cast<int>(service->answerDelay() * 1000) + 1);
        clock.runUntilIdle();
        EXPECT_EQ(joinManager->meetingState()->value(), clientcore::MeetingState::idle);
        EXPECT_FALSE(application.isTerminationPending());
        EXPECT_EQ(terminations, 1);
    }
}

TEST_F(AppDelegateTest, MenuItemsAreValidatedByTheModelAndTheTitleFollowsIt)
{
    auto& application = kit::Application::shared();
    application.setMainMenu(app::makeMainMenu());
    auto applicationMenu = application.mainMenu()->item(0)->submenu();
    // Found by tag because the title changes with the update status, so it cannot identify the
    // item. Preferences is found by its position, as the first item.
    auto checkForUpdates = applicationMenu->itemWithTag(app::AppDelegate::kCheckForUpdatesTag);
    auto signOut = applicationMenu->itemWithTag(app::AppDelegate::kSignOutTag);
    auto preferences = applicationMenu->item(0);
    ASSERT_TRUE(checkForUpdates && signOut && preferences);

    // Before the menu model exists every item the delegate validates is disabled.
    auto early = std::make_shared<app::AppDelegate>();
    EXPECT_FALSE(early->validateMenuItem(*checkForUpdates));
    EXPECT_FALSE(early->validateMenuItem(*preferences));

    auto delegate = startUp({});
    EXPECT_TRUE(delegate->validateMenuItem(*checkForUpdates));
    EXPECT_TRUE(delegate->validateMenuItem(*preferences));
    EXPECT_FALSE(delegate->validateMenuItem(*signOut)); // signed out
    EXPECT_EQ(checkForUpdates->title(), "Check for updates...");

    auto session = delegate->container()->resolveRequired<basecore::UserSessionProtocol>();
    // The session gets a token, a user id and a cluster before sign-out is expected to be
    // available.
    session->setUserToken(
        std::make_shared<basecore::ZelkUserToken>(std::string("token"), std::string("refresh")));
    session->setUserID(7);
    session->setCluster(basecore::Cluster::fromCluster(basecore::KnownClusterType::production));
    EXPECT_TRUE(delegate->validateMenuItem(*signOut));

    updateManager->inProgress->setValue(true);
    updateManager->status->setValue(app::UpdateStatuses::searchingForUpdate);
    // The title changes as soon as the status does, with no validation call in between.
    EXPECT_EQ(checkForUpdates->title(), "Checking for updates...");
    EXPECT_FALSE(delegate->validateMenuItem(*checkForUpdates));
    updateManager->status->setValue(app::UpdateStatuses::updateReady);
    EXPECT_EQ(checkForUpdates->title(), "Restart to install update");
    EXPECT_TRUE(delegate->validateMenuItem(*checkForUpdates));
    // The menu's own enabling reaches the delegate along the responder chain.
    EXPECT_TRUE(checkForUpdates->isEffectivelyEnabled());
    updateManager->status->setValue(app::UpdateStatuses::updateDownloading);
    EXPECT_FALSE(checkForUpdates->isEffectivelyEnabled());
    // Put back to a status that enables the item, since the next step performs its action.
    updateManager->status->setValue(app::UpdateStatuses::updateReady);

    // Choosing the items reaches the managers through the delegate.
    EXPECT_TRUE(checkForUpdates->performAction());
    EXPECT_TRUE(signOut->performAction());
    // One entry each: choosing an item reaches its manager once, not once for the menu and again
    // for the delegate.
    EXPECT_EQ(countOf(log, "checkForOrInstallUpdate"), 1);
    EXPECT_EQ(countOf(log, "signOut"), 1);

    // During a meeting neither sign-out nor the update check is offered.
    auto joinManager = delegate->container()->resolveRequired<clientcore::MeetingJoinManagerProtocol>();
    // The update status is still updateReady and the user is still signed in, so the refusals
    // below come from the meeting alone. Preferences stays available.
    ASSERT_TRUE(joinAndWait(*joinManager, "100200300"));
    EXPECT_FALSE(delegate->validateMenuItem(*checkForUpdates));
    EXPECT_FALSE(delegate->validateMenuItem(*signOut));
    EXPECT_TRUE(delegate->validateMenuItem(*preferences));
    // Winds the meeting down before the fixture is destroyed.
    joinManager->leave();
    clock.advance(5000);
    clock.runUntilIdle();
}

TEST_F(AppDelegateTest, PreferencesAskedForDuringLaunchOpenOnceTheMainWindowShows)
{
    auto& counts = registerTestStoryboards();
    // Clears what earlier tests counted; the reference still points at the object that the factory
    // writes to.
    counts = {};
    auto delegate = startUp({});
    auto preferences = delegate->container()->resolveRequired<app::PreferencesDisplayManagerProtocol>();
    preferences->showPreferences();
    preferences->showPreferences();
    // Neither request has opened a window, as there is no main window yet.
    EXPECT_EQ(counts.preferencesWindows, 0);
    EXPECT_EQ(delegate->windowController, nullptr);

    clock.runUntilIdle(); // the main window comes on the next turn of the main queue
    ASSERT_NE(std::dynamic_pointer_cast<app::MainWindowController>(delegate->windowController), nullptr);
    EXPECT_TRUE(delegate->mainWindowControllerVisible()->value());
    // Both requests are kept and carried out: two calls during launch give two windows, not one.
    EXPECT_EQ(counts.preferencesWindows, 2);
    EXPECT_NE(delegate->preferencesWindowController, nullptr);
    EXPECT_EQ(countOf(analytics->events, "appLaunched"), 1);
    EXPECT_EQ(delegate->applicationState()->applicationWidth(), 1420);
    // The window's frame size as decimal text with a fraction (the autosave keeps whole points).
    ASSERT_FALSE(analytics->eventProperties.empty());
    // Looks at the properties recorded last. The values are text, so "1420.0" and "1420" would not
    // be equal, while the application state gives the same width as a number.
    EXPECT_EQ(analytics->eventProperties.back(),
              (std::vector<basecore::AnalyticsProperty>{
                  basecore::AnalyticsProperty("app_window_width", "1420.0"),
                  basecore::AnalyticsProperty("app_window_height", "827.0")}));

    // Once it shows, a request opens the window at once.
    preferences->showPreferences();
    // The queue is not run here, which is what shows that the request was not deferred.
    EXPECT_EQ(counts.preferencesWindows, 3);
    // Closed so that the window does not stay open into the next test.
    delegate->windowController->close();
}

TEST_F(AppDelegateTest, LaunchURLsWaitForTheURLLaunchManagerAndItsPreferencesEventOpensThem)
{
    auto& counts = registerTestStoryboards();
    counts = {};
    app::AppDelegate::Options options;
    options.arguments = std::vector<std::string>{};
    options.configureLogging = false;
    // With true, the launches end up in the fixture's recording manager; the tests whose URLs have
    // to join a real meeting pass false.
    options.makeContainer = [this] { return makeContainer(true); };
    // Built by hand instead of through startUp(), because a URL has to arrive between construction
    // and launch.
    auto delegate = std::make_shared<app::AppDelegate>(std::move(options));
    kit::Application::shared().setDelegate(delegate);

    // A URL that starts the program arrives before the container exists; it is handed over before the
    // other long-lived managers are resolved and before the menu model exists.
    delegate->applicationOpenURLs({"qvxb://meet/id/123456789"});
    // The URL is held back, as there is no manager to receive it yet.
    EXPECT_TRUE(urlLaunchManager->launches.empty());
    std::vector<bool> managersResolved;
    // Runs at each launch and notes whether the application state existed at that moment. It
    // refers to locals of this test, so it relies on them being alive.
    urlLaunchManager->onLaunch = [&] { managersResolved.push_back(delegate->applicationState() != nullptr); };
    delegate->applicationDidFinishLaunching();
    // Exactly one entry, and false: the held URL was handed over once, before the application
    // state was resolved.
    EXPECT_EQ(managersResolved, std::vector<bool>{false});
    delegate->applicationOpenURLs({"qvxb://open", "qvxb://preferences"});
    EXPECT_EQ(urlLaunchManager->launches,
              (std::vector<std::string>{"meet id/123456789", "open ", "preferences "}));

    // The recording manager does not act on the "preferences" URL, so the event is fired by hand;
    // that is why only one window is counted.
    urlLaunchManager->launchEvents.showPreferences.trigger();
    clock.runUntilIdle();
    EXPECT_EQ(counts.preferencesWindows, 1);
    delegate->windowController->close();
}

TEST_F(AppDelegateTest, AMeetingURLThatStartsTheProgramJoinsThatMeeting)
{
    app::AppDelegate::Options options;
    options.arguments = std::vector<std::string>{};
    options.configureLogging = false;
    options.makeContainer = [this] { return makeContainer(false); };
    auto delegate = std::make_shared<app::AppDelegate>(std::move(options));
    kit::Application::shared().setDelegate(delegate);
    // Arrives before the launch, so the join below comes from the held URL and not from a call to
    // the join manager.
    delegate->applicationOpenURLs({"qvxb://meet/id/100200300"});
    delegate->applicationDidFinishLaunching();

    auto joinManager = delegate->container()->resolveRequired<clientcore::MeetingJoinManagerProtocol>();
    clock.advance(static_cast<int>(service->answerDelay() * 1000) + 1);
    clock.runUntilIdle();
    EXPECT_EQ(joinManager->meetingState()->value(), clientcore::MeetingState::inMeeting);
    ASSERT_TRUE(joinManager->currentMeetingSession()->value());
    // The source tells a meeting started by a link from one started inside the program.
    EXPECT_EQ(joinManager->startSource()->value(), clientcore::MeetingStartSource::protocolLaunch());

    // While it runs, another launch is refused.
    delegate->applicationOpenURLs({"qvxb://meet/id/400500600"});
    clock.runUntilIdle();
    EXPECT_EQ(joinManager->meetingState()->value(), clientcore::MeetingState::inMeeting);
    joinManager->leave();
    clock.runUntilIdle();
    // The main window may not have been made in this test, so the pointer is checked before
    // closing.
    if (delegate->windowController)
        delegate->windowController->close();
}

// The same meeting joined and left by fifty hand-overs of its link, with the main window up: every
// meeting's session, container and services go with it, and nothing long-lived keeps a subscription
// per meeting.
TEST_F(AppDelegateTest, FiftyHandedOverJoinsAndLeavesKeepNoMeetingObject)
{
    app::AppDelegate::Options options;
    options.arguments = std::vector<std::string>{};
    options.configureLogging = false;
    options.makeContainer = [this] { return makeContainer(false); };
    auto delegate = std::make_shared<app::AppDelegate>(std::move(options));
    kit::Application::shared().setDelegate(delegate);
    delegate->applicationDidFinishLaunching();
    auto joinManager = delegate->container()->resolveRequired<clientcore::MeetingJoinManagerProtocol>();
    // The properties have different value types, so they are held through their untyped base,
    // which is enough to count subscribers.
    const std::vector<std::shared_ptr<const talvo::UntypedProperty>> longLived = {
        joinManager->meetingState(), joinManager->currentMeetingSession(), joinManager->startSource(),
        joinManager->moderatorPresent()};
    // Measured after the first meeting, so subscriptions that are set up once and kept do not
    // count as growth. Only an increase over the following 49 meetings fails.
    std::vector<std::size_t> subscribersAfterFirstMeeting;
    // Weak pointers watch the objects without keeping them alive, and void lets four unrelated
    // types share one list.
    std::vector<std::weak_ptr<void>> meetingObjects;
    for (int cycle = 0; cycle < 50; ++cycle) {
        delegate->applicationOpenURLs({"qvxb://meet/id/100200300"});
        // Two seconds beyond the service's answer, so the session exists when it is read below.
        clock.advance(static_cast<int>(service->answerDelay() * 1000) + 2000);
        clock.runUntilIdle();
        auto session = joinManager->currentMeetingSession()->value();
        ASSERT_TRUE(session) << cycle;
        auto container = session->container();
        std::shared_ptr<void> emitter = container->resolve<clientcore::MediaStatusEventEmitterProtocol>();
        ASSERT_TRUE(emitter) << cycle;
        // As the meeting window makes it: a service of the container that keeps the session, which
        // keeps the container.
        std::shared_ptr<void> share = container->resolve<app::ContentShareUIManagerProtocol>();
        ASSERT_TRUE(share) << cycle;
        // Four entries for each meeting, 200 after the loop.
        meetingObjects.insert(meetingObjects.end(), {session, container, emitter, share});
        // The test's own strong references go before the meeting ends, so the meeting winds down
        // with only the references that the program holds.
        session.reset();
        container.reset();
        emitter.reset();
        share.reset();

        delegate->applicationOpenURLs({"qvxb://end"});
        clock.runUntilIdle();
        // The next cycle depends on this: while a meeting runs, another launch is refused.
        ASSERT_EQ(joinManager->meetingState()->value(), clientcore::MeetingState::idle) << cycle;
        if (cycle == 0) {
            for (const auto& property : longLived)
                subscribersAfterFirstMeeting.push_back(property->subscriberCount());
        }
    }
    // Counts survivors over all the meetings at once; a single session, container or service still
    // referenced makes it non-zero.
    EXPECT_EQ(std::count_if(meetingObjects.begin(), meetingObjects.end(),
                            [](const std::weak_ptr<void>& object) { return !object.expired(); }),
              0);
    // The counts were stored in the same order as the properties, so one index fits both lists.
    for (std::size_t index = 0; index < longLived.size(); ++index)
        EXPECT_EQ(longLived[index]->subscriberCount(), subscribersAfterFirstMeeting[index]) << index;
    if (delegate->windowController)
        delegate->windowController->close();
}

TEST_F(AppDelegateTest, UnitTestDelegateOnlyBuildsTheContainer)
{
    // The factory is stored statically and captures this fixture, so it is cleared at the end of
    // the test.
    app::TestAppDelegate::setTestContainer([this] { return makeContainer(); });
    auto delegate = std::make_shared<app::TestAppDelegate>();
    delegate->createContainer();
    ASSERT_NE(delegate->container(), nullptr);
    auto core = delegate->container()->resolveRequired<clientcore::ClientCore>();
    // Proves that the container came from the factory above, since its core uses the fixture's own
    // service.
    EXPECT_EQ(core->service(), service);
    app::TestAppDelegate::setTestContainer(nullptr);
}

TEST_F(AppDelegateTest, ApplicationStateDropsARestartWhoseQuitIsCancelled)
{
    auto delegate = startUp({});
    // The restart methods are called on the concrete class, so the delegate's interface pointer is
    // cast and the result checked.
    auto state = std::dynamic_pointer_cast<app::ApplicationState>(delegate->applicationState());
    ASSERT_NE(state, nullptr);
    state->restartApplicationToInstallUpdate();
    // The restart is only noted at first, with its delay; starting it is a separate step that a
    // cancelled quit has to prevent.
    ASSERT_TRUE(state->pendingRestart());
    EXPECT_EQ(state->pendingRestart()->delay, app::ApplicationState::kUpdateRestartDelay);
    state->terminationCancelled();
    EXPECT_FALSE(state->pendingRestart());
    EXPECT_FALSE(state->launchPendingRestart()); // nothing is started
    // The quit it asked for still comes, as an ordinary one.
    clock.runUntilIdle();
    // Dropping the restart does not take back the quit that was already queued with it.
    EXPECT_EQ(terminations, 1);
}

TEST(ApplicationStateIcon, TheApplicationsIconIsTheBrandingsAndFollowsIt)
{
    foundation::TestClock clock;
    auto branding = std::make_shared<apptest::FakeCustomBrandingManager>();
    auto state = app::ApplicationState::create(branding);
    // The icon is applied on creation, without waiting for a first change.
    EXPECT_EQ(kit::Application::shared().applicationIconImage(), branding->icon->value());
    auto custom = std::make_shared<kit::Image>(kit::Size{64, 64});
    branding->icon->setValue(custom);
    EXPECT_EQ(kit::Application::shared().applicationIconImage(), custom);
    state.reset();
    // Changed after the state is gone: a subscription that outlived it would replace the custom
    // icon with null.
    branding->icon->setValue(nullptr);
    EXPECT_EQ(kit::Application::shared().applicationIconImage(), custom)
        << "a state that is gone sets nothing";
    // The application object is shared, so the custom icon is removed for the tests that follow.
    kit::Application::shared().setApplicationIconImage(nullptr);
}

TEST(MenuViewModelTitles, FollowTheUpdateInProgressAndItsStatus)
{
    using app::UpdateStatuses;
    // The status counts only while an update is in progress: updateReady without progress still
    // reads "Check for updates...". In progress, searching and ready have titles of their own, and
    // the other statuses listed, even an error, share the downloading title.
    struct Case {
        bool inProgress;
        UpdateStatuses status;
        const char* title;
    } cases[] = {
        {false, UpdateStatuses::noUpdate, "Check for updates..."},
        {false, UpdateStatuses::updateReady, "Check for updates..."},
        {true, UpdateStatuses::searchingForUpdate, "Checking for updates..."},
        {true, UpdateStatuses::updateReady, "Restart to install update"},
        {true, UpdateStatuses::updateDownloading, "Downloading update..."},
        {true, UpdateStatuses::updateFound, "Downloading update..."},
        {true, UpdateStatuses::updateError, "Downloading update..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::MenuViewModel::checkForUpdatesTitle(c.inProgress, c.status), c.title)
            << c.inProgress << " " << static_cast<int>(c.status);
}

TEST_F(AppDelegateTest, ActivationReachesTheApplicationStateAndTheCameraCapture)
{
    auto& application = kit::Application::shared();
    auto delegate = startUp({});
    auto state = delegate->applicationState();
    auto capture = delegate->container()->resolveRequired<clientcore::CaptureActivationManagerProtocol>();
    // Starting out active makes the deactivation below a real change.
    ASSERT_TRUE(application.isActive());
    EXPECT_TRUE(state->applicationActive()->value());

    application.deactivate();
    // Both the application state and the capture manager must follow, as each has its own
    // property.
    EXPECT_FALSE(state->applicationActive()->value());
    EXPECT_FALSE(capture->applicationActive()->value());
    application.activate();
    EXPECT_TRUE(state->applicationActive()->value());
    EXPECT_TRUE(capture->applicationActive()->value());

    // Without a main window the window operations do nothing.
    EXPECT_FALSE(state->applicationWidth());
    EXPECT_FALSE(state->applicationHeight());
    EXPECT_FALSE(state->applicationFullscreen());
    state->setFullscreen(true);
    // The request is dropped: without a window, full screen does not become true.
    EXPECT_FALSE(state->applicationFullscreen());
}
