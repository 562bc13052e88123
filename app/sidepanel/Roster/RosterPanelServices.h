#pragma once

#include "app/ui/hints/FTUEButtonViewModel.h"

#include <memory>
#include <optional>

namespace basecore {
class Container;
class UserDefaultsProtocol;
class UserSessionProtocol;
} // namespace basecore

namespace clientcore {
class MeetingSessionProtocol;
class ModeratorActionsManagerProtocol;
class MuteManagerProtocol;
class PinningManagerProtocol;
class RDCBystanderManagerProtocol;
class RosterManagerProtocol;
} // namespace clientcore

namespace app {

class JoinFlowUIManagerProtocol;
class MuteControlUIManagerProtocol;
class PasteboardProtocol;
class RDCControllerUIManagerProtocol;

// The services the people tab works with, resolved once from the meeting-scope container; every one
// is required.
struct RosterPanelServices {
    std::shared_ptr<clientcore::RosterManagerProtocol> roster;
    std::shared_ptr<clientcore::MeetingSessionProtocol> session;
    std::shared_ptr<clientcore::MuteManagerProtocol> mute;
    std::shared_ptr<clientcore::ModeratorActionsManagerProtocol> moderatorActions;
    std::shared_ptr<JoinFlowUIManagerProtocol> joinFlow;
    std::shared_ptr<MuteControlUIManagerProtocol> muteControl;
    std::shared_ptr<PasteboardProtocol> pasteboard;
    std::shared_ptr<basecore::UserSessionProtocol> userSession;
    std::shared_ptr<RDCControllerUIManagerProtocol> rdcController;
    std::shared_ptr<basecore::UserDefaultsProtocol> defaults;
    std::shared_ptr<clientcore::RDCBystanderManagerProtocol> bystander;
    std::shared_ptr<clientcore::PinningManagerProtocol> pinning;
    FTUEButtonViewModel::Services hints;

    // Resolves them in this order; a missing required one is a wiring fault and stops with its name.
    static std::shared_ptr<const RosterPanelServices> resolve(basecore::Container& container);
};

} // namespace app
