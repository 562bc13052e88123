/*
 * Lets tests run the app's start-up and its meeting joins inside the test process, over a
 * simulated service and a test clock. The fixture's constructor resets the shared application and
 * the defaults that steer start-up, then loads a world into the service. startUp builds a delegate
 * whose container comes from makeContainer, so the app resolves the same fakes that the test holds
 * as members. What the app does then shows in the call log, the recorded analytics and the
 * termination count.
 */
#pragma once

#include "app/services/FirstTimeMeetingLaunchManagerProtocol.h"
#include "app/services/HelperApplicationManagerProtocol.h"
#include "app/services/UpdateManagerProtocol.h"
#include "app/session/URLLaunchManager.h"
#include "app/session/UserSessionManagerProtocol.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/InterfaceFiles.h"
#include "app/shell/ZelkContainer.h"
#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/ApplicationComponents.h"
#include "frameworks/clientcore/JoinInformation.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/simservice/SimService.h"
#include "frameworks/simservice/WorldLoader.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kit/View.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controllers/Storyboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace shelltest {

using CallLog = std::vector<std::string>;

// Keeps event names and super properties for a test to read and drops the rest, such as identities
// and timed events. Super properties are appended without a check for duplicates, so one
// registered twice appears twice.
class RecordingAnalytics final : public basecore::Analytics {
public:
    void identify(const std::string&) override {}
    void registerSuperProperties(const std::vector<basecore::AnalyticsProperty>& properties) override
    {
        superProperties.insert(superProperties.end(), properties.begin(), properties.end());
    }
    void registerSuperProperty(const basecore::AnalyticsProperty& property) override
    {
        superProperties.push_back(property);
    }
    void registerSuperPropertiesOnce(const std::vector<basecore::AnalyticsProperty>&) override {}
    // False even for a property that registerSuperProperty has just stored.
    bool hasSuperProperty(const basecore::AnalyticsProperty&) const override { return false; }
    void setUserProperties(const std::vector<basecore::AnalyticsProperty>&) override {}
    void track(const basecore::AnalyticsEvent& event) override { events.push_back(event.name()); }
    // Adds to both lists, while the overload above adds to events alone, so the two don't share an
    // index. After track(A) and track(B, p), events is {A, B} and eventProperties is {p}: p stands
    // at 0 but belongs to B.
    void track(const basecore::AnalyticsEvent& event,
               const std::vector<basecore::AnalyticsProperty>& properties) override
    {
        events.push_back(event.name());
        eventProperties.push_back(properties);
    }
    void track(const std::vector<basecore::AnalyticsProperty>&) override {}
    void startTimedEvent(const basecore::AnalyticsEvent&) override {}

    std::vector<basecore::AnalyticsProperty> superProperties;
    std::vector<std::string> events;
    // The properties of each event recorded with properties, in order.
    std::vector<std::vector<basecore::AnalyticsProperty>> eventProperties;
};

// The commands only write their name to the log and change no property: after confirmUpdate the
// status is still noUpdate. A test plays the update itself by setting the stored properties below,
// which the getters hand out as const.
class FakeUpdateManager final : public app::UpdateManagerProtocol {
public:
    explicit FakeUpdateManager(CallLog& log)
        : log(log)
    {
    }
    std::shared_ptr<const talvo::Property<app::UpdateStatuses>> updateStatus() const override
    {
        return status;
    }
    std::shared_ptr<const talvo::Property<bool>> updateInProgress() const override { return inProgress; }
    std::shared_ptr<const talvo::Property<bool>> forcedUpdateAvailable() const override { return forced; }
    const std::shared_ptr<talvo::ConnectableProperty<bool>>& deferUpdates() const override { return defer; }
    std::shared_ptr<const talvo::Property<bool>> displayStatusToUser() const override
    {
        return displayStatus;
    }
    std::shared_ptr<const talvo::Property<std::string>> applicationName() const override { return name; }
    const app::UpdateManagerEvents& events() const override { return updateEvents; }
    void checkForUpdate() override { log.push_back("checkForUpdate"); }
    void scheduleUpdateCheck() override { log.push_back("scheduleUpdateCheck"); }
    void checkForOrInstallUpdate() override { log.push_back("checkForOrInstallUpdate"); }
    std::shared_ptr<const talvo::Property<std::string>> currentApplicationVersion() const override
    {
        return version;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>>
    latestApplicationVersion() const override
    {
        return latestVersion;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> releaseNotes() const override
    {
        return notes;
    }
    void confirmUpdate() override { log.push_back("confirmUpdate"); }
    void rejectUpdate() override { log.push_back("rejectUpdate"); }

    CallLog& log;
    std::shared_ptr<talvo::StoredProperty<app::UpdateStatuses>> status =
        std::make_shared<talvo::StoredProperty<app::UpdateStatuses>>(app::UpdateStatuses::noUpdate);
    std::shared_ptr<talvo::StoredProperty<bool>> inProgress =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> forced =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::ConnectableProperty<bool>> defer =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> displayStatus =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<std::string>> name =
        std::make_shared<talvo::StoredProperty<std::string>>("Corvana");
    std::shared_ptr<talvo::StoredProperty<std::string>> version =
        std::make_shared<talvo::StoredProperty<std::string>>("0.1.0");
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> latestVersion =
        std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt);
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> notes =
        std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt);
    app::UpdateManagerEvents updateEvents;
};

