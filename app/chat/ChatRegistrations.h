#pragma once

namespace basecore {
class Container;
}

namespace app {

// The chat's meeting-scope services.
void registerChatMeetingServices(basecore::Container& meetingContainer);

} // namespace app
