#pragma once

namespace basecore {
class Container;
}

namespace app {

// The banners' app-scope services: the notifier, the device notifications and their actions, and the
// app's own banner list.
void registerNotificationsServices(basecore::Container& container);

// The storyboards of the banner and of the stack.
void registerNotificationsInterfaceFiles();

} // namespace app
