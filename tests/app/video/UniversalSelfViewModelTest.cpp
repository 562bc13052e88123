/*
 * Checks the self view from its view model up to its controller. A fixture fills an app container
 * and its child meeting container with hand-written fakes and real client-core managers, and each
 * model or controller takes its inputs from one of the two. The tests push values into the fakes'
 * stored properties or into the managers, then read the model's outputs or the state of the
 * controller's subviews. Delayed changes are driven by advancing a test clock. The last test needs
 * no container: it hands one stream manager directly to two local video controllers.
 */
#include "app/video/Self_View/UniversalSelfViewModel.h"
#include "app/devices/AnimatedMic/SelfViewAnimatedMicViews.h"
#include "app/services/DashboardUIManagerProtocol.h"
#include "app/services/InMeetingUIServices.h"
#include "app/services/MuteControlUIManagerProtocol.h"
#include "app/services/OutOfMeetingMuteManagerProtocol.h"
#include "app/video/CapturerOffSelfViewManager.h"
#include "app/video/Self_View/LocalViewController.h"
#include "app/video/Self_View/SelfViewAnimatedNetworkLevelView.h"
#include "app/video/Self_View/UniversalSelfViewController.h"
#include "app/video/Video/VideoView.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/CallConnectionManager.h"
#include "frameworks/clientcore/InMeetingMicrophoneLevelManager.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/clientcore/ParticipantVideo.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/clientcore/VideoViewManagerWrapper.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/MotionAnimator.h"
#include "tests/app/support/ScreenCheck.h"
#include "tests/app/support/VideoFakes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace app;
using State = InmeetingTransitionAnimationStates;
using videotest::stored;

namespace {

// Hands out the same two stored properties on each call, so a test that writes `still` or
// `delivering` reaches models that were created earlier.
class FakeCapturerOff final : public CapturerOffSelfViewManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<std::shared_ptr<const kit::Image>>>
    currentStillImage() const override
    {
        return still;
    }
    std::shared_ptr<const talvo::Property<bool>> capturerOnAndDeliveringFrames() const override
    {
        return delivering;
    }
    // Null until a test sets a frame. The model must then still offer a picture, which is how the
    // tests reach its default image.
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<const kit::Image>>> still =
        stored(std::shared_ptr<const kit::Image>());
    std::shared_ptr<talvo::StoredProperty<bool>> delivering = stored(false);
};

// Keeps the current mutes apart from the saved defaults: the update calls write `audio` and
// `video`, the save calls write `savedAudio` and `savedVideo`. Saving a default therefore leaves
// the current state as it was.
class FakeOutOfMeetingMute final : public OutOfMeetingMuteManagerProtocol {
public:
    std::shared_ptr<talvo::StoredProperty<bool>> audioMuted() const override { return audio; }
    std::shared_ptr<talvo::StoredProperty<bool>> videoMuted() const override { return video; }
    std::shared_ptr<const talvo::Property<bool>> defaultAudioMuted() const override { return savedAudio; }
    std::shared_ptr<const talvo::Property<bool>> defaultVideoMuted() const override { return savedVideo; }
    void updateAudioMuteState(bool muted) override { audio->setValue(muted); }
    void updateVideoMuteState(bool muted) override { video->setValue(muted); }
    void saveDefaultAudioMuteState(bool muted) override { savedAudio->setValue(muted); }
    void saveDefaultVideoMuteState(bool muted) override { savedVideo->setValue(muted); }
    std::shared_ptr<talvo::StoredProperty<bool>> audio = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> video = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> savedAudio = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> savedVideo = stored(false);
};

// The transition calls do nothing here, so the state moves only when a test writes `current`. That
// lets a test hold the dashboard in the middle of joining for as long as it needs.
class FakeDashboard final : public DashboardUIManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<DashboardUIState>> state() const override { return current; }
    std::shared_ptr<const talvo::StoredProperty<std::optional<clientcore::MeetingJoinFailureReason>>>
    joinFailureReason() const override
    {
        return reason;
    }
    void transitionToJoiningComplete() override {}
    void transitionToDashboardComplete() override {}
    void ultimateJoinScreenComplete() override {}
    void errorAcknowledged() override {}
    std::shared_ptr<talvo::StoredProperty<DashboardUIState>> current = stored(DashboardUIState::dashboard);
    std::shared_ptr<talvo::StoredProperty<std::optional<clientcore::MeetingJoinFailureReason>>> reason =
        stored(std::optional<clientcore::MeetingJoinFailureReason>());
};

