// The dashboard's meeting panel: the meeting-list state and its stored tab, the upcoming meetings'
// refresh, the rows' countdown and join, the recent list, and the tab bar over both lists (on a fixed
// clock, Monday 5 January 2026, 10:00 UTC).

#include "app/calendar/MeetingListUIManager.h"
#include "app/calendar/Meeting_Detail/MeetingDetailRegistrations.h"
#include "app/calendar/Meeting_Detail/MeetingDetailViewController.h"
#include "app/calendar/Meeting_Detail/MeetingDetailViewModels.h"
#include "app/calendar/Meeting_Detail/MeetingListNavigationViewController.h"
#include "app/calendar/Meeting_List/MeetingListCellView.h"
#include "app/calendar/Meeting_List/MeetingListHeaderView.h"
#include "app/calendar/Meeting_List/MeetingListTabsViewController.h"
#include "app/calendar/Meeting_List/MeetingListTabsViewModel.h"
#include "app/calendar/Meeting_List/MeetingListViewController.h"
#include "app/calendar/Meeting_List/RecentMeetingListViewModel.h"
#include "app/calendar/Meeting_List/UpcomingMeetingListViewModel.h"
#include "app/calendar/RefreshingUpcomingMeetingManager.h"
#include "app/join/MeetingStartSources.h"
#include "app/join/ZelkMeetingJoinManagerProtocol.h"
#include "app/joinui/SecondaryJoinModeMenu.h"
#include "app/preferences/FirstTimeHints/FTUEManager.h"
#include "app/services/AnalyticsUtil.h"
#include "app/ui/controls/ComboButton.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "app/ui/foundation/SwitchingViewController.h"
#include "frameworks/api/WebLoginCodeService.h"
#include "frameworks/basecore/AppOwnerFeatureManager.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/OutOfMeetingClusterProviderProtocol.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/common/RecentMeetingManager.h"
#include "tests/app/support/ApplicationStateFakes.h"
#include "tests/app/support/CalendarFakes.h"
#include "tests/app/support/CalendarServiceFakes.h"
#include "tests/app/support/HintFakes.h"
#include "tests/app/support/JoinFlowFakes.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/app/support/MeetingPanelFakes.h"
#include "tests/app/support/ScopedLocale.h"
#include "tests/app/support/ScreenCheck.h"
#include "tests/app/support/SessionFakes.h"
#include "tests/support/common/RecordingWorkspace.h"

#include "platform/foundation/LogSinks.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/TimingFunction.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/tables/TableView.h"

#include <gtest/gtest.h>

#include <atomic>

using app::MeetingListTab;
using clientcore::MeetingState;
using clientcore::PermissionsGrantStatus;

namespace {

// Wall-clock seconds. The panel fixture sets its clock to this value and wallTime() counts from
// it, so expected texts such as "January 5, 2026", "10:00 AM" and "Last joined at 9:05 AM" all
// shift if it changes.
constexpr double kNow = 1767607200; // Monday 5 January 2026, 10:00:00 UTC
constexpr double kMinute = 60;

// Offsets are in seconds and count from kNow, not from the test clock's current time, so a meeting
// built after the clock was advanced still gets a date relative to 10:00. wallTime(-kMinute) is
// 9:59.
foundation::WallTime wallTime(double secondsFromNow)
{
    return foundation::toDuration(kNow + secondsFromNow);
}

// Gives each caller a store of its own: the counter puts a new number in the suite name on each
// call, so what one case stores cannot turn up in the next.
std::shared_ptr<basecore::DefaultsStore> freshDefaults()
{
    static std::atomic<int> counter{0};
    auto store =
        basecore::DefaultsStore::forSuite("com.corvananet.Zelk.meetingpanel" + std::to_string(++counter));
    // The counter starts again at zero in each process, so suite names repeat from run to run.
    // Removing the domain drops whatever an earlier run may have left under the same name.
    store->removePersistentDomain(store->userDefaults()->suiteName());
    return store;
}

// The recent meetings as the recent-meeting manager keeps them, the last joined at the end.
class FakeRecentMeetings final : public common::RecentMeetingManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<std::vector<common::RecentMeeting>>> recentMeetings() const override
    {
        return list;
    }
    // Ignores the cluster and stamps the meeting with kNow however far the clock has moved. The
    // passcode goes into the map before the list changes, so an observer of the list can already
    // look it up.
    void addRecentMeeting(const std::string& meetingID, const std::string& passcode,
                          const std::optional<basecore::Cluster>&, const std::string& title) override
    {
        auto meetings = list->value();
        meetings.push_back({title, meetingID, std::nullopt, wallTime(0)});
        passcodes[meetingID] = passcode;
        list->setValue(std::move(meetings));
    }
    // Looks up by meeting ID alone. A meeting added with an empty passcode gives an empty string
    // here, while one put straight into the list gives nullopt. The join tests use both cases.
    std::optional<std::string> passcode(const common::RecentMeeting& meeting) const override
    {
        const auto found = passcodes.find(meeting.meetingID);
        return found == passcodes.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    void resetMeetings() override { list->setValue({}); }

    // Public, so that a test can set entries with clusters and dates that addRecentMeeting()
    // cannot give. Such entries have no passcode until the test also fills the map.
    std::shared_ptr<talvo::StoredProperty<std::vector<common::RecentMeeting>>> list =
        meetingpaneltest::stored(std::vector<common::RecentMeeting>{});
    std::map<std::string, std::string> passcodes;
};

// ---- The meeting-list state ----

TEST(MeetingListUIManagerTest, TheStoredTabTextGivesTheTabOnlyWhenItIsExactlyARawValue)
{
    // Nothing stored, an empty text, a different case and a trailing space all fall back to the
    // upcoming tab. Only the exact text "recent" selects the recent one.
    const std::vector<std::pair<std::optional<std::string>, MeetingListTab>> cases{
        {std::nullopt, MeetingListTab::Upcoming}, {"upcoming", MeetingListTab::Upcoming},
        {"recent", MeetingListTab::Recent},       {"Recent", MeetingListTab::Upcoming},
        {"", MeetingListTab::Upcoming},           {"recent ", MeetingListTab::Upcoming},
    };
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored.value_or("(nothing)"));
        auto defaults = freshDefaults();
        if (stored)
            defaults->set(foundation::PropertyValue(*stored),
                          app::MeetingListUIManager::meetingListTabUserDefaultKey);
        auto session = std::make_shared<apptest::FakeUserSession>();
        // Signed in before the manager is created, so no sign-in happens during its life. A later
        // change to signed in would move it to the upcoming tab and hide what was read from the
        // store.
        session->signedInFlag->setValue(true);
        auto manager = app::MeetingListUIManager::create(session, defaults);
        EXPECT_EQ(manager->selectedTab()->value(), expected);
        // Compares optionals, so the first case also proves that the fallback to upcoming leaves
        // the key absent, and "Recent" stays stored as it was written.
        EXPECT_EQ(defaults->string(app::MeetingListUIManager::meetingListTabUserDefaultKey), stored)
            << "reading writes nothing back";
    }
}

