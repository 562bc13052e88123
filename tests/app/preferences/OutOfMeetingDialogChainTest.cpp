/*
 * Checks which dialogs the out-of-meeting dialog manager calls for as its inputs change. Fakes
 * with settable properties stand in for the inputs, while that manager and the audio prompt
 * manager are the real classes. Chain wires them together, due() turns the manager's flags into a
 * list of names, and meet() plays a whole meeting through the join fake. Two tests run tables of
 * cases, before and after a meeting; the other two walk one chain through successive changes.
 */
#include "app/join/FirstTimeMeetingJoinManagerProtocol.h"
#include "app/preferences/AudioSelectionPreferenceUIManager.h"
#include "app/preferences/OutOfMeetingDialogUIManager.h"
#include "app/services/AudioSelectionPreferenceManagerProtocol.h"
#include "app/services/FTUEManagerProtocol.h"
#include "app/services/FirstTimeMeetingLaunchManagerProtocol.h"
#include "frameworks/clientcore/FeedbackManager.h"
#include "frameworks/clientcore/JoinMode.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "tests/app/support/MeetingCoreFakes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using app::AudioSelectionPreference;
using app::FTUELocation;
using apptest::stored;
using clientcore::FeedbackState;
using clientcore::JoinMode;
using clientcore::MeetingState;
using clientcore::PermissionsGrantStatus;

namespace {

// Hint flags that come into being on first use. The property the manager reads and the one the
// test sets are the same object per location, so a later setFTUEShown reaches a manager that
// already holds the property.
class Hints final : public app::FTUEManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<bool>> ftueShownProperty(FTUELocation location) const override
    {
        return flag(location);
    }
    void setFTUEShown(bool shown, FTUELocation location) override { flag(location)->setValue(shown); }
    std::shared_ptr<talvo::StoredProperty<bool>> flag(FTUELocation location) const
    {
        // The lookup inserts an empty slot for a new location, and the reference lets the next
        // lines fill it in place. A location nobody has set therefore reads false, as a hint not
        // yet shown.
        auto& slot = _flags[location];
        if (!slot)
            slot = stored(false);
        return slot;
    }

private:
    mutable std::map<FTUELocation, std::shared_ptr<talvo::StoredProperty<bool>>> _flags;
};

class Launch final : public app::FirstTimeMeetingLaunchManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<bool>> waitingForFirstTimeMeetingLaunch() const override
    {
        return waiting;
    }
    void waitForFirstTimeMeetingLaunch() override { waiting->setValue(true); }
    const app::FirstTimeMeetingLaunchManagerEvents& events() const override { return _events; }
    std::shared_ptr<talvo::StoredProperty<bool>> waiting = stored(false);

private:
    app::FirstTimeMeetingLaunchManagerEvents _events;
};

// One property answers both questions, so in these tests having joined with audio and video before
// and having the capabilities enabled change together.
class FirstJoin final : public app::FirstTimeMeetingJoinManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<bool>>
    hasUserEverJoinedAMeetingWithAudioVideoCapabilitiesBefore() const override
    {
        return joinedBefore;
    }
    std::shared_ptr<const talvo::Property<bool>> audioVideoCapabilitiesEnabled() const override
    {
        return joinedBefore;
    }
    void onJoinMeeting() override {}
    std::shared_ptr<talvo::StoredProperty<bool>> joinedBefore = stored(false);
};

// The saved preference and its loading flag, as the prompt manager reads them.
class Preference final : public app::AudioSelectionPreferenceManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<AudioSelectionPreference>> audioSelectionPreference() const override
    {
        return value;
    }
    std::shared_ptr<const talvo::Property<bool>> loading() const override { return loadingValue; }
    const app::AudioSelectionPreferenceManagerEvents& events() const override { return announcements; }
    void saveAudioSelectionPreference(AudioSelectionPreference preference) override
    {
        // The log is filled before the value changes, so anything that reacts to the new value
        // already finds the save recorded. Tests that set `value` directly leave the log empty.
        saved.push_back(preference);
        value->setValue(preference);
    }
    std::shared_ptr<talvo::StoredProperty<AudioSelectionPreference>> value =
        stored(AudioSelectionPreference::unasked);
    std::shared_ptr<talvo::StoredProperty<bool>> loadingValue = stored(false);
    app::AudioSelectionPreferenceManagerEvents announcements;
    std::vector<AudioSelectionPreference> saved;
};

