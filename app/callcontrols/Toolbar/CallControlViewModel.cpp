/*
 * Turns the state of the meeting's managers into observable properties for the call-control bar,
 * and the bar's clicks into calls on those managers. The constructor resolves the managers and
 * then builds the properties in stages, where later ones derive from earlier ones, so the order of
 * the set-up calls matters. State flows one way, from manager to property to view; a click never
 * writes a mute or share property directly but goes to a manager, whose change comes back through
 * the derivations. The model itself writes just two flags, for the pointer and the open audio
 * menu.
 */
#include "app/callcontrols/Toolbar/CallControlViewModel.h"

#include "app/services/FTUEManagerProtocol.h"
#include "app/ui/hints/FTUEDialogViewModel.h"

#include "app/callcontrols/Toolbar/CallControlDropdown.h"
#include "app/join/JoinFlowUIManagerProtocol.h"
#include "app/services/AppAnalyticsEvent.h"
#include "app/services/InMeetingUIServices.h"
#include "app/services/LeaveMeetingUIManagerProtocol.h"
#include "app/services/MuteControlUIManagerProtocol.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AnalyticsProperty.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/ContentReceiveManager.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/InMeetingMicrophoneLevelManager.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/MuteControlManager.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/clientcore/VideoAbsenceManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "frameworks/talvo/TentativeProperty.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/TextFormat.h"
#include "platform/kit/drawing/Image.h"

