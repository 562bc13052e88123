#pragma once

namespace basecore {
class Container;
}

namespace app {

// Launches by URL and link, and the joins they hand over: the launches' registrations in the app
// container.
void registerLaunchServices(basecore::Container& container);

} // namespace app
