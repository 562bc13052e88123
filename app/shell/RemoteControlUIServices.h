#pragma once

#include <memory>

namespace talvo {
template <typename T> class Property;
}

// What the main window uses of the meeting-scope remote-control and side-panel managers. Their
// subsystems implement these and add the rest of their surface here.
namespace app {

// The controlling side of remote desktop control.
class RDCControllerUIManagerProtocol {
public:
    virtual ~RDCControllerUIManagerProtocol() = default;
    // True while this user controls another participant's desktop.
    virtual std::shared_ptr<const talvo::Property<bool>> controlling() const = 0;
};

// The side panel's tabs; `closed` closes the panel.
enum class SidePanelTab { closed };

class SidePanelUIManagerProtocol {
public:
    virtual ~SidePanelUIManagerProtocol() = default;
    virtual void switchToTab(SidePanelTab tab) = 0;
};

} // namespace app
