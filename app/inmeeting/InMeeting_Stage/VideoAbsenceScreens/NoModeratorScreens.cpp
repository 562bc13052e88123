/*
 * Provides three variants of the screen shown while no moderator has joined: plain, screen share
 * only and room system. Each is put together in two steps: loadView creates the controls and lays
 * them out in a column, then containerSetAndViewDidLoad makes the model from the container and
 * connects the buttons to it. A click passes from the controller to its model, which hands
 * escalation and audio joining to the UI managers and link copying to its base class.
 */
#include "app/inmeeting/InMeeting_Stage/VideoAbsenceScreens/NoModeratorScreens.h"

#include "app/escalation/ModEscalationUIManagerProtocol.h"
#include "app/inmeeting/InMeeting_Stage/VideoAbsenceScreens/StageScreenParts.h"
#include "app/join/JoinFlowUIManagerProtocol.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/controls/UnderlinedButton.h"
#include "app/video/Self_View/UniversalSelfViewController.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/StackView.h"

namespace app {

using stagescreen::Metrics;

namespace {

// Used by all three screens, as is waitingMessage, so a change of wording here reaches each of
// them.
std::string waitingTitle()
{
    return foundation::localized("Waiting for the moderator",
                                 "Title of the stage while no moderator has joined");
}

std::string waitingMessage()
{
    return foundation::localized("The meeting will start when the moderator joins.",
                                 "Message of the stage while no moderator has joined");
}

std::shared_ptr<SimpleButton> makeAddAudioButton()
{
    auto button = GreySubmitButton::create();
    button->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 12));
    button->paddingX = 20;
    // Uppercasing is applied to the localized result, so the lookup key stays "Add Audio" and
    // translations are uppercased as well.
    button->text->connect(
        std::optional<std::string>(foundation::Text::uppercased(foundation::localized("Add Audio", ""))));
    // Called after the font, padding and text are set, so that it works from their final values.
    button->updateTextFontAndAlignment();
    button->heightAnchor().constraint(Metrics::buttonHeight)->setActive(true);
    return button;
}

} // namespace

// The base class is constructed first and reads the link. Members are then initialized in the
// order of their declaration, whatever the order written here, so _joinModeManager must stay
// declared before _hideSelfView, whose initializer reads it.
NoModeratorViewModel::NoModeratorViewModel(basecore::Container& container)
    : GenericMainAreaViewModel(container)
    , _joinModeManager(container.resolveRequired<clientcore::JoinModeManagerProtocol>())
    , _modEscalationUIManager(container.resolveRequired<ModEscalationUIManagerProtocol>())
    , _joinFlowUIManager(container.resolveRequired<JoinFlowUIManagerProtocol>())
    , _hideSelfView(talvo::derive(_joinModeManager->joinMode(),
                                  [](const clientcore::JoinMode& mode) { return !mode.allowVideoReceive(); }))
{
}

void NoModeratorViewModel::startAsModerator()
{
    _modEscalationUIManager->startModeratorEscalationFlow();
}

void NoModeratorViewModel::showAudioJoiningDialog()
{
    _joinFlowUIManager->showScreenShareOnlyJoinAudioDialog();
}

// Needs only the escalation manager, because its screen has no link, self view or audio button.
// Unlike NoModeratorViewModel, it can be built without a meeting session in the container.
NoModeratorInRoomSystemViewModel::NoModeratorInRoomSystemViewModel(basecore::Container& container)
    : _modEscalationUIManager(container.resolveRequired<ModEscalationUIManagerProtocol>())
{
}

void NoModeratorInRoomSystemViewModel::startAsModerator()
{
    _modEscalationUIManager->startModeratorEscalationFlow();
}

// ---- The plain waiting screen ----

void NoModeratorScreenViewController::registerStoryboard()
{
    // The host looks this storyboard up by VideoAbsenceScreenIds::noModerator, so the name
    // registered here has to equal that identifier.
    stagescreen::registerScreenStoryboard<NoModeratorScreenViewController>(StoryboardName);
}

// No model exists yet at this point, so the controls are created without link text or actions.
void NoModeratorScreenViewController::loadView()
{
    auto column = stagescreen::makeColumn();
    _selfViewContainerView = std::make_shared<kit::View>();
    _selfViewContainerView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Kept as a member because hideSelfView changes its constant later; the width constraint stays
    // fixed and needs no reference.
    _selfViewContainerViewHeightConstraint =
        _selfViewContainerView->heightAnchor().constraint(Metrics::selfViewHeight);
    kit::LayoutConstraint::activate({_selfViewContainerView->widthAnchor().constraint(Metrics::selfViewWidth),
                                     _selfViewContainerViewHeightConstraint});
    _startAsModeratorButton = SimpleButton::create();
    _copyLinkButton = CopyLinkButton::create();
    _copyLinkButton->heightAnchor().constraint(Metrics::buttonHeight)->setActive(true);
    // The order of these calls is the order of the parts in the column.
    column->addArrangedSubview(stagescreen::makeTitle(waitingTitle()));
    column->addArrangedSubview(stagescreen::makeMessage(waitingMessage()));
    column->addArrangedSubview(_selfViewContainerView);
    column->addArrangedSubview(_copyLinkButton);
    column->addArrangedSubview(_startAsModeratorButton);
    setView(stagescreen::makeRoot(column));
}

