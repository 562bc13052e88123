/*
 * Runs the real Menulet against fake managers and reads its status bar menu as a user would see
 * it. The fixture registers the fakes, a real user session and a recording workspace in a
 * container, sets the test clock to 10:00 and hands the container to the menulet through make(). A
 * test then changes a property of a fake or signs in or out, and reads the menu straight after, so
 * the menu has to follow a change before setValue or signIn returns. Chosen entries are checked by
 * the URLs that reach the workspace.
 */
#include "menulet/Menulet.h"

#include "frameworks/basecore/Cluster.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/RoomManager.h"
#include "frameworks/basecore/ServiceRegistration.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserDefaultsSessionPersistence.h"
#include "frameworks/basecore/UserSession.h"
#include "frameworks/basecore/ZelkUserToken.h"
#include "frameworks/common/CustomBrandingMonitor.h"
#include "frameworks/common/RecentMeeting.h"
#include "frameworks/common/RecentMeetingManager.h"
#include "frameworks/common/UpcomingMeeting.h"
#include "frameworks/common/UpcomingMeetingManager.h"
#include "frameworks/talvo/StoredProperty.h"
#include "menulet/ContainerProvider.h"
#include "menulet/LaunchAppManager.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kit/menus/Menu.h"
#include "platform/kit/menus/MenuItem.h"
#include "platform/kit/statusbar/StatusBar.h"
#include "tests/support/common/RecordingWorkspace.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

using common::RecentMeeting;
using common::UpcomingMeeting;

namespace {

// The update calls do nothing, so the meetings change only when a test sets the list itself.
class FakeUpcoming final : public common::UpcomingMeetingManagerProtocol {
public:
    const common::UpcomingMeetingManagerEvents& events() const override { return _events; }
    std::shared_ptr<const talvo::Property<std::vector<UpcomingMeeting>>> meetings() const override
    {
        return list;
    }
    std::shared_ptr<const talvo::Property<bool>> isUpdating() const override { return updating; }
    void startUpdating() override {}
    void updateMeetings() override {}
    void addPauseCondition(std::shared_ptr<const talvo::Property<bool>>) override {}
    void removePauseCondition(const std::shared_ptr<const talvo::Property<bool>>&) override {}
    void resetMeetings() override {}
    // Public and writable for the tests, while meetings() hands out the same object as a read-only
    // property. A setValue here is therefore what the menulet observes.
    std::shared_ptr<talvo::StoredProperty<std::vector<UpcomingMeeting>>> list =
        std::make_shared<talvo::StoredProperty<std::vector<UpcomingMeeting>>>(std::vector<UpcomingMeeting>{});
    std::shared_ptr<talvo::StoredProperty<bool>> updating =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    common::UpcomingMeetingManagerEvents _events;
};

class FakeRecent final : public common::RecentMeetingManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<std::vector<RecentMeeting>>> recentMeetings() const override
    {
        return list;
    }
    void addRecentMeeting(const std::string&, const std::string&, const std::optional<basecore::Cluster>&,
                          const std::string&) override
    {
    }
    // Only the ID "777" has a stored passcode. A recent meeting with that ID shows that the
    // passcode is looked up here when the meeting is joined, because RecentMeeting is filled
    // without one in these tests.
    std::optional<std::string> passcode(const RecentMeeting& meeting) const override
    {
        return meeting.meetingID == "777" ? std::optional<std::string>("kept") : std::nullopt;
    }
    void resetMeetings() override {}
    std::shared_ptr<talvo::StoredProperty<std::vector<RecentMeeting>>> list =
        std::make_shared<talvo::StoredProperty<std::vector<RecentMeeting>>>(std::vector<RecentMeeting>{});
};

class FakeRoom final : public basecore::RoomManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> meetingID() const override
    {
        return id;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> personalMeetingURL() const override
    {
        return url;
    }
    const basecore::RoomManagerEvents& events() const override { return _events; }
    void reloadRoomInformation() override {}
    // Starts without a value, which the menu shows as empty parentheses: "Start Personal Meeting
    // ()".
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> id =
        std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt);
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> url =
        std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt);
    basecore::RoomManagerEvents _events;
};

