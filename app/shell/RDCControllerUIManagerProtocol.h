#pragma once

#include <memory>

namespace talvo {
template <typename T> class Property;
}

namespace app {

// What the main window uses of the meeting-scope remote-control manager; its subsystem implements
// it and adds the rest of its surface here.
// The controlling side of remote desktop control.
class RDCControllerUIManagerProtocol {
public:
    virtual ~RDCControllerUIManagerProtocol() = default;
    // True while this user controls another participant's desktop.
    virtual std::shared_ptr<const talvo::Property<bool>> controlling() const = 0;
};

} // namespace app
