/*
 * Builds a real OutOfMeetingMuteControlUIManager for a described situation and checks its audio
 * and video controls before a meeting. build() turns a Situation into permission answers, a device
 * list and a join mode, and returns the manager with the fakes it works on. One test reads six
 * properties for each situation in a table. The others act on the manager and look at the
 * remembered mute states, the coaching dialogs asked for and the dismissed alert. Each situation
 * gets its own manager, so nothing carries over.
 */
#include "app/dashboard/OutOfMeetingMuteControlUIManager.h"
#include "DashboardModelFakes.h"
#include "app/services/MediaPermissionDialogServices.h"
#include "app/services/OutOfMeetingMuteManagerProtocol.h"
#include "frameworks/clientcore/AVDevice.h"
#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "tests/app/support/JoinFlowFakes.h"
#include "tests/app/support/MeetingCoreFakes.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using clientcore::DeviceType;
using clientcore::JoinMode;
using clientcore::PermissionsDevice;
using clientcore::PermissionsGrantStatus;
using Coaching = app::PermissionCoachingType;

// Records which coaching was asked for and does nothing else. The properties keep their first
// values, so a recorded request does not switch any dialog on.
class RecordingCoaching final : public app::MediaPermissionsDialogUIManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<bool>> showAudioCoachingDialog() const override { return _off; }
    std::shared_ptr<const talvo::Property<bool>> showVideoCoachingDialog() const override { return _off; }
    std::shared_ptr<const talvo::Property<bool>> showAudioAndVideoCoachingDialog() const override
    {
        return _off;
    }
    std::shared_ptr<const talvo::Property<Coaching>> permissionDialogType() const override { return _type; }
    std::shared_ptr<const talvo::Property<bool>> showRestartTextView() const override { return _restart; }
    std::shared_ptr<const talvo::Property<bool>> showsCloseButton() const override { return _closeButton; }
    std::shared_ptr<const talvo::Property<bool>> showCloseButtonInDialog() const override
    {
        return _closeButton;
    }
    void openSystemPreference(clientcore::PermissionsDevice) override {}
    void restartAppAfterPermissions() override {}
    // Kept as a list and not as the last value, so a test also notices a second request.
    void showPermissionDialogWithCloseButton(Coaching type) override { shown.push_back(type); }
    void crossButtonClicked() override {}
    std::vector<Coaching> shown;

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _off = apptest::stored(false);
    std::shared_ptr<talvo::StoredProperty<Coaching>> _type = apptest::stored(Coaching::audio);
    std::shared_ptr<talvo::StoredProperty<bool>> _restart = apptest::stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _closeButton = apptest::stored(true);
};

// The defaults describe a user with everything granted and attached. The tests fill this by
// position and leave off the tail: `{std::nullopt, refused}` refuses the microphone and keeps the
// other three defaults. A new field therefore belongs at the end.
struct Situation {
    std::optional<JoinMode> joinMode;
    PermissionsGrantStatus microphone = PermissionsGrantStatus::granted;
    PermissionsGrantStatus camera = PermissionsGrantStatus::granted;
    bool microphonePresent = true;
    bool cameraPresent = true;
};

// Holds the fakes next to the manager so that a test can read what the manager did to them.
// `manager` is null until build() sets it.
struct Built {
    std::shared_ptr<dashtest::SetMute> mute = std::make_shared<dashtest::SetMute>();
    std::shared_ptr<RecordingCoaching> coaching = std::make_shared<RecordingCoaching>();
    std::shared_ptr<apptest::FakeMeetingJoinManager> core =
        std::make_shared<apptest::FakeMeetingJoinManager>();
    std::shared_ptr<app::OutOfMeetingMuteControlUIManager> manager;
};

Built build(const Situation& situation)
{
    Built built;
    auto authority = std::make_shared<apptest::FakePermissionAuthority>();
    authority->statuses = {{PermissionsDevice::microphone, situation.microphone},
                           {PermissionsDevice::camera, situation.camera}};
    clientcore::AVDeviceList devices;
    // Starts from the simulated devices and drops every one of an absent type, so
    // `microphonePresent = false` leaves no microphone at all. Devices of other types stay in the
    // list.
    for (const auto& device : clientcore::AVDeviceManager::simulatedDevices()) {
        const auto type = device->deviceType();
        if ((type == DeviceType::microphone && !situation.microphonePresent) ||
            (type == DeviceType::camera && !situation.cameraPresent))
            continue;
        devices.push_back(device);
    }
    // Set before the manager is made, so the tests read its starting values and not its reaction
    // to a change.
    built.core->joinMode->setValue(situation.joinMode);
    built.manager = std::make_shared<app::OutOfMeetingMuteControlUIManager>(
        built.mute, clientcore::PermissionManager::create(authority), built.coaching,
        clientcore::AVDeviceManager::create(nullptr, devices), built.core);
    return built;
}

