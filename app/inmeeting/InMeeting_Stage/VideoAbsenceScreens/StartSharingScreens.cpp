/*
 * Runs two stage screens that offer to start a screen share: one for a join that only shares its
 * screen, which can also add audio, and one for a room-system join. Their controllers build the
 * views in loadView, then create a model from the container, style the buttons and bind them to
 * it. A click passes from the controller through the model to a UI manager. Both models read the
 * meeting's content-sharing feature once, on construction, and that decides the start button's
 * state and tooltip.
 */
#include "app/inmeeting/InMeeting_Stage/VideoAbsenceScreens/StartSharingScreens.h"

#include "app/inmeeting/InMeeting_Stage/VideoAbsenceScreens/StageScreenParts.h"
#include "app/join/JoinFlowUIManagerProtocol.h"
#include "app/services/InMeetingUIServices.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/VisibilityBindings.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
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

// Both models call this from their constructors, so a meeting session must be registered before
// either is made. It returns a plain bool, a reading taken at that moment and not a property to
// follow.
bool contentSharingOf(basecore::Container& container)
{
    return container.resolveRequired<clientcore::MeetingSessionProtocol>()->features().contentSharing;
}

void styleButton(SimpleButton& button, std::string_view english, int paddingX)
{
    button.setFont(kit::Font::requiredNamed("ProximaNova-Bold", 12));
    button.paddingX = paddingX;
    // Uppercasing comes after localization, so the lookup uses the mixed-case key and the
    // translated text is what gets capitalised: "Add Audio" is looked up first and, in English,
    // shown as "ADD AUDIO".
    button.text->connect(
        std::optional<std::string>(foundation::Text::uppercased(foundation::localized(english, ""))));
    button.updateTextFontAndAlignment();
    button.heightAnchor().constraint(Metrics::buttonHeight)->setActive(true);
}

// Connects the properties instead of copying their present values, so the button takes its enabled
// state and tooltip from the same source as the model.
void bindStartButton(SimpleButton& button, const StartSharingButtonState& state)
{
    button.enabledProperty->connect(state.enabled);
    button.tooltipText->connect(state.tooltip);
}

} // namespace

// Ties the two values together so that a disabled button explains itself: true gives an enabled
// button with no tooltip, false a disabled one with "Sharing Disabled".
StartSharingButtonState StartSharingButtonState::fromContentSharing(bool contentSharing)
{
    return {std::make_shared<talvo::StoredProperty<bool>>(contentSharing),
            std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(
                contentSharing ? std::nullopt
                               : std::optional<std::string>(foundation::localized(
                                     "Sharing Disabled", "content sharing feature disabled")))};
}

// The content-share UI manager, the join-flow UI manager and the meeting session are all resolved
// as required, so they must be registered before this screen's container is set.
NoSharingSplashScreenViewModel::NoSharingSplashScreenViewModel(basecore::Container& container)
    : _contentShareUIManager(container.resolveRequired<ContentShareUIManagerProtocol>())
    , _joinFlowUIManager(container.resolveRequired<JoinFlowUIManagerProtocol>())
    , _button(StartSharingButtonState::fromContentSharing(contentSharingOf(container)))
{
}

// Starts the selection flow without consulting the content-sharing feature; that is reflected only
// in the enabled state of the button leading here.
void NoSharingSplashScreenViewModel::startSharingScreen()
{
    _contentShareUIManager->startContentSelectionFlow();
}

void NoSharingSplashScreenViewModel::showAudioJoiningDialog()
{
    _joinFlowUIManager->showScreenShareOnlyJoinAudioDialog();
}

// Members are initialised in the order of their declaration, so _joinModeManager must stay
// declared ahead of _roomSystemViewIsVisible, whose initializer reads it.
RoomSystemScreenViewModel::RoomSystemScreenViewModel(basecore::Container& container)
    : _joinModeManager(container.resolveRequired<clientcore::JoinModeManagerProtocol>())
    , _contentShareUIManager(container.resolveRequired<ContentShareUIManagerProtocol>())
    , _button(StartSharingButtonState::fromContentSharing(contentSharingOf(container)))
    , _roomSystemViewIsVisible(
          talvo::derive(_joinModeManager->joinMode(), [](const clientcore::JoinMode& mode) {
              // True only for the roomSystem case. Because the value is derived from the join
              // mode, it turns false when the user moves to another mode, and true again on
              // return.
              return mode.value() == clientcore::JoinMode::Case::roomSystem;
          }))
{
}

