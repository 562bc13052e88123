// The apps tab's grid: which apps a meeting offers, when each tile is enabled and running, what a click
// does, and the tiles that configure themselves from entries that come late or are replaced. Also the
// breakout moderation the grid reads.

#include "tests/app/support/ApplicationStateFakes.h"
#include "tests/app/support/ContentShareFakes.h"
#include "tests/app/support/InMeetingFakes.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/app/support/RecordingAnalytics.h"

#include "app/services/PrivilegedHelperXPCClientProtocol.h"
#include "app/services/StreamBroadcastingManagerProtocol.h"
#include "app/share/Flow/AudioCapturerManager.h"
#include "app/share/Flow/ContentShareUIManager.h"
#include "app/sidepanel/AppPanel/AppPanelUIManager.h"
#include "app/sidepanel/Apps/AppPanelViewController.h"
#include "app/sidepanel/Apps/AppPanelViewModel.h"
#include "app/sidepanel/Breakout_Sessions/BreakoutSessionModerationUIManager.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/BreakoutSessionModerationManager.h"
#include "frameworks/clientcore/CallConnectionManager.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/HighlightManager.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/ShareableWindowListManager.h"
#include "frameworks/clientcore/SmartMeetingManager.h"
#include "frameworks/clientcore/VideoAbsenceManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/events/Event.h"
#include "platform/render/WindowRenderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

using app::AppPanelOption;
using app::BroadcastDestination;
using inmeetingtest::stored;

// The meeting as its moderator sees it.
std::shared_ptr<apptest::FakeMeetingSession> moderatorSession()
{
    // Starts as moderator because the breakout tile needs one; a test that wants a plain
    // participant sets this property to false on the same session, as the table of offered apps
    // does.
    auto session = std::make_shared<apptest::FakeMeetingSession>();
    session->id = "400500600";
    session->moderator->setValue(true);
    return session;
}

// The meeting core's share as far as the apps tab reaches it; like the core, it annotates only while
// something is shared.
class Share final : public clientcore::ContentShareManagerProtocol {
public:
    // These are public stored properties so that a test can set the state of the share directly,
    // without going through the share calls. They must stay declared above _anything, whose
    // initialiser takes app, window and screen as dependencies: members are initialised in
    // declaration order, so moving them below would hand over empty pointers.
    inmeetingtest::Flag app = stored(false), window = stored(false), screen = stored(false),
                        whiteboarding = stored(false), annotating = stored(false), off = stored(false);
    std::shared_ptr<const talvo::Property<bool>> isSharingAnything() const override { return _anything; }
    std::shared_ptr<const talvo::Property<bool>> isSharingScreen() const override { return screen; }
    std::shared_ptr<const talvo::Property<std::optional<clientcore::ShareableScreen>>>
    sharedScreen() const override
    {
        return _screen;
    }
    std::shared_ptr<const talvo::Property<bool>> isSharingWindow() const override { return window; }
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::ShareableWindow>>>
    sharedWindow() const override
    {
        return _window;
    }
    std::shared_ptr<const talvo::Property<bool>> isSharingApp() const override { return app; }
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::ShareableApp>>>
    sharedApp() const override
    {
        return _app;
    }
    std::shared_ptr<const talvo::Property<bool>> isWhiteboarding() const override { return whiteboarding; }
    std::shared_ptr<const talvo::Property<bool>> isAnnotating() const override { return annotating; }
    std::shared_ptr<const talvo::Property<bool>> isCapturingComputerSound() const override { return off; }
    // Flips the flag alone: the screen passed in is dropped, sharedScreen() stays empty and the
    // detection callback is not called. That is enough for the flow to see something shared, and
    // so for a following startAnnotating() to take effect.
    void share(const clientcore::ShareableScreen&, bool, clientcore::DetectionErrorCallback) override
    {
        screen->setValue(true);
    }
    // Sharing an application or a window through the flow changes nothing here; tests that need
    // such a share set the app or window flag themselves.
    void share(const std::shared_ptr<clientcore::ShareableApp>&, bool,
               clientcore::DetectionErrorCallback) override
    {
    }
    void share(const std::shared_ptr<clientcore::ShareableWindow>&, bool,
               clientcore::DetectionErrorCallback) override
    {
    }
    void startAnnotating() override
    {
        // A call made before anything is shared is dropped, not remembered. Code that wants to
        // annotate a newly picked screen must therefore share it first and start annotating
        // second; the other way round leaves annotating false.
        if (_anything->value())
            annotating->setValue(true);
    }
    void stopAnnotating() override { annotating->setValue(false); }
    // Unlike annotation, the whiteboard needs no share underneath it, and it does not count as
    // one: isSharingAnything() stays false while only the whiteboard runs.
    void startWhiteboard() override { whiteboarding->setValue(true); }
    void stopWhiteboard() override { whiteboarding->setValue(false); }
    void captureComputerAudio(clientcore::DetectionErrorCallback) override {}
    void stopCapturingComputerAudio() override {}
    void preparatoryCapture() override {}
    void stopSharing() override {}

private:
    // Derived from the three share flags, so setting any one of them updates it: with only window
    // true it is true, and it falls back to false once window is cleared. The lambda reads the
    // members through this, which ties the property to this object's lifetime.
    std::shared_ptr<const talvo::Property<bool>> _anything =
        talvo::DerivedProperty<bool>::create(talvo::Dependencies{app, window, screen}, [this] {
            return app->value() || window->value() || screen->value();
        });
    std::shared_ptr<talvo::StoredProperty<std::optional<clientcore::ShareableScreen>>> _screen =
        stored(std::optional<clientcore::ShareableScreen>());
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<clientcore::ShareableWindow>>> _window =
        stored(std::shared_ptr<clientcore::ShareableWindow>());
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<clientcore::ShareableApp>>> _app =
        stored(std::shared_ptr<clientcore::ShareableApp>());
};

