// The shared services built the way the application's container builds them at start-up, over the
// simulated service: the upcoming meetings follow the sign-in and the connected calendar.

#include "frameworks/basecore/TemporaryClusterProvider.h"
#include "frameworks/basecore/UserDefaultsSessionPersistence.h"
#include "frameworks/common/AnalyticsFactory.h"
#include "frameworks/common/AppAuthInfoSetup.h"
#include "frameworks/common/BraskMeetingManager.h"
#include "frameworks/common/BundleProtocol.h"
#include "frameworks/common/CalendarAuthManager.h"
#include "frameworks/common/CalendarMeetingManagers.h"
#include "frameworks/common/CustomBrandingMonitor.h"
#include "frameworks/common/HelperApplicationService.h"
#include "frameworks/common/InterAppCommunicationManager.h"
#include "frameworks/common/OutlookMeetingManagerV2.h"
#include "frameworks/common/PersistedUpcomingMeetingManager.h"
#include "frameworks/common/PersistenceManager.h"
#include "frameworks/common/SignInStateMonitor.h"
#include "frameworks/common/UpcomingMeetingManager.h"
#include "frameworks/common/ZelkGoogleAuthManager.h"
#include "frameworks/common/ZelkO365AuthManager.h"

#include "frameworks/api/AppAuthenticationService.h"
#include "frameworks/api/AppOwnerService.h"
#include "frameworks/api/BraskTokenRefreshHandler.h"
#include "frameworks/api/HTTPHelpers.h"
#include "frameworks/api/MeetingAuthenticationService.h"
#include "frameworks/api/ScheduledMeetingService.h"
#include "frameworks/api/UserAuthenticationService.h"
#include "frameworks/api/UserService.h"
#include "frameworks/basecore/AppOwnerFeatureManager.h"
#include "frameworks/basecore/AppOwnerManager.h"
#include "frameworks/basecore/OutOfMeetingClusterProvider.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserDefaultsSessionPersistence.h"
#include "frameworks/basecore/UserSession.h"
#include "frameworks/basecore/ZelkSessionProvider.h"
#include "frameworks/simservice/PasswordHash.h"
#include "frameworks/simservice/SimService.h"
#include "frameworks/simservice/rest/SimRESTService.h"

#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/URLProtocol.h"
#include "platform/foundation/URLSession.h"
#include "tests/support/common/MemoryKeychain.h"
#include "tests/support/common/RecordingWorkspace.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace common;

