#pragma once

namespace basecore {
class Container;
}

namespace app {

// The app-scope services of sharing: the privileged helper's audio operations, the audio driver and
// the audio capturer manager.
void registerShareFlowServices(basecore::Container& container);
// The meeting-scope share flow.
void registerShareFlowMeetingServices(basecore::Container& container);

} // namespace app
