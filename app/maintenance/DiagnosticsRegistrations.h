#pragma once

namespace basecore {
class Container;
}

namespace app {

// The diagnostics services of the application container: the state dump.
void registerDiagnosticsServices(basecore::Container& container);

} // namespace app
