#pragma once

#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/touchbar/TouchBar.h"

#include <memory>
#include <string>

namespace basecore {
class Container;
class RoomManagerProtocol;
} // namespace basecore
namespace kit {
class Button;
class Image;
} // namespace kit
namespace talvo {
template <typename T> class Property;
}

namespace app {

class AnalyticsUtilProtocol;
class OutOfMeetingMuteControlUIManagerProtocol;
class OutOfMeetingMuteManagerProtocol;
class TouchBarConfettiView;
class ZelkRoomJoinManagerProtocol;

// What the dashboards' Touch Bar shows and does outside a meeting: the camera and microphone as the
// pre-meeting controls have them (muted looks, dimming, clicks) and the start of the personal meeting.
// Every service named must be in the app-scope container. Main thread only.
class TouchBarDashboardViewModel final {
public:
    explicit TouchBarDashboardViewModel(basecore::Container& container);
    ~TouchBarDashboardViewModel();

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
    // Empty while the room has none.
    std::shared_ptr<const talvo::Property<std::string>> personalMeetingID() const
    {
        return _personalMeetingID;
    }

    // Records the meeting's time zero and joins the personal room with the audio preference.
    void startPersonalMeeting();
    void toggleAudioMute();
    void toggleVideoMute();

private:
    std::shared_ptr<ZelkRoomJoinManagerProtocol> _zelkRoomJoinManager;
    std::shared_ptr<basecore::RoomManagerProtocol> _roomManager;
    std::shared_ptr<OutOfMeetingMuteManagerProtocol> _muteManager;
    std::shared_ptr<OutOfMeetingMuteControlUIManagerProtocol> _muteControlUIManager;
    std::shared_ptr<AnalyticsUtilProtocol> _analyticsUtil;

    std::shared_ptr<const talvo::Property<bool>> _micButtonEnabled;
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> _micButtonImage;
    std::shared_ptr<const talvo::Property<double>> _micButtonAlpha;
    std::shared_ptr<const talvo::Property<bool>> _cameraButtonEnabled;
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> _cameraButtonImage;
    std::shared_ptr<const talvo::Property<double>> _cameraButtonAlpha;
    std::shared_ptr<const talvo::Property<std::string>> _personalMeetingID;
};

// The Touch Bar of the dashboards. Signed out: the camera and microphone, centred. Signed in: first a
// greeting with confetti, shown when the bar first asks for it, and 2 s later the personal meeting
// button, then the centred camera and microphone between flexible spaces. Its own delegate; the model
// comes from the app-scope container. Made with `create`. Main thread only.
class TouchBarDashboardView final : public kit::TouchBar {
public:
    enum class Dashboard { signedOut, signedIn };
    // After the confetti item is made: the particles start, and the greeting ends.
    static constexpr double kConfettiStartDelay = 0.2;
    static constexpr double kGreetingDuration = 2.0;

    static std::shared_ptr<TouchBarDashboardView> create(Dashboard dashboard);

    const std::shared_ptr<TouchBarDashboardViewModel>& model() const { return _model; }
    // Set once their items are made.
    const std::shared_ptr<TouchBarConfettiView>& confettiView() const { return _confettiView; }
    const std::shared_ptr<kit::Button>& personalMeetingButton() const { return _personalMeetingButton; }
    const std::shared_ptr<kit::Button>& micButton() const { return _micButton; }
    const std::shared_ptr<kit::Button>& cameraButton() const { return _cameraButton; }

protected:
    std::shared_ptr<kit::TouchBarItem> makeItem(const kit::TouchBarItemIdentifier& identifier) override;

private:
    TouchBarDashboardView() = default;
    void setUpSignedIn();
    void setUpSignedOut();
    void setUpConfetti();
    void setUpMainSignedInItems();
    void showTouchBarConfettiOnce();
    std::shared_ptr<kit::TouchBarItem> createConfettiItem();
    std::shared_ptr<kit::TouchBarItem> createPersonalMeetingItem();
    std::shared_ptr<kit::TouchBarItem>
    createPrimaryControlGroup(const kit::TouchBarItemIdentifier& identifier);

    std::shared_ptr<TouchBarConfettiView> _confettiView;
    std::shared_ptr<kit::Button> _personalMeetingButton;
    std::shared_ptr<kit::Button> _micButton;
    std::shared_ptr<kit::Button> _cameraButton;
    std::shared_ptr<TouchBarDashboardViewModel> _model;
    talvo::TalvoUpdater _updater;
};

} // namespace app