// Covers the two rules of the state: at most one kind of meeting is selected, with the old one
// cleared before the new one is set, and a session change resets the tab on sign-in but the
// selections on sign-out.
TEST(MeetingListUIManagerTest, ASelectionClearsTheOtherKindFirstAndSignInAndOutResetTheirParts)
{
    auto defaults = freshDefaults();
    auto session = std::make_shared<apptest::FakeUserSession>();
    auto manager = app::MeetingListUIManager::create(session, defaults);
    // Both observers write to the same vector, which makes the order of changes across the two
    // properties visible. Reading the values afterwards could not tell which was changed first.
    std::vector<std::string> seen;
    talvo::Lifetime lifetime;
    manager->selectedUpcomingMeeting()->onChange(lifetime, [&] {
        seen.push_back(manager->selectedUpcomingMeeting()->value() ? "upcoming set" : "upcoming none");
    });
    manager->selectedRecentMeeting()->onChange(lifetime, [&] {
        seen.push_back(manager->selectedRecentMeeting()->value() ? "recent set" : "recent none");
    });
    common::UpcomingMeeting upcoming;
    upcoming.title = "Design review";
    manager->setSelectedUpcomingMeeting(upcoming);
    manager->setSelectedRecentMeeting(common::RecentMeeting{"Stand-up", "100200300", std::nullopt, {}});
    // The first selection reports nothing for the recent side, which was already empty. The second
    // empties the upcoming side before it sets the recent one, so no observer sees both set at
    // once.
    EXPECT_EQ(seen, (std::vector<std::string>{"upcoming set", "upcoming none", "recent set"}));
    // The upcoming selection is already empty here, so this call changes nothing on its own side.
    // What it checks is that passing nullopt still clears the recent selection.
    manager->setSelectedUpcomingMeeting(std::nullopt);
    EXPECT_FALSE(manager->selectedRecentMeeting()->value())
        << "clearing the upcoming one clears the recent one";

    manager->setSelectedTab(MeetingListTab::Recent);
    EXPECT_EQ(defaults->string(app::MeetingListUIManager::meetingListTabUserDefaultKey), "recent");
    // Gives the sign-out below something to clear. Without a selection in place, the check that
    // none is left would pass whatever the manager did.
    manager->setSelectedUpcomingMeeting(upcoming);
    session->signedInFlag->setValue(true);
    EXPECT_EQ(manager->selectedTab()->value(), MeetingListTab::Upcoming)
        << "a sign-in shows the upcoming tab";
    EXPECT_EQ(defaults->string(app::MeetingListUIManager::meetingListTabUserDefaultKey), "upcoming");
    // The sign-in has just moved the tab to upcoming, so it is put back to recent. Otherwise a
    // sign-out that wrongly reset the tab could not be told from one that left it alone.
    manager->setSelectedTab(MeetingListTab::Recent);
    session->signedInFlag->setValue(false);
    EXPECT_FALSE(manager->selectedUpcomingMeeting()->value());
    EXPECT_FALSE(manager->selectedRecentMeeting()->value());
    EXPECT_EQ(manager->selectedTab()->value(), MeetingListTab::Recent) << "a sign-out keeps the tab";
}

// ---- The upcoming meetings' refresh ----

class RecordingUpcomingMeetings final : public common::UpcomingMeetingManagerProtocol {
public:
    const common::UpcomingMeetingManagerEvents& events() const override { return _events; }
    std::shared_ptr<const talvo::Property<std::vector<common::UpcomingMeeting>>> meetings() const override
    {
        return _meetings;
    }
    std::shared_ptr<const talvo::Property<bool>> isUpdating() const override { return _updating; }
    void startUpdating() override { calls.push_back("start"); }
    void updateMeetings() override { calls.push_back("update"); }
    // Holds a single condition, the last one added, so that tests can read its value and compare
    // its identity with the property the refresher exposes.
    void addPauseCondition(std::shared_ptr<const talvo::Property<bool>> condition) override
    {
        pause = std::move(condition);
    }
    // The pointer is cleared only when the very same property object is handed back. A null pause
    // after the refresher has gone therefore proves that it removed the condition it had added.
    // The call is recorded in either case.
    void removePauseCondition(const std::shared_ptr<const talvo::Property<bool>>& condition) override
    {
        if (condition == pause)
            pause.reset();
        calls.push_back("removePause");
    }
    void resetMeetings() override {}

    std::vector<std::string> calls;
    std::shared_ptr<const talvo::Property<bool>> pause;

private:
    common::UpcomingMeetingManagerEvents _events;
    std::shared_ptr<talvo::StoredProperty<std::vector<common::UpcomingMeeting>>> _meetings =
        meetingpaneltest::stored(std::vector<common::UpcomingMeeting>{});
    std::shared_ptr<talvo::StoredProperty<bool>> _updating = meetingpaneltest::stored(false);
};

// Permission states that a test sets through two properties, camera and microphone. Both begin as
// granted, so nothing is undecided until a test says so.
class Permissions final : public clientcore::PermissionManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<PermissionsGrantStatus>> microphoneStatus() const override
    {
        return microphone;
    }
    std::shared_ptr<const talvo::Property<PermissionsGrantStatus>> cameraStatus() const override
    {
        return camera;
    }
    std::shared_ptr<const talvo::Property<PermissionsGrantStatus>> accessibilityStatus() const override
    {
        return camera;
    }
    // Answers with the camera's status for any device, so a microphone change shows only through
    // microphoneStatus(). Code that asked here for the microphone would miss it.
    std::shared_ptr<const talvo::Property<PermissionsGrantStatus>>
    status(clientcore::PermissionsDevice) const override
    {
        return camera;
    }
    void refreshPermissionStatus() override {}
    void requestAccess(clientcore::PermissionsDevice, std::function<void(PermissionsGrantStatus)>) override {}
    void openPrivacyPane(clientcore::PermissionsDevice) override {}
    // Stays false even when a status is notDetermined, so a pause seen in these tests comes from
    // the two status properties and not from this shortcut.
    bool mediaPermissionUndecided() const override { return false; }

    std::shared_ptr<talvo::StoredProperty<PermissionsGrantStatus>> camera =
        meetingpaneltest::stored(PermissionsGrantStatus::granted);
    std::shared_ptr<talvo::StoredProperty<PermissionsGrantStatus>> microphone =
        meetingpaneltest::stored(PermissionsGrantStatus::granted);
};

class RefreshTest : public ::testing::Test {
protected:
    // The fixture keeps no reference to the result, so a test that resets its own pointer can
    // check what the refresher does on destruction.
    std::shared_ptr<app::RefreshingUpcomingMeetingManager> make()
    {
        return app::RefreshingUpcomingMeetingManager::create(state, upcoming, core, permissions);
    }

    // Declared first, so it is constructed before the fakes below and destroyed after them.
    foundation::TestClock clock;
    foundation::ScopedLogCapture log;
    std::shared_ptr<apptest::FakeApplicationState> state = std::make_shared<apptest::FakeApplicationState>();
    std::shared_ptr<RecordingUpcomingMeetings> upcoming = std::make_shared<RecordingUpcomingMeetings>();
    std::shared_ptr<apptest::FakeMeetingJoinManager> core =
        std::make_shared<apptest::FakeMeetingJoinManager>();
    std::shared_ptr<Permissions> permissions = std::make_shared<Permissions>();
};

