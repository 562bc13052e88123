/*
 * Gathers the properties of the meeting's managers into the values the in-meeting root observes,
 * and passes the root's user actions back to those managers. Construction resolves the managers
 * and builds derived properties over theirs; create then runs subscribe, which hooks up events and
 * registers the camera contributor that the destructor withdraws. Push-to-talk and the pending
 * device review are the state kept here, while the rest follows the managers. A review is set by a
 * banner event, dropped by a tab change and handed over once the side panel reports that it is
 * open.
 */
#include "app/inmeeting/InMeeting_Root/InMeetingRootViewModel.h"

#include "app/escalation/ModEscalationUIManagerProtocol.h"
#include "app/join/JoinFlowUIManagerProtocol.h"
#include "app/services/DeviceNotificationActionsManagerProtocol.h"
#include "app/services/LeaveMeetingUIManagerProtocol.h"
#include "app/services/RDCControlleeUIManagerProtocol.h"
#include "app/services/RDCControllerUIManagerProtocol.h"
#include "app/services/SidePanelUIManagerProtocol.h"
#include "app/session/URLLaunchManager.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/CallConnectionManager.h"
#include "frameworks/clientcore/CaptureActivationManager.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "frameworks/talvo/TentativeProperty.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"
#include "platform/kit/events/Cursor.h"

#include <unistd.h>

