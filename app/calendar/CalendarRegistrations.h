#pragma once

namespace basecore {
class Container;
}

namespace app {

// The app-scope services of the calendar connection and the meeting panel: the connection's state
// machine, made when first resolved (the URL-launch manager resolves it at start-up), the meeting-list
// state and the upcoming meetings' refresh, which the application delegate starts at launch.
void registerCalendarUIServices(basecore::Container& container);

} // namespace app
