#pragma once

namespace basecore {
class Container;
}

namespace app {

// The chat's meeting-scope services.
void registerChatMeetingServices(basecore::Container& meetingContainer);

// The chat tab's screens, under their storyboard names.
void registerChatInterfaceFiles();

} // namespace app