class FakeHelperManager final : public app::HelperApplicationManagerProtocol {
public:
    explicit FakeHelperManager(CallLog& log)
        : log(log)
    {
    }
    void configureAndStartHelpersIfNeeded() override { log.push_back("configureAndStartHelpersIfNeeded"); }
    void removeOldHelpers() override { log.push_back("removeOldHelpers"); }
    void reconfigureAndRestartHelpers() override { log.push_back("reconfigureAndRestartHelpers"); }
    std::shared_ptr<const talvo::Property<bool>> menuletEnabled() const override { return enabled; }
    // The value becomes part of the entry, so a test can tell on from off:
    // updateMenuletEnabled(false) leaves enabled at false and logs "updateMenuletEnabled(false)".
    void updateMenuletEnabled(bool value) override
    {
        enabled->setValue(value);
        log.push_back(value ? "updateMenuletEnabled(true)" : "updateMenuletEnabled(false)");
    }
    CallLog& log;
    std::shared_ptr<talvo::StoredProperty<bool>> enabled =
        std::make_shared<talvo::StoredProperty<bool>>(true);
};

class FakeFirstTimeLaunchManager final : public app::FirstTimeMeetingLaunchManagerProtocol {
public:
    explicit FakeFirstTimeLaunchManager(CallLog& log)
        : log(log)
    {
    }
    std::shared_ptr<const talvo::Property<bool>> waitingForFirstTimeMeetingLaunch() const override
    {
        return waiting;
    }
    // Logs first, then sets the property, so an observer of waiting finds the call already in the
    // log. Nothing in the fake turns it back to false; a test that needs the wait to end does that
    // itself.
    void waitForFirstTimeMeetingLaunch() override
    {
        log.push_back("waitForFirstTimeMeetingLaunch");
        waiting->setValue(true);
    }
    const app::FirstTimeMeetingLaunchManagerEvents& events() const override { return launchEvents; }
    CallLog& log;
    app::FirstTimeMeetingLaunchManagerEvents launchEvents;
    std::shared_ptr<talvo::StoredProperty<bool>> waiting =
        std::make_shared<talvo::StoredProperty<bool>>(false);
};

// Stays at needUsername until a test sets state: signOut is logged without touching it, and the
// sign-in calls do nothing.
class FakeUserSessionManager final : public app::UserSessionManagerProtocol {
public:
    explicit FakeUserSessionManager(CallLog& log)
        : log(log)
    {
    }
    void signOut() override { log.push_back("signOut"); }
    std::shared_ptr<const talvo::Property<app::SignInState>> signInState() const override { return state; }
    const app::UserSessionManagerEvents& events() const override { return sessionEvents; }
    void startSignIn(const std::string&, Callback, const basecore::Cluster&) override {}
    // Neither callback is kept or run, so code that waits for a sign-in result gets no answer from
    // this fake.
    void signIn(const std::string&, const std::string&, Callback, Callback, const basecore::Cluster&) override
    {
    }
    void handleSSOResponseParams(const std::map<std::string, std::string>&) override {}
    void cancelPasswordSignIn() override {}
    void cancelSSOSignIn() override {}
    CallLog& log;
    std::shared_ptr<talvo::StoredProperty<app::SignInState>> state =
        std::make_shared<talvo::StoredProperty<app::SignInState>>(app::SignInState::needUsername());
    app::UserSessionManagerEvents sessionEvents;
};