// The call controls' audio control: a click mutes or unmutes the meeting's microphone.
class FakeMuteControl final : public MuteControlUIManagerProtocol {
public:
    explicit FakeMuteControl(std::shared_ptr<clientcore::MuteManager> mute)
        : _mute(std::move(mute))
    {
    }
    std::shared_ptr<const talvo::Property<bool>> audioControlEnabled() const override { return enabled; }
    std::shared_ptr<const talvo::Property<bool>> videoControlEnabled() const override { return enabled; }
    std::shared_ptr<const talvo::Property<bool>> audioControlPseudoDisabled() const override
    {
        return pseudoDisabled;
    }
    std::shared_ptr<const talvo::Property<bool>> videoControlPseudoDisabled() const override { return off; }
    std::shared_ptr<const talvo::Property<bool>> audioControlAlwaysShowsMuted() const override { return off; }
    std::shared_ptr<const talvo::Property<bool>> cameraControlAlwaysShowsMuted() const override
    {
        return off;
    }
    std::shared_ptr<const talvo::Property<bool>> audioControlNotAuthorized() const override { return off; }
    std::shared_ptr<const talvo::Property<bool>> videoControlNotAuthorized() const override { return off; }
    std::shared_ptr<const talvo::Property<bool>> hasNoAvailableAudioDevices() const override { return off; }
    // Reads the present mute state and asks for its opposite, so two clicks cancel out. The
    // request goes through the real mute manager, whose callback records it in the fixture's
    // `audioRequests`.
    void audioControlClicked() override { _mute->setLocalAudioMuted(!_mute->localAudioMuted()->value()); }
    void videoControlClicked() override {}
    std::shared_ptr<const talvo::Property<bool>> audioMicLevelEnabled() const override { return enabled; }
    std::shared_ptr<const talvo::Property<bool>> hasDisconnectedPairedAudio() const override { return off; }

    // One property answers for both enabled getters and for the microphone level getter, so a
    // write here would switch all three together.
    std::shared_ptr<talvo::StoredProperty<bool>> enabled = stored(true);
    // Separate from `off` because a test switches it alone. Had the audio getter returned `off`,
    // the same write would also have reported missing devices and denied authorisation.
    std::shared_ptr<talvo::StoredProperty<bool>> pseudoDisabled = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> off = stored(false);

private:
    std::shared_ptr<clientcore::MuteManager> _mute;
};

class FakeWidgetSelfView final : public WidgetSelfViewUIManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<double>> presenterVideoContainerWidth() const override
    {
        return width;
    }
    std::shared_ptr<const talvo::Property<bool>> isSelfVideoViewExpanded() const override { return expanded; }
    std::shared_ptr<const talvo::Property<bool>> showWidget() const override { return off; }
    // Returns the width property, so the aspect ratio and the container width are one value, 1.0
    // at first. A test that needs them to differ must give this getter a property of its own.
    std::shared_ptr<const talvo::Property<double>> aspectRatio() const override { return width; }
    std::shared_ptr<const talvo::Property<bool>> minimizedAtSmallSize() const override { return small; }
    std::shared_ptr<const talvo::Property<bool>> isSharingButNotWhiteboarding() const override { return off; }
    void setIsSelfVideoViewExpanded(bool value) override { expanded->setValue(value); }
    void trackWidgetWidth(double) override {}

    std::shared_ptr<talvo::StoredProperty<double>> width = stored(1.0);
    std::shared_ptr<talvo::StoredProperty<bool>> expanded = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> small = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> off = stored(false);
};