namespace app {

namespace {

using Flag = std::shared_ptr<const talvo::Property<bool>>;

// Calls a flag getter through a member pointer. Manager is deduced from both arguments and the two
// must agree, so the getter has to be declared in the protocol itself: one inherited from a base
// class would deduce the base and fail to compile.
template <typename Manager>
Flag flagOf(const std::shared_ptr<Manager>& manager, Flag (Manager::*flag)() const)
{
    // shared_ptr has no ->* operator, hence the raw pointer; a null manager must not reach this
    // call.
    return (manager.get()->*flag)();
}

} // namespace

// Builds in two steps, because subscribe calls weak_from_this, which yields an empty pointer until
// a shared_ptr owns the object. Run from the constructor, it would leave handlers whose lock
// always fails.
std::shared_ptr<InMeetingRootViewModel>
InMeetingRootViewModel::create(const std::shared_ptr<basecore::Container>& container)
{
    // Plain new, because std::make_shared cannot reach the private constructor.
    std::shared_ptr<InMeetingRootViewModel> model(new InMeetingRootViewModel(container));
    model->subscribe();
    return model;
}

// Wires up the properties but registers no event handlers. Managers resolved into locals serve
// only here, for the properties they hand out; the shared pointers to those properties are what
// the model and its derivations keep.
InMeetingRootViewModel::InMeetingRootViewModel(const std::shared_ptr<basecore::Container>& container)
    : _container(container)
{
    auto& c = *container;
    _sidePanelUIManager = c.resolveRequired<SidePanelUIManagerProtocol>();
    _primaryControlUIManager = c.resolveRequired<PrimaryControlUIManagerProtocol>();
    _leaveMeetingUIManager = c.resolveRequired<LeaveMeetingUIManagerProtocol>();
    _callConnectionManager = c.resolveRequired<clientcore::CallConnectionManagerProtocol>();
    _muteManager = c.resolveRequired<clientcore::MuteManagerProtocol>();
    auto joinModeManager = c.resolveRequired<clientcore::JoinModeManagerProtocol>();
    _captureActivationManager = c.resolveRequired<clientcore::CaptureActivationManagerProtocol>();
    auto joinFlowUIManager = c.resolveRequired<JoinFlowUIManagerProtocol>();
    auto modEscalationUIManager = c.resolveRequired<ModEscalationUIManagerProtocol>();
    auto pstnDialOutUIManager = c.resolveRequired<PSTNDialOutUIManagerProtocol>();
    _deviceNotificationManager = c.resolveRequired<DeviceNotificationActionsManagerProtocol>();
    auto streamBroadcastingUIManager = c.resolveRequired<StreamBroadcastingUIManagerProtocol>();
    auto contentShareUIManager = c.resolveRequired<ContentShareUIManagerProtocol>();
    _contentShareManager = c.resolveRequired<clientcore::ContentShareManagerProtocol>();
    auto rdcControlleeUIManager = c.resolveRequired<RDCControlleeUIManagerProtocol>();
    auto rdcControllerUIManager = c.resolveRequired<RDCControllerUIManagerProtocol>();
    auto noAvailableDevicesUIManager = c.resolveRequired<NoAvailableDevicesDialogFlagProtocol>();
    auto audioThreadDeadlockDialogUIManager = c.resolveRequired<AudioThreadDeadlockDialogUIManagerProtocol>();
    auto mediaPermissionDialogUIManager = c.resolveRequired<MediaPermissionDialogFlagsProtocol>();
    auto chatUIManager = c.resolveRequired<ChatUIManagerProtocol>();
    auto smartMeetingUIManager = c.resolveRequired<SmartMeetingUIManagerProtocol>();
    auto highlightUIManager = c.resolveRequired<HighlightUIManagerProtocol>();

    _isSidePanelOpen = _sidePanelUIManager->isSidePanelOpen();
    _modEscalationUIState = modEscalationUIManager->state();

    // The chain's 19 parents, in dependency order.
    auto joinFlowState = joinFlowUIManager->state();
    auto dialOutState = pstnDialOutUIManager->dialOutState();
    auto stopBroadcasting =
        flagOf(streamBroadcastingUIManager,
               &StreamBroadcastingUIManagerProtocol::isStopBroadcastingStreamDialogVisible);
    auto contentHijack =
        flagOf(contentShareUIManager, &ContentShareUIManagerProtocol::showContentShareHijackDialog);
    // Drives the selection overlays rather than a dialog, so it stays out of the dialog chain's
    // dependencies, as do the two widget flags below.
    _showScreenShareSelect = flagOf(contentShareUIManager, &ContentShareUIManagerProtocol::selecting);
    auto widget = c.resolveRequired<WidgetSelfViewUIManagerProtocol>();
    _showWidget = widget->showWidget();
    _isSharingButNotWhiteboarding = widget->isSharingButNotWhiteboarding();
    auto controlDenied =
        flagOf(rdcControllerUIManager, &RDCControllerUIManagerProtocol::showControlDeniedDialog);
    auto controlRevoked =
        flagOf(rdcControllerUIManager, &RDCControllerUIManagerProtocol::showControlRevokedDialog);
    auto controlRequested =
        flagOf(rdcControlleeUIManager, &RDCControlleeUIManagerProtocol::showControlRequestedDialog);
    auto controlInProgress =
        flagOf(rdcControllerUIManager, &RDCControllerUIManagerProtocol::showControlInProgressDialog);
    auto controllerHijack =
        flagOf(rdcControllerUIManager, &RDCControllerUIManagerProtocol::showRDCControllerHijackDialog);
    auto requestCancelled =
        flagOf(rdcControlleeUIManager, &RDCControlleeUIManagerProtocol::showRequestCancelledDialog);
    auto controlEnded =
        flagOf(rdcControlleeUIManager, &RDCControlleeUIManagerProtocol::showControlEndedDialog);
    auto noDevices = flagOf(noAvailableDevicesUIManager,
                            &NoAvailableDevicesDialogFlagProtocol::showNoAvailableDevicesDialog);
    auto deadlock = flagOf(audioThreadDeadlockDialogUIManager,
                           &AudioThreadDeadlockDialogUIManagerProtocol::showAudioThreadDeadlockDialog);
    auto audioCoaching =
        flagOf(mediaPermissionDialogUIManager, &MediaPermissionDialogFlagsProtocol::showAudioCoachingDialog);
    auto videoCoaching =
        flagOf(mediaPermissionDialogUIManager, &MediaPermissionDialogFlagsProtocol::showVideoCoachingDialog);
    auto audioAndVideo =
        flagOf(mediaPermissionDialogUIManager, &MediaPermissionDialogFlagsProtocol::showAudioAndVideoDialog);
    auto rdcPermission =
        flagOf(rdcControlleeUIManager, &RDCControlleeUIManagerProtocol::showPermissionDialog);
    auto stopSmartMeeting =
        flagOf(smartMeetingUIManager, &SmartMeetingUIManagerProtocol::showStopSmartMeetingDialog);
    auto deleteHighlight = flagOf(highlightUIManager, &HighlightUIManagerProtocol::showDeleteHighlightDialog);

    // The lambda copies the property pointers and not this, so it keeps its parents alive and
    // holds no reference back to the model. The dependency list and the values read must name the
    // same properties: a new dialog flag needs an entry in the list, a field in
    // InMeetingDialogInputs and a place in chooseInMeetingDialog.
    _currentDialog = talvo::DerivedProperty<std::optional<InMeetingDialog>>::create(
        talvo::Dependencies{joinFlowState, dialOutState, stopBroadcasting, contentHijack, controlDenied,
                            controlRevoked, controlRequested, controlInProgress, controllerHijack,
                            requestCancelled, controlEnded, noDevices, deadlock, audioCoaching, videoCoaching,
                            audioAndVideo, rdcPermission, stopSmartMeeting, deleteHighlight},
        [=] {
            // Collects the inputs and leaves the priority to chooseInMeetingDialog. When several
            // flags are true at once, the order of these assignments has no bearing on which
            // dialog wins.
            InMeetingDialogInputs inputs;
            inputs.joinFlowState = joinFlowState->value();
            inputs.dialOutState = dialOutState->value();
            inputs.stopBroadcastingStreamDialogVisible = stopBroadcasting->value();
            inputs.contentShareHijackDialog = contentHijack->value();
            inputs.rdcControlDeniedDialog = controlDenied->value();
            inputs.rdcControlRevokedDialog = controlRevoked->value();
            inputs.rdcControlRequestedDialog = controlRequested->value();
            inputs.rdcControlInProgressDialog = controlInProgress->value();
            inputs.rdcControllerHijackDialog = controllerHijack->value();
            inputs.rdcRequestCancelledDialog = requestCancelled->value();
            inputs.rdcControlEndedDialog = controlEnded->value();
            inputs.noAvailableDevicesDialog = noDevices->value();
            inputs.audioThreadDeadlockDialog = deadlock->value();
            inputs.audioCoachingDialog = audioCoaching->value();
            inputs.videoCoachingDialog = videoCoaching->value();
            inputs.audioAndVideoDialog = audioAndVideo->value();
            inputs.rdcPermissionDialog = rdcPermission->value();
            inputs.stopSmartMeetingDialog = stopSmartMeeting->value();
            inputs.deleteHighlightDialog = deleteHighlight->value();
            return chooseInMeetingDialog(inputs);
        });

    // Tests for the one state that needs the overlay, so a call state added later counts as hidden
    // by default.
    _reconnectingUIHidden =
        talvo::derive(_callConnectionManager->callState(), [](clientcore::CallStates state) {
            return state != clientcore::CallStates::reconnecting;
        });

    // An absent name gives a null cursor, which observers must allow for.
    _cursor = talvo::derive(rdcControllerUIManager->cursor(), [](const std::optional<std::string>& name) {
        return name ? kit::Cursor::named(*name) : std::shared_ptr<kit::Cursor>();
    });

    auto controlling = flagOf(rdcControllerUIManager, &RDCControllerUIManagerProtocol::controlling);
    auto controller = rdcControlleeUIManager->currentController();
    // Covers both ends of remote control: this participant controls someone, or someone controls
    // this participant. With controlling false and a controller set it is true; with controlling
    // false and no controller it is false.
    _showRDCToastMessage = talvo::derive(controlling, controller,
                                         [](bool controlling, const std::optional<std::string>& controller) {
                                             return controlling || controller.has_value();
                                         });
    // Tests the same two parents as _showRDCToastMessage, so there is a text exactly when that
    // flag is true; a change to one condition must be made in both. Controlling is tested first
    // and wins if a controller is set as well.
    _rdcToastMessage = talvo::derive(
        controlling, controller,
        [](bool controlling, const std::optional<std::string>& controller) -> std::optional<std::string> {
            if (controlling)
                return foundation::localized(
                    "You can now control the entire desktop",
                    "Controller is able to control the requested participant's entire desktop");
            if (controller)
                return foundation::localized(
                    "You are sharing your content and your screen is being controlled",
                    "Controllee is sharing their desktop and being controlled");
            return std::nullopt;
        });

    // Turns the shared index into a display, with null for no share or an index off the list. The
    // sign is tested before the cast to std::size_t, which would turn -1 into a huge value. With
    // two displays, index 1 gives the second, while index 2 fails the range test and gives null.
    _sharedScreen = talvo::derive(
        _contentShareManager->sharedScreen(), [](const std::optional<clientcore::ShareableScreen>& shared) {
            const auto screens = kit::Screen::screens();
            if (!shared || shared->index < 0 || std::size_t(shared->index) >= screens.size())
                return std::shared_ptr<kit::Screen>();
            return screens[std::size_t(shared->index)];
        });
    _isSharingWindow = _contentShareManager->isSharingWindow();
    _isAnnotating = _contentShareManager->isAnnotating();
    _isWhiteboarding = _contentShareManager->isWhiteboarding();

    // Mute has the last word: with allowVideoSend false and previewSend true, the result is true
    // while video is unmuted and false once it is muted. subscribe hands this very property to the
    // capture activation manager, so it must exist before create calls subscribe.
    _previewSelfViewContributor =
        talvo::derive(_muteManager->videoMuted(), joinModeManager->joinMode(),
                      [](bool videoMuted, const clientcore::JoinMode& mode) {
                          return (mode.allowVideoSend() || mode.previewSend()) && !videoMuted;
                      });

    auto sidePanelTab = _sidePanelUIManager->currentTab();
    auto chatTab = chatUIManager->currentTab();
    auto dmPartner = chatUIManager->currentDMPartner();
    // On any side panel tab but chat the result is true, whatever the chat's own state. On the
    // chat tab it is true only for direct messages with no partner chosen; choosing a partner, or
    // moving to another kind of chat, makes it false.
    _shouldFocusMicButton = talvo::derive(chatTab, sidePanelTab, dmPartner,
                                          [](ChatPanelTab chatTab, SidePanelTab sidePanelTab,
                                             const std::shared_ptr<clientcore::Participant>& partner) {
                                              if (sidePanelTab != SidePanelTab::chat)
                                                  return true;
                                              return chatTab == ChatPanelTab::directMessages && !partner;
                                          });
    // A function-local static, so the table is registered once per process, when the first model
    // is built. Each entry pairs a name with a member pointer: the compiler catches a renamed
    // member, but not a string left behind.
    static const bool reflected = foundation::reflectClass(
        "InMeetingRootViewModel",
        foundation::StoredProperties<InMeetingRootViewModel>()
            .add("isSidePanelOpen", &InMeetingRootViewModel::_isSidePanelOpen)
            .add("reconnectingUIHidden", &InMeetingRootViewModel::_reconnectingUIHidden)
            .add("showRDCToastMessage", &InMeetingRootViewModel::_showRDCToastMessage)
            .add("rdcToastMessage", &InMeetingRootViewModel::_rdcToastMessage)
            .add("showScreenShareSelect", &InMeetingRootViewModel::_showScreenShareSelect)
            .add("isSharingButNotWhiteboarding", &InMeetingRootViewModel::_isSharingButNotWhiteboarding)
            .add("showWidget", &InMeetingRootViewModel::_showWidget)
            .add("isSharingWindow", &InMeetingRootViewModel::_isSharingWindow)
            .add("isAnnotating", &InMeetingRootViewModel::_isAnnotating)
            .add("isWhiteboarding", &InMeetingRootViewModel::_isWhiteboarding)
            .add("previewSelfViewContributor", &InMeetingRootViewModel::_previewSelfViewContributor)
            .add("shouldFocusMicButton", &InMeetingRootViewModel::_shouldFocusMicButton)
            .add("currentlyPushToTalking", &InMeetingRootViewModel::_currentlyPushToTalking));
    (void)reflected;
}

// Runs once, from create. The handlers hold a weak pointer, because a strong one stored with a
// manager's event could keep the model alive and its destructor from running. A successful lock
// also keeps the model alive until the handler returns.
void InMeetingRootViewModel::subscribe()
{
    std::weak_ptr<InMeetingRootViewModel> weakSelf = weak_from_this();
    // Relays the launch manager's event as the model's own, so observers of the model need not
    // know that manager.
    _container->resolveRequired<URLLaunchManagerProtocol>()->events().meetingAlreadyRunning.subscribe(
        _lifetime, [weakSelf] {
            if (auto self = weakSelf.lock())
                self->_events.showMeetingAlreadyRunning.trigger();
        });
    // A banner's review: the settings tab opens first, since every change of tab drops what waits.
    _deviceNotificationManager->events().reviewBlackListedDevice.subscribe(
        _lifetime, [weakSelf](const clientcore::DeviceType& type) {
            if (auto self = weakSelf.lock()) {
                self->_sidePanelUIManager->switchToTab(SidePanelTab::settings);
                self->_blackListedReview->setValue(type);
            }
        });
    // Clears without looking at the new tab, so even a move to the settings drops a pending
    // review. That is why the handler above stores the type after switching.
    _sidePanelUIManager->currentTab()->onChange(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->_blackListedReview->setValue(std::nullopt);
    });
    // The manager receives the property itself, not its current value. This add is matched by the
    // one remove in the destructor.
    _captureActivationManager->addContributor(_previewSelfViewContributor);
}

