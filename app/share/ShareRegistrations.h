#pragma once

namespace basecore {
class Container;
}

namespace app {

// The meeting-scope services of content sharing and remote desktop control.
void registerShareMeetingServices(basecore::Container& meetingContainer);
// The share screens the in-meeting screens make: the received content (by its storyboard) and the
// remote-control and take-over dialogs of the dialog slot.
void registerShareInterfaceFiles();
// The share services made with the meeting container: the share-state monitor.
void initEagerShareMeetingObjects(basecore::Container& meetingContainer);

} // namespace app