TEST(OutOfMeetingMuteControlUIManagerTest, EachControlFollowsJoinModePermissionAndDevice)
{
    using Case = JoinMode::Case;
    const auto refused = PermissionsGrantStatus::denied;
    // The flags come in the same order for audio and for video: enabled, pseudo-disabled, muted.
    struct Row {
        Situation situation;
        bool audioEnabled, audioPseudo, audioMuted;
        bool videoEnabled, videoPseudo, videoMuted;
    };
    // Together the rows fix an order of precedence. The join mode comes first: with
    // `screenShareOnly`, refused permissions no longer make a control pseudo-disabled. The
    // permission comes next: a refused microphone stays enabled and pseudo-disabled even when none
    // is attached. The device counts last, and its absence gives disabled and muted.
    // Pseudo-disabled goes with enabled because such a control must still take the click that
    // opens the coaching.
    const Row rows[] = {
        // No join mode, everything there: both usable.
        {{}, true, false, false, true, false, false},
        // Microphone refused: enabled, pseudo-disabled and muted, even with no microphone attached.
        {{std::nullopt, refused}, true, true, true, true, false, false},
        {{std::nullopt, refused, PermissionsGrantStatus::granted, false},
         true,
         true,
         true,
         true,
         false,
         false},
        // Nothing asked yet counts as not authorised.
        {{std::nullopt, PermissionsGrantStatus::notDetermined, refused}, true, true, true, true, true, true},
        // Authorised but no microphone: disabled and muted; the camera is untouched.
        {{std::nullopt, PermissionsGrantStatus::granted, PermissionsGrantStatus::granted, false},
         false,
         false,
         true,
         true,
         false,
         false},
        {{std::nullopt, PermissionsGrantStatus::granted, PermissionsGrantStatus::granted, true, false},
         true,
         false,
         false,
         false,
         false,
         true},
        // A join mode that neither sends nor previews: disabled and muted whatever else.
        {{JoinMode(Case::screenShareOnly), refused, refused, false, false},
         false,
         false,
         true,
         false,
         false,
         true},
        {{JoinMode(Case::roomSystem)}, false, false, true, false, false, true},
        // Phone audio: the computer sends no audio but previews video.
        {{JoinMode(Case::phone), refused}, true, true, true, true, false, false},
        {{JoinMode(Case::allCapabilities)}, true, false, false, true, false, false},
    };
    int index = 0;
    for (const auto& row : rows) {
        auto built = build(row.situation);
        const auto& m = *built.manager;
        // Names the row by its position, counted from 0, since the rows have no names of their
        // own.
        SCOPED_TRACE("row " + std::to_string(index++));
        EXPECT_EQ(m.audioControlEnabled()->value(), row.audioEnabled);
        EXPECT_EQ(m.audioControlPseudoDisabled()->value(), row.audioPseudo);
        EXPECT_EQ(m.audioControlAlwaysShowsMuted()->value(), row.audioMuted);
        EXPECT_EQ(m.videoControlEnabled()->value(), row.videoEnabled);
        EXPECT_EQ(m.videoControlPseudoDisabled()->value(), row.videoPseudo);
        // The video flag for always showing muted is read from the property named after the
        // camera.
        EXPECT_EQ(m.cameraControlAlwaysShowsMuted()->value(), row.videoMuted);
    }
}

TEST(OutOfMeetingMuteControlUIManagerTest, AClickTogglesItsOwnStateOrOpensTheCoachingThePermissionsCall)
{
    auto usable = build({});
    // Both states start false in the fake. The first click turns audio on and the second turns it
    // off again, while the single video click leaves video on.
    usable.manager->audioControlClicked();
    EXPECT_TRUE(usable.mute->audio->value());
    EXPECT_FALSE(usable.mute->video->value()) << "the video state is left alone";
    usable.manager->audioControlClicked();
    usable.manager->videoControlClicked();
    EXPECT_FALSE(usable.mute->audio->value());
    EXPECT_TRUE(usable.mute->video->value());
    usable.manager->allowAccessUsingPermissionDialog();
    EXPECT_TRUE(usable.coaching->shown.empty()) << "both authorised: no coaching";

    const auto refused = PermissionsGrantStatus::denied;
    const auto granted = PermissionsGrantStatus::granted;
    struct Case {
        PermissionsGrantStatus microphone, camera;
        bool clickVideo;
        Coaching expected;
    };
    // The coaching follows both permissions and not the control that was clicked: with both
    // refused, either click asks for `audioAndVideo`.
    const Case cases[] = {
        {refused, granted, false, Coaching::audio},
        {granted, refused, true, Coaching::video},
        {refused, refused, true, Coaching::audioAndVideo},
        {refused, refused, false, Coaching::audioAndVideo},
    };
    for (const auto& c : cases) {
        auto built = build({std::nullopt, c.microphone, c.camera});
        if (c.clickVideo)
            built.manager->videoControlClicked();
        else
            built.manager->audioControlClicked();
        // Compares the whole list, so one click must ask for exactly one dialog.
        EXPECT_EQ(built.coaching->shown, std::vector<Coaching>{c.expected});
        EXPECT_FALSE(built.mute->audio->value()) << "a coaching click changes no remembered state";
        EXPECT_FALSE(built.mute->video->value());
    }
}

TEST(OutOfMeetingMuteControlUIManagerTest, TheAccessTooltipStaysDismissedForTheRun)
{
    auto built = build({});
    EXPECT_FALSE(built.manager->dismissedAVAccessAlert()->value());
    built.manager->dismissAVAccessAlert();
    // The second call shows that dismissing is not a toggle: the alert stays dismissed.
    built.manager->dismissAVAccessAlert();
    EXPECT_TRUE(built.manager->dismissedAVAccessAlert()->value());
    // The dismissal is kept in the manager, not in anything shared between managers.
    EXPECT_FALSE(build({}).manager->dismissedAVAccessAlert()->value()) << "a new manager starts undismissed";
}

} // namespace
