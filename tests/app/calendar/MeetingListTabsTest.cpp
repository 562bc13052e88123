// The meeting panel's tab bar model: the tab, "+ Add Meeting" and the reminder banner's precedence and
// clicks.

#include "app/calendar/Meeting_List/MeetingListTabsViewModel.h"
#include "app/preferences/FirstTimeHints/FTUEManager.h"
#include "tests/app/support/ApplicationStateFakes.h"
#include "tests/app/support/CalendarFakes.h"
#include "tests/app/support/CalendarServiceFakes.h"
#include "tests/app/support/HintFakes.h"
#include "tests/app/support/MeetingPanelFakes.h"
#include "tests/app/support/SessionFakes.h"
#include "tests/support/common/RecordingWorkspace.h"

#include "frameworks/api/HTTPHelpers.h"
#include "platform/foundation/LogSinks.h"
#include "platform/foundation/TestClock.h"

#include <gtest/gtest.h>

using app::CalendarAuthState;
using app::MeetingListTab;
using common::OutlookMeetingManagerV2Error;

namespace {

// Checks the model behind the meeting panel's tab bar against fakes for its services. Tests set
// the sign-in state, the loading flag and the Outlook error, and read the banner's text and
// visibility from the model; clicks are followed through the calls that the fakes record.
// Launching Outlook finishes later, so those steps run the test clock until the result shows. The
// fakes belong to the fixture, and a model has to be made with makeModel() before it can follow
// them.
class MeetingListTabsTest : public ::testing::Test {
protected:
    // Wires a new model to the fixture's fakes. The hint manager starts from fresh defaults, so
    // hints dismissed in another test have no effect here.
    std::shared_ptr<app::MeetingListTabsViewModel> makeModel()
    {
        app::MeetingListTabsViewModel::Services s;
        s.meetingListUIManager = listState;
        s.workspace = workspace;
        s.outofMeetingClusterProvider = clusters;
        s.webLoginCodeService = codes;
        s.calendarAuthUIManager = flow;
        s.upcomingMeetingManager = upcoming;
        s.outlookMeetingManager = outlook;
        s.outlookClient = outlookClient;
        s.hints = {std::make_shared<app::FTUEManager>(apptest::freshHintDefaults()),
                   apptest::activeApplicationState()};
        return app::MeetingListTabsViewModel::create(std::move(s));
    }

