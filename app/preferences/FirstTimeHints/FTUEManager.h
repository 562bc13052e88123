#pragma once

#include "app/services/FTUEManagerProtocol.h"
#include "frameworks/talvo/StoredProperty.h"

#include <map>
#include <memory>
#include <string>

namespace basecore {
class UserDefaultsProtocol;
}

namespace app {

// The first-time hint flags, one per location, persisted in the defaults as "ftueShown_" followed by
// the location's raw value (a missing key reads as false). The store is read once, at creation: a key
// changed behind the manager's back shows at the next start.
class FTUEManager final : public FTUEManagerProtocol {
public:
    explicit FTUEManager(std::shared_ptr<basecore::UserDefaultsProtocol> userDefaults);

    std::shared_ptr<const talvo::Property<bool>> ftueShownProperty(FTUELocation location) const override;
    void setFTUEShown(bool shown, FTUELocation location) override;

    // The defaults key of a location's flag.
    static std::string defaultsKey(FTUELocation location);

private:
    const std::shared_ptr<talvo::StoredProperty<bool>>& mutableFTUEShownProperty(FTUELocation location) const;
    void loadValuesFromUserDefaults();

    std::shared_ptr<basecore::UserDefaultsProtocol> _userDefaults;
    std::map<FTUELocation, std::shared_ptr<talvo::StoredProperty<bool>>> _properties;
};

} // namespace app