class FakeBranding final : public common::CustomBrandingMonitorProtocol {
public:
    std::shared_ptr<const talvo::Property<common::CustomBrandingStatus>> customBrandingStatus() const override
    {
        return status;
    }
    // Starts as unknown, the state in which the menulet must already show its plain icon.
    std::shared_ptr<talvo::StoredProperty<common::CustomBrandingStatus>> status =
        std::make_shared<talvo::StoredProperty<common::CustomBrandingStatus>>(
            common::CustomBrandingStatus::unknown);
};

class Provider final : public menulet::ContainerProvider {
public:
    std::shared_ptr<basecore::Container> container() const override { return c; }
    // One container for the life of the provider. SetUp fills it through this member, and
    // container() returns the same one on each call.
    std::shared_ptr<basecore::Container> c = basecore::Container::create();
};

foundation::WallTime wallTimeOf(foundation::Date date)
{
    // Seconds become whole nanoseconds. A double near 1.7e18 can only step by 256, but a whole
    // second is a multiple of 512 nanoseconds, so the whole-second times used here convert
    // exactly.
    return foundation::WallTime(static_cast<std::int64_t>(std::llround(date.timeIntervalSince1970() * 1e9)));
}

class MenuletTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Static, so it goes on counting across the fixtures of one run and gives each test a
        // suite name of its own. It starts again at 1 in the next run, which is why the domain is
        // also emptied before use.
        static std::atomic<int> counter{0};
        _suite = "com.corvananet.test.menulet." + std::to_string(++counter);
        defaults = basecore::DefaultsStore::forSuite(_suite);
        defaults->removePersistentDomain(_suite);
        session = std::make_shared<basecore::UserSession>(
            defaults, std::make_shared<basecore::UserDefaultsSessionPersistence>(defaults));
        workspace->opensOwnURLs = true;
        using basecore::ObjectScope;
        // The factories below return the fixture's own members, so a test and the menulet work on
        // the same fakes, session and workspace. They capture this and must not be called after
        // the fixture is gone.
        auto& c = *provider.c;
        basecore::addService<menulet::LaunchAppManager>(
            c, ObjectScope::container, [this](basecore::Resolver&) {
                return std::make_shared<menulet::LaunchAppManager>(
                    std::make_shared<menulet::ProtocolUrlLauncher>(workspace));
            });
        basecore::addService<common::UpcomingMeetingManagerProtocol>(
            c, ObjectScope::container, [this](basecore::Resolver&) { return upcoming; });
        basecore::addService<common::RecentMeetingManagerProtocol>(
            c, ObjectScope::container, [this](basecore::Resolver&) { return recent; });
        basecore::addService<basecore::UserSessionProtocol>(c, ObjectScope::container,
                                                            [this](basecore::Resolver&) { return session; });
        basecore::addService<basecore::RoomManagerProtocol>(c, ObjectScope::container,
                                                            [this](basecore::Resolver&) { return room; });
        basecore::addService<common::CustomBrandingMonitorProtocol>(
            c, ObjectScope::container, [this](basecore::Resolver&) { return branding; });
        basecore::addService<common::WorkspaceProtocol>(c, ObjectScope::container,
                                                        [this](basecore::Resolver&) { return workspace; });
        // 10:00 today on the test clock.
        const auto midnight = foundation::Calendar::current().startOfDay(foundation::Date::now());
        // A fixed 10:00 keeps the results independent of the time of day at which the tests run,
        // with room for meetings both earlier and later on the same day.
        clock.setWallClock(wallTimeOf(midnight.addingTimeInterval(10 * 3600)));
        // Read again after the clock is set, so that the meeting times built from it belong to the
        // day the test clock shows.
        today = foundation::Calendar::current().startOfDay(foundation::Date::now());
    }
    void TearDown() override
    {
        // The menulet is let go first, while the fakes, the status bar and the defaults it was
        // built on are still there.
        menuletObject.reset();
        // The system status bar is shared by the whole process, so an item left in it would still
        // be there for the next test.
        kit::StatusBar::system().removeAllForTesting();
        defaults->removePersistentDomain(_suite);
    }

    void signIn()
    {
        session->setUserToken(std::make_shared<basecore::ZelkUserToken>(std::string("token"), std::nullopt));
        session->setUserID(7);
        session->setCluster(basecore::Cluster::fromCluster(basecore::KnownClusterType::production));
    }
    // Clears only the token; the user ID and the cluster stay in the session. The menu has to
    // treat the missing token alone as signed out.
    void signOut() { session->setUserToken(nullptr); }

    // Call it after SetUp has filled the container. Most tests sign in first, but a test that
    // calls this before signIn also checks that a menu already built is rebuilt.
    std::shared_ptr<menulet::Menulet> make()
    {
        menuletObject = menulet::Menulet::create(provider);
        return menuletObject;
    }
    // Fetched from the status item on each call instead of being kept, so a test reads the current
    // menu even if the menulet has put a new one in place.
    std::shared_ptr<kit::Menu> menu() const { return menuletObject->statusItem()->menu(); }
    // The visible titles, "-" for a separator, "(d)" after a disabled entry.
    std::vector<std::string> shown() const
    {
        std::vector<std::string> titles;
        for (const auto& item : menu()->items()) {
            // Hidden entries are left out, so an index into this list can be lower than the same
            // entry's index in menu()->items().
            if (item->isHidden())
                continue;
            if (item->isSeparatorItem())
                titles.push_back("-");
            else
                titles.push_back(item->title() + (item->isEffectivelyEnabled() ? "" : " (d)"));
        }
        return titles;
    }
    // Looks the entry up by its title in the whole menu, hidden entries included, so it also works
    // after a sign-out, when the entry no longer shows.
    std::vector<std::string> recentTitles() const
    {
        std::vector<std::string> titles;
        for (const auto& item : menu()->item("Recent Meetings")->submenu()->items())
            titles.push_back(item->title());
        return titles;
    }
    // The offset may leave the day: -1800 is 23:30 yesterday and 24 * 3600 is midnight tomorrow.
    // The calendar IDs and the passcode are left unset for the caller to fill in.
    UpcomingMeeting meetingAt(const std::string& title, double secondsFromMidnight,
                              const std::string& id = "111")
    {
        UpcomingMeeting meeting;
        meeting.title = title;
        meeting.meetingID = id;
        meeting.startDate = wallTimeOf(today.addingTimeInterval(secondsFromMidnight));
        return meeting;
    }
    // Matches by prefix because the shown titles carry more, such as a room number, a time or
    // dots. The first visible match in menu order wins: "Open Corvana" also begins "Open Corvana
    // Preferences…", but stands above it. A failure here ends only this helper, so callers still
    // check what was opened.
    void choose(const std::string& titlePrefix)
    {
        for (const auto& item : menu()->items())
            if (!item->isHidden() && item->title().rfind(titlePrefix, 0) == 0) {
                ASSERT_TRUE(item->performAction()) << titlePrefix;
                return;
            }
        FAIL() << "no entry " << titlePrefix;
    }

    // Declared first and so destroyed last, after everything that may read the time.
    foundation::TestClock clock;
    foundation::Date today;
    std::string _suite;
    std::shared_ptr<basecore::DefaultsStore> defaults;
    std::shared_ptr<basecore::UserSession> session;
    std::shared_ptr<FakeUpcoming> upcoming = std::make_shared<FakeUpcoming>();
    std::shared_ptr<FakeRecent> recent = std::make_shared<FakeRecent>();
    std::shared_ptr<FakeRoom> room = std::make_shared<FakeRoom>();
    std::shared_ptr<FakeBranding> branding = std::make_shared<FakeBranding>();
    std::shared_ptr<testsupport::RecordingWorkspace> workspace =
        std::make_shared<testsupport::RecordingWorkspace>();
    Provider provider;
    // Declared last, so it is destroyed before the provider and the fakes if TearDown has not
    // already reset it.
    std::shared_ptr<menulet::Menulet> menuletObject;
};

} // namespace

