/*
 * Drives the join flow's state machine through its dialog buttons, its pairing events and a clock
 * moved by hand, then checks the state, the join mode, the analytics and the dialogs shown. The
 * fixture holds the fakes and several real clientcore managers, and make() wires them into a new
 * manager with a join mode of its own, normally ending the join delay at once so that the flow
 * moves past waitingForDelay. A test then acts on the manager or on one of the shared fakes and
 * reads the outcome back. Because the fakes outlive each manager built within a test, what one
 * case leaves in them is there for the next unless the test resets it.
 */
#include "app/join/JoinFlowUIManager.h"

#include "JoinFakes.h"
#include "app/services/MediaPermissionDialogServices.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/clientcore/PairedConnectionManager.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/clientcore/StreamEnablementManager.h"
#include "frameworks/talvo/TentativeProperty.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/support/JoinFlowFakes.h"
#include "tests/app/support/PairedConnectionFakes.h"
#include "tests/app/support/SessionFakes.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using app::JoinFlowUIManager;
using app::JoinFlowUIState;
using Mode = clientcore::JoinMode::Case;
using apptest::RecordingJoinFlowDialogs;
using clientcore::PermissionsDevice;
using clientcore::PermissionsGrantStatus;
using jointest::stored;

// googletest builds a new fixture for each test, so these members start over between tests but not
// between the cases looped over inside one.
class JoinFlowUIManagerTest : public ::testing::Test {
protected:
    std::shared_ptr<JoinFlowUIManager> make(Mode mode, bool delayDone = true)
    {
        // Replaced on each call, so mode() and joinMode refer to the newest manager; a manager
        // made earlier was given a different object.
        joinMode = std::make_shared<clientcore::JoinModeManager>(mode);
        JoinFlowUIManager::Services services;
        services.joinDelayManager = delay;
        services.joinModeManager = joinMode;
        services.pairedConnectionManager = pairing;
        services.analytics = analytics;
        services.muteManager = mute;
        // The same object is also passed as the media permission dialogs below, so a test has one
        // place to look for what was shown.
        services.noAvailableDevicesUIManager = dialogs;
        services.avDeviceManager = devices;
        services.defaults = defaults;
        services.loadingSpinnerUIManager = spinner;
        services.permissionManager = permissions;
        services.inMeetingMediaPermissionDialogUIManager = dialogs;
        auto manager = JoinFlowUIManager::create(std::move(services));
        // The delay ends only after the manager exists, so the first manager of a test goes
        // through the change from waiting to finished. The property stays true afterwards, and a
        // later make() in the same test starts with the delay already over unless the test sets it
        // back.
        if (delayDone)
            delay->done->setValue(true);
        return manager;
    }
    // The first value() reads the property, the second unwraps the join mode to its plain case.
    Mode mode() const { return joinMode->joinMode()->value().value(); }
    // The refresh has to follow the change, since the permission manager is what the flow is
    // given, not the authority behind it.
    void deny(PermissionsDevice device)
    {
        authority->statuses[device] = PermissionsGrantStatus::denied;
        permissions->refreshPermissionStatus();
    }

    // Passed to no service here. As the first member it is constructed before the others and
    // destroyed after them.
    foundation::TestClock clock;
    std::shared_ptr<apptest::FakeJoinDelay> delay = std::make_shared<apptest::FakeJoinDelay>();
    std::shared_ptr<clientcore::JoinModeManager> joinMode;
    std::shared_ptr<apptest::FakePairedConnection> pairing =
        std::make_shared<apptest::FakePairedConnection>();
    std::shared_ptr<jointest::RecordingAnalytics> analytics =
        std::make_shared<jointest::RecordingAnalytics>();
    // The two callbacks do nothing; the tests read the mute from the manager's own property.
    std::shared_ptr<clientcore::MuteManager> mute = std::make_shared<clientcore::MuteManager>(
        false, false, [](bool) {}, [](bool) {});
    std::shared_ptr<RecordingJoinFlowDialogs> dialogs = std::make_shared<RecordingJoinFlowDialogs>();
    // Simulated devices keep the result independent of the cameras and microphones of the machine
    // running the tests.
    std::shared_ptr<clientcore::AVDeviceManager> devices =
        clientcore::AVDeviceManager::create(nullptr, clientcore::AVDeviceManager::simulatedDevices());
    std::shared_ptr<basecore::DefaultsStore> defaults = apptest::freshDefaults();
    std::shared_ptr<apptest::FakeSpinner> spinner = std::make_shared<apptest::FakeSpinner>();
    std::shared_ptr<apptest::FakePermissionAuthority> authority =
        std::make_shared<apptest::FakePermissionAuthority>();
    std::shared_ptr<clientcore::PermissionManager> permissions =
        clientcore::PermissionManager::create(authority);
};

