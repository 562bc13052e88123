/*
 * Tests the manager that turns the app's join request into a join of the core and does the work
 * around it: audio mode, recent meetings, crash report labels, analytics and the join delay. A
 * call to joinMeeting() ends up in the fake core's list of joins, and the test then plays the
 * core's part by reporting success, triggering a failure or moving the meeting state. The delay
 * manager is not among the services; it is found through the core's meeting container, which some
 * tests take away. Mode changes sent after the request are recorded by the core, and whether one
 * is expected depends on how far the join has come.
 */
#include "app/join/ZelkMeetingJoinManager.h"

#include "JoinFakes.h"
#include "app/join/MeetingStartSources.h"
#include "app/services/CrashReportFacade.h"
#include "frameworks/api/ScheduledMeetingService.h"
#include "frameworks/basecore/Cluster.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/support/JoinFlowFakes.h"
#include "tests/app/support/SessionFakes.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using app::AudioSelectionPreference;
using app::ZelkJoinMode;
using clientcore::ClientJoinMode;
using clientcore::MeetingState;
using jointest::stored;

class ZelkMeetingJoinManagerTest : public ::testing::Test {
protected:
    ZelkMeetingJoinManagerTest()
    {
        // The session is only prepared here. The core does not show it until succeed() publishes
        // it.
        session->meetingContainer = meetingContainer;
        session->meetingGuid = "meeting-guid";
        session->participantGuid = "participant-guid";
        // Hands out the fixture's own delay, so the calls made through the container can be read
        // from the member.
        meetingContainer->registerService<app::JoinDelayManagerProtocol>(
            [this](basecore::Resolver&) { return delay; });
        // This is the manager's way to the delay. A test that resets it acts out a core without a
        // meeting.
        core->container = meetingContainer;
        app::ZelkMeetingJoinManager::Services services;
        services.meetingJoinManager = core;
        services.audioSelectionPreferenceManager = preference;
        services.outOfMeetingMuteManager = mute;
        services.updateManager = updates;
        services.recentMeetingManager = recents;
        services.crashReportFacade = crashReports;
        services.defaults = defaults;
        services.applicationState = applicationState;
        services.analytics = analytics;
        // Created last, once the container is in place. The member is also declared last, so it is
        // destroyed before the fakes it was given.
        manager = app::ZelkMeetingJoinManager::create(std::move(services));
    }

    // The fields are filled by position, so a change in their order in the struct has to be
    // followed here. The last one, 42, arrives at the core as the meeting enterprise ID.
    app::ZelkJoinInformation request(ZelkJoinMode mode = ZelkJoinMode::useAudioPreference)
    {
        return {std::string("Standup"),
                std::string("100200300"),
                std::string("4321"),
                std::string("Tess"),
                cluster,
                mode,
                app::MeetingStartSources::meetingID(),
                42};
    }
    // The core reports success of its latest join.
    void succeed()
    {
        // The session has to be published before the completion runs, because the work done on
        // success reads the meeting's details from it.
        core->session->setValue(session);
        // Answers the newest join the core received. At least one must have been received, as
        // back() on an empty list is undefined.
        core->joins.back().completion();
    }

    foundation::TestClock clock;
    basecore::Cluster cluster = basecore::Cluster::fromCluster(basecore::KnownClusterType::production);
    std::shared_ptr<apptest::FakeMeetingJoinManager> core =
        std::make_shared<apptest::FakeMeetingJoinManager>();
    std::shared_ptr<apptest::FakeMeetingSession> session = std::make_shared<apptest::FakeMeetingSession>();
    std::shared_ptr<basecore::Container> meetingContainer = basecore::Container::create();
    std::shared_ptr<apptest::FakeJoinDelay> delay = std::make_shared<apptest::FakeJoinDelay>();
    std::shared_ptr<jointest::FakeAudioPreference> preference =
        std::make_shared<jointest::FakeAudioPreference>();
    std::shared_ptr<jointest::FakeOutOfMeetingMute> mute = std::make_shared<jointest::FakeOutOfMeetingMute>();
    std::shared_ptr<jointest::FakeUpdateManager> updates = std::make_shared<jointest::FakeUpdateManager>();
    std::shared_ptr<jointest::FakeRecentMeetings> recents = std::make_shared<jointest::FakeRecentMeetings>();
    // Never started: it keeps the keys and writes nothing.
    foundation::CrashReporter crashReporter{std::filesystem::temp_directory_path() / "unused-crash-reports"};
    std::shared_ptr<app::CrashReportFacade> crashReports =
        std::make_shared<app::CrashReportFacade>(crashReporter);
    std::shared_ptr<basecore::DefaultsStore> defaults = apptest::freshDefaults();
    std::shared_ptr<jointest::FakeApplicationState> applicationState =
        std::make_shared<jointest::FakeApplicationState>();
    std::shared_ptr<jointest::RecordingAnalytics> analytics =
        std::make_shared<jointest::RecordingAnalytics>();
    std::shared_ptr<app::ZelkMeetingJoinManager> manager;
};

