/*
 * Tests two managers that keep audio and video choices across meetings: one for the mute states
 * outside a meeting, one for the preferred way to connect audio. Both read their starting values
 * from a defaults store, so a test writes the store first and creates the manager afterwards. The
 * mute tests then walk a fake meeting core through its states and watch values pass between the
 * manager and the meeting's own mute manager. The preference tests trigger the owner's change
 * event and answer the recorded attribute request by hand, so the time in between can be checked
 * too. Recorded requests, analytics and announcements show what happened and also what did not.
 */
#include "app/callcontrols/Mute/AudioSelectionPreferenceManager.h"
#include "app/callcontrols/Mute/OutOfMeetingMuteManager.h"

#include "app/join/MeetingStartSources.h"
#include "app/services/FirstTimeMeetingLaunchManagerProtocol.h"
#include "frameworks/basecore/AppOwner.h"
#include "frameworks/basecore/AppOwnerManager.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TentativeProperty.h"
#include "platform/foundation/PropertyValue.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/app/support/RecordingAnalytics.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace {

using app::AudioSelectionPreference;
using clientcore::MeetingState;

std::shared_ptr<basecore::DefaultsStore> freshDefaults()
{
    // Numbers the suites within one process: the first call gets a name ending in 1, the next one
    // in 2, so two stores never share values.
    static std::atomic<int> counter{0};
    auto store =
        basecore::DefaultsStore::forSuite("com.corvananet.Zelk.callcontrolstest" + std::to_string(++counter));
    // The numbering starts again in each run, so a suite may still hold values written under the
    // same name earlier.
    store->removePersistentDomain(store->userDefaults()->suiteName());
    return store;
}

class OutOfMeetingMuteManagerTest : public ::testing::Test {
protected:
    // The saved states are read while the manager is created, so a test that needs them must write
    // to defaults before calling this.
    std::shared_ptr<app::OutOfMeetingMuteManager> make()
    {
        return std::make_shared<app::OutOfMeetingMuteManager>(analytics, defaults, core);
    }
    // The core enters a meeting whose own mute manager the session's container holds.
    void enterMeeting(bool audioMuted, bool videoMuted)
    {
        // The two callbacks only note what was asked for. The meeting's state does not follow
        // until a test reports it with serviceAudioMuted(), as the service would.
        meetingMute = std::make_shared<clientcore::MuteManager>(
            audioMuted, videoMuted, [this](bool muted) { audioRequests.push_back(muted); },
            [this](bool muted) { videoRequests.push_back(muted); });
        auto container = basecore::Container::create();
        container->registerService<clientcore::MuteManagerProtocol>(
            [mute = meetingMute](basecore::Resolver&) { return mute; });
        // The order matters: the container goes into the session, the session into the core, and
        // the state changes last. Anyone reacting to inMeeting can then find the meeting's mute
        // manager.
        session->meetingContainer = container;
        core->session->setValue(session);
        core->state->setValue(MeetingState::inMeeting);
    }

    foundation::TestClock clock;
    std::shared_ptr<apptest::RecordingAnalytics> analytics = std::make_shared<apptest::RecordingAnalytics>();
    std::shared_ptr<basecore::DefaultsStore> defaults = freshDefaults();
    std::shared_ptr<apptest::FakeMeetingJoinManager> core =
        std::make_shared<apptest::FakeMeetingJoinManager>();
    std::shared_ptr<apptest::FakeMeetingSession> session = std::make_shared<apptest::FakeMeetingSession>();
    std::shared_ptr<clientcore::MuteManager> meetingMute;
    std::vector<bool> audioRequests;
    std::vector<bool> videoRequests;
};

TEST_F(OutOfMeetingMuteManagerTest, TheSavedPreferencesAreTheStartingStateAndUpdatesAreRecorded)
{
    // Only the audio choice is saved, so video shows the default, unmuted. The analytics
    // properties state the opposite sense: muted audio gives audio_on=false and unmuted video
    // gives video_on=true. Setting up these values records no event.
    defaults->set(foundation::PropertyValue(true), "SavedAudioMuteState");
    auto manager = make();
    EXPECT_TRUE(manager->audioMuted()->value());
    EXPECT_FALSE(manager->videoMuted()->value());
    EXPECT_EQ(analytics->superProperties, (std::vector<std::string>{"audio_on=false", "video_on=true"}));
    EXPECT_TRUE(analytics->events.empty());

    manager->updateAudioMuteState(true);
    EXPECT_TRUE(analytics->events.empty()) << "no change, nothing recorded";
    manager->updateAudioMuteState(false);
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"audioToggled"}));
    EXPECT_EQ(analytics->superProperties.back(), "audio_on=true");

    manager->saveDefaultVideoMuteState(true);
    EXPECT_TRUE(defaults->boolForKey("SavedVideoMuteState"));
    // Outside a meeting, saving the preference also changes the current state, and that counts as
    // a toggle. The third test shows that the change waits while a meeting is on.
    EXPECT_TRUE(manager->videoMuted()->value()) << "turning the video preference on mutes the camera at once";
    EXPECT_EQ(analytics->events.back(), "videoToggled");
}

