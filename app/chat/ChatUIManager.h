#pragma once

#include "app/services/InMeetingUIServices.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>

namespace clientcore {
class ChatManagerProtocol;
class PrivateChatManagerProtocol;
} // namespace clientcore

namespace app {

// The chat tab's meeting-scope state: which sub-tab shows, which direct conversation is open, and the
// unread count of group and direct messages. While automatic clearing is on, the group chat's count is
// cleared whenever the everyone sub-tab is current and it would rise above 0.
class ChatUIManager final : public ChatUIManagerProtocol, public std::enable_shared_from_this<ChatUIManager> {
public:
    // `privateChat` may be absent (no direct messages in this meeting).
    static std::shared_ptr<ChatUIManager>
    create(std::shared_ptr<clientcore::ChatManagerProtocol> chatManager,
           std::shared_ptr<clientcore::PrivateChatManagerProtocol> privateChat);

    std::shared_ptr<const talvo::Property<ChatPanelTab>> currentTab() const override { return _currentTab; }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> currentDMPartner() const override
    {
        return _currentDMPartner;
    }
    std::shared_ptr<const talvo::Property<int>> totalUnreadCount() const override
    {
        return _totalUnreadCount;
    }
    void connectAutomaticallyClearUnreadCountForCurrentTab(
        std::shared_ptr<const talvo::Property<bool>> source) override;
    void switchToTab(ChatPanelTab tab) override;
    void switchToDM(const std::shared_ptr<clientcore::Participant>& participant) override;

    ChatUIManager(std::shared_ptr<clientcore::ChatManagerProtocol> chatManager,
                  std::shared_ptr<clientcore::PrivateChatManagerProtocol> privateChat);

private:
    void start();
    void clearCurrentTabIfAutomatic();

    std::shared_ptr<clientcore::ChatManagerProtocol> _chatManager;
    std::shared_ptr<clientcore::PrivateChatManagerProtocol> _privateChat;
    std::shared_ptr<talvo::StoredProperty<ChatPanelTab>> _currentTab =
        std::make_shared<talvo::StoredProperty<ChatPanelTab>>(ChatPanelTab::everyone);
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> _currentDMPartner =
        std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt);
    std::shared_ptr<talvo::ConnectableProperty<bool>> _automaticallyClear =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);
    std::shared_ptr<const talvo::Property<int>> _totalUnreadCount;
    talvo::TalvoUpdater _updater;
};

} // namespace app
