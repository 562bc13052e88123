#include "app/preferences/PreferencesRegistrations.h"

#include "app/preferences/AudioSelectionPreferenceUIManager.h"
#include "app/preferences/FirstTimeHints/FTUEManager.h"
#include "frameworks/basecore/ServiceRegistration.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"

namespace app {

void registerPreferencesServices(basecore::Container& container)
{
    basecore::addService<AudioSelectionPreferenceUIManagerProtocol>(
        container, basecore::ObjectScope::container, [](basecore::Resolver& r) {
            return std::make_shared<AudioSelectionPreferenceUIManager>(
                r.resolveRequired<AudioSelectionPreferenceManagerProtocol>());
        });
    basecore::addService<FTUEManagerProtocol>(
        container, basecore::ObjectScope::container, [](basecore::Resolver& r) {
            return std::make_shared<FTUEManager>(r.resolveRequired<basecore::UserDefaultsProtocol>());
        });
}

} // namespace app
