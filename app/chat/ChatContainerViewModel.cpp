/*
 * Reduces the chat tab's current tab and direct-message partner to the identifier of the child to
 * show and two selection flags. The manager owns that state: a tab switch goes to it, and the
 * derived properties here follow when its own properties change.
 */
#include "app/chat/ChatContainerViewModel.h"

#include "frameworks/basecore/Resolver.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/talvo/DerivedProperty.h"

namespace app {

ChatContainerViewModel::ChatContainerViewModel(basecore::Resolver& container)
    : ChatContainerViewModel(container.resolveRequired<ChatUIManagerProtocol>())
{
}

ChatContainerViewModel::ChatContainerViewModel(std::shared_ptr<ChatUIManagerProtocol> chatUIManager)
    : _chatUIManager(std::move(chatUIManager))
{
    _viewToShow =
        talvo::derive(_chatUIManager->currentTab(), _chatUIManager->currentDMPartner(),
                      [](ChatPanelTab tab, const std::shared_ptr<clientcore::Participant>& partner) {
                          return viewToShowFor(tab, static_cast<bool>(partner));
                      });
    _everyoneButtonSelected = talvo::derive(_chatUIManager->currentTab(),
                                            [](ChatPanelTab tab) { return tab == ChatPanelTab::everyone; });
    _directMessagesButtonSelected = talvo::derive(
        _chatUIManager->currentTab(), [](ChatPanelTab tab) { return tab == ChatPanelTab::directMessages; });
}

// The partner matters just on the direct-messages tab: with a partner set, `everyone` still gives
// "ChatPanelViewController", while `directMessages` gives "DirectMessageChatPanelViewController",
// or the list's identifier when the partner is null.
std::string ChatContainerViewModel::viewToShowFor(ChatPanelTab tab, bool hasPartner)
{
    if (tab == ChatPanelTab::everyone)
        return std::string(GroupChatIdentifier);
    return std::string(hasPartner ? DirectMessageChatIdentifier : DirectMessageListIdentifier);
}

} // namespace app
