#pragma once

#include <memory>
#include <optional>
#include <string>

namespace talvo {
template <typename T> class Property;
}

// What the main window and the in-meeting screens use of the meeting-scope remote-control and
// side-panel managers. Their subsystems implement these and add the rest of their surface here.
namespace app {

// The controlling side of remote desktop control.
class RDCControllerUIManagerProtocol {
public:
    virtual ~RDCControllerUIManagerProtocol() = default;
    // True while this user controls another participant's desktop.
    virtual std::shared_ptr<const talvo::Property<bool>> controlling() const = 0;
    // The controlling side's dialogs: each true while it is wanted.
    virtual std::shared_ptr<const talvo::Property<bool>> showControlDeniedDialog() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showControlRevokedDialog() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showControlInProgressDialog() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showRDCControllerHijackDialog() const = 0;
};

// The controlled side of remote desktop control.
class RDCControlleeUIManagerProtocol {
public:
    virtual ~RDCControlleeUIManagerProtocol() = default;
    // The GUID of the participant who controls this desktop; absent while nobody does.
    virtual std::shared_ptr<const talvo::Property<std::optional<std::string>>> currentController() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showControlRequestedDialog() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showRequestCancelledDialog() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showControlEndedDialog() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showPermissionDialog() const = 0;
};

// The side panel's tabs; `closed` closes the panel.
enum class SidePanelTab { closed, people, chat, apps, settings };

class SidePanelUIManagerProtocol {
public:
    virtual ~SidePanelUIManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<SidePanelTab>> currentTab() const = 0;
    // True for every tab but `closed`.
    virtual std::shared_ptr<const talvo::Property<bool>> isSidePanelOpen() const = 0;
    virtual void switchToTab(SidePanelTab tab) = 0;
};

} // namespace app
