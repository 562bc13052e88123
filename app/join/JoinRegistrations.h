#pragma once

namespace basecore {
class Container;
}

namespace app {

// The join flow's app-scope services: the join manager, first-join tracking, the ultimate join
// screen's state and the crash-report labels the join manager sets.
void registerJoinServices(basecore::Container& container);

// The join flow's services of one meeting: its join delay and its audio selection.
void registerJoinMeetingServices(basecore::Container& meetingContainer);

} // namespace app
