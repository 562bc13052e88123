/*
 * Checks when the in-meeting coaching dialogs open, which type they report and which analytics
 * events they record. The manager under test combines microphone and camera statuses, the join
 * mode, explicit requests and earlier dismissals. Tests change the fakes and then read the
 * manager's flag properties, or compare the recorded events in order. Statuses and join mode are
 * normally set before make(), so that the manager starts from them, and later changes exercise its
 * reaction while it is running.
 */
#include "app/devices/InMeetingMediaPermissionDialogUIManager.h"

#include "DevicesFakes.h"
#include "app/devices/DeviceSelectionUIManager.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using app::PermissionCoachingType;
using clientcore::JoinMode;
using devicestest::Status;
using Type = PermissionCoachingType;
using Mode = JoinMode::Case;

// The manager stays null until make() is called, so every test must call it before dialog(). The
// other members are built in declaration order, which is why permissions comes before
// deviceSelection. By default everything is granted and the join mode has all capabilities, a
// combination that opens nothing.
struct InMeetingCoaching : testing::Test {
    std::shared_ptr<devicestest::FakePermissions> permissions =
        std::make_shared<devicestest::FakePermissions>();
    std::shared_ptr<clientcore::JoinModeManager> joinMode =
        std::make_shared<clientcore::JoinModeManager>(JoinMode(Mode::allCapabilities));
    std::shared_ptr<apptest::FakeApplicationState> applicationState = apptest::activeApplicationState();
    std::shared_ptr<devicestest::FakeRestart> restart = std::make_shared<devicestest::FakeRestart>();
    std::shared_ptr<app::DeviceSelectionUIManager> deviceSelection =
        std::make_shared<app::DeviceSelectionUIManager>(permissions);
    std::shared_ptr<apptest::RecordingAnalytics> analytics = std::make_shared<apptest::RecordingAnalytics>();
    std::shared_ptr<app::InMeetingMediaPermissionDialogUIManager> manager;

    void make()
    {
        manager = app::InMeetingMediaPermissionDialogUIManager::create(
            permissions, joinMode, applicationState, restart, deviceSelection, analytics);
    }

    // The dialog due, in the presenters' order; none when no flag is up.
    std::optional<Type> dialog() const
    {
        // The first raised flag wins, so two flags up at once would be reported as one dialog.
        if (manager->showAudioCoachingDialog()->value())
            return Type::audio;
        if (manager->showAudioAndVideoDialog()->value())
            return Type::audioAndVideo;
        if (manager->showVideoCoachingDialog()->value())
            return Type::video;
        return std::nullopt;
    }
};

TEST_F(InMeetingCoaching, FlagsFollowStatusesJoinModeRequestAndDismissal)
{
    struct Row {
        Status microphone;
        Status camera;
        Mode mode;
        bool dismissedBefore;
        std::optional<Type> request;
        std::optional<Type> expected;
    };
    // One undecided status is enough to hold the dialog back: denied/notDetermined opens nothing
    // even on request. The requested type doesn't pick the dialog either: with granted/denied in
    // phone mode, a request for audio opens video.
    const Row rows[] = {
        // Automatic, with full media.
        {Status::denied, Status::granted, Mode::allCapabilities, false, {}, Type::audio},
        {Status::granted, Status::denied, Mode::allCapabilities, false, {}, Type::video},
        {Status::denied, Status::denied, Mode::allCapabilities, false, {}, Type::audioAndVideo},
        {Status::granted, Status::granted, Mode::allCapabilities, false, {}, {}},
        {Status::notDetermined, Status::denied, Mode::allCapabilities, false, {}, {}},
        {Status::denied, Status::notDetermined, Mode::allCapabilities, false, Type::audioAndVideo, {}},
        // Other join modes wait for a request; a request opens the dialog the statuses call for.
        {Status::denied, Status::granted, Mode::phone, false, {}, {}},
        {Status::denied, Status::granted, Mode::screenShareOnly, false, Type::audio, Type::audio},
        {Status::granted, Status::denied, Mode::phone, false, Type::audio, Type::video},
        // After a dismissal only a request brings a dialog back.
        {Status::denied, Status::denied, Mode::allCapabilities, true, {}, {}},
        {Status::denied, Status::denied, Mode::allCapabilities, true, Type::audioAndVideo,
         Type::audioAndVideo},
    };
    for (const auto& row : rows) {
        permissions->set(row.microphone, row.camera);
        joinMode->setJoinMode(row.mode);
        // A dismissal lasts as long as its manager, so each row needs a new one; otherwise the
        // rows after a dismissal would start out dismissed.
        make();
        if (row.dismissedBefore)
            manager->crossButtonClicked();
        if (row.request)
            manager->showInMeetingPermissionDialogs(*row.request);
        EXPECT_EQ(dialog(), row.expected)
            << static_cast<int>(row.microphone) << "/" << static_cast<int>(row.camera) << " mode "
            << static_cast<int>(row.mode);
        // The close button follows the request and not the dialog: it is on even in the row where
        // a request opens nothing, and off when the dialog opens by itself.
        EXPECT_EQ(manager->showDialogWithCloseButton()->value(), row.request.has_value());
    }
}

