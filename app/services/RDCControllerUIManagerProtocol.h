#pragma once

#include <memory>

namespace talvo {
template <typename T> class Property;
}

namespace app {

// What the main window and the in-meeting screens use of the meeting-scope remote-control manager;
// its subsystem implements it and adds the rest of its surface here.
// The controlling side of remote desktop control.
class RDCControllerUIManagerProtocol {
public:
    virtual ~RDCControllerUIManagerProtocol() = default;
    // True while this user controls another participant's desktop.
    virtual std::shared_ptr<const talvo::Property<bool>> controlling() const = 0;
    // True while the call controls (and the layout control) stay up over the controlled desktop.
    virtual std::shared_ptr<const talvo::Property<bool>> showControlsWhileControlling() const = 0;
    // The controlling side's dialogs: each true while it is wanted.
    virtual std::shared_ptr<const talvo::Property<bool>> showControlDeniedDialog() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showControlRevokedDialog() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showControlInProgressDialog() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showRDCControllerHijackDialog() const = 0;
};

} // namespace app
