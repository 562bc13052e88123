#pragma once

#include <memory>

namespace talvo {
template <typename T> class Property;
}

namespace app {

// What the head view reads of the out-of-meeting dialog chain. The onboarding subsystem implements it
// and adds the rest of its surface here.
class OutOfMeetingDialogUIManagerProtocol {
public:
    virtual ~OutOfMeetingDialogUIManagerProtocol() = default;
    // True while the out-of-meeting interface must not be used; null only for a broken implementation.
    virtual std::shared_ptr<const talvo::Property<bool>> blockingUsableUI() const = 0;
};

} // namespace app
