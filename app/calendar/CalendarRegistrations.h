#pragma once

namespace basecore {
class Container;
}

namespace app {

// The app-scope services of the calendar connection: its state machine, made when first resolved (the
// URL-launch manager resolves it at start-up).
void registerCalendarUIServices(basecore::Container& container);

} // namespace app
