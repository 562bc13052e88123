#pragma once

namespace app {

// The side panel's tabs; `closed` closes the panel.
enum class SidePanelTab { closed };

// What the main window uses of the meeting-scope side-panel manager; its subsystem implements it
// and adds the rest of its surface here.
class SidePanelUIManagerProtocol {
public:
    virtual ~SidePanelUIManagerProtocol() = default;
    virtual void switchToTab(SidePanelTab tab) = 0;
};

} // namespace app
