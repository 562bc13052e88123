#pragma once

#include "frameworks/talvo/Property.h"
#include "platform/kit/Geometry.h"

#include <memory>
#include <optional>
#include <string>

namespace basecore {
class Container;
}

namespace app {

class StreamBroadcastingManagerProtocol;
enum class BroadcastDestination;
class StreamBroadcastingUIManagerProtocol;

// What the top bar shows: the meeting's title, whether it is recorded, the call controls' visibility
// and the live-stream button. Main thread only.
class InMeetingTopViewModel final {
public:
    explicit InMeetingTopViewModel(const std::shared_ptr<basecore::Container>& container);
    ~InMeetingTopViewModel();

    std::string meetingTitle() const { return _meetingTitle; }
    std::shared_ptr<const talvo::Property<bool>> isRecording() const { return _isRecording; }
    std::shared_ptr<const talvo::Property<bool>> recordingDotHidden() const { return _recordingDotHidden; }
    // True while the call controls are to be shown.
    std::shared_ptr<const talvo::Property<bool>> primaryControlsShown() const
    {
        return _primaryControlsShown;
    }
    // True while the side panel is open.
    std::shared_ptr<const talvo::Property<bool>> sidePanelIsOpen() const { return _sidePanelIsOpen; }
    // How far below the top of the meeting area the who's-talking badge stands: under the band while
    // the band or the recording dot needs the room, else up at the top.
    std::shared_ptr<const talvo::Property<kit::CGFloat>> whosTalkingTop() const { return _whosTalkingTop; }

    static constexpr kit::CGFloat kWhosTalkingAtTop = 8;
    // Under the band of the call controls.
    static constexpr kit::CGFloat kWhosTalkingBelowBand = 74;
    // Who can record sees the idle dot with the controls; who cannot, only a running recording's.
    static bool dotHidden(bool controlsShown, bool recording, bool canRecord);
    // A recording (or its label still animating), a live stream or the shown controls keep the badge
    // under the band, whoever may record; else it goes up.
    static kit::CGFloat whosTalkingTopFor(bool controlsShown, bool recording, bool recordingLabelIsAnimating,
                                          bool broadcasting);

    // The live-stream button shows while a live stream runs (never in a meeting without the live-stream
    // manager). Whether the user may stop it is read once, when the model is made: the button's
    // enabled state and tooltip keep that answer, while a click asks again.
    std::shared_ptr<const talvo::Property<bool>> liveStreamButtonVisible() const
    {
        return _liveStreamButtonVisible;
    }
    std::shared_ptr<const talvo::Property<bool>> liveStreamButtonEnabled() const
    {
        return _isAllowedToStopBroadcast;
    }
    // None while no stream runs.
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> liveStreamButtonTooltip() const
    {
        return _liveStreamButtonTooltip;
    }
    // Asks for the stop confirmation when the user may stop the stream now; else nothing.
    void onLiveStreamButtonClick();
    // Tells the neighbours how much room the button takes: its width plus its right margin.
    void onLiveStreamButtonResize(double width, double rightMargin);

private:
    std::string _meetingTitle;
    std::shared_ptr<const talvo::Property<bool>> _isRecording;
    std::shared_ptr<const talvo::Property<bool>> _recordingDotHidden;
    std::shared_ptr<const talvo::Property<bool>> _primaryControlsShown;
    std::shared_ptr<const talvo::Property<bool>> _sidePanelIsOpen;
    std::shared_ptr<const talvo::Property<bool>> _recordingLabelIsAnimating;
    std::shared_ptr<const talvo::Property<kit::CGFloat>> _whosTalkingTop;
    std::shared_ptr<StreamBroadcastingManagerProtocol> _streamBroadcastingManager;
    std::shared_ptr<StreamBroadcastingUIManagerProtocol> _streamBroadcastingUIManager;
    std::shared_ptr<const talvo::Property<bool>> _isAllowedToStopBroadcast;
    std::shared_ptr<const talvo::Property<bool>> _liveStreamButtonVisible;
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> _liveStreamButtonTooltip;
};

} // namespace app