void RoomSystemScreenViewModel::startScreenShare()
{
    _contentShareUIManager->startContentSelectionFlow();
}

void NoSharingSplashScreenViewController::registerStoryboard()
{
    stagescreen::registerScreenStoryboard<NoSharingSplashScreenViewController>(StoryboardName);
}

void NoSharingSplashScreenViewController::loadView()
{
    auto column = stagescreen::makeColumn();
    _titleLabel = stagescreen::makeTitle(
        foundation::localized("You are in the meeting", "Title of the stage of a screen-share-only join"));
    _startSharingButton = GreenSubmitButton::create();
    _audioSelectionButton = GreySubmitButton::create();
    // The two buttons get a row of their own inside the column, audio first, with 16 points
    // between them in place of the column's 18.
    auto buttons = kit::StackView::stackView({_audioSelectionButton, _startSharingButton});
    buttons->setSpacing(16);
    column->addArrangedSubview(_titleLabel);
    column->addArrangedSubview(stagescreen::makeMessage(
        foundation::localized("Share your screen with the meeting, or add audio to talk and listen.",
                              "Message of the stage of a screen-share-only join")));
    column->addArrangedSubview(buttons);
    setView(stagescreen::makeRoot(column));
}

void NoSharingSplashScreenViewController::containerSetAndViewDidLoad()
{
    // The model comes first because bindStartButton below needs its properties and the click
    // handlers use it without a null check. The buttons were created without text or targets in
    // loadView and receive both here.
    _model = std::make_shared<NoSharingSplashScreenViewModel>(*container());
    auto self = std::static_pointer_cast<NoSharingSplashScreenViewController>(shared_from_this());
    styleButton(*_audioSelectionButton, "Add Audio", 20);
    _audioSelectionButton->setTarget(self, &NoSharingSplashScreenViewController::addAudioButtonClicked);
    styleButton(*_startSharingButton, "Start Screen Share", 20);
    _startSharingButton->setTarget(self, &NoSharingSplashScreenViewController::startSharingScreen);
    // The braces build a StartSharingButtonState, so the order must be enabled state, then
    // tooltip, as in fromContentSharing.
    bindStartButton(*_startSharingButton,
                    {_model->startSharingButtonEnabled(), _model->startSharingButtonTooltip()});
    stagescreen::applyJapaneseTitleFont(*_titleLabel);
}

void NoSharingSplashScreenViewController::startSharingScreen(kit::Control&)
{
    _model->startSharingScreen();
}

void NoSharingSplashScreenViewController::addAudioButtonClicked(kit::Control&)
{
    _model->showAudioJoiningDialog();
}

void RoomSystemScreenViewController::registerStoryboard()
{
    stagescreen::registerScreenStoryboard<RoomSystemScreenViewController>(StoryboardName);
}

void RoomSystemScreenViewController::loadView()
{
    auto column = stagescreen::makeColumn();
    // Kept in a member, unlike the title below, because its visibility is bound later.
    _connectedLabel = stagescreen::makeMessage(foundation::localized(
        "The room system is connected.", "Shown on the stage once the room system is paired"));
    _startScreenShareButton = GreenSubmitButton::create();
    column->addArrangedSubview(stagescreen::makeTitle(
        foundation::localized("You joined with a room system", "Title of the stage of a room-system join")));
    column->addArrangedSubview(_connectedLabel);
    column->addArrangedSubview(_startScreenShareButton);
    setView(stagescreen::makeRoot(column));
}

void RoomSystemScreenViewController::containerSetAndViewDidLoad()
{
    // Has to precede the bindings below, which read the model's properties, and any click, which
    // is forwarded to it.
    _model = std::make_shared<RoomSystemScreenViewModel>(*container());
    auto self = std::static_pointer_cast<RoomSystemScreenViewController>(shared_from_this());
    styleButton(*_startScreenShareButton, "Start Screen Share", 26);
    _startScreenShareButton->setTarget(self, &RoomSystemScreenViewController::startScreenShareClicked);
    bindStartButton(*_startScreenShareButton,
                    {_model->startSharingButtonEnabled(), _model->startSharingButtonTooltip()});
    // Shows the label only while the join mode is the room system. When it is hidden, the column
    // detaches it, so the title and the button close up around the centre.
    bindVisibility(_updater, _connectedLabel, _model->roomSystemViewIsVisible());
}

void RoomSystemScreenViewController::startScreenShareClicked(kit::Control&)
{
    _model->startScreenShare();
}

} // namespace app
