#include "app/calendar/Meeting_List/MeetingListRegistrations.h"

#include "app/calendar/Meeting_List/MeetingListHeaderView.h"

namespace app {

void registerMeetingListInterfaceFiles()
{
    MeetingListHeaderView::registerNib();
    NoUpcomingMeetingView::registerNib();
}

} // namespace app
