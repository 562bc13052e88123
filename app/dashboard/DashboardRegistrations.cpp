#include "app/dashboard/DashboardRegistrations.h"

#include "app/dashboard/DashboardUIManager.h"
#include "app/join/UltimateJoinScreenUIManagerProtocol.h"
#include "frameworks/basecore/ServiceRegistration.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"

namespace app {

using basecore::addService;
using basecore::ObjectScope;
using basecore::Resolver;

void registerDashboardServices(basecore::Container& container)
{
    addService<DashboardUIManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto meetingJoinManager = r.resolveRequired<clientcore::MeetingJoinManagerProtocol>();
        auto ultimateJoinScreen = r.resolveRequired<UltimateJoinScreenUIManagerProtocol>();
        return DashboardUIManager::create(std::move(meetingJoinManager), std::move(ultimateJoinScreen),
                                          r.resolveRequired<basecore::UserDefaultsProtocol>());
    });
}

} // namespace app
