#pragma once

namespace basecore {
class Container;
}

namespace app {

// Registers the meeting-scope services of the moderator escalation in a meeting container: the
// escalation manager, made on first resolution from the app's join managers, user session and sign-in
// UI manager.
void registerModeratorEscalationServices(basecore::Container& meetingContainer);

} // namespace app
