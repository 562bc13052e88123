/*
 * Gathers the state of the meeting, the recording, the call controls, the side panel and the live
 * stream into properties the top bar can read. The constructor resolves the services from the
 * container, takes their source properties and derives the dot's, the badge's and the live-stream
 * button's state from them. The rules for the dot and the badge are static functions of plain
 * flags, so they hold no state of their own. In the other direction, a click on the live-stream
 * button and its resizing are passed on to the live-stream UI manager.
 */
#include "app/inmeeting/InMeeting_Top/InMeetingTopViewModel.h"

#include "app/services/InMeetingUIServices.h"
#include "app/services/SidePanelUIManagerProtocol.h"
#include "app/services/StreamBroadcastingManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/RecordingManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"

namespace app {

// The source properties are assigned before the derivations that take them as arguments; a
// derivation moved above its sources would be handed null pointers.
InMeetingTopViewModel::InMeetingTopViewModel(const std::shared_ptr<basecore::Container>& container)
{
    // Kept as a plain string, not a property: the model holds the title as it was at construction.
    _meetingTitle = container->resolveRequired<clientcore::MeetingSessionProtocol>()->meetingTitle();
    auto recordingManager = container->resolveRequired<clientcore::RecordingManagerProtocol>();
    _isRecording = talvo::passThrough(recordingManager->recording());
    auto canRecord = recordingManager->canRecord();
    // Checked here because the dot's derivation below takes this property as a source.
    foundation::precondition(canRecord != nullptr, "the recording manager tells nothing of who may record");
    _primaryControlsShown = container->resolveRequired<PrimaryControlUIManagerProtocol>()->controlsShown();
    _sidePanelIsOpen =
        talvo::passThrough(container->resolveRequired<SidePanelUIManagerProtocol>()->isSidePanelOpen());
    _recordingLabelIsAnimating = std::make_shared<talvo::StoredProperty<bool>>(false);
    // The rule is a static function and the lambdas below capture nothing, so a derived property
    // that outlives the model never reaches back into it.
    _recordingDotHidden = talvo::derive(_primaryControlsShown, _isRecording, canRecord, &dotHidden);

    // Both managers are kept as members because the click and resize handlers call them after
    // construction.
    _streamBroadcastingManager = container->resolveRequired<StreamBroadcastingManagerProtocol>();
    _streamBroadcastingUIManager = container->resolveRequired<StreamBroadcastingUIManagerProtocol>();
    // The plain answer is wrapped in a property so that it can be a source of the tooltip's
    // derivation and serve as the button's enabled state.
    _isAllowedToStopBroadcast =
        std::make_shared<talvo::StoredProperty<bool>>(_streamBroadcastingManager->isAllowedToStopBroadcast());
    auto destination = _streamBroadcastingManager->broadcastDestination();
    foundation::precondition(destination != nullptr, "the live-stream manager has no destination");
    _whosTalkingTop = talvo::derive(
        _primaryControlsShown, _isRecording, _recordingLabelIsAnimating, destination,
        [](bool shown, bool recording, bool animating, const std::optional<BroadcastDestination>& to) {
            // Only the presence of a destination counts, not which one: with the other flags
            // false, a running stream gives 74 and none gives 8.
            return whosTalkingTopFor(shown, recording, animating, to.has_value());
        });
    _liveStreamButtonVisible = talvo::derive(
        destination, [](const std::optional<BroadcastDestination>& to) { return to.has_value(); });
    _liveStreamButtonTooltip = talvo::derive(
        _isAllowedToStopBroadcast, destination,
        [](bool mayStop, const std::optional<BroadcastDestination>& to) -> std::optional<std::string> {
            // Must come before the switch, since dereferencing an empty optional is undefined.
            if (!to)
                return std::nullopt;
            switch (*to) {
            case BroadcastDestination::facebookLive:
                return mayStop ? foundation::localized("End Facebook Live stream",
                                                       "Live button tooltip while broadcasting to Facebook "
                                                       "Live as a moderator")
                               : foundation::localized("This meeting is being broadcast on Facebook Live",
                                                       "An indication of a Facebook Live broadcast start");
            case BroadcastDestination::workplace:
                return mayStop ? foundation::localized("End Workplace live stream",
                                                       "Live button tooltip while broadcasting to Workplace "
                                                       "as a moderator")
                               : foundation::localized("This meeting is being broadcast on Workplace",
                                                       "An indication of a Workplace broadcast start");
            }
            // Reached only by a destination value that matches neither case; it then has no
            // tooltip.
            return std::nullopt;
        });
    // A function-local static, so the registration runs once, with the first model made. It
    // records pointers to members rather than values, so it isn't tied to that one instance.
    static const bool reflected = foundation::reflectClass(
        "InMeetingTopViewModel",
        foundation::StoredProperties<InMeetingTopViewModel>()
            .add("meetingTitle", &InMeetingTopViewModel::_meetingTitle)
            .add("isRecording", &InMeetingTopViewModel::_isRecording)
            .add("recordingDotHidden", &InMeetingTopViewModel::_recordingDotHidden)
            .add("primaryControlsShown", &InMeetingTopViewModel::_primaryControlsShown)
            .add("sidePanelIsOpen", &InMeetingTopViewModel::_sidePanelIsOpen)
            .add("recordingLabelIsAnimating", &InMeetingTopViewModel::_recordingLabelIsAnimating)
            .add("isAllowedToStopBroadcast", &InMeetingTopViewModel::_isAllowedToStopBroadcast)
            .add("liveStreamButtonVisible", &InMeetingTopViewModel::_liveStreamButtonVisible)
            .add("liveStreamButtonTooltip", &InMeetingTopViewModel::_liveStreamButtonTooltip));
    (void)reflected;
}

InMeetingTopViewModel::~InMeetingTopViewModel() = default;

// With no recording and the controls shown, who may record gets !(false || true) = false and sees
// the dot; who may not gets !false = true and doesn't.
bool InMeetingTopViewModel::dotHidden(bool controlsShown, bool recording, bool canRecord)
{
    return canRecord ? !(recording || controlsShown) : !recording;
}

kit::CGFloat InMeetingTopViewModel::whosTalkingTopFor(bool controlsShown, bool recording,
                                                      bool recordingLabelIsAnimating, bool broadcasting)
{
    // The band of the call controls covers the top: while it shows, the badge stands below it, also
    // for who may not record (at the top it would show through the band).
    if (recording || recordingLabelIsAnimating || broadcasting || controlsShown)
        return kWhosTalkingBelowBand;
    return kWhosTalkingAtTop;
}

// Only brings up the dialog; the stream isn't stopped here.
void InMeetingTopViewModel::onLiveStreamButtonClick()
{
    if (_streamBroadcastingManager->isAllowedToStopBroadcast())
        _streamBroadcastingUIManager->setStopBroadcastingStreamDialogVisibility(true);
}

// The manager gets the sum alone: a width of 120 with a margin of 16 arrives as 136, and a hidden
// button with width 0 and margin 7 still reports 7.
void InMeetingTopViewModel::onLiveStreamButtonResize(double width, double rightMargin)
{
    _streamBroadcastingUIManager->setLiveStreamButtonWidthAndRightMargin(width + rightMargin);
}

} // namespace app