class FakeURLLaunchManager final : public app::URLLaunchManagerProtocol {
public:
    app::URLLaunchManagerEvents& events() override { return launchEvents; }
    // Launches go to a list of their own, not to the shared log, and the third argument is left
    // out. An action "join" with data "123" is recorded as "join 123".
    void onUrlLaunch(const std::string& action, const std::string& data,
                     const std::map<std::string, std::string>&) override
    {
        launches.push_back(action + " " + data);
        // Runs after the entry is added, so the hook finds its own launch in launches. The check
        // is needed because calling an empty std::function throws.
        if (onLaunch)
            onLaunch();
    }
    app::URLLaunchManagerEvents launchEvents;
    std::vector<std::string> launches;
    std::function<void()> onLaunch;
};

// An app container over a simulated service of its own, on a test clock, with analytics recorded and
// termination replies handed to the application as the program does. `withNeighbours` adds the
// managers of other subsystems that start-up drives, as fakes writing to `log`.
// Stand-ins for the main window's four screens, under the names of the program's storyboards (which
// the fixture's container does not have the services for): the switching is what these tests are
// about. A stand-in root takes the meeting's container as the real one does.
class StandInScreen final : public app::ContainerPassingViewController {
public:
    void loadView() override { setView(std::make_shared<kit::View>(kit::Rect{{0, 0}, {640, 360}})); }
};

inline void registerStandInScreens()
{
    for (const char* name : {"SignInViewController", "SignedOutDashboardViewController",
                             "SignedInDashboardViewController", "InMeetingRootViewController"})
        if (!kit::Storyboard::isRegistered(name))
            kit::Storyboard::registerStoryboard(
                name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                                   // Makes a new controller for each request, so no two users of a
                                   // storyboard share a screen.
                                   return std::make_shared<StandInScreen>();
                               }}}});
}

// The clock is the first member, so it exists before the constructor's body creates the service,
// and it is destroyed after the service and the fakes.
class ShellFixture : public testing::Test {
protected:
    // The main window's screens: the stand-ins, or the program's own (every storyboard and nib of the
    // program registered, as `main` does).
    enum class Screens { standIns, program };

    explicit ShellFixture(Screens screens = Screens::standIns)
    {
        if (screens == Screens::program)
            app::registerApplicationInterfaceFiles();
        else
            registerStandInScreens();
        kit::Application::shared().resetForTesting();
        // Counts a termination instead of letting it end the test process. The handler captures
        // this, which is why the destructor has to remove it.
        kit::Application::setTerminationHandler([this] { ++terminations; });
        auto world = simservice::WorldLoader::loadFromFile(*simservice::WorldLoader::defaultWorldPath(),
                                                           foundation::wallClockNow());
        EXPECT_TRUE(world.ok()) << world.error;
        service = simservice::SimService::create(std::move(*world.world));
        // The standard defaults are shared between tests, so the keys that steer start-up and
        // joins are put into a known state here, whatever an earlier test left in them.
        defaults()->removeObject("restartedAfterUpdate");
        // The first-run dialogs are behind these roads: they hold joins back while they show.
        defaults()->set(foundation::PropertyValue(true), "ftueShown_upgradeWelcome");
        defaults()->set(foundation::PropertyValue(std::string("ask")), "AudioSelection");
    }

    // Runs after the destructors of derived fixtures, which still sign out and close windows
    // through the app. Clearing the handler keeps a late termination from calling into a fixture
    // that is gone.
    ~ShellFixture() override
    {
        kit::Application::setTerminationHandler(nullptr);
        kit::Application::shared().resetForTesting();
    }

    static std::shared_ptr<foundation::UserDefaults> defaults()
    {
        return foundation::UserDefaults::standard();
    }