// Only the undetermined mode opens the audio question. A phone or a room system opens its own step
// both while connecting and once connected, and the remaining modes have nothing to ask, so they
// go straight to done.
TEST_F(JoinFlowUIManagerTest, TheEndOfTheDelayOpensTheStepOfTheJoinMode)
{
    const std::vector<std::pair<Mode, JoinFlowUIState>> cases = {
        {Mode::undetermined, JoinFlowUIState::audioSelection},
        {Mode::allCapabilities, JoinFlowUIState::done},
        {Mode::screenShareOnly, JoinFlowUIState::done},
        {Mode::connectingPhone, JoinFlowUIState::phoneSelection},
        {Mode::phone, JoinFlowUIState::phoneSelection},
        {Mode::connectingRoomSystem, JoinFlowUIState::pairingRoomSystem},
        {Mode::roomSystem, JoinFlowUIState::pairingRoomSystem},
    };
    for (const auto& [initial, expected] : cases) {
        SCOPED_TRACE(std::string(clientcore::JoinMode(initial).rawValue()));
        // The previous case left the delay finished. Without this the next manager would start
        // past the delay and the check for waitingForDelay would fail.
        delay->done->setValue(false);
        // Passing false keeps make() from ending the delay, so the waiting state can be seen
        // before the test ends it.
        auto manager = make(initial, false);
        EXPECT_EQ(manager->state()->value(), JoinFlowUIState::waitingForDelay);
        EXPECT_EQ(spinner->joinFlowUIState()->value(), JoinFlowUIState::waitingForDelay);
        delay->done->setValue(true);
        EXPECT_EQ(manager->state()->value(), expected);
        EXPECT_EQ(spinner->joinFlowUIState()->value(), expected) << "the spinner follows the state";
    }
}

// A mode decided outside the flow while it asks for audio answers the question: the first-run prompt
// answered while the core held the meeting back. A switch the user asked for in the meeting is left alone.
TEST_F(JoinFlowUIManagerTest, AModeDecidedElsewhereWhileTheAudioQuestionIsOpenAnswersIt)
{
    const std::vector<std::pair<Mode, JoinFlowUIState>> cases = {
        {Mode::allCapabilities, JoinFlowUIState::done},
        {Mode::phone, JoinFlowUIState::phoneSelection},
        {Mode::screenShareOnly, JoinFlowUIState::done},
    };
    // The recorded events are not cleared between the cases, so an event from an earlier case
    // would also fail the later ones.
    for (const auto& [decided, expected] : cases) {
        SCOPED_TRACE(std::string(clientcore::JoinMode(decided).rawValue()));
        auto manager = make(Mode::undetermined);
        ASSERT_EQ(manager->state()->value(), JoinFlowUIState::audioSelection);
        // The change goes to the join mode manager directly and not through a button of the flow,
        // so the flow has to notice it by observing the mode.
        joinMode->setJoinMode(decided);
        EXPECT_EQ(manager->state()->value(), expected);
        EXPECT_TRUE(analytics->events.empty()) << "the user chose nothing here";
    }
}

