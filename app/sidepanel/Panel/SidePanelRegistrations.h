#pragma once

namespace basecore {
class Container;
}

namespace app {

// The side panel's meeting-scope services: its tab manager, the apps tab's state, the smart-meeting
// and highlight confirmations.
void registerSidePanelMeetingServices(basecore::Container& meetingContainer);

// The side panel's screens and its dialogs in the in-meeting root's dialog slot.
void registerSidePanelInterfaceFiles();

} // namespace app
