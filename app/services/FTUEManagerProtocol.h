#pragma once

#include "app/services/FTUELocation.h"

#include <memory>

namespace talvo {
template <typename T> class Property;
}

namespace app {

// Whether each first-time hint has been shown. Main thread only.
class FTUEManagerProtocol {
public:
    virtual ~FTUEManagerProtocol() = default;
    // The location's flag; every call for one location returns the same property, so a subscriber
    // sees every later change.
    virtual std::shared_ptr<const talvo::Property<bool>> ftueShownProperty(FTUELocation location) const = 0;
    // Sets the flag (its subscribers run at once) and then stores it, even when it already held `shown`.
    virtual void setFTUEShown(bool shown, FTUELocation location) = 0;
};

} // namespace app