TEST_F(ZelkMeetingJoinManagerTest, TheRequestedModeAndThePreferenceGiveTheCoresJoinMode)
{
    struct Case {
        ZelkJoinMode requested;
        AudioSelectionPreference preference;
        ClientJoinMode expected;
    };
    // A mode asked for by name wins over the preference: a request for phone stays phone although
    // the preference says computer. Only useAudioPreference looks at the preference, and there
    // both ask and unasked leave the mode undetermined.
    const std::vector<Case> cases = {
        {ZelkJoinMode::undetermined, AudioSelectionPreference::computer, ClientJoinMode::undetermined},
        {ZelkJoinMode::computer, AudioSelectionPreference::phone, ClientJoinMode::computer},
        {ZelkJoinMode::phone, AudioSelectionPreference::computer, ClientJoinMode::phone},
        {ZelkJoinMode::screenShareOnly, AudioSelectionPreference::phone, ClientJoinMode::screenShareOnly},
        {ZelkJoinMode::roomSystem, AudioSelectionPreference::ask, ClientJoinMode::roomSystem},
        {ZelkJoinMode::useAudioPreference, AudioSelectionPreference::computer, ClientJoinMode::computer},
        {ZelkJoinMode::useAudioPreference, AudioSelectionPreference::phone, ClientJoinMode::phone},
        {ZelkJoinMode::useAudioPreference, AudioSelectionPreference::ask, ClientJoinMode::undetermined},
        {ZelkJoinMode::useAudioPreference, AudioSelectionPreference::unasked, ClientJoinMode::undetermined},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(app::rawValue(c.requested)) + " with " +
                     std::string(app::rawValue(c.preference)));
        preference->preference->setValue(c.preference);
        // Only the audio mute is set, so the two checks on the mute states would catch them being
        // exchanged.
        mute->audio->setValue(true);
        manager->joinMeeting(request(c.requested), {});
        const auto& sent = core->joins.back().information;
        EXPECT_EQ(sent.clientJoinMode, c.expected);
        // The rest of the request is passed on as asked, with the pre-meeting mute states.
        EXPECT_EQ(sent.meetingID, "100200300");
        EXPECT_EQ(sent.passcode, "4321");
        EXPECT_EQ(sent.name, "Tess");
        EXPECT_EQ(sent.meetingTitle, "Standup");
        EXPECT_EQ(sent.source, app::MeetingStartSources::meetingID());
        EXPECT_EQ(sent.meetingEnterpriseID, 42);
        EXPECT_EQ(sent.maxBandwidth, std::nullopt);
        EXPECT_TRUE(sent.audioMuted);
        EXPECT_FALSE(sent.videoMuted);
    }
}

TEST_F(ZelkMeetingJoinManagerTest, RawValuesOfTheJoinModesConvertBothWays)
{
    // Takes every listed mode to its text and back, so two modes sharing a text would fail for one
    // of them.
    for (auto mode : {ZelkJoinMode::useAudioPreference, ZelkJoinMode::undetermined, ZelkJoinMode::computer,
                      ZelkJoinMode::phone, ZelkJoinMode::screenShareOnly, ZelkJoinMode::roomSystem})
        EXPECT_EQ(app::zelkJoinModeFromRawValue(app::rawValue(mode)), mode);
    EXPECT_EQ(app::rawValue(ZelkJoinMode::useAudioPreference), "useAudioPreference");
    // The conversion is case-sensitive, and a text that fits no mode gives no value instead of a
    // default.
    EXPECT_EQ(app::zelkJoinModeFromRawValue("Computer"), std::nullopt);
    EXPECT_EQ(app::zelkJoinModeFromRawValue(""), std::nullopt);
}

