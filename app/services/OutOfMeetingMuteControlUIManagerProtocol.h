#pragma once

#include "app/services/GenericMuteControlUIManagerProtocol.h"

#include <memory>

namespace talvo {
template <typename T> class Property;
}

namespace app {

// The pre-meeting controls' rules, and whether the access tooltip was closed in this run.
class OutOfMeetingMuteControlUIManagerProtocol : public GenericMuteControlUIManagerProtocol {
public:
    virtual std::shared_ptr<const talvo::Property<bool>> dismissedAVAccessAlert() const = 0;
    // Opens the permission coaching dialog that fits both permissions; nothing when both are granted.
    virtual void allowAccessUsingPermissionDialog() = 0;
    virtual void dismissAVAccessAlert() = 0;
};

} // namespace app
