// The meeting panel's lists on a fixed clock (Monday 5 January 2026, 10:00 UTC): the upcoming rows by
// day, their colours and countdowns, the scroll point, the join request each row makes, the day header
// cell and the empty view.

#include "app/calendar/Meeting_List/MeetingCluster.h"
#include "app/calendar/Meeting_List/MeetingListHeaderView.h"
#include "app/calendar/Meeting_List/MeetingListRegistrations.h"
#include "app/calendar/Meeting_List/UpcomingMeetingListViewModel.h"
#include "app/join/MeetingStartSources.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/Nibbed.h"
#include "tests/app/support/CalendarServiceFakes.h"
#include "tests/app/support/JoinFlowFakes.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/app/support/MeetingPanelFakes.h"
#include "tests/app/support/ScopedLocale.h"
#include "tests/app/support/ScreenCheck.h"
#include "tests/app/support/SessionFakes.h"

#include "platform/foundation/TestClock.h"
#include "platform/foundation/Timer.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"

#include <gtest/gtest.h>

#include <cstdlib>

using app::MeetingHeaderEntry;
using app::UpcomingMeetingEntry;
using app::UpcomingMeetingListViewModel;
using app::ZelkJoinMode;
using common::UpcomingMeeting;

namespace {

// Tests the upcoming meeting list and its rows against a wall clock fixed at one Monday morning,
// so that day headers, time texts and countdowns have exact expected values. Meetings are built by
// their offset from that moment and published through a fake manager; the list model turns them
// into header and meeting rows, which the tests read back or act on. Joins and selections end in
// recording fakes. Time zone and language are pinned for each test, since the expected texts
// depend on both. The last tests put the header cell and the empty view in a window.
constexpr double kNow = 1767607200; // Monday 5 January 2026, 10:00:00 UTC
constexpr double kMinute = 60;
constexpr double kHour = 3600;

// Turns an offset from the fixed now into a wall time; negative offsets lie in the past. For
// example, -600 gives 09:50 and 3600 gives 11:00.
foundation::WallTime wallTime(double secondsFromNow)
{
    return foundation::toDuration(kNow + secondsFromNow);
}

// A meeting starting `startsIn` seconds from now, lasting `lasts` seconds (none: no end).
UpcomingMeeting meeting(std::string title, double startsIn, std::optional<double> lasts = 30 * kMinute)
{
    UpcomingMeeting made;
    made.title = std::move(title);
    // The same ID for each meeting made here, so tests tell rows apart by title.
    made.meetingID = "100200300";
    made.startDate = wallTime(startsIn);
    // The end counts from the start and not from now: a start in 3600 s lasting 1800 s runs from
    // 11:00 to 11:30. Without a length, endDate stays empty.
    if (lasts)
        made.endDate = wallTime(startsIn + *lasts);
    return made;
}

// The calendar's time zone and the texts' language for one test, put back after it.
class ScopedEnvironment final {
public:
    ScopedEnvironment(const char* name, const char* value)
        : _name(name)
    {
        // The old value is copied before setenv runs, because the pointer from getenv may no
        // longer be valid once the variable is changed.
        if (const char* old = std::getenv(name))
            _old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnvironment()
    {
        // A variable that was unset before must be removed again; setting it to an empty value
        // would not be the same.
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; a string literal does.
    const char* _name;
    // Empty when the variable was not set at construction.
    std::optional<std::string> _old;
};

// Holds the fakes behind the list, with the clock, time zone and language they depend on. Tests
// publish meetings through upcoming and read rows from a list made by makeList().
class MeetingListTest : public ::testing::Test {
protected:
    // The members are already built when this runs, and no list exists yet, so a list made in a
    // test sees Monday 10:00 from its first row on.
    MeetingListTest() { clock.setWallClock(foundation::toDuration(kNow)); }

    // Builds a list on the fixture's fakes. The caller has to hold the result: neither its rows
    // nor its timer keep it alive.
    std::shared_ptr<UpcomingMeetingListViewModel> makeList()
    {
        UpcomingMeetingListViewModel::Services services;
        services.base = {zelk, session, clusters, features};
        services.meetingJoinManager = core;
        services.upcomingMeetingManager = upcoming;
        services.meetingListUIManager = listState;
        return UpcomingMeetingListViewModel::create(std::move(services));
    }

    // Leaves the headers out, so an index counts meetings and not list rows. With one header above
    // two meetings, index 1 here is row 2 of the list.
    static std::vector<std::shared_ptr<UpcomingMeetingEntry>>
    meetingRows(const UpcomingMeetingListViewModel& list)
    {
        std::vector<std::shared_ptr<UpcomingMeetingEntry>> rows;
        for (const auto& row : list.meetings()->value())
            if (auto entry = std::dynamic_pointer_cast<UpcomingMeetingEntry>(row))
                rows.push_back(entry);
        return rows;
    }

    // "H:<text>" for a header, the title for a meeting.
    static std::vector<std::string> describe(const UpcomingMeetingListViewModel& list)
    {
        std::vector<std::string> rows;
        for (const auto& row : list.meetings()->value()) {
            if (auto header = std::dynamic_pointer_cast<MeetingHeaderEntry>(row))
                rows.push_back("H:" + header->dateString());
            else if (auto entry = std::dynamic_pointer_cast<UpcomingMeetingEntry>(row))
                rows.push_back(entry->title());
        }
        return rows;
    }

    // Declared first, so the zone is set before the other members are built and put back after
    // they are gone.
    ScopedEnvironment timeZone{"TZ", "UTC"};
    apptest::ScopedLocale locale{"en_US.UTF-8"};
    foundation::TestClock clock;
    std::shared_ptr<apptest::RecordingZelkJoinManager> zelk =
        std::make_shared<apptest::RecordingZelkJoinManager>();
    std::shared_ptr<apptest::FakeUserSession> session = std::make_shared<apptest::FakeUserSession>();
    std::shared_ptr<apptest::FakeClusterProvider> clusters = std::make_shared<apptest::FakeClusterProvider>(
        basecore::Cluster::fromCluster(basecore::KnownClusterType::production));
    std::shared_ptr<calendartest::FakeFeatures> features = std::make_shared<calendartest::FakeFeatures>();
    std::shared_ptr<apptest::FakeMeetingJoinManager> core =
        std::make_shared<apptest::FakeMeetingJoinManager>();
    std::shared_ptr<calendartest::FakeUpcomingMeetings> upcoming =
        std::make_shared<calendartest::FakeUpcomingMeetings>();
    std::shared_ptr<meetingpaneltest::FakeMeetingListUIManager> listState =
        std::make_shared<meetingpaneltest::FakeMeetingListUIManager>();
};

// ---- Rows ----

TEST_F(MeetingListTest, MeetingsAreSortedByStartUnderOneHeaderPerDayWhateverTheirCalendar)
{
    // Before the manager has published a meeting, the list is empty and reports itself so.
    auto list = makeList();
    EXPECT_TRUE(list->isEmpty()->value());
    EXPECT_TRUE(list->meetings()->value().empty());

    auto google = meeting("Standup", 1 * kHour);
    google.googleID = "g-1";
    auto outlook = meeting("Review", 2 * kHour);
    outlook.outlookID = "o-1";
    // Out of order, two starting together (they keep the manager's order), three today, two tomorrow
    // and one the day after.
    upcoming->setMeetings({meeting("Tomorrow late", 26 * kHour), outlook,
                           meeting("Tomorrow early", 25 * kHour), google, meeting("Same start A", 3 * kHour),
                           meeting("Day after", 49 * kHour), meeting("Same start B", 3 * kHour)});
    EXPECT_FALSE(list->isEmpty()->value());
    // From Monday 10:00, 25 and 26 hours fall on Tuesday at 11:00 and 12:00, and 49 hours on
    // Wednesday at 11:00. The first two days get a word before the date; later ones have the date
    // alone.
    EXPECT_EQ(describe(*list),
              (std::vector<std::string>{"H:TODAY, MON JAN 5", "Standup", "Review", "Same start A",
                                        "Same start B", "H:TOMORROW, TUE JAN 6", "Tomorrow early",
                                        "Tomorrow late", "H:WED JAN 7", "Day after"}));

    upcoming->setMeetings({meeting("A", kHour), meeting("B", 2 * kHour), meeting("C", 3 * kHour),
                           meeting("D", 25 * kHour), meeting("E", 26 * kHour)});
    EXPECT_EQ(list->meetings()->value().size(), 7u) << "3 today and 2 tomorrow under their two headers";
    // Row 0 is a header and row 1 a meeting. The scroll point test below counts with these same
    // two heights.
    EXPECT_EQ(list->meetings()->value().front()->rowHeight(), 26);
    EXPECT_EQ(list->meetings()->value()[1]->rowHeight(), 56);

    // An emptied list also takes its scroll point back to the top.
    upcoming->setMeetings({});
    EXPECT_TRUE(list->isEmpty()->value());
    EXPECT_EQ(list->pointYToScrollTo()->value(), 0);
}

TEST_F(MeetingListTest, AWeekdayNameIsCutToThreeCharactersAsTheLocaleWritesIt)
{
    const auto monday = foundation::Date::withTimeIntervalSince1970(kNow);
    EXPECT_EQ(app::shortenedDayOfTheWeek(monday), "Mon");
    // Replaces the fixture's English for the rest of this test.
    apptest::ScopedLanguage german("de_DE.UTF-8");
    EXPECT_EQ(app::shortenedDayOfTheWeek(monday), "Mon");
    // Dienstag is cut to "Die", while the usual German short form is "Di": the full name is
    // shortened, not looked up in its short form. Montag gives "Mon", the same as English.
    EXPECT_EQ(app::shortenedDayOfTheWeek(monday.addingTimeInterval(24 * kHour)), "Die");
}

// ---- Colours, the passed flag and the time text ----

TEST_F(MeetingListTest, ColoursAndThePassedFlagAreDecidedWhenTheRowsAreMade)
{
    // One meeting given by its offsets, with the look and the passed flag its row must have.
    struct Case {
        const char* name;
        double startsIn;
        std::optional<double> lasts;
        kit::Color background;
        kit::Color text;
        bool passed;
    };
    const kit::Color white = kit::Color::white();
    // Ended and passed are different things: a meeting that ended at 09:30 is already dimmed but
    // not passed, while one that ended at 08:00 is both. One without an end never counts as ended,
    // so after five hours it still looks like an upcoming one.
    const std::vector<Case> cases{
        {"upcoming", 2 * kHour, kHour, app::Colors::fifteenPercentTranslucentWhite(), white, false},
        {"running", -10 * kMinute, kHour, app::Colors::green(), white, false},
        {"ended half an hour ago", -kHour, 30 * kMinute, app::Colors::tenPercentTranslucentWhite(),
         app::Colors::fiftyPercentTranslucentWhite(), false},
        {"ended two hours ago", -3 * kHour, kHour, app::Colors::tenPercentTranslucentWhite(),
         app::Colors::fiftyPercentTranslucentWhite(), true},
        {"no end, started long ago", -5 * kHour, std::nullopt, app::Colors::fifteenPercentTranslucentWhite(),
         white, false},
    };
    auto list = makeList();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Publishing a new list makes new rows, so each case is judged on a row of its own.
        upcoming->setMeetings({meeting(c.name, c.startsIn, c.lasts)});
        const auto row = meetingRows(*list).at(0);
        EXPECT_EQ(row->backgroundColor(), c.background);
        EXPECT_EQ(row->textColor(), c.text);
        EXPECT_EQ(row->isPassed(), c.passed);
    }

    // From 10:00, two hours and 45 minutes more give 12:00 to 12:45, joined by an en dash. The
    // open meeting at 13:00 shows its start alone.
    upcoming->setMeetings(
        {meeting("Timed", 2 * kHour, 45 * kMinute), meeting("Open", 3 * kHour, std::nullopt)});
    // The short time style as ICU writes it, with a narrow no-break space before "PM".
    EXPECT_EQ(meetingRows(*list).at(0)->dateString(), "12:00\u202fPM \u2013 12:45\u202fPM");
    EXPECT_EQ(meetingRows(*list).at(1)->dateString(), "1:00\u202fPM");
    EXPECT_EQ(meetingRows(*list).at(1)->countdownString()->value().string, "") << "no end, no countdown";
}

// ---- Countdowns ----

TEST_F(MeetingListTest, CountdownsNameTheTimeLeftAndWhereTheirNumberStands)
{
    // The range gives the place and length of the number inside the text; it is absent when the
    // text has no number.
    struct Case {
        const char* name;
        double startsIn;
        double lasts;
        std::string text;
        std::optional<foundation::TextRange> range;
    };
    // Less than a minute still reads as 1, and hours are whole ones, so 90 minutes read as 1 HR. A
    // day or more ahead there is no countdown. In "IN 59 MIN" the number starts after the three
    // characters of "IN " and is two long, hence {3, 2}.
    const std::vector<Case> cases{
        {"in 30 s", 30, kHour, "IN 1 MIN", foundation::TextRange{3, 1}},
        {"in 59 min", 59 * kMinute, kHour, "IN 59 MIN", foundation::TextRange{3, 2}},
        {"in 90 min", 90 * kMinute, kHour, "IN 1 HR", foundation::TextRange{3, 1}},
        {"in 23 h", 23 * kHour, kHour, "IN 23 HRS", foundation::TextRange{3, 2}},
        {"in 25 h", 25 * kHour, kHour, "", std::nullopt},
        {"running", -kMinute, kHour, "NOW", std::nullopt},
        {"ended", -2 * kHour, kHour, "", std::nullopt},
    };
    auto list = makeList();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        upcoming->setMeetings({meeting(c.name, c.startsIn, c.lasts)});
        const auto countdown = meetingRows(*list).at(0)->countdownString()->value();
        EXPECT_EQ(countdown.string, c.text);
        EXPECT_EQ(countdown.rangeOfNumber, c.range);
    }
}

TEST_F(MeetingListTest, TheNumbersRangeIsFoundWhereATranslationPutsIt)
{
    // Set before the list is made, so the row texts are written in German.
    apptest::ScopedLanguage german("de_DE.UTF-8");
    auto list = makeList();
    upcoming->setMeetings({meeting("Gleich", 5 * kMinute), meeting("Später", 14 * kHour)});
    const auto soon = meetingRows(*list).at(0)->countdownString()->value();
    EXPECT_EQ(soon.string, "NOCH 5 MIN.");
    // "NOCH " takes five characters, so the number starts at 5 and not at 3 as in English; a fixed
    // offset would mark the wrong characters.
    EXPECT_EQ(soon.rangeOfNumber, (foundation::TextRange{5, 1}));
    // Fourteen hours from 10:00 is midnight, so this meeting stands under Tuesday's header. It is
    // still index 1, because meetingRows leaves headers out.
    const auto later = meetingRows(*list).at(1)->countdownString()->value();
    EXPECT_EQ(later.string, "NOCH 14 STD.");
    EXPECT_EQ(later.rangeOfNumber, (foundation::TextRange{5, 2}));
}

TEST_F(MeetingListTest, TheMinuteTimerMovesCountdownsAndRemakesTheRowsOnlyWhenAMeetingChangedItsPhase)
{
    auto list = makeList();
    // The first meeting starts in 150 s, which reads as two whole minutes.
    upcoming->setMeetings({meeting("Soon", 2 * kMinute + 30, 10 * kMinute), meeting("Later", 5 * kHour)});
    const auto row = meetingRows(*list).at(0);
    EXPECT_EQ(row->countdownString()->value().string, "IN 2 MIN");
    // Only 91 s are left now, but the text waits for the timer.
    clock.advance(std::chrono::seconds(59));
    EXPECT_EQ(row->countdownString()->value().string, "IN 2 MIN")
        << "the timer fires a minute after creation";
    // The first tick, with 90 s left. The row object held since the start is updated in place.
    clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(row->countdownString()->value().string, "IN 1 MIN");
    EXPECT_EQ(meetingRows(*list).at(0), row) << "a tick alone keeps the rows";
    EXPECT_EQ(row->backgroundColor(), app::Colors::fifteenPercentTranslucentWhite());

    // The manager publishes nothing while its list is the same; the start still shows.
    clock.advance(std::chrono::seconds(120));
    // 180 s have gone by, so the meeting that began at 150 s has been running for half a minute
    // and the tick at 180 s finds it so.
    const auto running = meetingRows(*list).at(0);
    EXPECT_NE(running, row) << "the rows are made again once the meeting runs";
    // Colours are fixed when a row is made, so green can come only with a new row.
    EXPECT_EQ(running->backgroundColor(), app::Colors::green());
    EXPECT_EQ(running->countdownString()->value().string, "NOW");
    // Five hours less three minutes leaves four whole hours.
    EXPECT_EQ(meetingRows(*list).at(1)->countdownString()->value().string, "IN 4 HRS");

    // The test holds the timer itself but lets go of the list, to see which of them keeps the
    // other alive. The rows still held above must not keep the list alive either.
    std::weak_ptr<UpcomingMeetingListViewModel> weak = list;
    auto timer = list->updateTimer();
    list.reset();
    EXPECT_TRUE(weak.expired()) << "the timer does not keep the list alive";
    // The next tick finds the list gone and the timer stops itself.
    clock.advance(std::chrono::seconds(60));
    EXPECT_FALSE(timer->isValid());
}

// ---- The scroll point ----

TEST_F(MeetingListTest, TheScrollPointIsTheFirstMeetingThatHasNotPassedOrItsDaysHeader)
{
    // The heights of the two kinds of row, used to write the expected points as sums.
    constexpr double header = 26, row = 56;
    struct Case {
        const char* name;
        std::vector<UpcomingMeeting> meetings;
        double point;
    };
    // Meetings last 30 minutes unless given otherwise. With two passed today, the point is 26 + 2
    // * 56 = 138, just above the third. With one passed yesterday it is 26 + 56 = 82, where
    // today's header begins, so the header stays in sight. When all have passed it is 2 * 26 + 2 *
    // 56 = 164, the full height of the rows.
    const std::vector<Case> cases{
        {"empty", {}, 0},
        {"none passed", {meeting("a", kHour), meeting("b", 25 * kHour)}, 0},
        {"ended half an hour ago stays", {meeting("a", -kHour, 30 * kMinute), meeting("b", kHour)}, 0},
        {"two passed today",
         {meeting("a", -5 * kHour), meeting("b", -3 * kHour), meeting("c", kHour)},
         header + 2 * row},
        {"yesterday passed: today's header", {meeting("y", -20 * kHour), meeting("t", kHour)}, header + row},
        {"all passed", {meeting("y", -20 * kHour), meeting("a", -5 * kHour)}, 2 * header + 2 * row},
    };
    auto list = makeList();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        upcoming->setMeetings(c.meetings);
        EXPECT_EQ(list->pointYToScrollTo()->value(), c.point);
    }
}