// The computer-sound driver and the helper, which these clicks never reach.
class Capturer final : public app::AudioCapturerManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<bool>> audioCapturerInstalled() const override
    {
        return _installed;
    }
    void installAudioCapturer(Reply) override {}
    void updateAudioCapturerIfNecessary(Reply) override {}

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _installed = stored(false);
};

// The replies are dropped without being called, so a caller that waited for an installation or a
// restart to finish would get no answer from this fake.
class Helper final : public app::PrivilegedHelperXPCClientProtocol {
public:
    void installAudioDriver(const std::filesystem::path&, InstallationReply) override {}
    void updateAudioDriver(const std::filesystem::path&, InstallationReply) override {}
    void restartCoreAudio(std::function<void(bool)>) override {}
};

// Only the missing moderator can be varied. The other conditions share one flag that stays false,
// and the participant count is fixed at two, so none of them changes between the cases.
class Absence final : public clientcore::VideoAbsenceManagerProtocol {
public:
    inmeetingtest::Flag noModeratorFlag = stored(false), off = stored(false);
    std::shared_ptr<const talvo::Property<bool>> noModerator() const override { return noModeratorFlag; }
    std::shared_ptr<const talvo::Property<bool>> noModeratorInScreenShareOnly() const override { return off; }
    std::shared_ptr<const talvo::Property<bool>> noVideo() const override { return off; }
    std::shared_ptr<const talvo::Property<bool>> oneParticipant() const override { return off; }
    std::shared_ptr<const talvo::Property<bool>> noSharing() const override { return off; }
    std::shared_ptr<const talvo::Property<int>> participantCount() const override { return _count; }

private:
    std::shared_ptr<talvo::StoredProperty<int>> _count = stored(2);
};

// Records the requests without acting on them: starting a broadcast does not set destination, and
// stopping does not clear it. A test plays the stream's own part by setting destination, which
// keeps what a click asked for apart from what the tiles show once a stream runs.
class Broadcasting final : public app::StreamBroadcastingManagerProtocol {
public:
    bool facebook = true, workplace = true;
    std::shared_ptr<talvo::StoredProperty<std::optional<BroadcastDestination>>> destination =
        stored(std::optional<BroadcastDestination>());
    std::vector<BroadcastDestination> starts;
    int stops = 0;
    std::shared_ptr<const talvo::Property<std::optional<BroadcastDestination>>>
    broadcastDestination() const override
    {
        return destination;
    }
    app::StreamBroadcastingManagerEvents& events() override { return _events; }
    bool isAllowedToBroadcast(BroadcastDestination d) const override
    {
        // Every destination other than Facebook Live is answered with the workplace flag.
        return d == BroadcastDestination::facebookLive ? facebook : workplace;
    }
    bool isAllowedToStopBroadcast() const override { return true; }
    void startBroadcasting(BroadcastDestination d) override { starts.push_back(d); }
    void stopBroadcasting() override { ++stops; }

private:
    app::StreamBroadcastingManagerEvents _events;
};

