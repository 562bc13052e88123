/*
 * Registers by name the storyboard and nib that the detail page loads from; repeated calls do
 * nothing more.
 */
#include "app/calendar/Meeting_Detail/MeetingDetailRegistrations.h"

#include "app/calendar/Meeting_Detail/MeetingDetailInfoViews.h"
#include "app/calendar/Meeting_Detail/MeetingDetailViewController.h"

namespace app {

void registerMeetingDetailInterfaceFiles()
{
    MeetingDetailViewController::registerStoryboard();
    MeetingDetailInfoView::registerNib();
}

} // namespace app