// Owns everything the containers hand out. The registered factories and the audio callback capture
// `this`, so a fixture must stay where it was built: a copy's containers would still point at the
// first one.
struct SelfViewFixture {
    // The factories are registered after all members are initialised, so a service can be resolved
    // as soon as the constructor returns. Each factory returns the fixture's own shared object,
    // which is why a test can alter a service that a model already uses.
    SelfViewFixture()
    {
        meeting->registerService<MuteControlUIManagerProtocol>(
            [this](basecore::Resolver&) { return muteControl; });
        meeting->registerService<WidgetSelfViewUIManagerProtocol>(
            [this](basecore::Resolver&) { return widget; });
        app->registerService<CapturerOffSelfViewManagerProtocol>(
            [this](basecore::Resolver&) { return capturer; });
        app->registerService<OutOfMeetingMuteManagerProtocol>(
            [this](basecore::Resolver&) { return outOfMeeting; });
        app->registerService<DashboardUIManagerProtocol>([this](basecore::Resolver&) { return dashboard; });
        app->registerService<clientcore::VideoViewManagerWrapperProtocol>(
            [this](basecore::Resolver&) { return video; });
        meeting->registerService<clientcore::MuteManagerProtocol>(
            [this](basecore::Resolver&) { return mute; });
        meeting->registerService<clientcore::InMeetingMicrophoneLevelManagerProtocol>(
            [this](basecore::Resolver&) { return level; });
        meeting->registerService<clientcore::CallConnectionManagerProtocol>(
            [this](basecore::Resolver&) { return call; });
        meeting->registerService<clientcore::RosterManagerProtocol>(
            [this](basecore::Resolver&) { return roster; });
        // Both the call and the roster must be connected for the network to count as present.
        // Without these two lines the tests would start with a lost network.
        call->setCallState(clientcore::CallStates::connected);
        roster->setConnected(true);
    }
    std::shared_ptr<UniversalSelfViewModel> model(MeetingType type)
    {
        // The dashboard and no-moderator kinds get the app container, which stands above the
        // meeting one. The other kinds get the child, where the mute manager, the roster and the
        // call are registered.
        bool outOfMeeting = type == MeetingType::OutOfMeeting || type == MeetingType::NoModerator;
        return UniversalSelfViewModel::create(outOfMeeting ? *app : *meeting, type);
    }

    // Declared first, so it exists before the members that may schedule work and is destroyed
    // after them.
    foundation::TestClock clock;
    std::shared_ptr<basecore::Container> app = basecore::Container::create();
    // Made from `app`, so it must be declared after it. As a child, it lets a meeting model ask
    // for the services registered on the app container, such as the capturer.
    std::shared_ptr<basecore::Container> meeting = app->makeChildContainer();
    std::shared_ptr<FakeCapturerOff> capturer = std::make_shared<FakeCapturerOff>();
    std::shared_ptr<clientcore::VideoViewManagerWrapper> video =
        std::make_shared<clientcore::VideoViewManagerWrapper>();
    std::shared_ptr<FakeOutOfMeetingMute> outOfMeeting = std::make_shared<FakeOutOfMeetingMute>();
    std::shared_ptr<FakeDashboard> dashboard = std::make_shared<FakeDashboard>();
    // Collects the mute requests in order. It is declared before `mute`, whose callback writes to
    // it, and so outlives the fixture's own reference to that manager.
    std::vector<bool> audioRequests;
    // Must precede `muteControl` and `level`, which are both initialised from it; members are
    // initialised in the order of their declaration. The second callback ignores video requests,
    // as the tests check only the audio ones.
    std::shared_ptr<clientcore::MuteManager> mute = std::make_shared<clientcore::MuteManager>(
        false, false, [this](bool muted) { audioRequests.push_back(muted); }, [](bool) {});
    std::shared_ptr<FakeMuteControl> muteControl = std::make_shared<FakeMuteControl>(mute);
    std::shared_ptr<FakeWidgetSelfView> widget = std::make_shared<FakeWidgetSelfView>();
    std::shared_ptr<clientcore::InMeetingMicrophoneLevelManager> level =
        std::make_shared<clientcore::InMeetingMicrophoneLevelManager>(mute->localAudioMuted());
    std::shared_ptr<clientcore::CallConnectionManager> call =
        std::make_shared<clientcore::CallConnectionManager>();
    // The roster is built on this same participant, so a call quality set here arrives in the
    // model as its network level.
    std::shared_ptr<clientcore::Participant> self = std::make_shared<clientcore::Participant>(
        "self-guid", "Tess Tester", clientcore::ParticipantEndpointType::chatOnly, true);
    std::shared_ptr<clientcore::RosterManager> roster = std::make_shared<clientcore::RosterManager>(self);
};

} // namespace