void NoModeratorScreenViewController::containerSetAndViewDidLoad()
{
    // Built here rather than in loadView because it needs the container, which is set by the time
    // this method runs.
    _model = std::make_shared<NoModeratorViewModel>(*container());
    stagescreen::configureStartAsModeratorButton(*_startAsModeratorButton);
    // Targets are bound with the concrete type so that this class's own member functions can serve
    // as actions.
    auto self = std::static_pointer_cast<NoModeratorScreenViewController>(shared_from_this());
    _startAsModeratorButton->setTarget(self, &NoModeratorScreenViewController::startAsModerator);
    _copyLinkButton->configureLinkLabel(_model->meetingURL());
    // The button follows the model's property, so its feedback turns on and off without further
    // calls from this controller.
    _copyLinkButton->copied->connect(_model->meetingURLCopied());
    _copyLinkButton->setTarget(self, &NoModeratorScreenViewController::copyLink);

    // Embeds the self view before the updater begins to control the size and visibility of its
    // container.
    stagescreen::embedSelfView(*this, _selfViewContainerView);
    _updater.keepUpToDate({_model->hideSelfView()}, [this] { hideSelfView(); });
}

void NoModeratorScreenViewController::hideSelfView()
{
    // The self view collapses while the join receives no video and comes back when it does again.
    const bool hidden = _model->hideSelfView()->value();
    _selfViewContainerView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // When allowVideoReceive() is false, hidden is true and the height becomes 0. When video is
    // received again, the height returns to the same Metrics value that loadView used, which
    // restores the first layout.
    _selfViewContainerViewHeightConstraint->setConstant(hidden ? 0 : Metrics::selfViewHeight);
    _selfViewContainerView->setHidden(hidden);
}

// The sender goes unnamed because each action here is bound to a single button, so there is
// nothing to tell apart.
void NoModeratorScreenViewController::startAsModerator(kit::Control&)
{
    _model->startAsModerator();
}

void NoModeratorScreenViewController::copyLink(kit::Control&)
{
    _model->copyLink();
}

// ---- Screen share only ----

void NoModeratorInScreenShareOnlyViewController::registerStoryboard()
{
    // The host finds this one by VideoAbsenceScreenIds::noModeratorInScreenShareOnly, so the two
    // names must stay equal.
    stagescreen::registerScreenStoryboard<NoModeratorInScreenShareOnlyViewController>(
        StoryboardNameWhileScreenSharingMode);
}

// Offers an audio button where the plain screen has the self view and the link button.
void NoModeratorInScreenShareOnlyViewController::loadView()
{
    auto column = stagescreen::makeColumn();
    _startAsModeratorButton = SimpleButton::create();
    _addAnAudioButton = makeAddAudioButton();
    column->addArrangedSubview(stagescreen::makeTitle(waitingTitle()));
    column->addArrangedSubview(stagescreen::makeMessage(waitingMessage()));
    column->addArrangedSubview(_addAnAudioButton);
    column->addArrangedSubview(_startAsModeratorButton);
    setView(stagescreen::makeRoot(column));
}

void NoModeratorInScreenShareOnlyViewController::containerSetAndViewDidLoad()
{
    // The same model class as on the plain screen, so the meeting session and the join-mode
    // manager must be registered here too, although this screen shows neither link nor self view.
    _model = std::make_shared<NoModeratorViewModel>(*container());
    stagescreen::configureStartAsModeratorButton(*_startAsModeratorButton);
    auto self = std::static_pointer_cast<NoModeratorInScreenShareOnlyViewController>(shared_from_this());
    _startAsModeratorButton->setTarget(self, &NoModeratorInScreenShareOnlyViewController::startAsModerator);
    _addAnAudioButton->setTarget(self, &NoModeratorInScreenShareOnlyViewController::addAudioLink);
}

void NoModeratorInScreenShareOnlyViewController::startAsModerator(kit::Control&)
{
    _model->startAsModerator();
}

void NoModeratorInScreenShareOnlyViewController::addAudioLink(kit::Control&)
{
    // Only opens the dialog; joining with audio is left to the join flow behind it.
    _model->showAudioJoiningDialog();
}

// ---- Room system ----

void NoModeratorInRoomSystemViewController::registerStoryboard()
{
    stagescreen::registerScreenStoryboard<NoModeratorInRoomSystemViewController>(StoryboardName);
}

void NoModeratorInRoomSystemViewController::loadView()
{
    auto column = stagescreen::makeColumn();
    // A different button class from the other two screens, yet it goes through the same
    // configureStartAsModeratorButton, so it must remain a type which that helper accepts.
    _startAsModeratorButton = UnderlinedButton::create();
    column->addArrangedSubview(stagescreen::makeTitle(waitingTitle()));
    column->addArrangedSubview(stagescreen::makeMessage(waitingMessage()));
    column->addArrangedSubview(_startAsModeratorButton);
    setView(stagescreen::makeRoot(column));
}

void NoModeratorInRoomSystemViewController::containerSetAndViewDidLoad()
{
    // Has to exist before a click can arrive, since startAsModerator uses _model without a null
    // check; it is therefore created before the target is set.
    _model = std::make_shared<NoModeratorInRoomSystemViewModel>(*container());
    stagescreen::configureStartAsModeratorButton(*_startAsModeratorButton);
    auto self = std::static_pointer_cast<NoModeratorInRoomSystemViewController>(shared_from_this());
    _startAsModeratorButton->setTarget(self, &NoModeratorInRoomSystemViewController::startAsModerator);
}

void NoModeratorInRoomSystemViewController::startAsModerator(kit::Control&)
{
    _model->startAsModerator();
}

} // namespace app
