#pragma once

#include <memory>
#include <optional>
#include <string>

namespace clientcore {
class Participant;
}

namespace talvo {
template <typename T> class Property;
}

namespace app {

// The controlled side of remote desktop control: the dialog flags of an incoming request, the
// accessibility permission that an acceptance waits for, and the operations of the dialogs and the
// sharing bar. The operations have inert defaults so that screens can be tested against a small fake;
// the meeting's manager implements every one.
class RDCControlleeUIManagerProtocol {
public:
    virtual ~RDCControlleeUIManagerProtocol() = default;
    // The GUID of the participant who controls this desktop; absent while nobody does.
    virtual std::shared_ptr<const talvo::Property<std::optional<std::string>>> currentController() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showControlRequestedDialog() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showRequestCancelledDialog() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showControlEndedDialog() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showPermissionDialog() const = 0;

    // Who asks for control now; null while nobody does.
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
    currentControlRequester() const;
    // Who controls this desktop now; null while nobody does.
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
    currentControllerParticipant() const;
    // Who withdrew the last request, for the cancelled dialog's text.
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
    requestCancelledParticipant() const;
    // Accepts the request, or holds the acceptance behind the permission dialog.
    virtual void grantControl();
    virtual void denyControl();
    // Ends the running session from this side.
    virtual void revokeControl();
    virtual void dismissRequestCancelledDialog();
    virtual void dismissControlEndedDialog();
    virtual void openSystemPreferenceForRDC();
};

} // namespace app
