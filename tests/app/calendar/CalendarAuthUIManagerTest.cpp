/*
 * Drives a real CalendarAuthUIManager through its states with fakes for its services and a clock
 * that the tests move by hand. CalendarFlow owns the fakes and the manager; a test sets the fakes,
 * calls make(), then acts through manager calls or changed fake values and reads the resulting
 * state. Two parameterised suites hold their cases as rows: StartUp for the first state, and
 * Transition for single steps with the service calls and log line they cause. The separate tests
 * after them cover delays, bursts, changing conditions, sign-out and destruction.
 */
#include "app/calendar/Meeting_Auth/CalendarAuthUIManager.h"

#include "tests/app/support/ApplicationStateFakes.h"
#include "tests/app/support/CalendarServiceFakes.h"
#include "tests/app/support/RecordingAnalytics.h"
#include "tests/app/support/SessionFakes.h"
#include "tests/support/common/RecordingWorkspace.h"

#include "platform/foundation/LogSinks.h"
#include "platform/foundation/TestClock.h"

#include <gtest/gtest.h>

using namespace calendartest;
using app::CalendarAuthState;
using app::CalendarAuthUIManager;
using basecore::AppOwnerFeature;
using common::CalendarService;
using common::O365EligibilityState;
using common::OutlookMeetingManagerV2Error;
using State = CalendarAuthState;
using Strings = std::vector<std::string>;

namespace {

// Everything the manager talks to is a public member, so a test can change a fake before make() to
// shape the start, or after it to play a service that reports something. There is no manager until
// make() is called.
class CalendarFlow {
public:
    // The ground state is a signed-in user in an active application, with calendar import on and
    // both Office 365 features off. As `ready` also starts out true, a manager made from it with
    // no calendar connected begins in choosingService.
    CalendarFlow()
    {
        session->signedInFlag->setValue(true);
        features.set(AppOwnerFeature::calendarImport, true);
        features.set(AppOwnerFeature::office365CalendarIntegration, false);
        features.set(AppOwnerFeature::office365AddInPitch, false);
        application->active->setValue(true);
    }

    // Builds the manager from what the fakes hold at that moment, so values that the start should
    // see have to be set earlier. The manager is kept in the member as well as returned; a caller
    // that drops the result leaves the flow as the holder, which NothingRunsOnceTheManagerIsGone
    // relies on.
    std::shared_ptr<CalendarAuthUIManager> make()
    {
        CalendarAuthUIManager::Services s;
        s.googleAuthManager = google;
        s.o365AuthManager = o365;
        s.workspace = workspace;
        s.userSession = session;
        s.calendarAuthManager = auth;
        s.readyToShowCalendarSelection = ready;
        s.upcomingMeetingManager = upcoming;
        s.outlookMeetingManager = outlookMeetings;
        s.outlookClient = outlookClient;
        s.permissionManager = permissions;
        s.applicationState = application;
        s.analytics = analytics;
        // Sharing ownership with an empty shared_ptr gives a pointer that owns nothing, because
        // `features` is a plain member and must not be deleted through it. It has to outlive the
        // manager, which holds because `manager` is declared last and so destroyed first.
        s.appOwnerFeatureManager =
            std::shared_ptr<basecore::AppOwnerFeatureManagerProtocol>(std::shared_ptr<void>(), &features);
        s.network = network;
        manager = CalendarAuthUIManager::create(std::move(s));
        return manager;
    }

    // Needs make() to have run; until then `manager` is null.
    State state() const { return manager->calendarAuthState()->value(); }

