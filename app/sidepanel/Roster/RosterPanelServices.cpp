#include "app/sidepanel/Roster/RosterPanelServices.h"

#include "app/services/ApplicationStateProtocol.h"
#include "app/services/FTUEManagerProtocol.h"

#include "app/join/JoinFlowUIManagerProtocol.h"
#include "app/services/MuteControlUIManagerProtocol.h"
#include "app/services/PasteboardProtocol.h"
#include "app/services/RDCControllerUIManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/ModeratorActionsManager.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/clientcore/PinningManager.h"
#include "frameworks/clientcore/RDCBystanderManager.h"
#include "frameworks/clientcore/RosterManager.h"

namespace app {

std::shared_ptr<const RosterPanelServices> RosterPanelServices::resolve(basecore::Container& container)
{
    auto services = std::make_shared<RosterPanelServices>();
    services->roster = container.resolveRequired<clientcore::RosterManagerProtocol>();
    services->session = container.resolveRequired<clientcore::MeetingSessionProtocol>();
    services->mute = container.resolveRequired<clientcore::MuteManagerProtocol>();
    services->moderatorActions = container.resolveRequired<clientcore::ModeratorActionsManagerProtocol>();
    services->joinFlow = container.resolveRequired<JoinFlowUIManagerProtocol>();
    services->muteControl = container.resolveRequired<MuteControlUIManagerProtocol>();
    services->pasteboard = container.resolveRequired<PasteboardProtocol>();
    services->userSession = container.resolveRequired<basecore::UserSessionProtocol>();
    services->rdcController = container.resolveRequired<RDCControllerUIManagerProtocol>();
    services->defaults = container.resolveRequired<basecore::UserDefaultsProtocol>();
    services->bystander = container.resolveRequired<clientcore::RDCBystanderManagerProtocol>();
    services->pinning = container.resolveRequired<clientcore::PinningManagerProtocol>();
    services->hints = {container.resolveRequired<FTUEManagerProtocol>(),
                       container.resolveRequired<ApplicationStateProtocol>()};
    return services;
}

} // namespace app