// One refresher goes through all the cases in order, so each row also tests the change from the
// row before it. The last row returns to idle after leaving and checks that the pause ends.
TEST_F(RefreshTest, UpdatesPauseWhileAMeetingIsOnOrAMediaPermissionIsUndecided)
{
    auto manager = make();
    ASSERT_EQ(upcoming->pause, manager->pauseUpdates()) << "the condition is the manager's to hold";
    const auto undecided = PermissionsGrantStatus::notDetermined;
    const auto denied = PermissionsGrantStatus::denied;
    const auto granted = PermissionsGrantStatus::granted;
    struct Case {
        MeetingState state;
        PermissionsGrantStatus camera, microphone;
        bool paused;
    };
    // A denied permission is a decision and does not pause; only notDetermined does, for either
    // device. Any meeting state here other than idle pauses, even with both permissions granted.
    const std::vector<Case> cases{
        {MeetingState::idle, granted, granted, false},
        {MeetingState::idle, denied, granted, false},
        {MeetingState::idle, denied, denied, false},
        {MeetingState::idle, undecided, granted, true},
        {MeetingState::idle, granted, undecided, true},
        {MeetingState::preparingJoin, granted, granted, true},
        {MeetingState::joining, granted, granted, true},
        {MeetingState::inMeeting, denied, granted, true},
        {MeetingState::leaving, granted, granted, true},
        {MeetingState::idle, granted, granted, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.state)) + " " +
                     std::to_string(static_cast<int>(c.camera)) + " " +
                     std::to_string(static_cast<int>(c.microphone)));
        // The three values are set one at a time, so the condition may pass through mixed states.
        // It is checked after the last one, when the row's values all hold.
        core->state->setValue(c.state);
        permissions->camera->setValue(c.camera);
        permissions->microphone->setValue(c.microphone);
        EXPECT_EQ(upcoming->pause->value(), c.paused);
    }
    // Destroying the refresher must take its condition back. If it did not, the upcoming-meeting
    // manager would keep a condition that nobody updates.
    manager.reset();
    EXPECT_EQ(upcoming->pause, nullptr) << "the condition goes with the manager";
}

// Three things ask for an update or a start: startUpdates() once, the timer every 900 seconds, and
// the application becoming active.
TEST_F(RefreshTest, StartsOnceThenUpdatesEveryFifteenMinutesAndOnEachActivation)
{
    auto manager = make();
    manager->startUpdates();
    EXPECT_EQ(upcoming->calls, std::vector<std::string>{"start"});
    EXPECT_TRUE(log->contains(foundation::LogLevel::info, "Starting upcoming meeting updates"));
    // One second short of fifteen minutes, so the list still holds only "start". The next second
    // completes the interval and gives the first update, and 900 more give the second.
    clock.advance(std::chrono::seconds(899));
    EXPECT_EQ(upcoming->calls.size(), 1u);
    clock.advance(std::chrono::seconds(1));
    clock.advance(std::chrono::seconds(900));
    EXPECT_EQ(upcoming->calls, (std::vector<std::string>{"start", "update", "update"}));

    // The meeting makes the pause condition true, yet the activation still leads to an update
    // call: three calls so far plus one is four. The refresher does not filter by the condition it
    // supplies; it leaves that to the manager it was added to.
    core->state->setValue(MeetingState::inMeeting);
    state->active->setValue(true);
    state->active->setValue(false);
    EXPECT_EQ(upcoming->calls.size(), 4u) << "asked while paused too; becoming inactive asks nothing";
    EXPECT_EQ(upcoming->calls.back(), "update");
}

TEST_F(RefreshTest, TheIntervalForTestsReplacesFifteenMinutes)
{
    // The override is static, so it must be set before create() and is shared by every test in the
    // process.
    app::RefreshingUpcomingMeetingManager::_testOnlyScheduledUpcomingMeetingTimeInterval = 5;
    auto manager = make();
    // Cleared straight after creation so that it cannot reach other tests. The five-second ticks
    // that follow show that the interval is taken when the refresher is made.
    app::RefreshingUpcomingMeetingManager::_testOnlyScheduledUpcomingMeetingTimeInterval.reset();
    // Fifteen seconds at an interval of five give three updates. There is no "start" among them,
    // because the timer runs from creation and startUpdates() was not called.
    clock.advance(std::chrono::seconds(15));
    EXPECT_EQ(upcoming->calls, (std::vector<std::string>{"update", "update", "update"}));
    manager.reset();
    clock.advance(std::chrono::seconds(15));
    // Three updates plus one "removePause" make four. A timer that outlived the refresher would
    // have added three more updates in these fifteen seconds.
    EXPECT_EQ(upcoming->calls.size(), 4u) << "only the condition's removal after the manager has gone";
}

// ---- Rows ----

