/*
 * Drives the dashboards' Touch Bar outside a meeting. The view model turns the mute managers'
 * state into the enabled, image and alpha properties of two buttons, and passes clicks back to the
 * services. The bar lists item identifiers, and makeItem builds the matching item when asked for
 * one. Signed in, it lists the confetti item first; making that item schedules the greeting, whose
 * end swaps in the regular items. Signed out, it goes straight to the camera and microphone group.
 */
#include "app/touchbar/TouchBarDashboardView.h"

#include "app/join/MeetingStartSources.h"
#include "app/join/ZelkRoomJoinManagerProtocol.h"
#include "app/services/AnalyticsUtil.h"
#include "app/services/ContainerProvider.h"
#include "app/services/OutOfMeetingMuteControlUIManagerProtocol.h"
#include "app/services/OutOfMeetingMuteManagerProtocol.h"
#include "app/touchbar/MuteButtonAlpha.h"
#include "app/touchbar/TouchBarButtons.h"
#include "app/touchbar/TouchBarConfettiView.h"
#include "app/ui/foundation/Nibbed.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/RoomManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/drawing/Image.h"

namespace app {

namespace {
const kit::TouchBarItemIdentifier personalMeetingID = "com.corvananet.Zelk.SignedInDashboard.PersonalMeeting";
// This and the video identifier name items inside the control group; they are not in the bar's own
// lists, so makeItem does not handle them.
const kit::TouchBarItemIdentifier audioMuteID = "com.corvananet.Zelk.SignedInDashboard.AudioMute";
const kit::TouchBarItemIdentifier videoMuteID = "com.corvananet.Zelk.SignedInDashboard.VideoMute";
// Both dashboards use these two, the names notwithstanding.
const kit::TouchBarItemIdentifier primaryControlGroup = "com.corvananet.Zelk.InMeeting.PrimaryControlGroup";
const kit::TouchBarItemIdentifier confettiID = "com.corvananet.Zelk.InMeeting.Confetti";

} // namespace

// ---- TouchBarDashboardViewModel ----

TouchBarDashboardViewModel::TouchBarDashboardViewModel(basecore::Container& container)
    : _zelkRoomJoinManager(container.resolveRequired<ZelkRoomJoinManagerProtocol>())
    , _roomManager(container.resolveRequired<basecore::RoomManagerProtocol>())
    , _muteManager(container.resolveRequired<OutOfMeetingMuteManagerProtocol>())
    , _muteControlUIManager(container.resolveRequired<OutOfMeetingMuteControlUIManagerProtocol>())
    , _analyticsUtil(container.resolveRequired<AnalyticsUtilProtocol>())
{
    const auto& controls = *_muteControlUIManager;
    _micButtonEnabled = talvo::passThrough(controls.audioControlEnabled());
    _micButtonImage =
        talvo::derive(std::shared_ptr<const talvo::Property<bool>>(_muteManager->audioMuted()),
                      controls.audioControlAlwaysShowsMuted(), [](bool muted, bool alwaysMuted) {
                          // Either flag is enough for the muted look: unmuted audio with
                          // alwaysMuted set still shows mic_off.
                          return mutedOr(muted || alwaysMuted, "mic_off", "mic_white");
                      });
    // Derived from the enabled property assigned above, so that assignment has to come first.
    // Enabled with pseudo-disabled set gives 0.6; disabled gives 0.8.
    _micButtonAlpha =
        talvo::derive(_micButtonEnabled, controls.audioControlPseudoDisabled(), &muteButtonAlpha);
    // The camera follows the same three steps as the microphone, with the video controls as its
    // source.
    _cameraButtonEnabled = talvo::passThrough(controls.videoControlEnabled());
    _cameraButtonImage =
        talvo::derive(std::shared_ptr<const talvo::Property<bool>>(_muteManager->videoMuted()),
                      controls.cameraControlAlwaysShowsMuted(), [](bool muted, bool alwaysMuted) {
                          return mutedOr(muted || alwaysMuted, "camera_off", "camera_white");
                      });
    _cameraButtonAlpha =
        talvo::derive(_cameraButtonEnabled, controls.videoControlPseudoDisabled(), &muteButtonAlpha);
    // A missing meeting ID becomes an empty string, so readers need not handle an optional.
    _personalMeetingID = talvo::derive(_roomManager->meetingID(),
                                       [](const std::optional<std::string>& id) { return id.value_or(""); });
}

TouchBarDashboardViewModel::~TouchBarDashboardViewModel() = default;

// The ID is read at the time of the click, and is empty if the room has none. The time zero is
// recorded before the join is requested, and both calls carry the same source.
void TouchBarDashboardViewModel::startPersonalMeeting()
{
    const auto& source = MeetingStartSources::touchbarPersonalMeeting();
    _analyticsUtil->trackMeetingTimeZero(_personalMeetingID->value(), source.rawValue());
    _zelkRoomJoinManager->joinRoom(ZelkJoinMode::useAudioPreference, source);
}

// Hands over the click and flips no state here. The button's look changes only through the bound
// properties, once the managers' state does.
void TouchBarDashboardViewModel::toggleAudioMute()
{
    _muteControlUIManager->audioControlClicked();
}

void TouchBarDashboardViewModel::toggleVideoMute()
{
    _muteControlUIManager->videoControlClicked();
}

// ---- TouchBarDashboardView ----

std::shared_ptr<TouchBarDashboardView> TouchBarDashboardView::create(Dashboard dashboard)
{
    // The constructor is private, out of make_shared's reach, hence the plain new. The bar must be
    // owned by a shared_ptr because the greeting calls shared_from_this.
    auto bar = std::shared_ptr<TouchBarDashboardView>(new TouchBarDashboardView());
    // Set before any item can be made, since the item builders use the model for button actions
    // and bindings.
    bar->_model = std::make_shared<TouchBarDashboardViewModel>(*appContainer());
    if (dashboard == Dashboard::signedIn)
        bar->setUpSignedIn();
    else
        bar->setUpSignedOut();
    return bar;
}

void TouchBarDashboardView::setUpSignedIn()
{
    setUpConfetti();
}

void TouchBarDashboardView::setUpConfetti()
{
    setDefaultItemIdentifiers({confettiID});
    // The greeting is the sole item and spans the app's part of the bar, so nothing is marked as
    // principal.
    setPrincipalItemIdentifier(std::nullopt);
}

void TouchBarDashboardView::setUpSignedOut()
{
    setDefaultItemIdentifiers({primaryControlGroup});
    setPrincipalItemIdentifier(primaryControlGroup);
}

// Runs when the greeting ends. Replacing the identifiers drops the confetti item from the bar and
// brings in the personal meeting button and the control group.
void TouchBarDashboardView::setUpMainSignedInItems()
{
    setDefaultItemIdentifiers({personalMeetingID, kit::touchBarItemIdentifiers::flexibleSpace,
                               primaryControlGroup, kit::touchBarItemIdentifiers::flexibleSpace});
    setPrincipalItemIdentifier(primaryControlGroup);
}

// Identifiers that this bar does not build itself yield null.
std::shared_ptr<kit::TouchBarItem>
TouchBarDashboardView::makeItem(const kit::TouchBarItemIdentifier& identifier)
{
    if (identifier == confettiID)
        return createConfettiItem();
    if (identifier == personalMeetingID)
        return createPersonalMeetingItem();
    if (identifier == primaryControlGroup)
        return createPrimaryControlGroup(identifier);
    return nullptr;
}

std::shared_ptr<kit::TouchBarItem> TouchBarDashboardView::createConfettiItem()
{
    // The view has to be stored before the greeting is scheduled, because the delayed blocks reach
    // it through this member.
    _confettiView = instantiateFromNib<TouchBarConfettiView>();
    auto item = itemWith(confettiID, _confettiView);
    showTouchBarConfettiOnce();
    return item;
}

void TouchBarDashboardView::showTouchBarConfettiOnce()
{
    // The greeting keeps the bar until it has ended, even if nobody else holds it meanwhile.
    auto self = std::static_pointer_cast<TouchBarDashboardView>(shared_from_this());
    auto& main = foundation::DispatchQueue::main();
    main.asyncAfter(kConfettiStartDelay, [self] { self->_confettiView->startConfetti(); });
    main.asyncAfter(kGreetingDuration, [self] {
        self->_confettiView->stopConfetti();
        self->setUpMainSignedInItems();
    });
}

// The shared helper makes a button of an image alone, so the title is added here and the image
// moved to its left. Sizing comes last because it depends on both.
std::shared_ptr<kit::TouchBarItem> TouchBarDashboardView::createPersonalMeetingItem()
{
    _personalMeetingButton =
        modelButton(_model, &TouchBarDashboardViewModel::startPersonalMeeting, "lightning");
    _personalMeetingButton->setTitle(foundation::localized("Personal Meeting", ""));
    _personalMeetingButton->setImagePosition(kit::ImagePosition::imageLeft);
    _personalMeetingButton->sizeToFit();
    return itemWith(personalMeetingID, _personalMeetingButton);
}

std::shared_ptr<kit::TouchBarItem>
TouchBarDashboardView::createPrimaryControlGroup(const kit::TouchBarItemIdentifier& identifier)
{
    // The image given here is just a starting one; the binding below supplies the model's image,
    // which may be the muted one.
    _micButton = modelButton(_model, &TouchBarDashboardViewModel::toggleAudioMute, "mic_white");
    bindMuteButton(_updater, _micButton, _model->micButtonEnabled(), _model->micButtonImage(),
                   _model->micButtonAlpha());
    auto mic = itemWith(audioMuteID, _micButton);

    _cameraButton = modelButton(_model, &TouchBarDashboardViewModel::toggleVideoMute, "camera_white");
    bindMuteButton(_updater, _cameraButton, _model->cameraButtonEnabled(), _model->cameraButtonImage(),
                   _model->cameraButtonAlpha());
    auto camera = itemWith(videoMuteID, _cameraButton);

    // The order in this list sets the order on the bar: camera first, then microphone, although
    // they are built the other way round.
    return kit::GroupTouchBarItem::groupItem(identifier, {camera, mic});
}

} // namespace app