    foundation::TestClock clock;
    // Captures log output for the length of the test; the scheduling page test reads its error
    // from here.
    foundation::ScopedLogCapture log;
    // Declared before outlookClient, whose initialiser below takes it; members are built in the
    // order of their declaration.
    calendartest::Calls calls = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<meetingpaneltest::FakeMeetingListUIManager> listState =
        std::make_shared<meetingpaneltest::FakeMeetingListUIManager>();
    std::shared_ptr<testsupport::RecordingWorkspace> workspace =
        std::make_shared<testsupport::RecordingWorkspace>();
    std::shared_ptr<apptest::FakeClusterProvider> clusters = std::make_shared<apptest::FakeClusterProvider>(
        basecore::Cluster::fromCluster(basecore::KnownClusterType::production));
    std::shared_ptr<meetingpaneltest::FakeWebLoginCodes> codes =
        std::make_shared<meetingpaneltest::FakeWebLoginCodes>();
    std::shared_ptr<apptest::FakeCalendarAuthUIManager> flow =
        std::make_shared<apptest::FakeCalendarAuthUIManager>();
    std::shared_ptr<calendartest::FakeUpcomingMeetings> upcoming =
        std::make_shared<calendartest::FakeUpcomingMeetings>();
    std::shared_ptr<calendartest::FakeOutlookMeetings> outlook =
        std::make_shared<calendartest::FakeOutlookMeetings>();
    std::shared_ptr<calendartest::FakeOutlookClient> outlookClient =
        std::make_shared<calendartest::FakeOutlookClient>(calls);
};

TEST_F(MeetingListTabsTest, TheTabFollowsTheListStateAndEveryClickReachesIt)
{
    auto model = makeModel();
    EXPECT_EQ(model->currentTab()->value(), MeetingListTab::Upcoming);
    // Upcoming is already the current tab, yet the click must still be passed on, which is why two
    // calls are expected.
    model->onClickTab(MeetingListTab::Upcoming);
    model->onClickTab(MeetingListTab::Recent);
    EXPECT_EQ(listState->calls, (std::vector<std::string>{"tab upcoming", "tab recent"}));
    // The model keeps no tab of its own here: the value changes because the list state did.
    EXPECT_EQ(model->currentTab()->value(), MeetingListTab::Recent);
}

TEST_F(MeetingListTabsTest, TheBannerAsksForTheCalendarFirstThenForOutlookOnceNothingIsLoading)
{
    const std::string none;
    const std::string connect = "Calendar not connected. Click here to connect";
    const std::string launch = "To update your calendar, launch Outlook";
    const std::string allow = "To update your calendar, please click here to allow access to Outlook";
    const std::vector<std::optional<OutlookMeetingManagerV2Error>> errors{
        std::nullopt,
        OutlookMeetingManagerV2Error::noCalendar,
        OutlookMeetingManagerV2Error::outlookNotRunning,
        OutlookMeetingManagerV2Error::outlookNotResponding,
        OutlookMeetingManagerV2Error::notAllowedToControlOutlook,
        OutlookMeetingManagerV2Error::outlookNotInstalled,
    };
    // By position of the error (0: none, 1 to 5: the cases in order), signed in to a calendar and idle.
    const std::vector<std::string> signedInTexts{none, launch, launch, launch, allow, none};
    // One model goes through all 36 combinations (3 states, 2 loading values, 6 errors), so each
    // step also tests the change from the step before.
    auto model = makeModel();
    for (const auto state : {CalendarAuthState::remindMeLater, CalendarAuthState::doneSignedIn,
                             CalendarAuthState::doneNoCalendar}) {
        for (bool loading : {false, true}) {
            for (std::size_t position = 0; position < errors.size(); ++position) {
                // Names the combination in a failure message, since the same three checks run for
                // each one.
                SCOPED_TRACE(std::string(app::kCalendarAuthStates.rawValue(state)) +
                             (loading ? " loading" : "") + " error " + std::to_string(position));
                flow->state->setValue(state);
                upcoming->loading->setValue(loading);
                outlook->currentError->setValue(errors[position]);
                // The rule in order: remindMeLater shows the connect text whatever the error or
                // loading; doneSignedIn shows the error's text, but not during a load;
                // doneNoCalendar shows nothing. With error 4, for example, the three states give
                // the connect text, the allow text when idle, and no banner.
                std::string expected = none;
                if (state == CalendarAuthState::remindMeLater)
                    expected = connect;
                else if (state == CalendarAuthState::doneSignedIn && !loading)
                    expected = signedInTexts[position];
                EXPECT_EQ(model->reminderBannerConfig()->value().string, expected);
                // Visibility must agree with the text, so a banner never stands without words.
                EXPECT_EQ(model->isReminderBannerVisible()->value(), !expected.empty());
                EXPECT_EQ(model->reminderBannerFTUEButtonVisible()->value(), expected == launch)
                    << "the hint stands beside the launch banner only";
            }
        }
    }
    flow->state->setValue(CalendarAuthState::remindMeLater);
    // The clickable part is a piece of the banner's own sentence, "Calendar not connected. Click
    // here to connect", and has to match it letter for letter.
    EXPECT_EQ(model->reminderBannerConfig()->value().hypertexts,
              std::vector<std::string>{"Click here to connect"});
    EXPECT_EQ(model->reminderBannerFTUEModel()->location(), app::FTUELocation::launchOutlook);
    EXPECT_FALSE(model->reminderBannerFTUEModel()->persistent());
}

TEST_F(MeetingListTabsTest, ABannerClickDoesWhatItsBannerAsks)
{
    auto model = makeModel();
    model->reminderBannerButtonClicked();
    EXPECT_EQ(flow->calls, std::vector<std::string>{}) << "no banner, no action";

    flow->state->setValue(CalendarAuthState::remindMeLater);
    // Both conditions hold now, so the click has to choose between connecting the calendar and
    // launching Outlook.
    outlook->currentError->setValue(OutlookMeetingManagerV2Error::outlookNotRunning);
    model->reminderBannerButtonClicked();
    EXPECT_EQ(flow->calls, std::vector<std::string>{"reminderConnect"}) << "the reminder wins over Outlook";

    flow->state->setValue(CalendarAuthState::doneSignedIn);
    outlook->currentError->setValue(OutlookMeetingManagerV2Error::notAllowedToControlOutlook);
    model->reminderBannerButtonClicked();
    // The record keeps growing through the test, so the first entry is still the reminder click.
    // Missing permission leads to the coaching page and not to a launch.
    EXPECT_EQ(flow->calls, (std::vector<std::string>{"reminderConnect", "showCoaching"}));

    // A launch that succeeds: the banner hides at once, the meetings are asked for, and it comes back
    // only if the next load still reports the error.
    outlook->currentError->setValue(OutlookMeetingManagerV2Error::outlookNotRunning);
    // The banner has to be up before the click; otherwise the check that it hides would prove
    // nothing.
    ASSERT_TRUE(model->isReminderBannerVisible()->value());
    model->reminderBannerButtonClicked();
    EXPECT_FALSE(model->isReminderBannerVisible()->value());
    // The launch completes on the test clock, and its success asks the manager for one update.
    ASSERT_TRUE(clock.runUntil([&] { return upcoming->updates == 1; }));
    EXPECT_FALSE(model->isReminderBannerVisible()->value()) << "hidden until a load ends";
    // Ends a load with the error unchanged, which ends the hiding as well.
    upcoming->load();
    EXPECT_TRUE(model->isReminderBannerVisible()->value()) << "the load still reports Outlook not running";
    // A full load cycle in which the error clears before loading ends, so the banner has no reason
    // to return.
    upcoming->loading->setValue(true);
    outlook->currentError->setValue(std::nullopt);
    upcoming->loading->setValue(false);
    EXPECT_FALSE(model->isReminderBannerVisible()->value());

    // A launch that fails: the banner comes back at once.
    outlook->currentError->setValue(OutlookMeetingManagerV2Error::noCalendar);
    // The fake client now refuses the launch. The error noCalendar also brings up the launch
    // banner, so the click takes the same path as before.
    outlookClient->launchError = common::OutlookErrorV2::notInstalled;
    model->reminderBannerButtonClicked();
    EXPECT_FALSE(model->isReminderBannerVisible()->value());
    ASSERT_TRUE(clock.runUntil([&] { return model->isReminderBannerVisible()->value(); }));
    // Still the one update from the successful launch: a failed launch does not ask for the
    // meetings again.
    EXPECT_EQ(upcoming->updates, 1);
}

TEST_F(MeetingListTabsTest, AddOpensTheSchedulingPageWithAOneTimeCodeAndNeverTheSessionToken)
{
    auto model = makeModel();
    // One code for two clicks: the first opening uses it and the second finds none left.
    codes->codes = {"wlc-first"};
    model->add();
    model->add();
    ASSERT_EQ(workspace->opened.size(), 2u);
    EXPECT_EQ(codes->requests, 2) << "each opening asks for a code of its own";
    const auto first = workspace->opened[0];
    EXPECT_EQ(first.host(), "corvana.example");
    EXPECT_EQ(first.scheme(), "https");
    EXPECT_EQ(first.path(), "/usertoken/login");
    // The whole query is compared, so an extra parameter, such as a session token, would fail the
    // test.
    EXPECT_EQ(api::queryDictionary(first),
              (std::map<std::string, std::string>{{"login_code", "wlc-first"}, {"next", "/scheduling"}}));
    EXPECT_EQ(api::queryDictionary(workspace->opened[1]),
              (std::map<std::string, std::string>{{"next", "/scheduling"}}))
        << "without a code the page asks the user to sign in";

    // From here the cluster's web address is plain http.
    clusters->value->setValue(
        basecore::Cluster::withWebURL(*foundation::URL::fromString("http://corvana.test")));
    // A code is ready again, so a missing code cannot be the reason that nothing opens.
    codes->codes = {"wlc-second"};
    model->add();
    EXPECT_EQ(workspace->opened.size(), 2u) << "nothing opens on a cluster without https";
    EXPECT_EQ(codes->requests, 2) << "and no code is asked for";
    // The refusal is not silent: it leaves an error in the log.
    EXPECT_TRUE(log->contains(foundation::LogLevel::error, "not on https"));
}

} // namespace
