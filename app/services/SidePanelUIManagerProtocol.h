#pragma once

#include "platform/foundation/EnumTable.h"

#include <memory>

namespace talvo {
template <typename T> class Property;
}

namespace app {

// The side panel's tabs; `closed` closes the panel.
enum class SidePanelTab { closed, people, chat, apps, settings };

// The raw values, equal to the case names; building a tab from any other text (letter case included)
// gives none.
inline constexpr foundation::EnumTable<SidePanelTab, 5> kSidePanelTabs{{{
    {SidePanelTab::closed, "closed"},
    {SidePanelTab::people, "people"},
    {SidePanelTab::chat, "chat"},
    {SidePanelTab::apps, "apps"},
    {SidePanelTab::settings, "settings"},
}}};
inline std::string_view rawValue(SidePanelTab value)
{
    return kSidePanelTabs.rawValue(value);
}

// The meeting-scope owner of the side panel's tab. Every screen that opens, closes or watches the
// panel goes through it.
class SidePanelUIManagerProtocol {
public:
    virtual ~SidePanelUIManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<SidePanelTab>> currentTab() const = 0;
    // True for every tab but `closed`.
    virtual std::shared_ptr<const talvo::Property<bool>> isSidePanelOpen() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> settingsTabActive() const = 0;
    // The chat's and the apps tab's unread counts, unchanged.
    virtual std::shared_ptr<const talvo::Property<int>> unreadChatCount() const = 0;
    virtual std::shared_ptr<const talvo::Property<int>> unreadCountForApps() const = 0;
    // Makes `tab` current; asking for the current tab keeps it.
    virtual void switchToTab(SidePanelTab tab) = 0;
};

} // namespace app
