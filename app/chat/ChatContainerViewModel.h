#pragma once

#include "app/services/InMeetingUIServices.h"

#include <memory>
#include <string>
#include <string_view>

namespace basecore {
class Resolver;
}

namespace app {

// What the chat tab shows, derived from the chat tab's state: which child (group chat, the
// direct-message list or one conversation), which segment is selected, the segments' alert dots and
// whether the segment control shows at all (only while private chat is available).
class ChatContainerViewModel final {
public:
    // The children's identifiers.
    static constexpr std::string_view GroupChatIdentifier = "ChatPanelViewController";
    static constexpr std::string_view DirectMessageListIdentifier = "DirectMessageListViewController";
    static constexpr std::string_view DirectMessageChatIdentifier = "DirectMessageChatPanelViewController";

    // Resolves the chat tab's manager (required).
    explicit ChatContainerViewModel(basecore::Resolver& container);
    explicit ChatContainerViewModel(std::shared_ptr<ChatUIManagerProtocol> chatUIManager);

    static std::string viewToShowFor(ChatPanelTab tab, bool hasPartner);

    std::shared_ptr<const talvo::Property<std::string>> viewToShow() const { return _viewToShow; }
    std::shared_ptr<const talvo::Property<bool>> everyoneButtonSelected() const
    {
        return _everyoneButtonSelected;
    }
    std::shared_ptr<const talvo::Property<bool>> directMessagesButtonSelected() const
    {
        return _directMessagesButtonSelected;
    }
    std::shared_ptr<const talvo::Property<bool>> everyoneAlertViewVisible() const
    {
        return _chatUIManager->hasUnreadEveryoneChats();
    }
    std::shared_ptr<const talvo::Property<bool>> directMessagesAlertViewVisible() const
    {
        return _chatUIManager->hasUnreadDirectMessages();
    }
    std::shared_ptr<const talvo::Property<bool>> isChatSegmentControlVisible() const
    {
        return _chatUIManager->isPrivateChatAvailable();
    }

    void switchToTab(ChatPanelTab tab) { _chatUIManager->switchToTab(tab); }
    void switchToDMList() { _chatUIManager->switchToDMList(); }

private:
    std::shared_ptr<ChatUIManagerProtocol> _chatUIManager;
    std::shared_ptr<const talvo::Property<std::string>> _viewToShow;
    std::shared_ptr<const talvo::Property<bool>> _everyoneButtonSelected;
    std::shared_ptr<const talvo::Property<bool>> _directMessagesButtonSelected;
};

} // namespace app