TEST_F(ZelkMeetingJoinManagerTest, APendingForcedUpdateRefusesTheJoin)
{
    testsupport::LogCapture log;
    // An accepted join with a mode and a skip of its own comes first, so the test can show that
    // the refused join disturbs neither.
    manager->joinMeeting(request(ZelkJoinMode::phone), {});
    manager->skipJoinDelay();
    updates->forced->setValue(true);
    bool completed = false;
    manager->joinMeeting(request(ZelkJoinMode::computer), [&] { completed = true; });
    EXPECT_EQ(core->joins.size(), 1u) << "the core is not asked";
    EXPECT_EQ(updates->installRequests, 1);
    EXPECT_TRUE(log.contains(foundation::LogLevel::warning,
                             "Aborted joining meeting because a forced update is available."));
    // The join before it keeps its queued mode and its skip mark.
    preference->preference->setValue(AudioSelectionPreference::computer);
    // The preference is now computer and the refused request also asked for computer, yet phone is
    // sent: the queued mode is still that of the first join.
    EXPECT_EQ(core->joinModeChanges, (std::vector<ClientJoinMode>{ClientJoinMode::phone}));
    updates->forced->setValue(false);
    // Answers the first join, since the refused one never entered the core's list. That is why the
    // second caller's completion stays uncalled.
    succeed();
    EXPECT_FALSE(completed);
    // The refusal comes before the point where a new request would clear the skip mark; otherwise
    // this would be a start.
    EXPECT_EQ(delay->calls, (std::vector<std::string>{"skip"}));
}

TEST_F(ZelkMeetingJoinManagerTest, TheQueuedModeFollowsThePreferenceUntilSuccessAndSurvivesAFailure)
{
    manager->joinMeeting(request(), {});
    // The request left the mode to the preference, so the queued mode is worked out again on the
    // change and sent to the core.
    preference->preference->setValue(AudioSelectionPreference::phone);
    EXPECT_EQ(core->joinModeChanges, (std::vector<ClientJoinMode>{ClientJoinMode::phone}));
    // The caller's completion is empty here, so the manager must cope with that when the core
    // reports success.
    succeed();
    preference->preference->setValue(AudioSelectionPreference::computer);
    EXPECT_EQ(core->joinModeChanges.size(), 1u) << "after success the meeting is left alone";

    // A failed join (the core never answers) leaves its mode queued until the next join replaces it.
    core->joinModeChanges.clear();
    manager->joinMeeting(request(ZelkJoinMode::screenShareOnly), {});
    core->joinEvents.joinFailed.trigger(clientcore::MeetingJoinFailureReason::meetingLocked);
    preference->preference->setValue(AudioSelectionPreference::ask);
    // A preference change sends the queued mode again, but a mode asked for by name does not
    // follow the preference: it stays screenShareOnly although the preference is now ask.
    EXPECT_EQ(core->joinModeChanges, (std::vector<ClientJoinMode>{ClientJoinMode::screenShareOnly}));
    manager->joinMeeting(request(ZelkJoinMode::useAudioPreference), {});
    preference->preference->setValue(AudioSelectionPreference::phone);
    // The new join has taken the place of the failed one, so the change is answered with the
    // preference once more.
    EXPECT_EQ(core->joinModeChanges.back(), ClientJoinMode::phone);
}

TEST_F(ZelkMeetingJoinManagerTest, AJoinHeldAfterItsSuccessFollowsThePreferenceUntilTheMeetingIsEntered)
{
    // A link's join in a fresh home: the core has the meeting but holds it while the first-run dialogs
    // are answered; the prompt's answer decides how the meeting connects audio.
    manager->joinMeeting(request(), {});
    // The joining state at the time of success is what marks the meeting as held. Without it
    // success ends the following of the preference, as in the test before this one.
    core->state->setValue(MeetingState::joining);
    succeed();
    preference->preference->setValue(AudioSelectionPreference::computer);
    EXPECT_EQ(core->joinModeChanges, (std::vector<ClientJoinMode>{ClientJoinMode::computer}));
    // Entering the meeting drops the queued mode, so the next preference change sends nothing.
    core->state->setValue(MeetingState::inMeeting);
    preference->preference->setValue(AudioSelectionPreference::phone);
    EXPECT_EQ(core->joinModeChanges.size(), 1u) << "the meeting entered is left alone";

    // A join that asked for a mode of its own keeps it through the hold.
    core->state->setValue(MeetingState::idle);
    core->joinModeChanges.clear();
    manager->joinMeeting(request(ZelkJoinMode::screenShareOnly), {});
    core->state->setValue(MeetingState::joining);
    succeed();
    preference->preference->setValue(AudioSelectionPreference::computer);
    // The preference change still makes the manager send a mode, but it is the one the request
    // named and not computer.
    EXPECT_EQ(core->joinModeChanges, (std::vector<ClientJoinMode>{ClientJoinMode::screenShareOnly}));
}

