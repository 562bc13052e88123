#pragma once

namespace basecore {
class Container;
}

namespace app {

// Sign-in, the user session's managers and what they ask the service: the session's registrations
// in the app container.
void registerSessionServices(basecore::Container& container);

} // namespace app
