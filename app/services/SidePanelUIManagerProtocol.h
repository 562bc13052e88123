#pragma once

#include <memory>

namespace talvo {
template <typename T> class Property;
}

namespace app {

// The side panel's tabs; `closed` closes the panel.
enum class SidePanelTab { closed, people, chat, apps, settings };

// What the main window and the in-meeting screens use of the meeting-scope side-panel manager; its
// subsystem implements it and adds the rest of its surface here.
class SidePanelUIManagerProtocol {
public:
    virtual ~SidePanelUIManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<SidePanelTab>> currentTab() const = 0;
    // True for every tab but `closed`.
    virtual std::shared_ptr<const talvo::Property<bool>> isSidePanelOpen() const = 0;
    virtual void switchToTab(SidePanelTab tab) = 0;
};

} // namespace app