    foundation::TestClock clock;
    foundation::ScopedLogCapture log;
    // One list shared by four fakes (o365, auth, outlookClient and permissions), so a comparison
    // checks their calls and also the order between them. It is declared ahead of them because
    // their initialisers read it.
    Calls calls = std::make_shared<Strings>();
    std::shared_ptr<FakeGoogleAuth> google = std::make_shared<FakeGoogleAuth>();
    std::shared_ptr<FakeO365Auth> o365 = std::make_shared<FakeO365Auth>(calls);
    std::shared_ptr<testsupport::RecordingWorkspace> workspace =
        std::make_shared<testsupport::RecordingWorkspace>();
    std::shared_ptr<apptest::FakeUserSession> session = std::make_shared<apptest::FakeUserSession>();
    std::shared_ptr<FakeCalendarAuthManager> auth = std::make_shared<FakeCalendarAuthManager>(calls);
    std::shared_ptr<talvo::StoredProperty<bool>> ready = stored(true);
    std::shared_ptr<FakeUpcomingMeetings> upcoming = std::make_shared<FakeUpcomingMeetings>();
    std::shared_ptr<FakeOutlookMeetings> outlookMeetings = std::make_shared<FakeOutlookMeetings>();
    std::shared_ptr<FakeOutlookClient> outlookClient = std::make_shared<FakeOutlookClient>(calls);
    std::shared_ptr<FakePermissions> permissions = std::make_shared<FakePermissions>(calls);
    std::shared_ptr<apptest::FakeApplicationState> application =
        std::make_shared<apptest::FakeApplicationState>();
    std::shared_ptr<apptest::RecordingAnalytics> analytics = std::make_shared<apptest::RecordingAnalytics>();
    std::shared_ptr<FakeNetwork> network = std::make_shared<FakeNetwork>();
    FakeFeatures features;
    std::shared_ptr<CalendarAuthUIManager> manager;
};

// Every flag but the state's own is down.
void expectOnlyFlagOf(const CalendarAuthUIManager& manager)
{
    // Pairs each state that shows something with its flag. States such as notStarted,
    // doneNoCalendar and waitingForGoogleAuthCallback have no row, and in them all fifteen flags
    // must be down. A new flag needs a row here to be covered.
    const std::vector<std::pair<State, app::CalendarAuthUIManagerProtocol::Flag>> flags = {
        {State::choosingService, manager.isServiceSelectionVisible()},
        {State::authSucceededAndGoogleCalendarExtensionNeeded,
         manager.isGoogleCalendarExtensionInstallationPromptVisible()},
        {State::authSucceededAndNoExtensionsNeeded, manager.isCalendarSuccessVisible()},
        {State::googleAuthFailed, manager.isGoogleCalendarFailureVisible()},
        {State::o365AuthFailed, manager.isO365CalendarFailureVisible()},
        {State::o365MigrationFromOutlookNeeded, manager.isO365MigrationFromOutlookVisible()},
        {State::o365AddPitchIn, manager.isO365CalendarAddPitchInNeedsToBeVisible()},
        {State::advisingHowToReenableCalendar, manager.isReenableAdviceVisible()},
        {State::remindMeLater, manager.isRemindMeLaterBannerVisible()},
        {State::fetchingMeetings, manager.isFetchingMeetingsVisible()},
        {State::outlookLaunchNeeded, manager.isOutlookLaunchPromptVisible()},
        {State::outlookAuthFailed, manager.isOutlookPermissionCoachingVisible()},
        {State::doneSignedIn, manager.isAuthFlowDoneAndUserIsSignedInToCalendar()},
        {State::networkError, manager.isNetworkErrorVisible()},
        {State::o365Disconnected, manager.isO365DisconnectedDialogVisible()},
    };
    const auto now = manager.calendarAuthState()->value();
    // Checks both directions: in fetchingMeetings its own flag must be up and the other fourteen
    // down. EXPECT_EQ carries on after a mismatch, so one run names each state whose flag is
    // wrong.
    for (const auto& [state, flag] : flags)
        EXPECT_EQ(flag->value(), state == now) << app::kCalendarAuthStates.rawValue(state);
}

// Comparing the text instead of the enum value makes a failed expectation print readable state
// names.
std::string name(State state)
{
    return std::string(app::kCalendarAuthStates.rawValue(state));
}

// ---- Start-up from each mix of remembered flags and connected calendar ----

struct StartCase {
    // Becomes the last part of the generated test name, so it must be unique within the suite and
    // hold no spaces or punctuation.
    const char* name;
    bool remindMeLater;
    bool noCalendar;
    CalendarService connected;
    State expected;
};

class StartUp : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartUp, TheFirstStateComesFromTheConnectedCalendarThenTheRememberedChoices)
{
    const auto& c = GetParam();
    CalendarFlow flow;
    // The three inputs are written before make() because they stand for what an earlier run left
    // behind; written afterwards they would be changes to a running manager instead.
    flow.auth->remembersRemindMeLater = c.remindMeLater;
    flow.auth->remembersNoCalendar = c.noCalendar;
    flow.auth->service->setValue(c.connected);
    flow.make();
    flow.clock.runUntilIdle();
    EXPECT_EQ(name(flow.state()), name(c.expected));
    expectOnlyFlagOf(*flow.manager);
    // Starting connects nothing.
    EXPECT_EQ(*flow.calls, Strings{});
    // Nothing waits: a connected calendar at start stays done after any delay.
    flow.clock.advance(6000);
    // 6000 ms is past both delays measured further down, the five seconds allowed for an extension
    // report and the three seconds of the success dialog.
    EXPECT_EQ(name(flow.state()), name(c.expected));
}