// What each kind of self view shows of a video muted by the user, by the moderator, or both, in each
// entry state of the stage.
TEST(UniversalSelfViewModelTest, OutputsPerMeetingTypeAndMuteState)
{
    // `both` has a case of its own because the two mutes compete for one message. When they
    // coincide the user's own mute wins: the plain "Your video is off" and no frosted overlay.
    enum class Mute { none, local, moderator, both };
    // The cases are filled by position and end in five booleans in a row, so a field moved or
    // inserted here silently shifts the meaning of every case below.
    struct Case {
        const char* name;
        MeetingType type;
        Mute mute;
        State state;
        std::string image;
        std::string text;
        double imageSize;
        double offset;
        double fontSize;
        bool frostedHidden;
        bool containerHidden;
        bool textHidden;
        bool showAudio;
        bool showNetwork;
    };
    // The compact look (size 16, offset -0.5, font 12) belongs to the mini view once its entry is
    // done. During the entry the same view has the larger 28.8, 10 and 18, with its text and audio
    // button hidden. An unmuted view still holds an image and a text; only the hidden container
    // keeps them off the screen.
    const std::vector<Case> cases = {
        {"mini, done, local", MeetingType::InMeetingMini, Mute::local, State::done, "videoOff",
         "Your video is off", 16, -0.5, 12, true, false, false, true, true},
        {"mini, done, moderator", MeetingType::InMeetingMini, Mute::moderator, State::done,
         "selfviewmini_video_moderator_off", "Moderator muted\nyour video", 16, -0.5, 12, false, false, false,
         true, true},
        {"mini, done, both", MeetingType::InMeetingMini, Mute::both, State::done, "videoOff",
         "Your video is off", 16, -0.5, 12, true, false, false, true, true},
        {"mini, done, unmuted", MeetingType::InMeetingMini, Mute::none, State::done, "videoOff",
         "Your video is off", 16, -0.5, 12, true, true, false, true, true},
        {"mini, full screen, local", MeetingType::InMeetingMini, Mute::local, State::fullScreenSelfView,
         "videoOff", "Your video is off", 28.8, 10, 18, true, false, true, false, true},
        {"mini, to centre, local", MeetingType::InMeetingMini, Mute::local, State::transitioningToCenter,
         "videoOff", "Your video is off", 28.8, 10, 18, true, true, true, false, true},
        {"mini, to bottom right, unmuted", MeetingType::InMeetingMini, Mute::none,
         State::transitioningToBottomRight, "videoOff", "Your video is off", 28.8, 10, 18, true, true, true,
         false, true},
        {"big, moderator", MeetingType::InMeetingBig, Mute::moderator, State::done,
         "selfviewmini_video_moderator_off", "Moderator muted\nyour video", 28.8, 10, 18, false, false, false,
         true, true},
        {"widget, local", MeetingType::InMeetingWidget, Mute::local, State::done, "videoOff",
         "Your video is off", 28.8, 10, 18, true, false, false, false, false},
        {"dashboard, muted", MeetingType::OutOfMeeting, Mute::local, State::done, "videoOff",
         "Your video is off", 48, 10, 18, true, false, false, false, false},
        {"dashboard, unmuted", MeetingType::OutOfMeeting, Mute::none, State::done, "videoOff",
         "Your video is off", 48, 10, 18, true, true, false, false, false},
        {"no moderator, muted", MeetingType::NoModerator, Mute::local, State::done, "videoOff",
         "Your video is off", 19.2, 10, 16, true, false, false, false, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh fixture for each case, so no mute or entry state carries over from the one
        // before.
        SelfViewFixture fixture;
        bool local = test.mute == Mute::local || test.mute == Mute::both;
        bool moderator = test.mute == Mute::moderator || test.mute == Mute::both;
        fixture.mute->serviceVideoMuted(local);
        fixture.mute->moderatorSetVideoMuted(moderator);
        // The dashboard kinds take their mute from this property, not from the meeting's mute
        // manager. Setting both sources lets one table serve all kinds.
        fixture.outOfMeeting->video->setValue(local);
        auto model = fixture.model(test.type);
        // Connected after the model exists, so the outputs must follow a change of state and not
        // merely read it at creation.
        model->transitioningState()->connect(test.state);

        EXPECT_EQ(model->videoMutedImage->value(), test.image);
        EXPECT_EQ(model->videoMutedText->value(), test.text);
        // 28.8 and 19.2 have no exact binary form, so a computed size may differ in its last bits.
        // The offsets and font sizes are compared exactly.
        EXPECT_NEAR(model->videoMutedImageSize->value(), test.imageSize, 1e-9);
        EXPECT_EQ(model->videoOffBottomConstraint->value(), test.offset);
        EXPECT_EQ(model->videoMutedFontSize->value(), test.fontSize);
        EXPECT_EQ(model->videoMutedFrostedOverlayHidden->value(), test.frostedHidden);
        EXPECT_EQ(model->videoMutedContainerHidden->value(), test.containerHidden);
        EXPECT_EQ(model->videoMutedTextHidden->value(), test.textHidden);
        EXPECT_EQ(model->showAudioIndicator->value(), test.showAudio);
        EXPECT_EQ(model->showNetworkIndicator->value(), test.showNetwork);
        EXPECT_EQ(model->videoHidden->value(), true) << "no frames from the camera yet";
        EXPECT_EQ(model->stillHidden->value(), test.mute != Mute::none) << "no still picture while muted";
    }
}

// The delay applies to showing only: a stop or a mute hides the picture at once, and unmuting
// while frames still flow brings it back with no new wait.
TEST(UniversalSelfViewModelTest, TheLiveVideoShowsFiftyMillisecondsAfterFramesArrive)
{
    SelfViewFixture fixture;
    auto model = fixture.model(MeetingType::InMeetingMini);
    EXPECT_TRUE(model->videoHidden->value());
    fixture.capturer->delivering->setValue(true);
    fixture.clock.advance(40);
    EXPECT_TRUE(model->videoHidden->value());
    // 40 ms leaves the video hidden and 40 + 20 = 60 ms is past the 50 ms delay, so the two checks
    // stand on either side of the limit.
    fixture.clock.advance(20);
    EXPECT_FALSE(model->videoHidden->value());

    // Delivery that stops within the 50 ms keeps the video hidden.
    fixture.capturer->delivering->setValue(false);
    EXPECT_TRUE(model->videoHidden->value()) << "hidden at once on a stop";
    fixture.capturer->delivering->setValue(true);
    fixture.clock.advance(20);
    fixture.capturer->delivering->setValue(false);
    // The frames began 20 ms before they stopped, so the show was due 30 ms from here. Advancing
    // 100 ms passes that moment and proves that the stop cancelled it.
    fixture.clock.advance(100);
    EXPECT_TRUE(model->videoHidden->value());

    // The still image: the camera's last frame, or the default picture before there is one.
    auto fallback = model->selfViewStill->value();
    // The capturer's still image is null here, so a picture at this point can only be the default
    // one.
    ASSERT_TRUE(fallback);
    auto frame = std::make_shared<kit::Image>(kit::Size{4, 4});
    fixture.capturer->still->setValue(frame);
    EXPECT_EQ(model->selfViewStill->value(), frame);

    // Muting the video hides it even with frames.
    fixture.capturer->delivering->setValue(true);
    // Past the 50 ms again, because the last delivery was stopped and the wait starts anew. The
    // mute checks below need a visible video to begin with.
    fixture.clock.advance(60);
    EXPECT_FALSE(model->videoHidden->value());
    fixture.mute->setLocalVideoMuted(true);
    EXPECT_TRUE(model->videoHidden->value());
    EXPECT_TRUE(model->stillHidden->value()) << "nor the still picture";
    fixture.mute->setLocalVideoMuted(false);
    // The clock has not moved since the mute. The camera delivered throughout, so nothing is left
    // to wait for.
    EXPECT_FALSE(model->videoHidden->value());
    EXPECT_FALSE(model->stillHidden->value());

    // A moderator's mute too: the camera stops sending, and the user sees no picture of their own.
    fixture.mute->moderatorSetVideoMuted(true);
    EXPECT_TRUE(model->videoHidden->value());
    EXPECT_TRUE(model->stillHidden->value());
    fixture.mute->moderatorSetVideoMuted(false);
    EXPECT_FALSE(model->videoHidden->value());
    EXPECT_FALSE(model->stillHidden->value());

    // Out of a meeting, the dashboard's camera switch.
    auto dashboard = fixture.model(MeetingType::OutOfMeeting);
    // This model shares the fixture with the meeting model above. The meeting's video is unmuted
    // by now and frames are still arriving, so the switch below is the only cause of the hiding.
    EXPECT_FALSE(dashboard->stillHidden->value());
    fixture.outOfMeeting->video->setValue(true);
    EXPECT_TRUE(dashboard->videoHidden->value());
    EXPECT_TRUE(dashboard->stillHidden->value());
}

TEST(UniversalSelfViewModelTest, AudioButtonNetworkAndClicks)
{
    SelfViewFixture fixture;
    auto model = fixture.model(MeetingType::InMeetingMini);
    EXPECT_FALSE(model->audioLocalMuted->value());
    EXPECT_EQ(model->audioButtonAlpha->value(), 1.0);
    model->toggleAudioMuted();
    // Compares the whole list, so a click that sent two requests, or none, fails as well as one
    // that sent the wrong value.
    EXPECT_EQ(fixture.audioRequests, std::vector<bool>{true});
    EXPECT_TRUE(model->audioLocalMuted->value());

    // Compared with the participant's own value instead of a number, so the check holds whatever
    // quality a new participant starts with.
    EXPECT_EQ(model->networkLevel->value(), fixture.self->callQuality()->value());
    fixture.self->setCallQuality(2);
    EXPECT_EQ(model->networkLevel->value(), 2);
    EXPECT_FALSE(model->networkLost->value());
    fixture.call->setCallState(clientcore::CallStates::reconnecting);
    EXPECT_TRUE(model->networkLost->value());
    // The call is restored before the roster is disconnected, so the next check shows that a lost
    // roster alone is enough to report a lost network.
    fixture.call->setCallState(clientcore::CallStates::connected);
    fixture.roster->setConnected(false);
    EXPECT_TRUE(model->networkLost->value());

    // A dashboard's button does nothing, and its muted overlay shrinks while joining.
    auto dashboard = fixture.model(MeetingType::OutOfMeeting);
    dashboard->toggleAudioMuted();
    // Still the one request from the meeting model's click above; a second entry would mean that
    // the dashboard's button had reached the microphone.
    EXPECT_EQ(fixture.audioRequests, std::vector<bool>{true});
    EXPECT_FALSE(dashboard->animateVideoMutedImageSize->value());
    fixture.dashboard->current->setValue(DashboardUIState::transitioningToJoining);
    EXPECT_TRUE(dashboard->animateVideoMutedImageSize->value());
    EXPECT_TRUE(dashboard->animateVideoMutedTextHidden->value());
}

// Follows one controller through its life: the entry, the first camera frames, a microphone click
// and a moderator's mute. Each stage starts from the state the last one left, so the order of the
// blocks matters.
TEST(UniversalSelfViewControllerTest, StageSelfViewFollowsTheEntryAndTheMutes)
{
    SelfViewFixture fixture;
    auto window = kit::Window::make({{0, 0}, {240, 135}});
    auto entry = stored(State::fullScreenSelfView);
    auto controller = std::make_shared<UniversalSelfViewController>();
    controller->setMeetingType(MeetingType::InMeetingMini);
    controller->transitioningState()->connect(std::shared_ptr<const talvo::Property<State>>(entry));
    // The meeting type and the inputs are set before the container, and the view is asked for
    // last. The other controller tests keep this order too, so the view is built with its services
    // at hand.
    controller->setContainer(fixture.meeting);
    window->setContentView(controller->view());
    window->layoutIfNeeded();

    // During the entry the audio button and the muted text wait.
    EXPECT_TRUE(controller->audioButton()->isHidden());
    EXPECT_TRUE(controller->videoMutedField()->isHidden());
    // An intermediate state still hides the button: it waits for `done`, not just for the end of
    // the full-screen stage.
    entry->setValue(State::transitioningToBottomRight);
    EXPECT_TRUE(controller->audioButton()->isHidden());
    entry->setValue(State::done);
    EXPECT_FALSE(controller->audioButton()->isHidden());
    EXPECT_FALSE(controller->videoMutedField()->isHidden());

    // The live picture: the own stream, hidden until the camera delivers.
    ASSERT_TRUE(controller->localView());
    // The sink is attached although no frame has come yet. Hiding the container, not detaching the
    // stream, keeps the empty picture off the screen.
    EXPECT_TRUE(fixture.video->hasSink(clientcore::VideoStreamType::ownVideo, 0));
    EXPECT_TRUE(controller->videoContainerView()->isHidden());
    fixture.capturer->delivering->setValue(true);
    fixture.clock.advance(60);
    EXPECT_FALSE(controller->videoContainerView()->isHidden());
    ASSERT_TRUE(controller->noVideoStillSublayer());
    // The expected picture comes from a second model on the same container, so this holds only if
    // separate models share one default image.
    EXPECT_EQ(controller->noVideoStillSublayer()->contents(),
              fixture.model(MeetingType::InMeetingMini)->selfViewStill->value())
        << "the default picture until the camera stopped once";

    // A local microphone mute darkens the overlay and bounces the button; a click reaches the mute.
    EXPECT_EQ(controller->overlayView()->layer()->backgroundColor(), kit::Color::white(0, 0.18));
    controller->audioClicked();
    EXPECT_EQ(fixture.audioRequests, std::vector<bool>{true});
    EXPECT_EQ(controller->overlayView()->layer()->backgroundColor(), kit::Color::white(0, 0.25));
    // Checked before the clock moves, while the bounce is still under way.
    EXPECT_TRUE(kit::MotionAnimator::shared().animation(controller->audioButton()->layer().get(), "scale"));

    // A moderator's video mute shows the frosted overlay and its own text.
    EXPECT_TRUE(controller->videoMutedContainer()->isHidden());
    fixture.mute->moderatorSetVideoMuted(true);
    EXPECT_FALSE(controller->videoMutedContainer()->isHidden());
    EXPECT_FALSE(controller->videoMutedFrostedOverlayView()->isHidden());
    EXPECT_EQ(controller->videoMutedField()->stringValue(), "Moderator muted\nyour video");
    EXPECT_TRUE(controller->videoContainerView()->isHidden()) << "a muted camera shows no picture";
    EXPECT_TRUE(controller->noVideoStillView()->isHidden()) << "not even the still one";
    // The own stream is still attached during the mute, so a frame is sent on purpose: the screen
    // check below would show it if the muted view let it through.
    fixture.video->deliver(clientcore::VideoStreamType::ownVideo, 0,
                           clientcore::participantVideoFrame("Me", "local-camera", 1.0, 320, 180));
    // Runs the queued work before the layout and the capture, so the picture compared does not
    // depend on what was still pending.
    fixture.clock.runUntilIdle();
    window->layoutIfNeeded();
    apptest::checkScreen(window, "self-view-mini-moderator-muted");
}

// The audio button draws the live level and the call controls' looks; the network icon follows the
// call quality and goes while the network is lost.
TEST(UniversalSelfViewControllerTest, AudioButtonAndNetworkIconFollowTheMeeting)
{
    SelfViewFixture fixture;
    auto window = kit::Window::make({{0, 0}, {240, 135}});
    auto minimized = stored(false);
    auto controller = std::make_shared<UniversalSelfViewController>();
    controller->setMeetingType(MeetingType::InMeetingMini);
    // The minimised flag stays a property of the test, so it can be switched both ways later
    // without rebuilding the controller.
    controller->screenShareMinimized()->connect(std::shared_ptr<const talvo::Property<bool>>(minimized));
    controller->setContainer(fixture.meeting);
    window->setContentView(controller->view());
    window->layoutIfNeeded();
    // Plain references into objects that the controller owns; they hold for the whole test because
    // `controller` does.
    const auto& button = *controller->audioButton();
    const auto& mic = *button.animatedMicView();

    // Set on the level manager, not on the view, so the value must travel through the model and
    // the button to reach the microphone drawing.
    fixture.level->setMeasuredLevel(6);
    EXPECT_EQ(mic.level->value(), 6);
    EXPECT_FALSE(mic.levelView()->isHidden()) << "the fill shows while the microphone is open";
    controller->audioClicked();
    EXPECT_TRUE(button.inSecondaryState->value());
    EXPECT_EQ(button.accessibilityLabel->value(), "Unmute Audio");
    EXPECT_TRUE(mic.levelView()->isHidden()) << "a muted microphone has no fill";

    fixture.muteControl->pseudoDisabled->setValue(true);
    EXPECT_TRUE(button.pseudoDisabled->value());
    EXPECT_TRUE(mic.pseudoDisabled->value());
    // Pseudo-disabled dims the button to 0.8 and is checked in both directions, since a look that
    // never reset would otherwise go unnoticed.
    EXPECT_DOUBLE_EQ(button.alphaValue(), 0.8);
    fixture.muteControl->pseudoDisabled->setValue(false);
    EXPECT_DOUBLE_EQ(button.alphaValue(), 1.0);

    // Minimised beside shared content, the video muted: the small microphone at 24 points, the text
    // moved into the tooltip.
    EXPECT_TRUE(button.animatedMinimizedMicView()->isHidden());
    // The video mute gives the tile a text to move. With the flag alone there would be no muted
    // message to find in the tooltip.
    fixture.mute->serviceVideoMuted(true);
    minimized->setValue(true);
    // Frames change only with a layout pass, so the width of 24, and later of 32, is read after
    // one.
    window->layoutIfNeeded();
    EXPECT_FALSE(button.animatedMinimizedMicView()->isHidden());
    EXPECT_TRUE(mic.isHidden());
    EXPECT_DOUBLE_EQ(button.frame().width(), 24);
    EXPECT_TRUE(controller->videoMutedField()->isHidden());
    EXPECT_EQ(controller->view()->toolTip(), "Your video is muted");
    minimized->setValue(false);
    window->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(button.frame().width(), 32);

    const auto& network = *controller->networkIndicator();
    fixture.self->setCallQuality(3);
    EXPECT_EQ(network.imageName(), "goodNetwork");
    EXPECT_TRUE(network.image());
    fixture.call->setCallState(clientcore::CallStates::reconnecting);
    EXPECT_EQ(network.imageName(), std::nullopt) << "a lost network clears the icon";
    EXPECT_FALSE(network.image());
    // The quality changes while the network is lost. The icon must stay empty now, yet the new
    // level must be kept, since the reconnect below shows 1, "badNetwork", and not the 3 from
    // before the loss.
    fixture.self->setCallQuality(1);
    EXPECT_EQ(network.imageName(), std::nullopt);
    fixture.call->setCallState(clientcore::CallStates::connected);
    EXPECT_EQ(network.imageName(), "badNetwork") << "back with the level of now";
}

TEST(UniversalSelfViewControllerTest, TwoSelfViewsEachGetTheirOwnLocalVideoView)
{
    foundation::TestClock clock;
    auto video = std::make_shared<clientcore::VideoViewManagerWrapper>();
    auto first = std::make_shared<LocalViewController>(video);
    auto second = std::make_shared<LocalViewController>(video);
    first->loadViewIfNeeded();
    second->loadViewIfNeeded();
    ASSERT_TRUE(first->preview());
    // The two controllers share a manager but not a preview. Everything after this line relies on
    // two separate views.
    ASSERT_NE(first->preview(), second->preview());
    // Each shows in a window of its own (a preview takes frames only while it shows).
    auto window = kit::Window::make({{0, 0}, {300, 200}});
    window->setContentView(first->view());
    window->layoutIfNeeded();
    auto otherWindow = kit::Window::make({{0, 0}, {300, 200}});
    otherWindow->setContentView(second->view());
    otherWindow->layoutIfNeeded();
    EXPECT_EQ(first->preview()->frame(), first->view()->bounds());
    // A single delivery for stream 0 has to reach both sinks. The previews show it from the main
    // queue, so their counts are read only after the clock has run.
    video->deliver(clientcore::VideoStreamType::ownVideo, 0, media::VideoFrame::make(2, 2));
    clock.runUntilIdle();
    EXPECT_EQ(first->preview()->framesShown(), 1u);
    EXPECT_EQ(second->preview()->framesShown(), 1u);
}