// Hands a pending review to the settings once the panel can show it. Ordinary openings of the
// panel find nothing pending and leave at once.
void InMeetingRootViewModel::sidePanelIsOpenReadyForBlackListedDeviceReview()
{
    // Taken by copy, so the type stays usable even if the stored review changes during the manager
    // call below.
    const auto pending = _blackListedReview->value();
    if (!pending)
        return;
    _deviceNotificationManager->reviewBlackListedDeviceFromSettings(*pending);
    // Without this, the next opening of the panel would start the same review again.
    _blackListedReview->setValue(std::nullopt);
}

// Withdraws the same pointer that subscribe added. This body runs before any member is destroyed,
// so the manager and the property are both still held. Of the members, _lifetime then goes first,
// being declared last, ahead of the state its handlers use.
InMeetingRootViewModel::~InMeetingRootViewModel()
{
    _captureActivationManager->removeContributor(_previewSelfViewContributor);
}

// Opens the microphone only if it was muted, and records that for stopPushToTalk. When the key
// goes down while unmuted nothing is recorded, so the matching key-up leaves the microphone open.
void InMeetingRootViewModel::startPushToTalk()
{
    // Matters when the microphone is muted by other means during the hold: without this test, the
    // next auto-repeated key-down would unmute it again.
    if (_currentlyPushToTalking)
        return;
    if (!_muteManager->localAudioMuted()->value())
        return;
    LOG_DEBUG("Push to talk started");
    // The check above leaves muted as the only possible earlier state, so true is stored directly.
    _previousAudioMuteStateBeforePushToTalking = true;
    _muteManager->setLocalAudioMuted(false);
    _currentlyPushToTalking = true;
}