TEST_F(ZelkMeetingJoinManagerTest, SuccessRecordsTheMeetingLabelsCrashReportsAndStartsOrSkipsTheDelay)
{
    struct Case {
        const char* name;
        // A skip made before joinMeeting() belongs to no join, and the request clears it; one made
        // after the request holds until success.
        bool skipBefore;
        bool skipAfter;
        // Without a width there is no window event, even though the height is always set below.
        std::optional<double> width;
        const char* expectedDelayCall;
        bool windowEvent;
    };
    // The two skip cases differ only in the order of the calls. Skip then request gives "start";
    // request then skip gives "skip".
    const std::vector<Case> cases = {
        {"plain join", false, false, 1280.0, "start", true},
        {"skipped right after the request", false, true, 1280.0, "skip", true},
        {"a skip before the request is cleared by it", true, false, 1280.0, "start", true},
        {"no window size", false, false, std::nullopt, "start", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorders are shared by all cases, and the checks below compare whole lists, so each
        // case begins with empty ones.
        delay->calls.clear();
        analytics->events.clear();
        recents->added.clear();
        applicationState->width = c.width;
        applicationState->height = 720.5;
        if (c.skipBefore)
            manager->skipJoinDelay();
        int completions = 0;
        manager->joinMeeting(request(), [&] { ++completions; });
        if (c.skipAfter)
            manager->skipJoinDelay();
        succeed();
        EXPECT_EQ(completions, 1);
        // One call in total: success either starts the delay or skips it, never both.
        EXPECT_EQ(delay->calls, (std::vector<std::string>{c.expectedDelayCall}));
        EXPECT_EQ(recents->added, (std::vector<jointest::FakeRecentMeetings::Entry>{
                                      {"100200300", "4321", cluster, "Standup"}}));
        EXPECT_EQ(crashReports->customKey("Meeting GUID"), "meeting-guid");
        EXPECT_EQ(crashReports->customKey("Participant GUID"), "participant-guid");
        const std::vector<std::string> windowEvent = {
            "windowSizeOnMeetingJoin app_window_width=1280.0 app_window_height=720.5"};
        // Sizes are written with a decimal point even when whole, so 1280 appears as 1280.0.
        EXPECT_EQ(analytics->events, c.windowEvent ? windowEvent : std::vector<std::string>{});
    }
}

TEST_F(ZelkMeetingJoinManagerTest, AMissingTitleAndIDAreRecordedFromTheScheduledMeetingOrEmpty)
{
    auto scheduled = std::make_shared<api::ScheduledMeeting>();
    scheduled->title = "Planning";
    struct Case {
        std::shared_ptr<const api::ScheduledMeeting> scheduled;
        std::string title;
    };
    for (const auto& c : std::vector<Case>{{scheduled, "Planning"}, {nullptr, ""}}) {
        recents->added.clear();
        // Set before the join succeeds, since the title is looked up in the session at that point.
        session->scheduled = c.scheduled;
        auto information = request();
        // With no title in the request, the scheduled meeting's title is used, here "Planning";
        // with no scheduled meeting either, the title is empty. The meeting ID and passcode are
        // recorded as empty in both cases.
        information.meetingTitle.reset();
        information.meetingID.reset();
        information.passcode.reset();
        manager->joinMeeting(information, {});
        succeed();
        ASSERT_EQ(recents->added.size(), 1u);
        EXPECT_EQ(recents->added[0].title, c.title);
        EXPECT_EQ(recents->added[0].meetingID, "");
        EXPECT_EQ(recents->added[0].passcode, "");
    }
}

TEST_F(ZelkMeetingJoinManagerTest, AMeetingEndClearsTheLabelsTwoSecondsLaterAndNotesTheFirstLeaving)
{
    manager->joinMeeting(request(), {});
    succeed();
    core->state->setValue(MeetingState::inMeeting);
    // Going from inMeeting to idle is what counts as the end of a meeting, and it starts the two
    // seconds.
    core->state->setValue(MeetingState::idle);
    EXPECT_TRUE(defaults->boolForKey("firstTimeLeavingMeeting"));
    // A join that succeeds within the two seconds has its new labels cleared too.
    clock.advance(1500);
    manager->joinMeeting(request(), {});
    succeed();
    EXPECT_EQ(crashReports->customKey("Meeting GUID"), "meeting-guid");
    // Counted from the end of the meeting this is 1500 + 499 = 1999 ms, so the labels still stand.
    // The next millisecond clears them, only 500 ms after the second join set them, because that
    // join does not stop the pending clearing.
    clock.advance(499);
    EXPECT_EQ(crashReports->customKey("Meeting GUID"), "meeting-guid");
    clock.advance(1);
    EXPECT_EQ(crashReports->customKey("Meeting GUID"), "");
    EXPECT_EQ(crashReports->customKey("Participant GUID"), "");
}

TEST_F(ZelkMeetingJoinManagerTest, EscalationsEndTheDelayOnSuccessAndPassFailuresOn)
{
    int succeeded = 0;
    std::vector<std::optional<clientcore::MeetingJoinFailureReason>> failures;
    // Collects the reasons in order and as given, so a failure without a reason must arrive as no
    // value and not be replaced by some default.
    auto onFail = [&](std::optional<clientcore::MeetingJoinFailureReason> reason) {
        failures.push_back(reason);
    };
    manager->escalateToModerator(
        "9876", [&] { ++succeeded; }, onFail);
    manager->escalateToModeratorWithUserToken([&] { ++succeeded; }, onFail);
    ASSERT_EQ(core->escalations.size(), 2u);
    EXPECT_EQ(core->escalations[0].passcode, "9876");
    // Escalating with the user's token sends no passcode, which is how the core's record tells the
    // two ways apart.
    EXPECT_EQ(core->escalations[1].passcode, std::nullopt);

    // A failed escalation leaves the delay running; the check for no calls comes before the first
    // success for that reason.
    core->escalations[0].onFail(clientcore::MeetingJoinFailureReason::invalidPasscode);
    core->escalations[1].onFail(std::nullopt);
    EXPECT_EQ(failures, (std::vector<std::optional<clientcore::MeetingJoinFailureReason>>{
                            clientcore::MeetingJoinFailureReason::invalidPasscode, std::nullopt}));
    EXPECT_TRUE(delay->calls.empty());

    core->escalations[0].onSucceed();
    EXPECT_EQ(succeeded, 1);
    // Success ends the delay as well as telling the caller.
    EXPECT_EQ(delay->calls, (std::vector<std::string>{"skip"}));
    // Without a meeting container the caller still hears of the success.
    core->container.reset();
    core->escalations[1].onSucceed();
    EXPECT_EQ(succeeded, 2);
}

TEST_F(ZelkMeetingJoinManagerTest, TheModeratorArrivingEndsTheDelayOnlyOnAChangeToTrue)
{
    core->moderator->setValue(true);
    EXPECT_EQ(delay->calls, (std::vector<std::string>{"skip"}));
    // The moderator leaving is also a change of the property, but it must not touch the delay, so
    // the count stays at one.
    core->moderator->setValue(false);
    EXPECT_EQ(delay->calls.size(), 1u);
    // The container goes while the property is false, so the next change to true is a real arrival
    // that finds no delay to end.
    core->container.reset();
    core->moderator->setValue(true);
    EXPECT_EQ(delay->calls.size(), 1u) << "no meeting container, nothing to end";
}

TEST_F(ZelkMeetingJoinManagerTest, ACompletionAfterTheManagerIsGoneStillReachesTheCaller)
{
    int completions = 0;
    manager->joinMeeting(request(), [&] { ++completions; });
    // Gives up the fixture's hold on the manager while the core still keeps the completion. That
    // completion must not rely on the manager being alive: it passes the success to the caller and
    // leaves out the recent meeting and the delay.
    manager.reset();
    succeed();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(recents->added.empty());
    EXPECT_TRUE(delay->calls.empty());
}

} // namespace
