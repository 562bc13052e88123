#pragma once

#include "app/services/SidePanelUIManagerProtocol.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>

namespace clientcore {
class ChatManagerProtocol;
}

namespace app {

class AppPanelUIManagerProtocol;
class ChatUIManagerProtocol;
class DeviceNotificationActionsManagerProtocol;
class PrimaryControlUIManagerProtocol;

// The one owner of the side panel's current tab in a meeting. A device banner's "edit devices" opens
// the settings tab; the core's request to show the chat opens the chat on its everyone sub-tab. The
// chat clears its own unread count exactly while the chat tab is current.
class SidePanelUIManager final : public SidePanelUIManagerProtocol,
                                 public std::enable_shared_from_this<SidePanelUIManager> {
public:
    // The call controls, the core's chat and the device banners may be absent from a build; the rules
    // that need them are then not wired.
    static std::shared_ptr<SidePanelUIManager>
    create(std::shared_ptr<PrimaryControlUIManagerProtocol> primaryControlUIManager,
           std::shared_ptr<ChatUIManagerProtocol> chatUIManager,
           std::shared_ptr<clientcore::ChatManagerProtocol> chatManager,
           std::shared_ptr<DeviceNotificationActionsManagerProtocol> deviceNotificationManager,
           std::shared_ptr<AppPanelUIManagerProtocol> appPanelUIManager);

    std::shared_ptr<const talvo::Property<SidePanelTab>> currentTab() const override { return _currentTab; }
    std::shared_ptr<const talvo::Property<bool>> isSidePanelOpen() const override { return _isSidePanelOpen; }
    std::shared_ptr<const talvo::Property<bool>> settingsTabActive() const override
    {
        return _settingsTabActive;
    }
    std::shared_ptr<const talvo::Property<bool>> chatTabActive() const { return _chatTabActive; }
    std::shared_ptr<const talvo::Property<int>> unreadChatCount() const override { return _unreadChatCount; }
    std::shared_ptr<const talvo::Property<int>> unreadCountForApps() const override
    {
        return _unreadCountForApps;
    }
    void switchToTab(SidePanelTab tab) override;

    SidePanelUIManager(std::shared_ptr<PrimaryControlUIManagerProtocol> primaryControlUIManager,
                       std::shared_ptr<ChatUIManagerProtocol> chatUIManager,
                       std::shared_ptr<clientcore::ChatManagerProtocol> chatManager,
                       std::shared_ptr<DeviceNotificationActionsManagerProtocol> deviceNotificationManager,
                       std::shared_ptr<AppPanelUIManagerProtocol> appPanelUIManager);

private:
    void wire();

    std::shared_ptr<PrimaryControlUIManagerProtocol> _primaryControlUIManager;
    std::shared_ptr<ChatUIManagerProtocol> _chatUIManager;
    std::shared_ptr<clientcore::ChatManagerProtocol> _chatManager;
    std::shared_ptr<DeviceNotificationActionsManagerProtocol> _deviceNotificationManager;
    std::shared_ptr<AppPanelUIManagerProtocol> _appPanelUIManager;
    std::shared_ptr<talvo::StoredProperty<SidePanelTab>> _currentTab =
        std::make_shared<talvo::StoredProperty<SidePanelTab>>(SidePanelTab::closed);
    std::shared_ptr<const talvo::Property<bool>> _isSidePanelOpen;
    std::shared_ptr<const talvo::Property<bool>> _chatTabActive;
    std::shared_ptr<const talvo::Property<bool>> _settingsTabActive;
    std::shared_ptr<const talvo::Property<int>> _unreadChatCount;
    std::shared_ptr<const talvo::Property<int>> _unreadCountForApps;
    talvo::Lifetime _lifetime;
};

} // namespace app