TEST_F(MeetingListTest, EnteringAMeetingAsksTheListToScrollAgain)
{
    auto list = makeList();
    EXPECT_TRUE(list->shouldScrollToLatestMeeting()->value());
    // Clears the request, so that a later true can come only from the change of state.
    list->setShouldScrollToLatestMeeting(false);
    // Joining is not yet being in the meeting, and must not ask for a scroll.
    core->state->setValue(clientcore::MeetingState::joining);
    EXPECT_FALSE(list->shouldScrollToLatestMeeting()->value());
    core->state->setValue(clientcore::MeetingState::inMeeting);
    EXPECT_TRUE(list->shouldScrollToLatestMeeting()->value());
}

// ---- Joining and selecting ----

TEST_F(MeetingListTest, ARowJoinsOnItsOwnClusterOnlyWhenThatIsOneOfTheServicesOnHttps)
{
    // Kept before the rows join, as the cluster expected wherever a row's own address is not
    // taken.
    const auto outOfMeeting = clusters->value->value();
    struct Case {
        std::optional<std::string> address;
        std::optional<std::string> joinsOn; // none: the out-of-meeting cluster
    };
    // A row's own address is taken when it is on https and its host is the service's own or a
    // subdomain of it, in upper or lower case, and it is then kept as written. The others fall
    // back: plain http, a foreign host, a host that ends in the same letters without a dot before
    // them, an address with a user name in it, text that is no address, and none at all.
    const std::vector<Case> cases{
        {std::nullopt, std::nullopt},
        {"https://corvana.example", "https://corvana.example"},
        {"https://stage.corvana.example", "https://stage.corvana.example"},
        {"https://ACME.Corvana.Example", "https://ACME.Corvana.Example"},
        {"http://corvana.example", std::nullopt},
        {"https://meet.elsewhere.example", std::nullopt},
        {"https://evilcorvana.example", std::nullopt},
        {"https://user@corvana.example", std::nullopt},
        {"not a url at all", std::nullopt},
        {"", std::nullopt},
    };
    auto list = makeList();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.value_or("(none)"));
        auto invitation = meeting("Invitation", kHour);
        invitation.clusterWebURL = c.address;
        upcoming->setMeetings({invitation});
        // The join still goes out when the address is refused; just the cluster differs.
        meetingRows(*list).at(0)->join(ZelkJoinMode::useAudioPreference);
        const auto& cluster = zelk->joins.back().cluster;
        if (c.joinsOn)
            EXPECT_EQ(cluster.webURL().absoluteString(), *c.joinsOn);
        else
            EXPECT_EQ(cluster, outOfMeeting);
    }
}

