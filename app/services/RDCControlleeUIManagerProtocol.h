#pragma once

#include <memory>
#include <optional>
#include <string>

namespace talvo {
template <typename T> class Property;
}

namespace app {

// What the in-meeting screens use of the meeting-scope manager of the controlled side; its subsystem
// implements it and adds the rest of its surface here.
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

} // namespace app
