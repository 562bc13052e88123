/*
 * Checks what the mute control shows for microphone and camera, and whether a click leads to a
 * mute request, a permission question or a dialog. Each test takes a MuteControlSetUp, whose fakes
 * surround a real MuteManager and JoinModeManager, builds the manager with make() and then changes
 * inputs and reads its properties. A click leaves its trace in one of three places: requests for
 * mute changes, flows->calls for dialogs and coaching, and permissions->requested for access asked
 * for directly.
 */
#include "app/callcontrols/Mute/MuteControlUIManager.h"

#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/talvo/TentativeProperty.h"
#include "platform/foundation/TestClock.h"
#include "tests/app/callcontrols/CallControlFakes.h"
#include "tests/app/support/ApplicationStateFakes.h"

#include <gtest/gtest.h>

namespace {

using namespace callcontrolstest;
using clientcore::JoinMode;
using clientcore::PermissionsGrantStatus;

// A meeting core, join flow and permission dialogs the mute control reads and calls.
struct MuteControlSetUp {
    std::shared_ptr<FakeMuteControlManager> muteControl = std::make_shared<FakeMuteControlManager>();
    std::vector<std::string> requests;
    // Starts with both devices unmuted, so a first click asks to mute. The callbacks write to
    // requests through this, so the set-up must stay where it was built: a copied or moved one
    // would leave them pointing at the old object.
    std::shared_ptr<clientcore::MuteManager> mute = std::make_shared<clientcore::MuteManager>(
        false, false, [this](bool muted) { requests.push_back(muted ? "mute audio" : "unmute audio"); },
        [this](bool muted) { requests.push_back(muted ? "mute video" : "unmute video"); });
    std::shared_ptr<clientcore::JoinModeManager> joinMode =
        std::make_shared<clientcore::JoinModeManager>(JoinMode::Case::allCapabilities);
    std::shared_ptr<FakePairedConnection> paired = std::make_shared<FakePairedConnection>();
    std::shared_ptr<FakeFlows> flows = std::make_shared<FakeFlows>();
    std::shared_ptr<FakeDevices> devices = std::make_shared<FakeDevices>();
    std::shared_ptr<FakePermissions> permissions = std::make_shared<FakePermissions>();
    std::shared_ptr<apptest::FakeApplicationState> application =
        std::make_shared<apptest::FakeApplicationState>();

