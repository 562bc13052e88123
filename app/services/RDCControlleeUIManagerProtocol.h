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
// sharing bar.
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
    currentControlRequester() const = 0;
    // Who controls this desktop now; null while nobody does.
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
    currentControllerParticipant() const = 0;
    // Who withdrew the last request, for the cancelled dialog's text.
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
    requestCancelledParticipant() const = 0;
    // Accepts the request, or holds the acceptance behind the permission dialog.
    virtual void grantControl() = 0;
    virtual void denyControl() = 0;
    // Ends the running session from this side.
    virtual void revokeControl() = 0;
    virtual void dismissRequestCancelledDialog() = 0;
    virtual void dismissControlEndedDialog() = 0;
    virtual void openSystemPreferenceForRDC() = 0;
};

} // namespace app
