#pragma once

#include "app/escalation/ModEscalationUIState.h"
#include "app/inmeeting/InMeeting_Root/InMeetingDialog.h"
#include "app/services/InMeetingUIServices.h"
#include "frameworks/basecore/Event.h"
#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>
#include <string>

namespace basecore {
class Container;
}
namespace kit {
class Cursor;
class Screen;
class Window;
} // namespace kit
namespace clientcore {
class CallConnectionManagerProtocol;
class CaptureActivationManagerProtocol;
class ContentShareManagerProtocol;
class MuteManagerProtocol;
} // namespace clientcore

namespace app {

class DeviceNotificationActionsManagerProtocol;
class LeaveMeetingUIManagerProtocol;
class RDCControllerUIManagerProtocol;
class SidePanelUIManagerProtocol;

class InMeetingRootViewModelEvents final {
public:
    // A meeting launch arrived while this meeting runs.
    basecore::Event showMeetingAlreadyRunning;
};

// The state behind the in-meeting root: which one dialog shows (a fixed priority chain over the
// flags of the managers that ask for dialogs), push-to-talk on the space bar, the side panel, the
// reconnecting overlay, the remote-control toast, whether the root takes keyboard focus and whether
// the self-view preview needs the camera.
//
// Built once per meeting from the meeting container, whose managers must all be registered (a miss
// stops the program). Main thread only.
class InMeetingRootViewModel final : public std::enable_shared_from_this<InMeetingRootViewModel> {
public:
    static std::shared_ptr<InMeetingRootViewModel>
    create(const std::shared_ptr<basecore::Container>& container);
    ~InMeetingRootViewModel();
    InMeetingRootViewModel(const InMeetingRootViewModel&) = delete;
    InMeetingRootViewModel& operator=(const InMeetingRootViewModel&) = delete;

    std::shared_ptr<const talvo::Property<bool>> isSidePanelOpen() const { return _isSidePanelOpen; }
    std::shared_ptr<const talvo::Property<ModEscalationUIState>> modEscalationUIState() const
    {
        return _modEscalationUIState;
    }
    std::shared_ptr<const talvo::Property<std::optional<InMeetingDialog>>> currentDialog() const
    {
        return _currentDialog;
    }
    // False exactly while the call reconnects.
    std::shared_ptr<const talvo::Property<bool>> reconnectingUIHidden() const
    {
        return _reconnectingUIHidden;
    }
    std::shared_ptr<const talvo::Property<bool>> showRDCToastMessage() const { return _showRDCToastMessage; }
    // While controlling another desktop, the pointer shape that desktop shows; none while unknown.
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Cursor>>> cursor() const { return _cursor; }
    // The device type whose problem-device review waits for the side panel to open on the settings;
    // any change of the side panel's tab drops it.
    std::shared_ptr<const talvo::Property<std::optional<clientcore::DeviceType>>> blackListedReview() const
    {
        return _blackListedReview;
    }
    // While the user chooses what to share: the selection overlays.
    std::shared_ptr<const talvo::Property<bool>> showScreenShareSelect() const
    {
        return _showScreenShareSelect;
    }
    // While this participant shares anything but the whiteboard: the border round the shared display
    // and the sharing bar (one property for both, so they open and close together).
    std::shared_ptr<const talvo::Property<bool>> showSharingBorder() const
    {
        return _isSharingButNotWhiteboarding;
    }
    std::shared_ptr<const talvo::Property<bool>> showSharingIndicator() const
    {
        return _isSharingButNotWhiteboarding;
    }
    // While the floating widget is wanted (its manager decides).
    std::shared_ptr<const talvo::Property<bool>> showWidget() const { return _showWidget; }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> rdcToastMessage() const
    {
        return _rdcToastMessage;
    }
    // The display being shared; none while no display is shared or the shared one is not on the list.
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Screen>>> sharedScreen() const
    {
        return _sharedScreen;
    }
    std::shared_ptr<const talvo::Property<bool>> isSharingWindow() const { return _isSharingWindow; }
    // The drawing sessions: annotating over the shared display, or the whiteboard.
    std::shared_ptr<const talvo::Property<bool>> isAnnotating() const { return _isAnnotating; }
    std::shared_ptr<const talvo::Property<bool>> isWhiteboarding() const { return _isWhiteboarding; }
    // True while the camera is wanted for the self view: video may be sent and is not muted.
    std::shared_ptr<const talvo::Property<bool>> previewSelfViewContributor() const
    {
        return _previewSelfViewContributor;
    }
    // False exactly while a chat text field is on screen; the root takes keyboard focus while true.
    std::shared_ptr<const talvo::Property<bool>> shouldFocusMicButton() const
    {
        return _shouldFocusMicButton;
    }
    const InMeetingRootViewModelEvents& events() const { return _events; }