// The survey state moves only when a test sets `value`; answering and dismissing have no effect
// here.
class Feedback final : public clientcore::FeedbackManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<FeedbackState>> state() const override { return value; }
    std::shared_ptr<const talvo::Property<bool>> askTNPS() const override { return tnps; }
    std::shared_ptr<const talvo::Property<std::optional<std::map<std::string, std::string>>>>
    tnpsQuestion() const override
    {
        return question;
    }
    void answer(int, bool, const std::string&, bool) override {}
    void dismiss() override {}
    std::shared_ptr<talvo::StoredProperty<FeedbackState>> value = stored(FeedbackState::none);
    std::shared_ptr<talvo::StoredProperty<bool>> tnps = stored(false);
    std::shared_ptr<talvo::StoredProperty<std::optional<std::map<std::string, std::string>>>> question =
        stored(std::optional<std::map<std::string, std::string>>());
};

// Only microphoneStatus() reads `mic`. The camera, accessibility and per-device getters all share
// `camera`, and a request for access neither changes a status nor runs its callback.
class Permissions final : public clientcore::PermissionManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<PermissionsGrantStatus>> microphoneStatus() const override
    {
        return mic;
    }
    std::shared_ptr<const talvo::Property<PermissionsGrantStatus>> cameraStatus() const override
    {
        return camera;
    }
    std::shared_ptr<const talvo::Property<PermissionsGrantStatus>> accessibilityStatus() const override
    {
        return camera;
    }
    std::shared_ptr<const talvo::Property<PermissionsGrantStatus>>
    status(clientcore::PermissionsDevice) const override
    {
        return camera;
    }
    void refreshPermissionStatus() override {}
    void requestAccess(clientcore::PermissionsDevice, std::function<void(PermissionsGrantStatus)>) override {}
    void openPrivacyPane(clientcore::PermissionsDevice) override {}
    bool mediaPermissionUndecided() const override { return false; }
    std::shared_ptr<const talvo::Property<bool>> permissionHintGate() const override { return gate; }
    std::shared_ptr<talvo::StoredProperty<PermissionsGrantStatus>> mic =
        stored(PermissionsGrantStatus::notDetermined);
    std::shared_ptr<talvo::StoredProperty<PermissionsGrantStatus>> camera =
        stored(PermissionsGrantStatus::notDetermined);
    std::shared_ptr<talvo::StoredProperty<bool>> gate = stored(true);
};

// The chain over its inputs, all set by the test.
struct Chain {
    std::shared_ptr<Hints> hints = std::make_shared<Hints>();
    std::shared_ptr<Launch> launch = std::make_shared<Launch>();
    std::shared_ptr<apptest::FakeMeetingJoinManager> join =
        std::make_shared<apptest::FakeMeetingJoinManager>();
    std::shared_ptr<FirstJoin> firstJoin = std::make_shared<FirstJoin>();
    std::shared_ptr<Preference> preference = std::make_shared<Preference>();
    // The real prompt manager over the fake preference: an answer given to it lands in
    // `preference->saved` and changes the preference value.
    std::shared_ptr<app::AudioSelectionPreferenceUIManager> prompt =
        std::make_shared<app::AudioSelectionPreferenceUIManager>(preference);
    std::shared_ptr<Feedback> feedback = std::make_shared<Feedback>();
    std::shared_ptr<Permissions> permissions = std::make_shared<Permissions>();
    // Must stay below its inputs. Members are initialized in declaration order, so declared
    // earlier it would be passed pointers not yet initialized. As the last member it is also
    // destroyed first, while the chain still holds its inputs.
    std::shared_ptr<app::OutOfMeetingDialogUIManager> manager = app::OutOfMeetingDialogUIManager::create(
        hints, launch, join, firstJoin, prompt, feedback, permissions);