TEST_F(MeetingListTest, AJoinCarriesTheRowTheUsersNameAndItsCalendarsSourceAndAChosenModeSkipsTheDelay)
{
    // Carries two calendar IDs, to show that Google's decides the source.
    auto both = meeting("Both", kHour);
    both.googleID = "g";
    both.outlookID = "o";
    both.passcode = "4321";
    auto outlook = meeting("Outlook", 2 * kHour);
    outlook.outlookID = "o";
    auto office = meeting("Office 365", 3 * kHour);
    office.o365ID = "x";
    auto list = makeList();
    upcoming->setMeetings({both, outlook, office});
    // Set after the rows were made, so the request must take the name that is current at the join.
    session->name->setValue("Alice Example");

    const auto rows = meetingRows(*list);
    rows[0]->join(ZelkJoinMode::useAudioPreference);
    ASSERT_EQ(zelk->joins.size(), 1u);
    // A reference into the recorder's list: the loop below adds joins and may move the elements,
    // so it is read before that.
    const auto& request = zelk->joins[0];
    EXPECT_EQ(request.meetingTitle, "Both");
    EXPECT_EQ(request.meetingID, "100200300");
    EXPECT_EQ(request.passcode, "4321");
    EXPECT_EQ(request.name, "Alice Example");
    EXPECT_EQ(request.meetingEnterpriseID, std::nullopt);
    EXPECT_EQ(request.source, app::MeetingStartSources::upcomingGoogle());
    EXPECT_EQ(zelk->calls, std::vector<std::string>{"join"}) << "the audio preference keeps the join delay";

    // The number is the row to join from: 1 is the Outlook meeting, 2 the Office 365 one. Each of
    // the four explicit modes is used once.
    const std::vector<std::pair<ZelkJoinMode, std::size_t>> modes{{ZelkJoinMode::computer, 1},
                                                                  {ZelkJoinMode::phone, 2},
                                                                  {ZelkJoinMode::screenShareOnly, 1},
                                                                  {ZelkJoinMode::roomSystem, 2}};
    for (const auto& [mode, row] : modes) {
        // Clears the calls but not the joins, so each mode's calls are checked alone while the
        // joins keep counting.
        zelk->calls.clear();
        rows[row]->join(mode);
        EXPECT_EQ(zelk->calls, (std::vector<std::string>{"join", "skipJoinDelay"})) << app::rawValue(mode);
        EXPECT_EQ(zelk->joins.back().joinMode, mode);
    }
    // Index 0 is the audio preference join above, so 1 is the computer join from the Outlook row
    // and 2 the phone join from the Office 365 row.
    EXPECT_EQ(zelk->joins[1].source, app::MeetingStartSources::upcomingOutlook());
    EXPECT_EQ(zelk->joins[2].source, app::MeetingStartSources::upcomingCorvana())
        << "Office 365 counts as ours";
}