    // Each call builds a new container over the same service and analytics, so two containers see
    // one world. The fake factories return the fixture's members, so a check on updateManager
    // concerns the very object the app resolved. They also capture this, so a container must not
    // be asked for these services once the fixture is gone.
    std::shared_ptr<basecore::Container> makeContainer(bool withNeighbours = false)
    {
        auto container =
            app::ZelkContainer::createContainer(false, [this](clientcore::ApplicationComponents& c) {
                c.service = service;
                c.analytics = analytics;
                // The termination reply is the container's own wiring, as in the program.
            });
        if (withNeighbours) {
            container->registerService<app::UpdateManagerProtocol>(
                [this](basecore::Resolver&) { return updateManager; });
            container->registerService<app::HelperApplicationManagerProtocol>(
                [this](basecore::Resolver&) { return helperManager; });
            container->registerService<app::FirstTimeMeetingLaunchManagerProtocol>(
                [this](basecore::Resolver&) { return firstTimeLaunchManager; });
            container->registerService<app::UserSessionManagerProtocol>(
                [this](basecore::Resolver&) { return userSessionManager; });
            container->registerService<app::URLLaunchManagerProtocol>(
                [this](basecore::Resolver&) { return urlLaunchManager; });
        }
        return container;
    }

    // A delegate that starts up with `arguments` over a container with the fakes, made the
    // application's delegate as the program entry does.
    std::shared_ptr<app::AppDelegate> startUp(std::vector<std::string> arguments)
    {
        app::AppDelegate::Options options;
        options.arguments = std::move(arguments);
        options.configureLogging = false;
        // The fakes are registered inside this call, so they are in place before the delegate
        // receives the container and can resolve anything from it.
        options.makeContainer = [this] { return makeContainer(true); };
        auto delegate = std::make_shared<app::AppDelegate>(std::move(options));
        // The delegate is set before the launch, so start-up code that goes through the shared
        // application finds it there.
        kit::Application::shared().setDelegate(delegate);
        delegate->applicationDidFinishLaunching();
        return delegate;
    }

    // A join by meeting ID in computer mode under a fixed name. The state dump test looks for
    // "Tess Tester" in the roster, so a change of the name has to be made there too.
    static clientcore::JoinInformation information(std::string meetingID)
    {
        clientcore::JoinInformation info;
        info.meetingID = std::move(meetingID);
        info.name = "Tess Tester";
        info.clientJoinMode = clientcore::ClientJoinMode::computer;
        info.source = clientcore::MeetingStartSource::meetingID();
        return info;
    }

    // Runs a join on the test clock, without real waiting. The completion takes no arguments, so
    // true says only that it ran in time, and false that it had not come when the clock went idle.
    bool joinAndWait(clientcore::MeetingJoinManagerProtocol& joinManager, const std::string& meetingID)
    {
        bool completed = false;
        joinManager.join(information(meetingID), [&completed] { completed = true; });
        // The delay goes from seconds to whole milliseconds and the cast cuts off a fraction, so
        // the extra 1 carries the clock past the answer: 0.0305 s gives 30.5, cut to 30, and plus
        // 1 is 31.
        clock.advance(static_cast<int>(service->answerDelay() * 1000) + 1);
        clock.runUntilIdle();
        return completed;
    }

    foundation::TestClock clock;
    std::shared_ptr<simservice::SimService> service;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    // Declared before the managers below because their initializers take a reference to it; this
    // order also destroys it after the fixture has let go of them.
    CallLog log;
    std::shared_ptr<FakeUpdateManager> updateManager = std::make_shared<FakeUpdateManager>(log);
    std::shared_ptr<FakeHelperManager> helperManager = std::make_shared<FakeHelperManager>(log);
    std::shared_ptr<FakeFirstTimeLaunchManager> firstTimeLaunchManager =
        std::make_shared<FakeFirstTimeLaunchManager>(log);
    std::shared_ptr<FakeUserSessionManager> userSessionManager =
        std::make_shared<FakeUserSessionManager>(log);
    std::shared_ptr<FakeURLLaunchManager> urlLaunchManager = std::make_shared<FakeURLLaunchManager>();
    int terminations = 0;
};

} // namespace shelltest