    // The names of the dialog flags that are true, in rank order.
    std::vector<std::string> due() const
    {
        // The order of this list is the order of the result, and the tests compare whole vectors,
        // so expected names must keep it: {"spinner", "mic"} matches, {"mic", "spinner"} does not.
        // A dialog flag without an entry here is invisible to expectations built on due().
        const std::vector<std::pair<std::string, std::shared_ptr<const talvo::Property<bool>>>> flags{
            {"welcome", manager->showWelcomeDialog()},
            {"spinner", manager->showLoadingSpinnerDialog()},
            {"prompt", manager->showAudioSelectionPreferenceDialog()},
            {"preNotice", manager->showPreMeetingEnterpriseAudioPreferenceAppliedDialog()},
            {"mic", manager->showMicPermissionsFTUE()},
            {"camera", manager->showCameraPermissionsFTUE()},
            {"muteHint", manager->showDashboardMuteFTUE()},
            {"reminder", manager->showVideoAudioPreferenceReminder()},
            {"postNotice", manager->showPostMeetingEnterpriseAudioPreferenceAppliedDialog()},
            {"calendar", manager->readyToShowCalendarSelection()},
        };
        std::vector<std::string> names;
        for (const auto& [name, flag] : flags)
            if (flag->value())
                names.push_back(name);
        return names;
    }

    // A meeting with the given join mode starts and ends.
    void meet(JoinMode mode)
    {
        // The mode and the session are in place before the state becomes inMeeting, and both are
        // gone before it returns to idle. Whether the meeting had audio and video can thus be
        // learnt only while it runs, so the manager has to remember it until the end.
        join->state->setValue(MeetingState::joining);
        join->setJoinMode(mode);
        join->session->setValue(std::make_shared<apptest::FakeMeetingSession>());
        join->state->setValue(MeetingState::inMeeting);
        join->state->setValue(MeetingState::leaving);
        // As the core does: the join mode goes before the state is idle.
        join->setJoinMode(std::nullopt);
        join->session->setValue(nullptr);
        join->state->setValue(MeetingState::idle);
    }
};

using Names = std::vector<std::string>;

// Rows fill these fields by position. Several neighbours are plain bools, so swapping two of them
// still compiles and silently changes what the rows mean.
struct PreMeetingCase {
    const char* what;
    bool welcomeShown;
    AudioSelectionPreference preference;
    bool loading;
    bool waitingForLaunch;
    bool enterpriseNotice;
    PermissionsGrantStatus mic;
    PermissionsGrantStatus camera;
    bool gate;
    bool muteHintShown;
    bool joinedBefore;
    MeetingState meeting;
    Names due;
    // True in the four rows where the preference is still unasked, including the one that shows
    // the microphone step while the preference loads.
    bool blockingFTUE;
    // True in the rows where a permission step is due with the preference already answered; no row
    // expects both blocks at once.
    bool blockingUI;
};

constexpr auto undecided = PermissionsGrantStatus::notDetermined;
constexpr auto granted = PermissionsGrantStatus::granted;
constexpr auto unasked = AudioSelectionPreference::unasked;
constexpr auto computer = AudioSelectionPreference::computer;