    std::shared_ptr<app::MuteControlUIManager> make()
    {
        // The list is positional and must match the order of the members of Services. flows
        // appears twice because one fake fills two roles, so calls made through either end up in
        // the same list.
        return std::make_shared<app::MuteControlUIManager>(app::MuteControlUIManager::Services{
            muteControl, mute, joinMode, paired, flows, devices, permissions, flows, application});
    }
};

// The inputs of one situation; every field not named is the healthy default.
struct Situation {
    std::string name;
    bool computerAudio = true;
    bool micGranted = true;
    bool cameraGranted = true;
    bool noMicrophone = false;
    bool noCamera = false;
    bool pairedDisconnected = false;
    bool screenShareOnly = false;
    bool audioConnected = true;
    bool muteAllowed = true;
    // Expected states of the microphone: enabled, pseudo-disabled, always muted, level shown.
    bool audioEnabled, audioPseudo, audioAlwaysMuted, levelShown;
    // Expected states of the camera: enabled, pseudo-disabled, always muted.
    bool videoEnabled, videoPseudo, videoAlwaysMuted;
    // What one click on the microphone, then one on the camera, leads to.
    std::vector<std::string> micClick, cameraClick;
    // Counts both clicks together. Each click that opens a dialog adds one and a plain mute
    // request adds none, so "neither granted" expects 2.
    int foregroundPushes = 0;
};

// A pseudo-disabled control is still enabled, but its click opens a dialog that deals with the
// obstacle instead of muting. The two rows with a disabled control still expect a mute request,
// because the click handlers are called directly here and do not consult the enabled state.
TEST(MuteControlUIManager, StatesAndClicksFollowTheMeetingCore)
{
    // The rows also fix which obstacle wins. A missing microphone beats screen share only, so the
    // click gives reconnectAudio. Phone audio ignores both a denied permission and a missing
    // microphone, and it is the only row without a level. A missing camera disables its control
    // only when access is granted; when access is denied, the control stays enabled so that a
    // click can ask. With both permissions denied, either click asks for the two together.
    const std::vector<Situation> situations = {
        {.name = "all healthy",
         .audioEnabled = true,
         .audioPseudo = false,
         .audioAlwaysMuted = false,
         .levelShown = true,
         .videoEnabled = true,
         .videoPseudo = false,
         .videoAlwaysMuted = false,
         .micClick = {"mute audio"},
         .cameraClick = {"mute video"}},
        {.name = "microphone not granted",
         .micGranted = false,
         .audioEnabled = true,
         .audioPseudo = true,
         .audioAlwaysMuted = true,
         .levelShown = true,
         .videoEnabled = true,
         .videoPseudo = false,
         .videoAlwaysMuted = false,
         .micClick = {"permission audio"},
         .cameraClick = {"mute video"},
         .foregroundPushes = 1},
        {.name = "neither granted",
         .micGranted = false,
         .cameraGranted = false,
         .audioEnabled = true,
         .audioPseudo = true,
         .audioAlwaysMuted = true,
         .levelShown = true,
         .videoEnabled = true,
         .videoPseudo = true,
         .videoAlwaysMuted = true,
         .micClick = {"permission audioAndVideo"},
         .cameraClick = {"permission audioAndVideo"},
         .foregroundPushes = 2},
        {.name = "phone audio: no microphone or permission matters",
         .computerAudio = false,
         .micGranted = false,
         .noMicrophone = true,
         .audioEnabled = true,
         .audioPseudo = false,
         .audioAlwaysMuted = false,
         .levelShown = false,
         .videoEnabled = true,
         .videoPseudo = false,
         .videoAlwaysMuted = false,
         .micClick = {"mute audio"},
         .cameraClick = {"mute video"}},
        {.name = "screen share only",
         .screenShareOnly = true,
         .audioEnabled = true,
         .audioPseudo = true,
         .audioAlwaysMuted = true,
         .levelShown = true,
         .videoEnabled = true,
         .videoPseudo = false,
         .videoAlwaysMuted = false,
         .micClick = {"screenShareOnlyAudioDialog"},
         .cameraClick = {"mute video"},
         .foregroundPushes = 1},
        {.name = "paired audio disconnected",
         .pairedDisconnected = true,
         .audioEnabled = true,
         .audioPseudo = true,
         .audioAlwaysMuted = true,
         .levelShown = true,
         .videoEnabled = true,
         .videoPseudo = false,
         .videoAlwaysMuted = false,
         .micClick = {"reconnectAudio"},
         .cameraClick = {"mute video"},
         .foregroundPushes = 1},
        {.name = "no microphone wins over screen share only",
         .noMicrophone = true,
         .screenShareOnly = true,
         .audioEnabled = true,
         .audioPseudo = true,
         .audioAlwaysMuted = true,
         .levelShown = true,
         .videoEnabled = true,
         .videoPseudo = false,
         .videoAlwaysMuted = false,
         .micClick = {"reconnectAudio"},
         .cameraClick = {"mute video"},
         .foregroundPushes = 1},
        {.name = "no camera (granted) disables the camera",
         .noCamera = true,
         .audioEnabled = true,
         .audioPseudo = false,
         .audioAlwaysMuted = false,
         .levelShown = true,
         .videoEnabled = false,
         .videoPseudo = false,
         .videoAlwaysMuted = true,
         .micClick = {"mute audio"},
         .cameraClick = {"mute video"}},
        {.name = "no camera and not granted keeps it enabled to ask",
         .cameraGranted = false,
         .noCamera = true,
         .audioEnabled = true,
         .audioPseudo = false,
         .audioAlwaysMuted = false,
         .levelShown = true,
         .videoEnabled = true,
         .videoPseudo = true,
         .videoAlwaysMuted = true,
         .micClick = {"mute audio"},
         .cameraClick = {"permission video"},
         .foregroundPushes = 1},
        {.name = "audio not connected, mute not allowed yet",
         .audioConnected = false,
         .muteAllowed = false,
         .audioEnabled = false,
         .audioPseudo = false,
         .audioAlwaysMuted = true,
         .levelShown = true,
         .videoEnabled = true,
         .videoPseudo = false,
         .videoAlwaysMuted = false,
         .micClick = {"mute audio"},
         .cameraClick = {"mute video"}},
    };
    for (const auto& s : situations) {
        SCOPED_TRACE(s.name);
        // The clock and the set-up are new for every row, so no mute, permission or call carries
        // over. The clock comes first and so outlives the manager.
        foundation::TestClock clock;
        MuteControlSetUp setUp;
        setUp.muteControl->computerAudio->setValue(s.computerAudio);
        setUp.muteControl->connected->setValue(s.audioConnected);
        // False stands for denied, not for a question still open. notDetermined behaves
        // differently and has its own test below.
        setUp.permissions->microphone->setValue(s.micGranted ? PermissionsGrantStatus::granted
                                                             : PermissionsGrantStatus::denied);
        setUp.permissions->camera->setValue(s.cameraGranted ? PermissionsGrantStatus::granted
                                                            : PermissionsGrantStatus::denied);
        setUp.devices->noCamera->setValue(s.noCamera);
        setUp.paired->disconnected->setValue(s.pairedDisconnected);
        setUp.flows->muteAllowed->setValue(s.muteAllowed);
        auto manager = setUp.make();
        // Inputs also change after construction: the states follow them.
        setUp.devices->noMicrophone->setValue(s.noMicrophone);
        if (s.screenShareOnly)
            setUp.joinMode->setJoinMode(JoinMode::Case::screenShareOnly);

        // The states are read before the clicks, which may change the mute state.
        EXPECT_EQ(manager->audioControlEnabled()->value(), s.audioEnabled);
        EXPECT_EQ(manager->audioControlPseudoDisabled()->value(), s.audioPseudo);
        EXPECT_EQ(manager->audioControlAlwaysShowsMuted()->value(), s.audioAlwaysMuted);
        EXPECT_EQ(manager->audioMicLevelEnabled()->value(), s.levelShown);
        EXPECT_EQ(manager->videoControlEnabled()->value(), s.videoEnabled);
        EXPECT_EQ(manager->videoControlPseudoDisabled()->value(), s.videoPseudo);
        EXPECT_EQ(manager->cameraControlAlwaysShowsMuted()->value(), s.videoAlwaysMuted);

        manager->audioControlClicked();
        // Joins the two traces into one list. A row expects a single entry per click, so a click
        // that both opened a dialog and sent a mute request would fail here.
        std::vector<std::string> happened = setUp.flows->calls;
        happened.insert(happened.end(), setUp.requests.begin(), setUp.requests.end());
        EXPECT_EQ(happened, s.micClick);
        // Emptied so that the camera's check does not see what the microphone's click did.
        // foregroundPushes is left to add up over both.
        setUp.flows->calls.clear();
        setUp.requests.clear();
        manager->videoControlClicked();
        happened = setUp.flows->calls;
        happened.insert(happened.end(), setUp.requests.begin(), setUp.requests.end());
        EXPECT_EQ(happened, s.cameraClick);
        EXPECT_EQ(setUp.application->foregroundPushes, s.foregroundPushes);
    }
}

TEST(MuteControlUIManager, AClickTogglesTheCurrentMuteAndTheRoomSystemDisablesTheCamera)
{
    foundation::TestClock clock;
    MuteControlSetUp setUp;
    auto manager = setUp.make();
    manager->audioControlClicked();
    EXPECT_TRUE(setUp.mute->localAudioMuted()->value()) << "the request shows at once";
    // Nothing has answered the first request, yet this click asks to unmute: it toggles the value
    // already on show and does not wait for a reply.
    manager->audioControlClicked();
    EXPECT_EQ(setUp.requests, (std::vector<std::string>{"mute audio", "unmute audio"}));

    // The paired side alone turns the camera off. The set-up still reports a camera and granted
    // access, yet the control is disabled and shows as muted.
    setUp.paired->cameraDisabled->setValue(true);
    EXPECT_FALSE(manager->videoControlEnabled()->value());
    EXPECT_TRUE(manager->cameraControlAlwaysShowsMuted()->value());
}

TEST(MuteControlUIManager, APermissionNeverAskedForIsAskedForInsteadOfCoached)
{
    foundation::TestClock clock;
    MuteControlSetUp setUp;
    // Never asked, as opposed to denied: a denied permission leads to the coaching dialog, this
    // one to a direct request for access.
    setUp.permissions->microphone->setValue(PermissionsGrantStatus::notDetermined);
    auto manager = setUp.make();
    // Until access is granted the microphone shows as muted, although the mute state itself is
    // still unmuted.
    EXPECT_TRUE(manager->audioControlAlwaysShowsMuted()->value());
    manager->audioControlClicked();
    EXPECT_EQ(setUp.permissions->requested, (std::vector{clientcore::PermissionsDevice::microphone}));
    EXPECT_TRUE(setUp.flows->calls.empty()) << "no coaching for a question never asked";
    EXPECT_TRUE(setUp.requests.empty()) << "the click asked for access, it did not mute";
    EXPECT_FALSE(manager->audioControlPseudoDisabled()->value()) << "the desktop granted it";
    // With access granted, the same click now sends a mute request. The first click was used up by
    // the question and is not replayed, so the list holds one entry.
    manager->audioControlClicked();
    EXPECT_EQ(setUp.requests, (std::vector<std::string>{"mute audio"}));
}

} // namespace