TEST_F(InMeetingCoaching, EveryRequestAndEveryOpeningIsRecordedAsShown)
{
    // With the camera undecided and the phone join mode, neither the statuses nor automatic
    // coaching can open a dialog, which leaves the request's own event as the only one.
    permissions->set(Status::denied, Status::notDetermined);
    joinMode->setJoinMode(Mode::phone);
    make();
    manager->showInMeetingPermissionDialogs(Type::audioAndVideo);
    EXPECT_EQ(analytics->events, std::vector<std::string>{"MacOSAudioVideoCoaching"})
        << "a request is recorded though it opens nothing";

    // The earlier request is still pending. Once the camera is decided as denied, the dialog opens
    // without a second request, even in phone mode.
    permissions->camera->setValue(Status::denied);
    ASSERT_EQ(dialog(), Type::audioAndVideo);
    EXPECT_EQ(analytics->events.size(), 2u) << "the dialog opening is recorded";
    manager->showInMeetingPermissionDialogs(Type::audioAndVideo);
    EXPECT_EQ(analytics->events, std::vector<std::string>(3, "MacOSAudioVideoCoaching"))
        << "a request while it is open is recorded too";
}

TEST_F(InMeetingCoaching, TypeIsTheLastRequestsOrTheStatusesWithEveryCapability)
{
    // With both granted the request opens no dialog, but it still sets the type and records its
    // event, the first in the list compared below.
    permissions->set(Status::granted, Status::granted);
    make();
    manager->showInMeetingPermissionDialogs(Type::video);
    EXPECT_EQ(manager->permissionDialogType()->value(), Type::video);

    // Joined with every capability, the statuses' case sets the type; its events follow it.
    permissions->set(Status::denied, Status::granted);
    // The microphone's denial replaces the requested video type with audio, and the opening adds
    // the second event. The settings and close events that follow therefore carry the audio name.
    EXPECT_EQ(manager->permissionDialogType()->value(), Type::audio);
    manager->openSystemPreference(clientcore::PermissionsDevice::microphone);
    manager->crossButtonClicked();
    EXPECT_EQ(analytics->events,
              (std::vector<std::string>{"MacOSVideoCoachingDialog", "MacOSAudioCoachingDialog",
                                        "MacOSAudioCoachingSystemPreferences", "MacOSAudioCoachingX"}));
    EXPECT_EQ(permissions->panesOpened, std::vector{clientcore::PermissionsDevice::microphone});

    // In another join mode the statuses leave the last request's type alone.
    joinMode->setJoinMode(Mode::phone);
    manager->showInMeetingPermissionDialogs(Type::video);
    // Denied/denied would call for audioAndVideo under all capabilities; in phone mode the type
    // stays at video.
    permissions->set(Status::denied, Status::denied);
    EXPECT_EQ(manager->permissionDialogType()->value(), Type::video);
}

TEST_F(InMeetingCoaching, ContinueWithNoVideoEndsTheAutomaticCoachingForTheMeeting)
{
    permissions->set(Status::granted, Status::denied);
    make();
    ASSERT_EQ(dialog(), Type::video);
    manager->continueWithNoVideo();
    EXPECT_EQ(dialog(), std::nullopt);
    // Granting both and then denying both makes a fresh denial, which would normally open the
    // combined dialog. Nothing opens, so the choice outlives the status change that prompted it.
    permissions->set(Status::granted, Status::granted);
    permissions->set(Status::denied, Status::denied);
    EXPECT_EQ(dialog(), std::nullopt);
    EXPECT_EQ(analytics->events.back(), "MacOSVideoCoachingNoVideo");
}

TEST_F(InMeetingCoaching, RestartHintRisesOnTheActivationAfterSystemPreferencesAndFallsOnChangingAudio)
{
    permissions->set(Status::denied, Status::granted);
    make();
    // A return to the application without a visit to the settings must not raise the hint.
    applicationState->reactivate();
    EXPECT_FALSE(manager->showRestartTextView()->value());

    // Opening the pane only arms the hint; it rises when the application becomes active again.
    manager->openSystemPreference(clientcore::PermissionsDevice::microphone);
    EXPECT_FALSE(manager->showRestartTextView()->value());
    applicationState->reactivate();
    EXPECT_TRUE(manager->showRestartTextView()->value());

    manager->changeAudioPreference();
    EXPECT_FALSE(manager->showRestartTextView()->value());
    EXPECT_EQ(dialog(), Type::audio) << "changing the audio choice leaves the coaching as it was";
    EXPECT_EQ(analytics->events.back(), "MacOSAudioCoachingChangeAudio");

    // The in-meeting restart goes through the restart manager, which is to bring the user back
    // into the meeting, and it is asked exactly once.
    manager->restartAppAfterPermissions();
    EXPECT_EQ(restart->restarts, 1);
    EXPECT_EQ(analytics->events.back(), "MacOSRestartFromCoaching");
}

TEST_F(InMeetingCoaching, DeviceClicksWithoutPermissionRequestTheMatchingDialog)
{
    permissions->set(Status::denied, Status::granted);
    // Phone mode rules out automatic coaching, so a dialog here can only come from the request.
    joinMode->setJoinMode(Mode::phone);
    make();
    // The query has a side effect: without microphone permission it answers false and also asks
    // for coaching. It reaches the manager because both share the same deviceSelection object. The
    // close button confirms that the dialog was requested.
    EXPECT_FALSE(deviceSelection->isMicroPhonePreviewActive());
    EXPECT_EQ(dialog(), Type::audio);
    EXPECT_TRUE(manager->showDialogWithCloseButton()->value());
}

} // namespace
