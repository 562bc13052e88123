#pragma once

namespace basecore {
class Container;
}

namespace app {

// The banners' app-scope services: the notifier, the device notifications and their actions, and the
// app's own banner list; and the interface files below, so that the hosts can embed their stacks.
void registerNotificationsServices(basecore::Container& container);

// The meeting's banner rules and what they wait on: the in-meeting and smart-meeting lists (both made
// eagerly, see `initEagerNotificationsMeetingObjects`), the mute-on-entry delay and the meeting's
// broadcasts. The received content's readiness comes from the share services.
void registerNotificationsMeetingServices(basecore::Container& container);
// Makes the two meeting lists, in this order.
void initEagerNotificationsMeetingObjects(basecore::Container& container);

// The storyboards of the banner and of the stack (each once), and the check hosts make before they
// embed a stack.
void registerNotificationsInterfaceFiles();

} // namespace app