namespace {

// Builds the data both sign-in tests run against: one production cluster, one account in one
// enterprise, one scheduled meeting and three Google events. Start and end times are offsets from
// foundation::wallClockNow() at the moment of the call, so the meetings lie ahead whenever the
// tests run.
simservice::World world()
{
    using namespace simservice;
    World world;
    world.clusters.push_back(
        {ClusterKind::production, "Corvana", "https://corvana.example", "https://api.corvana.example"});
    Enterprise enterprise;
    enterprise.id = 7;
    enterprise.name = "Example";
    enterprise.branding.logoURL = "https://corvana.example/logo.png";
    world.enterprises.push_back(enterprise);
    Account ann;
    // The number 11 ties the account to its data: the scheduled meeting names it as ownerAccountID
    // and the events as accountID. In the same way enterpriseID below has to match the id 7 of the
    // enterprise above.
    ann.id = 11;
    ann.userName = "ann@example.com";
    ann.displayName = "Ann Lee";
    // Both sign-ins below send "ann-pass" for this account, so the password here and in those
    // calls has to change together.
    ann.passwordHash = PasswordHash::makeWithSalt("ann-pass", "0011", 1000);
    ann.enterpriseID = 7;
    world.accounts.push_back(ann);
    // The cast cuts the current time down to whole seconds, so a start "two hours ahead" may come
    // up to a second early. The offsets below are whole hours, far from any limit that second
    // could matter to.
    auto now = std::chrono::duration_cast<std::chrono::seconds>(foundation::wallClockNow());
    ScheduledMeeting scheduled;
    scheduled.id = "s1";
    scheduled.ownerAccountID = 11;
    scheduled.title = "Planning";
    scheduled.meetingID = "100200300";
    scheduled.start = now + std::chrono::hours(2);
    scheduled.end = now + std::chrono::hours(3);
    world.scheduledMeetings.push_back(scheduled);
    // One event object serves for all three entries, since push_back stores a copy. The account
    // and the provider carry over from one to the next; id, title, start, end and meeting ID are
    // set anew before each push.
    CalendarEvent event;
    event.id = "g1";
    event.accountID = 11;
    event.provider = simservice::CalendarProvider::google;
    event.title = "Review";
    event.start = now + std::chrono::hours(4);
    event.end = now + std::chrono::hours(5);
    event.meetingID = "400500600";
    world.calendarEvents.push_back(event);
    // The calendar is read two days ahead, as far as the schedule reaches, and no further.
    event.id = "g2";
    event.title = "Offsite planning";
    event.start = now + std::chrono::hours(40);
    event.end = now + std::chrono::hours(41);
    event.meetingID = "700800900";
    world.calendarEvents.push_back(event);
    // Two days are 48 hours: the event at 40 hours falls inside the reading window, this one at 50
    // hours outside it. Its meeting ID 800900100 must therefore be absent from the list once the
    // calendar is connected.
    event.id = "g3";
    event.title = "Next week's kickoff";
    event.start = now + std::chrono::hours(50);
    event.end = now + std::chrono::hours(51);
    event.meetingID = "800900100";
    world.calendarEvents.push_back(event);
    return world;
}

using testsupport::RecordingWorkspace;

// Reduces a list to its meeting IDs in sorted order, so the expectations don't depend on the order
// in which the sources deliver. Duplicates are kept: a meeting listed twice would make a
// comparison fail. An empty list gives an empty vector.
std::vector<std::string> idsOf(const std::vector<UpcomingMeeting>& meetings)
{
    std::vector<std::string> ids;
    for (const auto& meeting : meetings)
        ids.push_back(meeting.meetingID);
    // The IDs sort as text, not as numbers; the expected lists below are written in that order.
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

TEST(StartUpStackTest, UpcomingMeetingsFollowTheSignInAndTheConnectedCalendar)
{
    // Declared first and so destroyed last, after the services whose queued work it runs.
    foundation::TestClock clock;
    auto service = simservice::SimService::create(world());
    auto rest = simservice::SimRESTService::create(service);
    // The simulated service has to be in place before the first request, because the API services
    // and calendar managers below are built on the process-wide shared URLSession and not on a
    // session of their own.
    rest->install();
    // No helper daemon runs: its endpoint does not answer.
    auto noDaemon =
        foundation::URLProtocol::registerHandler(std::nullopt, "127.0.0.1", [](const auto& responder) {
            responder->fail(
                foundation::URLError{foundation::URLError::Code::cannotConnectToHost, std::nullopt, ""});
        });
    // The process ID keeps test processes that run side by side apart; the defaults suite and the
    // notification prefix below carry it too. Clearing the folder first drops what an earlier
    // process with the same ID may have left.
    auto folder = std::filesystem::temp_directory_path() / ("corvana-startup-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);

    // The client base.
    auto defaults =
        basecore::DefaultsStore::forSuite("com.corvananet.test.startup." + std::to_string(getpid()));
    // One session object is shared by everything that follows the sign-in. The token, user ID and
    // cluster set on it further down reach the API services through sessionProvider and
    // clusterProvider, and the managers directly.
    auto userSession = std::make_shared<basecore::UserSession>(
        defaults, std::make_shared<basecore::UserDefaultsSessionPersistence>(defaults));
    auto sessionProvider = std::make_shared<basecore::ZelkSessionProvider>(userSession, defaults);
    auto clusterProvider = std::make_shared<basecore::OutOfMeetingClusterProvider>(defaults, userSession);
    auto urlSession = foundation::URLSession::shared();

    // The REST client.
    auto userAuth =
        std::make_shared<api::UserAuthenticationService>(urlSession, sessionProvider, clusterProvider);
    auto appAuth =
        std::make_shared<api::AppAuthenticationService>(urlSession, sessionProvider, clusterProvider);
    auto meetingAuth =
        std::make_shared<api::MeetingAuthenticationService>(urlSession, sessionProvider, clusterProvider);
    // The refresh handler is built from the three authentication services, so it comes after them
    // and before the scheduled-meeting and user services, which take it as their last argument.
    auto refresh = std::make_shared<api::BraskTokenRefreshHandler>(sessionProvider, userAuth, meetingAuth,
                                                                   appAuth, clusterProvider);
    auto scheduled =
        std::make_shared<api::ScheduledMeetingService>(urlSession, sessionProvider, clusterProvider, refresh);
    auto userService =
        std::make_shared<api::UserService>(urlSession, sessionProvider, clusterProvider, refresh);
    auto appOwnerManager = basecore::AppOwnerManager::create(
        userSession, std::make_shared<api::AppOwnerService>(urlSession, sessionProvider), defaults,
        AnalyticsFactory::createInstance(SupportedAnalyticsFramework::recorder, defaults,
                                         std::make_shared<BundleWrapper>(nullptr)));
    auto appOwnerFeatures = basecore::AppOwnerFeatureManager::create(appOwnerManager);

    // The shared services, with the initialisers the application's container uses.
    foundation::DistributedNotificationCenter center;
    // Notifications of this kind pass between processes, so the prefix with the process ID keeps
    // this test from hearing, or disturbing, another run.
    auto interApp = std::make_shared<InterAppCommunicationManager>(
        center, "com.corvananet.test." + std::to_string(getpid()) + ".startup.");
    auto workspace = std::make_shared<RecordingWorkspace>();
    // The workspace is set to fail launches with the error below, so no real program is started;
    // the URLs it is asked to open collect in its opened list, which the calendar step reads.
    workspace->opensOwnURLs = true;
    workspace->launchError = foundation::ProcessLaunchError{1, "not in tests"};
    auto helpers = std::make_shared<HelperApplicationService>(urlSession);
    auto persistence = std::make_shared<PersistenceManager>(folder);
    auto persistedUpcoming = std::make_shared<PersistedUpcomingMeetingManager>(persistence);
    auto keychain = std::make_shared<testsupport::MemoryKeychain>();
    auto googleAuth = std::make_shared<calendars::GoogleAuthManager>(urlSession);
    // This same instance goes to the calendar client, the meeting source and CalendarAuthManager.
    // The callback handed to it later can thereby take effect in all three; a second instance
    // would leave some of them without the sign-in.
    auto zelkGoogle = std::make_shared<ZelkGoogleAuthManager>(googleAuth, workspace, defaults, userSession,
                                                              interApp, helpers, keychain);
    auto googleCalendar = std::make_shared<calendars::GoogleCalendarManager>(urlSession, zelkGoogle);
    auto o365Auth = std::make_shared<calendars::O365AuthManager>(urlSession);
    auto zelkO365 = std::make_shared<ZelkO365AuthManager>(
        o365Auth, workspace, defaults, userSession, interApp, userService, urlSession, helpers, keychain);
    auto o365Calendar = std::make_shared<calendars::O365CalendarManager>(urlSession, zelkO365);
    auto brask = std::make_shared<BraskMeetingManager>(scheduled, defaults);
    auto googleMeetings = std::make_shared<GoogleMeetingManager>(googleCalendar, zelkGoogle);
    auto o365Meetings = std::make_shared<O365MeetingManager>(o365Calendar, zelkO365);
    auto calendarAuth =
        CalendarAuthManager::create(defaults, zelkGoogle, zelkO365, userSession, interApp, appOwnerFeatures);
    auto outlookClient = std::make_shared<OutlookClientV2>();
    // Outlook gets the calendarAuth that UpcomingMeetingManager gets too, so both go by the same
    // connected service.
    auto outlook = std::make_shared<OutlookMeetingManagerV2>(outlookClient, calendarAuth);
    auto upcoming = UpcomingMeetingManager::create(brask, googleMeetings, o365Meetings, userSession,
                                                   persistedUpcoming, interApp, outlook, calendarAuth);
    auto signInMonitor = SignInStateMonitor::create(userSession, interApp);
    auto brandingMonitor = CustomBrandingMonitor::create(appOwnerManager, interApp);

    // Updating starts before anyone has signed in, so the later lists have to come from following
    // the session and the calendar: the test doesn't call startUpdating again.
    upcoming->startUpdating();
    clock.runUntilIdle();
    EXPECT_TRUE(upcoming->meetings()->value().empty()) << "signed out, no calendar";
    EXPECT_FALSE(upcoming->isUpdating()->value());

    // Sign in as the session manager does.
    std::optional<api::UserAuthResponse> signedIn;
    // FAIL() inside the callback returns only from the lambda. The ASSERT_TRUE after the wait is
    // what ends the test before signedIn is dereferenced.
    userAuth->authenticateWithUsername(
        "ann@example.com", "ann-pass", nullptr, [&](auto answer) { signedIn = answer; },
        [](auto) { FAIL(); });
    clock.runUntil([&] { return signedIn.has_value(); }); // the password is checked off the main thread
    ASSERT_TRUE(signedIn);
    // Token, user ID and cluster are all set before the clock runs again, so work queued on the
    // clock finds the complete session and not just a part of it.
    userSession->setUserToken(std::make_shared<basecore::ZelkUserToken>(signedIn->userToken));
    userSession->setUserID(signedIn->userID);
    userSession->setCluster(basecore::Cluster::fromCluster(basecore::KnownClusterType::production));
    clock.runUntilIdle();
    // The Google events exist in the world already, but no calendar is connected, so only the
    // scheduled meeting "s1" may appear.
    EXPECT_EQ(idsOf(upcoming->meetings()->value()), (std::vector<std::string>{"100200300"}));
    // The list was also saved: persistedUpcoming is the manager that upcoming writes through, and
    // reading it back gives the same single meeting.
    EXPECT_EQ(idsOf(persistedUpcoming->loadUpcomingMeetings()), (std::vector<std::string>{"100200300"}));

    // Connect the Google calendar through the browser; updates wait while paused.
    calendarAuth->setConnectedService(CalendarService::GoogleCalendar);
    clock.runUntilIdle();
    // An ASSERT and not an EXPECT, because opened[0] is read below and would be out of range for
    // an empty list.
    ASSERT_EQ(workspace->opened.size(), 1u);
    EXPECT_EQ(calendarAuth->connectedService()->value(), CalendarService::none)
        << "only a successful sign-in connects";
    // The pause is in force before the callback arrives, so the connection can complete while the
    // list must stand still. That tells the two effects apart.
    auto paused = std::make_shared<talvo::StoredProperty<bool>>(true);
    upcoming->addPauseCondition(paused);
    // Plays the user's consent in the browser: it takes the page the workspace was asked to open
    // and answers with the redirect that would come back to the application.
    auto redirect = rest->authorizeCalendar(workspace->opened[0], "ann@example.com");
    ASSERT_TRUE(redirect);
    // rfind with position 0 can match only at the very start of the string, so a result of 0 means
    // "begins with this prefix"; otherwise it gives npos.
    EXPECT_EQ(redirect->absoluteString().rfind("qvxb://oauth/google?", 0), 0u);
    // An answer with a state that was not handed out comes first. The genuine one after it must
    // still connect, so the wrong one may not use up the sign-in that is waiting.
    zelkGoogle->handleGoogleCallback({{"code", "forged"}, {"state", "guess"}});
    zelkGoogle->handleGoogleCallback(api::queryDictionary(*redirect));
    clock.runUntilIdle();
    EXPECT_EQ(calendarAuth->connectedService()->value(), CalendarService::GoogleCalendar);
    EXPECT_EQ(idsOf(upcoming->meetings()->value()), (std::vector<std::string>{"100200300"})) << "paused";
    // Lifting the pause is enough to bring the held-back update: the list grows from one ID to
    // three, the scheduled meeting plus the events at 4 and 40 hours.
    paused->setValue(false);
    clock.runUntilIdle();
    EXPECT_EQ(idsOf(upcoming->meetings()->value()),
              (std::vector<std::string>{"100200300", "400500600", "700800900"}));
    upcoming->removePauseCondition(paused);

    // The reset takes effect at once; the list is checked without a turn of the clock in between.
    upcoming->resetMeetings();
    EXPECT_TRUE(upcoming->meetings()->value().empty());
    // Outlook needs no browser sign-in here, so it becomes the connected service even though its
    // client reports that the program is not installed. The error shows on the Outlook manager,
    // and the update must still come to an end instead of leaving isUpdating set.
    calendarAuth->setConnectedService(CalendarService::MicrosoftOutlook);
    clock.runUntilIdle();
    EXPECT_EQ(calendarAuth->connectedService()->value(), CalendarService::MicrosoftOutlook);
    EXPECT_EQ(outlook->error()->value(), OutlookMeetingManagerV2Error::outlookNotInstalled);
    EXPECT_FALSE(upcoming->isUpdating()->value());

    // Eligibility is worked out for the signed-in user without a connected Microsoft 365 calendar;
    // the answer arrives only once the clock has run.
    zelkO365->determineEligibility();
    clock.runUntilIdle();
    EXPECT_EQ(zelkO365->eligibility()->value(), O365EligibilityState::eligible);
    // The folder and the defaults suite would outlive the process, so both are removed by the
    // names they were made with.
    std::filesystem::remove_all(folder);
    defaults->removePersistentDomain("com.corvananet.test.startup." + std::to_string(getpid()));
}

TEST(StartUpStackTest, TheShippedCredentialsAreOnesTheSimulatedServiceAccepts)
{
    foundation::TestClock clock;
    // The credentials are static state of AppAuthInfo. Resetting them first makes sure that those
    // tested come from the configure call below, and the reset at the end keeps them from reaching
    // other tests of the process.
    basecore::AppAuthInfo::resetCredentials();
    ASSERT_TRUE(AppAuthInfoSetup::configure());
    auto rest = simservice::SimRESTService::installShared();
    // No session and no cluster provider are given: a client key is exchanged before anyone signs
    // in, and each call below brings its own cluster provider.
    auto appAuth =
        std::make_shared<api::AppAuthenticationService>(foundation::URLSession::shared(), nullptr, nullptr);
    auto production = basecore::Cluster::fromCluster(basecore::KnownClusterType::production);
    // Two pairs are tried against the production cluster: its own credentials and the SSO fallback
    // ones. The service has to accept both.
    for (const auto& credentials : {production.appAuthInfo(), SSOFallbackAppAuthInfo::get(production)}) {
        // Declared inside the loop, so the answer to the first pair can't make the second one
        // pass.
        std::optional<api::AppToken> token;
        appAuth->getAppTokenWithClientKey(
            credentials.clientKey, credentials.clientSecret,
            std::make_shared<basecore::TemporaryClusterProvider>(production.serviceURL()),
            [&](api::AppToken answer) { token = answer; },
            [](auto error) { FAIL() << error->debugDescription(); });
        clock.runUntilIdle();
        // The optional says that an answer came at all; its token member, checked next, says that
        // the answer carries a token.
        ASSERT_TRUE(token);
        EXPECT_TRUE(token->token);
    }
    rest->uninstall();
    basecore::AppAuthInfo::resetCredentials();
}

// The menu-bar helper's way with the upcoming meetings: no update of their own every interval (the
// helper refreshes on its timer), and a changed list announced to the other program only while the
// running check says the application runs.
TEST(StartUpStackTest, TheHelpersUpcomingMeetingsKeepToItsTimerAndTellOnlyARunningApplication)
{
    foundation::TestClock clock;
    auto service = simservice::SimService::create(world());
    auto rest = simservice::SimRESTService::create(service);
    rest->install();
    auto noDaemon =
        foundation::URLProtocol::registerHandler(std::nullopt, "127.0.0.1", [](const auto& responder) {
            responder->fail(
                foundation::URLError{foundation::URLError::Code::cannotConnectToHost, std::nullopt, ""});
        });
    auto folder =
        std::filesystem::temp_directory_path() / ("corvana-helper-upcoming-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    // Kept in a variable because the same name is needed again at the end to remove the suite.
    const auto suite = "com.corvananet.test.helperupcoming." + std::to_string(getpid());
    auto defaults = basecore::DefaultsStore::forSuite(suite);
    auto userSession = std::make_shared<basecore::UserSession>(
        defaults, std::make_shared<basecore::UserDefaultsSessionPersistence>(defaults));
    auto sessionProvider = std::make_shared<basecore::ZelkSessionProvider>(userSession, defaults);
    auto clusterProvider = std::make_shared<basecore::OutOfMeetingClusterProvider>(defaults, userSession);
    auto urlSession = foundation::URLSession::shared();
    auto userAuth =
        std::make_shared<api::UserAuthenticationService>(urlSession, sessionProvider, clusterProvider);
    auto appAuth =
        std::make_shared<api::AppAuthenticationService>(urlSession, sessionProvider, clusterProvider);
    auto meetingAuth =
        std::make_shared<api::MeetingAuthenticationService>(urlSession, sessionProvider, clusterProvider);
    auto refresh = std::make_shared<api::BraskTokenRefreshHandler>(sessionProvider, userAuth, meetingAuth,
                                                                   appAuth, clusterProvider);
    auto scheduled =
        std::make_shared<api::ScheduledMeetingService>(urlSession, sessionProvider, clusterProvider, refresh);
    auto userService =
        std::make_shared<api::UserService>(urlSession, sessionProvider, clusterProvider, refresh);
    auto appOwnerManager = basecore::AppOwnerManager::create(
        userSession, std::make_shared<api::AppOwnerService>(urlSession, sessionProvider), defaults,
        AnalyticsFactory::createInstance(SupportedAnalyticsFramework::recorder, defaults,
                                         std::make_shared<BundleWrapper>(nullptr)));
    auto appOwnerFeatures = basecore::AppOwnerFeatureManager::create(appOwnerManager);
    foundation::DistributedNotificationCenter center;
    const auto prefix = "com.corvananet.test." + std::to_string(getpid()) + ".helperupcoming.";
    // Two managers on one center with one prefix stand for the two programs: interApp belongs to
    // the helper and otherProgram listens as the application. With differing prefixes nothing
    // would be heard, and the expectation of 0 announcements would hold for the wrong reason.
    auto interApp = std::make_shared<InterAppCommunicationManager>(center, prefix);
    auto otherProgram = std::make_shared<InterAppCommunicationManager>(center, prefix);
    auto workspace = std::make_shared<RecordingWorkspace>();
    auto helpers = std::make_shared<HelperApplicationService>(urlSession);
    auto persistence = std::make_shared<PersistenceManager>(folder);
    auto keychain = std::make_shared<testsupport::MemoryKeychain>();
    auto googleAuth = std::make_shared<calendars::GoogleAuthManager>(urlSession);
    auto zelkGoogle = std::make_shared<ZelkGoogleAuthManager>(googleAuth, workspace, defaults, userSession,
                                                              interApp, helpers, keychain);
    auto o365Auth = std::make_shared<calendars::O365AuthManager>(urlSession);
    auto zelkO365 = std::make_shared<ZelkO365AuthManager>(
        o365Auth, workspace, defaults, userSession, interApp, userService, urlSession, helpers, keychain);
    auto calendarAuth =
        CalendarAuthManager::create(defaults, zelkGoogle, zelkO365, userSession, interApp, appOwnerFeatures);
    auto upcoming = UpcomingMeetingManager::create(
        std::make_shared<BraskMeetingManager>(scheduled, defaults),
        std::make_shared<GoogleMeetingManager>(
            std::make_shared<calendars::GoogleCalendarManager>(urlSession, zelkGoogle), zelkGoogle),
        std::make_shared<O365MeetingManager>(
            std::make_shared<calendars::O365CalendarManager>(urlSession, zelkO365), zelkO365),
        userSession, std::make_shared<PersistedUpcomingMeetingManager>(persistence), interApp,
        std::make_shared<OutlookMeetingManagerV2>(std::make_shared<OutlookClientV2>(), calendarAuth),
        calendarAuth);

    int announcements = 0;
    // The handler counts through a reference, so announcements is declared before the observation
    // and outlives it.
    auto heard = otherProgram->observe(InterAppMessage::upcomingMeetingsChanged,
                                       [&](const auto&) { ++announcements; });
    int updates = 0;
    talvo::Lifetime lifetime;
    // isUpdating changes twice in an update, to true and back to false. Adding 1 only for true
    // counts each update once, at its start.
    upcoming->isUpdating()->onChange(lifetime, [&] { updates += upcoming->isUpdating()->value() ? 1 : 0; });
    bool applicationRuns = false;
    // The check captures the flag by reference, so setting applicationRuns later changes the
    // answer without registering the check again.
    upcoming->setApplicationRunningCheck([&] { return applicationRuns; });
    // Both settings are made before startUpdating, so the very first update already runs under
    // them.
    upcoming->setUpdatesPeriodically(false);
    upcoming->startUpdating();
    clock.runUntilIdle();
    EXPECT_EQ(updates, 1) << "the first update at the start";

    std::optional<api::UserAuthResponse> signedIn;
    userAuth->authenticateWithUsername(
        "ann@example.com", "ann-pass", nullptr, [&](auto answer) { signedIn = answer; },
        [](auto) { FAIL(); });
    // Waits for the answer itself: the clock may have nothing queued while the password is still
    // being checked on another thread.
    clock.runUntil([&] { return signedIn.has_value(); });
    ASSERT_TRUE(signedIn);
    userSession->setUserToken(std::make_shared<basecore::ZelkUserToken>(signedIn->userToken));
    userSession->setUserID(signedIn->userID);
    userSession->setCluster(basecore::Cluster::fromCluster(basecore::KnownClusterType::production));
    clock.runUntilIdle();
    // The sign-in still brings an update although periodic ones are off; only the repetition is
    // left to the helper's timer.
    EXPECT_EQ(idsOf(upcoming->meetings()->value()), (std::vector<std::string>{"100200300"}));
    EXPECT_EQ(announcements, 0) << "the application does not run: nobody to tell";
    // The sign-in may cause more than one update, so the count reached here is the base for the
    // comparison and not a fixed number.
    const int afterSignIn = updates;

    // Five whole intervals pass. A periodic update would have raised the count by now, so an
    // unchanged count shows that none is scheduled.
    clock.advance(std::chrono::seconds(static_cast<int>(UpcomingMeetingManager::kUpdateInterval) * 5));
    clock.runUntilIdle();
    EXPECT_EQ(updates, afterSignIn) << "no update of its own every interval";

    applicationRuns = true;
    // The list goes from one meeting to none, which is a change to tell. The count was still 0
    // after the sign-in, so the 1 awaited here comes after the flag was set.
    upcoming->resetMeetings();
    clock.runUntil([&] { return announcements == 1; });
    EXPECT_EQ(announcements, 1) << "a running application hears of the change";
    std::filesystem::remove_all(folder);
    defaults->removePersistentDomain(suite);
}