TEST_F(MeetingListTest, ARowSelectsItsMeetingAndDoesNothingOnceItsListIsGone)
{
    auto list = makeList();
    upcoming->setMeetings({meeting("Design review", kHour)});
    const auto row = meetingRows(*list).at(0);
    row->select();
    EXPECT_EQ(listState->calls, std::vector<std::string>{"upcoming Design review"});
    ASSERT_TRUE(listState->upcoming->value());
    EXPECT_EQ(listState->upcoming->value()->title, "Design review");

    // The row is still held here and outlives its list, as it may in a view. Both actions must
    // then end quietly: the one call is the earlier selection, and no join was made.
    list.reset();
    row->select();
    row->join(ZelkJoinMode::phone);
    EXPECT_EQ(listState->calls.size(), 1u);
    EXPECT_TRUE(zelk->joins.empty());
}

// ---- The header cell and the empty view ----

class MeetingListViewsTest : public MeetingListTest {
protected:
    // The views below are loaded by name from interface files, which have to be registered first.
    MeetingListViewsTest() { app::registerMeetingListInterfaceFiles(); }

    // Puts a view in a titled window on a dark background and pins all four edges, so the view
    // gets exactly the given size.
    static std::shared_ptr<kit::Window> windowWith(const std::shared_ptr<kit::View>& view, kit::Size size)
    {
        auto window = kit::Window::make({{0, 0}, size}, kit::WindowStyleMask::titled);
        auto content = std::make_shared<kit::View>();
        content->setWantsLayer(true);
        content->layer()->setBackgroundColor(kit::Color::fromBytes(35, 35, 45));
        window->setContentView(content);
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        content->addSubview(view);
        kit::LayoutConstraint::activate({view->leadingAnchor().constraint(content->leadingAnchor()),
                                         view->trailingAnchor().constraint(content->trailingAnchor()),
                                         view->topAnchor().constraint(content->topAnchor()),
                                         view->bottomAnchor().constraint(content->bottomAnchor())});
        window->layoutIfNeeded();
        return window;
    }
};

