#pragma once

#include <memory>

namespace talvo {
template <typename T> class Property;
}

namespace app {

// Whether the sign-in and join forms show their cluster dropdown; off until turned on in the debug tab
// of the preferences, remembered under "clusterMenusVisible".
class ClusterSelectionUIManagerProtocol {
public:
    virtual ~ClusterSelectionUIManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> clusterMenusVisible() const = 0;
    // The property first (its observers run before the value is stored), then the defaults.
    virtual void updateClusterMenuVisibility(bool visible) = 0;
};

} // namespace app
