#pragma once

#include "app/chat/ChatConversationModel.h"
#include "app/chat/ChatPanelEntry.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>
#include <string>

namespace basecore {
class Resolver;
}
namespace clientcore {
class ChatManagerProtocol;
}

namespace app {

class ChatUIManagerProtocol;
class SidePanelUIManagerProtocol;

// The model behind the group chat: the meeting's messages as grouped entries, the text being composed
// and its sending, whether the list sits at its end, and the events that make the view scroll to a new
// message and flash its scroll bars.
class ChatPanelViewModel final : public ChatConversationModel,
                                 public std::enable_shared_from_this<ChatPanelViewModel> {
public:
    // Resolves the group chat manager, the side panel's and the chat tab's managers (all required).
    static std::shared_ptr<ChatPanelViewModel> create(basecore::Resolver& container);

    std::shared_ptr<const talvo::Property<bool>> isSidePanelOpen() const { return _isSidePanelOpen; }

    // Sends the composed text without its surrounding spaces and tabs and empties it; a missing, empty
    // or blank text sends nothing and stays.
    void sendComposingMessage() override;

    ChatPanelViewModel(std::shared_ptr<clientcore::ChatManagerProtocol> chatManager,
                       std::shared_ptr<SidePanelUIManagerProtocol> sidePanelUIManager,
                       std::shared_ptr<ChatUIManagerProtocol> chatUIManager);

private:
    void subscribe();

    std::shared_ptr<clientcore::ChatManagerProtocol> _chatManager;
    std::shared_ptr<SidePanelUIManagerProtocol> _sidePanelUIManager;
    std::shared_ptr<ChatUIManagerProtocol> _chatUIManager;
    std::shared_ptr<const talvo::Property<bool>> _isSidePanelOpen;
    talvo::Lifetime _lifetime;
};

} // namespace app
