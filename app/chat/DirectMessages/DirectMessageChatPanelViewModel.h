#pragma once

#include "app/chat/ChatConversationModel.h"
#include "app/chat/ChatPanelEntry.h"
#include "frameworks/clientcore/ChatManager.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>
#include <string>

namespace basecore {
class Resolver;
}
namespace clientcore {
class Participant;
class PrivateChatManagerProtocol;
class RosterManagerProtocol;
} // namespace clientcore

namespace app {

class ChatUIManagerProtocol;
class SidePanelUIManagerProtocol;

// The private conversation with the chat tab's current partner: the header's name and badge, the rows,
// whether the partner has left (nothing can be sent then), the text being composed and its sending. One
// model follows every partner the user opens.
class DirectMessageChatPanelViewModel final
    : public ChatConversationModel,
      public std::enable_shared_from_this<DirectMessageChatPanelViewModel> {
public:
    // Resolves the private chat, roster, chat tab and side panel managers (all required).
    static std::shared_ptr<DirectMessageChatPanelViewModel> create(basecore::Resolver& container);

    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>> currentDMPartner() const
    {
        return _currentDMPartner;
    }
    // The partner's name, following a rename of the partner; "Unknown" without one.
    std::shared_ptr<const talvo::Property<std::string>> name() const { return _name; }
    // True without a partner or once the partner is no longer in the roster.
    std::shared_ptr<const talvo::Property<bool>> participantLeftMeeting() const
    {
        return _participantLeftMeeting;
    }
    // The total of unread private messages as the badge shows it.
    std::shared_ptr<const talvo::Property<std::string>> unreadMessageCount() const
    {
        return _unreadMessageCount;
    }
    std::shared_ptr<const talvo::Property<bool>> badgeContainerVisible() const
    {
        return _badgeContainerVisible;
    }
    std::shared_ptr<const talvo::Property<clientcore::ChatMessages>> messages() const { return _messages; }

    // Sends the composed text, without spaces and tabs at its ends, to a partner who is still there, and
    // empties it; otherwise nothing happens and the text stays.
    void sendComposingMessage() override;
    void backToDMList();

    DirectMessageChatPanelViewModel(
        std::shared_ptr<clientcore::PrivateChatManagerProtocol> privateChatManager,
        std::shared_ptr<ChatUIManagerProtocol> chatUIManager,
        std::shared_ptr<clientcore::RosterManagerProtocol> rosterManager,
        std::shared_ptr<SidePanelUIManagerProtocol> sidePanelUIManager);

private:
    void subscribe();

    std::shared_ptr<clientcore::PrivateChatManagerProtocol> _privateChatManager;
    std::shared_ptr<ChatUIManagerProtocol> _chatUIManager;
    std::shared_ptr<clientcore::RosterManagerProtocol> _rosterManager;
    std::shared_ptr<SidePanelUIManagerProtocol> _sidePanelUIManager;
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>> _currentDMPartner;
    std::shared_ptr<const talvo::Property<std::string>> _name;
    std::shared_ptr<const talvo::Property<bool>> _participantLeftMeeting;
    std::shared_ptr<const talvo::Property<std::string>> _unreadMessageCount;
    std::shared_ptr<const talvo::Property<bool>> _badgeContainerVisible;
    std::shared_ptr<const talvo::Property<clientcore::ChatMessages>> _messages;
    talvo::Lifetime _lifetime;
};

} // namespace app
