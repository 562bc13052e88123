#pragma once

#include "app/video/InmeetingTransitionAnimationStates.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/Property.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>
#include <string>

namespace basecore {
class Container;
}

namespace clientcore {
class MuteManagerProtocol;
}

namespace kit {
class Image;
}

namespace app {

class CapturerOffSelfViewManagerProtocol;
class MuteControlUIManagerProtocol;

// The screen a self view is on; it decides which services the model reads.
enum class MeetingType { InMeetingWidget, InMeetingMini, InMeetingBig, OutOfMeeting, NoModerator };

// The state behind every self view: the meeting's (or the dashboard's) mute states, the microphone
// level, the call quality, the camera's frame delivery and the stage's entry animation, as plain
// values the self-view controller applies. In-meeting types need the meeting container; the others
// the app container. Main thread only.
class UniversalSelfViewModel final : public std::enable_shared_from_this<UniversalSelfViewModel> {
public:
    static constexpr double VideoMutedIconMaxWidth = 48.0;

    static std::shared_ptr<UniversalSelfViewModel> create(basecore::Container& container,
                                                          MeetingType meetingType);

    template <typename T> using Output = std::shared_ptr<const talvo::Property<T>>;

    MeetingType meetingType() const { return _meetingType; }
    // Forwards a click on the audio button to the in-meeting audio control; nothing out of a meeting.
    void toggleAudioMuted();

    // Inputs the self-view controller connects.
    const std::shared_ptr<talvo::ConnectableProperty<bool>>& screenShareMinimized() const
    {
        return _screenShareMinimized;
    }
    const std::shared_ptr<talvo::ConnectableProperty<InmeetingTransitionAnimationStates>>&
    transitioningState() const
    {
        return _transitioningState;
    }

    Output<std::shared_ptr<const kit::Image>> selfViewStill;
    Output<bool> videoRemoteMuted;
    Output<bool> videoLocalMuted;
    Output<bool> videoMutedContainerHidden;
    Output<bool> videoHidden;
    // While the camera is muted (by the user or the moderator) the still image does not show either: a
    // muted camera shows no picture of the user, only the muted overlay on black.
    Output<bool> stillHidden;
    Output<bool> videoHiddenDueToCapturerOff;
    Output<std::string> videoMutedImage;
    Output<double> videoMutedImageSize;
    Output<bool> animateVideoMutedImageSize;
    Output<std::string> videoMutedText;
    Output<double> videoOffBottomConstraint;
    Output<double> videoMutedFontSize;
    Output<bool> videoMutedTextHidden;
    Output<bool> videoMutedTextZeroHeight;
    Output<bool> animateVideoMutedTextHidden;
    Output<std::optional<std::string>> videoMutedTooltip;
    Output<bool> videoMutedFrostedOverlayHidden;
    Output<bool> audioButtonPseudoDisabled;
    Output<bool> inWidgetMinimizedAtSmallSize;
    Output<bool> audioLocalMuted;
    Output<bool> audioRemoteMuted;
    Output<bool> audioEnabled;
    Output<bool> audioLevelEnabled;
    Output<int> audioLevel;
    Output<double> audioButtonAlpha;
    Output<std::optional<int>> networkLevel;
    Output<bool> networkLost;
    Output<bool> showNetworkIndicator;
    Output<bool> showAudioIndicator;

    static constexpr const char* kVideoMutedFont = "ProximaNova-Semibold";

private:
    UniversalSelfViewModel(MeetingType meetingType);
    void setUp(basecore::Container& container);
    void setUpInMeeting(basecore::Container& container);
    void setUpOutOfMeeting(basecore::Container& container);
    void capturerDeliveryChanged();

    MeetingType _meetingType;
    std::shared_ptr<talvo::ConnectableProperty<bool>> _screenShareMinimized;
    std::shared_ptr<talvo::ConnectableProperty<InmeetingTransitionAnimationStates>> _transitioningState;
    std::shared_ptr<CapturerOffSelfViewManagerProtocol> _captureOffSelfViewManager;
    std::shared_ptr<clientcore::MuteManagerProtocol> _muteManager;
    std::shared_ptr<MuteControlUIManagerProtocol> _muteControlUIManager;
    std::shared_ptr<talvo::StoredProperty<bool>> _videoHiddenDueToCapturerOff;
    talvo::Lifetime _lifetime;
};

} // namespace app
