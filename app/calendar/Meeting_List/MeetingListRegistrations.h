#pragma once

namespace app {

// The interface files of the meeting panel's lists: the tab bar, the list, its meeting and day header
// cells and the empty Upcoming tab.
void registerMeetingListInterfaceFiles();

} // namespace app