// Each button of the dialogs from the state it is pressed in: the new state, the join mode and what
// analytics hears. A button pressed where it does not apply changes and records nothing.
TEST_F(JoinFlowUIManagerTest, TheDialogsButtonsMoveTheStateAndTheJoinMode)
{
    using Op = std::function<void(JoinFlowUIManager&)>;
    struct Case {
        const char* name;
        Mode initial;
        // Written to both remembered flags, the one for the audio question and the one for room
        // pairing. With false, closing the audio question leads to continueWithNoAudio; with true
        // it goes straight to done, with the mode phone. A later close while pairing ends in
        // screenShareOnly instead.
        bool seenNoAudio;
        // Steps that bring the manager to the state in which the button is pressed. What they
        // record is thrown away before the button itself is tried.
        std::vector<Op> before;
        Op op;
        JoinFlowUIState state;
        Mode mode;
        // The exact events in the order they are recorded, with their properties in the text. An
        // empty list demands that nothing was recorded.
        std::vector<std::string> events;
    };
    // Serves as the button under test in some cases and as a preparing step in others.
    auto toPhoneDialog = [](JoinFlowUIManager& m) { m.phoneAudioSelected(); };
    // The same button can record or stay silent depending on where it is pressed. Computer audio
    // chosen at the audio question records audioConnectionSelected; chosen from the phone dialog
    // it reaches the same done and allCapabilities with no event. The close of a dialog records
    // audioOptionX even when the flow is already done, where state and mode stay as they are.
    const std::vector<Case> cases = {
        {"phone chosen",
         Mode::undetermined,
         false,
         {},
         toPhoneDialog,
         JoinFlowUIState::phoneSelection,
         Mode::connectingPhone,
         {"audioConnectionSelected audio_connection_type=phone audio_connection_selected_state=joining"}},
        {"computer chosen",
         Mode::undetermined,
         false,
         {},
         [](auto& m) { m.computerAudioSelected(); },
         JoinFlowUIState::done,
         Mode::allCapabilities,
         {"audioConnectionSelected audio_connection_type=computer audio_connection_selected_state=joining"}},
        {"computer from the phone dialog",
         Mode::undetermined,
         false,
         {toPhoneDialog},
         [](auto& m) { m.computerAudioSelected(); },
         JoinFlowUIState::done,
         Mode::allCapabilities,
         {}},
        {"already on the phone",
         Mode::undetermined,
         false,
         {},
         [](auto& m) { m.alreadyOnThePhoneSelected(); },
         JoinFlowUIState::done,
         Mode::phone,
         {"alreadyOnThePhoneSelected already_on_the_phone_source=computer_vs_phone_dialog",
          "audioConnectionSelected audio_connection_type=already_on_phone "
          "audio_connection_selected_state=joining"}},
        {"back from the phone dialog",
         Mode::undetermined,
         false,
         {toPhoneDialog},
         [](auto& m) { m.goBackFromPhoneSelection(); },
         JoinFlowUIState::audioSelection,
         Mode::undetermined,
         {}},
        {"phone chosen when done",
         Mode::allCapabilities,
         false,
         {},
         toPhoneDialog,
         JoinFlowUIState::done,
         Mode::allCapabilities,
         {}},
        {"computer chosen while pairing",
         Mode::connectingRoomSystem,
         false,
         {},
         [](auto& m) { m.computerAudioSelected(); },
         JoinFlowUIState::pairingRoomSystem,
         Mode::connectingRoomSystem,
         {}},
        {"first close of the audio question",
         Mode::undetermined,
         false,
         {},
         [](auto& m) { m.closeAudioSelectionDialog(); },
         JoinFlowUIState::continueWithNoAudio,
         Mode::undetermined,
         {"audioOptionX"}},
        {"later close of the audio question",
         Mode::undetermined,
         true,
         {},
         [](auto& m) { m.closeAudioSelectionDialog(); },
         JoinFlowUIState::done,
         Mode::phone,
         {"audioOptionX", "alreadyOnThePhoneSelected already_on_the_phone_source=computer_vs_phone_dialog",
          "audioConnectionSelected audio_connection_type=already_on_phone "
          "audio_connection_selected_state=joining"}},
        {"later close while pairing",
         Mode::connectingRoomSystem,
         true,
         {},
         [](auto& m) { m.closeJoinRoomSystemDialog(); },
         JoinFlowUIState::done,
         Mode::screenShareOnly,
         {"audioOptionX"}},
        {"close when done",
         Mode::allCapabilities,
         false,
         {},
         [](auto& m) { m.closePhoneSelectionDialog(); },
         JoinFlowUIState::done,
         Mode::allCapabilities,
         {"audioOptionX"}},
        {"back from no audio",
         Mode::undetermined,
         false,
         {[](auto& m) { m.closeAudioSelectionDialog(); }},
         [](auto& m) { m.goBackFromContinueWithNoAudio(); },
         JoinFlowUIState::audioSelection,
         Mode::undetermined,
         {"audioOptionXCancel"}},
        {"back from no audio with computer audio",
         Mode::allCapabilities,
         false,
         {},
         [](auto& m) { m.goBackFromContinueWithNoAudio(); },
         JoinFlowUIState::done,
         Mode::allCapabilities,
         {"audioOptionXCancel"}},
        {"no audio confirmed",
         Mode::undetermined,
         false,
         {[](auto& m) { m.closeAudioSelectionDialog(); }},
         [](auto& m) { m.confirmWithNoAudioClicked(); },
         JoinFlowUIState::done,
         Mode::phone,
         {"audioOptionXConfirmation",
          "alreadyOnThePhoneSelected already_on_the_phone_source=continue_with_no_audio"}},
        {"no audio confirmed while pairing",
         Mode::connectingRoomSystem,
         false,
         {},
         [](auto& m) { m.confirmWithNoAudioClicked(); },
         JoinFlowUIState::done,
         Mode::screenShareOnly,
         {"audioOptionXConfirmation"}},
        {"reconnect the room system",
         Mode::allCapabilities,
         false,
         {},
         [](auto& m) { m.reconnectToRoomSystem(); },
         JoinFlowUIState::pairingRoomSystem,
         Mode::connectingRoomSystem,
         {"reconnectRoomSystem"}},
        {"room system paired",
         Mode::connectingRoomSystem,
         false,
         {},
         [this](auto&) { pairing->roomPaired->setValue(true); },
         JoinFlowUIState::done,
         Mode::roomSystem,
         {}},
        {"howling silenced",
         Mode::allCapabilities,
         false,
         {},
         [](auto& m) { m.silenceHowling(); },
         JoinFlowUIState::done,
         Mode::phone,
         {}},
        {"reconnect audio",
         Mode::allCapabilities,
         false,
         {},
         [](auto& m) { m.reconnectAudio(); },
         JoinFlowUIState::audioSelection,
         Mode::allCapabilities,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both flags are written for each case, false included, because a case that closes the
        // audio question for the first time sets its flag to true in the shared defaults, and the
        // next case would then skip the confirmation step.
        defaults->set(foundation::PropertyValue(c.seenNoAudio), "hasSeenContinueWithNoAudioDialog");
        defaults->set(foundation::PropertyValue(c.seenNoAudio),
                      "hasSeenContinueWithNoAudioDialogDuringRoomPairing");
        // The case that pairs a room system leaves this true. It has to be false before the next
        // manager is made, or setting it to true later would be no change.
        pairing->roomPaired->setValue(false);
        auto manager = make(c.initial);
        for (const auto& step : c.before)
            step(*manager);
        // Drops what the preparing steps recorded. In the case of computer audio from the phone
        // dialog, the earlier choice of the phone has already recorded an event that would
        // otherwise be compared too.
        analytics->events.clear();
        c.op(*manager);
        EXPECT_EQ(manager->state()->value(), c.state);
        EXPECT_EQ(mode(), c.mode);
        EXPECT_EQ(analytics->events, c.events);
    }
}

// The previous state reaches back one step only. The flow goes from audioSelection to
// continueWithNoAudio, back to audioSelection and on to phoneSelection; at both checks the state
// just left is audioSelection, and the detour through continueWithNoAudio no longer shows.
TEST_F(JoinFlowUIManagerTest, TheFirstCloseOfTheAudioQuestionIsRemembered)
{
    auto manager = make(Mode::undetermined);
    manager->closeAudioSelectionDialog();
    EXPECT_TRUE(defaults->boolForKey("hasSeenContinueWithNoAudioDialog"));
    EXPECT_EQ(manager->previousState()->value(), JoinFlowUIState::audioSelection);
    manager->goBackFromContinueWithNoAudio();
    manager->phoneAudioSelected();
    EXPECT_EQ(manager->previousState()->value(), JoinFlowUIState::audioSelection);
}

TEST_F(JoinFlowUIManagerTest, SwitchingToComputerAudioConfirmsForFourSecondsAndRestoresTheMute)
{
    auto manager = make(Mode::phone);
    // The phone mode has opened the phone dialog, so pairing leads to a confirmation. The test
    // needs to get this one out of the way to start the switch from done.
    pairing->paired->setValue(true);
    ASSERT_EQ(manager->state()->value(), JoinFlowUIState::confirming) << "a phone that pairs is confirmed";
    clock.advance(4000);
    ASSERT_EQ(manager->state()->value(), JoinFlowUIState::done);
    // Set after the first confirmation and before the switch, so that this is the mute the switch
    // has to bring back.
    mute->setLocalAudioMuted(true);
    // Leaves only the events of the switch itself for the comparison below.
    analytics->events.clear();

    manager->switchToComputerAudio();
    EXPECT_EQ(mode(), Mode::allCapabilities);
    EXPECT_EQ(manager->state()->value(), JoinFlowUIState::confirming);
    EXPECT_TRUE(manager->switching()->value());
    EXPECT_TRUE(mute->localAudioMuted()->value()) << "the mute from before the switch is set again";
    EXPECT_EQ(analytics->events,
              (std::vector<std::string>{"audioConnectionSwitched audio_connection_type=computer"}));
    // Checks the edge of the four seconds: at 3999 ms the confirmation still stands, and one more
    // millisecond ends it together with the switching flag.
    clock.advance(3999);
    EXPECT_EQ(manager->state()->value(), JoinFlowUIState::confirming);
    clock.advance(1);
    EXPECT_EQ(manager->state()->value(), JoinFlowUIState::done);
    EXPECT_FALSE(manager->switching()->value());
}

TEST_F(JoinFlowUIManagerTest, ALateConfirmationDoesNotCloseADialogOpenedSince)
{
    auto manager = make(Mode::phone);
    pairing->paired->setValue(true);
    ASSERT_EQ(manager->state()->value(), JoinFlowUIState::confirming);
    // Half of the first confirmation's 4000 ms have passed when the dialog opens over it.
    clock.advance(2000);
    manager->showScreenShareOnlyJoinAudioDialog();
    // Brings the total to 7000 ms, well past the moment the first confirmation was due. A timer
    // that set the state to done without looking at the current state would close the dialog here.
    clock.advance(5000);
    EXPECT_EQ(manager->state()->value(), JoinFlowUIState::audioSelection);
    // The open audio question is part of a switch, so the flag stays set until the flow is
    // finished.
    EXPECT_TRUE(manager->switching()->value());

    // A later confirmation settles in its own time, not at the earlier one's.
    manager->computerAudioSelected();
    ASSERT_EQ(manager->state()->value(), JoinFlowUIState::confirming);
    // Makes a new choice while a confirmation is pending. No clock time passes between the two
    // choices, so their time runs out together 4000 ms later and the flow must still end in done.
    manager->reselectAudioFromCoachingDialog();
    manager->computerAudioSelected();
    clock.advance(4000);
    EXPECT_EQ(manager->state()->value(), JoinFlowUIState::done);
}

// Pairing counts as an answer only where the phone was asked for. With computer audio already
// connected, it is recorded along with the state it happened in, but neither the state nor the
// mode moves.
TEST_F(JoinFlowUIManagerTest, APhonePairingIsConfirmedOnlyFromThePhoneDialog)
{
    auto manager = make(Mode::allCapabilities);
    pairing->paired->setValue(true);
    EXPECT_EQ(manager->state()->value(), JoinFlowUIState::done);
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"phonePaired phone_paired_state=done"}));
    EXPECT_EQ(mode(), Mode::allCapabilities);

    // Back to false first, so that the pairing below is a change the manager can observe.
    pairing->paired->setValue(false);
    manager->switchToPhoneAudio();
    EXPECT_EQ(manager->state()->value(), JoinFlowUIState::phoneSelection);
    EXPECT_TRUE(pairing->switchRequested) << "the phone dialog of a switch asks the core for the phone";
    pairing->paired->setValue(true);
    // The mode becomes phone as soon as the pairing arrives; only the state waits for the
    // confirmation to end.
    EXPECT_EQ(mode(), Mode::phone);
    EXPECT_EQ(manager->state()->value(), JoinFlowUIState::confirming);
    clock.advance(4000);
    EXPECT_EQ(manager->state()->value(), JoinFlowUIState::done);
    // The request to the core is withdrawn by the time the switch is over, not left standing for a
    // later pairing.
    EXPECT_FALSE(pairing->switchRequested);
}