TEST_F(OutOfMeetingMuteManagerTest, AJoinFromOutsideTheDashboardTakesTheSavedStates)
{
    struct Case {
        std::optional<clientcore::MeetingStartSource> source;
        bool audioMutedAfter;
    };
    // A protocol launch or an unknown source takes the saved state again, while a join by meeting
    // ID keeps what the user chose just before.
    const std::vector<Case> cases = {
        {app::MeetingStartSources::protocolLaunch(), true},
        {std::nullopt, true},
        {app::MeetingStartSources::meetingID(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source ? c.source->rawValue() : "no source");
        core->state->setValue(MeetingState::idle);
        defaults->set(foundation::PropertyValue(true), "SavedAudioMuteState");
        auto manager = make();
        // The manager starts muted from the saved value, and this makes the current state differ
        // from it. The result is then clear: true means the saved state was taken again, false
        // that the user's choice survived.
        manager->updateAudioMuteState(false);
        // The source is set before the state moves, so it is already known when the join begins.
        core->source->setValue(c.source);
        core->state->setValue(MeetingState::preparingJoin);
        core->state->setValue(MeetingState::joining);
        EXPECT_EQ(manager->audioMuted()->value(), c.audioMutedAfter);
    }
}

TEST_F(OutOfMeetingMuteManagerTest, InTheMeetingBothSidesFollowEachOther)
{
    auto manager = make();
    manager->updateAudioMuteState(true);
    // The manager is muted and the meeting is not, so one audio request for true goes out. Video
    // is unmuted on both sides and causes none.
    enterMeeting(false, false);
    EXPECT_EQ(audioRequests, (std::vector<bool>{true})) << "the pre-meeting choice goes into the meeting";
    EXPECT_TRUE(videoRequests.empty()) << "equal states call no setter";

    meetingMute->serviceAudioMuted(true); // the service takes the request
    // Muting before the meeting already recorded an audioToggled, so the list is emptied to count
    // only the change that comes from the meeting.
    analytics->events.clear();
    meetingMute->serviceAudioMuted(false);
    EXPECT_FALSE(manager->audioMuted()->value()) << "a mute change in the meeting comes back";
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"audioToggled"}));

    // After the meeting the bindings are gone; the saved video preference mutes the camera again.
    manager->saveDefaultVideoMuteState(true);
    EXPECT_FALSE(manager->videoMuted()->value()) << "not while in a meeting";
    // Leaving the meeting applies the video preference that was saved but held back above.
    core->state->setValue(MeetingState::idle);
    EXPECT_TRUE(manager->videoMuted()->value());
    // The earlier count is compared instead of a fixed number. Audio was last seen unmuted, so the
    // next call is a real change that a binding still in place would pass on to the old meeting.
    const auto requests = audioRequests.size();
    manager->updateAudioMuteState(true);
    EXPECT_EQ(audioRequests.size(), requests);
}

// Stands in for the owner service and never answers by itself. Each request adds one entry to
// asked and one to answers at the same index, and the test calls first for success or second for
// failure when it chooses.
class FakeAppOwner final : public basecore::AppOwnerManagerProtocol {
public:
    void setAppOwner(std::optional<std::int64_t>, const basecore::Cluster&) override {}
    void requestEnabledFeatures(std::function<void(const std::vector<std::string>&)>, Failure) override {}
    void requestAttributes(const std::vector<basecore::AttributeName>& names,
                           std::function<void(const basecore::AttributeInfo&)> onSuccess,
                           Failure onFailure) override
    {
        asked.push_back(names);
        answers.push_back({std::move(onSuccess), std::move(onFailure)});
    }
    std::shared_ptr<const talvo::Property<bool>> loading() const override { return ownerLoading; }
    std::shared_ptr<const talvo::Property<std::optional<basecore::AppOwner>>> appOwner() const override
    {
        return _owner;
    }
    const basecore::AppOwnerManagerEvents& events() const override { return ownerEvents; }

    basecore::AppOwnerManagerEvents ownerEvents;
    std::shared_ptr<talvo::StoredProperty<bool>> ownerLoading = apptest::stored(false);
    std::vector<std::vector<basecore::AttributeName>> asked;
    std::vector<std::pair<std::function<void(const basecore::AttributeInfo&)>, Failure>> answers;

private:
    // Stays empty for the whole test: the only way to it from outside is the read-only getter.
    std::shared_ptr<talvo::StoredProperty<std::optional<basecore::AppOwner>>> _owner =
        apptest::stored(std::optional<basecore::AppOwner>());
};

class FakeFirstLaunch final : public app::FirstTimeMeetingLaunchManagerProtocol {
public:
    const app::FirstTimeMeetingLaunchManagerEvents& events() const override { return _events; }
    std::shared_ptr<const talvo::Property<bool>> waitingForFirstTimeMeetingLaunch() const override
    {
        return waiting;
    }
    void waitForFirstTimeMeetingLaunch() override {}
    // Changed by the test alone, since waitForFirstTimeMeetingLaunch() above does nothing.
    std::shared_ptr<talvo::StoredProperty<bool>> waiting = apptest::stored(false);

private:
    app::FirstTimeMeetingLaunchManagerEvents _events;
};