    // Space bar down and up. Down while muted unmutes until the key comes up again; auto-repeated
    // downs are absorbed. An up that ends no push-to-talk does nothing and logs nothing.
    void startPushToTalk();
    void stopPushToTalk();
    bool currentlyPushToTalking() const { return _currentlyPushToTalking; }

    // A click on the meeting window's background closes the leave confirmation.
    void hideLeaveConfirmationDialog();
    void mouseMoved();
    void mouseExited();

    // The side panel has finished opening: a pending review goes to the settings tab, once.
    void sidePanelIsOpenReadyForBlackListedDeviceReview();

    // Shares the whiteboard's own window as the meeting's content.
    void share(kit::Window& whiteboardingWindow);
    // The user ended the drawing session: stops annotating, or else the whiteboard.
    void annotationOrWhiteboardingEnded();

private:
    explicit InMeetingRootViewModel(const std::shared_ptr<basecore::Container>& container);
    void subscribe();

    std::shared_ptr<basecore::Container> _container;
    std::shared_ptr<SidePanelUIManagerProtocol> _sidePanelUIManager;
    std::shared_ptr<PrimaryControlUIManagerProtocol> _primaryControlUIManager;
    std::shared_ptr<LeaveMeetingUIManagerProtocol> _leaveMeetingUIManager;
    std::shared_ptr<clientcore::CallConnectionManagerProtocol> _callConnectionManager;
    std::shared_ptr<clientcore::MuteManagerProtocol> _muteManager;
    std::shared_ptr<clientcore::CaptureActivationManagerProtocol> _captureActivationManager;
    std::shared_ptr<clientcore::ContentShareManagerProtocol> _contentShareManager;
    std::shared_ptr<DeviceNotificationActionsManagerProtocol> _deviceNotificationManager;

    std::shared_ptr<const talvo::Property<bool>> _isSidePanelOpen;
    std::shared_ptr<const talvo::Property<ModEscalationUIState>> _modEscalationUIState;
    std::shared_ptr<const talvo::Property<std::optional<InMeetingDialog>>> _currentDialog;
    std::shared_ptr<const talvo::Property<bool>> _reconnectingUIHidden;
    std::shared_ptr<const talvo::Property<bool>> _showRDCToastMessage;
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Cursor>>> _cursor;
    std::shared_ptr<talvo::StoredProperty<std::optional<clientcore::DeviceType>>> _blackListedReview =
        std::make_shared<talvo::StoredProperty<std::optional<clientcore::DeviceType>>>(std::nullopt);
    std::shared_ptr<const talvo::Property<bool>> _showScreenShareSelect;
    std::shared_ptr<const talvo::Property<bool>> _isSharingButNotWhiteboarding;
    std::shared_ptr<const talvo::Property<bool>> _showWidget;
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> _rdcToastMessage;
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Screen>>> _sharedScreen;
    std::shared_ptr<const talvo::Property<bool>> _isSharingWindow;
    std::shared_ptr<const talvo::Property<bool>> _isAnnotating;
    std::shared_ptr<const talvo::Property<bool>> _isWhiteboarding;
    std::shared_ptr<const talvo::Property<bool>> _previewSelfViewContributor;
    std::shared_ptr<const talvo::Property<bool>> _shouldFocusMicButton;
    InMeetingRootViewModelEvents _events;

    bool _currentlyPushToTalking = false;
    // Once set it stays: the meeting has had a push-to-talk.
    std::optional<bool> _previousAudioMuteStateBeforePushToTalking;

    talvo::Lifetime _lifetime;
};

} // namespace app