TEST_F(JoinFlowUIManagerTest, ALostRoomSystemShowsItsNoticeUntilTheJoinModeChangesAgain)
{
    auto manager = make(Mode::roomSystem);
    // Losing the room system changes the join mode to screenShareOnly by itself. That change must
    // not clear the notice, while the next one, made by the reconnect, must.
    pairing->roomLost.trigger();
    EXPECT_TRUE(manager->showRoomSystemDisconnectedNotification()->value());
    EXPECT_EQ(mode(), Mode::screenShareOnly);
    manager->reconnectToRoomSystem();
    EXPECT_FALSE(manager->showRoomSystemDisconnectedNotification()->value());

    // The first manager is still alive and shares the pairing fake with this one, so the trigger
    // concerns both. Only the new manager's notice is checked.
    auto other = make(Mode::allCapabilities);
    pairing->roomLost.trigger();
    EXPECT_FALSE(other->showRoomSystemDisconnectedNotification()->value())
        << "not on a room system: the change to screen share only clears it at once";
}

TEST_F(JoinFlowUIManagerTest, ComputerAudioDuringASwitchWithoutTheMicrophoneShowsTheCoaching)
{
    struct Case {
        bool cameraDenied;
        const char* dialog;
    };
    for (const auto& c : std::vector<Case>{{false, "audio coaching"}, {true, "audio and video coaching"}}) {
        SCOPED_TRACE(c.dialog);
        // Forgets the permissions denied in the previous case. The refresh is needed for the same
        // reason as in deny().
        authority->statuses.clear();
        permissions->refreshPermissionStatus();
        dialogs->shown.clear();
        auto manager = make(Mode::allCapabilities);
        // Opens the audio question as part of a switch. The microphone is denied only after that,
        // so the flow has to look at the permission when the choice is made and not when the
        // question opens.
        manager->reconnectAudio();
        deny(PermissionsDevice::microphone);
        if (c.cameraDenied)
            deny(PermissionsDevice::camera);
        manager->computerAudioSelected();
        // Goes to done at once, without the four-second confirmation that a switch to computer
        // audio otherwise shows.
        EXPECT_EQ(manager->state()->value(), JoinFlowUIState::done);
        EXPECT_EQ(mode(), Mode::allCapabilities);
        // Exactly one dialog is expected. With both devices denied, the combined one replaces the
        // audio dialog and is not shown in addition to it.
        EXPECT_EQ(dialogs->shown, (std::vector<std::string>{c.dialog}));
    }
}

