/*
 * Holds the side panel's current tab in one stored property and derives the rest from it: whether
 * the panel is open, and whether chat, settings or apps is showing. The derived flags go out to
 * the chat and apps managers, whose unread totals are passed through in return. Requests from the
 * device banners and the chat core arrive as events and end in switchToTab, as a button click
 * does.
 */
#include "app/sidepanel/Panel/SidePanelUIManager.h"

#include "app/services/AppPanelUIManagerProtocol.h"
#include "app/services/DeviceNotificationActionsManagerProtocol.h"
#include "app/services/InMeetingUIServices.h"
#include "frameworks/clientcore/ChatManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoReflection.h"

namespace app {

// Works in two steps because wire() needs weak_from_this(), which is still empty while the
// constructor runs. An instance made without this method would have no event subscriptions.
std::shared_ptr<SidePanelUIManager> SidePanelUIManager::create(
    std::shared_ptr<PrimaryControlUIManagerProtocol> primaryControlUIManager,
    std::shared_ptr<ChatUIManagerProtocol> chatUIManager,
    std::shared_ptr<clientcore::ChatManagerProtocol> chatManager,
    std::shared_ptr<DeviceNotificationActionsManagerProtocol> deviceNotificationManager,
    std::shared_ptr<AppPanelUIManagerProtocol> appPanelUIManager)
{
    auto manager = std::make_shared<SidePanelUIManager>(
        std::move(primaryControlUIManager), std::move(chatUIManager), std::move(chatManager),
        std::move(deviceNotificationManager), std::move(appPanelUIManager));
    manager->wire();
    return manager;
}

// The chat and apps managers must not be null, as their unread totals are read here. The device
// and chat core managers are only stored, and wire() checks them before use.
SidePanelUIManager::SidePanelUIManager(
    std::shared_ptr<PrimaryControlUIManagerProtocol> primaryControlUIManager,
    std::shared_ptr<ChatUIManagerProtocol> chatUIManager,
    std::shared_ptr<clientcore::ChatManagerProtocol> chatManager,
    std::shared_ptr<DeviceNotificationActionsManagerProtocol> deviceNotificationManager,
    std::shared_ptr<AppPanelUIManagerProtocol> appPanelUIManager)
    : _primaryControlUIManager(std::move(primaryControlUIManager))
    , _chatUIManager(std::move(chatUIManager))
    , _chatManager(std::move(chatManager))
    , _deviceNotificationManager(std::move(deviceNotificationManager))
    , _appPanelUIManager(std::move(appPanelUIManager))
{
    // The tab starts as closed, so this starts false. Switching to people makes it true while the
    // chat and settings flags stay false.
    _isSidePanelOpen =
        talvo::derive(_currentTab, [](SidePanelTab tab) { return tab != SidePanelTab::closed; });
    _chatTabActive = talvo::derive(_currentTab, [](SidePanelTab tab) { return tab == SidePanelTab::chat; });
    _settingsTabActive =
        talvo::derive(_currentTab, [](SidePanelTab tab) { return tab == SidePanelTab::settings; });
    _unreadChatCount = talvo::passThrough(_chatUIManager->totalUnreadCount());
    _unreadCountForApps = talvo::passThrough(_appPanelUIManager->totalUnreadCount());
    // A function-local static, so the class is reflected once, when the first instance is
    // constructed.
    static const bool reflected = foundation::reflectClass(
        "SidePanelUIManager", foundation::StoredProperties<SidePanelUIManager>()
                                  .add("currentTab", &SidePanelUIManager::_currentTab)
                                  .add("isSidePanelOpen", &SidePanelUIManager::_isSidePanelOpen)
                                  .add("chatTabActive", &SidePanelUIManager::_chatTabActive)
                                  .add("settingsTabActive", &SidePanelUIManager::_settingsTabActive)
                                  .add("unreadChatCount", &SidePanelUIManager::_unreadChatCount)
                                  .add("unreadCountForApps", &SidePanelUIManager::_unreadCountForApps));
    (void)reflected;
}

void SidePanelUIManager::wire()
{
    _chatUIManager->connectAutomaticallyClearUnreadCountForCurrentTab(_chatTabActive);
    // Nothing else in this class reads the apps flag, so it is derived in place instead of being
    // kept as a member.
    _appPanelUIManager->connectAppsTabShown(
        talvo::derive(_currentTab, [](SidePanelTab tab) { return tab == SidePanelTab::apps; }));
    // The callbacks hold the manager weakly, so a subscription cannot keep it alive, and an event
    // after its end is ignored.
    std::weak_ptr<SidePanelUIManager> weakSelf = weak_from_this();
    if (_deviceNotificationManager)
        _deviceNotificationManager->events().editDevices.subscribe(_lifetime, [weakSelf] {
            if (auto self = weakSelf.lock())
                self->switchToTab(SidePanelTab::settings);
        });
    if (_chatManager)
        _chatManager->events().viewChatMessages.subscribe(_lifetime, [weakSelf] {
            if (auto self = weakSelf.lock()) {
                // Opens the panel on chat and then picks the sub-tab; the locked pointer keeps the
                // manager alive across both calls.
                self->switchToTab(SidePanelTab::chat);
                self->_chatUIManager->switchToTab(ChatPanelTab::everyone);
            }
        });
}

// The only place that writes the current tab; callers outside get a read-only property. Passing
// closed hides the panel, and repeating the current tab leaves it open.
void SidePanelUIManager::switchToTab(SidePanelTab tab)
{
    _currentTab->setValue(tab);
}

} // namespace app