TEST_F(MenuletTest, TheFixedEntriesFollowTheSignInAndThePersonalRoom)
{
    make();
    EXPECT_EQ(shown(), (std::vector<std::string>{"Sign In...", "-", "-", "Join by Meeting ID", "-",
                                                 "Open Corvana", "Open Corvana Preferences…"}));
    // The 24 characters up to and including the opening parenthesis plus the closing one make 25.
    // The count holds while signed out too, when the entry itself is hidden.
    EXPECT_EQ(menuletObject->maxMenuletItemChar(), 25) << "Start Personal Meeting ()";

    signIn();
    EXPECT_EQ(shown(), (std::vector<std::string>{"Start Personal Meeting ()", "-", "No Upcoming Meetings (d)",
                                                 "-", "Recent Meetings", "-", "Join by Meeting ID", "-",
                                                 "Open Corvana", "Open Corvana Preferences…"}))
        << "a sign-in rebuilds the sections";

    room->id->setValue(std::string("111222333"));
    // The ID is shown in groups of three, so nine digits take 11 characters and the title grows
    // from 25 to 36.
    EXPECT_EQ(menu()->item(0)->title(), "Start Personal Meeting (111 222 333)");
    EXPECT_EQ(menuletObject->maxMenuletItemChar(), 36);
    EXPECT_EQ(shown()[2], "No Upcoming Meetings (d)");

    signOut();
    // A meeting at 15:00 today would be listed for a signed-in user. Signed out, the section
    // between the two separators must stay empty.
    upcoming->list->setValue({meetingAt("Later", 3600 * 15)});
    EXPECT_EQ(shown(), (std::vector<std::string>{"Sign In...", "-", "-", "Join by Meeting ID", "-",
                                                 "Open Corvana", "Open Corvana Preferences…"}));

    const std::vector<std::pair<std::string, std::string>> actions = {
        {"Sign In...", "qvxb://dashboard/signIn?source=menulet"},
        {"Join by Meeting ID", "qvxb://dashboard/enterMeetingId?source=menulet"},
        {"Open Corvana Preferences", "qvxb://preferences?source=menulet"},
        {"Open Corvana", "qvxb://open?source=menulet"},
    };
    for (const auto& [title, url] : actions) {
        // Emptied before each choice, so the comparison also proves that the entry opened exactly
        // one URL.
        workspace->opened.clear();
        choose(title);
        EXPECT_EQ(workspace->openedStrings(), std::vector<std::string>{url}) << title;
    }
    // The personal meeting entry is hidden while signed out. Its URL says "personal" even though
    // the room number is known by now.
    signIn();
    workspace->opened.clear();
    choose("Start Personal Meeting");
    EXPECT_EQ(workspace->openedStrings(), std::vector<std::string>{"qvxb://meet/personal?source=menulet"});
}

