#include "app/calendar/Meeting_List/MeetingListRegistrations.h"

#include "app/calendar/Meeting_List/MeetingListCellView.h"
#include "app/calendar/Meeting_List/MeetingListHeaderView.h"
#include "app/calendar/Meeting_List/MeetingListTabsViewController.h"

namespace app {

void registerMeetingListInterfaceFiles()
{
    MeetingListTabsViewController::registerStoryboard();
    MeetingListCellView::registerNib();
    MeetingListHeaderView::registerNib();
    NoUpcomingMeetingView::registerNib();
}

} // namespace app