TEST_F(JoinFlowUIManagerTest, TheAudioMuteIsAllowedByState)
{
    struct Case {
        const char* name;
        Mode initial;
        std::function<void(JoinFlowUIManager&)> op;
        bool allowed;
    };
    // Switching turns the answer round. The audio question allows the mute on a first join but not
    // during a switch, while the phone dialog refuses it on a first join and allows it during a
    // switch. An empty operation checks the state that make() leaves.
    const std::vector<Case> cases = {
        {"done", Mode::allCapabilities, [](auto&) {}, true},
        {"audio question", Mode::undetermined, [](auto&) {}, true},
        {"audio question while switching", Mode::allCapabilities, [](auto& m) { m.reconnectAudio(); }, false},
        {"phone dialog", Mode::undetermined, [](auto& m) { m.phoneAudioSelected(); }, false},
        {"phone dialog of a switch", Mode::allCapabilities, [](auto& m) { m.switchToPhoneAudio(); }, true},
        {"pairing", Mode::connectingRoomSystem, [](auto&) {}, false},
        {"no audio while connecting a phone", Mode::undetermined,
         [](auto& m) {
             // Choosing the phone first sets the mode to connectingPhone, so the close starts from
             // there. A close straight from the audio question would start from undetermined.
             m.phoneAudioSelected();
             m.closePhoneSelectionDialog();
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto manager = make(c.initial);
        c.op(*manager);
        EXPECT_EQ(manager->audioMuteAllowedDuringJoinFlow()->value(), c.allowed);
    }
}

} // namespace