namespace app {

using clientcore::JoinMode;

namespace {

using Entries = std::vector<std::shared_ptr<SimpleDropdownEntry>>;

// Builds one audio menu entry. The destination's raw value becomes the entry's value, while the
// title is for display. For example, phone with screenShareMode false gives the value "phone", the
// title "Switch to phone audio" and the image "switch_to_phone_audio".
std::shared_ptr<SimpleDropdownEntry> callControlDropDownEntry(SwitchAudioDestination destination,
                                                              bool screenShareMode)
{
    // The flag picks "Add" for someone who has no working audio to switch from. Callers also pass
    // true for disconnected paired audio, not just for a screen-share-only join.
    const auto format = screenShareMode
                            ? foundation::localized("Add %@ audio", "Add phone/computer audio")
                            : foundation::localized("Switch to %@ audio", "Switch to phone/computer audio");
    // The destination word is localized separately and then put in place of %@, so a translated
    // format has to keep that placeholder.
    const auto word = destination == SwitchAudioDestination::computer
                          ? foundation::localized("computer", "entry type")
                          : foundation::localized("phone", "entry type");
    return std::make_shared<CallControlDropdownEntry>(
        std::string(kSwitchAudioDestinations.rawValue(destination)),
        foundation::Text::localizedFormat("", format, word),
        kit::Image::named(destination == SwitchAudioDestination::computer ? "switch_to_computer_audio"
                                                                          : "switch_to_phone_audio"));
}

// Shared by the microphone and camera so that both dim alike. Full opacity needs both conditions:
// enabled true with pseudoDisabled true still gives 0.8, the same as a control that is really
// disabled.
kit::CGFloat alpha(bool enabled, bool pseudoDisabled)
{
    return enabled && !pseudoDisabled ? 1.0 : 0.8;
}

} // namespace

// The container must not be null, as it is dereferenced at once. It is used during construction
// only; the model keeps shared ownership of the services it resolves, not of the container.
CallControlViewModel::CallControlViewModel(const std::shared_ptr<basecore::Container>& container)
{
    auto& c = *container;
    _ftueManager = c.resolveRequired<FTUEManagerProtocol>();
    _muteManager = c.resolveRequired<clientcore::MuteManagerProtocol>();
    _contentShareManager = c.resolveRequired<clientcore::ContentShareManagerProtocol>();
    _contentShareUIManager = c.resolveRequired<ContentShareUIManagerProtocol>();
    _meetingSession = c.resolveRequired<clientcore::MeetingSessionProtocol>();
    _primaryControlUIManager = c.resolveRequired<PrimaryControlUIManagerProtocol>();
    _leaveMeetingUIManager = c.resolveRequired<LeaveMeetingUIManagerProtocol>();
    _joinModeManager = c.resolveRequired<clientcore::JoinModeManagerProtocol>();
    _joinFlowUIManager = c.resolveRequired<JoinFlowUIManagerProtocol>();
    _muteControlManager = c.resolveRequired<clientcore::MuteControlManagerProtocol>();
    _muteControlUIManager = c.resolveRequired<MuteControlUIManagerProtocol>();
    _microphoneLevelManager = c.resolveRequired<clientcore::InMeetingMicrophoneLevelManagerProtocol>();
    _videoAbsenceManager = c.resolveRequired<clientcore::VideoAbsenceManagerProtocol>();
    _contentReceiveManager = c.resolveRequired<clientcore::ContentReceiveManagerProtocol>();
    _analytics = c.resolveRequired<basecore::Analytics>();
    // Read once, and before the set-up calls, because the share lambdas copy this flag when they
    // are created. A later change to the field would not reach them.
    _contentSharingFeature = _meetingSession->features().contentSharing;

    // Keep this order. The tooltips derive from audioButtonEnabled, audioLocalMuted,
    // isSharingAnything and others, which are null pointers until the audio, video and share steps
    // have assigned them.
    setUpAudioAndVideoProperties();
    setUpShareProperties();
    setUpTooltipProperties();
    setUpMuteFTUEProperties();
    // The pointer and the menu are registered as separate contributors, so moving the pointer off
    // the bar and into the open menu clears one flag while the other still holds the controls.
    _primaryControlUIManager->addForceControlsShownContributor(_hover);
    _primaryControlUIManager->addForceControlsShownContributor(_audioDropdownMenuOpen);
    // A function-local static, so the class is registered with reflection once per process, when
    // the first model is constructed; later models skip it. A new property has to be added to this
    // list by hand to be reflected.
    static const bool reflected = foundation::reflectClass(
        "CallControlViewModel",
        foundation::StoredProperties<CallControlViewModel>()
            .add("audioLocalMuted", &CallControlViewModel::audioLocalMuted)
            .add("videoLocalMuted", &CallControlViewModel::videoLocalMuted)
            .add("audioRemoteMuted", &CallControlViewModel::audioRemoteMuted)
            .add("videoRemoteMuted", &CallControlViewModel::videoRemoteMuted)
            .add("audioLevel", &CallControlViewModel::audioLevel)
            .add("audioDropdownButtonHover", &CallControlViewModel::audioDropdownButtonHover)
            .add("audioButtonEnabled", &CallControlViewModel::audioButtonEnabled)
            .add("videoButtonEnabled", &CallControlViewModel::videoButtonEnabled)
            .add("audioButtonPseudoDisabled", &CallControlViewModel::audioButtonPseudoDisabled)
            .add("videoButtonPseudoDisabled", &CallControlViewModel::videoButtonPseudoDisabled)
            .add("audioButtonAlpha", &CallControlViewModel::audioButtonAlpha)
            .add("videoButtonAlpha", &CallControlViewModel::videoButtonAlpha)
            .add("audioButtonLevelEnabled", &CallControlViewModel::audioButtonLevelEnabled)
            .add("audioButtonPrecludeHover", &CallControlViewModel::audioButtonPrecludeHover)
            .add("audioDropdownButtonHidden", &CallControlViewModel::audioDropdownButtonHidden)
            .add("audioDropdownDestinations", &CallControlViewModel::audioDropdownDestinations)
            .add("shareEnabled", &CallControlViewModel::shareEnabled)
            .add("shareButtonSecondaryState", &CallControlViewModel::shareButtonSecondaryState)
            .add("audioTooltip", &CallControlViewModel::audioTooltip)
            .add("videoTooltip", &CallControlViewModel::videoTooltip)
            .add("audioDropdownButtonTooltip", &CallControlViewModel::audioDropdownButtonTooltip)
            .add("shareTooltip", &CallControlViewModel::shareTooltip)
            .add("leaveTooltip", &CallControlViewModel::leaveTooltip)
            .add("isSharingAnything", &CallControlViewModel::isSharingAnything)
            .add("shouldShowMuteFTUE", &CallControlViewModel::shouldShowMuteFTUE)
            .add("contentSharingFeature", &CallControlViewModel::_contentSharingFeature)
            .add("hover", &CallControlViewModel::_hover)
            .add("audioDropdownMenuOpen", &CallControlViewModel::_audioDropdownMenuOpen));
    (void)reflected;
}

CallControlViewModel::~CallControlViewModel() = default;

// Sets up the condition for showing the hint and the hint's own model. It relies on the managers
// alone, not on properties built by the other set-up steps.
void CallControlViewModel::setUpMuteFTUEProperties()
{
    shouldShowMuteFTUE = talvo::derive(
        _contentReceiveManager->isReceivingContent(), _joinModeManager->joinMode(),
        _ftueManager->ftueShownProperty(FTUELocation::screenShareOnlyModeMute),
        [](const std::optional<bool>& receiving, JoinMode mode, bool shown) {
            // An empty optional counts as not receiving. For example, receiving true, mode
            // screenShareOnly and shown false gives true; once shown turns true the result drops
            // to false, whatever the other two are.
            return receiving.value_or(false) && mode.value() == JoinMode::Case::screenShareOnly && !shown;
        });
    // This must name the same FTUE location as the property above, or the seen flag watched there
    // would belong to a different hint.
    callControlMuteFTUEViewModel = std::make_shared<StandaloneFTUEDialogViewModel>(
        _ftueManager, FTUELocation::screenShareOnlyModeMute,
        foundation::localized("Can’t hear?", "SSOM mute FTUE - title"),
        foundation::localized("Click the audio icon to enable audio.", "SSOM mute FTUE - message"));
}

// Reads the join mode at the moment of the call, so a click acts on the current mode rather than
// the one at construction.
bool CallControlViewModel::screenShareOnly() const
{
    return _joinModeManager->joinMode()->value().value() == JoinMode::Case::screenShareOnly;
}

// Builds the microphone and camera properties. The enabled properties come before the alphas that
// derive from them, and the dropdown step runs last because it needs audioButtonEnabled.
void CallControlViewModel::setUpAudioAndVideoProperties()
{
    const auto& mute = _muteControlUIManager;
    auto either = [](bool a, bool b) { return a || b; };
    // Shows muted if the user is muted locally or the mute control insists on the muted look. The
    // latter can therefore be true while the local mute is off, so this is a display value, not
    // the real mute state.
    audioLocalMuted =
        talvo::derive(std::shared_ptr<const talvo::Property<bool>>(_muteManager->localAudioMuted()),
                      mute->audioControlAlwaysShowsMuted(), either);
    videoLocalMuted =
        talvo::derive(_muteManager->videoMutedLocally(), mute->cameraControlAlwaysShowsMuted(), either);
    audioRemoteMuted = talvo::passThrough(_muteManager->audioMutedByModerator());
    videoRemoteMuted = talvo::passThrough(_muteManager->videoMutedByModerator());
    audioLevel = talvo::passThrough(_microphoneLevelManager->level());
    audioButtonEnabled = talvo::passThrough(mute->audioControlEnabled());
    videoButtonEnabled = talvo::passThrough(mute->videoControlEnabled());
    audioButtonPseudoDisabled = talvo::passThrough(mute->audioControlPseudoDisabled());
    videoButtonPseudoDisabled = talvo::passThrough(mute->videoControlPseudoDisabled());
    audioButtonLevelEnabled = talvo::passThrough(mute->audioMicLevelEnabled());
    audioButtonAlpha = talvo::derive(audioButtonEnabled, mute->audioControlPseudoDisabled(), alpha);
    videoButtonAlpha = talvo::derive(videoButtonEnabled, mute->videoControlPseudoDisabled(), alpha);
    // True while the menu is open or the pointer is over the arrow. The arrow's hover starts as
    // false and follows the view once the view connects it.
    audioButtonPrecludeHover =
        talvo::derive(std::shared_ptr<const talvo::Property<bool>>(_audioDropdownMenuOpen),
                      audioDropdownButtonHover, either);
    setUpAudioDropdownProperties();
}

void CallControlViewModel::setUpAudioDropdownProperties()
{
    // The arrow shows only if all four conditions allow it. For example, an enabled button, state
    // done and an available device still leave it hidden when the join mode is roomSystem.
    audioDropdownButtonHidden = talvo::derive(
        audioButtonEnabled, _joinFlowUIManager->state(), _muteControlUIManager->hasNoAvailableAudioDevices(),
        _joinModeManager->joinMode(), [](bool enabled, JoinFlowUIState state, bool noDevice, JoinMode mode) {
            return !enabled || state != JoinFlowUIState::done || noDevice ||
                   mode.value() == JoinMode::Case::roomSystem;
        });
    // The first matching case wins. Working paired audio offers computer alone; a
    // screen-share-only join or a lost pairing offers both as "Add"; everything else offers phone.
    // A paired mode with disconnected true fails the first test and so gets both entries. Each
    // evaluation makes new entry objects, so compare entries by value, not by pointer.
    audioDropdownDestinations = talvo::DerivedProperty<Entries>::createWithEquality(
        {}, _joinModeManager->joinMode(), _muteControlUIManager->hasDisconnectedPairedAudio(),
        [](JoinMode mode, bool disconnected) -> Entries {
            if (mode.usesPairedAudio() && !disconnected)
                return {callControlDropDownEntry(SwitchAudioDestination::computer, false)};
            if (mode.value() == JoinMode::Case::screenShareOnly || disconnected)
                return {callControlDropDownEntry(SwitchAudioDestination::computer, true),
                        callControlDropDownEntry(SwitchAudioDestination::phone, true)};
            return {callControlDropDownEntry(SwitchAudioDestination::phone, false)};
        });
}

void CallControlViewModel::setUpShareProperties()
{
    isSharingAnything = talvo::passThrough(_contentShareManager->isSharingAnything());
    shareButtonSecondaryState = isSharingAnything;
    // Sharing is allowed in state confirming as well as done, unlike the audio arrow, which waits
    // for done. With confirming, noModerator false and the feature on, the result is true; any
    // other join state gives false.
    shareEnabled =
        talvo::derive(_joinFlowUIManager->state(), _videoAbsenceManager->noModerator(),
                      [feature = _contentSharingFeature](JoinFlowUIState state, bool noModerator) {
                          return (state == JoinFlowUIState::done || state == JoinFlowUIState::confirming) &&
                                 !noModerator && feature;
                      });
}

void CallControlViewModel::setUpTooltipProperties()
{
    // The checks run from the strongest reason to the weakest. A disabled or unauthorized button
    // has no tooltip, and missing audio outranks the mute state: connected false with localMuted
    // true gives "Connect Audio", not "Unmute Audio". A mute by the moderator alone also reads
    // "Unmute Audio".
    audioTooltip =
        talvo::derive(audioButtonEnabled, _muteControlUIManager->audioControlNotAuthorized(),
                      _muteControlManager->audioConnected(),
                      _muteControlUIManager->hasNoAvailableAudioDevices(), audioLocalMuted, audioRemoteMuted,
                      [](bool enabled, bool notAuthorized, bool connected, bool noDevice, bool localMuted,
                         bool remoteMuted) -> std::optional<std::string> {
                          if (!enabled || notAuthorized)
                              return std::nullopt;
                          if (!connected || noDevice)
                              return foundation::localized("Connect Audio", "Mic mute button tooltip");
                          if (localMuted || remoteMuted)
                              return foundation::localized("Unmute Audio");
                          return foundation::localized("Mute Audio");
                      });
    // Follows the microphone's order without a connection step, so the camera goes straight from
    // the authorization check to the mute state.
    videoTooltip = talvo::derive(videoButtonEnabled, _muteControlUIManager->videoControlNotAuthorized(),
                                 videoLocalMuted, videoRemoteMuted,
                                 [](bool enabled, bool notAuthorized, bool localMuted,
                                    bool remoteMuted) -> std::optional<std::string> {
                                     if (!enabled || notAuthorized)
                                         return std::nullopt;
                                     if (localMuted || remoteMuted)
                                         return foundation::localized("Unmute Video");
                                     return foundation::localized("Mute Video");
                                 });
    audioDropdownButtonTooltip = std::make_shared<talvo::StoredProperty<std::string>>(
        foundation::localized("Audio options", "Switch audio button"));
    // The feature flag is tested first, so with the feature off the text is "Sharing Disabled"
    // whatever the sharing state.
    shareTooltip = talvo::derive(isSharingAnything, [feature = _contentSharingFeature](bool sharing) {
        if (!feature)
            return foundation::localized("Sharing Disabled", "content sharing feature disabled");
        return sharing ? foundation::localized("Stop Sharing") : foundation::localized("Share Screen");
    });
    leaveTooltip = std::make_shared<talvo::StoredProperty<std::string>>(foundation::localized("End Call"));
}

// Toggles the mute only when there is audio to toggle. With a lost pairing, no device or a
// screen-share-only join, the click fires the event that makes the view open the audio menu, so
// the user can pick a source instead.
void CallControlViewModel::toggleAudioMuted()
{
    if (_muteControlUIManager->hasDisconnectedPairedAudio()->value() ||
        _muteControlUIManager->hasNoAvailableAudioDevices()->value())
        _events.openAudioDropdown.trigger();
    else if (!screenShareOnly())
        _muteControlUIManager->audioControlClicked();
    else
        _events.openAudioDropdown.trigger();
}

void CallControlViewModel::toggleVideoMuted()
{
    _muteControlUIManager->videoControlClicked();
}

void CallControlViewModel::switchAudio(SwitchAudioDestination destination)
{
    if (destination == SwitchAudioDestination::phone)
        _joinFlowUIManager->switchToPhoneAudio();
    else
        _joinFlowUIManager->switchToComputerAudio();
}

// The order of the branches decides the outcome. Whiteboarding is tested first because it has its
// own stop call, and it sends no analytics event from here.
void CallControlViewModel::screenShareButtonClicked()
{
    const auto& share = *_contentShareManager;
    const bool sharing =
        share.isSharingScreen()->value() || share.isSharingWindow()->value() || share.isSharingApp()->value();
    if (share.isWhiteboarding()->value()) {
        _contentShareManager->stopWhiteboard();
    } else if (sharing) {
        _analytics->track(
            AppAnalyticsEvent::screenShareStopped,
            {basecore::AnalyticsProperty("screenshare_stopped_source", std::string("control_bar"))});
        // The event is tracked before the stop call, and only for screen, window or app sharing.
        _contentShareManager->stopSharing();
    } else if (!isSharingAnything->value()) {
        _analytics->track(
            AppAnalyticsEvent::screenShareFlowStarted,
            {basecore::AnalyticsProperty("screenshare_flow_started_source", std::string("control_bar"))});
        _contentShareUIManager->startContentSelectionFlow();
    } else {
        // Reached when something is being shared that is neither a whiteboard nor a screen, window
        // or app, for example isSharingAnything true with the four specific checks false. It is
        // stopped without an analytics event.
        _contentShareManager->stopSharing();
    }
}

void CallControlViewModel::endMeeting()
{
    _leaveMeetingUIManager->attemptToLeave();
}

// The view must report closing as well as opening. A missed false would keep the controls held
// shown and audioButtonPrecludeHover true.
void CallControlViewModel::setAudioDropdownMenuOpen(bool open)
{
    _audioDropdownMenuOpen->setValue(open);
}

// Must be paired with mouseExited. This is a plain flag and not a count, so repeated enters are
// undone by a single exit.
void CallControlViewModel::mouseEntered()
{
    _hover->setValue(true);
}

void CallControlViewModel::mouseExited()
{
    _hover->setValue(false);
}

} // namespace app
