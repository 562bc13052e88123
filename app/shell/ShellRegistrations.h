#pragma once

namespace basecore {
class Container;
}

namespace app {

// The application's own state, the platform objects behind their interfaces and the shell's
// managers: the shell's registrations in the app container.
void registerShellServices(basecore::Container& container);

} // namespace app
