#pragma once

#include "app/join/JoinFlowUIState.h"
#include "app/video/InMeetingLayoutUIManagerProtocol.h"
#include "frameworks/clientcore/JoinMode.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/kit/Geometry.h"

#include <memory>
#include <optional>
#include <string>

namespace basecore {
class Container;
}
namespace clientcore {
class ContentShareManagerProtocol;
class JoinModeManagerProtocol;
class RosterManagerProtocol;
class VideoAbsenceManagerProtocol;
} // namespace clientcore

namespace app {

class JoinFlowUIManagerProtocol;
class PrimaryControlUIManagerProtocol;
class RDCControllerUIManagerProtocol;

// What decides whether the layout control shows at all.
struct LayoutControlVisibilityInputs {
    JoinFlowUIState joinFlowState = JoinFlowUIState::done;
    clientcore::JoinMode joinMode;
    bool controlling = false;
    bool showControlsWhileControlling = false;
    bool contentReceived = false;
    int participantCount = 0;
    bool noVideo = false;
    bool noModerator = false;
    bool sharingButNotWhiteboarding = false;
};

// The rule, first deciding step wins: hidden during the join delay and in a join without video; while
// controlling a desktop, as the remote-control manager says; shown while content is received; hidden
// while video layouts do not apply (alone, no video, no moderator); otherwise shown unless the user
// shares something other than the whiteboard.
bool layoutControlsCanBeVisible(const LayoutControlVisibilityInputs& inputs);

// The name of a content layout, as the slider's tooltips show it.
std::string contentLayoutName(InMeetingContentLayout layout);

// The state of the layout control: whether it, its video buttons and its content slider show, the
// selected and enabled buttons, every tooltip, the knob's position and look; and the user's choices,
// handed to the layout manager. It never changes a layout itself: what it shows follows the layout
// manager. While the pointer is over the control the call controls are forced shown.
//
// The layout manager and the meeting core's managers must be registered; the join flow, the call
// controls and the remote-control manager count as idle when absent. Main thread only.
class LayoutControlViewModel final {
public:
    explicit LayoutControlViewModel(basecore::Container& container);
    ~LayoutControlViewModel();
    LayoutControlViewModel(const LayoutControlViewModel&) = delete;
    LayoutControlViewModel& operator=(const LayoutControlViewModel&) = delete;

    using Flag = std::shared_ptr<const talvo::Property<bool>>;
    using Text = std::shared_ptr<const talvo::Property<std::string>>;
    using OptionalText = std::shared_ptr<const talvo::Property<std::optional<std::string>>>;

    std::shared_ptr<const talvo::Property<std::optional<bool>>> isSelfParticipantConnectedToSlaveMixer() const
    {
        return _isSelfParticipantConnectedToSlaveMixer;
    }
    Flag layoutControlsCanBeVisible() const { return _layoutControlsCanBeVisible; }
    Flag layoutControlsShouldFadeIn() const { return _layoutControlsShouldFadeIn; }
    Flag layoutControlsHovered() const { return _layoutControlsHovered; }
    Flag videoLayoutControlsCanBeVisible() const { return _videoLayoutControlsCanBeVisible; }
    Text continuousPresenceButtonToolTip() const { return _continuousPresenceButtonToolTip; }
    Text currentSpeakerButtonToolTip() const { return _currentSpeakerButtonToolTip; }
    Text constantPresenceButtonToolTip() const { return _constantPresenceButtonToolTip; }
    Flag videoButtonsEnabled() const { return _videoButtonsEnabled; }
    Flag continuousPresenceButtonSelected() const { return _continuousPresenceButtonSelected; }
    Flag currentSpeakerButtonSelected() const { return _currentSpeakerButtonSelected; }
    Flag constantPresenceButtonSelected() const { return _constantPresenceButtonSelected; }
    Flag sliderBarVisible() const { return _sliderBarVisible; }
    std::shared_ptr<const talvo::Property<InMeetingContentLayout>> sliderKnobPosition() const
    {
        return _sliderKnobPosition;
    }
    const std::shared_ptr<talvo::StoredProperty<bool>>& isSliderKnobHovered() const
    {
        return _isSliderKnobHovered;
    }
    const std::shared_ptr<talvo::StoredProperty<bool>>& isSliderKnobPressed() const
    {
        return _isSliderKnobPressed;
    }
    std::shared_ptr<const talvo::Property<kit::CGFloat>> sliderKnobImageScale() const
    {
        return _sliderKnobImageScale;
    }
    // The knob's image name.
    Text sliderKnobIcon() const { return _sliderKnobIcon; }
    Text sliderKnobToolTip() const { return _sliderKnobToolTip; }
    // Absent for the mark under the knob.
    OptionalText sliderBarIndicatorToolTip(InMeetingContentLayout mark) const;

    void update(InMeetingVideoLayout layout);
    void update(InMeetingContentLayout sliderKnobPosition);
    void setLayoutControlsHovered(bool hovered);

private:
    std::shared_ptr<InMeetingLayoutUIManagerProtocol> _inMeetingLayoutUIManager;
    std::shared_ptr<clientcore::VideoAbsenceManagerProtocol> _videoAbsenceManager;
    std::shared_ptr<clientcore::JoinModeManagerProtocol> _joinModeManager;
    std::shared_ptr<clientcore::RosterManagerProtocol> _rosterManager;
    std::shared_ptr<RDCControllerUIManagerProtocol> _rdcControllerUIManager;
    std::shared_ptr<clientcore::ContentShareManagerProtocol> _contentShareManager;
    std::shared_ptr<JoinFlowUIManagerProtocol> _joinFlowUIManager;
    std::shared_ptr<PrimaryControlUIManagerProtocol> _primaryControlUIManager;

    std::shared_ptr<const talvo::Property<std::optional<bool>>> _isSelfParticipantConnectedToSlaveMixer;
    Flag _layoutControlsCanBeVisible;
    Flag _layoutControlsShouldFadeIn;
    std::shared_ptr<talvo::StoredProperty<bool>> _layoutControlsHovered =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    Flag _videoLayoutControlsCanBeVisible;
    Text _continuousPresenceButtonToolTip;
    Text _currentSpeakerButtonToolTip;
    Text _constantPresenceButtonToolTip;
    Flag _videoButtonsEnabled;
    Flag _continuousPresenceButtonSelected;
    Flag _currentSpeakerButtonSelected;
    Flag _constantPresenceButtonSelected;
    Flag _sliderBarVisible;
    std::shared_ptr<const talvo::Property<InMeetingContentLayout>> _sliderKnobPosition;
    std::shared_ptr<talvo::StoredProperty<bool>> _isSliderKnobHovered =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _isSliderKnobPressed =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<const talvo::Property<kit::CGFloat>> _sliderKnobImageScale;
    Text _sliderKnobIcon;
    Text _sliderKnobToolTip;
    OptionalText _indicatorToolTips[4];
};

} // namespace app