// The rows fix an order of precedence. A connected calendar wins over a remembered choice, as
// googleAndReminder and office365AndNoCalendar show by ending in doneSignedIn. With nothing
// connected the reminder wins over the choice of no calendar, which is what "both" is there for.
INSTANTIATE_TEST_SUITE_P(
    CalendarAuthUIManager, StartUp,
    ::testing::Values(
        StartCase{"nothing", false, false, CalendarService::none, State::choosingService},
        StartCase{"reminder", true, false, CalendarService::none, State::remindMeLater},
        StartCase{"noCalendar", false, true, CalendarService::none, State::doneNoCalendar},
        StartCase{"both", true, true, CalendarService::none, State::remindMeLater},
        StartCase{"outlook", false, false, CalendarService::MicrosoftOutlook, State::doneSignedIn},
        StartCase{"googleAndReminder", true, false, CalendarService::GoogleCalendar, State::doneSignedIn},
        StartCase{"office365AndNoCalendar", false, true, CalendarService::MicrosoftOffice365,
                  State::doneSignedIn}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Transitions as data ----

struct TransitionCase {
    const char* name;
    std::function<void(CalendarFlow&)> arrange; // before the manager exists
    // The state the trigger is to meet; the test forces it if the start led elsewhere.
    State from;
    std::function<void(CalendarFlow&)> trigger;
    State to;
    // The exact calls the trigger causes, in order; an empty list demands that there are none.
    Strings calls;
    const char* logLine; // empty: no info line of the manager
};

class Transition : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(Transition, FromTriggerAndConditionsGiveTheStateTheCallsAndTheLogLine)
{
    const auto& c = GetParam();
    CalendarFlow flow;
    // A row with nullptr holds an empty std::function, and calling that would throw.
    if (c.arrange)
        c.arrange(flow);
    flow.make();
    flow.clock.runUntilIdle();
    // Forced only where the start has not led there by itself. With nothing arranged a flow
    // already begins in choosingService, so rows from that state use the one the manager chose,
    // while a row from doneNoCalendar is put there by hand.
    if (flow.state() != c.from)
        flow.manager->setCalendarAuthState(c.from);
    // The start and the forced state may have left calls and log lines behind. Clearing both makes
    // the expectations below speak of the trigger alone.
    flow.calls->clear();
    flow.log->clear();
    c.trigger(flow);
    // Runs what the trigger queued without letting the timed follow-ups come due: extensionPresent
    // still expects authSucceededAndNoExtensionsNeeded here, although three seconds later that
    // state gives way to doneSignedIn.
    flow.clock.runUntilIdle();
    EXPECT_EQ(name(flow.state()), name(c.to));
    expectOnlyFlagOf(*flow.manager);
    EXPECT_EQ(*flow.calls, c.calls);
    const auto infos = flow.log->count(foundation::LogLevel::info);
    // A given line has to be among the captured info lines, and others may stand beside it. An
    // empty one is stricter: nothing at all may have been logged at info level since the log was
    // cleared.
    if (*c.logLine) {
        EXPECT_TRUE(flow.log->contains(foundation::LogLevel::info, c.logLine)) << c.logLine;
    } else {
        EXPECT_EQ(infos, 0u);
    }
}

// The rows are built before there is a flow to act on, so the operation is kept as a member
// pointer and called on the flow's manager when the trigger runs.
auto click(void (CalendarAuthUIManager::*operation)())
{
    return [operation](CalendarFlow& flow) { ((*flow.manager).*operation)(); };
}
// Like click, with the service stored beside the operation and passed to it when the trigger runs.
auto withService(void (CalendarAuthUIManager::*operation)(CalendarService), CalendarService service)
{
    return [operation, service](CalendarFlow& flow) { ((*flow.manager).*operation)(service); };
}
// The optional keeps two answers apart: none is the choice to connect no calendar and leads to
// advisingHowToReenableCalendar, whereas nullopt means nothing was chosen and leaves
// choosingService as it is.
auto continueWith(std::optional<CalendarService> service)
{
    return [service](CalendarFlow& flow) { flow.manager->onClickServiceSelectionContinue(service); };
}
// Fits both as arrange and as trigger: connectOutlookUndetermined starts with the feature on,
// while integrationTurnsOnWithOutlook turns it on under a running manager.
void integrationOn(CalendarFlow& flow)
{
    flow.features.set(AppOwnerFeature::office365CalendarIntegration, true);
}

using M = CalendarAuthUIManager;

// Several rows fix a rule from both sides: onClickRemindMeLater works in choosingService but not
// in doneNoCalendar, and a Google failure counts in waitingForGoogleAuthCallback but not in
// waitingForO365AuthCallback. With the integration feature on, connecting Outlook or Office 365
// depends on eligibility: while it is undetermined the manager asks for it, eligible connects
// MicrosoftOffice365, and notEligible connects MicrosoftOutlook. A disconnect appears in the calls
// as "connect none", because it goes through the same operation as a connect.
INSTANTIATE_TEST_SUITE_P(
    CalendarAuthUIManager, Transition,
    ::testing::Values(
        TransitionCase{"remindMeLater",
                       nullptr,
                       State::choosingService,
                       click(&M::onClickRemindMeLater),
                       State::remindMeLater,
                       {},
                       ""},
        TransitionCase{"remindMeLaterOnlyWhileChoosing",
                       nullptr,
                       State::doneNoCalendar,
                       click(&M::onClickRemindMeLater),
                       State::doneNoCalendar,
                       {},
                       ""},
        TransitionCase{"reminderConnect",
                       nullptr,
                       State::remindMeLater,
                       click(&M::onClickReminderConnect),
                       State::choosingService,
                       {},
                       ""},
        TransitionCase{"continueGoogle",
                       nullptr,
                       State::choosingService,
                       continueWith(CalendarService::GoogleCalendar),
                       State::waitingForGoogleAuthCallback,
                       {"connect GoogleCalendar"},
                       "continue service selection of GoogleCalendar"},
        TransitionCase{"continueNone",
                       nullptr,
                       State::choosingService,
                       continueWith(CalendarService::none),
                       State::advisingHowToReenableCalendar,
                       {},
                       "no service selected"},
        TransitionCase{"continueWithoutChoice",
                       nullptr,
                       State::choosingService,
                       continueWith(std::nullopt),
                       State::choosingService,
                       {},
                       ""},
        TransitionCase{"continueOutsideSelection",
                       nullptr,
                       State::remindMeLater,
                       continueWith(CalendarService::GoogleCalendar),
                       State::remindMeLater,
                       {},
                       ""},
        TransitionCase{"continueOutlookWithoutIntegration",
                       nullptr,
                       State::choosingService,
                       continueWith(CalendarService::MicrosoftOutlook),
                       State::fetchingMeetings,
                       {"connect MicrosoftOutlook"},
                       "O365 calendar integration is not feature enabled."},
        TransitionCase{"connectGoogleFromAnyState",
                       nullptr,
                       State::doneNoCalendar,
                       withService(&M::onClickConnect, CalendarService::GoogleCalendar),
                       State::waitingForGoogleAuthCallback,
                       {"connect GoogleCalendar"},
                       "connect GoogleCalendar"},
        TransitionCase{"connectNoneIsIgnored",
                       nullptr,
                       State::remindMeLater,
                       withService(&M::onClickConnect, CalendarService::none),
                       State::remindMeLater,
                       {},
                       ""},
        TransitionCase{"connectOutlookUndetermined",
                       integrationOn,
                       State::doneNoCalendar,
                       withService(&M::onClickConnect, CalendarService::MicrosoftOutlook),
                       State::determiningO365Eligibility,
                       {"determineEligibility"},
                       "connect MicrosoftOutlook"},
        TransitionCase{"connectOutlookEligible",
                       [](CalendarFlow& f) {
                           // Eligibility is known before the click, so the sign-in starts without
                           // a determineEligibility call; compare connectOutlookUndetermined,
                           // where that is the one call made. The log line names MicrosoftOutlook
                           // although the click passed MicrosoftOffice365.
                           integrationOn(f);
                           f.o365->eligibilityState->setValue(O365EligibilityState::eligible);
                       },
                       State::doneNoCalendar,
                       withService(&M::onClickConnect, CalendarService::MicrosoftOffice365),
                       State::waitingForO365AuthCallback,
                       {"connect MicrosoftOffice365"},
                       "connect MicrosoftOutlook"},
        TransitionCase{"connectOutlookNotEligibleNeedsNoNetwork",
                       [](CalendarFlow& f) {
                           // With the answer already known to be notEligible there is nothing left
                           // to ask over the network, so Outlook is connected even though the
                           // network is down.
                           integrationOn(f);
                           f.o365->eligibilityState->setValue(O365EligibilityState::notEligible);
                           f.network->available = false;
                       },
                       State::doneNoCalendar,
                       withService(&M::onClickConnect, CalendarService::MicrosoftOutlook),
                       State::fetchingMeetings,
                       {"connect MicrosoftOutlook"},
                       "connect MicrosoftOutlook"},
        TransitionCase{"connectOutlookOffline",
                       [](CalendarFlow& f) {
                           // Eligibility is left as the fake starts, still to be determined.
                           // Finding that out needs the network, so the click ends in networkError
                           // and the empty call list shows that the question was not even put.
                           integrationOn(f);
                           f.network->available = false;
                       },
                       State::doneNoCalendar,
                       withService(&M::onClickConnect, CalendarService::MicrosoftOutlook),
                       State::networkError,
                       {},
                       "connect MicrosoftOutlook"},
        TransitionCase{"disconnect",
                       nullptr,
                       State::doneSignedIn,
                       withService(&M::onClickDisconnect, CalendarService::MicrosoftOffice365),
                       State::doneNoCalendar,
                       {"connect none"},
                       "disconnect MicrosoftOffice365"},
        TransitionCase{"disconnectNoneIsIgnored",
                       nullptr,
                       State::doneSignedIn,
                       withService(&M::onClickDisconnect, CalendarService::none),
                       State::doneSignedIn,
                       {},
                       ""},
        TransitionCase{"googleSignInFails",
                       nullptr,
                       State::waitingForGoogleAuthCallback,
                       [](CalendarFlow& f) { f.google->failed->setValue(true); },
                       State::googleAuthFailed,
                       {},
                       ""},
        TransitionCase{"googleFailureOutsideItsWait",
                       nullptr,
                       State::waitingForO365AuthCallback,
                       [](CalendarFlow& f) { f.google->failed->setValue(true); },
                       State::waitingForO365AuthCallback,
                       {},
                       ""},
        TransitionCase{"o365SignInFails",
                       nullptr,
                       State::waitingForO365AuthCallback,
                       [](CalendarFlow& f) { f.o365->failed->setValue(true); },
                       State::o365AuthFailed,
                       {},
                       ""},
        TransitionCase{"tryGoogleAgain",
                       nullptr,
                       State::googleAuthFailed,
                       click(&M::onClickTryAgainGoogleCalendar),
                       State::waitingForGoogleAuthCallback,
                       {"connect GoogleCalendar"},
                       ""},
        TransitionCase{"tryO365Again",
                       nullptr,
                       State::o365AuthFailed,
                       click(&M::onClickTryAgainO365Calendar),
                       State::waitingForO365AuthCallback,
                       {"connect MicrosoftOffice365"},
                       ""},
        TransitionCase{"failureCancel",
                       nullptr,
                       State::o365AuthFailed,
                       click(&M::onClickFailureDialogCancel),
                       State::advisingHowToReenableCalendar,
                       {},
                       ""},
        TransitionCase{"adviceGoBack",
                       nullptr,
                       State::advisingHowToReenableCalendar,
                       click(&M::onClickReenableAdviceGoBack),
                       State::choosingService,
                       {},
                       ""},
        TransitionCase{"adviceGotIt",
                       nullptr,
                       State::advisingHowToReenableCalendar,
                       click(&M::onClickReenableAdviceGotIt),
                       State::doneNoCalendar,
                       {},
                       ""},
        TransitionCase{"googleConnects",
                       nullptr,
                       State::waitingForGoogleAuthCallback,
                       [](CalendarFlow& f) { f.auth->service->setValue(CalendarService::GoogleCalendar); },
                       State::waitingForGoogleExtensionInstallationStatusCallback,
                       {},
                       ""},
        TransitionCase{
            "extensionMissing",
            nullptr,
            State::waitingForGoogleExtensionInstallationStatusCallback,
            [](CalendarFlow& f) { f.manager->onGoogleCalendarExtensionInstallationStatus(false, true, "x"); },
            State::authSucceededAndGoogleCalendarExtensionNeeded,
            {},
            ""},
        TransitionCase{
            "extensionPresent",
            nullptr,
            State::waitingForGoogleExtensionInstallationStatusCallback,
            [](CalendarFlow& f) { f.manager->onGoogleCalendarExtensionInstallationStatus(true, true, "x"); },
            State::authSucceededAndNoExtensionsNeeded,
            {},
            ""},
        TransitionCase{
            "extensionReportOutsideItsWait",
            nullptr,
            State::doneNoCalendar,
            [](CalendarFlow& f) { f.manager->onGoogleCalendarExtensionInstallationStatus(false, true, "x"); },
            State::doneNoCalendar,
            {},
            ""},
        TransitionCase{
            "o365Connects",
            nullptr,
            State::waitingForO365AuthCallback,
            [](CalendarFlow& f) { f.auth->service->setValue(CalendarService::MicrosoftOffice365); },
            State::fetchingMeetings,
            {},
            ""},
        TransitionCase{
            "eligibilityTurnsEligible",
            integrationOn,
            State::determiningO365Eligibility,
            [](CalendarFlow& f) { f.o365->eligibilityState->setValue(O365EligibilityState::eligible); },
            State::waitingForO365AuthCallback,
            {"connect MicrosoftOffice365"},
            ""},
        TransitionCase{
            "eligibilityTurnsNotEligible",
            integrationOn,
            State::determiningO365Eligibility,
            [](CalendarFlow& f) { f.o365->eligibilityState->setValue(O365EligibilityState::notEligible); },
            State::fetchingMeetings,
            {"connect MicrosoftOutlook"},
            ""},
        TransitionCase{"outlookNotRunning",
                       [](CalendarFlow& f) { f.auth->service->setValue(CalendarService::MicrosoftOutlook); },
                       State::fetchingMeetings,
                       [](CalendarFlow& f) {
                           // The error is in place before load(), so the finished load already
                           // meets it. An Outlook that is not running also loses its connection,
                           // hence "connect none"; launching it connects it again.
                           f.outlookMeetings->currentError->setValue(
                               OutlookMeetingManagerV2Error::outlookNotRunning);
                           f.upcoming->load();
                       },
                       State::outlookLaunchNeeded,
                       {"connect none"},
                       ""},
        TransitionCase{"outlookNotAllowed",
                       [](CalendarFlow& f) { f.auth->service->setValue(CalendarService::MicrosoftOutlook); },
                       State::fetchingMeetings,
                       [](CalendarFlow& f) {
                           // Here the connection is kept: no call is expected, unlike the
                           // outlookNotRunning row. The user is coached about the permission while
                           // Outlook stays the chosen calendar.
                           f.outlookMeetings->currentError->setValue(
                               OutlookMeetingManagerV2Error::notAllowedToControlOutlook);
                           f.upcoming->load();
                       },
                       State::outlookAuthFailed,
                       {},
                       ""},
        TransitionCase{"anOutlookErrorDoesNotSpeakForAnotherCalendar",
                       [](CalendarFlow& f) {
                           // The row connects no calendar, so the Outlook error has no bearing on
                           // the load, which counts as a success. The two rows above connect
                           // MicrosoftOutlook first, and there the error decides.
                           f.outlookMeetings->currentError->setValue(
                               OutlookMeetingManagerV2Error::outlookNotRunning);
                       },
                       State::fetchingMeetings,
                       [](CalendarFlow& f) { f.upcoming->load(); },
                       State::authSucceededAndNoExtensionsNeeded,
                       {},
                       ""},
        TransitionCase{"launchOutlookCancel",
                       nullptr,
                       State::outlookLaunchNeeded,
                       click(&M::onClickLaunchOutlookPromptCancel),
                       State::advisingHowToReenableCalendar,
                       {},
                       ""},
        TransitionCase{
            "launchOutlookFails",
            [](CalendarFlow& f) { f.outlookClient->launchError = common::OutlookErrorV2::notInstalled; },
            State::outlookLaunchNeeded,
            [](CalendarFlow& f) {
                // The click itself leads to fetchingMeetings, and the failed launch brings the
                // prompt back. As the row begins and ends in the same state, the way through shows
                // in the expected "connect none".
                f.manager->onClickLaunchOutlook();
                // The failure arrives some time after the click, so the clock runs until the state
                // moves on. Should it not move, the comparison with outlookLaunchNeeded in the
                // test body fails.
                f.clock.runUntil([&f] { return f.state() != State::fetchingMeetings; });
            },
            State::outlookLaunchNeeded,
            {"connect none"},
            ""},
        TransitionCase{"permissionPreferences",
                       nullptr,
                       State::outlookAuthFailed,
                       click(&M::onClickOutlookPermissionOpenPreferences),
                       State::outlookAuthFailed,
                       {"openPrivacyPane 3"},
                       ""},
        TransitionCase{"permissionCancel",
                       nullptr,
                       State::outlookAuthFailed,
                       click(&M::onClickOutlookPermissionCancel),
                       State::doneSignedIn,
                       {},
                       ""},
        TransitionCase{"showCoaching",
                       nullptr,
                       State::doneSignedIn,
                       click(&M::showOutlookPermissionCoaching),
                       State::outlookAuthFailed,
                       {},
                       ""},
        TransitionCase{"connectionLost",
                       nullptr,
                       State::doneSignedIn,
                       [](CalendarFlow& f) { f.o365->lost->setValue(true); },
                       State::o365Disconnected,
                       {},
                       ""},
        TransitionCase{"signOutDuringASignIn",
                       nullptr,
                       State::waitingForGoogleAuthCallback,
                       [](CalendarFlow& f) { f.session->signedInFlag->setValue(false); },
                       State::notStarted,
                       {},
                       ""},
        TransitionCase{"importTurnsOffWithGoogle",
                       [](CalendarFlow& f) { f.auth->service->setValue(CalendarService::GoogleCalendar); },
                       State::doneSignedIn,
                       [](CalendarFlow& f) { f.features.set(AppOwnerFeature::calendarImport, false); },
                       State::doneNoCalendar,
                       {"connect none"},
                       "disconnect GoogleCalendar"},
        // The owner's features first read off while they load, then on.
        TransitionCase{"importLoadsOffThenOnWithNothingConnected",
                       [](CalendarFlow& f) { f.features.set(AppOwnerFeature::calendarImport, false); },
                       State::notStarted,
                       [](CalendarFlow& f) { f.features.set(AppOwnerFeature::calendarImport, true); },
                       State::choosingService,
                       {},
                       ""},
        TransitionCase{"importLoadsOffWithACalendarFromTheLastRun",
                       [](CalendarFlow& f) {
                           // The row is about the feature turning on: calls made during the start
                           // are cleared beforehand, and the change must cause none of its own and
                           // leave doneSignedIn standing.
                           f.features.set(AppOwnerFeature::calendarImport, false);
                           f.auth->service->setValue(CalendarService::GoogleCalendar);
                       },
                       State::doneSignedIn,
                       [](CalendarFlow& f) { f.features.set(AppOwnerFeature::calendarImport, true); },
                       State::doneSignedIn,
                       {},
                       ""},
        TransitionCase{"importTurnsOffWithNothingConnected",
                       nullptr,
                       State::choosingService,
                       [](CalendarFlow& f) { f.features.set(AppOwnerFeature::calendarImport, false); },
                       State::notStarted,
                       {},
                       ""},
        TransitionCase{"integrationTurnsOnWithOutlook",
                       [](CalendarFlow& f) { f.auth->service->setValue(CalendarService::MicrosoftOutlook); },
                       State::doneSignedIn,
                       integrationOn,
                       State::determiningO365Migration,
                       {"determineEligibility"},
                       ""},
        TransitionCase{
            "migrationEligible",
            [](CalendarFlow& f) { f.auth->service->setValue(CalendarService::MicrosoftOutlook); },
            State::determiningO365Migration,
            [](CalendarFlow& f) { f.o365->eligibilityState->setValue(O365EligibilityState::eligible); },
            State::o365MigrationFromOutlookNeeded,
            {"connect none"},
            "disconnect MicrosoftOutlook"},
        TransitionCase{
            "migrationNotEligible",
            [](CalendarFlow& f) { f.auth->service->setValue(CalendarService::MicrosoftOutlook); },
            State::determiningO365Migration,
            [](CalendarFlow& f) { f.o365->eligibilityState->setValue(O365EligibilityState::notEligible); },
            State::doneSignedIn,
            {},
            ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// ---- Timed steps on the test clock ----

TEST(CalendarAuthUIManager, TheSuccessDialogStaysThreeSecondsUnlessSomethingReplacesIt)
{
    // Each round has a fresh flow. Without a disconnect the dialog still stands at 2999 ms and
    // gives way to doneSignedIn at 3000. With a disconnect at 2999 ms, the timer comes due one
    // millisecond later in a state that is no longer its own, and it must not turn doneNoCalendar
    // into doneSignedIn.
    for (bool disconnectInBetween : {false, true}) {
        CalendarFlow flow;
        flow.make();
        // Set by hand to skip the Google sign-in. The report on the next line counts only in this
        // state; the row extensionReportOutsideItsWait shows it ignored in another.
        flow.manager->setCalendarAuthState(State::waitingForGoogleExtensionInstallationStatusCallback);
        flow.manager->onGoogleCalendarExtensionInstallationStatus(true, true, "agent");
        EXPECT_EQ(flow.state(), State::authSucceededAndNoExtensionsNeeded);
        flow.clock.advance(2999);
        EXPECT_EQ(flow.state(), State::authSucceededAndNoExtensionsNeeded);
        if (disconnectInBetween)
            flow.manager->onClickDisconnect(CalendarService::GoogleCalendar);
        flow.clock.advance(1);
        EXPECT_EQ(flow.state(), disconnectInBetween ? State::doneNoCalendar : State::doneSignedIn)
            << "disconnect in between: " << disconnectInBetween;
    }
}

TEST(CalendarAuthUIManager, WithoutAnExtensionReportTheConnectionCountsAfterFiveSeconds)
{
    // The wait for a report is bounded. Without one the connection is taken as complete at 5000 ms
    // and passes through the success dialog, so doneSignedIn comes at 8000 ms: 5000 for the report
    // and 3000 for the dialog.
    CalendarFlow flow;
    flow.make();
    flow.manager->setCalendarAuthState(State::waitingForGoogleAuthCallback);
    // The connection has to arrive while the manager waits for the sign-in. This change, not the
    // state set by hand above, opens the wait that is timed below.
    flow.auth->service->setValue(CalendarService::GoogleCalendar);
    flow.clock.advance(4999);
    EXPECT_EQ(flow.state(), State::waitingForGoogleExtensionInstallationStatusCallback);
    flow.clock.advance(1);
    EXPECT_EQ(flow.state(), State::authSucceededAndNoExtensionsNeeded);
    // A report after the limit changes nothing.
    flow.manager->onGoogleCalendarExtensionInstallationStatus(false, true, "late");
    // The late report says that the extension is missing, which within the limit would have led to
    // the installation prompt.
    EXPECT_EQ(flow.state(), State::authSucceededAndNoExtensionsNeeded);
    flow.clock.advance(3000);
    EXPECT_EQ(flow.state(), State::doneSignedIn);
}

TEST(CalendarAuthUIManager, TheInstallPromptOpensTheStorePageAndFinishes)
{
    CalendarFlow flow;
    flow.make();
    flow.manager->setCalendarAuthState(State::authSucceededAndGoogleCalendarExtensionNeeded);
    flow.manager->onClickInstallGoogleCalendarExtension();
    // The click ends the flow at once, with no wait to see whether the extension gets installed.
    // The comparison below also requires that exactly one address was opened.
    EXPECT_EQ(flow.state(), State::doneSignedIn);
    EXPECT_EQ(flow.workspace->openedStrings(),
              Strings{std::string(CalendarAuthUIManager::ChromeGoogleCalendarExtensionInstallationUrl)});
    // The timer of the waiting state finds it left and does nothing.
    flow.clock.advance(6000);
    EXPECT_EQ(flow.state(), State::doneSignedIn);
}

// One run of the Office 365 sequence: the two features that choose between pitch and success, an
// optional disconnect, and the states expected at two moments counted from the sign-in.
struct O365Sequence {
    bool pitch;
    bool integration;
    std::optional<int> disconnectAt; // ms after the sign-in succeeded
    State at1500;
    State at3000;
};

TEST(CalendarAuthUIManager, TheOffice365SequenceFetchesThenPitchesOrSucceedsAndADisconnectInBetweenStands)
{
    // The pitch needs both features: the first two rows have one each and end in success, the
    // third has both and still shows o365AddPitchIn at 3000 ms. The success state seen at 1500 ms
    // is gone by 3000, so it lasts less than the three seconds it gets after a Google connection.
    // The last two rows disconnect before and after the 1500 ms mark, and the steps still pending
    // must not overwrite doneNoCalendar.
    const O365Sequence cases[] = {
        {false, true, std::nullopt, State::authSucceededAndNoExtensionsNeeded, State::doneSignedIn},
        {true, false, std::nullopt, State::authSucceededAndNoExtensionsNeeded, State::doneSignedIn},
        {true, true, std::nullopt, State::o365AddPitchIn, State::o365AddPitchIn},
        {false, true, 1000, State::doneNoCalendar, State::doneNoCalendar},
        {false, true, 2000, State::authSucceededAndNoExtensionsNeeded, State::doneNoCalendar},
    };
    for (const auto& c : cases) {
        CalendarFlow flow;
        flow.features.set(AppOwnerFeature::office365AddInPitch, c.pitch);
        flow.features.set(AppOwnerFeature::office365CalendarIntegration, c.integration);
        // Made after the features are set, so that the manager starts with the row's combination
        // instead of seeing it as a change.
        flow.make();
        flow.manager->setCalendarAuthState(State::waitingForO365AuthCallback);
        flow.auth->service->setValue(CalendarService::MicrosoftOffice365);
        // Read before the clock moves: the connection sets o365AuthSucceeded directly, while the
        // fetch starts only when queued work gets its turn.
        EXPECT_EQ(flow.state(), State::o365AuthSucceeded);
        flow.clock.runUntilIdle();
        EXPECT_EQ(flow.state(), State::fetchingMeetings) << "on the next turn";
        // Meetings that finish loading meanwhile leave the timed sequence in charge.
        flow.upcoming->load();
        // For Outlook a finished load does end this state, as
        // OutlookWithoutIntegrationLoadsThenSucceeds shows. Here the sequence runs by time alone.
        EXPECT_EQ(flow.state(), State::fetchingMeetings);
        int elapsed = 0;
        // Moves to a time counted from the sign-in and makes the disconnect on the way. With
        // disconnectAt 2000, advanceTo(1500) just advances by 1500; advanceTo(3000) then advances
        // by 500, disconnects, and advances by the remaining 1000.
        auto advanceTo = [&](int ms) {
            // Comparing with elapsed keeps the disconnect to a single time. With disconnectAt 1000
            // it happens during advanceTo(1500); in advanceTo(3000) 1000 is no longer above the
            // elapsed 1500, so it is not repeated.
            if (c.disconnectAt && *c.disconnectAt > elapsed && *c.disconnectAt <= ms) {
                flow.clock.advance(*c.disconnectAt - elapsed);
                flow.manager->onClickDisconnect(CalendarService::MicrosoftOffice365);
                elapsed = *c.disconnectAt;
            }
            flow.clock.advance(ms - elapsed);
            elapsed = ms;
        };
        advanceTo(1500);
        EXPECT_EQ(name(flow.state()), name(c.at1500)) << c.pitch << c.integration;
        advanceTo(3000);
        EXPECT_EQ(name(flow.state()), name(c.at3000)) << c.pitch << c.integration;
    }
}

TEST(CalendarAuthUIManager, TheNetworkErrorEndsAfterThreeSecondsUnlessAClickMovedOn)
{
    // The error appears at 0 ms and ends at 3000, reached here as 1000 plus 2000. A click on
    // Google at 1000 ms leaves the error state, and the timer still to come must not pull
    // waitingForGoogleAuthCallback over to doneNoCalendar. That click goes ahead although the fake
    // network is still down.
    for (bool clickInBetween : {false, true}) {
        CalendarFlow flow;
        flow.features.set(AppOwnerFeature::office365CalendarIntegration, true);
        flow.network->available = false;
        flow.make();
        flow.manager->onClickConnect(CalendarService::MicrosoftOutlook);
        EXPECT_EQ(flow.state(), State::networkError);
        flow.clock.advance(1000);
        if (clickInBetween)
            flow.manager->onClickConnect(CalendarService::GoogleCalendar);
        flow.clock.advance(2000);
        EXPECT_EQ(flow.state(), clickInBetween ? State::waitingForGoogleAuthCallback : State::doneNoCalendar);
    }
}

TEST(CalendarAuthUIManager, OutlookWithoutIntegrationLoadsThenSucceeds)
{
    // CalendarFlow leaves the integration feature off, so choosing Outlook connects it directly,
    // without a question about eligibility.
    CalendarFlow flow;
    flow.make();
    flow.manager->setCalendarAuthState(State::choosingService);
    flow.manager->onClickServiceSelectionContinue(CalendarService::MicrosoftOutlook);
    EXPECT_EQ(flow.state(), State::fetchingMeetings);
    // outlookNotRunning and notAllowedToControlOutlook lead to prompts of their own in the table
    // above; this error does not hold the flow up once the load arrives.
    flow.outlookMeetings->currentError->setValue(OutlookMeetingManagerV2Error::outlookNotInstalled);
    flow.upcoming->load();
    EXPECT_EQ(flow.state(), State::authSucceededAndNoExtensionsNeeded) << "the fifth error counts as a load";
    flow.clock.advance(3000);
    EXPECT_EQ(flow.state(), State::doneSignedIn);
}

TEST(CalendarAuthUIManager, LaunchingOutlookReconnectsItOnceItRuns)
{
    // The click moves to fetchingMeetings at once, while the connection follows later on the
    // clock. No launchError is set on the fake client, in contrast to the row launchOutlookFails.
    CalendarFlow flow;
    flow.make();
    flow.manager->setCalendarAuthState(State::outlookLaunchNeeded);
    flow.manager->onClickLaunchOutlook();
    EXPECT_EQ(flow.state(), State::fetchingMeetings);
    // Time runs until the first call appears instead of for a fixed span, so the test does not
    // depend on how long the manager takes to connect. If no call comes, the assertion ends the
    // test here.
    ASSERT_TRUE(flow.clock.runUntil([&] { return !flow.calls->empty(); }));
    EXPECT_EQ(*flow.calls, Strings{"connect MicrosoftOutlook"});
}

TEST(CalendarAuthUIManager, ThePermissionCheckRunsOnceAfterABurstOfActivationsAndEndsTheCoaching)
{
    // What the permission check answers and where the coaching then ends: a granted permission
    // leads to the success state, notDetermined to doneSignedIn, and a refusal, with the error
    // denied or with none, leaves outlookAuthFailed in place.
    struct Case {
        bool permitted;
        std::optional<common::OutlookErrorV2> error;
        State expected;
    };
    for (const auto& c : {Case{true, std::nullopt, State::authSucceededAndNoExtensionsNeeded},
                          Case{false, common::OutlookErrorV2::notDetermined, State::doneSignedIn},
                          Case{false, common::OutlookErrorV2::denied, State::outlookAuthFailed},
                          Case{false, std::nullopt, State::outlookAuthFailed}}) {
        CalendarFlow flow;
        flow.auth->service->setValue(CalendarService::MicrosoftOutlook);
        flow.outlookClient->permitted = c.permitted;
        flow.outlookClient->permissionError = c.error;
        flow.make();
        // Lets work scheduled by the start run before the calls are cleared, so that the one
        // checkPermission counted below belongs to the burst.
        flow.clock.advance(100);
        flow.manager->showOutlookPermissionCoaching();
        flow.calls->clear();
        // Three returns to the active application, 10 ms apart. The value is already true, so it
        // has to go down first for each return to be a real change.
        for (int i = 0; i < 3; ++i) {
            flow.application->active->setValue(false);
            flow.application->active->setValue(true);
            flow.clock.advance(10);
        }
        // By the end of this pause the shared check has run. The success dialog's three seconds
        // are far from over, so the permitted case is still seen in its success state.
        flow.clock.advance(100);
        EXPECT_EQ(*flow.calls, Strings{"checkPermission"});
        EXPECT_EQ(name(flow.state()), name(c.expected));
        // The coaching is also reported to analytics, and its event must be the first one of the
        // flow.
        EXPECT_EQ(flow.analytics->events.front(), "MacOSOutlookCoaching");
    }
}

TEST(CalendarAuthUIManager, TheSelectionComesAndGoesWithItsConditions)
{
    // choosingService stands while its conditions hold: ready, signed in and no calendar
    // connected. The test changes them one after another and reads the state without moving the
    // clock, so the manager has to react within the change itself.
    CalendarFlow flow;
    flow.ready->setValue(false);
    flow.make();
    EXPECT_EQ(flow.state(), State::notStarted);
    flow.ready->setValue(true);
    EXPECT_EQ(flow.state(), State::choosingService);
    flow.session->signedInFlag->setValue(false);
    EXPECT_EQ(flow.state(), State::notStarted);
    flow.session->signedInFlag->setValue(true);
    EXPECT_EQ(flow.state(), State::choosingService);
    // No sign-in was being waited for, so this connection does not start the steps that follow
    // one, unlike the row googleConnects.
    flow.auth->service->setValue(CalendarService::MicrosoftOutlook);
    EXPECT_EQ(flow.state(), State::notStarted) << "a connected calendar withdraws the selection";
}

TEST(CalendarAuthUIManager, TheRememberedChoicesFollowEveryStateAndSignOutClearsThem)
{
    // The remembered flags follow the state and not a particular click: remindMeLater sets one,
    // doneNoCalendar sets the other and takes the reminder back. Signing out clears whichever is
    // set.
    CalendarFlow flow;
    flow.make();
    flow.manager->onClickRemindMeLater();
    EXPECT_TRUE(flow.auth->remembersRemindMeLater);
    EXPECT_FALSE(flow.auth->remembersNoCalendar);
    // Three clicks lead from remindMeLater through choosingService and
    // advisingHowToReenableCalendar to doneNoCalendar. The flags are looked at only at the end of
    // that path.
    flow.manager->onClickReminderConnect();
    flow.manager->onClickServiceSelectionContinue(CalendarService::none);
    flow.manager->onClickReenableAdviceGotIt();
    EXPECT_FALSE(flow.auth->remembersRemindMeLater);
    EXPECT_TRUE(flow.auth->remembersNoCalendar);
    // A dialog that writes the state itself counts the same.
    flow.manager->setCalendarAuthState(State::remindMeLater);
    EXPECT_TRUE(flow.auth->remembersRemindMeLater);
    flow.session->signedInFlag->setValue(false);
    EXPECT_EQ(flow.state(), State::notStarted);
    EXPECT_FALSE(flow.auth->remembersRemindMeLater);
    EXPECT_FALSE(flow.auth->remembersNoCalendar);
}

TEST(CalendarAuthUIManager, TheImportFlagIsIgnoredWhileSignedOut)
{
    // With a signed-in user the same change disconnects Google, as the row
    // importTurnsOffWithGoogle shows. Signed out, it must leave both the state and the connection
    // alone.
    CalendarFlow flow;
    flow.session->signedInFlag->setValue(false);
    flow.auth->service->setValue(CalendarService::GoogleCalendar);
    flow.make();
    flow.features.set(AppOwnerFeature::calendarImport, false);
    // The connected calendar gave doneSignedIn at the start even without a signed-in user, and the
    // feature turning off has not moved it.
    EXPECT_EQ(flow.state(), State::doneSignedIn);
    EXPECT_EQ(*flow.calls, Strings{});
    EXPECT_FALSE(flow.manager->isCalendarImportEnabled()->value()) << "never set while signed out";
}

TEST(CalendarAuthUIManager, ALostOffice365ConnectionAtStartShowsItsDialog)
{
    // The loss is already there when the manager is made, so the present value has to be read and
    // not just later changes; the row connectionLost covers the change.
    CalendarFlow flow;
    flow.o365->lost->setValue(true);
    flow.make();
    EXPECT_EQ(flow.state(), State::o365Disconnected);
}

TEST(CalendarAuthUIManager, NothingRunsOnceTheManagerIsGone)
{
    CalendarFlow flow;
    flow.make();
    // The waiting state and the report after it leave the manager in the middle of its timed steps
    // when it is destroyed.
    flow.manager->setCalendarAuthState(State::waitingForGoogleExtensionInstallationStatusCallback);
    flow.manager->onGoogleCalendarExtensionInstallationStatus(true, false, "agent");
    std::weak_ptr<CalendarAuthUIManager> weak = flow.manager;
    flow.manager.reset();
    // The flow held the test's last strong reference, so an expired weak pointer shows that no
    // timer or subscription was keeping the manager alive.
    EXPECT_TRUE(weak.expired());
    flow.clock.advance(6000);
    // The 6000 ms outlast both the five-second report limit and the three-second dialog. A timer
    // that still fires has to find the manager gone and call no service.
    EXPECT_EQ(*flow.calls, Strings{});
}