// Each test gets a new fixture, so nothing carries over between tests. Within a table-driven test
// all rows share this one fixture, which is why those loops set every flag they depend on in each
// row instead of counting on the defaults.
class AppsGrid : public ::testing::Test {
protected:
    std::shared_ptr<basecore::Container> container = basecore::Container::create();
    std::shared_ptr<apptest::FakeMeetingSession> session = moderatorSession();
    std::shared_ptr<Share> share = std::make_shared<Share>();
    std::shared_ptr<Absence> absence = std::make_shared<Absence>();
    std::shared_ptr<Broadcasting> broadcasting = std::make_shared<Broadcasting>();
    std::shared_ptr<inmeetingtest::FakeDialogManagers> managers =
        std::make_shared<inmeetingtest::FakeDialogManagers>();
    // Declared before apps because the panel manager is created from it.
    std::shared_ptr<clientcore::HighlightManager> highlights =
        std::make_shared<clientcore::HighlightManager>("g-self", "Alice");
    std::shared_ptr<app::AppPanelUIManager> apps = app::AppPanelUIManager::create(highlights);
    // Read by the registered factory when the service is resolved, not when it is registered, so a
    // test can change it after SetUp as long as it does so before creating the model.
    bool smartMeetingAvailable = true;
    // Off by default, as the breakout tile is normally absent. It is handed on negated, since the
    // moderation manager's last argument switches the feature off: true here becomes false there.
    bool breakoutOffered = false;
    // The share flow itself, over the share above: whether another participant's content is received,
    // and the analytics it records.
    foundation::TestClock clock;
    std::shared_ptr<apptest::FakeContentReceiveManager> receive =
        std::make_shared<apptest::FakeContentReceiveManager>();
    std::shared_ptr<apptest::RecordingAnalytics> analytics = std::make_shared<apptest::RecordingAnalytics>();
    std::shared_ptr<app::ContentShareUIManager> shareFlow;

    void SetUp() override
    {
        // Without this feature both content apps are disabled, so it is turned on for every test
        // and turned off only in the row that checks exactly that.
        session->meetingFeatures.contentSharing = true;
        inmeetingtest::FakeDialogManagers::registerIn(*container, managers);
        app::ContentShareUIManager::Services services;
        services.contentShareManager = share;
        services.meetingSession = session;
        services.callConnectionManager = std::make_shared<clientcore::CallConnectionManager>();
        // Lists no applications, so the result does not depend on what is open on the machine
        // running the tests.
        services.shareableWindowListManager = std::make_shared<clientcore::ShareableWindowListManager>(
            [] { return std::vector<std::shared_ptr<clientcore::ShareableApp>>{}; });
        services.applicationState = apptest::activeApplicationState();
        services.analytics = analytics;
        services.contentReceiveManager = receive;
        services.audioCapturerManager = std::make_shared<Capturer>();
        services.privilegedHelperXPCClient = std::make_shared<Helper>();
        services.defaults = basecore::DefaultsStore::forSuite("com.corvananet.Zelk.appsgridtest");
        // The services are moved from here and must not be used afterwards. The flow gets the same
        // share, session, receiver and analytics objects the fixture keeps, which is how tests can
        // steer it and read what it did.
        shareFlow = app::ContentShareUIManager::create(std::move(services));
        // The factory hands back this one flow each time, so the model's clicks act on the object
        // the tests inspect through shareFlow.
        container->registerService<app::ContentShareUIManagerProtocol>(
            [flow = shareFlow](basecore::Resolver&) { return flow; });
        // The interface is deduced from the pointer's type, and that type is the key of the
        // registration. Hence the casts below: adding session without one would register it as
        // FakeMeetingSession, and a lookup of MeetingSessionProtocol would not find it.
        auto add = [this]<typename Interface>(std::shared_ptr<Interface> service) {
            container->registerService<Interface>([service](basecore::Resolver&) { return service; });
        };
        add(std::static_pointer_cast<clientcore::MeetingSessionProtocol>(session));
        add(std::static_pointer_cast<clientcore::ContentShareManagerProtocol>(share));
        add(std::static_pointer_cast<clientcore::VideoAbsenceManagerProtocol>(absence));
        add(std::static_pointer_cast<app::StreamBroadcastingManagerProtocol>(broadcasting));
        add(std::static_pointer_cast<app::AppPanelUIManagerProtocol>(apps));
        // Captures this and builds a new manager on each call, so the current value of
        // smartMeetingAvailable counts. A copy taken here would freeze it at true.
        container->registerService<clientcore::SmartMeetingManagerProtocol>([this](basecore::Resolver&) {
            return std::make_shared<clientcore::SmartMeetingManager>(smartMeetingAvailable);
        });
        container->registerService<app::BreakoutSessionModerationUIManagerProtocol>(
            [this](basecore::Resolver&) {
                // The feature is turned on as part of resolving, so when the tile is missing the
                // cause must be the switch or the moderator flag, not a meeting that lacks
                // breakout sessions.
                session->meetingFeatures.breakoutSession = true;
                return std::make_shared<app::BreakoutSessionModerationUIManager>(
                    std::make_shared<clientcore::BreakoutSessionModerationManager>(true), session,
                    !breakoutOffered);
            });
    }

