/*
 * Turns the meeting's services into observable values that the tab bar's buttons connect to.
 * Button looks, the badges and the apps button's availability are derived from service properties
 * and follow them, while chat's availability and tooltip are fixed at construction. In the other
 * direction, tab clicks are passed to the side panel manager, and pointer movement sets a hover
 * flag that was handed to the call controls' manager.
 */
#include "app/sidepanel/Panel/SidePanelControlViewModel.h"

#include "app/join/JoinFlowUIManagerProtocol.h"
#include "app/services/InMeetingUIServices.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/drawing/Image.h"

namespace app {

namespace {

// A missing image stops the program while the model is being constructed, so the image groups
// never hold null.
std::shared_ptr<kit::Image> requiredImage(std::string_view name)
{
    auto image = kit::Image::named(name);
    if (!image)
        foundation::fatalError("The tab bar's image " + std::string(name) + " is missing");
    return image;
}

// For "chat" this loads "chat_open", "chat" and "chat_selected", in the positional order the image
// group expects.
SidePanelControlImageGroup icons(const std::string& tab)
{
    return {requiredImage(tab + "_open"), requiredImage(tab), requiredImage(tab + "_selected")};
}

// For the chat button: current tab chat gives selected, current tab people gives dark, and a
// closed panel gives light. The current tab is compared first, so the open flag only decides
// between the two unselected looks.
std::shared_ptr<const talvo::Property<SidePanelControlState>>
stateOf(const SidePanelUIManagerProtocol& manager, SidePanelTab tab)
{
    return talvo::derive(manager.isSidePanelOpen(), manager.currentTab(),
                         [tab](bool open, SidePanelTab current) {
                             if (current == tab)
                                 return SidePanelControlState::selected;
                             return open ? SidePanelControlState::dark : SidePanelControlState::light;
                         });
}

} // namespace

// For example 0 gives no badge, 3 gives "3" and 1200 gives "1200".
std::optional<std::string> SidePanelControlViewModel::unreadBadge(int count)
{
    if (count < 1)
        return std::nullopt;
    return std::to_string(count);
}

SidePanelControlViewModel::SidePanelControlViewModel(const std::shared_ptr<basecore::Container>& container)
    : peopleIcons(icons("people"))
    , chatIcons(icons("chat"))
    , appsIcons(icons("apps"))
    , settingsIcons(icons("settings"))
    , _uiManager(container->resolveRequired<SidePanelUIManagerProtocol>())
    , _rosterManager(container->resolveRequired<clientcore::RosterManagerProtocol>())
    , _primaryControlUIManager(container->resolveRequired<PrimaryControlUIManagerProtocol>())
    , _joinFlowUIManager(container->resolveRequired<JoinFlowUIManagerProtocol>())
    , _meetingSession(container->resolveRequired<clientcore::MeetingSessionProtocol>())
{
    _peopleState = stateOf(*_uiManager, SidePanelTab::people);
    _chatState = stateOf(*_uiManager, SidePanelTab::chat);
    _appsState = stateOf(*_uiManager, SidePanelTab::apps);
    _settingsState = stateOf(*_uiManager, SidePanelTab::settings);
    // Unlike the unread badges this one is present at any count; an empty list shows "0".
    _peopleBadgeValue =
        talvo::derive(_rosterManager->participants(), [](const clientcore::ParticipantList& list) {
            return std::optional<std::string>(std::to_string(list.size()));
        });
    _chatBadgeValue = talvo::derive(_uiManager->unreadChatCount(), &SidePanelControlViewModel::unreadBadge);
    _appsBadgeValue =
        talvo::derive(_uiManager->unreadCountForApps(), &SidePanelControlViewModel::unreadBadge);

    // Read once, so a later change to the session's features does not reach the button or its
    // tooltip.
    const bool chat = _meetingSession->features().chat;
    _chatEnabled = std::make_shared<talvo::StoredProperty<bool>>(chat);
    _chatToolTip = std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(
        chat ? std::nullopt
             : std::optional(
                   foundation::localized("Chat Disabled", "chat side panel button feature disabled")));
    // Stays live: apps is disabled during these three join-flow steps and enabled in every other
    // state, and comes back when the step ends.
    _appsEnabled = talvo::derive(_joinFlowUIManager->state(), [](JoinFlowUIState state) {
        return state != JoinFlowUIState::audioSelection && state != JoinFlowUIState::phoneSelection &&
               state != JoinFlowUIState::pairingRoomSystem;
    });
    // Hands over the property itself, so later setValue calls on `_hover` reach the call controls
    // without another call here.
    _primaryControlUIManager->addForceControlsShownContributor(_hover);
}

SidePanelControlViewModel::~SidePanelControlViewModel() = default;

// Not a toggle: the requested tab is passed on even when it is already current.
void SidePanelControlViewModel::switchToTab(SidePanelTab tab)
{
    _uiManager->switchToTab(tab);
}

void SidePanelControlViewModel::mouseEntered()
{
    _hover->setValue(true);
}

// The hover is a flag, not a count, so an exit whose entry was ignored does no harm.
void SidePanelControlViewModel::mouseExited()
{
    _hover->setValue(false);
}

} // namespace app
