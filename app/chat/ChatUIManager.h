#pragma once

#include "app/services/InMeetingUIServices.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>

namespace clientcore {
class ChatManagerProtocol;
class Participant;
class PrivateChatManagerProtocol;
} // namespace clientcore

namespace app {

// The chat tab's meeting-scope state: which sub-tab shows, which direct conversation is open, and the
// unread counts of group and direct messages, read from the core's chat managers. While automatic
// clearing is connected to true, the unread count of what the tab shows is cleared at once when the
// flag turns true, after every switch, and whenever either count rises above 0.
class ChatUIManager final : public ChatUIManagerProtocol, public std::enable_shared_from_this<ChatUIManager> {
public:
    static std::shared_ptr<ChatUIManager>
    create(std::shared_ptr<clientcore::ChatManagerProtocol> chatManager,
           std::shared_ptr<clientcore::PrivateChatManagerProtocol> privateChatManager);

    std::shared_ptr<const talvo::Property<ChatPanelTab>> currentTab() const override { return _currentTab; }
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
    currentDMPartner() const override
    {
        return _currentDMPartner;
    }
    std::shared_ptr<const talvo::Property<bool>> isPrivateChatAvailable() const override
    {
        return _isPrivateChatAvailable;
    }
    std::shared_ptr<const talvo::Property<int>> totalUnreadCount() const override
    {
        return _totalUnreadCount;
    }
    std::shared_ptr<const talvo::Property<bool>> hasUnreadEveryoneChats() const override
    {
        return _hasUnreadEveryoneChats;
    }
    std::shared_ptr<const talvo::Property<bool>> hasUnreadDirectMessages() const override
    {
        return _hasUnreadDirectMessages;
    }
    void connectAutomaticallyClearUnreadCountForCurrentTab(
        std::shared_ptr<const talvo::Property<bool>> source) override;
    void switchToTab(ChatPanelTab tab) override;
    void switchToDMList() override;
    void switchToDM(std::shared_ptr<clientcore::Participant> participant) override;

    // Clears the unread count of what the tab shows, whether or not automatic clearing is on.
    void clearUnreadCountForCurrentTab();

    ChatUIManager(std::shared_ptr<clientcore::ChatManagerProtocol> chatManager,
                  std::shared_ptr<clientcore::PrivateChatManagerProtocol> privateChatManager);

private:
    void start();
    void automaticallyClearUnreadCountForCurrentTabIfNeeded();

    std::shared_ptr<clientcore::ChatManagerProtocol> _chatManager;
    std::shared_ptr<clientcore::PrivateChatManagerProtocol> _privateChatManager;
    std::shared_ptr<talvo::StoredProperty<ChatPanelTab>> _currentTab =
        std::make_shared<talvo::StoredProperty<ChatPanelTab>>(ChatPanelTab::everyone);
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<clientcore::Participant>>> _currentDMPartner =
        std::make_shared<talvo::StoredProperty<std::shared_ptr<clientcore::Participant>>>(nullptr);
    std::shared_ptr<const talvo::Property<bool>> _isPrivateChatAvailable;
    std::shared_ptr<const talvo::Property<int>> _totalUnreadCount;
    std::shared_ptr<const talvo::Property<bool>> _hasUnreadEveryoneChats;
    std::shared_ptr<const talvo::Property<bool>> _hasUnreadDirectMessages;
    std::shared_ptr<talvo::ConnectableProperty<bool>> _automaticallyClear =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);
    talvo::TalvoUpdater _updater;
};

} // namespace app