TEST(MeetingListCellViewTest, TheCountdownsNumberStandsOnALineOfItsOwnWithinTheText)
{
    struct Case {
        std::string text;
        std::optional<foundation::TextRange> range;
        std::string shown;
    };
    // In "IN 5 MIN" the range {3, 1} covers the 5, so the spaces at 2 and 4 become breaks. In the
    // last case {3, 4} would end at 7 in a text of length 4, so the text is left as it is, as it
    // is without a range.
    const std::vector<Case> cases{
        {"IN 5 MIN", foundation::TextRange{3, 1}, "IN\n5\nMIN"},
        {"5 MIN", foundation::TextRange{0, 1}, "5\nMIN"},
        {"IN 5", foundation::TextRange{3, 1}, "IN\n5"},
        {"IN 15 MIN", foundation::TextRange{3, 2}, "IN\n15\nMIN"},
        {"NOW", std::nullopt, "NOW"},
        {"IN 5", foundation::TextRange{3, 4}, "IN 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto shown = app::MeetingListCellView::countdownText(c.text, c.range);
        EXPECT_EQ(shown.string(), c.shown);
        // Each break replaces a space instead of being added, so positions worked out on the
        // original text still point to the same characters. Both lengths come from attributed
        // strings and so are in the same unit.
        EXPECT_EQ(shown.length(), kit::MutableAttributedString(c.text).length())
            << "the text keeps its length";
    }
}

// Runs the real controllers, view models and hint manager over fake services from one container.
// Tests change a fake and then look at the rows, the window or the recorded joins.
class MeetingPanelTest : public ::testing::Test {
protected:
    MeetingPanelTest()
    {
        // Set before any service is resolved or model made, so that countdowns and the state of a
        // running meeting are computed from kNow and not from the clock's default.
        clock.setWallClock(foundation::toDuration(kNow));
        // Each factory returns the fixture's own member, so the object that the panel resolves is
        // the one the test drives and inspects. The factories capture the fixture and must not be
        // called after it is gone.
        container->registerService<app::AnalyticsUtilProtocol>(
            [this](basecore::Resolver&) { return analytics; });
        container->registerService<app::ZelkMeetingJoinManagerProtocol>(
            [this](basecore::Resolver&) { return zelk; });
        container->registerService<basecore::UserSessionProtocol>(
            [this](basecore::Resolver&) { return session; });
        container->registerService<basecore::OutOfMeetingClusterProviderProtocol>(
            [this](basecore::Resolver&) { return clusters; });
        container->registerService<basecore::AppOwnerFeatureManagerProtocol>(
            [this](basecore::Resolver&) { return features; });
        container->registerService<clientcore::MeetingJoinManagerProtocol>(
            [this](basecore::Resolver&) { return core; });
        container->registerService<common::UpcomingMeetingManagerProtocol>(
            [this](basecore::Resolver&) { return upcoming; });
        container->registerService<common::RecentMeetingManagerProtocol>(
            [this](basecore::Resolver&) { return recent; });
        container->registerService<app::MeetingListUIManagerProtocol>(
            [this](basecore::Resolver&) { return listState; });
        container->registerService<common::WorkspaceProtocol>(
            [this](basecore::Resolver&) { return workspace; });
        container->registerService<api::WebLoginCodeServiceProtocol>(
            [this](basecore::Resolver&) { return codes; });
        container->registerService<app::CalendarAuthUIManagerProtocol>(
            [this](basecore::Resolver&) { return flow; });
        container->registerService<common::OutlookMeetingManagerV2Protocol>(
            [this](basecore::Resolver&) { return outlook; });
        container->registerService<common::OutlookClientV2Protocol>(
            [this](basecore::Resolver&) { return outlookClient; });
        container->registerService<app::FTUEManagerProtocol>([this](basecore::Resolver&) { return hints; });
        container->registerService<app::ApplicationStateProtocol>(
            [this](basecore::Resolver&) { return appState; });
        app::MeetingListTabsViewController::registerStoryboard();
        app::registerMeetingDetailInterfaceFiles();
        // Starts with separate join buttons. The row test for reuse turns the flag on and off
        // again to see the control and its menu follow.
        features->set(basecore::AppOwnerFeature::mergeJoinButtons, false);
    }

    // Makes a meeting of thirty minutes, starting the given seconds after kNow. Organizer,
    // passcode, calendar IDs and attendees are not set, which is what leads to the "Me" and "N/A"
    // texts on its page.
    static common::UpcomingMeeting meeting(std::string title, double startsIn, std::string id = "100200300")
    {
        common::UpcomingMeeting made;
        made.title = std::move(title);
        made.meetingID = std::move(id);
        made.startDate = wallTime(startsIn);
        made.endDate = wallTime(startsIn + 30 * kMinute);
        return made;
    }

    // Puts the tabs in a visible window and returns once the first animations are over. Whatever
    // decides the first picture, such as the stored tab, has to be set before this call. The
    // window belongs to the fixture; the caller holds the controller.
    std::shared_ptr<app::MeetingListTabsViewController> showTabs(kit::Size size = {320, 420})
    {
        auto tabs = std::make_shared<app::MeetingListTabsViewController>(container);
        window = kit::Window::make({{0, 0}, size}, kit::WindowStyleMask::titled);
        auto content = std::make_shared<kit::View>();
        content->setWantsLayer(true);
        content->layer()->setBackgroundColor(kit::Color::fromBytes(35, 35, 45));
        window->setContentView(content);
        auto view = tabs->view();
        // Turned off so that constraints derived from the view's frame do not compete with the
        // four that pin it to the content view.
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        content->addSubview(view);
        kit::LayoutConstraint::activate({view->leadingAnchor().constraint(content->leadingAnchor()),
                                         view->trailingAnchor().constraint(content->trailingAnchor()),
                                         view->topAnchor().constraint(content->topAnchor()),
                                         view->bottomAnchor().constraint(content->bottomAnchor())});
        window->makeKeyAndOrderFront();
        window->layoutIfNeeded();
        // The banner's first slide (out of view) and the list's first appearance.
        clock.advance(1000);
        // The animations may have changed constraints since the first pass. Laying out again gives
        // tests frames that match the settled state.
        window->layoutIfNeeded();
        return tabs;
    }

    // Both tabs show the same class of controller, so this works for either and gives null for any
    // other. The result is the list of the tab selected now, so ask again after a switch.
    static std::shared_ptr<app::MeetingListViewController>
    shownList(const app::MeetingListTabsViewController& tabs)
    {
        return std::dynamic_pointer_cast<app::MeetingListViewController>(
            tabs.switchingViewController()->currentViewController());
    }

    // The meeting rows the table shows, as cells.
    static std::vector<std::shared_ptr<app::MeetingListCellView>> cells(app::MeetingListViewController& list)
    {
        std::vector<std::shared_ptr<app::MeetingListCellView>> found;
        auto table = list.tableView.lock();
        for (int row = 0; row < table->numberOfRows(); ++row)
            if (auto* view = table->view(0, row, true))
                if (auto cell = std::dynamic_pointer_cast<app::MeetingListCellView>(view->shared_from_this()))
                    found.push_back(cell);
        return found;
    }

    // Fixes the language and format of dates. The expected texts use the American form, with a
    // narrow no-break space before AM.
    apptest::ScopedLocale locale{"en_US.UTF-8"};
    // Placed ahead of the container, the fakes and the window, so all of those are destroyed while
    // the clock still exists.
    foundation::TestClock clock;
    std::shared_ptr<basecore::Container> container = basecore::Container::create();
    std::shared_ptr<apptest::RecordingAnalyticsUtil> analytics =
        std::make_shared<apptest::RecordingAnalyticsUtil>();
    std::shared_ptr<apptest::RecordingZelkJoinManager> zelk =
        std::make_shared<apptest::RecordingZelkJoinManager>();
    std::shared_ptr<apptest::FakeUserSession> session = std::make_shared<apptest::FakeUserSession>();
    // The cluster that a join falls back to when a meeting names none that is accepted. The page
    // test compares the join's cluster with it.
    std::shared_ptr<apptest::FakeClusterProvider> clusters = std::make_shared<apptest::FakeClusterProvider>(
        basecore::Cluster::fromCluster(basecore::KnownClusterType::production));
    std::shared_ptr<calendartest::FakeFeatures> features = std::make_shared<calendartest::FakeFeatures>();
    std::shared_ptr<apptest::FakeMeetingJoinManager> core =
        std::make_shared<apptest::FakeMeetingJoinManager>();
    std::shared_ptr<calendartest::FakeUpcomingMeetings> upcoming =
        std::make_shared<calendartest::FakeUpcomingMeetings>();
    std::shared_ptr<FakeRecentMeetings> recent = std::make_shared<FakeRecentMeetings>();
    std::shared_ptr<meetingpaneltest::FakeMeetingListUIManager> listState =
        std::make_shared<meetingpaneltest::FakeMeetingListUIManager>();
    std::shared_ptr<testsupport::RecordingWorkspace> workspace =
        std::make_shared<testsupport::RecordingWorkspace>();
    std::shared_ptr<meetingpaneltest::FakeWebLoginCodes> codes =
        std::make_shared<meetingpaneltest::FakeWebLoginCodes>();
    std::shared_ptr<apptest::FakeCalendarAuthUIManager> flow =
        std::make_shared<apptest::FakeCalendarAuthUIManager>();
    std::shared_ptr<calendartest::FakeOutlookMeetings> outlook =
        std::make_shared<calendartest::FakeOutlookMeetings>();
    // Has to stay above the client below, whose initializer uses it: members are initialized in
    // the order of their declaration.
    calendartest::Calls calls = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<calendartest::FakeOutlookClient> outlookClient =
        std::make_shared<calendartest::FakeOutlookClient>(calls);
    std::shared_ptr<app::FTUEManager> hints =
        std::make_shared<app::FTUEManager>(apptest::freshHintDefaults());
    std::shared_ptr<apptest::FakeApplicationState> appState = apptest::activeApplicationState();
    // The last member, so it is the first to be released, before the services that the views in it
    // were built on.
    std::shared_ptr<kit::Window> window;
};

// Goes from a row's control to what the join manager receives. The calendar ID decides the start
// source, and picking a mode from the menu adds a request to skip the join delay.
TEST_F(MeetingPanelTest, ARowJoinsWithItsCalendarsStartSourceAndAChosenModeSkipsTheJoinDelay)
{
    // The three meetings start at 10:30, 11:00 and 11:30, so the rows come in a known order and
    // the IDs 111, 222 and 333 identify them in the records below. The third has no calendar ID.
    auto google = meeting("1:1 with Erin", 30 * kMinute, "111");
    google.googleID = "g-1";
    auto outlookMeeting = meeting("Budget planning", 60 * kMinute, "222");
    outlookMeeting.outlookID = "o-1";
    upcoming->setMeetings({google, outlookMeeting, meeting("Design review", 90 * kMinute, "333")});
    recent->addRecentMeeting("444", "", std::nullopt, "Stand-up");
    auto tabs = showTabs();
    auto rows = cells(*shownList(*tabs));
    ASSERT_EQ(rows.size(), 3u);
    rows[0]->joinClicked();
    rows[1]->selected(app::SecondaryJoinModes::phone);
    rows[2]->selected(app::SecondaryJoinModes::screenShareOnly);
    tabs->onClickTab(*tabs->recentButton);
    // Lets the switch finish before the rows are read, because the cells must come from the recent
    // list and not from the one going away.
    clock.advance(1000);
    auto recentRows = cells(*shownList(*tabs));
    ASSERT_EQ(recentRows.size(), 1u);
    recentRows[0]->selected(app::SecondaryJoinModes::roomSystem);

    using Record = std::pair<std::string, std::string>;
    EXPECT_EQ(analytics->records, (std::vector<Record>{{"111", "upcoming_google"},
                                                       {"222", "upcoming_outlook"},
                                                       {"333", "upcoming_corvana"},
                                                       {"444", "recent"}}));
    // The plain click gives one "join"; each of the three chosen modes gives "join" and then
    // "skipJoinDelay", seven entries in all. The order matters: the skip follows the join it
    // applies to.
    EXPECT_EQ(zelk->calls, (std::vector<std::string>{"join", "join", "skipJoinDelay", "join", "skipJoinDelay",
                                                     "join", "skipJoinDelay"}));
    ASSERT_EQ(zelk->joins.size(), 4u);
    EXPECT_EQ(zelk->joins[0].joinMode, app::ZelkJoinMode::useAudioPreference);
    EXPECT_EQ(zelk->joins[1].joinMode, app::ZelkJoinMode::phone);
    EXPECT_EQ(zelk->joins[3].joinMode, app::ZelkJoinMode::roomSystem);
    EXPECT_EQ(zelk->joins[3].source, app::MeetingStartSources::recent());
    // The fake holds an empty string for this meeting, not a missing entry, so it is the row's
    // side that turns an empty passcode into nullopt.
    EXPECT_EQ(zelk->joins[3].passcode, std::nullopt) << "an empty passcode is none";
}

// Moves one cell from an upcoming meeting to a recent one, as a table does when it recycles rows,
// and checks that nothing of the first model still acts on it.
TEST_F(MeetingPanelTest, AReusedRowFollowsOnlyItsNewModel)
{
    upcoming->setMeetings({meeting("Design review", 30 * kMinute)});
    recent->addRecentMeeting("444", "", std::nullopt, "Stand-up");
    auto upcomingList = app::UpcomingMeetingListViewModel::create(
        app::UpcomingMeetingListViewModel::servicesFrom(*container));
    auto recentList =
        app::RecentMeetingListViewModel::create(app::RecentMeetingListViewModel::servicesFrom(*container));
    auto cell = app::MeetingListCellView::create(container);
    // Taken from the end of the list, where the single meeting stands. It is held in a variable,
    // so the old model stays alive and could still reach the cell if the cell had not let go of
    // it.
    const auto first = upcomingList->meetings()->value().back();
    cell->setObjectValue(first);
    EXPECT_FALSE(cell->countdownLabel.lock()->isHidden());
    EXPECT_EQ(cell->countdownLeading->constant(), 77);
    cell->prepareForReuse();
    cell->setObjectValue(recentList->meetings()->value().front());
    EXPECT_TRUE(cell->countdownLabel.lock()->isHidden());
    // The leading distance changes from 77 to 30 along with the hidden countdown, so a recycled
    // cell must set both again for each model it gets.
    EXPECT_EQ(cell->countdownLeading->constant(), 30);
    EXPECT_EQ(cell->titleLabel.lock()->stringValue(), "Stand-up");

    const auto shownCountdown = cell->countdownLabel.lock()->stringValue();
    // Two minutes would change the upcoming meeting's countdown. The label is hidden by now, so
    // its text is the only sign that an old subscription is still writing to it.
    clock.advance(std::chrono::minutes(2));
    EXPECT_EQ(cell->countdownLabel.lock()->stringValue(), shownCountdown)
        << "the countdown of the row's previous meeting no longer reaches it";

    // One subscription to the merge flag per model, however often the row is configured.
    for (int i = 0; i < 3; ++i)
        cell->setObjectValue(recentList->meetings()->value().front());
    // The cell was configured four times with the recent model by now. The control must follow the
    // flag in both directions, and the menu goes to four options and back to the usual ones.
    features->set(basecore::AppOwnerFeature::mergeJoinButtons, true);
    EXPECT_TRUE(cell->joinButton.lock()->isMerged());
    EXPECT_EQ(cell->secondaryJoinModeMenu->joinModeOptions->value().size(), 4u);
    features->set(basecore::AppOwnerFeature::mergeJoinButtons, false);
    EXPECT_FALSE(cell->joinButton.lock()->isMerged());
    EXPECT_EQ(cell->secondaryJoinModeMenu->joinModeOptions->value(), app::usualSecondaryJoinModes());
}

// A row's join control shows while the pointer is over the row, and only then: however the pointer left
// (it moved away, the list scrolled under it, the meeting's page or a meeting took the panel's place for
// a while) and when the table reuses the row for another meeting.
TEST_F(MeetingPanelTest, ARowsJoinControlGoesWhenThePointerLeavesTheRowOrTheRowIsReused)
{
    struct Panel {
        std::shared_ptr<app::MeetingListNavigationViewController> navigation;
        std::shared_ptr<app::MeetingListTabsViewController> tabs;
        std::shared_ptr<kit::View> content;
    };
    // The meetings start 20 minutes apart, from 10:30 to 14:10, all on the same day. Twelve rows
    // at the 56 points used for the scroll below come to 672, more than the window's height of
    // 560, so the list can scroll.
    std::vector<common::UpcomingMeeting> meetings;
    for (int i = 0; i < 12; ++i)
        meetings.push_back(
            meeting("Meeting " + std::to_string(i), (30 + 20 * i) * kMinute, std::to_string(100200300 + i)));
    upcoming->setMeetings(meetings);

    // Builds a new panel and window for each case, so that no pointer position, scroll offset or
    // open page carries over. It shows the navigation controller and not just the tabs, because
    // one case opens a meeting's page.
    auto show = [&] {
        Panel panel;
        panel.navigation = std::make_shared<app::MeetingListNavigationViewController>(container);
        window = kit::Window::make({{0, 0}, {320, 560}}, kit::WindowStyleMask::titled);
        panel.content = std::make_shared<kit::View>();
        window->setContentView(panel.content);
        auto view = panel.navigation->view();
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        panel.content->addSubview(view);
        kit::LayoutConstraint::activate(app::constrainTo(view, panel.content));
        window->makeKeyAndOrderFront();
        window->layoutIfNeeded();
        clock.advance(1000);
        window->layoutIfNeeded();
        panel.tabs = std::dynamic_pointer_cast<app::MeetingListTabsViewController>(
            panel.navigation->currentViewController());
        return panel;
    };
    auto moveTo = [&](kit::Point at) {
        window->sendEvent(kit::Event::mouseEvent(kit::EventType::mouseMoved, at, 0, window));
    };
    // Converting to a null view gives window coordinates, which is what mouse events carry. It
    // uses the full bounds, so it is meant for a row that is in view.
    auto centreOf = [](const kit::View& view) {
        const auto rect = view.convertRectTo(view.bounds(), nullptr);
        return kit::Point{rect.midX(), rect.midY()};
    };
    // Far from every row: the tab bar at the panel's top.
    const kit::Point aboveTheRows{160, 545};
    // The time lets delays and slides finish, the layout applies the result, and the last step
    // runs work that is still queued, before anything is checked.
    auto settle = [&] {
        clock.advance(1000);
        window->layoutIfNeeded();
        clock.runUntilIdle();
    };

    struct Case {
        const char* what;
        // Makes the pointer leave the row in one particular way. It runs with the pointer over the
        // row and the join control fully shown.
        std::function<void(Panel&, app::MeetingListCellView& row)> leave;
        // The join control goes at once, without its slide.
        bool atOnce = false;
    };
    const std::vector<Case> cases = {
        {"the pointer moves off the row", [&](Panel&, app::MeetingListCellView&) { moveTo(aboveTheRows); }},
        {"the list scrolls one row under the still pointer",
         [&](Panel&, app::MeetingListCellView& row) {
             // The event carries the row's own position, so the pointer stays put while the
             // content moves by one row. Another row may then lie under it, and the check over all
             // rows at the end expects that one to show its control.
             window->sendEvent(kit::Event::scrollEvent(centreOf(row), 0, -56, window));
         }},
        {"the meeting's page opens and the pointer comes back elsewhere",
         [&](Panel& panel, app::MeetingListCellView& row) {
             // Worked out before the click, since the row leaves the window as soon as the page
             // opens.
             const auto at = centreOf(row);
             window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseDown, at, 0, window));
             window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseUp, at, 0, window));
             ASSERT_EQ(panel.navigation->currentViewControllerId(), "MeetingDetailViewController-Upcoming");
             window->layoutIfNeeded();
             // The pointer moves while the list is not in the window, so the row cannot learn of
             // it from a mouse event. After back() the kept list returns, and the row must still
             // notice that the pointer is elsewhere.
             moveTo(aboveTheRows);
             std::dynamic_pointer_cast<app::MeetingDetailViewController>(
                 panel.navigation->currentViewController())
                 ->back();
         }},
        {"a meeting takes the panel's place and leaves with the pointer elsewhere",
         [&](Panel& panel, app::MeetingListCellView&) {
             // This reference keeps the view alive while it has no superview. Its constraints to
             // the content view do not survive the removal, which is why they are made again after
             // it is added back.
             auto view = panel.navigation->view();
             view->removeFromSuperview();
             window->layoutIfNeeded();
             moveTo(aboveTheRows);
             panel.content->addSubview(view);
             kit::LayoutConstraint::activate(app::constrainTo(view, panel.content));
         }},
        {"the table reuses the row", [&](Panel&, app::MeetingListCellView& row) { row.prepareForReuse(); },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto panel = show();
        ASSERT_NE(panel.tabs, nullptr);
        auto rows = cells(*shownList(*panel.tabs));
        ASSERT_GE(rows.size(), 3u);
        // The second row has neighbours on both sides, so a scroll by one row brings another
        // meeting under the pointer and not an empty area.
        auto row = rows[1];
        moveTo(centreOf(*row));
        settle();
        // Proves the starting point. If the control had never appeared, each check that it goes
        // would pass without testing anything.
        ASSERT_TRUE(row->joinButtonsVisible()) << "the pointer is over the row";
        ASSERT_FALSE(row->joinButton.lock()->isHidden());

        c.leave(panel, *row);
        // A failed ASSERT inside the lambda returns from the lambda only. This stops the test as
        // well, before the checks below run on a panel in the wrong state.
        if (HasFatalFailure())
            return;
        // Checked before any time passes. Once settled, the reused row may show its control again,
        // because the pointer is still over it, so the later check leaves this case out.
        if (c.atOnce) {
            EXPECT_FALSE(row->joinButtonsVisible());
            EXPECT_TRUE(row->joinButton.lock()->isHidden()) << "at once";
        }
        settle();
        if (!c.atOnce) {
            EXPECT_FALSE(row->joinButtonsVisible());
            EXPECT_TRUE(row->joinButton.lock()->isHidden());
        }
        // Only a row that the pointer is over shows its control now (a reused row still under the
        // pointer shows it for its new meeting).
        const auto pointer = window->mouseLocationOutsideOfEventStream();
        // The cells are fetched again because the table may show other ones after a scroll or a
        // return from the page.
        for (const auto& other : cells(*shownList(*panel.tabs))) {
            // The visible part is used, not the bounds: a row scrolled out of view has an empty
            // rectangle and must not count as being under the pointer.
            const auto rect = other->convertRectTo(other->visibleRect(), nullptr);
            const bool under = !rect.isEmpty() && rect.contains(pointer);
            EXPECT_EQ(other->joinButtonsVisible(), under) << other->titleLabel.lock()->stringValue();
        }
        window->close();
    }
}

