/*
 * Supplies the contents of a meeting's Touch Bar and turns presses on it into calls on the
 * meeting's services. The view model resolves those services from the container and derives button
 * state from their observable properties; the view builds its items on request and copies that
 * state onto the buttons. Data therefore flows from service to property to button, while a press
 * travels back through a view model method to a service. The buttons hold no truth of their own,
 * so their look follows the services rather than the press. The model has to exist before the
 * first item is requested.
 */
#include "app/touchbar/TouchBarInMeetingView.h"

#include "app/join/JoinFlowUIManagerProtocol.h"
#include "app/join/JoinFlowUIState.h"
#include "app/services/AppAnalyticsEvent.h"
#include "app/services/ContentShareUIManagerProtocol.h"
#include "app/services/LeaveMeetingUIManagerProtocol.h"
#include "app/services/MuteControlUIManagerProtocol.h"
#include "app/touchbar/MuteButtonAlpha.h"
#include "app/touchbar/TouchBarButtons.h"
#include "app/touchbar/TouchBarLeavePopover.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AnalyticsProperty.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/clientcore/RecordingManager.h"
#include "frameworks/clientcore/VideoAbsenceManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/menus/MenuItem.h"

namespace app {

namespace {
// The view's makeItem answers only to recordingID and primaryControlGroup. The other four label
// items nested inside the group, and leaveID serves both forms of the leave item.
const kit::TouchBarItemIdentifier recordingID = "com.corvananet.Zelk.InMeeting.Recording";
const kit::TouchBarItemIdentifier micID = "com.corvananet.Zelk.InMeeting.Mic";
const kit::TouchBarItemIdentifier cameraID = "com.corvananet.Zelk.InMeeting.Camera";
const kit::TouchBarItemIdentifier shareID = "com.corvananet.Zelk.InMeeting.Share";
const kit::TouchBarItemIdentifier leaveID = "com.corvananet.Zelk.InMeeting.Leave";
const kit::TouchBarItemIdentifier primaryControlGroup = "com.corvananet.Zelk.InMeeting.PrimaryControlGroup";

using Flag = std::shared_ptr<const talvo::Property<bool>>;

} // namespace

// ---- TouchBarInMeetingViewModel ----

TouchBarInMeetingViewModel::TouchBarInMeetingViewModel(std::shared_ptr<basecore::Container> container)
    : _container(std::move(container))
{
    // The next line dereferences the container, so a null one has to be caught here.
    foundation::precondition(_container != nullptr, "TouchBarInMeetingViewModel: no meeting container");
    auto& c = *_container;
    _muteManager = c.resolveRequired<clientcore::MuteManagerProtocol>();
    _muteControlUIManager = c.resolveRequired<MuteControlUIManagerProtocol>();
    _contentShareManager = c.resolveRequired<clientcore::ContentShareManagerProtocol>();
    _contentShareUIManager = c.resolveRequired<ContentShareUIManagerProtocol>();
    _recordingManager = c.resolveRequired<clientcore::RecordingManagerProtocol>();
    _leaveMeetingUIManager = c.resolveRequired<LeaveMeetingUIManagerProtocol>();
    _meetingSession = c.resolveRequired<clientcore::MeetingSessionProtocol>();
    _joinFlowUIManager = c.resolveRequired<JoinFlowUIManagerProtocol>();
    _videoAbsenceManager = c.resolveRequired<clientcore::VideoAbsenceManagerProtocol>();
    _analytics = c.resolveRequired<basecore::Analytics>();
    // Has to come last, because it reads properties from the services resolved above.
    setUpProperties();
}

TouchBarInMeetingViewModel::~TouchBarInMeetingViewModel() = default;

void TouchBarInMeetingViewModel::setUpProperties()
{
    const auto& mute = *_muteControlUIManager;
    // Holds the role as it was at construction, and nothing here writes to it again. A later
    // change of role leaves this value, and the kind of leave item chosen from it, as they were.
    _isModerator = std::make_shared<talvo::StoredProperty<bool>>(_meetingSession->selfIsModerator());
    _recordingButtonHidden = talvo::derive(_recordingManager->canRecord(), [](bool can) { return !can; });
    _recordingButtonState = talvo::derive(_recordingManager->recording(), [](bool on) {
        return on ? kit::ControlStateValue::on : kit::ControlStateValue::off;
    });

    _micButtonEnabled = talvo::passThrough(mute.audioControlEnabled());
    // Either flag alone selects the muted look: with muted false and alwaysMuted true, mutedOr
    // still receives true.
    _micButtonImage = talvo::derive(
        Flag(_muteManager->localAudioMuted()), mute.audioControlAlwaysShowsMuted(),
        [](bool muted, bool alwaysMuted) { return mutedOr(muted || alwaysMuted, "mic_off", "mic_white"); });
    // Takes _micButtonEnabled as a source, so that property has to be assigned first; the camera's
    // alpha depends on its own enabled property in the same way.
    _micButtonAlpha = talvo::derive(_micButtonEnabled, mute.audioControlPseudoDisabled(), &muteButtonAlpha);

    _cameraButtonEnabled = talvo::passThrough(mute.videoControlEnabled());
    _cameraButtonImage =
        talvo::derive(_muteManager->videoMutedLocally(), mute.cameraControlAlwaysShowsMuted(),
                      [](bool muted, bool alwaysMuted) {
                          return mutedOr(muted || alwaysMuted, "camera_off", "camera_white");
                      });
    _cameraButtonAlpha =
        talvo::derive(_cameraButtonEnabled, mute.videoControlPseudoDisabled(), &muteButtonAlpha);

    // The meeting's sharing switch counts as it was when the bar was made.
    _shareButtonEnabled = talvo::derive(_joinFlowUIManager->state(), _videoAbsenceManager->noModerator(),
                                        [sharingOffered = _meetingSession->features().contentSharing](
                                            JoinFlowUIState state, bool noModerator) {
                                            // Both done and confirming count as answered. In
                                            // confirming, with a moderator present and sharing
                                            // offered, the result is true; if noModerator turns
                                            // true, it becomes false whatever the other two say.
                                            const bool audioAnswered = state == JoinFlowUIState::done ||
                                                                       state == JoinFlowUIState::confirming;
                                            return audioAnswered && !noModerator && sharingOffered;
                                        });
    // Uses the same property that toggleScreenShare tests, so a pink button is one whose press
    // stops sharing.
    _shareButtonBezelColor = talvo::derive(_contentShareManager->isSharingAnything(), [](bool sharing) {
        return sharing ? Colors::highlightPink() : kit::Color::controlColor();
    });
}

void TouchBarInMeetingViewModel::toggleRecording()
{
    // The request is the opposite of the manager's current value, not of the button's state, which
    // the press itself has already flipped. If recording is on, false is requested.
    _recordingManager->requestRecording(!_recordingManager->recording()->value());
}

void TouchBarInMeetingViewModel::toggleAudioMute()
{
    // Only reports the click; no mute state is set here. The button changes when the properties it
    // is bound to change.
    _muteControlUIManager->audioControlClicked();
}

void TouchBarInMeetingViewModel::toggleVideoMute()
{
    _muteControlUIManager->videoControlClicked();
}

void TouchBarInMeetingViewModel::toggleScreenShare()
{
    // Sharing is tested first, so a press during a share stops it even if a selection is also in
    // progress.
    if (_contentShareManager->isSharingAnything()->value()) {
        _analytics->track(
            AppAnalyticsEvent::screenShareStopped,
            {basecore::AnalyticsProperty("screenshare_stopped_source", std::string("touchbar"))});
        _contentShareManager->stopSharing();
        // Without this return, the press that stops a share would go on to open the picker.
        return;
    }
    // Returns ahead of the tracking call, so repeated presses while the picker is open are not
    // counted as new flows.
    if (_contentShareUIManager->selecting()->value())
        return;
    _analytics->track(
        AppAnalyticsEvent::screenShareFlowStarted,
        {basecore::AnalyticsProperty("screenshare_flow_started_source", std::string("touchbar"))});
    _contentShareUIManager->startContentSelectionFlow();
}

void TouchBarInMeetingViewModel::leaveMeeting()
{
    _leaveMeetingUIManager->attemptToLeave();
}

// ---- TouchBarInMeetingView ----

std::shared_ptr<TouchBarInMeetingView>
TouchBarInMeetingView::create(std::shared_ptr<basecore::Container> container)
{
    foundation::precondition(container != nullptr, "TouchBarInMeetingView: no meeting container");
    // The constructor is private, so std::make_shared cannot be used here. Shared ownership is
    // still required, because createRecordingItem calls shared_from_this.
    auto bar = std::shared_ptr<TouchBarInMeetingView>(new TouchBarInMeetingView());
    bar->_container = std::move(container);
    bar->_model = std::make_shared<TouchBarInMeetingViewModel>(bar->_container);
    // Only the two top-level identifiers are listed; the microphone, camera, share and leave items
    // arrive inside the group.
    bar->setDefaultItemIdentifiers({recordingID, primaryControlGroup});
    bar->setPrincipalItemIdentifier(primaryControlGroup);
    return bar;
}

std::shared_ptr<kit::TouchBarItem>
TouchBarInMeetingView::makeItem(const kit::TouchBarItemIdentifier& identifier)
{
    if (identifier == recordingID)
        return createRecordingItem();
    if (identifier == primaryControlGroup)
        return createPrimaryControlGroup();
    // Any other identifier gets no item, including micID or leaveID when asked for on its own.
    return nullptr;
}

std::shared_ptr<kit::TouchBarItem> TouchBarInMeetingView::createRecordingItem()
{
    // The view owns the button and the button owns its handler, so a strong capture of the view
    // would form a cycle and neither would be freed. Each pointer is locked at press time, and a
    // press after its target has gone skips that step.
    std::weak_ptr<TouchBarInMeetingViewModel> weakModel = _model;
    std::weak_ptr<TouchBarInMeetingView> weakSelf =
        std::static_pointer_cast<TouchBarInMeetingView>(shared_from_this());
    _recordingButton = kit::Button::withTitle("", [weakModel, weakSelf](kit::Control&) {
        if (auto model = weakModel.lock())
            model->toggleRecording();
        // A press toggles the button itself; it shows the meeting's recording state, not the press.
        if (auto self = weakSelf.lock())
            self->updateRecordingButton();
    });
    _recordingButton->setImage(kit::Image::named("start_recording"));
    _recordingButton->setAlternateImage(kit::Image::named("stop_recording"));
    _recordingButton->setButtonType(kit::ButtonType::toggle);
    // The callback dereferences _recordingButton, so the button is assigned before this
    // registration. Both sources share one callback, which rewrites both settings whichever of
    // them changed.
    _updater.keepUpToDate({_model->recordingButtonHidden(), _model->recordingButtonState()},
                          [this] { updateRecordingButton(); });
    return itemWith(recordingID, _recordingButton);
}

void TouchBarInMeetingView::updateRecordingButton()
{
    _recordingButton->setHidden(_model->recordingButtonHidden()->value());
    // Overwrites whatever state a press left on the toggle. If the request has not yet changed the
    // recording value, the button returns to its former state until it does.
    _recordingButton->setState(_model->recordingButtonState()->value());
}

std::shared_ptr<kit::TouchBarItem> TouchBarInMeetingView::createPrimaryControlGroup()
{
    using Model = TouchBarInMeetingViewModel;

    _micButton = modelButton(_model, &Model::toggleAudioMute, "mic_white");
    // Ties enabled state, image and alpha to the model, so the image named at creation is only a
    // starting value.
    bindMuteButton(_updater, _micButton, _model->micButtonEnabled(), _model->micButtonImage(),
                   _model->micButtonAlpha());
    auto mic = itemWith(micID, _micButton);

    _cameraButton = modelButton(_model, &Model::toggleVideoMute, "camera_white");
    bindMuteButton(_updater, _cameraButton, _model->cameraButtonEnabled(), _model->cameraButtonImage(),
                   _model->cameraButtonAlpha());
    auto camera = itemWith(cameraID, _cameraButton);

    _shareButton = modelButton(_model, &Model::toggleScreenShare, "sharing");
    // One callback covers both sources, so a change in either refreshes enabled state and colour
    // together.
    _updater.keepUpToDate({_model->shareButtonEnabled(), _model->shareButtonBezelColor()},
                          [this] { updateShareButton(); });
    auto share = itemWith(shareID, _shareButton);

    auto leave = createLeaveItem();
    // The order of this list sets the order within the group; it differs from the order of
    // creation above, where the microphone comes first.
    return kit::GroupTouchBarItem::groupItem(primaryControlGroup, {camera, mic, share, leave});
}

void TouchBarInMeetingView::updateShareButton()
{
    // Enabled state and colour are independent. While the user shares and noModerator is true, the
    // button is disabled yet still pink.
    _shareButton->setEnabled(_model->shareButtonEnabled()->value());
    _shareButton->setBezelColor(_model->shareButtonBezelColor()->value());
}

std::shared_ptr<kit::TouchBarItem> TouchBarInMeetingView::createLeaveItem()
{
    // The choice is made once, while the item is built. The moderator's button only opens a
    // popover and never calls leaveMeeting.
    if (_model->isModerator()->value()) {
        auto popover = std::make_shared<kit::PopoverTouchBarItem>(leaveID);
        // The popover is handed this button below, so the handler refers back to it weakly to
        // avoid a cycle.
        std::weak_ptr<kit::PopoverTouchBarItem> weakPopover = popover;
        _leaveButton = kit::Button::withTitle("", [weakPopover](kit::Control& sender) {
            if (auto item = weakPopover.lock())
                item->showPopover(&sender);
        });
        _leaveButton->setButtonType(kit::ButtonType::momentaryPushIn);
        _leaveButton->setImage(kit::Image::named("leave"));
        _leaveButton->setBezelColor(Colors::highlightPink());
        popover->setCollapsedRepresentation(_leaveButton);
        // The popover goes along so that the leave bar can dismiss it later; that bar keeps only a
        // weak reference to it.
        popover->setPopoverTouchBar(TouchBarLeavePopover::create(popover, _container));
        return popover;
    }
    _leaveButton = modelButton(_model, &TouchBarInMeetingViewModel::leaveMeeting, "leave");
    _leaveButton->setBezelColor(Colors::highlightPink());
    return itemWith(leaveID, _leaveButton);
}

} // namespace app
