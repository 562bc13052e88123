/*
 * Checks when the missing-device dialog and the popup for each kind of device are raised, and
 * where a refused permission leads instead. The fixture wires one manager to fakes for devices,
 * join mode, permissions and coaching. Tests set a property on a fake and read the manager's flag
 * straight afterwards, so a change has to reach the flag before setValue returns. The last test
 * uses no fixture: it covers the permission gates of DeviceSelectionUIManager, which report a
 * refusal as an event.
 */
#include "app/devices/NoAvailableDevicesUIManager.h"

#include "DevicesFakes.h"
#include "app/devices/DeviceSelectionUIManager.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "tests/app/support/MeetingCoreFakes.h"

#include <gtest/gtest.h>

namespace {

using app::PermissionCoachingType;
using clientcore::JoinMode;
using devicestest::Status;
using Mode = JoinMode::Case;

// Records the coaching requests; nothing else is asked of it here.
class RecordingCoaching final : public app::MediaPermissionsDialogUIManagerProtocol {
    using Flag = std::shared_ptr<const talvo::Property<bool>>;

public:
    // The six flag getters share one stored false value, since the tests look at the recorded
    // requests and not at these flags.
    Flag showVideoCoachingDialog() const override { return _off; }
    Flag showAudioCoachingDialog() const override { return _off; }
    Flag showAudioAndVideoCoachingDialog() const override { return _off; }
    Flag showCloseButtonInDialog() const override { return _off; }
    Flag showRestartTextView() const override { return _off; }
    Flag showsCloseButton() const override { return _off; }
    std::shared_ptr<const talvo::Property<PermissionCoachingType>> permissionDialogType() const override
    {
        return _type;
    }
    void openSystemPreference(clientcore::PermissionsDevice) override {}
    void crossButtonClicked() override {}
    void restartAppAfterPermissions() override {}
    void showPermissionDialogWithCloseButton(PermissionCoachingType type) override
    {
        // Repeated requests are kept, so a test can tell one request from two of the same type.
        requested.push_back(type);
    }
    std::vector<PermissionCoachingType> requested;

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _off = devicestest::stored(false);
    std::shared_ptr<talvo::StoredProperty<PermissionCoachingType>> _type =
        devicestest::stored(PermissionCoachingType::audio);
};

// Members are initialised in the order they are declared, so the four fakes have to stay above the
// manager that is built from them.
struct MissingDevices : testing::Test {
    std::shared_ptr<devicestest::FakeDeviceManager> devices =
        std::make_shared<devicestest::FakeDeviceManager>();
    std::shared_ptr<apptest::FakeMeetingJoinManager> joinManager =
        std::make_shared<apptest::FakeMeetingJoinManager>();
    std::shared_ptr<devicestest::FakePermissions> permissions =
        std::make_shared<devicestest::FakePermissions>();
    std::shared_ptr<RecordingCoaching> coaching = std::make_shared<RecordingCoaching>();
    std::shared_ptr<app::NoAvailableDevicesUIManager> manager =
        std::make_shared<app::NoAvailableDevicesUIManager>(devices, joinManager, permissions, coaching);