// The stored list runs from the oldest to the newest and the view model turns it round. It also
// follows later changes, as the emptied list at the end shows.
TEST_F(MeetingPanelTest, RecentRowsComeLastJoinedFirstWithTheTimeOfDayAndASafeCluster)
{
    recent->list->setValue({
        {"First", "111", std::string("https://corvana.example"), wallTime(-3 * 24 * 3600 - 55 * kMinute)},
        {"Second", "222", std::string("http://corvana.example"), wallTime(-kMinute)},
        {"Third", "333", std::string("not a url"), wallTime(0)},
    });
    recent->passcodes["111"] = "4321";
    auto list =
        app::RecentMeetingListViewModel::create(app::RecentMeetingListViewModel::servicesFrom(*container));
    std::vector<std::string> titles;
    for (const auto& row : list->meetings()->value())
        titles.push_back(std::dynamic_pointer_cast<app::RecentMeetingEntry>(row)->title());
    EXPECT_EQ(titles, (std::vector<std::string>{"Third", "Second", "First"}));
    const auto first = std::dynamic_pointer_cast<app::RecentMeetingEntry>(list->meetings()->value().back());
    EXPECT_EQ(first->rowHeight(), 65);
    EXPECT_EQ(first->passcode(), "4321");
    // Three days and 55 minutes before Monday 10:00 is Friday 2 January, 9:05. The day is left out
    // of the text, and the space before AM is the narrow no-break one.
    EXPECT_EQ(first->dateString(), "Last joined at 9:05\u202fAM")
        << "the time of day only, for an earlier day too";
    for (const auto& row : list->meetings()->value()) {
        const auto entry = std::dynamic_pointer_cast<app::RecentMeetingEntry>(row);
        SCOPED_TRACE(entry->title());
        // The same host is accepted with https and refused with http, and a text that is not a URL
        // gives no cluster either. A refused cluster leaves the row in the list, just without one.
        EXPECT_EQ(entry->cluster().has_value(), entry->title() == "First")
            << "only a known https cluster counts";
    }
    recent->list->setValue({});
    EXPECT_TRUE(list->meetings()->value().empty());
}

