#pragma once

namespace basecore {
class Container;
}

namespace app {

// The dashboards' app-scope services.
void registerDashboardServices(basecore::Container& container);

} // namespace app
