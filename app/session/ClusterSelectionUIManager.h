/*
 * Declares the manager behind the cluster menus' visibility flag; it shares ownership of the
 * defaults it reads and writes.
 */
#pragma once

#include "app/services/ClusterSelectionUIManagerProtocol.h"

#include <memory>

namespace basecore {
class UserDefaultsProtocol;
}
namespace talvo {
template <typename T> class StoredProperty;
} // namespace talvo

namespace app {

class ClusterSelectionUIManager final : public ClusterSelectionUIManagerProtocol {
public:
    explicit ClusterSelectionUIManager(std::shared_ptr<basecore::UserDefaultsProtocol> defaults);
    std::shared_ptr<const talvo::Property<bool>> clusterMenusVisible() const override;
    void updateClusterMenuVisibility(bool visible) override;

private:
    std::shared_ptr<basecore::UserDefaultsProtocol> _defaults;
    // Held as the writable type, but handed out as a const `Property`, so changes go through
    // `updateClusterMenuVisibility`.
    std::shared_ptr<talvo::StoredProperty<bool>> _clusterMenusVisible;
};

} // namespace app