TEST_F(MeetingPanelTest, TheTabBarShowsTheStoredTabAndSwitchesWithItsIndicator)
{
    // Set on the property directly, which is not recorded as a call, and before the tabs are
    // shown, since it decides which list appears first.
    listState->tab->setValue(MeetingListTab::Recent);
    upcoming->setMeetings({meeting("Design review", 30 * kMinute)});
    recent->addRecentMeeting("444", "", std::nullopt, "Stand-up");
    auto tabs = showTabs();
    auto switcher = tabs->switchingViewController();
    EXPECT_EQ(switcher->currentViewControllerId(), "recent");
    ASSERT_NE(switcher->viewControllerConfigs().at("upcoming")->currentInstance(), nullptr)
        << "the upcoming list is made first";
    // Compared with the button's own position and not with a number, so the check holds whatever
    // width the window or the labels have.
    EXPECT_EQ(tabs->currentTabIndicator->frame().origin.x, tabs->recentButton->frame().origin.x);

    tabs->onClickTab(*tabs->upcomingButton);
    clock.advance(1000);
    window->layoutIfNeeded();
    // A single entry: showing the stored tab wrote nothing back, and only the click reached the
    // list state.
    EXPECT_EQ(listState->calls, std::vector<std::string>{"tab upcoming"});
    EXPECT_EQ(switcher->currentViewControllerId(), "upcoming");
    EXPECT_EQ(tabs->currentTabIndicator->frame().origin.x, tabs->upcomingButton->frame().origin.x);
    auto list = shownList(*tabs);
    auto rows = cells(*list);
    ASSERT_EQ(rows.size(), 1u);
    // Shown by a direct call and not by moving the pointer, so the picture holds the join control
    // without depending on hover.
    rows[0]->setJoinButtonsVisibility(true, false);
    window->layoutIfNeeded();
    apptest::checkScreen(window, "meeting-list-tabs-upcoming");

    tabs->onClickTab(*tabs->recentButton);
    clock.advance(1000);
    window->layoutIfNeeded();
    apptest::checkScreen(window, "meeting-list-tabs-recent");
}