// Restores the state recorded at key-down. A press while muted stores true and sets muted to
// false; at key-up false differs from true, so the microphone is muted again.
void InMeetingRootViewModel::stopPushToTalk()
{
    // A key-up that ends no push-to-talk (the key went down while unmuted) neither mutes nor logs.
    if (!_currentlyPushToTalking || !_previousAudioMuteStateBeforePushToTalking)
        return;
    // If something else muted the microphone during the hold, the states already match and no
    // second request is sent.
    if (_muteManager->localAudioMuted()->value() != *_previousAudioMuteStateBeforePushToTalking)
        _muteManager->setLocalAudioMuted(*_previousAudioMuteStateBeforePushToTalking);
    LOG_DEBUG("Push to talk ended");
    // The recorded state stays set after the hold, so this flag alone tells the next key-up that
    // there is nothing to end.
    _currentlyPushToTalking = false;
}

void InMeetingRootViewModel::hideLeaveConfirmationDialog()
{
    _leaveMeetingUIManager->cancel();
}

void InMeetingRootViewModel::mouseMoved()
{
    _primaryControlUIManager->showControls();
}

void InMeetingRootViewModel::mouseExited()
{
    _primaryControlUIManager->resetIdleTimerAfterMouseExit();
}

// Describes the whiteboard's window the way any shareable window is described, with this program's
// own process id, and hands it to the content share manager.
void InMeetingRootViewModel::share(kit::Window& whiteboardingWindow)
{
    // Stays empty when the window is on no display, or on one missing from the list; the share
    // goes ahead without it.
    std::optional<clientcore::ShareableAppScreen> screenInfo;
    if (auto screen = whiteboardingWindow.screen()) {
        // The position in this list serves as the display's index, the same numbering
        // _sharedScreen looks up. A window on the second display gets 1, both in the outer
        // structure and in the nested ShareableScreen.
        const auto screens = kit::Screen::screens();
        for (std::size_t i = 0; i < screens.size(); ++i)
            if (screens[i] == screen)
                screenInfo = clientcore::ShareableAppScreen{
                    int(i), clientcore::ShareableScreen{int(i), screen->localizedName()}};
    }
    // Captured by the window system's id, like any other program's window; headless, where nothing is
    // captured, the kit's own number names it.
    const auto id = whiteboardingWindow.systemWindowID();
    auto window = std::make_shared<clientcore::ShareableWindow>(
        id ? int(*id) : whiteboardingWindow.windowNumber(),
        foundation::localized("Whiteboard",
                              "Name of the tool which the users are able to draw on a blank canvas"),
        screenInfo, int(::getpid()));
    _contentShareManager->share(window, false);
}

// Annotating is tested first, so if both flags are true only the annotation is stopped. If neither
// is, as when the session has already ended, the call does nothing.
void InMeetingRootViewModel::annotationOrWhiteboardingEnded()
{
    if (_isAnnotating->value())
        _contentShareManager->stopAnnotating();
    else if (_isWhiteboarding->value())
        _contentShareManager->stopWhiteboard();
}

} // namespace app
