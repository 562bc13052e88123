#include "app/chat/ChatUIManager.h"

#include "frameworks/clientcore/Participant.h"

#include "frameworks/clientcore/ChatManager.h"
#include "frameworks/clientcore/PrivateChatManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"

namespace app {

std::shared_ptr<ChatUIManager>
ChatUIManager::create(std::shared_ptr<clientcore::ChatManagerProtocol> chatManager,
                      std::shared_ptr<clientcore::PrivateChatManagerProtocol> privateChat)
{
    auto manager = std::make_shared<ChatUIManager>(std::move(chatManager), std::move(privateChat));
    manager->start();
    return manager;
}

ChatUIManager::ChatUIManager(std::shared_ptr<clientcore::ChatManagerProtocol> chatManager,
                             std::shared_ptr<clientcore::PrivateChatManagerProtocol> privateChat)
    : _chatManager(std::move(chatManager))
    , _privateChat(std::move(privateChat))
{
    if (_privateChat)
        _totalUnreadCount = talvo::derive(_chatManager->unreadCount(), _privateChat->unreadTotal(),
                                          [](int group, int direct) { return group + direct; });
    else
        _totalUnreadCount = talvo::passThrough(_chatManager->unreadCount());
}

void ChatUIManager::start()
{
    std::weak_ptr<ChatUIManager> weakSelf = weak_from_this();
    _updater.keepUpToDate({_automaticallyClear, _currentTab, _currentDMPartner, _chatManager->unreadCount()},
                          [weakSelf] {
                              if (auto self = weakSelf.lock())
                                  self->clearCurrentTabIfAutomatic();
                          });
}

void ChatUIManager::clearCurrentTabIfAutomatic()
{
    if (!_automaticallyClear->value())
        return;
    if (_currentTab->value() == ChatPanelTab::everyone && _chatManager->unreadCount()->value() > 0)
        _chatManager->clearUnread();
}

void ChatUIManager::connectAutomaticallyClearUnreadCountForCurrentTab(
    std::shared_ptr<const talvo::Property<bool>> source)
{
    _automaticallyClear->connect(std::move(source));
}

void ChatUIManager::switchToTab(ChatPanelTab tab)
{
    _currentDMPartner->setValue(std::nullopt);
    _currentTab->setValue(tab);
    clearCurrentTabIfAutomatic();
}

void ChatUIManager::switchToDM(const std::shared_ptr<clientcore::Participant>& participant)
{
    if (!participant)
        return;
    _currentTab->setValue(ChatPanelTab::directMessages);
    _currentDMPartner->setValue(participant->guid());
    clearCurrentTabIfAutomatic();
}

} // namespace app
