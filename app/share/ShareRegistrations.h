#pragma once

namespace basecore {
class Container;
}

namespace app {

// The meeting-scope services of content sharing and remote desktop control.
void registerShareMeetingServices(basecore::Container& meetingContainer);
// The storyboards of the share screens the in-meeting screens make by name: the received content.
void registerShareInterfaceFiles();
// The share services made with the meeting container: the share-state monitor.
void initEagerShareMeetingObjects(basecore::Container& meetingContainer);

} // namespace app