TEST(OutOfMeetingDialogChainTest, BeforeAMeetingExactlyTheHighestRankedDialogsAreDue)
{
    // Some rows differ by few inputs, which shows what moves the chain on. With the prompt
    // answered and both permissions undecided, "mic" is due; granting the microphone gives
    // "camera"; closing the gate with both undecided skips to "muteHint". Flags can also be true
    // together: an unasked preference that is loading gives the spinner and the microphone step,
    // and one enterprise event raises both notices while the mute hint is held back.
    const std::vector<PreMeetingCase> cases{
        {"fresh installation",
         false,
         unasked,
         false,
         false,
         false,
         undecided,
         undecided,
         true,
         false,
         false,
         MeetingState::idle,
         {"welcome"},
         true,
         false},
        {"welcome seen, prompt due",
         true,
         unasked,
         false,
         false,
         false,
         undecided,
         undecided,
         true,
         false,
         false,
         MeetingState::idle,
         {"prompt"},
         true,
         false},
        {"welcome seen, preference loading",
         true,
         unasked,
         true,
         false,
         false,
         undecided,
         undecided,
         true,
         false,
         false,
         MeetingState::idle,
         {"spinner", "mic"},
         true,
         false},
        {"welcome outranks the wait for a launch",
         false,
         unasked,
         true,
         true,
         false,
         granted,
         granted,
         true,
         true,
         true,
         MeetingState::idle,
         {"welcome"},
         true,
         false},
        {"waiting for a first-launch meeting",
         true,
         computer,
         false,
         true,
         false,
         granted,
         granted,
         true,
         true,
         true,
         MeetingState::idle,
         {"spinner", "calendar"},
         false,
         false},
        {"prompt answered, both undecided",
         true,
         computer,
         false,
         false,
         false,
         undecided,
         undecided,
         true,
         false,
         false,
         MeetingState::idle,
         {"mic"},
         false,
         true},
        {"microphone decided",
         true,
         computer,
         false,
         false,
         false,
         granted,
         undecided,
         true,
         false,
         false,
         MeetingState::idle,
         {"camera"},
         false,
         true},
        {"gate closed: no permission step, no block",
         true,
         computer,
         false,
         false,
         false,
         undecided,
         undecided,
         false,
         false,
         false,
         MeetingState::idle,
         {"muteHint"},
         false,
         false},
        {"both decided: the mute hint",
         true,
         computer,
         false,
         false,
         false,
         granted,
         granted,
         true,
         false,
         false,
         MeetingState::idle,
         {"muteHint"},
         false,
         false},
        {"joined with audio and video before: no mute hint",
         true,
         computer,
         false,
         false,
         false,
         granted,
         granted,
         true,
         false,
         true,
         MeetingState::idle,
         {"calendar"},
         false,
         false},
        {"mute hint seen: the calendar selection",
         true,
         computer,
         false,
         false,
         false,
         granted,
         granted,
         true,
         true,
         false,
         MeetingState::idle,
         {"calendar"},
         false,
         false},
        {"enterprise notice before the mute hint",
         true,
         AudioSelectionPreference::phone,
         false,
         false,
         true,
         granted,
         granted,
         true,
         false,
         false,
         MeetingState::idle,
         {"preNotice", "postNotice"},
         false,
         false},
        {"in a meeting: no mute hint, no calendar",
         true,
         computer,
         false,
         false,
         false,
         granted,
         granted,
         true,
         false,
         false,
         MeetingState::inMeeting,
         {},
         false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Chain chain;
        chain.hints->setFTUEShown(c.welcomeShown, FTUELocation::upgradeWelcome);
        chain.hints->setFTUEShown(c.muteHintShown, FTUELocation::dashboardMute);
        chain.preference->loadingValue->setValue(c.loading);
        chain.preference->value->setValue(c.preference);
        // The notice comes from an event, not from a stored value. In the enterprise row the
        // payload is {phone, computer}, with the current preference first.
        if (c.enterpriseNotice)
            chain.preference->announcements.appliedEnterprisePreference.trigger({c.preference, computer});
        chain.launch->waiting->setValue(c.waitingForLaunch);
        chain.permissions->mic->setValue(c.mic);
        chain.permissions->camera->setValue(c.camera);
        chain.permissions->gate->setValue(c.gate);
        chain.firstJoin->joinedBefore->setValue(c.joinedBefore);
        chain.join->state->setValue(c.meeting);
        // The whole list is compared, so a dialog that is due but not expected fails the row as
        // well.
        EXPECT_EQ(chain.due(), c.due);
        EXPECT_EQ(chain.manager->blockingFTUEInProgress()->value(), c.blockingFTUE);
        EXPECT_EQ(chain.manager->blockingUsableUI()->value(), c.blockingUI);
    }
}

TEST(OutOfMeetingDialogChainTest, TheFirstRunDialogsFollowEachOtherAsTheirInputsChange)
{
    Chain chain;
    // The next line reads front(), which is undefined on an empty vector, so a missing condition
    // has to stop the test here.
    ASSERT_EQ(chain.join->holdConditions.size(), 1u) << "a blocking dialog holds joins back";
    EXPECT_TRUE(chain.join->holdConditions.front()->value());
    chain.hints->setFTUEShown(true, FTUELocation::upgradeWelcome);
    EXPECT_EQ(chain.due(), Names{"prompt"});
    // The answer travels through the real prompt manager to the fake, which logs it and sets the
    // value; the prompt then gives way to the microphone step.
    chain.prompt->onClickSaveAndContinue(computer);
    EXPECT_EQ(chain.preference->saved, std::vector<AudioSelectionPreference>{computer});
    EXPECT_EQ(chain.due(), Names{"mic"});
    // The hold lifts although the microphone step is still due, so it goes with the blocking
    // first-run dialogs, not with the permission steps.
    EXPECT_FALSE(chain.join->holdConditions.front()->value());
    chain.permissions->mic->setValue(granted);
    // Denied counts as decided: the camera step is passed over and the mute hint comes next.
    chain.permissions->camera->setValue(PermissionsGrantStatus::denied);
    EXPECT_EQ(chain.due(), Names{"muteHint"});
    chain.hints->setFTUEShown(true, FTUELocation::dashboardMute);
    EXPECT_EQ(chain.due(), Names{"calendar"});
    // The chain's reference is the one that should keep the manager alive, so this destroys it. If
    // something else owned it too, such as a callback that captures it strongly, the condition
    // could remain and the next check would fail.
    chain.manager.reset();
    EXPECT_TRUE(chain.join->holdConditions.empty()) << "the hold goes with the chain";
}

struct PostMeetingCase {
    const char* what;
    std::vector<JoinMode> meetings;
    FeedbackState survey;
    bool reminderShown;
    bool muteHintShown;
    bool ended;
    Names due;
};

TEST(OutOfMeetingDialogChainTest, AfterAMeetingWithAudioAndVideoTheReminderWaitsForTheSurvey)
{
    const auto av = JoinMode(JoinMode::Case::allCapabilities);
    const auto shareOnly = JoinMode(JoinMode::Case::screenShareOnly);
    // The survey states act differently: `none` and `pending` let the reminder through, while
    // `showing` and `answered` leave nothing due, not even the calendar. For {av, shareOnly} the
    // first meeting sets the ended flag and the second leaves it true, so the reminder is still
    // due. With the reminder or the mute hint already seen the flag is true as well, but the
    // calendar is due instead.
    const std::vector<PostMeetingCase> cases{
        {"no meeting yet", {}, FeedbackState::none, false, false, false, {"calendar"}},
        {"audio and video", {av}, FeedbackState::none, false, false, true, {"reminder"}},
        {"screen share only", {shareOnly}, FeedbackState::none, false, false, false, {"calendar"}},
        {"share only after one with audio and video leaves it standing",
         {av, shareOnly},
         FeedbackState::none,
         false,
         false,
         true,
         {"reminder"}},
        {"survey showing", {av}, FeedbackState::showing, false, false, true, {}},
        {"survey answered", {av}, FeedbackState::answered, false, false, true, {}},
        {"survey pending", {av}, FeedbackState::pending, false, false, true, {"reminder"}},
        {"reminder seen", {av}, FeedbackState::none, true, false, true, {"calendar"}},
        {"mute hint seen: never the reminder", {av}, FeedbackState::none, false, true, true, {"calendar"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Chain chain;
        // These settings clear the steps that come before the reminder: the welcome, the prompt,
        // both permission steps and, through `joinedBefore`, the mute hint even where it has not
        // been seen. What remains without a meeting is the calendar.
        chain.hints->setFTUEShown(true, FTUELocation::upgradeWelcome);
        chain.preference->value->setValue(computer);
        chain.permissions->mic->setValue(granted);
        chain.permissions->camera->setValue(granted);
        chain.firstJoin->joinedBefore->setValue(true);
        chain.hints->setFTUEShown(c.reminderShown, FTUELocation::preferenceRemind);
        chain.hints->setFTUEShown(c.muteHintShown, FTUELocation::dashboardMute);
        for (const auto& mode : c.meetings)
            chain.meet(mode);
        chain.feedback->value->setValue(c.survey);
        EXPECT_EQ(chain.manager->meetingWithAudioVideoCapabilitiesDidEnd()->value(), c.ended);
        EXPECT_EQ(chain.due(), c.due);
    }
}

TEST(OutOfMeetingDialogChainTest, ANewMeetingWithAudioAndVideoWithdrawsTheReminder)
{
    Chain chain;
    chain.hints->setFTUEShown(true, FTUELocation::upgradeWelcome);
    chain.preference->value->setValue(computer);
    chain.permissions->gate->setValue(false);
    chain.firstJoin->joinedBefore->setValue(true);
    chain.meet(JoinMode(JoinMode::Case::allCapabilities));
    ASSERT_EQ(chain.due(), Names{"reminder"});
    // The same order as in meet() but without the joining state, and stopped at inMeeting so that
    // the chain is seen while the meeting runs.
    chain.join->setJoinMode(JoinMode(JoinMode::Case::allCapabilities));
    chain.join->session->setValue(std::make_shared<apptest::FakeMeetingSession>());
    chain.join->state->setValue(MeetingState::inMeeting);
    EXPECT_EQ(chain.due(), Names{});
    // The flag itself is reset, unlike after a share-only meeting, so the reminder has lost its
    // reason and is not merely hidden while the meeting runs.
    EXPECT_FALSE(chain.manager->meetingWithAudioVideoCapabilitiesDidEnd()->value());
}

} // namespace
