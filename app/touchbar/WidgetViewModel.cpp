/*
 * Turns the meeting's mute, video and remote-control state into the properties the floating widget
 * shows, and hands the widget's actions to the services that carry them out. The constructor
 * resolves the services and wires the properties once; after that the icons, tooltips and alphas
 * follow their sources without further calls. The microphone and camera actions change nothing
 * here: they report a click, and the buttons look different only once the properties they derive
 * from change. The fold state of the video area is the one value owned here.
 */
#include "app/touchbar/WidgetViewModel.h"

#include "app/services/ApplicationStateProtocol.h"
#include "app/services/InMeetingUIServices.h"
#include "app/services/MuteControlUIManagerProtocol.h"
#include "app/touchbar/MuteButtonAlpha.h"
#include "app/touchbar/WidgetFrame.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/MuteControlManager.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/clientcore/RDCControlleeManager.h"
#include "frameworks/clientcore/VideoAbsenceManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/TentativeProperty.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/drawing/Image.h"

namespace app {
namespace {

// The same image fills the whole state set, so the picture varies with the derived property that
// picks the name and not with the button's own state.
WidgetViewModel::Icon iconNamed(std::string_view name)
{
    return WidgetViewModel::Icon::all(kit::Image::named(name));
}

} // namespace

WidgetViewModel::WidgetViewModel(basecore::Container& container)
    : _videoViewShown(std::make_shared<talvo::StoredProperty<bool>>(true))
{
    auto muteManager = container.resolveRequired<clientcore::MuteManagerProtocol>();
    auto videoAbsenceManager = container.resolveRequired<clientcore::VideoAbsenceManagerProtocol>();
    _applicationState = container.resolveRequired<ApplicationStateProtocol>();
    auto rdcControlleeManager = container.resolveRequired<clientcore::RDCControlleeManagerProtocol>();
    _widgetSelfViewUIManager = container.resolveRequired<WidgetSelfViewUIManagerProtocol>();
    _defaults = container.resolveRequired<basecore::UserDefaultsProtocol>();
    _muteControlUIManager = container.resolveRequired<MuteControlUIManagerProtocol>();
    auto muteControlManager = container.resolveRequired<clientcore::MuteControlManagerProtocol>();

    // Taken as the services hand them out. The two enabled properties also feed the alphas and
    // tooltips below, so they have to be assigned first; the audio tooltip's lambda would
    // otherwise capture a null pointer.
    _ignoreMouseEvents = rdcControlleeManager->mousePassThrough();
    _audioButtonEnabled = _muteControlUIManager->audioControlEnabled();
    _videoButtonEnabled = _muteControlUIManager->videoControlEnabled();
    auto audioPseudoDisabled = _muteControlUIManager->audioControlPseudoDisabled();
    auto videoPseudoDisabled = _muteControlUIManager->videoControlPseudoDisabled();
    // Both inputs are boolean properties, so swapping them would still compile but give the wrong
    // dimming.
    _audioButtonAlpha = talvo::derive(_audioButtonEnabled, audioPseudoDisabled, &muteButtonAlpha);
    _videoButtonAlpha = talvo::derive(_videoButtonEnabled, videoPseudoDisabled, &muteButtonAlpha);

    auto audioMuted = muteManager->localAudioMuted();
    auto videoMuted = muteManager->videoMutedLocally();
    // The five inputs appear twice: the dependency list says which changes recompute the tooltip,
    // the captures are what the lambda reads. Keep the two in step, since an input that is only
    // captured would leave an old text standing when it changes.
    _audioTooltip = talvo::DerivedProperty<std::optional<std::string>>::create(
        talvo::Dependencies{
            audioMuted, _audioButtonEnabled, _muteControlUIManager->audioControlNotAuthorized(),
            muteControlManager->audioConnected(), _muteControlUIManager->hasNoAvailableAudioDevices()},
        [audioMuted, enabled = _audioButtonEnabled,
         notAuthorized = _muteControlUIManager->audioControlNotAuthorized(),
         connected = muteControlManager->audioConnected(),
         noDevices = _muteControlUIManager->hasNoAvailableAudioDevices()]() -> std::optional<std::string> {
            // The order of the tests decides. An unusable control gets no tooltip, even while
            // audio is disconnected.
            if (!enabled->value() || notAuthorized->value())
                return std::nullopt;
            // Tested before the muted flag: enabled, authorized, muted but not connected gives
            // "Connect Audio", not "Unmute Audio".
            if (!connected->value() || noDevices->value())
                return foundation::localized("Connect Audio", "Mic mute button tooltip");
            return audioMuted->value() ? foundation::localized("Unmute Audio", "")
                                       : foundation::localized("Mute Audio", "");
        });
    // Video has no connect step, so three inputs are enough. They reach the lambda as values in
    // the order of the properties, and no separate dependency list is needed.
    _videoTooltip =
        talvo::derive(videoMuted, _videoButtonEnabled, _muteControlUIManager->videoControlNotAuthorized(),
                      [](bool muted, bool enabled, bool notAuthorized) -> std::optional<std::string> {
                          if (!enabled || notAuthorized)
                              return std::nullopt;
                          return muted ? foundation::localized("Unmute Video", "")
                                       : foundation::localized("Mute Video", "");
                      });

    _noVideoScreenShown = videoAbsenceManager->noVideo();
    // Pseudo-disabled counts as muted for the picture: unmuted video with a pseudo-disabled
    // control still shows "widget_cam_muted". The tooltip does not look at that flag.
    _cameraIcon = talvo::derive(videoMuted, videoPseudoDisabled, [](bool muted, bool pseudoDisabled) {
        return iconNamed(muted || pseudoDisabled ? "widget_cam_muted" : "widget_cam_unmuted");
    });
    _micIcon = talvo::derive(audioMuted, audioPseudoDisabled, [](bool muted, bool pseudoDisabled) {
        return iconNamed(muted || pseudoDisabled ? "widget_mic_muted" : "widget_mic_unmuted");
    });
    _collapseIcon = talvo::derive(_videoViewShown, [](bool shown) {
        return iconNamed(shown ? "widget_arrow_up" : "widget_arrow_down");
    });
}

WidgetViewModel::~WidgetViewModel() = default;

std::shared_ptr<const talvo::Property<bool>> WidgetViewModel::selfVideoViewExpanded() const
{
    return _widgetSelfViewUIManager->isSelfVideoViewExpanded();
}

std::shared_ptr<const talvo::Property<bool>> WidgetViewModel::showWidget() const
{
    return _widgetSelfViewUIManager->showWidget();
}

std::shared_ptr<const talvo::Property<double>> WidgetViewModel::aspectRatio() const
{
    return _widgetSelfViewUIManager->aspectRatio();
}

std::shared_ptr<const talvo::Property<double>> WidgetViewModel::presenterVideoContainerWidth() const
{
    return _widgetSelfViewUIManager->presenterVideoContainerWidth();
}

void WidgetViewModel::bringUpMainApplication()
{
    _applicationState->pushApplicationToForeground();
}

// Only reports the click; _cameraIcon and _videoTooltip follow when the video mute property
// changes.
void WidgetViewModel::toggleCameraState()
{
    _muteControlUIManager->videoControlClicked();
}

void WidgetViewModel::toggleMicState()
{
    _muteControlUIManager->audioControlClicked();
}

// Setting the stored property is enough: _collapseIcon derives from it, so the arrow turns
// together with the video area.
void WidgetViewModel::toggleVideoViewVisibility()
{
    _videoViewShown->setValue(!_videoViewShown->value());
}

// Reads the manager's current value and writes back its opposite; no copy is kept here that could
// drift from it.
void WidgetViewModel::toggleSelfVideoViewExpanded()
{
    _widgetSelfViewUIManager->setIsSelfVideoViewExpanded(
        !_widgetSelfViewUIManager->isSelfVideoViewExpanded()->value());
}

// The window's trackWidth event fires before a drag step is applied, so the width passed on is the
// one from before that step.
void WidgetViewModel::trackWidgetWidth(kit::CGFloat width)
{
    _widgetSelfViewUIManager->trackWidgetWidth(width);
}

// The window raises its frame event for any closing window of the application, so this can run
// several times during one widget's life, not just at its end.
void WidgetViewModel::widgetFrameSaved(const kit::Rect& frame)
{
    saveWidgetFrame(*_defaults, frame);
}

} // namespace app