TEST_F(MeetingListViewsTest, AHeaderCellShowsItsCurrentRowsDayAndIgnoresMeetingRows)
{
    auto cell =
        kit::Nib::named("MeetingListHeaderView")->instantiateFirst<app::MeetingListHeaderView>(nullptr);
    EXPECT_EQ(cell->kit::View::identifier(), "headerCell");
    const auto label = cell->dateLabel.lock();
    ASSERT_TRUE(label);
    // Ten hours before 10:00 is midnight, the start of that Monday.
    const auto monday = foundation::Date::withTimeIntervalSince1970(kNow - 10 * kHour);
    cell->setObjectValue(std::make_shared<MeetingHeaderEntry>(monday));
    EXPECT_EQ(label->stringValue(), "TODAY, MON JAN 5");
    // Handed over as the base type, unlike the row before. The cell has to accept both, since a
    // value in std::any is found only by its exact type.
    std::shared_ptr<app::MeetingListEntry> tuesday =
        std::make_shared<MeetingHeaderEntry>(monday.addingTimeInterval(24 * kHour));
    cell->setObjectValue(tuesday);
    EXPECT_EQ(label->stringValue(), "TOMORROW, TUE JAN 6") << "a reused cell shows its new row";

    auto list = makeList();
    upcoming->setMeetings({meeting("Design review", kHour)});
    // The last row is the meeting, as its header stands above it.
    cell->setObjectValue(list->meetings()->value().back());
    EXPECT_EQ(label->stringValue(), "TOMORROW, TUE JAN 6") << "a meeting row changes nothing";
    // An empty value leaves the text alone too; it does not clear it.
    cell->setObjectValue(std::any());
    EXPECT_EQ(label->stringValue(), "TOMORROW, TUE JAN 6");

    // Two days on is Wednesday, a header without a leading word, drawn at the 26 points of a
    // header row.
    cell->setObjectValue(std::make_shared<MeetingHeaderEntry>(monday.addingTimeInterval(2 * 24 * kHour)));
    apptest::checkScreen(windowWith(cell, {320, 26}), "meeting-list-header");
}

TEST_F(MeetingListViewsTest, TheEmptyViewSaysThereIsNoUpcomingMeeting)
{
    auto empty = app::instantiateFromNib<app::NoUpcomingMeetingView>();
    auto window = windowWith(empty, {320, 300});
    bool found = false;
    // Looks at direct children only. The label is found by its text, so its place among them does
    // not matter.
    for (const auto& child : empty->subviews())
        if (auto label = std::dynamic_pointer_cast<kit::TextField>(child))
            found = found || label->stringValue() == "No upcoming meetings";
    EXPECT_TRUE(found);
    apptest::checkScreen(window, "meeting-list-empty");
}

} // namespace
