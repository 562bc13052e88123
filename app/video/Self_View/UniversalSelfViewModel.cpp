/*
 * Builds a set of observable outputs once, when the model is created, after which they follow the
 * services they are derived from. Setup first prepares the camera delivery flag, then takes an
 * in-meeting or an out-of-meeting branch, and both branches fill the same outputs so that a reader
 * need not know which one ran. Out of a meeting many of those outputs are constants. The delivery
 * flag is the exception to pure derivation: it is written by hand, because showing the video is
 * delayed while hiding it is not.
 */
#include "app/video/Self_View/UniversalSelfViewModel.h"

#include "app/services/DashboardUIManagerProtocol.h"
#include "app/services/InMeetingUIServices.h"
#include "app/services/MuteControlUIManagerProtocol.h"
#include "app/services/OutOfMeetingMuteManagerProtocol.h"
#include "app/video/CapturerOffSelfViewManager.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/CallConnectionManager.h"
#include "frameworks/clientcore/InMeetingMicrophoneLevelManager.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/MultilevelProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/drawing/Image.h"

#include <utility>

namespace app {

namespace {

using State = InmeetingTransitionAnimationStates;

// Wraps a fixed value so that it has the same type as a derived output. The result is const, so
// holders cannot set it. T is deduced from the argument, which is why callers pass a std::string
// or a std::optional explicitly rather than a bare literal.
template <typename T> std::shared_ptr<const talvo::Property<T>> constant(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}

// The three layout values are chosen together, so icon size, offset and font size come from one
// decision.
struct MutedGeometry {
    double imageSize;
    double bottomOffset;
    double fontSize;
};

// Icon sizes are mostly fractions of this width of 48: a factor of 0.6 gives 28.8 and 0.4 gives
// 19.2.
constexpr double kMax = UniversalSelfViewModel::VideoMutedIconMaxWidth;

// Picks the muted overlay's layout from the meeting type first, then from the inputs that matter
// to that type. The widget looks only at its small size, the mini view at the animation state,
// minimizing and moderator mute, and other types use one fixed layout.
MutedGeometry inMeetingGeometry(MeetingType type, State state, bool minimized, bool widgetSmall,
                                bool remoteMuted)
{
    switch (type) {
    case MeetingType::InMeetingMini:
        // Tested before minimized, so the mini view keeps the 28.8 icon until the animation is
        // done and only then drops to 16 or 19.2.
        if (state != State::done)
            return {kMax * 0.6, 10, 18};
        if (!minimized)
            return {16, -0.5, 12};
        // A minimized mini view has a 19.2 icon either way; a moderator mute moves the offset from
        // -0.5 to -30.5.
        return {kMax * 0.4, remoteMuted ? -30.5 : -0.5, 12};
    case MeetingType::InMeetingWidget:
        return widgetSmall ? MutedGeometry{kMax * 0.4, 0, 12} : MutedGeometry{kMax * 0.6, 10, 18};
    default:
        return {kMax * 0.6, 10, 18};
    }
}

std::string yourVideoIsOff()
{
    return foundation::localized("Your video is off", "");
}

// The line break is part of the text, and the same string serves as both the overlay label and the
// tooltip.
std::string moderatorMutedYourVideo()
{
    return foundation::localized("Moderator muted\nyour video", "");
}

} // namespace

// Works in two steps because setUp calls weak_from_this, which gives an empty pointer until a
// shared_ptr owns the object. Run from the constructor, the delivery callback could never reach
// the model. The constructor is private, so make_shared cannot be used here.
std::shared_ptr<UniversalSelfViewModel> UniversalSelfViewModel::create(basecore::Container& container,
                                                                       MeetingType meetingType)
{
    std::shared_ptr<UniversalSelfViewModel> model(new UniversalSelfViewModel(meetingType));
    model->setUp(container);
    return model;
}

// Creates both inputs before setUp runs, since the in-meeting derivations capture these exact
// objects. Connect them later, but do not replace them, or the outputs would go on following the
// old ones.
UniversalSelfViewModel::UniversalSelfViewModel(MeetingType meetingType)
    : _meetingType(meetingType)
    , _screenShareMinimized(std::make_shared<talvo::ConnectableProperty<bool>>(false))
    , _transitioningState(std::make_shared<talvo::ConnectableProperty<State>>(State::done))
{
    // A function-local static, so registration runs once, on the first construction, however many
    // models are made. It stores member pointers rather than values, so it does not matter that
    // the outputs are still null at this point.
    static const bool reflected = foundation::reflectClass(
        "UniversalSelfViewModel",
        foundation::StoredProperties<UniversalSelfViewModel>()
            .add("videoRemoteMuted", &UniversalSelfViewModel::videoRemoteMuted)
            .add("videoLocalMuted", &UniversalSelfViewModel::videoLocalMuted)
            .add("videoMutedContainerHidden", &UniversalSelfViewModel::videoMutedContainerHidden)
            .add("videoHidden", &UniversalSelfViewModel::videoHidden)
            .add("stillHidden", &UniversalSelfViewModel::stillHidden)
            .add("videoHiddenDueToCapturerOff", &UniversalSelfViewModel::videoHiddenDueToCapturerOff)
            .add("videoMutedImage", &UniversalSelfViewModel::videoMutedImage)
            .add("videoMutedImageSize", &UniversalSelfViewModel::videoMutedImageSize)
            .add("animateVideoMutedImageSize", &UniversalSelfViewModel::animateVideoMutedImageSize)
            .add("videoMutedText", &UniversalSelfViewModel::videoMutedText)
            .add("videoOffBottomConstraint", &UniversalSelfViewModel::videoOffBottomConstraint)
            .add("videoMutedFontSize", &UniversalSelfViewModel::videoMutedFontSize)
            .add("videoMutedTextHidden", &UniversalSelfViewModel::videoMutedTextHidden)
            .add("videoMutedTextZeroHeight", &UniversalSelfViewModel::videoMutedTextZeroHeight)
            .add("animateVideoMutedTextHidden", &UniversalSelfViewModel::animateVideoMutedTextHidden)
            .add("videoMutedTooltip", &UniversalSelfViewModel::videoMutedTooltip)
            .add("videoMutedFrostedOverlayHidden", &UniversalSelfViewModel::videoMutedFrostedOverlayHidden)
            .add("audioButtonPseudoDisabled", &UniversalSelfViewModel::audioButtonPseudoDisabled)
            .add("inWidgetMinimizedAtSmallSize", &UniversalSelfViewModel::inWidgetMinimizedAtSmallSize)
            .add("audioLocalMuted", &UniversalSelfViewModel::audioLocalMuted)
            .add("audioRemoteMuted", &UniversalSelfViewModel::audioRemoteMuted)
            .add("audioEnabled", &UniversalSelfViewModel::audioEnabled)
            .add("audioLevelEnabled", &UniversalSelfViewModel::audioLevelEnabled)
            .add("audioLevel", &UniversalSelfViewModel::audioLevel)
            .add("audioButtonAlpha", &UniversalSelfViewModel::audioButtonAlpha)
            .add("networkLevel", &UniversalSelfViewModel::networkLevel)
            .add("networkLost", &UniversalSelfViewModel::networkLost)
            .add("showNetworkIndicator", &UniversalSelfViewModel::showNetworkIndicator)
            .add("showAudioIndicator", &UniversalSelfViewModel::showAudioIndicator)
            .add("meetingType", &UniversalSelfViewModel::_meetingType)
            .add("screenShareMinimized", &UniversalSelfViewModel::_screenShareMinimized)
            .add("transitioningState", &UniversalSelfViewModel::_transitioningState)
            .add("videoHiddenDueToCapturerOff", &UniversalSelfViewModel::_videoHiddenDueToCapturerOff));
    (void)reflected;
}

// The delivery flag must exist before either branch runs, because both derive videoHidden from it.
void UniversalSelfViewModel::setUp(basecore::Container& container)
{
    _captureOffSelfViewManager = container.resolveRequired<CapturerOffSelfViewManagerProtocol>();
    auto delivering = _captureOffSelfViewManager->capturerOnAndDeliveringFrames();
    // Seeded with the inverse of the current delivery state, so the first value is right without
    // waiting for a change. If frames already arrive, the video is not held back by the delay.
    _videoHiddenDueToCapturerOff = std::make_shared<talvo::StoredProperty<bool>>(!delivering->value());
    videoHiddenDueToCapturerOff = _videoHiddenDueToCapturerOff;
    std::weak_ptr<UniversalSelfViewModel> weak = weak_from_this();
    // The callback holds the model weakly, so it does not keep the model alive and does nothing
    // once the model is gone.
    delivering->onChange(_lifetime, [weak] {
        if (auto strong = weak.lock())
            strong->capturerDeliveryChanged();
    });

    // These two types read the app-level services; the remaining types all count as in a meeting,
    // and so would a newly added one.
    if (_meetingType == MeetingType::OutOfMeeting || _meetingType == MeetingType::NoModerator)
        setUpOutOfMeeting(container);
    else
        setUpInMeeting(container);

    // Falls back to a named default picture while the manager has no still image.
    selfViewStill = talvo::derive(
        _captureOffSelfViewManager->currentStillImage(),
        [](const std::shared_ptr<const kit::Image>& still) -> std::shared_ptr<const kit::Image> {
            return still ? still : kit::Image::named("default_still_image");
        });
}

// Treats the two directions differently: lost delivery hides the video at once, while restored
// delivery schedules a later check.
void UniversalSelfViewModel::capturerDeliveryChanged()
{
    auto delivering = _captureOffSelfViewManager->capturerOnAndDeliveringFrames();
    if (!delivering->value()) {
        _videoHiddenDueToCapturerOff->setValue(true);
        return;
    }
    // The first frames may still be black; the video shows once delivery has held for 50 ms.
    std::weak_ptr<UniversalSelfViewModel> weak = weak_from_this();
    // The block reads delivery again instead of assuming it is still on. If frames start at 0 ms
    // and stop at 20 ms, the check at 50 ms finds delivery off and keeps the video hidden.
    foundation::DispatchQueue::main().asyncAfter(0.05, [weak] {
        if (auto strong = weak.lock())
            strong->_videoHiddenDueToCapturerOff->setValue(
                !strong->_captureOffSelfViewManager->capturerOnAndDeliveringFrames()->value());
    });
}

// The audio control manager is assigned only in setUpInMeeting, so testing the pointer also tests
// for being in a meeting.
void UniversalSelfViewModel::toggleAudioMuted()
{
    // Only in-meeting self views have the meeting's audio control; a dashboard's button does nothing.
    if (_muteControlUIManager)
        _muteControlUIManager->audioControlClicked();
}

// The container has to provide every service requested here, including the widget's, whichever
// in-meeting type is used. The derivations capture at most the meeting type and never the model,
// so an output held elsewhere does not keep the model alive through its function.
void UniversalSelfViewModel::setUpInMeeting(basecore::Container& container)
{
    _muteManager = container.resolveRequired<clientcore::MuteManagerProtocol>();
    auto level = container.resolveRequired<clientcore::InMeetingMicrophoneLevelManagerProtocol>();
    auto call = container.resolveRequired<clientcore::CallConnectionManagerProtocol>();
    auto roster = container.resolveRequired<clientcore::RosterManagerProtocol>();
    _muteControlUIManager = container.resolveRequired<MuteControlUIManagerProtocol>();
    const auto type = _meetingType;
    const auto state = _transitioningState;
    const auto minimized = _screenShareMinimized;
    const auto& mute = _muteManager;

    // The call controls' audio control.
    auto alwaysMuted = _muteControlUIManager->audioControlAlwaysShowsMuted();
    auto controlEnabled = _muteControlUIManager->audioControlEnabled();
    auto micLevelEnabled = _muteControlUIManager->audioMicLevelEnabled();
    auto pseudoDisabled = _muteControlUIManager->audioControlPseudoDisabled();
    auto pairedDisconnected = _muteControlUIManager->hasDisconnectedPairedAudio();
    auto noDevices = _muteControlUIManager->hasNoAvailableAudioDevices();
    // The floating widget's sizes, which only a self view in the widget follows.
    auto widget = container.resolveRequired<WidgetSelfViewUIManagerProtocol>();
    auto widgetSmall = widget->minimizedAtSmallSize();
    auto widgetExpanded = widget->isSelfVideoViewExpanded();

    // Passed on without a check of the meeting type. The geometry and text height below apply the
    // type themselves, so the widget's size does not affect a mini or big self view there.
    inWidgetMinimizedAtSmallSize = widgetSmall;
    // Never shown in the widget; elsewhere it appears only once the entry animation is done.
    showAudioIndicator = talvo::derive(
        state, [type](State s) { return type != MeetingType::InMeetingWidget && s == State::done; });
    // The control can force the muted look even when the microphone itself is not locally muted.
    audioLocalMuted = talvo::derive(mute->localAudioMuted(), alwaysMuted,
                                    [](bool muted, bool always) { return muted || always; });
    audioRemoteMuted = mute->audioMutedByModerator();
    audioEnabled = controlEnabled;
    audioLevelEnabled = micLevelEnabled;
    audioLevel = level->level();
    audioButtonPseudoDisabled = pseudoDisabled;
    // Dims the button only when it is enabled and something still stands in the way. Enabled
    // without audio devices gives 0.8; disabled without devices stays at 1.0, so being disabled is
    // not expressed through this value.
    audioButtonAlpha = talvo::derive(controlEnabled, pairedDisconnected, noDevices, pseudoDisabled,
                                     [](bool enabled, bool paired, bool none, bool pseudo) {
                                         return enabled && (paired || none || pseudo) ? 0.8 : 1.0;
                                     });
    // The widget shows the indicator while its self video is expanded; the other types show it
    // while the screen share is not minimized.
    showNetworkIndicator = type == MeetingType::InMeetingWidget
                               ? widgetExpanded
                               : talvo::derive(minimized, [](bool small) { return !small; });
    networkLevel = talvo::MultilevelOptionalProperty<int>::create(
        roster->selfParticipant(),
        [](const std::shared_ptr<clientcore::Participant>& self) { return self->callQuality(); });
    // Either sign is enough: a call that is reconnecting, or a roster that has lost its
    // connection.
    networkLost = talvo::derive(call->callState(), roster->connected(),
                                [](clientcore::CallStates callState, bool connected) {
                                    return callState == clientcore::CallStates::reconnecting || !connected;
                                });
    // Video and still image are hidden by different conditions. With the camera unmuted but no
    // frames arriving, the video hides and the still stays visible; when muted, both hide.
    videoHidden = talvo::derive(_videoHiddenDueToCapturerOff, mute->videoMuted(),
                                [](bool capturerOff, bool muted) { return capturerOff || muted; });
    stillHidden = mute->videoMuted();
    videoRemoteMuted = mute->videoMutedByModerator();
    videoLocalMuted = mute->videoMutedLocally();
    // The user's own mute wins: the moderator icon appears only if the moderator alone muted the
    // video. The label below follows the same rule.
    videoMutedImage = talvo::derive(videoLocalMuted, videoRemoteMuted, [](bool local, bool remote) {
        return std::string(!local && remote ? "selfviewmini_video_moderator_off" : "videoOff");
    });
    // Computes the layout once and packs it as image size, bottom offset, font size. The three
    // outputs below read it by index, so this order and their indices must change together. A
    // settled, minimized mini view muted by the moderator gives 19.2, -30.5 and 12.
    auto geometry = talvo::derive(state, minimized, widgetSmall, videoRemoteMuted,
                                  [type](State s, bool small, bool widget, bool remote) {
                                      auto g = inMeetingGeometry(type, s, small, widget, remote);
                                      return std::vector<double>{g.imageSize, g.bottomOffset, g.fontSize};
                                  });
    videoMutedImageSize = talvo::derive(geometry, [](const std::vector<double>& g) { return g[0]; });
    videoOffBottomConstraint = talvo::derive(geometry, [](const std::vector<double>& g) { return g[1]; });
    videoMutedFontSize = talvo::derive(geometry, [](const std::vector<double>& g) { return g[2]; });
    animateVideoMutedImageSize = constant(false);
    videoMutedText = talvo::derive(videoLocalMuted, videoRemoteMuted, [](bool local, bool remote) {
        return !local && remote ? moderatorMutedYourVideo() : yourVideoIsOff();
    });
    // The label stays hidden for the whole animation, although the icon's container may already be
    // visible.
    videoMutedTextHidden = talvo::derive(state, [](State s) { return s != State::done; });
    animateVideoMutedTextHidden = constant(false);
    // There is a tooltip only while minimized. The moderator's mute is tested first, so if both
    // mutes apply the tooltip names the moderator, while the icon and label show the user's own
    // mute.
    videoMutedTooltip = talvo::derive(videoLocalMuted, videoRemoteMuted, minimized,
                                      [](bool local, bool remote, bool small) -> std::optional<std::string> {
                                          if (remote && small)
                                              return moderatorMutedYourVideo();
                                          if (local && small)
                                              return foundation::localized("Your video is muted", "");
                                          return std::nullopt;
                                      });
    // Collapses the label only in the widget at its small size; the type check keeps other self
    // views unaffected by the widget.
    videoMutedTextZeroHeight = talvo::derive(
        widgetSmall, [type](bool small) { return type == MeetingType::InMeetingWidget && small; });
    // The frosted overlay shows only when the moderator muted the video and the user did not.
    videoMutedFrostedOverlayHidden = talvo::derive(videoLocalMuted, videoRemoteMuted,
                                                   [](bool local, bool remote) { return local || !remote; });
    // Unmuted video always hides the container. Muted video shows it, except during
    // transitioningToCenter.
    videoMutedContainerHidden = talvo::derive(mute->videoMuted(), state, [](bool muted, State s) {
        return muted ? s == State::transitioningToCenter : true;
    });
}

// Leaves the mute and audio control managers null and needs only two services from the container.
// Outputs that depend on a meeting get neutral constants, so readers can still use each of them.
void UniversalSelfViewModel::setUpOutOfMeeting(basecore::Container& container)
{
    auto outOfMeeting = container.resolveRequired<OutOfMeetingMuteManagerProtocol>();
    auto dashboard = container.resolveRequired<DashboardUIManagerProtocol>();
    const bool noModerator = _meetingType == MeetingType::NoModerator;
    std::shared_ptr<const talvo::Property<bool>> videoMuted = outOfMeeting->videoMuted();
    // True from the start of the transition until the joining state ends. It drives both animate
    // flags below, while the icon size and label visibility themselves stay constant.
    auto joining = talvo::derive(dashboard->state(), [](DashboardUIState state) {
        return state == DashboardUIState::transitioningToJoining || state == DashboardUIState::joining;
    });

    showAudioIndicator = constant(false);
    audioLocalMuted = constant(false);
    audioRemoteMuted = constant(false);
    audioEnabled = constant(true);
    audioLevelEnabled = constant(true);
    audioLevel = constant(0);
    audioButtonAlpha = constant(1.0);
    inWidgetMinimizedAtSmallSize = constant(false);
    showNetworkIndicator = constant(false);
    networkLost = constant(false);
    // Holds a level of 0 rather than an empty optional; the indicator is hidden here in any case.
    networkLevel = constant(std::optional<int>(0));
    videoHidden = talvo::derive(_videoHiddenDueToCapturerOff, videoMuted,
                                [](bool off, bool muted) { return off || muted; });
    stillHidden = videoMuted;
    audioButtonPseudoDisabled = constant(false);
    videoRemoteMuted = constant(false);
    // Mute here counts as the user's own, so the moderator's icon, label and frosted overlay never
    // apply.
    videoLocalMuted = videoMuted;
    videoMutedImage = constant(std::string("videoOff"));
    // Without a moderator the icon is 19.2 wide, otherwise the full 48; the font size below goes
    // from 18 to 16 in the same case.
    videoMutedImageSize = constant(noModerator ? kMax * 0.4 : kMax);
    animateVideoMutedImageSize = joining;
    videoMutedText = constant(yourVideoIsOff());
    videoOffBottomConstraint = constant(10.0);
    videoMutedFontSize = constant(noModerator ? 16.0 : 18.0);
    videoMutedTextHidden = constant(false);
    videoMutedTextZeroHeight = constant(false);
    animateVideoMutedTextHidden = joining;
    videoMutedTooltip = constant(std::optional<std::string>());
    videoMutedFrostedOverlayHidden = constant(true);
    // Follows the mute state alone, as no entry animation is taken into account out of a meeting.
    videoMutedContainerHidden = talvo::derive(videoMuted, [](bool muted) { return !muted; });
}

} // namespace app
