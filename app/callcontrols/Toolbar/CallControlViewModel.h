#pragma once

#include "app/ui/controls/SimpleDropdownEntry.h"
#include "frameworks/basecore/Event.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/Property.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/EnumTable.h"
#include "platform/kit/Geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace basecore {
class Analytics;
class Container;
} // namespace basecore
namespace clientcore {
class ContentReceiveManagerProtocol;
class ContentShareManagerProtocol;
class InMeetingMicrophoneLevelManagerProtocol;
class JoinModeManagerProtocol;
class MeetingSessionProtocol;
class MuteControlManagerProtocol;
class MuteManagerProtocol;
class VideoAbsenceManagerProtocol;
} // namespace clientcore

namespace app {

class FTUEManagerProtocol;
class StandaloneFTUEDialogViewModel;

class ContentShareUIManagerProtocol;
class JoinFlowUIManagerProtocol;
class LeaveMeetingUIManagerProtocol;
class MuteControlUIManagerProtocol;
class PrimaryControlUIManagerProtocol;

// Where the audio menu moves the meeting's audio. Its raw value is the menu entry's value.
enum class SwitchAudioDestination { computer, phone };
inline constexpr foundation::EnumTable<SwitchAudioDestination, 2> kSwitchAudioDestinations{{{
    {SwitchAudioDestination::computer, "computer"},
    {SwitchAudioDestination::phone, "phone"},
}}};
inline std::string_view rawValue(SwitchAudioDestination value)
{
    return kSwitchAudioDestinations.rawValue(value);
}

class CallControlViewModelEvents final {
public:
    // The view opens the audio menu.
    basecore::Event openAudioDropdown;
};

// The model of the in-meeting call-control bar: the looks, tooltips and menu entries of the
// microphone (with its audio menu), camera, share and leave buttons, derived from the meeting core and
// the mute control; clicks become calls on the managers. While the pointer is over the bar or its
// audio menu is open the controls are held shown. Made by the bar with the meeting's container, which
// must hold every service it resolves (the share selection flow may be missing: a share click then
// only logs). Main thread only.
class CallControlViewModel final {
public:
    explicit CallControlViewModel(const std::shared_ptr<basecore::Container>& container);
    ~CallControlViewModel();

    const CallControlViewModelEvents& events() const { return _events; }

    std::shared_ptr<const talvo::Property<bool>> audioLocalMuted;
    std::shared_ptr<const talvo::Property<bool>> videoLocalMuted;
    std::shared_ptr<const talvo::Property<bool>> audioRemoteMuted;
    std::shared_ptr<const talvo::Property<bool>> videoRemoteMuted;
    std::shared_ptr<const talvo::Property<int>> audioLevel;
    // The view connects the arrow's hover.
    const std::shared_ptr<talvo::ConnectableProperty<bool>> audioDropdownButtonHover =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);
    std::shared_ptr<const talvo::Property<bool>> audioButtonEnabled;
    std::shared_ptr<const talvo::Property<bool>> videoButtonEnabled;
    std::shared_ptr<const talvo::Property<bool>> audioButtonPseudoDisabled;
    std::shared_ptr<const talvo::Property<bool>> videoButtonPseudoDisabled;
    std::shared_ptr<const talvo::Property<kit::CGFloat>> audioButtonAlpha;
    std::shared_ptr<const talvo::Property<kit::CGFloat>> videoButtonAlpha;
    std::shared_ptr<const talvo::Property<bool>> audioButtonLevelEnabled;
    std::shared_ptr<const talvo::Property<bool>> audioButtonPrecludeHover;
    std::shared_ptr<const talvo::Property<bool>> audioDropdownButtonHidden;
    std::shared_ptr<const talvo::Property<std::vector<std::shared_ptr<SimpleDropdownEntry>>>>
        audioDropdownDestinations;
    std::shared_ptr<const talvo::Property<bool>> shareEnabled;
    std::shared_ptr<const talvo::Property<bool>> shareButtonSecondaryState;
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> audioTooltip;
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> videoTooltip;
    std::shared_ptr<const talvo::Property<std::string>> audioDropdownButtonTooltip;
    std::shared_ptr<const talvo::Property<std::string>> shareTooltip;
    std::shared_ptr<const talvo::Property<std::string>> leaveTooltip;
    std::shared_ptr<const talvo::Property<bool>> isSharingAnything;
    // True while content is received in a screen-share-only join whose "Can't hear?" hint has not been
    // seen yet.
    std::shared_ptr<const talvo::Property<bool>> shouldShowMuteFTUE;
    std::shared_ptr<StandaloneFTUEDialogViewModel> callControlMuteFTUEViewModel;
    std::shared_ptr<const talvo::Property<bool>> hover() const { return _hover; }
    std::shared_ptr<const talvo::Property<bool>> audioDropdownMenuOpen() const
    {
        return _audioDropdownMenuOpen;
    }

    void toggleAudioMuted();
    void toggleVideoMuted();
    void screenShareButtonClicked();
    void endMeeting();
    void switchAudio(SwitchAudioDestination destination);
    void setAudioDropdownMenuOpen(bool open);
    void mouseEntered();
    void mouseExited();

private:
    void setUpAudioAndVideoProperties();
    void setUpAudioDropdownProperties();
    void setUpShareProperties();
    void setUpTooltipProperties();
    void setUpMuteFTUEProperties();
    bool screenShareOnly() const;

    std::shared_ptr<FTUEManagerProtocol> _ftueManager;
    std::shared_ptr<clientcore::MuteManagerProtocol> _muteManager;
    std::shared_ptr<clientcore::ContentShareManagerProtocol> _contentShareManager;
    std::shared_ptr<ContentShareUIManagerProtocol> _contentShareUIManager;
    std::shared_ptr<clientcore::MeetingSessionProtocol> _meetingSession;
    std::shared_ptr<PrimaryControlUIManagerProtocol> _primaryControlUIManager;
    std::shared_ptr<LeaveMeetingUIManagerProtocol> _leaveMeetingUIManager;
    std::shared_ptr<clientcore::JoinModeManagerProtocol> _joinModeManager;
    std::shared_ptr<JoinFlowUIManagerProtocol> _joinFlowUIManager;
    std::shared_ptr<clientcore::MuteControlManagerProtocol> _muteControlManager;
    std::shared_ptr<MuteControlUIManagerProtocol> _muteControlUIManager;
    std::shared_ptr<clientcore::InMeetingMicrophoneLevelManagerProtocol> _microphoneLevelManager;
    std::shared_ptr<clientcore::VideoAbsenceManagerProtocol> _videoAbsenceManager;
    std::shared_ptr<clientcore::ContentReceiveManagerProtocol> _contentReceiveManager;
    std::shared_ptr<basecore::Analytics> _analytics;
    bool _contentSharingFeature = false;
    CallControlViewModelEvents _events;
    std::shared_ptr<talvo::StoredProperty<bool>> _hover =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _audioDropdownMenuOpen =
        std::make_shared<talvo::StoredProperty<bool>>(false);
};

} // namespace app
