/*
 * Keeps one flag, the visibility of the cluster menus, in two places: an observable property for
 * the running app and the user defaults for the next start. The constructor fills the property
 * from the defaults, and an update writes both, so a manager made later from the same defaults
 * starts with the last choice.
 */
#include "app/session/ClusterSelectionUIManager.h"

#include "app/services/UserDefaultsKeys.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"

namespace app {

ClusterSelectionUIManager::ClusterSelectionUIManager(std::shared_ptr<basecore::UserDefaultsProtocol> defaults)
    : _defaults(std::move(defaults))
{
    // Checks the member because the parameter has already been moved from; the next statement
    // dereferences it.
    foundation::precondition(_defaults != nullptr, "ClusterSelectionUIManager needs the defaults");
    _clusterMenusVisible = std::make_shared<talvo::StoredProperty<bool>>(
        _defaults->boolForKey(UserDefaultsKeys::ClusterMenusVisible));
    static const bool reflected = foundation::reflectClass(
        "ClusterSelectionUIManager",
        foundation::StoredProperties<ClusterSelectionUIManager>().add(
            "clusterMenusVisible", &ClusterSelectionUIManager::_clusterMenusVisible));
    (void)reflected;
}

std::shared_ptr<const talvo::Property<bool>> ClusterSelectionUIManager::clusterMenusVisible() const
{
    return _clusterMenusVisible;
}

void ClusterSelectionUIManager::updateClusterMenuVisibility(bool visible)
{
    _clusterMenusVisible->setValue(visible);
    // Without this write the change would last only as long as this object.
    _defaults->set(foundation::PropertyValue(visible), UserDefaultsKeys::ClusterMenusVisible);
}

} // namespace app
