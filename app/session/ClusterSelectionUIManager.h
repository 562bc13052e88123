#pragma once

#include <memory>

namespace basecore {
class UserDefaultsProtocol;
}
namespace talvo {
template <typename T> class Property;
template <typename T> class StoredProperty;
} // namespace talvo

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

class ClusterSelectionUIManager final : public ClusterSelectionUIManagerProtocol {
public:
    explicit ClusterSelectionUIManager(std::shared_ptr<basecore::UserDefaultsProtocol> defaults);
    std::shared_ptr<const talvo::Property<bool>> clusterMenusVisible() const override;
    void updateClusterMenuVisibility(bool visible) override;

private:
    std::shared_ptr<basecore::UserDefaultsProtocol> _defaults;
    std::shared_ptr<talvo::StoredProperty<bool>> _clusterMenusVisible;
};

} // namespace app
