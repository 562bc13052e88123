#pragma once

namespace basecore {
class Container;
}

namespace app {

// The self-update's services of the application container: the updater wrapper over the program's
// software updater, the release channels and the update manager.
void registerUpdateServices(basecore::Container& container);

// The migration from the previous-generation application, created eagerly at start-up.
void registerMigrationServices(basecore::Container& container);

} // namespace app
