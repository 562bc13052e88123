/*
 * Tests the join screen shown before a user's first meeting with audio and video, using a fake
 * core that the tests drive by hand. A join runs through states and a before-joining event; from
 * these the first-join manager judges whether this is a first join, and the screen manager shows
 * the screen and registers a hold condition with the core. Pressing the button saves the user's
 * choices and records the first join in the defaults store, which ends the screen for later joins.
 * The defaults, the fakes and the list of analytics events are shared by both managers within a
 * test.
 */
#include "app/join/FirstTimeMeetingJoinManager.h"
#include "app/join/MeetingStartSources.h"
#include "app/join/UltimateJoinScreenUIManager.h"

#include "JoinFakes.h"
#include "app/services/OutOfMeetingDialogUIManagerProtocol.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/support/DialogChainFakes.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using clientcore::JoinMode;
using clientcore::MeetingState;
using jointest::stored;
using Mode = JoinMode::Case;

// All four getters return one property, so setting blocking switches every one of these signals
// together.
class FakeDialogChain final : public apptest::QuietDialogChain {
public:
    std::shared_ptr<const talvo::Property<bool>> blockingFTUEInProgress() const override { return blocking; }
    std::shared_ptr<const talvo::Property<bool>> blockingUsableUI() const override { return blocking; }
    std::shared_ptr<const talvo::Property<bool>> showDashboardMuteFTUE() const override { return blocking; }
    std::shared_ptr<const talvo::Property<bool>> showVideoAudioPreferenceReminder() const override
    {
        return blocking;
    }
    std::shared_ptr<talvo::StoredProperty<bool>> blocking = stored(false);
};

// Gives each caller an empty store of its own, so a first join recorded in one test can't make the
// next test's user an experienced one.
std::shared_ptr<basecore::DefaultsStore> freshDefaults()
{
    static std::atomic<int> counter{0};
    auto store =
        basecore::DefaultsStore::forSuite("com.corvananet.Zelk.firstjointest" + std::to_string(++counter));
    // The counter starts again with each run of the program, so a suite name can come back with
    // values saved by an earlier run; removing the domain clears them.
    store->removePersistentDomain(store->userDefaults()->suiteName());
    return store;
}

class FirstJoinTest : public ::testing::Test {
protected:
    // Called by the tests and not by the fixture's constructor, so that a test can first fill the
    // defaults or set a blocking dialog. The first-join manager is built first because the screen
    // manager takes it as an argument.
    void make()
    {
        firstJoin =
            std::make_shared<app::FirstTimeMeetingJoinManager>(core, defaults, mute, preference, analytics);
        ultimate = app::UltimateJoinScreenUIManager::create(core, firstJoin, analytics, dialogs);
    }
    // The core's road of a join up to the point where it waits for the meeting.
    void beginJoin(std::optional<clientcore::MeetingStartSource> source, Mode mode = Mode::allCapabilities)
    {
        // The order matters: the mode and the source have to be known before the state becomes
        // joining, because the tests expect the screen's decision to stand right after this method
        // returns.
        core->state->setValue(MeetingState::preparingJoin);
        core->joinMode->setValue(JoinMode(mode));
        clientcore::JoinInformation information;
        information.source = std::move(source);
        core->joinEvents.beforeJoining.trigger(information);
        core->state->setValue(MeetingState::joining);
    }
    bool showing() const { return ultimate->isShowingUltimateJoinScreen()->value(); }

    std::shared_ptr<apptest::FakeMeetingJoinManager> core =
        std::make_shared<apptest::FakeMeetingJoinManager>();
    std::shared_ptr<basecore::DefaultsStore> defaults = freshDefaults();
    std::shared_ptr<jointest::FakeOutOfMeetingMute> mute = std::make_shared<jointest::FakeOutOfMeetingMute>();
    std::shared_ptr<jointest::FakeAudioPreference> preference =
        std::make_shared<jointest::FakeAudioPreference>();
    std::shared_ptr<jointest::RecordingAnalytics> analytics =
        std::make_shared<jointest::RecordingAnalytics>();
    std::shared_ptr<FakeDialogChain> dialogs = std::make_shared<FakeDialogChain>();
    std::shared_ptr<app::FirstTimeMeetingJoinManager> firstJoin;
    std::shared_ptr<app::UltimateJoinScreenUIManager> ultimate;
};