    bool dialog() const { return manager->showNoAvailableDevicesDialog()->value(); }
};

TEST_F(MissingDevices, DialogFlagFollowsDevicesJoinModeAndMicrophonePermission)
{
    struct Row {
        bool noMicrophone;
        bool noSpeaker;
        // Empty means no join mode at all, which differs from a mode that allows little.
        std::optional<Mode> mode;
        Status microphone;
        bool expected;
    };
    // A missing microphone counts if the mode sends audio and microphone access is granted; a
    // missing speaker counts if the mode receives audio, whatever the microphone permission. So
    // with access denied and allCapabilities, a missing microphone gives false and a missing
    // speaker gives true.
    const Row rows[] = {
        {true, true, std::nullopt, Status::granted, false},
        {true, false, Mode::allCapabilities, Status::granted, true},
        {false, false, Mode::allCapabilities, Status::granted, false},
        {true, false, Mode::allCapabilities, Status::denied, false},
        {false, true, Mode::allCapabilities, Status::denied, true},
        {true, false, Mode::connectingPhone, Status::granted, false}, // receives but does not send
        {false, true, Mode::connectingPhone, Status::granted, true},
        {true, true, Mode::screenShareOnly, Status::granted, false},
    };
    // The rows run against one manager, so each starts from the state the previous row left. All
    // four inputs are set before the flag is read, as the values in between may raise or lower it.
    for (const auto& row : rows) {
        devices->noMicrophone->setValue(row.noMicrophone);
        devices->noSpeaker->setValue(row.noSpeaker);
        joinManager->joinMode->setValue(row.mode ? std::optional<JoinMode>(*row.mode) : std::nullopt);
        permissions->microphone->setValue(row.microphone);
        EXPECT_EQ(dialog(), row.expected)
            << row.noMicrophone << row.noSpeaker << " mode " << (row.mode ? static_cast<int>(*row.mode) : -1);
    }
}

TEST_F(MissingDevices, ShowAndDismissLastUntilTheNextChangeOfAnInput)
{
    // The flag is raised directly here: with no join mode, the rule in the table above would give
    // false.
    manager->showDialog();
    EXPECT_TRUE(dialog()) << "no join mode, but access granted";
    // A change of input computes the flag anew and so replaces the value set by hand, even though
    // the speaker is now missing.
    devices->noSpeaker->setValue(true);
    EXPECT_FALSE(dialog());

    // The speaker is still missing from the step above, so the mode alone is enough to raise the
    // dialog.
    joinManager->joinMode->setValue(JoinMode(Mode::allCapabilities));
    ASSERT_TRUE(dialog());
    manager->dismissDialog();
    EXPECT_FALSE(dialog());
    // The missing speaker already made the rule true, so its result goes from true to true. The
    // dialog must come back all the same; publishing only a changed result would leave it
    // dismissed.
    devices->noMicrophone->setValue(true);
    EXPECT_TRUE(dialog());

    // The speaker is still missing, which can keep the dialog up after the denial. It is dismissed
    // first, so that the final false shows showDialog had no effect.
    permissions->microphone->setValue(Status::denied);
    manager->dismissDialog();
    manager->showDialog();
    EXPECT_FALSE(dialog()) << "without microphone access nothing is raised by hand";
}

TEST_F(MissingDevices, PopupTogglesAreGuardedByThePermissions)
{
    // The member pointers let one loop drive the camera, audio and speaker popups. The requested
    // list holds what a single toggle asks for.
    struct Row {
        Status microphone;
        Status camera;
        void (app::NoAvailableDevicesUIManager::*toggle)();
        std::shared_ptr<const talvo::Property<bool>> (app::NoAvailableDevicesUIManager::*flag)() const;
        bool flips;
        std::vector<PermissionCoachingType> requested;
    };
    using M = app::NoAvailableDevicesUIManager;
    // The camera popup needs camera access, the audio popup microphone access and the speaker
    // popup neither. A refused camera toggle names everything that is denied: video if the
    // microphone is granted, audioAndVideo if it is not.
    const Row rows[] = {
        {Status::granted,
         Status::granted,
         &M::toggleNoAvailableCameraDevicesPopup,
         &M::showNoAvailableCameraDevicesPopup,
         true,
         {}},
        {Status::granted,
         Status::denied,
         &M::toggleNoAvailableCameraDevicesPopup,
         &M::showNoAvailableCameraDevicesPopup,
         false,
         {PermissionCoachingType::video}},
        {Status::denied,
         Status::denied,
         &M::toggleNoAvailableCameraDevicesPopup,
         &M::showNoAvailableCameraDevicesPopup,
         false,
         {PermissionCoachingType::audioAndVideo}},
        {Status::denied,
         Status::granted,
         &M::toggleNoAvailableAudioDevicesPopup,
         &M::showNoAvailableAudioDevicesPopup,
         false,
         {PermissionCoachingType::audio}},
        {Status::granted,
         Status::denied,
         &M::toggleNoAvailableAudioDevicesPopup,
         &M::showNoAvailableAudioDevicesPopup,
         true,
         {}},
        {Status::denied,
         Status::denied,
         &M::toggleNoAvailableSpeakerDevicesPopup,
         &M::showNoAvailableSpeakerDevicesPopup,
         true,
         {}},
    };
    for (const auto& row : rows) {
        coaching->requested.clear();
        // Several rows use the same popup, so each gets a new manager whose flags no earlier row
        // has toggled.
        manager =
            std::make_shared<app::NoAvailableDevicesUIManager>(devices, joinManager, permissions, coaching);
        permissions->set(row.microphone, row.camera);
        ((*manager).*row.toggle)();
        EXPECT_EQ(((*manager).*row.flag)()->value(), row.flips);
        ((*manager).*row.toggle)();
        // False is right for both kinds of row: a second toggle lowers a raised flag, and a
        // refused one never went up.
        EXPECT_FALSE(((*manager).*row.flag)()->value());
        auto expected = row.requested;
        // Both toggles are refused alike, so the coaching is asked twice: {video} becomes {video,
        // video}.
        if (!expected.empty())
            expected.push_back(expected.front());
        EXPECT_EQ(coaching->requested, expected);
    }
}

TEST(DeviceSelectionGates, AskTheCoachingOnEveryRefusal)
{
    auto permissions = std::make_shared<devicestest::FakePermissions>();
    app::DeviceSelectionUIManager manager(permissions);
    // Declared before lifetime and so destroyed after it, because the handlers write to this list
    // by reference.
    std::vector<std::string> heard;
    talvo::Lifetime lifetime;
    manager.events().audioClickedWithoutPermisions.subscribe(lifetime, [&] { heard.push_back("audio"); });
    manager.events().videoClickedWithoutPermissions.subscribe(lifetime, [&] { heard.push_back("video"); });
    manager.events().audioVideoClickedWithoutPermissions.subscribe(lifetime,
                                                                   [&] { heard.push_back("both"); });

    // The first argument is the microphone, the second the camera. The microphone gate passes
    // without an event, and the camera gate reports video.
    permissions->set(Status::granted, Status::denied);
    EXPECT_TRUE(manager.isMicroPhonePreviewActive());
    EXPECT_FALSE(manager.onInMeetingCameraDropdownClicked());
    permissions->set(Status::denied, Status::granted);
    EXPECT_FALSE(manager.isMicroPhonePreviewActive());
    // A repeated refusal is reported again, which gives the second "audio" in the final list.
    EXPECT_FALSE(manager.isMicroPhonePreviewActive());
    EXPECT_TRUE(manager.onInMeetingCameraDropdownClicked());
    // An undetermined camera is refused like a denied one. With the microphone denied too, one
    // combined event comes instead of separate ones.
    permissions->set(Status::denied, Status::notDetermined);
    EXPECT_FALSE(manager.onInMeetingCameraDropdownClicked());
    EXPECT_EQ(heard, (std::vector<std::string>{"video", "audio", "audio", "both"}));
}

} // namespace
