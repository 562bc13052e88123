#pragma once

namespace basecore {
class Container;
}

namespace app {

// The meeting-scope services of content sharing and remote desktop control.
void registerShareMeetingServices(basecore::Container& meetingContainer);
// The share services made with the meeting container: the share-state monitor.
void initEagerShareMeetingObjects(basecore::Container& meetingContainer);

} // namespace app