TEST_F(FirstJoinTest, TheScreenShowsForAFirstJoinWithAudioAndVideoFromOutsideTheDashboard)
{
    struct Case {
        const char* name;
        std::optional<clientcore::MeetingStartSource> source;
        Mode mode;
        bool shown;
    };
    // The source and the mode each can rule the screen out: the join form and recent meetings do
    // so even with all capabilities, and screen share only does so even for a meeting link. A
    // missing source counts as a join from outside the dashboard.
    const std::vector<Case> cases = {
        {"meeting link", app::MeetingStartSources::protocolLaunch(), Mode::allCapabilities, true},
        {"menu-bar helper", app::MeetingStartSources::menuletPersonalMeeting(), Mode::allCapabilities, true},
        {"no source", std::nullopt, Mode::allCapabilities, true},
        {"phone join with a preview", app::MeetingStartSources::protocolLaunch(), Mode::phone, true},
        {"join form", app::MeetingStartSources::meetingID(), Mode::allCapabilities, false},
        {"recent meeting", app::MeetingStartSources::recent(), Mode::allCapabilities, false},
        {"screen share only", app::MeetingStartSources::protocolLaunch(), Mode::screenShareOnly, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The core outlives the rows, so its state and mode are put back before new managers are
        // built on it. The shared defaults need no reset: no row presses the button or enters the
        // meeting, so no first join is recorded.
        core->state->setValue(MeetingState::idle);
        core->joinMode->setValue(std::nullopt);
        make();
        beginJoin(c.source, c.mode);
        EXPECT_EQ(showing(), c.shown);
        // The core is held short of the meeting exactly while the screen asks.
        ASSERT_EQ(core->holdConditions.size(), 1u);
        EXPECT_EQ(core->holdConditions[0]->value(), c.shown);
        // Releasing the screen manager must take its hold condition back from the core. Otherwise
        // the next row would find two conditions and the core could stay held by a screen that no
        // longer exists.
        ultimate.reset();
        EXPECT_TRUE(core->holdConditions.empty());
    }
}

TEST_F(FirstJoinTest, PressingJoinMeetingNowRecordsTheFirstJoinOnce)
{
    make();
    // Audio is changed from its start value and video is left alone, so the checks below can tell
    // that each choice was saved to its own default.
    mute->audio->setValue(true);
    preference->preference->setValue(app::AudioSelectionPreference::computer);
    beginJoin(app::MeetingStartSources::protocolLaunch());
    ASSERT_TRUE(showing());
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"ultimateJoinScreenShown"}));

    ultimate->ultimateJoinScreenDone();
    EXPECT_FALSE(showing());
    EXPECT_TRUE(mute->defaultAudio->value()) << "the pre-meeting choices became the saved defaults";
    EXPECT_FALSE(mute->defaultVideo->value());
    EXPECT_TRUE(firstJoin->hasUserEverJoinedAMeetingWithAudioVideoCapabilitiesBefore()->value());
    // Read from the store itself, so the record is known to be saved and not just held in the
    // manager's property.
    EXPECT_TRUE(defaults->boolForKey("HasUserEverJoinedAMeetingWithAudioVideoCapabilitiesBefore"));
    core->state->setValue(MeetingState::inMeeting);
    // The whole list is compared after the meeting was entered, so a second record of the same
    // first join would show up as an extra event.
    EXPECT_EQ(analytics->events,
              (std::vector<std::string>{"ultimateJoinScreenShown",
                                        "userSavedInitialMutePreferences audio_mute_preference=true "
                                        "video_mute_preference=false audio_selection_preference=computer",
                                        "ultimateJoinButtonClicked"}));

    // The next first-time-looking join is no first join any more.
    beginJoin(app::MeetingStartSources::protocolLaunch());
    EXPECT_FALSE(showing());
}

TEST_F(FirstJoinTest, AUserOfAnEarlierVersionHasJoinedBefore)
{
    // A different key from the one written by the test above. It is set before make() so that the
    // managers are built with it in place.
    defaults->set(foundation::PropertyValue(true), "HasEverJoinedAMeeting");
    make();
    beginJoin(app::MeetingStartSources::protocolLaunch());
    EXPECT_FALSE(showing());
    core->state->setValue(MeetingState::inMeeting);
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(FirstJoinTest, EnteringAMeetingWithoutCapabilitiesRecordsNothing)
{
    make();
    // Screen share only has neither audio nor video, so entering this meeting must leave the flag
    // false.
    beginJoin(app::MeetingStartSources::meetingID(), Mode::screenShareOnly);
    core->state->setValue(MeetingState::inMeeting);
    EXPECT_FALSE(firstJoin->hasUserEverJoinedAMeetingWithAudioVideoCapabilitiesBefore()->value());
    core->joinMode->setValue(JoinMode(Mode::allCapabilities));
    core->state->setValue(MeetingState::idle);
    // The join form shows no screen, yet entering with all capabilities still records the join:
    // the record doesn't depend on the button being pressed.
    beginJoin(app::MeetingStartSources::meetingID());
    core->state->setValue(MeetingState::inMeeting);
    EXPECT_TRUE(firstJoin->hasUserEverJoinedAMeetingWithAudioVideoCapabilitiesBefore()->value());
}

TEST_F(FirstJoinTest, ABlockingFirstTimeDialogHidesTheScreenUntilItEnds)
{
    dialogs->blocking->setValue(true);
    make();
    beginJoin(app::MeetingStartSources::protocolLaunch());
    EXPECT_FALSE(showing());
    // No "shown" event may be sent while the dialog covers the screen; it comes once, when the
    // screen really appears.
    EXPECT_TRUE(analytics->events.empty());
    dialogs->blocking->setValue(false);
    EXPECT_TRUE(showing());
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"ultimateJoinScreenShown"}));
}

} // namespace