TEST_F(MeetingPanelTest, TheBannerSlidesInUnderTheBarAndAnEmptyUpcomingListSaysSo)
{
    auto tabs = showTabs();
    auto list = shownList(*tabs);
    EXPECT_TRUE(list->noUpcomingMeetingView && !list->noUpcomingMeetingView->isHidden());
    // Read after the first slide has put the banner out of view, which makes it the resting
    // position that the shown banner must differ from.
    const auto hiddenTop = tabs->reminderBanner->frame().origin.y;
    flow->state->setValue(app::CalendarAuthState::remindMeLater);
    clock.advance(1000);
    window->layoutIfNeeded();
    EXPECT_TRUE(tabs->reminderBannerShown());
    EXPECT_NE(tabs->reminderBanner->frame().origin.y, hiddenTop) << "the banner has slid in";
    // The icon starts after the slide has ended, so it needs time of its own. The tolerance allows
    // for a spring that is still settling near full opacity.
    clock.advance(1000);
    EXPECT_NEAR(tabs->reminderBannerImageView->alphaValue(), 1, 0.01)
        << "its icon springs in after the slide";
    apptest::checkScreen(window, "meeting-list-tabs-banner");

    upcoming->setMeetings({meeting("Design review", 30 * kMinute)});
    // No time has passed since the meeting was added: the empty message has to go with the change
    // itself.
    EXPECT_TRUE(list->noUpcomingMeetingView->isHidden());
    flow->state->setValue(app::CalendarAuthState::doneNoCalendar);
    EXPECT_FALSE(tabs->reminderBannerShown());
    // Neither has the clock moved here. The icon's opacity is set straight to zero and is not
    // animated, unlike its appearance.
    EXPECT_EQ(tabs->reminderBannerImageView->alphaValue(), 0) << "its icon goes at once";
}

// The slide sets off fast and settles slowly: a tenth of the way through its 0.75 s, the banner has come
// most of the way, as its curve says, where an ease-out would have it a fifth of the way.
TEST_F(MeetingPanelTest, TheBannerSlidesInAlongItsCurve)
{
    auto tabs = showTabs();
    // The constraint's resting value. Distances are measured from it and then divided by the whole
    // way, so the test does not depend on the banner's height.
    const auto start = tabs->reminderBannerBottomConstraint->constant();
    flow->state->setValue(app::CalendarAuthState::remindMeLater);
    ASSERT_TRUE(tabs->reminderBannerShown());
    // 75 milliseconds are a tenth of the 0.75 seconds. The position is read off the constraint, so
    // no layout pass is needed in between.
    clock.advance(75);
    const double travelled = tabs->reminderBannerBottomConstraint->constant() - start;
    // Runs the slide to its end to learn the whole distance. It has to come after the partial
    // reading, since the constraint changes in place.
    clock.advance(1000);
    const double whole = tabs->reminderBannerBottomConstraint->constant() - start;
    ASSERT_GT(whole, 0);
    const kit::TimingFunction curve{0.19, 1.0, 0.22, 1.0};
    // The last frame before 75 ms is at most one frame (1/60 s) earlier.
    EXPECT_GE(travelled / whole, curve.value((0.075 - 1.0 / 60) / 0.75) - 0.01);
    // The lower limit takes the curve at (0.075 - 0.0167) / 0.75, about 0.078, and this upper one
    // at 0.1. The value may lie anywhere between, with 0.01 to spare on each side.
    EXPECT_LE(travelled / whole, curve.value(0.1) + 0.01);
    // Keeps the test able to tell the curves apart: progress has to exceed an ease-out's by more
    // than 0.2 at the same moment.
    EXPECT_GT(travelled / whole, kit::TimingFunction::easeOut().value(0.1) + 0.2);
}

// ---- A meeting's page ----