TEST_F(MenuletTest, TodaysSectionListsTodaysMeetingsInTimeOrder)
{
    signIn();
    make();
    auto tied1 = meetingAt("Tie first", 3600 * 11, "1");
    auto tied2 = meetingAt("Tie second", 3600 * 11, "2");
    // Given out of order to test the sorting, with both edges of the day: 0 seconds is in, 24 *
    // 3600 is out, and one second less is in. Midnight and 9:00 are already past at 10:00 but
    // still belong to the list. The two meetings at 11:00 must keep the order in which they were
    // given.
    upcoming->list->setValue({meetingAt("Afternoon", 3600 * 14), meetingAt("Tomorrow", 24 * 3600),
                              meetingAt("Yesterday late", -1800), tied1, meetingAt("Midnight", 0),
                              meetingAt("Morning", 3600 * 9), tied2,
                              meetingAt("Last minute", 24 * 3600 - 1)});
    auto titles = shown();
    ASSERT_GE(titles.size(), 9u);
    EXPECT_EQ(titles[2], "Today's Meetings (d)");
    const std::vector<std::string> order = {"Midnight",   "Morning",   "Tie first",
                                            "Tie second", "Afternoon", "Last minute"};
    // Compares the start of each entry up to the opening parenthesis, which shows that the title
    // is complete there; the text inside the parentheses is not checked.
    for (std::size_t index = 0; index < order.size(); ++index)
        EXPECT_EQ(titles[3 + index].rfind(order[index] + " (", 0), 0u) << titles[3 + index];
    EXPECT_EQ(titles[9], "-");
    // These indexes count hidden entries as well, so the header that is number 2 in shown() is
    // number 3 here.
    EXPECT_EQ(menu()->item(3)->image(), nullptr) << "the header has no icon";
    EXPECT_NE(menu()->item(4)->image(), nullptr) << "the calendar icon";

    // With nothing left for today, the earlier entries must go and the header must change its
    // text, leaving the separator directly below it.
    upcoming->list->setValue({meetingAt("Tomorrow", 24 * 3600)});
    EXPECT_EQ(shown()[2], "No Upcoming Meetings (d)");
    EXPECT_EQ(shown()[3], "-");
}

