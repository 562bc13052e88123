#include "app/callcontrols/CallControlsRegistrations.h"

#include "app/callcontrols/AudioSelectionPreferenceManager.h"
#include "app/callcontrols/OutOfMeetingMuteManager.h"
#include "app/session/FirstTimeMeetingLaunchManagerProtocol.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AppOwnerManager.h"
#include "frameworks/basecore/ServiceRegistration.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"

namespace app {

using basecore::addService;
using basecore::ObjectScope;
using basecore::Resolver;

void registerCallControlsServices(basecore::Container& container)
{
    addService<OutOfMeetingMuteManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto analytics = r.resolveRequired<basecore::Analytics>();
        auto defaults = r.resolveRequired<basecore::UserDefaultsProtocol>();
        return std::make_shared<OutOfMeetingMuteManager>(
            std::move(analytics), std::move(defaults),
            r.resolveRequired<clientcore::MeetingJoinManagerProtocol>());
    });
    addService<AudioSelectionPreferenceManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto appOwnerManager = r.resolveRequired<basecore::AppOwnerManagerProtocol>();
        auto defaults = r.resolveRequired<basecore::UserDefaultsProtocol>();
        return AudioSelectionPreferenceManager::create(
            std::move(appOwnerManager), std::move(defaults),
            r.resolveRequired<FirstTimeMeetingLaunchManagerProtocol>());
    });
}

} // namespace app
