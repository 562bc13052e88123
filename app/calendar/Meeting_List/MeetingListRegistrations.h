#pragma once

namespace app {

// The nibs of the meeting panel's lists: the day header cell and the empty Upcoming tab.
void registerMeetingListInterfaceFiles();

} // namespace app