TEST_F(MeetingPanelTest, AnUpcomingMeetingsPageSaysWhoAndWhenAndRunsNowOnlyBetweenItsStartAndEnd)
{
    struct Case {
        std::vector<std::string> attendees;
        std::string title;
    };
    for (const auto& c :
         std::vector<Case>{{{}, "0 Attendees"},
                           {{"alice@corvana.example"}, "1 Attendee"},
                           {{"alice@corvana.example", "erin@corvana.example"}, "2 Attendees"}}) {
        auto selected = meeting("Design review", 30 * kMinute);
        selected.attendees = c.attendees;
        listState->setSelectedUpcomingMeeting(selected);
        auto model = app::UpcomingMeetingDetailViewModel::create(
            app::MeetingDetailViewModelBase::servicesFrom(*container));
        // Singular for exactly one attendee, plural for none as well as for two. The addresses are
        // joined by line breaks, with none after the last.
        EXPECT_EQ(model->attendeesTitle()->value(), c.title);
        EXPECT_EQ(model->attendees()->value(), c.attendees.size() == 2
                                                   ? "alice@corvana.example\nerin@corvana.example"
                                               : c.attendees.empty() ? ""
                                                                     : "alice@corvana.example");
    }
    // Starts at 10:00:02 and ends at 10:30:02, so the model is made just before the start. The
    // page shows no seconds, hence 10:00 to 10:30.
    auto running = meeting("Design review", 2, "100200300");
    running.organizer = "Erin Ellis";
    running.passcode = "4321";
    listState->setSelectedUpcomingMeeting(running);
    auto model = app::UpcomingMeetingDetailViewModel::create(
        app::MeetingDetailViewModelBase::servicesFrom(*container));
    EXPECT_EQ(model->moderator()->value(), "Erin Ellis");
    EXPECT_EQ(model->passcode()->value(), "4321");
    EXPECT_EQ(model->day()->value(), "January 5, 2026");
    EXPECT_EQ(model->time()->value(), "10:00\u202fAM \u2192 10:30\u202fAM");
    EXPECT_EQ(model->goBackText()->value(), "Back to Upcoming");
    EXPECT_FALSE(model->isNow()->value());
    // Brings the clock to 10:00:03, one second past the start. The model has to notice by itself,
    // as nothing but time has changed.
    clock.advance(std::chrono::seconds(3));
    EXPECT_TRUE(model->isNow()->value()) << "within a second of its start";
    // Compares the pointers: the visibility is the same property and not a copy that could fall
    // behind.
    EXPECT_EQ(model->nowVisible(), model->isNow());
    // The clock is now at 10:31:03, a minute after the end, and the state must turn back to false,
    // again without any other change.
    clock.advance(std::chrono::minutes(31));
    EXPECT_FALSE(model->isNow()->value()) << "after its end";

    // Started at 9:59 and has no end. Without an end there is no span to be in, so it does not
    // count as running although its start has passed.
    auto open = meeting("Open end", -kMinute);
    open.endDate.reset();
    listState->setSelectedUpcomingMeeting(open);
    auto endless = app::UpcomingMeetingDetailViewModel::create(
        app::MeetingDetailViewModelBase::servicesFrom(*container));
    // The arrow takes three bytes in UTF-8 and the space one, so the last four bytes are the arrow
    // and its space.
    EXPECT_EQ(endless->time()->value().substr(endless->time()->value().size() - 4), "\u2192 ")
        << "an arrow with nothing after it";
    EXPECT_FALSE(endless->isNow()->value());
    EXPECT_EQ(endless->moderator()->value(), "Me");
    EXPECT_EQ(endless->passcode()->value(), "N/A");
}

TEST_F(MeetingPanelTest, APageJoinsOnASafeClusterWithItsSourceAndTheStoredPasscode)
{
    // Carries IDs of both calendars to show which one wins: the join below reports the Google
    // source.
    auto both = meeting("Design review", 30 * kMinute, "111");
    both.googleID = "g-1";
    both.outlookID = "o-1";
    both.clusterWebURL = "https://meet.elsewhere.example/j/111";
    listState->setSelectedUpcomingMeeting(both);
    auto upcomingPage = app::UpcomingMeetingDetailViewModel::create(
        app::MeetingDetailViewModelBase::servicesFrom(*container));
    upcomingPage->join(app::ZelkJoinMode::useAudioPreference);

    // Put straight into the list, so the fake has no passcode for it. The page shows "N/A", but
    // the join gets an empty string, unlike a join from a row, which gets nullopt.
    recent->list->setValue({{"Stand-up", "222", std::string("https://corvana.example"), wallTime(-kMinute)}});
    listState->setSelectedRecentMeeting(recent->list->value().front());
    auto recentPage =
        app::RecentMeetingDetailViewModel::create(app::MeetingDetailViewModelBase::servicesFrom(*container));
    EXPECT_EQ(recentPage->passcode()->value(), "N/A");
    EXPECT_EQ(recentPage->dateTimeLabel()->value(), "Last Joined At");
    recentPage->join(app::ZelkJoinMode::phone);

    // The first page joins with the default mode and does not skip the delay. The phone mode of
    // the second does, the same rule that the rows follow.
    EXPECT_EQ(zelk->calls, (std::vector<std::string>{"join", "join", "skipJoinDelay"}));
    ASSERT_EQ(zelk->joins.size(), 2u);
    EXPECT_EQ(zelk->joins[0].source, app::MeetingStartSources::upcomingGoogle());
    EXPECT_EQ(zelk->joins[0].passcode, "") << "no passcode joins with the empty one";
    EXPECT_EQ(zelk->joins[0].cluster, clusters->cluster()->value()) << "a foreign server is not joined";
    EXPECT_EQ(zelk->joins[1].source, app::MeetingStartSources::recent());
    EXPECT_EQ(zelk->joins[1].passcode, "");
    EXPECT_EQ(zelk->joins[1].meetingTitle, "Stand-up");
}

// The navigation controller follows the selection in the list state: selecting a meeting swaps the
// lists for its page and back() swaps them in again.
TEST_F(MeetingPanelTest, ARowOpensItsPageAndBackReturnsToTheKeptLists)
{
    upcoming->setMeetings({meeting("Design review", 30 * kMinute)});
    recent->addRecentMeeting("444", "", std::nullopt, "Stand-up");
    auto panel = std::make_shared<app::MeetingListNavigationViewController>(container);
    window = kit::Window::make({{0, 0}, {320, 560}}, kit::WindowStyleMask::titled);
    auto view = panel->view();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto content = std::make_shared<kit::View>();
    content->setWantsLayer(true);
    content->layer()->setBackgroundColor(kit::Color::fromBytes(35, 35, 45));
    window->setContentView(content);
    content->addSubview(view);
    kit::LayoutConstraint::activate(app::constrainTo(view, window->contentView()));
    window->makeKeyAndOrderFront();
    window->layoutIfNeeded();
    EXPECT_EQ(panel->currentViewControllerId(), "MeetingListViewController");
    // Kept so that the check after back() can compare identity. A rebuilt list controller would
    // have the same identifier but be another object.
    const auto lists = panel->currentViewController();
    auto tabs = std::dynamic_pointer_cast<app::MeetingListTabsViewController>(lists);
    ASSERT_NE(tabs, nullptr);
    auto rows = cells(*shownList(*tabs));
    ASSERT_EQ(rows.size(), 1u);
    // Selects through the row's model, so this test does not depend on mouse handling or on the
    // row's position.
    rows[0]->model()->select();
    EXPECT_EQ(panel->currentViewControllerId(), "MeetingDetailViewController-Upcoming");
    auto page = std::dynamic_pointer_cast<app::MeetingDetailViewController>(panel->currentViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->model->title()->value(), "Design review");
    window->layoutIfNeeded();
    apptest::checkScreen(window, "meeting-list-detail-page");

    page->back();
    EXPECT_EQ(panel->currentViewControllerId(), "MeetingListViewController");
    EXPECT_EQ(panel->currentViewController(), lists) << "the lists are kept";
    // Asks the configuration and not the page, since the local variable still holds the page
    // itself. Unlike the lists, a page is made anew for each meeting.
    EXPECT_EQ(panel->viewControllerConfigs().at("MeetingDetailViewController-Upcoming")->currentInstance(),
              nullptr)
        << "the page is let go";

    // Set on the state directly, with no row involved. The kind of selection alone decides that
    // the recent page opens and that its way back names the recent list.
    listState->setSelectedRecentMeeting(recent->list->value().front());
    EXPECT_EQ(panel->currentViewControllerId(), "MeetingDetailViewController-Recent");
    auto recentPage =
        std::dynamic_pointer_cast<app::MeetingDetailViewController>(panel->currentViewController());
    EXPECT_EQ(recentPage->model->goBackText()->value(), "Back to Recent");
}

} // namespace
