#include "app/shell/InterfaceFiles.h"

#include "app/calendar/Meeting_Detail/MeetingDetailRegistrations.h"
#include "app/calendar/Meeting_List/MeetingListRegistrations.h"
#include "app/callcontrols/Mute/EnterpriseAudioPreferenceAppliedViewController.h"
#include "app/chat/ChatRegistrations.h"
#include "app/dashboard/SignedInDashboardViewController.h"
#include "app/dashboard/SignedOutDashboardViewController.h"
#include "app/devices/DevicesRegistrations.h"
#include "app/escalation/ModEscalationDialogs.h"
#include "app/inmeeting/InMeetingRegistrations.h"
#include "app/joinui/SecondaryJoinModesListItem.h"
#include "app/joinui/UltimateJoinPopover.h"
#include "app/maintenance/LogUploadDialogViewController.h"
#include "app/notifications/NotificationsRegistrations.h"
#include "app/phoneaudio/PhoneAudioRegistrations.h"
#include "app/preferences/Preferences/PreferencesWindowStoryboard.h"
#include "app/session/SignInViewController.h"
#include "app/share/ShareRegistrations.h"
#include "app/shell/MainWindowStoryboard.h"
#include "app/sidepanel/Panel/SidePanelRegistrations.h"
#include "app/touchbar/TouchBarRegistrations.h"
#include "app/video/VideoRegistrations.h"

namespace app {

void registerApplicationInterfaceFiles()
{
    registerMainWindowStoryboard();
    // The main window makes the sign-in screen, the dashboards and the in-meeting root from theirs.
    SignInViewController::registerStoryboard();
    SignedOutDashboardViewController::registerStoryboard();
    SignedInDashboardViewController::registerStoryboard();
    registerInMeetingInterfaceFiles();
    // The join window's popover and its list of other ways to join.
    UltimateJoinPopoverViewController::registerStoryboard();
    SecondaryJoinModesListItem::registerNib();
    SecondaryJoinModesListTitle::registerNib();
    // The stage, the video-absence screens, the widget and the dashboards show the self view from its.
    registerVideoInterfaceFiles();
    // The in-meeting root hosts the side panel and its tab bar from theirs.
    registerSidePanelInterfaceFiles();
    registerChatInterfaceFiles();
    registerDevicesInterfaceFiles();
    // The stage makes the received content, the root the sharing bar from theirs.
    registerShareInterfaceFiles();
    registerPhoneAudioInterfaceFiles();
    // The meeting window and the dashboards embed the banner stacks.
    registerNotificationsInterfaceFiles();
    // The in-meeting root shows the floating widget from its storyboard.
    registerTouchBarInterfaceFiles();
    // The in-meeting screens make the moderator dialogs from theirs.
    registerModeratorEscalationStoryboards();
    // The signed-in dashboard's meeting panel: the day headers, the empty list and the detail page.
    registerMeetingListInterfaceFiles();
    registerMeetingDetailInterfaceFiles();
    // The application delegate opens the preferences window from its storyboard.
    registerPreferencesWindowStoryboard();
    // The sign-in screen and the dashboards show the organisation's audio-preference notice from its.
    EnterpriseAudioPreferenceAppliedViewController::registerStoryboard();
    // And the issue report window from its.
    LogUploadDialogViewController::registerStoryboard();
}

} // namespace app
