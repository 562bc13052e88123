/*
 * Checks the coaching dialogs used outside a meeting, where a dialog opens on request and is
 * re-examined against the permission statuses when the application becomes active. Tests request a
 * dialog, change the fake statuses, reactivate the application and read the flags, type, restart
 * hint and events. A separate test counts the status refreshes made by the refresh manager.
 */
#include "app/devices/MediaPermissionsDialogUIManager.h"

#include "DevicesFakes.h"
#include "app/devices/PermissionRefreshManager.h"

#include <gtest/gtest.h>

namespace {

using app::PermissionCoachingType;
using devicestest::Status;
using Type = PermissionCoachingType;

struct OutOfMeetingCoaching : testing::Test {
    std::shared_ptr<devicestest::FakePermissions> permissions =
        std::make_shared<devicestest::FakePermissions>();
    std::shared_ptr<apptest::FakeApplicationState> applicationState = apptest::activeApplicationState();
    std::shared_ptr<apptest::RecordingAnalytics> analytics = std::make_shared<apptest::RecordingAnalytics>();
    std::shared_ptr<app::MediaPermissionsDialogUIManager> manager =
        std::make_shared<app::MediaPermissionsDialogUIManager>(permissions, applicationState, analytics);

    // audio, video, audioAndVideo flags as "avb" letters, "-" for a lowered flag.
    std::string flags() const
    {
        return std::string(manager->showAudioCoachingDialog()->value() ? "a" : "-") +
               (manager->showVideoCoachingDialog()->value() ? "v" : "-") +
               (manager->showAudioAndVideoCoachingDialog()->value() ? "b" : "-");
    }
};

TEST_F(OutOfMeetingCoaching, ActivationClosesWhatIsNowGranted)
{
    struct Row {
        std::vector<Type> requests;
        Status microphone;
        Status camera;
        std::string after;
        Type type;
    };
    // A single-type request is judged by its own device only: audio with granted/denied closes and
    // doesn't turn into the camera's dialog. In the last row the activation lowers only the
    // microphone flag, so the video flag stays up although the camera is granted.
    const Row rows[] = {
        {{Type::audioAndVideo}, Status::granted, Status::granted, "---", Type::audioAndVideo},
        // The combined dialog gives way to a single one; the type stays the one requested.
        {{Type::audioAndVideo}, Status::granted, Status::denied, "-v-", Type::audioAndVideo},
        {{Type::audioAndVideo}, Status::denied, Status::granted, "a--", Type::audioAndVideo},
        {{Type::audioAndVideo}, Status::denied, Status::denied, "--b", Type::audioAndVideo},
        {{Type::audio}, Status::granted, Status::denied, "---", Type::audio},
        {{Type::audio}, Status::denied, Status::granted, "a--", Type::audio},
        {{Type::video}, Status::denied, Status::granted, "---", Type::video},
        {{Type::video}, Status::granted, Status::denied, "-v-", Type::video},
        // Both open: the microphone dialog is handled first and the camera flag waits behind it.
        {{Type::audio, Type::video}, Status::granted, Status::granted, "-v-", Type::video},
    };
    for (const auto& row : rows) {
        // A new manager per row drops the flags and type of the row before.
        manager =
            std::make_shared<app::MediaPermissionsDialogUIManager>(permissions, applicationState, analytics);
        permissions->set(Status::denied, Status::denied);
        for (auto type : row.requests)
            manager->showPermissionDialogWithCloseButton(type);
        // The statuses change while the application counts as active, so the reactivation must
        // come afterwards for the manager to compare its open dialogs with them.
        permissions->set(row.microphone, row.camera);
        applicationState->reactivate();
        EXPECT_EQ(flags(), row.after);
        EXPECT_EQ(manager->permissionDialogType()->value(), row.type) << row.after;
    }
}

TEST_F(OutOfMeetingCoaching, EventsFollowTheLastRequestEvenAfterTheDialogSwitched)
{
    manager->showPermissionDialogWithCloseButton(Type::audioAndVideo);
    permissions->set(Status::granted, Status::denied);
    manager->openSystemPreference(clientcore::PermissionsDevice::microphone);
    // Here the combined dialog gives way to the video one, yet the close event below still bears
    // the combined name, because events follow the requested type.
    applicationState->reactivate();
    manager->crossButtonClicked();
    manager->restartAppAfterPermissions();
    EXPECT_EQ(analytics->events,
              (std::vector<std::string>{"MacOSAudioVideoCoaching", "MacOSAudioVideoCoachingSystemPreferences",
                                        "MacOSAudioVideoCoachingX", "MacOSRestartFromCoaching"}));
    // Unlike in a meeting, the restart is asked of the application state itself.
    EXPECT_EQ(applicationState->restarts, 1);
    // The close button stays on after the cross was clicked.
    EXPECT_TRUE(manager->showCloseButtonInDialog()->value());
}

TEST_F(OutOfMeetingCoaching, RestartHintStaysFromTheActivationAfterSystemPreferencesUntilClosed)
{
    // The camera is granted from the start, yet the request is accepted; the dialog is only closed
    // by the next activation.
    manager->showPermissionDialogWithCloseButton(Type::video);
    manager->openSystemPreference(clientcore::PermissionsDevice::camera);
    EXPECT_EQ(permissions->panesOpened, std::vector{clientcore::PermissionsDevice::camera});
    EXPECT_FALSE(manager->showRestartTextView()->value());
    applicationState->reactivate();
    EXPECT_TRUE(manager->showRestartTextView()->value()) << "also when the same activation closed the dialog";
    EXPECT_EQ(flags(), "---");
    manager->showPermissionDialogWithCloseButton(Type::audio);
    EXPECT_TRUE(manager->showRestartTextView()->value());
    // Closing also forgets the visit to the settings, so the activation after it doesn't raise the
    // hint again.
    manager->crossButtonClicked();
    applicationState->reactivate();
    EXPECT_FALSE(manager->showRestartTextView()->value());
}

TEST(PermissionRefresh, AtStartAndOnEveryReturnToTheApplication)
{
    auto permissions = std::make_shared<devicestest::FakePermissions>();
    auto applicationState = apptest::activeApplicationState();
    app::PermissionRefreshManager refresh(permissions, applicationState);
    // The first refresh comes from construction alone, before any change of state.
    EXPECT_EQ(permissions->refreshes, 1);
    applicationState->active->setValue(false);
    EXPECT_EQ(permissions->refreshes, 1);
    // Becoming active makes the count 2 and the reactivation makes it 3; going inactive added
    // nothing.
    applicationState->active->setValue(true);
    applicationState->reactivate();
    EXPECT_EQ(permissions->refreshes, 3);
}

} // namespace
