/*
 * Checks the signed-out dashboard in two layers: first the free rules for camera need, coaching
 * dialog and access tooltip, written as tables, then the model that turns its sources into outputs
 * of that kind. The fixture hands the model fakes, and the tests change those or call the model's
 * own methods to see the outputs move. One test also attaches a simulated camera to the same
 * activation manager, so that the model's need, camera access and the resulting capture are
 * checked together.
 */
#include "DashboardFixture.h"
#include "DashboardModelFakes.h"

#include "app/dashboard/DashboardDerivations.h"
#include "app/dashboard/SignedOutDashboardViewModel.h"
#include "frameworks/clientcore/CaptureActivationManager.h"
#include "frameworks/clientcore/SimulatedCamera.h"
#include "frameworks/clientcore/VideoViewManagerWrapper.h"
#include "frameworks/talvo/StoredProperty.h"

namespace {

using app::AVAccessAlertPlacement;
using app::DashboardUIState;
using app::MediaPermissionDialog;
using clientcore::JoinMode;
using clientcore::PermissionsDevice;
using clientcore::PermissionsGrantStatus;
namespace rules = app::dashboard;

// The user has not decided yet. For the tooltip this is missing access just as kRefused is, but
// for the camera the two put it in different places.
constexpr auto kAsked = PermissionsGrantStatus::notDetermined;
constexpr auto kRefused = PermissionsGrantStatus::denied;
constexpr auto kGranted = PermissionsGrantStatus::granted;

TEST(DashboardRulesTest, CameraNeedFollowsMuteVisibilityAndScreenShareJoins)
{
    const std::optional<JoinMode> share = JoinMode(JoinMode::Case::screenShareOnly);
    const std::optional<JoinMode> full = JoinMode(JoinMode::Case::allCapabilities);
    struct Case {
        bool muted;
        bool visible;
        bool selfView;
        DashboardUIState state;
        std::optional<JoinMode> mode;
        bool need;
    };
    // The first row needs the camera, and the next three show that muting, a hidden screen or a
    // hidden self view each end the need. A screen-share join ends it in the three joining states
    // listed, but not in joinError or dashboard. A missing mode counts like a full one: joining
    // with nullopt still needs the camera.
    const Case cases[] = {
        {false, true, true, DashboardUIState::dashboard, std::nullopt, true},
        {true, true, true, DashboardUIState::dashboard, full, false},
        {false, false, true, DashboardUIState::dashboard, full, false},
        {false, true, false, DashboardUIState::dashboard, full, false},
        {false, true, true, DashboardUIState::joining, share, false},
        {false, true, true, DashboardUIState::transitioningToJoining, share, false},
        {false, true, true, DashboardUIState::showingUltimateJoinScreen, share, false},
        {false, true, true, DashboardUIState::joinError, share, true},
        {false, true, true, DashboardUIState::dashboard, share, true},
        {false, true, true, DashboardUIState::joining, std::nullopt, true},
        {false, true, true, DashboardUIState::joining, full, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules::needsVideo(c.muted, c.visible, c.selfView, c.state, c.mode), c.need)
            << "muted " << c.muted << " visible " << c.visible << " self view " << c.selfView << " state "
            << static_cast<int>(c.state);
}

TEST(DashboardRulesTest, CoachingDialogPrefersAudioThenVideoThenBoth)
{
    struct Case {
        bool audio, video, both;
        std::optional<MediaPermissionDialog> dialog;
    };
    // Audio wins whenever it is raised here, video comes next, and the combined dialog shows when
    // its flag stands alone. With audio and video raised and the third flag down, the answer is
    // still the audio dialog and not the combined one.
    const Case cases[] = {
        {true, true, true, MediaPermissionDialog::audioWithCloseButton},
        {true, true, false, MediaPermissionDialog::audioWithCloseButton},
        {false, true, true, MediaPermissionDialog::videoWithCloseButton},
        {false, false, true, MediaPermissionDialog::audioAndVideoWithCloseButton},
        {false, false, false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules::mediaPermissionDialog(c.audio, c.video, c.both), c.dialog)
            << c.audio << c.video << c.both;
}

TEST(DashboardRulesTest, AccessTooltipShowsAndSitsByWhatIsMissing)
{
    struct Case {
        PermissionsGrantStatus camera, mic;
        bool visible;
        AVAccessAlertPlacement at;
    };
    // A refused camera with a granted microphone puts the tooltip at {-29, -6}, while a camera not
    // yet decided leaves it at {27, -6}, the place for a missing microphone. With both missing it
    // sits at {-2, 0}. The last row is hidden and still has a place, since the placement is worked
    // out without regard to visibility.
    const Case cases[] = {
        {kGranted, kAsked, true, {27, -6}},    {kGranted, kRefused, true, {27, -6}},
        {kRefused, kGranted, true, {-29, -6}}, {kAsked, kGranted, true, {27, -6}},
        {kAsked, kAsked, true, {-2, 0}},       {kRefused, kRefused, true, {-2, 0}},
        {kGranted, kGranted, false, {27, -6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "camera " << int(c.camera) << " mic " << int(c.mic));
        // The last two arguments are the mute hint and the dismissal. Both are off here, so access
        // alone decides.
        EXPECT_EQ(rules::avAccessAlertVisible(c.camera, c.mic, false, false), c.visible);
        EXPECT_EQ(rules::avAccessAlertPlacement(c.camera, c.mic), c.at);
        // The mute hint and a dismissal hide it whatever the access.
        EXPECT_FALSE(rules::avAccessAlertVisible(c.camera, c.mic, true, false));
        EXPECT_FALSE(rules::avAccessAlertVisible(c.camera, c.mic, false, true));
    }
}

class SignedOutDashboardViewModelTest : public dashtest::DashboardFixture {
protected:
    // Reads the members at the call, so withChain or a replaced capture has to be set before it.
    // The services are filled by position, and the chain may be null. The caller is the sole
    // owner, so resetting the pointer ends the model at once.
    std::unique_ptr<app::SignedOutDashboardViewModel> make()
    {
        return std::make_unique<app::SignedOutDashboardViewModel>(app::SignedOutDashboardViewModel::Services{
            signIn, capture, mute, dashboard, withChain ? chain : nullptr, core, permissions, coaching,
            controls});
    }

    bool withChain = true;
    std::shared_ptr<dashtest::SetSignInUI> signIn = std::make_shared<dashtest::SetSignInUI>();
    std::shared_ptr<clientcore::CaptureActivationManager> capture =
        std::make_shared<clientcore::CaptureActivationManager>();
    std::shared_ptr<dashtest::SetMute> mute = std::make_shared<dashtest::SetMute>();
    std::shared_ptr<dashtest::SetDialogChain> chain = std::make_shared<dashtest::SetDialogChain>();
    std::shared_ptr<dashtest::SetPermissions> permissions = std::make_shared<dashtest::SetPermissions>();
    std::shared_ptr<dashtest::SetCoaching> coaching = std::make_shared<dashtest::SetCoaching>();
    std::shared_ptr<dashtest::SetMuteControls> controls = std::make_shared<dashtest::SetMuteControls>();
};

TEST_F(SignedOutDashboardViewModelTest, TransitionInIsOwedAtStartAndAfterEachSignInScreen)
{
    auto model = make();
    // animateIn needs both a queued transition and a dashboard on screen. At the start the first
    // already holds, and viewDidAppear supplies the second.
    EXPECT_TRUE(model->transitionInAnimationQueued()->value());
    EXPECT_FALSE(model->animateIn()->value());
    model->viewDidAppear();
    EXPECT_TRUE(model->animateIn()->value());

    // Leaving the screen uses up the queued transition, so coming back to the same dashboard does
    // not play it a second time.
    model->viewDidDisappear();
    EXPECT_FALSE(model->animateIn()->value());
    model->viewDidAppear();
    EXPECT_FALSE(model->animateIn()->value()) << "the debt went with the disappearance";

    // The same value repeated changes nothing; opening clears, closing owes again.
    signIn->showing->setValue(false);
    EXPECT_FALSE(model->transitionInAnimationQueued()->value());
    signIn->showing->setValue(true);
    EXPECT_FALSE(model->animateIn()->value());
    // No viewDidAppear follows: the dashboard still counts as on screen from the last one, so
    // closing the sign-in screen is enough to turn animateIn true.
    signIn->showing->setValue(false);
    EXPECT_TRUE(model->animateIn()->value());
}

TEST_F(SignedOutDashboardViewModelTest, StartingUnderTheSignInScreenOwesNothing)
{
    // Set before the model is made, because this is about the value it finds at its start. Setting
    // it afterwards would test the reaction to a change instead.
    signIn->showing->setValue(true);
    auto model = make();
    model->viewDidAppear();
    EXPECT_FALSE(model->animateIn()->value());
}

TEST_F(SignedOutDashboardViewModelTest, CameraNeedIsCountedWhileTheModelLives)
{
    auto model = make();
    EXPECT_FALSE(capture->captureActive()->value()) << "not on screen yet";
    // The model has to remember a self view reported before the screen appears, as nothing reports
    // it again afterwards.
    model->setSelfViewShown(true);
    model->viewDidAppear();
    EXPECT_TRUE(capture->captureActive()->value());
    // The mode stays screenShareOnly to the end of the test. Joining withdraws the need and
    // joinError restores it, so the camera comes back after a failed join without the mode being
    // reset.
    core->joinMode->setValue(JoinMode(JoinMode::Case::screenShareOnly));
    setState(DashboardUIState::joining);
    EXPECT_FALSE(capture->captureActive()->value());
    setState(DashboardUIState::joinError);
    EXPECT_TRUE(capture->captureActive()->value());
    model.reset();
    EXPECT_FALSE(capture->captureActive()->value()) << "the need is withdrawn with the model";
}

// The camera, as the core runs it for the dashboard: it captures only while the dashboard and its self
// view are on screen, camera access is granted and the user's video is on.
TEST_F(SignedOutDashboardViewModelTest, TheCameraCapturesOnlyWhileItsSelfViewShowsWithAccessAndVideoOn)
{
    struct Case {
        bool screenShown;
        bool selfViewShown;
        PermissionsGrantStatus camera;
        bool videoMuted;
        bool captures;
    };
    // The first row has everything in place and the next five each take one condition away, so a
    // failing row points at the condition that was ignored. The last row takes away the screen and
    // the self view together.
    const Case cases[] = {
        {true, true, kGranted, false, true},    {false, true, kGranted, false, false},
        {true, false, kGranted, false, false},  {true, true, kAsked, false, false},
        {true, true, kRefused, false, false},   {true, true, kGranted, true, false},
        {false, false, kGranted, false, false},
    };
    // Shared by the rows, unlike the capture manager, so own video left visible by the first row
    // would show up as a failure in the second.
    auto video = std::make_shared<clientcore::VideoViewManagerWrapper>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screenShown << " self view " << c.selfViewShown
                                        << " camera " << int(c.camera) << " muted " << c.videoMuted);
        // A new manager for each row keeps the activations of the row before out of this one. It
        // has to be in place before the camera and the model are made, since the need passes from
        // one to the other through it.
        capture = std::make_shared<clientcore::CaptureActivationManager>();
        permissions->camera->setValue(c.camera);
        mute->video->setValue(c.videoMuted);
        // The camera gets the access property itself beside the manager, and it exists before the
        // model, so it has to notice the need as it arises. Locals end in reverse order, which
        // lets the model withdraw its need while the camera is still there.
        auto camera = clientcore::SimulatedCamera::create(capture, video, permissions->camera);
        auto model = make();
        model->setSelfViewShown(c.selfViewShown);
        if (c.screenShown)
            model->viewDidAppear();
        // The camera's own state and the visibility of the own video stream are checked apart,
        // because one could change without the other.
        EXPECT_EQ(camera->running(), c.captures);
        EXPECT_EQ(video->isVisible(clientcore::VideoStreamType::ownVideo, 0)->value(), c.captures);
        // Whatever held it, leaving the screen stops it; the capture session goes with the model.
        model->viewDidDisappear();
        EXPECT_FALSE(camera->running());
    }
}

TEST_F(SignedOutDashboardViewModelTest, OutputsFollowTheirSources)
{
    auto model = make();
    EXPECT_FALSE(model->avAccessAlertContainerIsVisible()->value());
    // A refused camera with the microphone available is the case with a place of its own, {-29,
    // -6}.
    permissions->camera->setValue(kRefused);
    EXPECT_TRUE(model->avAccessAlertContainerIsVisible()->value());
    EXPECT_EQ(model->avAccessAlertContainerPlacementConstraints()->value(),
              (AVAccessAlertPlacement{-29, -6}));
    // The refusal still stands, so the mute hint alone hides the tooltip; the model gets the hint
    // through the dialog chain.
    chain->muteHint->setValue(true);
    EXPECT_FALSE(model->avAccessAlertContainerIsVisible()->value());

    // Raised by itself, because a raised audio or video flag would win over the combined one.
    coaching->both->setValue(true);
    EXPECT_EQ(model->currentMediaPermissionDialog()->value(),
              MediaPermissionDialog::audioAndVideoWithCloseButton);

    EXPECT_FALSE(model->dimmableSelfViewIsVisible()->value());
    setState(DashboardUIState::showingUltimateJoinScreen);
    EXPECT_TRUE(model->dimmableSelfViewIsVisible()->value());

    model->showSignInUI();
    EXPECT_EQ(signIn->shows, 1);
    // The list compared below has to hold the camera and nothing else, which also shows that no
    // earlier step of this test sent an access request.
    model->showPermissionsAlert(PermissionsDevice::camera);
    EXPECT_EQ(permissions->requests, std::vector<PermissionsDevice>{PermissionsDevice::camera});
}

TEST_F(SignedOutDashboardViewModelTest, WithoutTheDialogChainTheTooltipFollowsAccessAlone)
{
    // Has to come before make, which then passes a null chain. With no mute hint to hide the
    // tooltip, the undecided microphone is enough to bring it up at {27, -6}.
    withChain = false;
    permissions->mic->setValue(kAsked);
    auto model = make();
    EXPECT_TRUE(model->avAccessAlertContainerIsVisible()->value());
    EXPECT_EQ(model->avAccessAlertContainerPlacementConstraints()->value(), (AVAccessAlertPlacement{27, -6}));
}

} // namespace
