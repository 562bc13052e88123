#include "app/preferences/PreferencesRegistrations.h"

#include "app/preferences/AudioSelectionPreferenceUIManager.h"
#include "frameworks/basecore/ServiceRegistration.h"

namespace app {

void registerPreferencesServices(basecore::Container& container)
{
    basecore::addService<AudioSelectionPreferenceUIManagerProtocol>(
        container, basecore::ObjectScope::container, [](basecore::Resolver& r) {
            return std::make_shared<AudioSelectionPreferenceUIManager>(
                r.resolveRequired<AudioSelectionPreferenceManagerProtocol>());
        });
}

} // namespace app