TEST(AudioSelectionPreferenceManager, TheStoredPreferenceIsReadAndAnUnknownTextIsUnasked)
{
    struct Case {
        std::optional<std::string> stored;
        AudioSelectionPreference expected;
    };
    // Reading is exact about case: "Computer" is not recognised and counts as unasked, just like a
    // missing entry. Saving writes the lower-case "computer", which the next test reads back as a
    // valid choice.
    const std::vector<Case> cases = {{std::nullopt, AudioSelectionPreference::unasked},
                                     {"phone", AudioSelectionPreference::phone},
                                     {"ask", AudioSelectionPreference::ask},
                                     {"Computer", AudioSelectionPreference::unasked}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("nothing"));
        // A new store for each case, because the save at the end of the previous one would
        // otherwise be the value read here.
        auto defaults = freshDefaults();
        if (c.stored)
            defaults->set(foundation::PropertyValue(*c.stored), "AudioSelection");
        auto manager = app::AudioSelectionPreferenceManager::create(
            std::make_shared<FakeAppOwner>(), defaults, std::make_shared<FakeFirstLaunch>());
        EXPECT_EQ(manager->audioSelectionPreference()->value(), c.expected);
        manager->saveAudioSelectionPreference(AudioSelectionPreference::computer);
        EXPECT_EQ(defaults->string("AudioSelection"), "computer");
    }
}

TEST(AudioSelectionPreferenceManager, TheOwnersPreferenceReplacesADifferentOneAndIsAnnounced)
{
    auto owner = std::make_shared<FakeAppOwner>();
    auto firstLaunch = std::make_shared<FakeFirstLaunch>();
    auto defaults = freshDefaults();
    defaults->set(foundation::PropertyValue(std::string("computer")), "AudioSelection");
    auto manager = app::AudioSelectionPreferenceManager::create(owner, defaults, firstLaunch);
    std::vector<app::AudioSelectionPreferenceChange> announced;
    talvo::Lifetime lifetime;
    manager->events().appliedEnterprisePreference.subscribe(
        lifetime, [&](const app::AudioSelectionPreferenceChange& change) { announced.push_back(change); });

    owner->ownerEvents.appOwnerEnterpriseChanged.trigger();
    // Exactly one request also shows that creating the manager asked for nothing; the owner's
    // event did.
    ASSERT_EQ(owner->asked.size(), 1u);
    EXPECT_EQ(owner->asked[0],
              (std::vector<basecore::AttributeName>{basecore::AttributeName::audioConnectionPreference}));
    EXPECT_TRUE(manager->loading()->value()) << "while the attribute is fetched";
    basecore::AttributeInfo phone;
    phone.audioConnectionPreference = basecore::AudioConnectionPreference::phone;
    // Answering by hand is what ends the loading state. The owner's choice replaces the stored one
    // and is written to the defaults, and the announcement carries the old value first and the new
    // one second, here computer to phone.
    owner->answers[0].first(phone);
    EXPECT_FALSE(manager->loading()->value());
    EXPECT_EQ(manager->audioSelectionPreference()->value(), AudioSelectionPreference::phone);
    EXPECT_EQ(defaults->string("AudioSelection"), "phone");
    EXPECT_EQ(announced, (std::vector<app::AudioSelectionPreferenceChange>{
                             {AudioSelectionPreference::computer, AudioSelectionPreference::phone}}));

    // The same preference again, the first case, or a failure change nothing and announce nothing.
    for (auto answer : std::vector<std::optional<basecore::AudioConnectionPreference>>{
             basecore::AudioConnectionPreference::phone, basecore::AudioConnectionPreference::none,
             std::nullopt}) {
        // Each round must trigger a new request, so that back() is the one still unanswered. The
        // loop uses answers 1 to 3, and the failure after it uses answer 4.
        owner->ownerEvents.appOwnerEnterpriseChanged.trigger();
        basecore::AttributeInfo info;
        info.audioConnectionPreference = answer;
        owner->answers.back().first(info);
    }
    owner->ownerEvents.appOwnerEnterpriseChanged.trigger();
    owner->answers.back().second(std::nullopt);
    // The preference is phone throughout, so neither none nor a missing value clears what the
    // owner set before. The single announcement is still the one from the first answer.
    EXPECT_EQ(manager->audioSelectionPreference()->value(), AudioSelectionPreference::phone);
    EXPECT_EQ(announced.size(), 1u);
    // A failed request ends the loading state as well; otherwise the manager would stay loading
    // for good after an error.
    EXPECT_FALSE(manager->loading()->value());
    // No request is pending and the owner is not loading, so this flag alone turns loading on.
    firstLaunch->waiting->setValue(true);
    EXPECT_TRUE(manager->loading()->value()) << "the first meeting launch is awaited";
}

} // namespace