    // Keeps the order of the model's entries, so comparing the result with a list checks the order
    // of the tiles as well as which ones are there.
    std::vector<AppPanelOption> offered(const std::shared_ptr<app::AppPanelViewModel>& model)
    {
        std::vector<AppPanelOption> options;
        for (const auto& entry : model->appEntries()->value())
            options.push_back(entry->app());
        return options;
    }
    // Returns null when the app is not offered. The tests use the result without checking it, so
    // ask only for an app that the current flags make available; breakoutSession, for one, is
    // absent by default.
    std::shared_ptr<app::AppPanelEntry> entry(const std::shared_ptr<app::AppPanelViewModel>& model,
                                              AppPanelOption app)
    {
        for (const auto& candidate : model->appEntries()->value())
            if (candidate->app() == app)
                return candidate;
        return nullptr;
    }
};

// A new model is made for every row after its flags are set, because which tiles are offered is
// examined here as the model is created. The last two rows differ only in the moderator flag, and
// the breakout tile goes with it.
TEST_F(AppsGrid, offersTheAppsTheMeetingAllowsInTheirOrder)
{
    using O = AppPanelOption;
    struct Case {
        const char* what;
        bool facebook, workplace, smart, breakout, moderator;
        std::vector<O> expected;
    };
    const Case cases[] = {
        {"everything but breakout",
         true,
         true,
         true,
         false,
         true,
         {O::whiteboard, O::annotation, O::facebookBroadcast, O::workplaceBroadcast, O::smartMeeting}},
        {"only the content apps", false, false, false, false, true, {O::whiteboard, O::annotation}},
        {"Workplace only",
         false,
         true,
         false,
         false,
         true,
         {O::whiteboard, O::annotation, O::workplaceBroadcast}},
        {"breakout offered to a moderator",
         false,
         false,
         false,
         true,
         true,
         {O::whiteboard, O::annotation, O::breakoutSession}},
        {"breakout not to a participant", false, false, false, true, false, {O::whiteboard, O::annotation}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        broadcasting->facebook = c.facebook;
        broadcasting->workplace = c.workplace;
        smartMeetingAvailable = c.smart;
        breakoutOffered = c.breakout;
        session->moderator->setValue(c.moderator);
        EXPECT_EQ(offered(app::AppPanelViewModel::create(container)), c.expected);
    }
}

// The session has a moderator and the factory turns the feature on, yet breakoutOffered is still
// false, so the manager is built switched off. The five tiles left are the whiteboard, annotation,
// the two broadcasts and the smart meeting.
TEST_F(AppsGrid, breakoutModerationIsSwitchedOffWhateverTheFeatures)
{
    auto manager = container->resolveRequired<app::BreakoutSessionModerationUIManagerProtocol>();
    EXPECT_FALSE(manager->isBreakoutSessionEnabled());
    EXPECT_EQ(offered(app::AppPanelViewModel::create(container)).size(), 5u) << "no breakout tile";
}

// The last three rows show how shares and the whiteboard combine. A shared window leaves the
// whiteboard available but blocks annotation; with the whiteboard running as well, annotation is
// available again. A shared application blocks annotation even while the whiteboard runs.
TEST_F(AppsGrid, theContentAppsAreEnabledOnlyWhileTheyCanRun)
{
    struct Case {
        const char* what;
        bool contentSharing, controlled, noModerator, app, window, whiteboarding;
        bool whiteboard, annotation;
    };
    const Case cases[] = {
        {"nothing in the way", true, false, false, false, false, false, true, true},
        {"no content sharing", false, false, false, false, false, false, false, false},
        {"controlled remotely", true, true, false, false, false, false, false, false},
        {"waiting for a moderator", true, false, true, false, false, false, false, false},
        {"sharing a window", true, false, false, false, true, false, true, false},
        {"sharing a window while whiteboarding", true, false, false, false, true, true, true, true},
        {"sharing an application while whiteboarding", true, false, false, true, false, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A plain value that cannot be observed, so it is set before the model is created. The
        // properties below are set afterwards on purpose: the entries then have to follow the
        // changes, not just read a starting state.
        session->meetingFeatures.contentSharing = c.contentSharing;
        auto model = app::AppPanelViewModel::create(container);
        // Holds the identifier of whoever controls this side remotely, or nothing when nobody
        // does. Any value present disables both content apps.
        managers->controller->setValue(c.controlled ? std::optional<std::string>("g-mia") : std::nullopt);
        absence->noModeratorFlag->setValue(c.noModerator);
        share->app->setValue(c.app);
        share->window->setValue(c.window);
        share->whiteboarding->setValue(c.whiteboarding);
        EXPECT_EQ(entry(model, AppPanelOption::whiteboard)->isEnabled()->value(), c.whiteboard);
        EXPECT_EQ(entry(model, AppPanelOption::annotation)->isEnabled()->value(), c.annotation);
    }
}

// Walks the Facebook tile from START through a running stream to the request to stop it, and
// watches the Workplace tile beside it.
TEST_F(AppsGrid, liveStreamTilesReadEndOnPinkForTheRunningOneAndDisableTheOther)
{
    auto model = app::AppPanelViewModel::create(container);
    auto facebook = entry(model, AppPanelOption::facebookBroadcast);
    auto workplace = entry(model, AppPanelOption::workplaceBroadcast);
    EXPECT_EQ(facebook->buttonText()->value(), "START");
    EXPECT_EQ(facebook->buttonBackgroundColor()->value().disabled, app::Colors::translucentGreen());
    EXPECT_EQ(facebook->buttonAccessibilityLabel()->value(), "Start Facebook Live");
    // Starting needs no confirmation, so the request is recorded at once, but the tile still reads
    // START until destination changes.
    facebook->select();
    EXPECT_EQ(broadcasting->starts, std::vector<BroadcastDestination>{BroadcastDestination::facebookLive});

    // Stands in for the stream having begun. Both tiles react to this one property: the tile that
    // matches it becomes the END tile, the other is disabled.
    broadcasting->destination->setValue(BroadcastDestination::facebookLive);
    EXPECT_EQ(facebook->buttonText()->value(), "END");
    EXPECT_EQ(facebook->buttonBackgroundColor()->value().normal, app::Colors::highlightPink());
    EXPECT_EQ(facebook->buttonAccessibilityLabel()->value(), "End Facebook Live");
    EXPECT_TRUE(facebook->isEnabled()->value());
    EXPECT_FALSE(workplace->isEnabled()->value());
    // Clicked before the Facebook tile so that the dialog flag is still false; after that click it
    // would be true and this check could prove nothing.
    workplace->select();
    EXPECT_FALSE(managers->stopBroadcasting->value()) << "a disabled tile takes no click";
    facebook->select();
    EXPECT_TRUE(managers->stopBroadcasting->value()) << "END asks first";
    EXPECT_EQ(broadcasting->stops, 0) << "only the confirmation stops the stream";
    // Still the single start from the first click: neither the disabled tile nor the END click
    // began another stream.
    EXPECT_EQ(broadcasting->starts.size(), 1u);
}

// The whiteboard entry decides from the current state what a click does, so the same call first
// starts and then ends it. The smart meeting entry instead opens a subview of the panel and keeps
// its text.
TEST_F(AppsGrid, clicksToggleTheContentAppsAndOpenTheSmartMeeting)
{
    auto model = app::AppPanelViewModel::create(container);
    entry(model, AppPanelOption::whiteboard)->select();
    EXPECT_TRUE(share->whiteboarding->value());
    EXPECT_EQ(entry(model, AppPanelOption::whiteboard)->buttonText()->value(), "END");
    entry(model, AppPanelOption::whiteboard)->select();
    EXPECT_FALSE(share->whiteboarding->value());
    auto smart = entry(model, AppPanelOption::smartMeeting);
    EXPECT_EQ(smart->buttonText()->value(), "START");
    smart->select();
    EXPECT_EQ(apps->subview()->value(), app::AppPanelSubview::smartMeeting);
    EXPECT_EQ(smart->buttonText()->value(), "START") << "the smart meeting's tile never reads END";

    // Checks ownership: an entry kept by a tile must not keep its model alive. The weak pointer
    // can expire only if neither the entry nor anything in the container holds a strong reference
    // to the model.
    std::weak_ptr<app::AppPanelViewModel> weak = model;
    auto orphan = entry(model, AppPanelOption::whiteboard);
    model.reset();
    ASSERT_TRUE(weak.expired());
    // The whiteboard was ended above, so a click that still got through would turn it on and be
    // noticed.
    orphan->select();
    EXPECT_FALSE(share->whiteboarding->value()) << "a click after the model is gone does nothing";
}

TEST_F(AppsGrid, theContentAppsGoThroughTheShareFlow)
{
    using State = app::ContentSelectionState;
    // The first three members say which tile is clicked and in what situation; those after them
    // give the state expected right after the click, before any screen is picked or question
    // answered. The recorded events differ by app: annotation is logged on the click even if it
    // still has to wait, the whiteboard only when it really starts.
    struct Case {
        const char* what;
        AppPanelOption app;
        bool screenShared, receiving;
        // Right after the click.
        State selecting;
        bool asksToTakeOver, annotating, whiteboarding;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"annotation with nothing shared picks a screen first",
         AppPanelOption::annotation,
         false,
         false,
         State::selectingScreenOnly,
         false,
         false,
         false,
         {"annotationStarted annotation_started_source=side_bar_app_panel"}},
        {"annotation of the shared screen starts at once",
         AppPanelOption::annotation,
         true,
         false,
         State::notSelecting,
         false,
         true,
         false,
         {"annotationStarted annotation_started_source=side_bar_app_panel"}},
        {"annotation while another shares asks first",
         AppPanelOption::annotation,
         false,
         true,
         State::notSelecting,
         true,
         false,
         false,
         {"annotationStarted annotation_started_source=side_bar_app_panel"}},
        {"the whiteboard starts at once",
         AppPanelOption::whiteboard,
         false,
         false,
         State::notSelecting,
         false,
         false,
         true,
         {"whiteboardingStarted"}},
        {"the whiteboard while another shares asks first",
         AppPanelOption::whiteboard,
         false,
         true,
         State::notSelecting,
         true,
         false,
         false,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The flow outlives the rows, so a pending screen selection or takeover question from the
        // row before is cleared first. Without this the second row would begin with the screen
        // picker of the first still open.
        shareFlow->cancelSelection();
        share->screen->setValue(c.screenShared);
        share->annotating->setValue(false);
        share->whiteboarding->setValue(false);
        receive->receiving->setValue(c.receiving);
        // Cleared last, after the resets and before the click, so that the comparison sees only
        // what the click recorded.
        analytics->events.clear();
        auto model = app::AppPanelViewModel::create(container);
        entry(model, c.app)->select();
        EXPECT_EQ(shareFlow->selectingState()->value(), c.selecting);
        EXPECT_EQ(shareFlow->showContentShareHijackDialog()->value(), c.asksToTakeOver);
        EXPECT_EQ(share->annotating->value(), c.annotating);
        EXPECT_EQ(share->whiteboarding->value(), c.whiteboarding);
        EXPECT_EQ(analytics->events, c.events);
    }
}

// Follows one annotation click through both of its stages: the click only opens the picker, and
// the choice of a screen completes it.
TEST_F(AppsGrid, annotationWithNothingSharedAnnotatesTheScreenPickedAndEndsOnTheNextClick)
{
    auto model = app::AppPanelViewModel::create(container);
    auto annotation = entry(model, AppPanelOption::annotation);
    annotation->select();
    ASSERT_EQ(shareFlow->selectingState()->value(), app::ContentSelectionState::selectingScreenOnly);
    EXPECT_FALSE(share->annotating->value()) << "nothing to draw on yet";
    // The choice must share the screen before it starts annotating, because the share ignores
    // annotation while nothing is shared. Both flags being true afterwards shows that order was
    // kept.
    shareFlow->screenSelected({0, "Screen 1"});
    EXPECT_TRUE(share->screen->value());
    EXPECT_TRUE(share->annotating->value());
    EXPECT_EQ(annotation->buttonText()->value(), "END");
    annotation->select();
    EXPECT_FALSE(share->annotating->value());
    EXPECT_TRUE(share->screen->value()) << "ending annotation keeps the screen shared";
}

// The other participant's content is received during the whole test, so each new start has to ask
// again; the first question is accepted and the second one is cancelled.
TEST_F(AppsGrid, takingOverFromTheAppsTabWaitsForTheAnswer)
{
    receive->receiving->setValue(true);
    auto model = app::AppPanelViewModel::create(container);
    entry(model, AppPanelOption::whiteboard)->select();
    ASSERT_TRUE(shareFlow->showContentShareHijackDialog()->value());
    // Answers yes. The flow has to remember which app was waiting, since the call does not name
    // it: here that is the whiteboard, despite the method's name.
    shareFlow->continueSharingScreen();
    EXPECT_TRUE(share->whiteboarding->value());
    EXPECT_FALSE(shareFlow->showContentShareHijackDialog()->value());

    // The whiteboard is running now, so this click ends it and clears the way for the annotation
    // click. The screen flag is reset too, so that annotation starts with nothing shared on this
    // side.
    entry(model, AppPanelOption::whiteboard)->select();
    share->screen->setValue(false);
    entry(model, AppPanelOption::annotation)->select();
    ASSERT_TRUE(shareFlow->showContentShareHijackDialog()->value());
    shareFlow->cancelSelection();
    EXPECT_EQ(shareFlow->selectingState()->value(), app::ContentSelectionState::notSelecting);
    EXPECT_FALSE(share->annotating->value()) << "cancelled: the other participant keeps the stage";
}

// A tile can load its view before or after it is given its entry, and may later be given another
// one. The late tile takes the first path, the early tile the second and then the replacement.
TEST_F(AppsGrid, aTileConfiguresItselfFromALateOrReplacedEntryAndAClickAnywhereSelects)
{
    auto model = app::AppPanelViewModel::create(container);
    auto facebook = entry(model, AppPanelOption::facebookBroadcast);
    auto whiteboard = entry(model, AppPanelOption::whiteboard);

    auto late = std::make_shared<app::AppCollectionViewItem>();
    late->viewDidLoad();
    EXPECT_EQ(late->label()->stringValue(), "") << "no entry yet";
    late->setRepresentedObject(facebook);
    EXPECT_EQ(late->label()->stringValue(), "Facebook Live");
    EXPECT_EQ(late->button()->accessibilityIdentifier(), "facebookLiveBroadcast");
    EXPECT_EQ(late->button()->text->value(), "START");

    // The entry arrives before there is a view to show it in, so it has to be kept and applied
    // when the view loads.
    auto early = std::make_shared<app::AppCollectionViewItem>();
    early->setRepresentedObject(whiteboard);
    early->viewDidLoad();
    EXPECT_EQ(early->label()->stringValue(), "Whiteboard");
    early->setRepresentedObject(facebook);
    EXPECT_EQ(early->label()->stringValue(), "Facebook Live") << "a replaced entry configures the tile again";
    // A Workplace stream disables the Facebook entry, which the tile now shows; the whiteboard
    // entry it had before is not affected by this, so a disabled button proves the new binding.
    broadcasting->destination->setValue(BroadcastDestination::workplace);
    EXPECT_FALSE(early->button()->enabledProperty->value()) << "it follows the new entry";
    // Sent to the tile itself and not to its button, because a click on the picture counts as a
    // click on the tile. It has to respect the same enabled state as the button.
    early->mouseDown(kit::Event{});
    EXPECT_TRUE(broadcasting->starts.empty()) << "a disabled tile ignores a click on its picture";
    broadcasting->destination->setValue(std::nullopt);
    early->mouseDown(kit::Event{});
    EXPECT_EQ(broadcasting->starts.size(), 1u);
    // Makes the old entry read END while the new one still reads START. A subscription left over
    // from the old entry would overwrite the button's text here.
    whiteboard->select();
    EXPECT_TRUE(share->whiteboarding->value());
    EXPECT_EQ(early->button()->text->value(), "START") << "the old entry no longer drives the tile";
}

// Checks the layout by numbers and also saves a picture of the grid. The picture is not compared
// with a reference; it is there to be looked at.
TEST_F(AppsGrid, thePictureOfTheGridDuringAStream)
{
    // Set before the grid exists, so the tiles must pick up a stream that is already running, not
    // one that starts while they are on screen.
    broadcasting->destination->setValue(BroadcastDestination::facebookLive);
    auto grid = std::make_shared<app::AppPanelViewController>();
    grid->setContainer(container);
    auto window = kit::Window::make({{0, 0}, {320, 576}}, kit::WindowStyleMask::titled);
    window->setContentView(grid->view());
    window->makeKeyAndOrderFront();
    // The frames are compared below, so layout is carried out now instead of waiting for a later
    // pass.
    window->contentView()->layoutSubtreeIfNeeded();
    // Stops the test here if tiles are missing, since the checks that follow index into the list.
    ASSERT_EQ(grid->items().size(), 5u);
    // Two to a row, in the order of the apps.
    EXPECT_LT(grid->items()[0]->frame().minX(), grid->items()[1]->frame().minX());
    EXPECT_DOUBLE_EQ(grid->items()[0]->frame().minY(), grid->items()[1]->frame().minY());
    // Asks only for a different row, not a higher or lower one, so the check holds whichever way
    // the vertical axis runs.
    EXPECT_NE(grid->items()[0]->frame().minY(), grid->items()[2]->frame().minY());
    // The third tile is the Facebook broadcast: the whiteboard and annotation come before it in
    // the order of the apps.
    EXPECT_EQ(grid->items()[2]->button()->text->value(), "END");
    render::WindowRenderer renderer(window, 1);
    renderer.display();
    const auto png = renderer.pngRepresentation();
    ASSERT_FALSE(png.empty());
    // The path is a temporary, which lives until the end of this statement, so its c_str() stays
    // valid for the call. The file is opened in binary mode so that the PNG bytes are written
    // unchanged.
    std::FILE* file = std::fopen(
        (std::filesystem::path(::testing::TempDir()) / "apps-grid-during-stream.png").c_str(), "wb");
    ASSERT_TRUE(file);
    std::fwrite(png.data(), 1, png.size(), file);
    std::fclose(file);
}

// Needs neither the container nor the grid, so it uses no fixture and builds the manager directly
// over the real core manager.
TEST(BreakoutSessionModeration, followsTheCoresStateAndStartsAnInitialisedSession)
{
    using S = clientcore::BreakoutSessionModerationState;
    auto moderator = stored(true);
    auto core = std::make_shared<clientcore::BreakoutSessionModerationManager>(true, moderator);
    auto session = moderatorSession();
    session->meetingFeatures.breakoutSession = true;
    // The last argument is false, so the switch is open here, and with a moderator and the feature
    // present the manager reports itself enabled. The fixture's default passes true and gets the
    // opposite answer.
    EXPECT_TRUE(app::BreakoutSessionModerationUIManager(core, session, false).isBreakoutSessionEnabled());
    app::BreakoutSessionModerationUIManager manager(core, session, false);
    struct Step {
        std::function<void()> action;
        S state;
        bool active;
    };
    // The steps build on each other and must run in this order: each one starts from the state the
    // previous one left. The first does nothing and so checks the initial state. The same call
    // appears twice at the end, starting the session when it is initialised and ending it when it
    // has started.
    const Step steps[] = {
        {[] {}, S::notStarted, false},
        {[&] { core->authenticate(); }, S::haveToken, false},
        {[&] { core->initialize(); }, S::sessionInitialized, false},
        {[&] { manager.startOrStopBreakoutSession(); }, S::sessionStarted, true},
        {[&] { manager.startOrStopBreakoutSession(); }, S::sessionEnded, false},
    };
    for (const auto& step : steps) {
        step.action();
        EXPECT_EQ(core->state()->value(), step.state);
        // Active is true only in sessionStarted; holding a token or being initialised does not
        // count, and ending the session turns it off again.
        EXPECT_EQ(manager.isBreakoutSessionActive()->value(), step.active);
    }
}

} // namespace
