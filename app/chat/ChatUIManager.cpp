/*
 * Keeps track of which chat the user is looking at and clears its unread count while automatic
 * clearing is on. Clearing is attempted from three directions: a tab or partner switch, a change
 * of the automatic flag, and a change of either unread count. All of them go through one check of
 * the flag, and the current tab and partner then decide which manager is told to clear. The unread
 * totals and flags offered to the interface are derived from the two managers' counts.
 */
#include "app/chat/ChatUIManager.h"

#include "frameworks/clientcore/Participant.h"

#include "frameworks/clientcore/ChatManager.h"
#include "frameworks/clientcore/PrivateChatManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"

namespace app {

std::shared_ptr<ChatUIManager>
ChatUIManager::create(std::shared_ptr<clientcore::ChatManagerProtocol> chatManager,
                      std::shared_ptr<clientcore::PrivateChatManagerProtocol> privateChatManager)
{
    auto manager = std::make_shared<ChatUIManager>(std::move(chatManager), std::move(privateChatManager));
    // start needs weak_from_this, which works only once a shared_ptr owns the object, so it cannot
    // be part of the constructor.
    manager->start();
    return manager;
}

ChatUIManager::ChatUIManager(std::shared_ptr<clientcore::ChatManagerProtocol> chatManager,
                             std::shared_ptr<clientcore::PrivateChatManagerProtocol> privateChatManager)
    : _chatManager(std::move(chatManager))
    , _privateChatManager(std::move(privateChatManager))
{
    // Checked before the first use, because the lines below dereference both managers.
    if (!_chatManager || !_privateChatManager)
        foundation::fatalError("The chat UI manager needs the group and the private chat manager");
    _isPrivateChatAvailable = talvo::passThrough(_privateChatManager->privateChatAvailable());
    _totalUnreadCount = talvo::derive(_chatManager->unreadCount(), _privateChatManager->unreadTotal(),
                                      [](int group, int direct) { return group + direct; });
    _hasUnreadEveryoneChats = talvo::derive(_chatManager->unreadCount(), [](int count) { return count > 0; });
    _hasUnreadDirectMessages =
        talvo::derive(_privateChatManager->unreadTotal(), [](int count) { return count > 0; });
    // A function-local static is initialised once, so the class is reflected by the first instance
    // and later ones skip it.
    static const bool reflected = foundation::reflectClass(
        "ChatUIManager", foundation::StoredProperties<ChatUIManager>()
                             .add("currentTab", &ChatUIManager::_currentTab)
                             .add("currentDMPartner", &ChatUIManager::_currentDMPartner)
                             .add("isPrivateChatAvailable", &ChatUIManager::_isPrivateChatAvailable)
                             .add("totalUnreadCount", &ChatUIManager::_totalUnreadCount)
                             .add("hasUnreadEveryoneChats", &ChatUIManager::_hasUnreadEveryoneChats)
                             .add("hasUnreadDirectMessages", &ChatUIManager::_hasUnreadDirectMessages)
                             .add("automaticallyClear", &ChatUIManager::_automaticallyClear));
    (void)reflected;
}

void ChatUIManager::start()
{
    std::weak_ptr<ChatUIManager> weakSelf = weak_from_this();
    // Covers the flag turning on while unread messages are already waiting, when no count changes.
    _updater.keepUpToDate({_automaticallyClear}, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->automaticallyClearUnreadCountForCurrentTabIfNeeded();
    });
    auto onRise = [weakSelf](const std::optional<int>& previous, const int& current) {
        // The first report has no previous value and is skipped. Zero is skipped too, so the
        // change caused by clearing does not start another clear. Every other change passes, a
        // drop from 3 to 2 as well as a rise.
        if (!previous || current <= 0)
            return;
        if (auto self = weakSelf.lock())
            self->automaticallyClearUnreadCountForCurrentTabIfNeeded();
    };
    // Both counts share one handler. A new direct message while the group tab shows therefore
    // clears the group count, and the direct one stays unread.
    _updater.onTransition(_chatManager->unreadCount(), onRise);
    _updater.onTransition(_privateChatManager->unreadTotal(), onRise);
}

void ChatUIManager::automaticallyClearUnreadCountForCurrentTabIfNeeded()
{
    if (_automaticallyClear->value())
        clearUnreadCountForCurrentTab();
}

void ChatUIManager::clearUnreadCountForCurrentTab()
{
    switch (_currentTab->value()) {
    case ChatPanelTab::directMessages:
        // Without a partner the list of conversations is showing, and no single conversation
        // counts as read, so nothing is cleared.
        if (auto partner = _currentDMPartner->value())
            _privateChatManager->clearUnread(partner);
        break;
    case ChatPanelTab::everyone:
        _chatManager->clearUnread();
        break;
    }
}

void ChatUIManager::connectAutomaticallyClearUnreadCountForCurrentTab(
    std::shared_ptr<const talvo::Property<bool>> source)
{
    // The flag follows a source supplied from outside; its changes reach the updater set up in
    // start.
    _automaticallyClear->connect(std::move(source));
}

void ChatUIManager::switchToTab(ChatPanelTab tab)
{
    _currentTab->setValue(tab);
    // Leaves an already empty partner untouched. Since the partner is dropped for either tab,
    // switching to direct messages this way lands on the list, not in the last conversation.
    if (_currentDMPartner->value())
        _currentDMPartner->setValue(nullptr);
    automaticallyClearUnreadCountForCurrentTabIfNeeded();
}

void ChatUIManager::switchToDMList()
{
    _currentTab->setValue(ChatPanelTab::directMessages);
    _currentDMPartner->setValue(nullptr);
    // With the partner just emptied, this clears nothing for the list; the call keeps the three
    // switches alike.
    automaticallyClearUnreadCountForCurrentTabIfNeeded();
}

void ChatUIManager::switchToDM(std::shared_ptr<clientcore::Participant> participant)
{
    _currentTab->setValue(ChatPanelTab::directMessages);
    _currentDMPartner->setValue(std::move(participant));
    // Must come last: clearing reads the tab and the partner, and run earlier it would mark the
    // previous conversation as read instead of the one being opened.
    automaticallyClearUnreadCountForCurrentTabIfNeeded();
}

} // namespace app
