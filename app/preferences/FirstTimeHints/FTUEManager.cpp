/*
 * Keeps one boolean property per hint location and writes each change through to the user
 * defaults. The constructor creates all the properties before it reads the stored flags into them;
 * after that setFTUEShown() is the way to change a flag, and readers get the same property as a
 * read-only view.
 */
#include "app/preferences/FirstTimeHints/FTUEManager.h"

#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/PropertyValue.h"

namespace app {

FTUEManager::FTUEManager(std::shared_ptr<basecore::UserDefaultsProtocol> userDefaults)
    : _userDefaults(std::move(userDefaults))
{
    // The set of keys is fixed here. Lookups use at(), which throws for a location that
    // kAllFTUELocations lacks.
    for (auto location : kAllFTUELocations)
        _properties.emplace(location, std::make_shared<talvo::StoredProperty<bool>>(false));
    loadValuesFromUserDefaults();
    // Each hint by its place, whether it has been seen.
    static const bool reflected = foundation::reflectClass(
        "FTUEManager", foundation::StoredProperties<FTUEManager>().add("ftueShown", [](const FTUEManager& m) {
            // Built anew at each reading, so the map shows the values of that moment.
            std::map<std::string, bool> shown;
            for (const auto& [location, property] : m._properties)
                shown.emplace(std::string(rawValue(location)), property->value());
            return shown;
        }));
    (void)reflected;
}

std::string FTUEManager::defaultsKey(FTUELocation location)
{
    return "ftueShown_" + std::string(rawValue(location));
}

void FTUEManager::loadValuesFromUserDefaults()
{
    for (auto& [location, property] : _properties)
        property->setValue(_userDefaults->boolForKey(defaultsKey(location)));
}

const std::shared_ptr<talvo::StoredProperty<bool>>&
FTUEManager::mutableFTUEShownProperty(FTUELocation location) const
{
    // Every location is present from creation on.
    return _properties.at(location);
}

std::shared_ptr<const talvo::Property<bool>> FTUEManager::ftueShownProperty(FTUELocation location) const
{
    return mutableFTUEShownProperty(location);
}

void FTUEManager::setFTUEShown(bool shown, FTUELocation location)
{
    // Both writes are needed: the property informs this run's readers, the store the next start.
    mutableFTUEShownProperty(location)->setValue(shown);
    _userDefaults->set(foundation::PropertyValue(shown), defaultsKey(location));
}

} // namespace app
