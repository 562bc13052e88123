#pragma once

#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/touchbar/TouchBar.h"

#include <memory>

namespace basecore {
class Analytics;
class Container;
} // namespace basecore
namespace clientcore {
class ContentShareManagerProtocol;
class MeetingSessionProtocol;
class MuteManagerProtocol;
class RecordingManagerProtocol;
class VideoAbsenceManagerProtocol;
} // namespace clientcore
namespace kit {
class Button;
class Image;
enum class ControlStateValue : int;
} // namespace kit
namespace talvo {
template <typename T> class Property;
}

namespace app {

class ContentShareUIManagerProtocol;
class JoinFlowUIManagerProtocol;
class LeaveMeetingUIManagerProtocol;
class MuteControlUIManagerProtocol;

// What the in-meeting Touch Bar shows and does: recording, the camera and microphone with their muted
// looks and dimming, sharing (allowed once the audio question is answered, while a moderator is present
// and where the meeting offers sharing; pink while the user shares) and leaving. Whether the user is a
// moderator and whether the meeting offers sharing are read once, when it is made.
//
// Every service named must be in the meeting container. Main thread only.
class TouchBarInMeetingViewModel final {
public:
    explicit TouchBarInMeetingViewModel(std::shared_ptr<basecore::Container> container);
    ~TouchBarInMeetingViewModel();

    const std::shared_ptr<basecore::Container>& container() const { return _container; }

    std::shared_ptr<const talvo::Property<bool>> isModerator() const { return _isModerator; }
    std::shared_ptr<const talvo::Property<bool>> recordingButtonHidden() const
    {
        return _recordingButtonHidden;
    }
    std::shared_ptr<const talvo::Property<kit::ControlStateValue>> recordingButtonState() const
    {
        return _recordingButtonState;
    }
    std::shared_ptr<const talvo::Property<bool>> micButtonEnabled() const { return _micButtonEnabled; }
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> micButtonImage() const
    {
        return _micButtonImage;
    }
    std::shared_ptr<const talvo::Property<double>> micButtonAlpha() const { return _micButtonAlpha; }
    std::shared_ptr<const talvo::Property<bool>> cameraButtonEnabled() const { return _cameraButtonEnabled; }
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> cameraButtonImage() const
    {
        return _cameraButtonImage;
    }
    std::shared_ptr<const talvo::Property<double>> cameraButtonAlpha() const { return _cameraButtonAlpha; }
    std::shared_ptr<const talvo::Property<bool>> shareButtonEnabled() const { return _shareButtonEnabled; }
    std::shared_ptr<const talvo::Property<kit::Color>> shareButtonBezelColor() const
    {
        return _shareButtonBezelColor;
    }

    // Asks the meeting to turn recording the other way; the button is hidden where it cannot.
    void toggleRecording();
    void toggleAudioMute();
    void toggleVideoMute();
    // Stops what is shared; otherwise opens the share picker, unless it is open already.
    void toggleScreenShare();
    void leaveMeeting();

private:
    void setUpProperties();

    std::shared_ptr<basecore::Container> _container;
    std::shared_ptr<clientcore::MuteManagerProtocol> _muteManager;
    std::shared_ptr<MuteControlUIManagerProtocol> _muteControlUIManager;
    std::shared_ptr<clientcore::ContentShareManagerProtocol> _contentShareManager;
    std::shared_ptr<ContentShareUIManagerProtocol> _contentShareUIManager;
    std::shared_ptr<clientcore::RecordingManagerProtocol> _recordingManager;
    std::shared_ptr<LeaveMeetingUIManagerProtocol> _leaveMeetingUIManager;
    std::shared_ptr<clientcore::MeetingSessionProtocol> _meetingSession;
    std::shared_ptr<JoinFlowUIManagerProtocol> _joinFlowUIManager;
    std::shared_ptr<clientcore::VideoAbsenceManagerProtocol> _videoAbsenceManager;
    std::shared_ptr<basecore::Analytics> _analytics;

    std::shared_ptr<const talvo::Property<bool>> _isModerator;
    std::shared_ptr<const talvo::Property<bool>> _recordingButtonHidden;
    std::shared_ptr<const talvo::Property<kit::ControlStateValue>> _recordingButtonState;
    std::shared_ptr<const talvo::Property<bool>> _micButtonEnabled;
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> _micButtonImage;
    std::shared_ptr<const talvo::Property<double>> _micButtonAlpha;
    std::shared_ptr<const talvo::Property<bool>> _cameraButtonEnabled;
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> _cameraButtonImage;
    std::shared_ptr<const talvo::Property<double>> _cameraButtonAlpha;
    std::shared_ptr<const talvo::Property<bool>> _shareButtonEnabled;
    std::shared_ptr<const talvo::Property<kit::Color>> _shareButtonBezelColor;
};

// The Touch Bar of the meeting: the recording button on the left and, centred, the camera, microphone,
// share and leave buttons. A moderator's leave button opens the leave popover's bar; anybody else's
// leaves. Items are made when first asked for and then follow the view model. Its own delegate. Made
// with `create` from the meeting container, which must be present. Main thread only.
class TouchBarInMeetingView final : public kit::TouchBar {
public:
    static std::shared_ptr<TouchBarInMeetingView> create(std::shared_ptr<basecore::Container> container);

    const std::shared_ptr<TouchBarInMeetingViewModel>& model() const { return _model; }
    const std::shared_ptr<basecore::Container>& container() const { return _container; }
    // Set once their items are made.
    const std::shared_ptr<kit::Button>& recordingButton() const { return _recordingButton; }
    const std::shared_ptr<kit::Button>& micButton() const { return _micButton; }
    const std::shared_ptr<kit::Button>& cameraButton() const { return _cameraButton; }
    const std::shared_ptr<kit::Button>& shareButton() const { return _shareButton; }
    const std::shared_ptr<kit::Button>& leaveButton() const { return _leaveButton; }

protected:
    std::shared_ptr<kit::TouchBarItem> makeItem(const kit::TouchBarItemIdentifier& identifier) override;

private:
    TouchBarInMeetingView() = default;
    std::shared_ptr<kit::TouchBarItem> createRecordingItem();
    std::shared_ptr<kit::TouchBarItem> createPrimaryControlGroup();
    std::shared_ptr<kit::TouchBarItem> createLeaveItem();
    void updateRecordingButton();
    void updateShareButton();

    std::shared_ptr<kit::Button> _recordingButton;
    std::shared_ptr<kit::Button> _micButton;
    std::shared_ptr<kit::Button> _cameraButton;
    std::shared_ptr<kit::Button> _shareButton;
    std::shared_ptr<kit::Button> _leaveButton;
    std::shared_ptr<TouchBarInMeetingViewModel> _model;
    std::shared_ptr<basecore::Container> _container;
    talvo::TalvoUpdater _updater;
};

} // namespace app
