#pragma once

#include <memory>

namespace clientcore {
class Participant;
}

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
    // True while the call controls (and the layout control) stay up over the controlled desktop; a
    // manager that does not offer them keeps them down (always false).
    virtual std::shared_ptr<const talvo::Property<bool>> showControlsWhileControlling() const;
    // The controlling side's dialogs: each true while it is wanted.
    virtual std::shared_ptr<const talvo::Property<bool>> showControlDeniedDialog() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showControlRevokedDialog() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showControlInProgressDialog() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showRDCControllerHijackDialog() const = 0;

    // What the roster's desktop-control button uses. Until the remote-control subsystem implements them,
    // nobody is controlled, requested or controllable, and the requests do nothing.
    // The participant whose desktop this user controls now.
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
    currentControllee() const;
    // The participant this user asked to control, while no answer has come.
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
    currentRequestedControllee() const;
    // Whether this user may ask to control the participant's desktop now.
    virtual std::shared_ptr<const talvo::Property<bool>>
    isControllableProperty(const std::shared_ptr<clientcore::Participant>& participant) const;
    virtual void requestControl(const std::shared_ptr<clientcore::Participant>& participant);
    virtual void relinquishControl();
    virtual void cancelRequest();
};

} // namespace app