TEST_F(MenuletTest, MeetingEntriesJoinWithTheirCalendarAndTheirFullTitle)
{
    signIn();
    room->id->setValue(std::string("111222333"));
    make();
    struct Case {
        const char* title;
        // An ID that is present but empty differs from an absent one: the second case expects
        // "outlook" from an empty string. Google wins over O365 when both are set, and "corvana"
        // stands in when there is none.
        std::optional<std::string> google, outlook, o365;
        const char* source;
    };
    const std::vector<Case> cases = {
        {"Google and O365", "g", std::nullopt, "o", "google"},
        {"Empty Outlook ID", std::nullopt, "", std::nullopt, "outlook"},
        {"Only O365", std::nullopt, std::nullopt, "o", "o365"},
        {"None", std::nullopt, std::nullopt, std::nullopt, "corvana"},
    };
    for (const auto& c : cases) {
        // The menu shows this title cut short, so the entry is found by its first words, while the
        // URL must carry the title in full.
        auto meeting =
            meetingAt(std::string(c.title) + " with a very long title that is cut", 3600 * 12, "123456789");
        meeting.googleID = c.google;
        meeting.outlookID = c.outlook;
        meeting.o365ID = c.o365;
        meeting.passcode = "p/w";
        upcoming->list->setValue({meeting});
        workspace->opened.clear();
        choose(c.title);
        ASSERT_EQ(workspace->opened.size(), 1u) << c.title;
        // The expected URL comes from joinURL itself, so this checks which values the menulet
        // passes on, not how they are encoded.
        EXPECT_EQ(workspace->opened[0].absoluteString(),
                  menulet::LaunchAppManager::joinURL(meeting.title, "123456789", std::string("p/w"),
                                                     std::nullopt, std::string(c.source))
                      .absoluteString());
    }
}

TEST_F(MenuletTest, RecentMeetingsLatestFirstCutToTheBudgetAndJoinedAsRecent)
{
    signIn();
    room->id->setValue(std::string("111222333")); // a 36-character personal title: a budget of 34
    make();
    auto recentAt = [&](const std::string& title, double hour, const std::string& id) {
        RecentMeeting meeting;
        meeting.title = title;
        meeting.meetingID = id;
        meeting.joinTime = wallTimeOf(today.addingTimeInterval(hour * 3600));
        return meeting;
    };
    // Given out of order, with the 40-character title oldest so that it comes last. A budget of 34
    // keeps 33 of its characters and adds the dots.
    recent->list->setValue({recentAt("Ten", 10, "1"), recentAt("Twelve", 12, "777"),
                            recentAt("Eleven", 11, "3"), recentAt(std::string(40, 'x'), 9, "4")});
    EXPECT_EQ(recentTitles(),
              (std::vector<std::string>{"Twelve", "Eleven", "Ten", std::string(33, 'x') + "..."}));
    for (const auto& item : menu()->item("Recent Meetings")->submenu()->items())
        if (item->title() == "Twelve")
            item->performAction();
    // Also catches the case where the loop found no entry called "Twelve", since nothing would
    // have been opened then.
    ASSERT_EQ(workspace->opened.size(), 1u);
    EXPECT_EQ(workspace->opened[0].absoluteString(),
              menulet::LaunchAppManager::joinURL("Twelve", "777", std::string("kept"), std::nullopt,
                                                 std::string("recent"))
                  .absoluteString());

    // A new personal room title cuts every entry anew; signing out empties the submenu.
    room->id->setValue(std::nullopt);
    // Without a room number the personal title is back to 25 characters, so the budget is 23 and
    // 22 characters stay before the dots.
    EXPECT_EQ(recentTitles().back(), std::string(22, 'x') + "...");
    signOut();
    // Set after the sign-out, so a list that changes later must not fill the submenu again.
    recent->list->setValue({recentAt("Ten", 10, "1")});
    EXPECT_TRUE(recentTitles().empty());
}

TEST_F(MenuletTest, TheIconFollowsTheBranding)
{
    make();
    const auto plain = menuletObject->statusItem()->button()->image();
    ASSERT_NE(plain, nullptr);
    branding->status->setValue(common::CustomBrandingStatus::hasBranding);
    const auto blank = menuletObject->statusItem()->button()->image();
    ASSERT_NE(blank, nullptr);
    EXPECT_NE(blank, plain);
    branding->status->setValue(common::CustomBrandingStatus::noBranding);
    // Compares the image object itself, so the menulet must put the same plain icon back rather
    // than load an equal one.
    EXPECT_EQ(menuletObject->statusItem()->button()->image(), plain);
}
