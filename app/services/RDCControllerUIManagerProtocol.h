#pragma once

#include "frameworks/clientcore/RDCControllerManager.h"

#include <memory>
#include <optional>
#include <string>

namespace talvo {
template <typename T> class Property;
}

namespace app {

// The controlling side of remote desktop control: whether a request may go out now, which of the
// controlling side's dialogs are due, and how the call controls behave while this user controls
// another participant's desktop. The session itself is the meeting core's.
class RDCControllerUIManagerProtocol {
public:
    virtual ~RDCControllerUIManagerProtocol() = default;
    // True while this user controls another participant's desktop.
    virtual std::shared_ptr<const talvo::Property<bool>> controlling() const = 0;
    // True while the call controls (and the layout control) stay up over the controlled desktop; false
    // keeps them down. Each session starts with them down.
    virtual std::shared_ptr<const talvo::Property<bool>> showControlsWhileControlling() const = 0;
    // The controlling side's dialogs: each true while it is wanted.
    virtual std::shared_ptr<const talvo::Property<bool>> showControlDeniedDialog() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showControlRevokedDialog() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showControlInProgressDialog() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showRDCControllerHijackDialog() const = 0;

    // The participant whose desktop this user controls now.
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
    currentControllee() const = 0;
    // The participant this user asked to control, while no answer has come.
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
    currentRequestedControllee() const = 0;
    // The participant who refused the last request, while its dialog is up.
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
    currentDeniedControllee() const = 0;
    // The pointer shape of the controlled desktop, by the kit's cursor name; absent while unknown.
    virtual std::shared_ptr<const talvo::Property<std::optional<std::string>>> cursor() const = 0;
    // Whether this user may ask to control the participant's desktop now.
    virtual std::shared_ptr<const talvo::Property<bool>>
    isControllableProperty(const std::shared_ptr<clientcore::Participant>& participant) const = 0;
    // Asks for control, unless a session runs in the meeting (the in-progress dialog) or the request
    // would replace another presenter's share (the take-over dialog holds it).
    virtual void requestControl(const std::shared_ptr<clientcore::Participant>& participant) = 0;
    // The take-over was confirmed: the held request goes out.
    virtual void continueRequestControl() = 0;
    // Drops a held request and withdraws a pending one.
    virtual void cancelRequest() = 0;
    virtual void relinquishControl() = 0;
    virtual void dismissControlDeniedDialog() = 0;
    // Asks the participant who refused again (every rule of `requestControl` applies).
    virtual void rerequestDeniedControl() = 0;
    virtual void dismissControlRevokedDialog() = 0;
    virtual void dismissControlInProgressDialog() = 0;
    // Hands one input event to the controlled desktop, unchanged.
    virtual void send(const clientcore::RDCControlEvent& event) = 0;
    // Keeps the call controls up (true) or down (false, which also closes the side panel).
    virtual void setShowControlsWhileControlling(bool show) = 0;
};

} // namespace app
